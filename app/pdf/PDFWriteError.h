#pragma once
// A failure while the file's text is generated (a picture that cannot be encoded); saving
// reports it to its caller as a failed save.
#include <stdexcept>

class PDFWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

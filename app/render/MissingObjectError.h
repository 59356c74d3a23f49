#pragma once
// The framework's error for an operation on an object that is not there (a surface without its
// graphics context, a picture that was never given); it travels to the caller.
#include <stdexcept>

class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

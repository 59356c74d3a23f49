#pragma once
// Where the readers of the program's pseudo-XML texts read from: a file or a block in memory.
#include "core/TextEncoding.h"

#include <QString>

#include <optional>

class UberReadable {
 public:
  virtual ~UberReadable() = default;
  // The whole content, however much was read before, as a text in the encoding (UTF-8 when
  // none is given).
  virtual QString ReadAll(std::optional<TextEncoding> encoding) = 0;
};

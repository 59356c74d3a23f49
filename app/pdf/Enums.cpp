/*
 * Keeps one process-wide string; an empty one becomes RGB when it is read, not when set.
 */
#include "pdf/Enums.h"

namespace Enums {
namespace {
QString mDefaultColorSpace;
}

QString GetDefaultColorSpace() {
  if (mDefaultColorSpace.isEmpty()) mDefaultColorSpace = QStringLiteral("RGB");
  return mDefaultColorSpace;
}

void SetDefaultColorSpace(const QString& colourSpace) { mDefaultColorSpace = colourSpace; }

}  // namespace Enums

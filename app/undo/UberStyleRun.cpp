/*
 * Setting the text size keeps the double value and its single-precision copy in step.
 */
#include "undo/UberStyleRun.h"

void UberStyleRun::setTextSize(double size) {
  mTextSize = size;
  Size = static_cast<float>(size);
}

// The GridMask element of documents and mask files, read into a mask of the puzzle's size.
#include "FuzzSupport.h"
#include "core/xString.h"
#include "framework/Dialogs.h"
#include "model/GridMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureApplication();
  static const bool marks = (xString::InitCombiningMarks("769\r776\r", false), true);
  (void)marks;
  if (size < 2) return 0;
  // The first byte gives the puzzle's size and whether the older-format fix applies; the rest
  // is the element (or a whole document).
  const int maxX = data[0] & 0x1F;
  const int maxY = (data[0] >> 5) * 4 + (data[1] & 3);
  const bool older = data[1] & 4;
  const QByteArray text = Fuzz::Bytes(data + 2, size - 2);

  ScriptedDialogs dialogs;  // the size question is answered "Trim Mask"
  GridMask mask;
  mask.Resize(maxX, maxY);
  mask.Load(text, older);
  if (mask.GetGridMaxX() != maxX || mask.GetGridMaxY() != maxY) __builtin_trap();
  for (int x = 0; x <= maxX; ++x) {
    for (int y = 0; y <= maxY; ++y) mask.GetCoordValue(GridCoord(x, y));
  }
  mask.IsClear();
  return 0;
}

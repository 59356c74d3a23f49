/*
 * Lowers a size point by point until the measured text or page fits, testing the 9-point floor
 * before each measurement.
 */
#include "batch/FitLoops.h"

namespace FitLoops {

int FitTitle(int size, double limit, const TextWidthAt& width, const SizeStep& step) {
  while (size > kSmallestSize && width(size) > limit) {
    --size;
    step(size);
  }
  return size;
}

int FitPage(int size, const PageCount& pages, const SizeStep& step) {
  while (size > kSmallestSize && pages() >= 2) {
    --size;
    step(size);
  }
  return size;
}

}  // namespace FitLoops

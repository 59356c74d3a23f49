#pragma once
// The pause with which an undone or redone action lets the user see what it changes. It is a
// seam so that tests can record pauses instead of waiting them out.
#include <cstdint>

class EmphasisPause {
 public:
  virtual ~EmphasisPause() = default;
  // Waits the number of ticks (sixtieths of a second), yielding to the cooperative scheduler.
  virtual void Wait(int32_t ticks) = 0;
};

#pragma once
// Stands in for the emphasis pause while it exists: records each pause instead of waiting.
#include "framework/Seam.h"
#include "undo/EmphasisPause.h"

#include <functional>
#include <vector>

class RecordingPause : public EmphasisPause {
 public:
  void Wait(int32_t ticks) override {
    pauses.push_back(ticks);
    if (onPause) onPause(ticks);
  }
  std::vector<int32_t> pauses;
  // Lets a test log the pause among the other things an action does.
  std::function<void(int32_t)> onPause;

 private:
  Seam::StandIn<EmphasisPause> mInstalled{*this};
};

#pragma once
// What the puzzle-making status window works out without its widgets: its height for the
// details shown or hidden, and the elapsed and remaining time texts of its timing display.
#include <QString>

#include <cstdint>
#include <optional>

namespace StatusWindowLogic {

// Details shown: the bottom of the unplaced-words list plus 13; hidden: the bottom of the
// disclosure triangle plus 16.
int32_t WindowHeight(bool detailsShown, int32_t missingWordsBottom, int32_t disclosureBottom);

// The height of the most whole lines, at least one, that fit a label of the design's height:
// each line is lineHeight high and starts lineSpacing below the one before.
int32_t WholeLinesHeight(int32_t designHeight, int32_t lineHeight, int32_t lineSpacing);

}  // namespace StatusWindowLogic

// The timing display of one status window. Times are ticks, 60 a second; whole seconds are
// taken by truncation, as the time texts take them.
class StatusWindowTiming {
 public:
  struct Refresh {
    std::optional<QString> elapsedText;   // the new "Elapsed Time: " label, when it changes
    std::optional<QString> timeLeftText;  // the new remaining-time label, when it changes
    bool processEvents = false;           // give the event loop one pass now
  };

  // now, the run's start and the end of its preparation in ticks; progress and the progress
  // bar's maximum; whether the engine runs on a framework thread (then the event loop runs by
  // itself and needs no pass).
  Refresh Update(int64_t now, int64_t start, int64_t prepEnd, int32_t progress, int32_t maximum,
                 bool threaded);

 private:
  int32_t mOldElapsedTimeSec = 0;  // 0: not yet set
  int64_t mOldDoEventsTicks = 0;
};

#include "making/StatusWindowLogic.h"

#include "core/TimeUtils.h"
#include "framework/Text.h"

#include <algorithm>
#include <cmath>

namespace StatusWindowLogic {

int32_t WindowHeight(bool detailsShown, int32_t missingWordsBottom, int32_t disclosureBottom) {
  return detailsShown ? missingWordsBottom + 13 : disclosureBottom + 16;
}

int32_t WholeLinesHeight(int32_t designHeight, int32_t lineHeight, int32_t lineSpacing) {
  const int32_t lines = lineSpacing > 0 ? std::max(1, (designHeight - lineHeight) / lineSpacing + 1) : 1;
  return (lines - 1) * lineSpacing + lineHeight;
}

}  // namespace StatusWindowLogic

StatusWindowTiming::Refresh StatusWindowTiming::Update(int64_t now, int64_t start, int64_t prepEnd,
                                                       int32_t progress, int32_t maximum, bool threaded) {
  Refresh refresh;
  const double elapsed = static_cast<double>(now - start) / 60.0;
  const int32_t elapsedSeconds = Text::TruncateToInt(elapsed);
  const int32_t workingSeconds = Text::TruncateToInt(static_cast<double>(now - prepEnd) / 60.0);
  if (mOldElapsedTimeSec == 0) mOldElapsedTimeSec = elapsedSeconds;
  // Without a framework thread the engine runs on the main thread, so the window's buttons
  // are heard only through these passes, at most five a second.
  if (!threaded && now - mOldDoEventsTicks >= 12) {
    refresh.processEvents = true;
    mOldDoEventsTicks = now;
  }
  const int32_t difference = Text::TruncateToInt(std::fabs(mOldElapsedTimeSec - elapsed));
  if (difference >= 1)
    refresh.elapsedText = QStringLiteral("Elapsed Time: ") + TimeUtils::GetTimeString(elapsedSeconds, false);
  if (difference >= 5) {
    // The working time since preparation scaled up to the most attempts the run will make,
    // less the whole elapsed time; a maximum of 0 makes the fraction infinite and R negative.
    const double remaining =
        progress < 2 ? 0.0
                     : workingSeconds / (static_cast<double>(progress) / static_cast<double>(maximum)) - elapsed;
    mOldElapsedTimeSec = elapsedSeconds;
    const QString text = TimeUtils::GetTimeString(Text::TruncateToInt(remaining), true);
    if (remaining > 0 && !text.isEmpty())
      refresh.timeLeftText = QStringLiteral("Estimated Time Remaining (Worst Case): ") + text;
  }
  return refresh;
}

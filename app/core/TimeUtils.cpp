/*
 * Words durations by splitting whole seconds into hours, minutes and a rest, and joining the
 * non-empty parts, each of which brings its own closing space. Ticks are first cut to whole
 * seconds. Delay is separate: it polls the clock, sleeping and yielding between readings.
 */
#include "core/TimeUtils.h"

#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"

#include <cmath>
#include <optional>

namespace TimeUtils {

namespace {

// The seconds rounded down to the first of the interval lengths that gives a value other
// than 0; 0 when none does or there are no intervals.
int GetNearestSecondInterval(int seconds, const std::optional<QList<double>>& intervals) {
  int result = 0;
  if (!intervals) return result;
  for (const double length : *intervals) {
    // With lengths 15 and 5, 47 seconds give 45 at once; 12 give 0 for 15 and then 10 for 5; 3
    // give 0 for both.
    result = Text::TruncateToInt(length * std::floor(seconds / length));
    if (result != 0) break;
  }
  return result;
}

}  // namespace

QString GetTimeStringUnits(int count, const QString& unit) {
  // The unit is compared as text, so only exactly " second", blank included, prints a count of 0:
  // "0 seconds ".
  if (count > 0 || unit == " second") {
    return Text::FormatInteger(count) + unit + (count != 1 ? "s " : " ");
  }
  return {};
}

QString GetTimeStringHours(int count) { return GetTimeStringUnits(count, " hour"); }
QString GetTimeStringMinutes(int count) { return GetTimeStringUnits(count, " minute"); }
QString GetTimeStringSeconds(int count) { return GetTimeStringUnits(count, " second"); }

QString GetTimeString(int seconds, bool approximate) {
  const int hours = Text::TruncateToInt(seconds / 3600.0);
  // 3725 seconds are 1 hour; 62.08 - 60 leaves 2 minutes, and the rest below is 5.
  const int minutes = Text::TruncateToInt(seconds / 60.0 - 60.0 * hours);
  QString text = GetTimeStringHours(hours) + GetTimeStringMinutes(minutes);
  const int rest = seconds - (60 * minutes + 3600 * hours);
  if (approximate) {
    // Seconds are dropped once there is an hour or a minute: 125 gives "about 2 minutes ". Under 5
    // seconds the approximate text is empty.
    if (!text.isEmpty()) return "about " + text;
    const int rounded = GetNearestSecondInterval(rest, QList<double>{15, 5});
    return rounded != 0 ? "about " + GetTimeStringSeconds(rounded) : QString();
  }
  if (rest != 0) text += GetTimeStringSeconds(rest);
  return text;
}

QString GetTimeStringFromTicks(int ticks) {
  const float seconds = static_cast<float>(ticks / 60.0);
  return GetTimeString(Text::TruncateToInt(seconds), false);
}

}  // namespace TimeUtils

namespace Globals {

void Delay(int ticks) {
  const qint64 start = Clock::Ticks();
  qint64 now = start;
  // The last pass still sleeps after reading the clock, so the wait can overrun. With 0 ticks or
  // fewer it returns without yielding.
  while (now < start + ticks) {
    now = Clock::Ticks();
    Threads::Sleep(16);
    Threads::Yield();
  }
}

}  // namespace Globals

#pragma once
// Durations in English words for the making status and the missing-word question, and a wait
// that lets other work run. Every non-empty duration text ends with one space.
#include <QList>
#include <QString>

namespace TimeUtils {

// Exact ("1 hour 2 minutes 5 seconds ") or, with approximate, rounded ("about 45 seconds ").
QString GetTimeString(int seconds, bool approximate);
// The exact form for a number of ticks (60 a second).
QString GetTimeStringFromTicks(int ticks);
QString GetTimeStringHours(int count);
QString GetTimeStringMinutes(int count);
QString GetTimeStringSeconds(int count);
// The count and the unit (which begins with a blank), plural unless the count is 1; empty for a
// count of 0 or less except in seconds, which always print.
QString GetTimeStringUnits(int count, const QString& unit);

}  // namespace TimeUtils

namespace Globals {
// Waits the ticks (60 a second), letting other framework threads and events run meanwhile.
void Delay(int ticks);
}  // namespace Globals

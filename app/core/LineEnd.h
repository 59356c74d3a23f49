#pragma once
// The platform line end: what ends each line the program writes through its streams, and what
// multi-line texts of message boxes and measurements are split at. On Linux a line feed. Lines
// inside the program's own texts that must end in carriage returns say so where they are made.
namespace Globals {
inline constexpr char kPlatformLineEnd[] = "\n";
}  // namespace Globals

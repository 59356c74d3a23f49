#pragma once
// Program-wide settings of puzzle making that live only as long as the process.
#include <cstdint>

namespace Globals {

// The status window's "Preview" box: the preview is redrawn while a puzzle is being made.
extern bool gBuildPuzzlePreview;
// Where the last status window was closed; -1 while not set.
extern int32_t gBuildPuzzleStatusWindowLeft;
extern int32_t gBuildPuzzleStatusWindowTop;

}  // namespace Globals

namespace QuorvelBatch {

// True while the second client batch mode runs: new crosswords then keep the list order.
extern bool mInQuorvel;

}  // namespace QuorvelBatch

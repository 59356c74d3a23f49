/*
 * Gives the puzzle-making globals their single definition and the values each process starts with.
 */
#include "making/MakingGlobals.h"

namespace Globals {

bool gBuildPuzzlePreview = false;
int32_t gBuildPuzzleStatusWindowLeft = -1;
int32_t gBuildPuzzleStatusWindowTop = -1;

}  // namespace Globals

namespace QuorvelBatch {

bool mInQuorvel = false;

}  // namespace QuorvelBatch

#include "Gridwell/PuzzleCreationTask/StartingPositions.h"

#include <gtest/gtest.h>

TEST(StartingPositions, Placeholder) { EXPECT_EQ(GetStartingPositionCodes("CENTER", false).size(), 1u); }

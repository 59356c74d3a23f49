// The plug-in class X2PuzzleEngine: the only thing Gridwell shows the host. Its ten properties
// live in the instance's data block; its twelve methods translate between the host's arrays,
// strings and dictionaries and the one process-wide run manager.
#pragma once

#include "framework/plugin/PluginInterface.h"

#include <cstddef>
#include <cstdint>

namespace Gridwell {

// The instance's data block, laid out as the property table declares it.
struct PuzzleEngineX2Data {
  int32_t width;
  int32_t height;
  bool allowIslands;
  bool isLanguageRightToLeft;
  int32_t tryToFitMinCount;
  int32_t tryToFitMaxCount;
  bool tryToMakeDensePuzzles;
  bool randomizePuzzleMaking;
  bool performanceGovernorOn;
  WLString startingPositionDescription;
};

static_assert(offsetof(PuzzleEngineX2Data, height) == 4);
static_assert(offsetof(PuzzleEngineX2Data, allowIslands) == 8);
static_assert(offsetof(PuzzleEngineX2Data, isLanguageRightToLeft) == 9);
static_assert(offsetof(PuzzleEngineX2Data, tryToFitMinCount) == 12);
static_assert(offsetof(PuzzleEngineX2Data, tryToFitMaxCount) == 16);
static_assert(offsetof(PuzzleEngineX2Data, tryToMakeDensePuzzles) == 20);
static_assert(offsetof(PuzzleEngineX2Data, randomizePuzzleMaking) == 21);
static_assert(offsetof(PuzzleEngineX2Data, performanceGovernorOn) == 22);
static_assert(offsetof(PuzzleEngineX2Data, startingPositionDescription) == 24);

extern const WLClassDefinition PuzzleEngineX2ClassDefn;

}  // namespace Gridwell

extern "C" {
// The entry point the framework calls with its service resolver.
__attribute__((visibility("default"))) void WLPluginMain(WLServiceResolver resolver);
}

/*
 * Holds one program-wide panel pointer, null until Install sets it.
 */
#include "shell/SpellingPanel.h"

namespace {
SpellingPanel* gInstalledPanel = nullptr;
}  // namespace

void SpellingPanel::Install(SpellingPanel* panel) { gInstalledPanel = panel; }

SpellingPanel* SpellingPanel::Installed() { return gInstalledPanel; }

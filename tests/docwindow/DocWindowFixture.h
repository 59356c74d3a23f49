#pragma once
// A real document window with a new document, as the application makes one, on the offscreen
// platform: questions are answered from a script, emphasis pauses are recorded instead of waited
// for, and the panes' delay timers fire only when a test expires them.
#include "docwindow/MainWindow.h"
#include "framework/Dialogs.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "tests/panes/ManualTimers.h"
#include "tests/support/EngineFakes.h"
#include "tests/undo/RecordingPause.h"

#include <gtest/gtest.h>

#include <memory>

class DocWindowFixture : public ::testing::Test {
 protected:
  DocWindowFixture() {
    InitTestCombiningMarks();
    Globals::ResetSettingsToDefaults();
    Prefs::LoadDefaultLangSetsIfNeeded();
    window = std::make_unique<MainWindow>(timers.Factory());
    window->HandleNew(false);
  }

  ScriptedDialogs dialogs;
  RecordingPause pause;
  ManualTimers timers;
  std::unique_ptr<MainWindow> window;
};

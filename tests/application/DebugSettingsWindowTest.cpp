/*
 * Checks that the debug settings dialog and six global switches agree: the boxes open with the
 * switches' values, Cancel leaves the switches alone, and OK stores the boxes and writes the
 * preferences file. Each test sets the switches before it creates the window, works the boxes and
 * buttons, then takes a fresh snapshot to compare. The switches are shared by the whole process,
 * so the fixture saves them before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include "application/DebugSettingsWindow.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace {

// Values are given by position and are all bool, so a changed field order still compiles but mixes
// up the switches. A new switch needs a field, a place in Now() and a line in Apply().
struct Switches {
  bool threaded, wysiwyg, spacing, nextGen, fullSpeed, displayTime;
  static Switches Now() {
    return {Globals::gThreaded,
            Globals::gWYSIWYGFonts,
            Globals::gGroupSpacingModifiersWithBase,
            Globals::gUseNextGenPuzzleEngine,
            Globals::gIsPuzzleEngineFullSpeedOn,
            Globals::gDisplayTimeToComplete};
  }
  void Apply() const {
    Globals::gThreaded = threaded;
    Globals::gWYSIWYGFonts = wysiwyg;
    Globals::gGroupSpacingModifiersWithBase = spacing;
    Globals::gUseNextGenPuzzleEngine = nextGen;
    Globals::gIsPuzzleEngineFullSpeedOn = fullSpeed;
    Globals::gDisplayTimeToComplete = displayTime;
  }
  friend bool operator==(const Switches&, const Switches&) = default;
};

class DebugSettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { mSaved = Switches::Now(); }
  // Runs even after a failed ASSERT, so changed switches don't leak into later tests.
  void TearDown() override { mSaved.Apply(); }

  PrefsTest::PrivateConfigFolder mConfig;
  PrefsTest::InstalledApplication mApplication;
  Switches mSaved{};
};

TEST_F(DebugSettingsWindowTest, OpensWithTheSettingsAndFullSpeedEnabled) {
  // Neighbouring switches get opposite values, so a box showing its neighbour's switch fails.
  Switches{false, true, false, true, false, true}.Apply();
  DebugSettingsWindow window;
  EXPECT_EQ(window.windowTitle(), "Debug Settings");
  EXPECT_FALSE(window.UseThreadsCheck()->isChecked());
  EXPECT_TRUE(window.UseWFontsCheck()->isChecked());
  EXPECT_FALSE(window.TreatSpacingModifiersLikeCombiningCodeMarks()->isChecked());
  EXPECT_TRUE(window.UseNextGenPECheckBox()->isChecked());
  EXPECT_TRUE(window.FullSpeedPECheckbox()->isEnabled());
  EXPECT_FALSE(window.FullSpeedPECheckbox()->isChecked());
  EXPECT_TRUE(window.DisplayTimeToCompleteBox()->isChecked());
  EXPECT_TRUE(window.OKButton()->isDefault());
}

TEST_F(DebugSettingsWindowTest, CancelChangesNothingAndWritesNothing) {
  const Switches before{true, true, true, true, true, false};
  before.Apply();
  DebugSettingsWindow window;
  window.UseThreadsCheck()->setChecked(false);
  window.FullSpeedPECheckbox()->setChecked(false);
  window.CancelButton()->click();
  EXPECT_EQ(Switches::Now(), before);
  EXPECT_FALSE(QFile::exists(mConfig.PrefsFilePath()));
}

TEST_F(DebugSettingsWindowTest, OKStoresEveryBoxAndSavesThePreferences) {
  // Each switch starts opposite to what its box is set to below, so one that OK failed to store
  // would show.
  Switches{true, true, true, true, true, false}.Apply();
  DebugSettingsWindow window;
  window.UseThreadsCheck()->setChecked(false);
  window.UseWFontsCheck()->setChecked(false);
  window.TreatSpacingModifiersLikeCombiningCodeMarks()->setChecked(false);
  window.UseNextGenPECheckBox()->setChecked(false);
  window.FullSpeedPECheckbox()->setChecked(false);
  window.DisplayTimeToCompleteBox()->setChecked(true);
  window.OKButton()->click();
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_EQ(Switches::Now(), (Switches{false, false, false, false, false, true}));
  EXPECT_FALSE(DebugSettingsWindow::IsPuzzleEngineFullSpeedOn());
  QFile written(mConfig.PrefsFilePath());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("dsUseThreads"));
}

}  // namespace

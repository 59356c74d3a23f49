// The web player settings and their limits: defaults, copies that leave the export-only fields
// alone, and clones that share nothing with their source.
#include "model/WLMLiveSettings.h"

#include <gtest/gtest.h>

namespace {

// Compares the three counts and the label in one call. A count of -1 means unlimited and 0 means
// switched off, as the last test in this file shows.
void ExpectLimits(const HintLimits& limits, int letter, int word, int all, const QString& label) {
  EXPECT_EQ(limits.mLetterLimit, letter);
  EXPECT_EQ(limits.mWordLimit, word);
  EXPECT_EQ(limits.mAllLimit, all);
  EXPECT_EQ(limits.mLabel, label);
}

// The defaults matter beyond new documents: Clone falls back on them for the suffix and completion
// fields, so changing one here also changes what a clone starts with.
TEST(WLMLiveSettingsTest, NewSettingsHaveTheDocumentDefaults) {
  const WLMLiveSettings settings;
  ExpectLimits(*settings.mHintLimits, -1, -1, -1, QStringLiteral("Hint"));
  ExpectLimits(*settings.mCheckLimits, -1, -1, -1, QStringLiteral("Check"));
  EXPECT_TRUE(settings.mName.isEmpty());
  EXPECT_EQ(settings.mPageColor, QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(settings.mControlAccentColor, QColor(111, 168, 255));
  EXPECT_EQ(settings.mClueListPosition, QStringLiteral("bottom"));
  EXPECT_TRUE(settings.mUseClueAccordion);
  EXPECT_EQ(settings.mHypeLevel, 2);
  EXPECT_EQ(settings.mXMLFileNameSuffix, QStringLiteral("_puzzle.xml"));
  EXPECT_EQ(settings.mHTMLFileNameSuffix, QStringLiteral(".html"));
  EXPECT_TRUE(settings.mPuzzleCompletionURL.isEmpty());
  EXPECT_TRUE(settings.mPuzzleCompletionGETorPOST.isEmpty());
  EXPECT_EQ(settings.mPuzzleCompletionVars, QStringLiteral("var1=val1,var2=val2"));
}

// Gives each field that the defaults test checks a value other than its default, so a field that a
// copy misses shows up as the default. In the hint limits only the letter count changes, which
// leaves the other two at -1.
WLMLiveSettings CustomSettings() {
  WLMLiveSettings settings;
  settings.mHintLimits->mLetterLimit = 3;
  settings.mCheckLimits->TurnAllOff();
  settings.mName = QStringLiteral("Quiz");
  settings.mPageColor = QColor(0x1A, 0x2B, 0x3C);
  settings.mControlAccentColor = QColor(1, 2, 3);
  settings.mClueListPosition = QStringLiteral("left");
  settings.mUseClueAccordion = false;
  settings.mHypeLevel = 0;
  settings.mXMLFileNameSuffix = QStringLiteral(".xml");
  settings.mHTMLFileNameSuffix = QStringLiteral(".htm");
  settings.mPuzzleCompletionURL = QStringLiteral("https://example.org/done");
  settings.mPuzzleCompletionGETorPOST = QStringLiteral("POST");
  settings.mPuzzleCompletionVars = QStringLiteral("a=b");
  return settings;
}

TEST(WLMLiveSettingsTest, CloneTakesThePanelFieldsAndTheDefaultsOfTheExportFields) {
  const WLMLiveSettings source = CustomSettings();
  const std::unique_ptr<WLMLiveSettings> clone = source.Clone();
  // The mixed values 3, -1, -1 show that the counts are copied one by one, not as a single on or
  // off state.
  ExpectLimits(*clone->mHintLimits, 3, -1, -1, QStringLiteral("Hint"));
  ExpectLimits(*clone->mCheckLimits, 0, 0, 0, QStringLiteral("Check"));
  EXPECT_EQ(clone->mName, QStringLiteral("Quiz"));
  EXPECT_EQ(clone->mPageColor, QColor(0x1A, 0x2B, 0x3C));
  EXPECT_EQ(clone->mControlAccentColor, QColor(1, 2, 3));
  EXPECT_EQ(clone->mClueListPosition, QStringLiteral("left"));
  EXPECT_FALSE(clone->mUseClueAccordion);
  EXPECT_EQ(clone->mHypeLevel, 0);
  // From here on the source's values are expected to be missing. The source holds ".xml", but the
  // clone has the default of a newly built object.
  EXPECT_EQ(clone->mXMLFileNameSuffix, QStringLiteral("_puzzle.xml"));
  EXPECT_EQ(clone->mHTMLFileNameSuffix, QStringLiteral(".html"));
  EXPECT_TRUE(clone->mPuzzleCompletionURL.isEmpty());
  EXPECT_TRUE(clone->mPuzzleCompletionGETorPOST.isEmpty());
  EXPECT_EQ(clone->mPuzzleCompletionVars, QStringLiteral("var1=val1,var2=val2"));

  // Its own limits: changing them leaves the source alone.
  clone->mHintLimits->mLetterLimit = 9;
  EXPECT_EQ(source.mHintLimits->mLetterLimit, 3);
}

TEST(WLMLiveSettingsTest, CopyReplacesTheLimitsObjectsAndKeepsTheSuffixes) {
  const WLMLiveSettings source = CustomSettings();
  WLMLiveSettings target;
  target.mXMLFileNameSuffix = QStringLiteral(".data");
  // Holding the old limits object keeps it alive after Copy, so the test can see both that the
  // target moved to another object and that the old one was not written to.
  const std::shared_ptr<HintLimits> heldElsewhere = target.mHintLimits;
  target.Copy(source);
  // Copy leaves the target's own suffix as it was, here ".data", and takes neither the source's
  // ".xml" nor the default.
  EXPECT_EQ(target.mXMLFileNameSuffix, QStringLiteral(".data"));
  EXPECT_EQ(target.mPuzzleCompletionVars, QStringLiteral("var1=val1,var2=val2"));
  EXPECT_NE(target.mHintLimits, heldElsewhere);
  // The target must not share the source's limits either, or a later change to one settings object
  // would show in the other.
  EXPECT_NE(target.mHintLimits, source.mHintLimits);
  ExpectLimits(*heldElsewhere, -1, -1, -1, QStringLiteral("Hint"));
  ExpectLimits(*target.mHintLimits, 3, -1, -1, QStringLiteral("Hint"));
}

TEST(HintLimitsTest, AllOffAndAllUnlimitedTellTheThreeCountsApart) {
  HintLimits limits;
  EXPECT_TRUE(limits.mLabel.isEmpty());
  limits.mLetterLimit = 3;
  limits.mAllLimit = 0;
  // A letter count of 3 is neither 0 nor -1, so that one count is enough to make both questions
  // false, even with the overall count at 0.
  EXPECT_FALSE(limits.AreAllOff());
  EXPECT_FALSE(limits.AreAllUnlimited());

  HintLimits labelled(QStringLiteral("Check"));
  labelled.TurnAllOff();
  EXPECT_TRUE(labelled.AreAllOff());
  // Going from all off to all unlimited rewrites the three counts from 0 to -1 and leaves the
  // label alone.
  labelled.TurnAllOnMax();
  EXPECT_TRUE(labelled.AreAllUnlimited());
  EXPECT_EQ(labelled.mLabel, QStringLiteral("Check"));

  // Copy takes the label as well as the counts, so the limits built without a label end up with
  // "Check".
  limits.Copy(labelled);
  ExpectLimits(limits, -1, -1, -1, QStringLiteral("Check"));
  ExpectLimits(*labelled.Clone(), -1, -1, -1, QStringLiteral("Check"));
}

}  // namespace

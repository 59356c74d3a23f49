// The style pane inside a window with a current styled field: loading publishes nothing, each
// user change is one "Text Style Change" step, the font list sorts and searches as it is typed
// into, and a typed size waits for its delay and is validated.
#include "panes/FontsPaneControl.h"

#include "framework/CooperativeThread.h"
#include "framework/DocumentFonts.h"
#include "framework/Menus.h"
#include "panes/ColorCanvas.h"
#include "panes/PaneWidgets.h"
#include "prefs/SettingsGlobals.h"
#include "tests/panes/PaneFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QFontDatabase>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// These values go straight to the fixture's StyleTimer, so they must match the order in which it
// numbers the pane's timers.
enum StyleTimerIndex { SizeTimer = 0, TypeAheadTimer = 1 };

class FontsPaneTest : public PaneFixture {
 protected:
  // Replaces the listed fonts with four fixed names so that rows are known: Arial 0, Impact 1,
  // Tahoma 2, Times 3. The field gets its style before it becomes current, because making it
  // current is what loads the pane. One test calls this again to start each of its cases afresh.
  void SetUp() override {
    Fresh();
    Fonts().FontList()->clear();
    Fonts().FontList()->addItems({"Arial", "Impact", "Tahoma", "Times"});
    field.style.Font = "Tahoma";
    field.style.setTextSize(12);
    window->SetCurrentEditField(&field);
  }

  FontsPaneControl& Fonts() { return StylePane(); }
  ManualTimer& Timer(StyleTimerIndex index) { return StyleTimer(index); }
  // Qt keeps the current item and the selected item apart, so a row that is current but not
  // highlighted yields an empty string here, the same as no row at all.
  QString SelectedFont() {
    QListWidgetItem* item = Fonts().FontList()->currentItem();
    return item && item->isSelected() ? item->text() : QString();
  }

  TestStyledField field;
};

}  // namespace

// Capitals come before small letters, and a code below 'A' goes after the letters: '1' (49) lands
// behind 'a' (97) but ahead of '{' (123). Alpha enters before Abc and leaves after it, so names
// with the same first letter are ordered by what follows; a tie would have kept the input order
// under the stable sort.
TEST(FontsPaneOrderTest, FirstCharacterCodesDecideAndLowCodesComeAfterZ) {
  QStringList names = {"apple", "Zeta", "1Font", "Alpha", "{brace", "Çedilla", "Abc"};
  std::stable_sort(names.begin(), names.end(), FontsPaneControl::FontNameLess);
  EXPECT_EQ(names, QStringList({"Abc", "Alpha", "Zeta", "apple", "1Font", "{brace", "Çedilla"}));
}

TEST_F(FontsPaneTest, FindInListIgnoresLetterCase) {
  EXPECT_EQ(FontsPaneControl::FindInList(*Fonts().FontList(), "times"), 3);
  EXPECT_EQ(FontsPaneControl::FindInList(*Fonts().FontList(), "Courier"), -1);
  QListWidget empty;
  EXPECT_EQ(FontsPaneControl::FindInList(empty, "Arial"), -1);
}

// Every value differs from the field loaded by SetUp, so a control that was not refreshed shows
// up. The small "impact" must still find the listed "Impact".
TEST_F(FontsPaneTest, LoadingAFieldShowsItsStyleAndPublishesNothing) {
  TestStyledField other;
  other.style.Font = "impact";
  other.style.setTextSize(14);
  other.style.Bold = true;
  other.style.Underline = true;
  other.style.TextColor = QColor(200, 0, 0);
  window->SetCurrentEditField(&other);
  EXPECT_EQ(SelectedFont(), "Impact");
  EXPECT_EQ(Fonts().SizeEdit()->text(), "14");
  EXPECT_EQ(Fonts().SizeList()->currentItem()->text(), "14");
  EXPECT_TRUE(Fonts().StyleCheck(0)->isChecked());
  EXPECT_FALSE(Fonts().StyleCheck(1)->isChecked());
  EXPECT_TRUE(Fonts().StyleCheck(2)->isChecked());
  EXPECT_EQ(Fonts().TextColorCanvas()->GetColor(), QColor(200, 0, 0));
  EXPECT_TRUE(Undo().UndoListEmpty());
  // Loading rewrites the size text, which would start the delay if a user had typed it. An armed
  // timer here would publish a step later, for a change nobody made.
  EXPECT_FALSE(Timer(SizeTimer).IsArmed());
  // Publishing has to be on again once loading ends, or the user's next change would be lost.
  EXPECT_TRUE(Fonts().PublishesChanges());
}

// A typed 0 is rejected and replaced, but a 0 that comes from the field is shown as it is and
// starts no delay, so merely visiting the field cannot alter it.
TEST_F(FontsPaneTest, LoadingAnInvalidSizeChangesNothingLater) {
  TestStyledField zero;
  zero.style.setTextSize(0);
  window->SetCurrentEditField(&zero);
  EXPECT_EQ(Fonts().SizeEdit()->text(), "0");
  EXPECT_FALSE(Timer(SizeTimer).IsArmed());
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST(FontsPaneListTest, EachFamilyOnceWithTheFamiliesDocumentsName) {
  const QStringList families = FontsPaneControl::ListedFamilies();
  for (const char* family : {"Helvetica", "Times", "Courier", "Geneva", "Monaco", "Nimbus Sans", "DejaVu Sans"})
    EXPECT_EQ(families.count(family), 1) << family;
  // Qt writes a family that several foundries supply as "Family [Foundry]"; such a name would not
  // equal the plain one a document holds.
  for (const QString& family : families) EXPECT_FALSE(family.contains(u'[')) << family.toStdString();
  QStringList sorted = families;
  std::stable_sort(sorted.begin(), sorted.end(), FontsPaneControl::FontNameLess);
  EXPECT_EQ(sorted, families);
}

// The unlisted name gets a row of its own in sorted position: Arial, Impact, Optima, Tahoma, Times
// puts it at row 2.
TEST_F(FontsPaneTest, AFieldsFontIsShownEvenWhereAStandInDrawsIt) {
  TestStyledField other;
  other.style.Font = "Optima";
  window->SetCurrentEditField(&other);
  EXPECT_EQ(SelectedFont(), "Optima");
  EXPECT_EQ(Fonts().FontList()->row(Fonts().FontList()->currentItem()), 2);
  // Going to another field and back makes the pane load a second time. "optima" must then match
  // without regard to case, so the count stays at 5 and no second row appears.
  window->SetCurrentEditField(&field);
  other.style.Font = "optima";
  window->SetCurrentEditField(&other);
  EXPECT_EQ(SelectedFont(), "Optima");
  EXPECT_EQ(Fonts().FontList()->count(), 5);
  EXPECT_TRUE(Undo().UndoListEmpty());
  // The user can tell the missing font's row from the installed ones, by eye and by ear.
  for (int row = 0; row < Fonts().FontList()->count(); ++row) {
    const QListWidgetItem& item = *Fonts().FontList()->item(row);
    SCOPED_TRACE(item.text().toStdString());
    const bool missing = item.text() == "Optima";
    // Comparing with the flag checks both directions: the missing font must carry the note, and
    // the other four rows must not.
    EXPECT_EQ(item.data(Qt::AccessibleTextRole).toString().endsWith(", not installed"), missing);
    EXPECT_EQ(item.toolTip().contains("is not installed on this computer"), missing);
  }
}

// Qt makes a list's first row current when focus reaches a list without one, as when the
// preferences window closes; neither list takes that for a choice.
TEST_F(FontsPaneTest, FocusReachingAListChangesNoStyle) {
  // Choosing and undoing leaves a step to redo, so a step recorded by the focus change would show
  // in the redo list as well as in the undo list.
  Fonts().FontList()->setCurrentRow(0);
  Undo().UndoIt();
  ASSERT_FALSE(Undo().RedoListEmpty());
  TestStyledField unlisted;
  // Neither an empty name nor size 15 has a row, which leaves both lists without a current row,
  // the one state in which Qt picks the first row on focus.
  unlisted.style.Font = "";
  unlisted.style.setTextSize(15);
  window->SetCurrentEditField(&unlisted);
  ASSERT_EQ(Fonts().FontList()->currentRow(), -1);
  ASSERT_EQ(Fonts().SizeList()->currentRow(), -1);
  for (QListWidget* list : {Fonts().FontList(), Fonts().SizeList()}) {
    QFocusEvent arrives(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &arrives);
    // Proves that Qt really did move to row 0; without that the checks below would pass with
    // nothing tested.
    EXPECT_EQ(list->currentRow(), 0);
  }
  EXPECT_EQ(unlisted.style.Font, "");
  EXPECT_EQ(unlisted.style.textSize(), 15);
  EXPECT_EQ(Fonts().SizeEdit()->text(), "15");
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_FALSE(Undo().RedoListEmpty());
}

TEST_F(FontsPaneTest, ChoosingAFontIsOneUndoableStep) {
  Fonts().FontList()->setCurrentRow(0);
  EXPECT_EQ(TopStep(), "Text Style Change");
  EXPECT_EQ(field.style.Font, "Arial");
  Undo().UndoIt();
  EXPECT_EQ(field.style.Font, "Tahoma");
  EXPECT_EQ(SelectedFont(), "Tahoma");
  // One undo empties the list, so the choice recorded exactly one step.
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(FontsPaneTest, TypeAheadExtendsThePrefixWithinTheBurstPeriod) {
  // The first firing after creation only sets up the period.
  Timer(TypeAheadTimer).Expire();
  // "t" fits both Tahoma and Times, and the earlier row wins.
  QTest::keyClick(Fonts().FontList(), Qt::Key_T);
  EXPECT_EQ(Timer(TypeAheadTimer).Period(), 550);
  EXPECT_EQ(SelectedFont(), "Tahoma");
  // The second key makes the prefix "ti", which passes over Tahoma. The waiting period grows with
  // the prefix, from 550 to 600.
  QTest::keyClick(Fonts().FontList(), Qt::Key_I);
  EXPECT_EQ(Timer(TypeAheadTimer).Period(), 600);
  EXPECT_EQ(Fonts().TypeAheadString(), "ti");
  EXPECT_EQ(SelectedFont(), "Times");
  EXPECT_EQ(field.style.Font, "Times");

  Timer(TypeAheadTimer).Expire();
  EXPECT_TRUE(Fonts().TypeAheadString().isEmpty());
  QTest::keyClick(Fonts().FontList(), Qt::Key_I);
  EXPECT_EQ(Timer(TypeAheadTimer).Period(), 550);
  EXPECT_EQ(SelectedFont(), "Impact");
  // No match leaves the selection as it was.
  QTest::keyClick(Fonts().FontList(), Qt::Key_Q);
  EXPECT_EQ(SelectedFont(), "Impact");
}

TEST_F(FontsPaneTest, AnArrowKeySpoilsThePrefixAndStillMovesTheSelection) {
  Timer(TypeAheadTimer).Expire();
  QTest::keyClick(Fonts().FontList(), Qt::Key_T);
  QTest::keyClick(Fonts().FontList(), Qt::Key_Down);
  // The arrow adds a character to the prefix while the list still handles the key itself, moving
  // from Tahoma to Times.
  EXPECT_EQ(Fonts().TypeAheadString().size(), 2);
  EXPECT_EQ(SelectedFont(), "Times");
  QTest::keyClick(Fonts().FontList(), Qt::Key_I);
  EXPECT_EQ(SelectedFont(), "Times");
}

// A modifier pressed alone types nothing, and a menu shortcut is the menu's even when its item
// is disabled: neither is a key of the type-ahead, which an empty prefix would send to row 0.
TEST_F(FontsPaneTest, ModifiersAloneAndMenuShortcutsChooseNoFont) {
  Menus::AddItem(window->menuBar()->addMenu("File"), "FileSave", "Save", QKeySequence("Ctrl+S"))->setEnabled(false);
  Timer(TypeAheadTimer).Expire();
  for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta})
    QTest::keyClick(Fonts().FontList(), modifier);
  QTest::keyClick(Fonts().FontList(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Fonts().TypeAheadString().isEmpty());
  // An armed timer would mean that one of these keys had begun a burst.
  EXPECT_FALSE(Timer(TypeAheadTimer).IsArmed());
  EXPECT_EQ(field.style.Font, "Tahoma");
  EXPECT_EQ(SelectedFont(), "Tahoma");
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(FontsPaneTest, TypedSizeIsValidatedWhenItsDelayRunsOut) {
  // A rejected entry falls back to the size the field had, 12. The limit itself, 300, is accepted
  // and 301 is not; fractions such as 10.5 are kept.
  struct Case {
    const char* typed;
    double applied;
    const char* shown;
  } cases[] = {{"14", 14, "14"}, {"10.5", 10.5, "10.5"}, {"300", 300, "300"}, {"301", 12, "12"},
               {"0", 12, "12"},   {"-2", 12, "12"},     {"abc", 12, "12"}};
  for (const Case& c : cases) {
    // Each case needs the size back at 12 and an empty undo list; otherwise "301" would fall back
    // to the 300 of the case before it.
    SetUp();
    Fonts().SizeEdit()->setText(c.typed);
    ASSERT_TRUE(Timer(SizeTimer).IsArmed()) << c.typed;
    EXPECT_EQ(Timer(SizeTimer).Period(), 2000);
    EXPECT_TRUE(Undo().UndoListEmpty()) << c.typed;
    Timer(SizeTimer).Expire();
    EXPECT_EQ(field.style.textSize(), c.applied) << c.typed;
    EXPECT_EQ(Fonts().SizeEdit()->text(), c.shown) << c.typed;
    // This holds for rejected entries too: falling back to 12 still records a step.
    EXPECT_EQ(TopStep(), "Text Style Change") << c.typed;
    EXPECT_FALSE(Timer(SizeTimer).IsArmed()) << c.typed;
  }
}

TEST_F(FontsPaneTest, LeavingTheSizeFieldAppliesItAsOneValidatedStep) {
  Fonts().SizeEdit()->setText("500");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(Fonts().SizeEdit(), &out);
  EXPECT_EQ(field.style.textSize(), 12);
  EXPECT_EQ(Fonts().SizeEdit()->text(), "12");
  // Leaving the field applies the size at once and must stop the delay, or the same text would be
  // applied a second time.
  EXPECT_FALSE(Timer(SizeTimer).IsArmed());

  Fonts().SizeEdit()->setText("20");
  QApplication::sendEvent(Fonts().SizeEdit(), &out);
  EXPECT_EQ(field.style.textSize(), 20);
  // A single undo has to reach 12; if leaving had recorded 20 twice, the field would still be at
  // 20.
  Undo().UndoIt();
  EXPECT_EQ(field.style.textSize(), 12);
}

TEST_F(FontsPaneTest, SizeListAppliesAtOnce) {
  Fonts().SizeList()->setCurrentRow(7);
  EXPECT_EQ(Fonts().SizeEdit()->text(), "24");
  EXPECT_EQ(field.style.textSize(), 24);
  // Choosing a row also rewrites the size text, and that must not start the delay meant for
  // typing.
  EXPECT_FALSE(Timer(SizeTimer).IsArmed());
  EXPECT_EQ(TopStep(), "Text Style Change");
}

TEST_F(FontsPaneTest, StyleBoxesPlainTextAndColourAreStepsOfTheirOwn) {
  Fonts().StyleCheck(0)->setChecked(true);
  EXPECT_TRUE(field.style.Bold);
  Fonts().StyleCheck(1)->setChecked(true);
  EXPECT_TRUE(field.style.Italic);
  Undo().UndoIt();
  EXPECT_FALSE(field.style.Italic);
  EXPECT_FALSE(Fonts().StyleCheck(1)->isChecked());
  EXPECT_TRUE(field.style.Bold);

  ScriptedColorPicker picker;
  // The cancelled pick must record nothing, which the count of undos further down confirms.
  picker.WillCancel();
  emit Fonts().Label4TextColorCanvas()->MouseUp();
  picker.WillChoose(QColor(255, 0, 0));
  emit Fonts().Label4TextColorCanvas()->MouseUp();
  EXPECT_EQ(field.style.TextColor, QColor(255, 0, 0));

  Fonts().PlainButton()->click();
  EXPECT_FALSE(field.style.Bold);
  EXPECT_EQ(field.style.TextColor, QColor(0, 0, 0));
  // Plain text resets the style boxes and the colour but leaves the font alone.
  EXPECT_EQ(field.style.Font, "Tahoma");
  Undo().UndoIt();
  EXPECT_TRUE(field.style.Bold);
  EXPECT_EQ(field.style.TextColor, QColor(255, 0, 0));
  // With plain text already undone, these two take back the colour and then bold. An empty list
  // afterwards leaves no room for a step from the cancelled pick.
  Undo().UndoIt();
  Undo().UndoIt();
  EXPECT_TRUE(Undo().UndoListEmpty());

  // Plain text on a plain black field still records its step.
  Fonts().PlainButton()->click();
  Fonts().PlainButton()->click();
  Undo().UndoIt();
  // Two clicks less one undo leave a step, though neither click changed the style.
  EXPECT_FALSE(Undo().UndoListEmpty());
}

TEST_F(FontsPaneTest, WithoutACurrentFieldNothingIsPublished) {
  window->SetCurrentEditField(nullptr);
  // Disabling stops the user but not calls from code: the list, check box and size text below
  // still change and send their signals, so the pane itself must refrain from publishing.
  EXPECT_FALSE(Fonts().isEnabled());
  Fonts().FontList()->setCurrentRow(0);
  Fonts().StyleCheck(0)->setChecked(true);
  Fonts().SizeEdit()->setText("30");
  Fonts().PlainButton()->click();
  EXPECT_FALSE(Timer(SizeTimer).IsArmed());
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_EQ(field.style.Font, "Tahoma");
}

namespace {

// The font a row of the list is drawn in now, as its delegate chooses it for a paint.
QString RowFontFamily(QListWidget& list, int row) {
  // initStyleOption is protected in QStyledItemDelegate. The using declaration makes it nameable
  // from outside, and as it is virtual, the call through the member pointer still runs the list's
  // own delegate.
  struct Reach : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
  };
  // The option starts with the list's font, so that family comes back when the delegate chooses no
  // other.
  QStyleOptionViewItem option;
  option.font = list.font();
  option.widget = &list;
  auto* delegate = static_cast<QStyledItemDelegate*>(list.itemDelegate());
  (delegate->*&Reach::initStyleOption)(&option, list.model()->index(row, 0));
  return option.font.family();
}

}  // namespace

// A window's first paint would wait for a font for every row its font list shows: the first
// paint draws them in the list's font, and the rows shown get their own fonts in turns after
// it; the rows not shown load nothing, and a list gone before its turn comes leaves no work.
TEST_F(FontsPaneTest, TheRowsShownGetTheirOwnFontsInTurnsAfterTheFirstPaint) {
  const bool wysiwyg = Globals::gWYSIWYGFonts;
  Globals::gWYSIWYGFonts = true;
  // Real installed families are needed here, since a row can only be drawn in its own font if the
  // system has it.
  QStringList families = QFontDatabase::families();
  families.removeIf([](const QString& family) { return QFontDatabase::isPrivateFamily(family); });
  const struct {
    int current;
    bool goneBeforeItsTurn;
  } cases[] = {{0, false}, {int(families.size()) - 1, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    Fresh();
    window->hide();  // as a new window is before its first show
    QListWidget& list = *Fonts().FontList();
    list.clear();
    list.addItems(families);
    list.setCurrentRow(c.current);
    window->show();
    list.viewport()->repaint();  // the first paint, before any event gives the threads a turn
    const int top = list.indexAt(QPoint(1, 1)).row();
    const int bottom = list.indexAt(QPoint(1, list.viewport()->height() - 2)).row();
    // indexAt gives row -1 below the last item, which happens when the list is shorter than its
    // viewport; the last row shown is then the last in the list.
    const int last = bottom < 0 ? int(list.count()) - 1 : bottom;
    ASSERT_GE(top, 0);
    for (int row = top; row <= last; ++row)
      EXPECT_EQ(RowFontFamily(list, row), list.font().family()) << "before its turn, row " << row;
    if (c.goneBeforeItsTurn) {
      // Replaces the window while its rows still wait for their fonts; the threads run next must
      // cope with the list being gone.
      Fresh();
      Threads::RunReadyThreads();
      continue;
    }
    const auto shownInTheirFonts = [&] {
      for (int row = top; row <= last; ++row) {
        const QString named = list.item(row)->text();
        if (!DocumentFonts::IsSymbolFamily(named) && RowFontFamily(list, row) != named) return false;
      }
      return true;
    };
    // The bound makes a row that never gets its font fail the check below instead of hanging the
    // test.
    for (int turn = 0; turn < 1000 && !shownInTheirFonts(); ++turn) {
      Threads::RunReadyThreads();
      QApplication::processEvents();
    }
    EXPECT_TRUE(shownInTheirFonts());
    // Takes the row at the far end from the current one: with row 0 current, the last row;
    // otherwise row 0. If the list is short enough to show that row too, it may rightly have its
    // own font and the check is skipped.
    const int unseen = c.current == 0 ? int(list.count()) - 1 : 0;
    if (unseen < top || unseen > last) {
      EXPECT_EQ(RowFontFamily(list, unseen), list.font().family()) << "a row not shown loads nothing";
    }
  }
  Globals::gWYSIWYGFonts = wysiwyg;
}

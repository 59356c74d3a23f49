// The page margins window on a real document window, reached through "Page Margins...".
#include "exchange/MarginsDialog.h"

#include "exchange/ImportPrintServices.h"
#include "exchange/MarginConversions.h"
#include "framework/Menus.h"
#include "prefs/SettingsGlobals.h"
#include "render/PageSetupDialog.h"
#include "shell/ActionCancelButtons.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using Exchange::MarginsDialog;

// The page setup dialog: turns the paper into A4, confirmed or not as the test says.
class A4PageSetupDialog : public PageSetupDialogService {
 public:
  // The paper is changed in the caller's setup before the answer is returned, so a false result
  // still leaves A4 behind. A caller that wants the old paper must have kept it.
  bool ShowPageSetupDialog(PrinterSetup& setup) override {
    ++shown;
    QPageLayout layout = setup.Layout();
    layout.setPageSize(QPageSize(QPageSize::A4));
    setup.SetLayout(layout);
    return confirm;
  }
  bool confirm = false;
  int shown = 0;

 private:
  Seam::StandIn<PageSetupDialogService> mInstalled{*this};
};

// The order is left, right, top, bottom, and the tests fill it by position: {72, 18, 19, 18} has a
// top margin of 19.
struct Margins {
  int left, right, top, bottom;
  bool operator==(const Margins&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to print both sides when a comparison of
// margins fails.
void PrintTo(const Margins& m, std::ostream* os) {
  *os << "left " << m.left << ", right " << m.right << ", top " << m.top << ", bottom " << m.bottom;
}

// Same order as the Margins struct, so texts and points can be compared side by side.
QStringList Fields(const MarginsDialog& dialog) {
  return {dialog.LeftField()->text(), dialog.RightField()->text(), dialog.TopField()->text(),
          dialog.BottomField()->text()};
}

// Each test opens the modal window through Margins(), acts on it inside the step, and afterwards
// checks the document window. The unqualified MarginsDialog is the window itself, while
// ::MarginsDialog is the class that holds the units remembered between openings.
class MarginsDialogTest : public DocWindowFixture {
 protected:
  MarginsDialogTest() {
    window->show();
    QApplication::setActiveWindow(window.get());
    ::MarginsDialog::SetCMeasurementUnits(MarginConversions::kInchesTag);
  }
  // The remembered units are static and outlive the fixture, so they are reset here to keep one
  // test's choice out of the next.
  ~MarginsDialogTest() override { ::MarginsDialog::SetCMeasurementUnits(QString()); }

  // Opens the window from the menu and runs the step in it; the step ends by closing it.
  void Margins(std::function<void(MarginsDialog&)> step) {
    bool shown = false;
    // The timer must be queued before the menu command runs, because that call blocks in the
    // dialog's own event loop, and the step can run only from inside that loop.
    QTimer::singleShot(0, [&shown, step] {
      auto* dialog = qobject_cast<MarginsDialog*>(QApplication::activeModalWidget());
      // With no margins window open, shown stays false and the check after the menu command fails,
      // so a step that never ran cannot pass unnoticed.
      if (!dialog) return;
      shown = true;
      step(*dialog);
    });
    EXPECT_TRUE(MenuHandlers::Of(window.get()).Handle(QStringLiteral("FilePageMargins")));
    EXPECT_TRUE(shown);
  }

  ::Margins WindowMargins() const {
    // Inside this class Margins names the method, so the struct has to be written ::Margins.
    const PageSetup& page = window->GetPageSetup();
    return {page.LeftMargin(), page.RightMargin(), page.TopMargin(), page.BottomMargin()};
  }
  QStringList Messages() const {
    QStringList messages;
    for (const auto& question : dialogs.Questions()) messages << question.Dialog.Message;
    return messages;
  }

  // The click is handled before this returns, so a step can check at once whether the window
  // closed or a message was raised.
  static void Ok(MarginsDialog& dialog) { dialog.ActionCancelButtons1()->ActionButton()->click(); }
  static void Cancel(MarginsDialog& dialog) { dialog.ActionCancelButtons1()->CancelButton()->click(); }

  ImportPrintServices services;
  A4PageSetupDialog pageSetupDialog;
};

TEST_F(MarginsDialogTest, TheMarginsAndPageAreShownInEitherUnits) {
  // The texts below rest on this start: 18 points is .25 inches or .64 centimetres.
  ASSERT_EQ(WindowMargins(), (::Margins{18, 18, 18, 18}));
  Margins([](MarginsDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Page Margins...");
    EXPECT_EQ(dialog.UnitsPop()->currentText(), "Inches");
    EXPECT_EQ(Fields(dialog), (QStringList{".25", ".25", ".25", ".25"}));
    EXPECT_EQ(dialog.PageSizeLabel()->text(), "Page Size: 8.5 x 11.0");
    EXPECT_EQ(dialog.focusWidget(), dialog.LeftField());
    // The first field starts focused and selected, so typing replaces its number.
    EXPECT_EQ(dialog.LeftField()->selectedText(), ".25");
    // A number typed and then the units changed: the margin held is shown again.
    dialog.LeftField()->setText("3");
    // Row 0 is Centimeters. Changing units discards the typed "3", unlike Page Setup, which takes
    // typed numbers over.
    dialog.UnitsPop()->setCurrentIndex(0);
    EXPECT_EQ(dialog.UnitsPop()->currentText(), "Centimeters");
    EXPECT_EQ(Fields(dialog), (QStringList{".64", ".64", ".64", ".64"}));
    EXPECT_EQ(dialog.PageSizeLabel()->text(), "Page Size: 21.59 x 27.94");
    Cancel(dialog);
  });
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());
  // The units chosen last, in a cancelled window too, come back next time.
  EXPECT_EQ(::MarginsDialog::cMeasurementUnits(), MarginConversions::kCentimetersTag);
  Margins([](MarginsDialog& dialog) {
    EXPECT_EQ(dialog.UnitsPop()->currentText(), "Centimeters");
    Cancel(dialog);
  });
}

TEST_F(MarginsDialogTest, TypedMarginsAreRoundedAndUntouchedOnesKeptToThePoint) {
  Margins([](MarginsDialog& dialog) {
    dialog.LeftField()->setText("1");
    dialog.TopField()->setText(".26");
    Ok(dialog);
  });
  EXPECT_EQ(WindowMargins(), (::Margins{72, 18, 19, 18}));
  EXPECT_EQ(window->GetPageSetup().PageWidth(), 612) << "the paper stays";
  EXPECT_EQ(window->GetUndoState().GetNextUndoText(), "&Undo Page Margins");
  EXPECT_TRUE(window->GetDirtyFlag());

  // 19 points show as .26 inches, which read back would be 18.72; a field left alone keeps
  // its margin to the point.
  Margins([](MarginsDialog& dialog) {
    EXPECT_EQ(dialog.TopField()->text(), ".26");
    dialog.UnitsPop()->setCurrentIndex(0);
    // Typed after the units change, which would otherwise have overwritten it; 2.54 cm is 72
    // points.
    dialog.RightField()->setText("2.54");
    Ok(dialog);
  });
  EXPECT_EQ(WindowMargins(), (::Margins{72, 72, 19, 18}));
  // Each OK is an undo step of its own: only the right margin goes back to 18, while the 72 and 19
  // from the first window stay.
  window->GetUndoState().UndoIt();
  EXPECT_EQ(WindowMargins(), (::Margins{72, 18, 19, 18}));
}

TEST_F(MarginsDialogTest, ANegativeMarginCountsAsItsAbsoluteValue) {
  Margins([](MarginsDialog& dialog) {
    dialog.LeftField()->setText("-1");
    Ok(dialog);
    // Checked inside the step, where the dialog still exists: OK accepted the number and closed
    // the window.
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(WindowMargins().left, 72);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(MarginsDialogTest, MarginsThatAreNoNumberOrTooWideAreRefused) {
  struct Case {
    const char* name;
    const char* left;
    const char* right;
    const char* message;
  };
  // Margins that exactly fill the width are refused too: 4.25 inches twice is 306 + 306 = 612
  // points, the whole page. In the last row the signs would cancel to 0 if they counted, but as
  // absolute values 324 + 324 = 648 is too wide.
  const std::vector<Case> cases = {
      {"no number", ".25", "wide", "\"\u2068wide\u2069\" is not a margin."},
      {"wider than the paper", "4.25", "4.25", "These margins leave no room on the page."},
      {"wider than the paper when negative", "-4.5", "4.5", "These margins leave no room on the page."},
  };
  Margins([&](MarginsDialog& dialog) {
    for (const Case& c : cases) {
      // Counted before OK, so that each refusal is seen to raise exactly one message. The window
      // stays open, and the next case types over the same fields.
      const qsizetype asked = dialogs.Questions().size();
      dialog.LeftField()->setText(c.left);
      dialog.RightField()->setText(c.right);
      Ok(dialog);
      EXPECT_TRUE(dialog.isVisible()) << c.name;
      ASSERT_EQ(dialogs.Questions().size(), size_t(asked) + 1) << c.name;
      EXPECT_EQ(Messages().last(), c.message) << c.name;
    }
    // The page's size is given in the units the dialog shows.
    for (const auto& [units, page] : {std::pair{"Inches", "8.5 x 11.0 inches"},
                                      std::pair{"Centimeters", "21.59 x 27.94 centimeters"}}) {
      dialog.UnitsPop()->setCurrentText(units);
      // The first word of the size is the page's width, so the left margin alone takes up the
      // whole page, whatever the right field holds. It is typed after the units change, which
      // rewrites the fields.
      dialog.LeftField()->setText(dialog.GetPageSizeString().section(' ', 0, 0));
      Ok(dialog);
      EXPECT_EQ(dialogs.Questions().back().Dialog.Explanation,
                QStringLiteral("The page is %1. Make the margins smaller, or choose a larger "
                               "paper with Page Setup.").arg(page));
    }
    Cancel(dialog);
  });
  EXPECT_EQ(WindowMargins(), (::Margins{18, 18, 18, 18}));
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

TEST_F(MarginsDialogTest, UnitsThatMatchNoRowAreTakenAsInches) {
  ::MarginsDialog::SetCMeasurementUnits("Furlongs");
  Margins([](MarginsDialog& dialog) {
    EXPECT_EQ(dialog.UnitsPop()->currentText(), "Inches");
    EXPECT_EQ(Fields(dialog), (QStringList{".25", ".25", ".25", ".25"}));
    Ok(dialog);
  });
  EXPECT_EQ(WindowMargins(), (::Margins{18, 18, 18, 18}));
  // The unknown units do not survive the visit: the inches tag has replaced them.
  EXPECT_EQ(::MarginsDialog::cMeasurementUnits(), MarginConversions::kInchesTag);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(MarginsDialogTest, PageSetupKeepsTheTypedMarginsAndShowsTheNewPaper) {
  // Both answers must end the same way, because the dialog goes by the paper left in the setup and
  // not by the returned value.
  for (const bool confirm : {false, true}) {
    pageSetupDialog.confirm = confirm;
    Margins([](MarginsDialog& dialog) {
      dialog.LeftField()->setText("1");
      dialog.PageSetupButton()->click();
      // The typed "1" was taken over as 72 points before the fields were written again, hence
      // "1.0".
      EXPECT_EQ(dialog.LeftField()->text(), "1.0");
      // A4 is 595 by 842 points, whether the page setup dialog was confirmed or not.
      EXPECT_EQ(dialog.PageSizeLabel()->text(), "Page Size: 8.26 x 11.69");
      Ok(dialog);
    });
    EXPECT_EQ(window->GetPageSetup().PageWidth(), 595) << confirm;
    EXPECT_EQ(window->GetPageSetup().PageHeight(), 842) << confirm;
    EXPECT_EQ(WindowMargins(), (::Margins{72, 18, 18, 18})) << confirm;
    // A single undo brings the Letter width back, so the second round starts from the same paper
    // as the first.
    window->GetUndoState().UndoIt();
    EXPECT_EQ(window->GetPageSetup().PageWidth(), 612) << confirm;
  }
  EXPECT_EQ(pageSetupDialog.shown, 2);

  // Cancel after Page Setup leaves the document as it was.
  Margins([](MarginsDialog& dialog) {
    dialog.PageSetupButton()->click();
    Cancel(dialog);
  });
  EXPECT_EQ(window->GetPageSetup().PageWidth(), 612);
  EXPECT_EQ(window->GetPrinterSetup().PageWidth(), 612);
}

TEST_F(MarginsDialogTest, FieldsAreNamedByTheirLabelsAndTabGoesInReadingOrder) {
  Margins([](MarginsDialog& dialog) {
    // The dialog is made the active window first, since keyboard focus moves within the active
    // window.
    QApplication::setActiveWindow(&dialog);
    // Each margin is read by the label under it, not as its number four times over.
    // A popup reads as its choice; its label names it.
    EXPECT_EQ(dialog.UnitsPop()->accessibleName(), "Measurement Units");
    // The cycle is listed from the units popup, where the walk starts, although the window opens
    // with the focus in the Left field. Cancel comes before OK.
    const QStringList expected = {"ComboBox: Inches", "Button: Page Setup...", "EditableText: Left",
                                  "EditableText: Right", "EditableText: Top", "EditableText: Bottom",
                                  "Button: Cancel", "Button: OK"};
    EXPECT_EQ(AccessibleControlsCheck::TabCycle(dialog.UnitsPop()), expected);
    Cancel(dialog);
  });
}

}  // namespace

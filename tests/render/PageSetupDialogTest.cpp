/*
 * Runs the page setup dialog through its service with no user present and checks what ends up in
 * the PrinterSetup. The call that shows the dialog returns only once the dialog is closed, so each
 * test first queues a zero-delay timer whose function runs while the dialog is up, finds it as the
 * active modal widget and accepts or rejects it. The test then compares the call's result and the
 * setup with what went in.
 */
#include "render/PageSetupDialog.h"

#include "render/PrinterSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPageSize>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the dialog as soon as the event loop shows it.
void AnswerNextDialog(bool accept) {
  // Has to be queued before the dialog is shown, since a timer started after that call would come
  // too late to close it.
  QTimer::singleShot(0, [accept] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    accept ? dialog->accept() : dialog->reject();
  });
}

TEST(PageSetupDialogTest, CancelLeavesTheSetupAsItWas) {
  PrinterSetup setup;
  setup.SetLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                              QMarginsF(5, 6, 7, 8), QPageLayout::Point));
  const QString before = setup.SetupString();
  AnswerNextDialog(false);
  EXPECT_FALSE(Seam::Current<PageSetupDialogService>().ShowPageSetupDialog(setup));
  EXPECT_EQ(setup.SetupString(), before);
}

TEST(PageSetupDialogTest, ConfirmingTakesThePaperShown) {
  PrinterSetup setup;
  setup.SetLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                              QMarginsF(5, 6, 7, 8), QPageLayout::Point));
  AnswerNextDialog(true);
  EXPECT_TRUE(Seam::Current<PageSetupDialogService>().ShowPageSetupDialog(setup));
  EXPECT_EQ(setup.Layout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(setup.Layout().orientation(), QPageLayout::Landscape);
  // A5 is 148 by 210 mm, or 420 by 595 in whole points; lying, the longer side is the width. The
  // margins are not taken off.
  EXPECT_EQ(setup.PageWidth(), 595);
  EXPECT_EQ(setup.PageHeight(), 420);
}

TEST(PageSetupDialogTest, ShowsThePaperButNoMarginFields) {
  PrinterSetup setup;
  // Shows that the timer's function found a dialog; checks that were never reached would otherwise
  // pass unnoticed.
  bool looked = false;
  QTimer::singleShot(0, [&looked] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    looked = true;
    int paperFields = 0;
    for (const QDoubleSpinBox* field : dialog->findChildren<QDoubleSpinBox*>()) {
      // A margin field may exist as long as it stays hidden; only what the user sees is checked.
      if (!field->isVisible()) continue;
      EXPECT_FALSE(field->objectName().contains(QLatin1String("Margin"), Qt::CaseInsensitive))
          << field->objectName().toStdString();
      ++paperFields;
    }
    EXPECT_GT(paperFields, 0) << "the paper's width and height stay";
    dialog->reject();
  });
  Seam::Current<PageSetupDialogService>().ShowPageSetupDialog(setup);
  EXPECT_TRUE(looked);
}

// A paper of the document's own size, upright and lying: the dialog shows it in its row for such
// sizes, not the first paper it lists; confirmed as shown it leaves the setup as it was, to the
// last fraction of a point; a width typed there is taken.
TEST(PageSetupDialogTest, APaperOfItsOwnSizeIsShownAndKeptUnlessTheUserChangesIt) {
  // FuzzyMatch turns a size close to a standard paper into that paper, so the size must be one
  // that stays Custom.
  const QPageSize own(QSizeF(500, 700), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  ASSERT_EQ(own.id(), QPageSize::Custom);
  struct Case {
    const char* name;
    QPageLayout::Orientation orientation;
    int typedWidth;  // points; 0 for none
    QSize shown;     // as it lies
    QSize paper;     // as it lies
  };
  for (const Case& c : {Case{"upright, left as shown", QPageLayout::Portrait, 0, QSize(500, 700), QSize(500, 700)},
                        Case{"lying, left as shown", QPageLayout::Landscape, 0, QSize(700, 500), QSize(700, 500)},
                        Case{"upright, a width typed", QPageLayout::Portrait, 400, QSize(500, 700), QSize(400, 700)}}) {
    SCOPED_TRACE(c.name);
    PrinterSetup setup;
    setup.SetLayout(QPageLayout(own, c.orientation, QMarginsF(30, 40, 50, 24), QPageLayout::Point));
    const QString before = setup.SetupString();
    QSizeF shown;
    QString row;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
      auto* width = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
      auto* height = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
      auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
      ASSERT_TRUE(sizes && width && height && units);
      row = sizes->currentText();
      // The two enums list the same units in the same order, so the cast keeps the unit.
      const auto unit = QPageSize::Unit(units->currentData().value<QPageLayout::Unit>());
      // Dialog units in one point, taken from a large page to keep rounding small: in millimetres
      // 1000 points are 352.78, so perPoint is about 0.3528 and 500 points show as about 176.4.
      const double perPoint = QPageSize(QSizeF(1000, 1000), QPageSize::Point).size(unit).width() / 1000;
      shown = QSizeF(width->value(), height->value()) / perPoint;
      if (c.typedWidth) width->setValue(c.typedWidth * perPoint);
      dialog->accept();
    });
    EXPECT_TRUE(Seam::Current<PageSetupDialogService>().ShowPageSetupDialog(setup));
    EXPECT_EQ(row, QStringLiteral("Custom"));
    // Half a point of slack, because the fields round to their own number of decimals.
    EXPECT_NEAR(shown.width(), c.shown.width(), 0.5);
    EXPECT_NEAR(shown.height(), c.shown.height(), 0.5);
    EXPECT_EQ(QSize(setup.PageWidth(), setup.PageHeight()), c.paper);
    EXPECT_EQ(setup.Layout().orientation(), c.orientation);
    if (!c.typedWidth) {
      EXPECT_EQ(setup.SetupString(), before);
    }
  }
}

}  // namespace

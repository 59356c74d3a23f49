#include "render/PageSetupDialog.h"

#include "render/PrinterSetup.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPageSize>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the dialog as soon as the event loop shows it.
void AnswerNextDialog(bool accept) {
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
  EXPECT_EQ(setup.PageWidth(), 595);
  EXPECT_EQ(setup.PageHeight(), 420);
}

TEST(PageSetupDialogTest, ShowsThePaperButNoMarginFields) {
  PrinterSetup setup;
  bool looked = false;
  QTimer::singleShot(0, [&looked] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    looked = true;
    int paperFields = 0;
    for (const QDoubleSpinBox* field : dialog->findChildren<QDoubleSpinBox*>()) {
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

}  // namespace

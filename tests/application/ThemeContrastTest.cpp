// Every text the program gives a colour of its own keeps its contrast on the desktop's palette:
// drawn in a light theme and in a dark one, each text spot of each window is measured where it
// is painted, its most contrasting pixel against the colour that fills most of the spot.
#include "AppFixture.h"

#include "application/AboutBox.h"

#include "cluelist/ClueListModel.h"
#include "cluelist/ClueListbox.h"
#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "framework/ThemeColours.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "maskeditor/SyncMaskWindow.h"
#include "model/ClueAndAnswer.h"
#include "panes/EditorPaneControl.h"
#include "shell/ActionText.h"
#include "tests/support/DarkPalette.h"
#include "wordideas/WordIdeas.h"
#include "wordideas/WordIdeasList.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The contrast of what is painted in the spot: the colour most of its pixels have is taken as the
// background, the pixel farthest from it as the text.
double PaintedContrast(QWidget& widget, const QRect& spot) {
  const QImage image = widget.grab(spot).toImage().convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  double best = 1.0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    best = std::max(best, ThemeColours::Contrast(QColor(it.key()), QColor(background)));
  return best;
}

struct Spot {
  QWidget* widget;
  QRect rect;
};

// A table row's cell without its right-hand separator line.
Spot Cell(QTableView& view, int row, int column) {
  return {view.viewport(), view.visualRect(view.model()->index(row, column)).adjusted(0, 0, -2, 0)};
}

class ThemeContrastTest;

struct TextSpot {
  const char* name;
  std::function<Spot(ThemeContrastTest&)> show;
};

struct Theme {
  const char* name;
  std::function<QPalette()> palette;
};

class ThemeContrastTest : public AppFixture, public ::testing::WithParamInterface<Theme> {
 protected:
  ThemeContrastTest() : mOriginal(QApplication::palette()) { QApplication::setPalette(GetParam().palette()); }
  ~ThemeContrastTest() override {
    for (QWidget* window : mOwned) delete window;
    // The program's own windows go as the user closes them, so that later tests find none.
    for (WordIdeas* ideas : app.WordIdeasWindows()) ideas->close();
    if (mHelp) mHelp->close();
    QApplication::setPalette(mOriginal);
  }

 public:
  using AppFixture::app;
  // A shown document window whose Clues tab holds three clues.
  MainWindow& Document() {
    if (mDocument) return *mDocument;
    mDocument = &NewWindow();
    const char* const entries[][2] = {{"A bird of the night", "OWL"}, {"Slow mover", "SNAIL"}, {"Pond hopper", "FROG"}};
    for (int i = 0; i < 3; ++i) {
      auto clue = std::make_shared<ClueAndAnswer>(&mDocument->ActionWindow());
      clue->clue = QString::fromLatin1(entries[i][0]);
      clue->answer = QString::fromLatin1(entries[i][1]);
      mDocument->EditorPane().InsertClue(i, clue);
    }
    mDocument->EditorPane().SelectTab(EditorPaneControl::kCluesTab);
    mDocument->EditorPane().UpdateDataViews();
    QApplication::processEvents();
    return *mDocument;
  }
  CluesTab& Clues() { return Document().EditorPane().Clues(); }
  // The Clues tab in its list view, nothing selected.
  ClueListbox& ClueList() {
    if (Clues().ClueList()->isHidden())
      QTest::mouseClick(Clues().ListRecordViewButton(), Qt::LeftButton, {}, QPoint(10, 13));
    ClueListbox& list = *Clues().ClueList();
    list.clearSelection();
    QApplication::processEvents();
    return list;
  }
  // A record view field holding the text, in the style a new document gives it.
  Spot Field(int index, const QString& text) {
    if (!Clues().ClueList()->isHidden())
      QTest::mouseClick(Clues().ListRecordViewButton(), Qt::LeftButton, {}, QPoint(10, 13));
    LineBasedEditField& field = *Clues().ClueEdit(index);
    field.setPlainText(text);
    QApplication::processEvents();
    return {field.viewport(), field.viewport()->rect()};
  }
  WordIdeas& Ideas() {
    app.ShowNewWordIdeasWindow();
    QApplication::processEvents();
    return *app.WordIdeasWindows().back();
  }
  // The About box's text that begins with the words, over its first line.
  Spot AboutText(const QString& beginning) {
    if (!mAbout) mAbout = Shown(new AboutBox());
    for (QLabel* label : mAbout->findChildren<QLabel*>())
      if (label->text().startsWith(beginning))
        return {label, QRect(0, 0, label->width(), label->fontMetrics().height())};
    return {mAbout, QRect()};
  }
  QWidget* Shown(QWidget* window) {
    mOwned << window;
    window->show();
    QApplication::processEvents();
    return window;
  }

 private:
  QPalette mOriginal;
  MainWindow* mDocument = nullptr;
  QWidget* mAbout = nullptr;

 public:
  QPointer<QWidget> mHelp;

 private:
  QList<QWidget*> mOwned;
};

const TextSpot kSpots[] = {
    // The document window's Clues tab.
    {"ClueField", [](ThemeContrastTest& t) { return t.Field(0, QStringLiteral("A bird of the night")); }},
    {"AnswerField", [](ThemeContrastTest& t) { return t.Field(1, QStringLiteral("OWL")); }},
    {"ClueListPlainRow", [](ThemeContrastTest& t) { return Cell(t.ClueList(), 0, ClueListModel::ClueColumn); }},
    {"ClueListStripedRow", [](ThemeContrastTest& t) { return Cell(t.ClueList(), 1, ClueListModel::ClueColumn); }},
    // Word Ideas: its results, its link and the help the link opens.
    {"WordIdeasStripedRow",
     [](ThemeContrastTest& t) {
       WordIdeasList& list = *t.Ideas().SuggestionList();
       list.setRowCount(2);
       for (int row = 0; row < 2; ++row) list.setItem(row, 0, new QTableWidgetItem(QStringLiteral("OWLET")));
       return Cell(list, 1, 0);
     }},
    {"WordIdeasUsageHelpLink",
     [](ThemeContrastTest& t) {
       ActionText& link = *t.Ideas().UsageHelpLink();
       return Spot{&link, link.rect()};
     }},
    {"UsageHelpText",
     [](ThemeContrastTest& t) {
       t.mHelp = t.app.ShowWordIdeasUsageHelp(40, 40);
       auto* text = t.mHelp->findChild<QLabel*>(QStringLiteral("HelpText"));
       return Spot{text, QRect(0, 0, text->width(), 40)};
     }},
    // Make Puzzle's progress window.
    {"PuzzleMakingStatus",
     [](ThemeContrastTest& t) {
       QWidget* status = t.Shown(new PuzzleMakingStatusWindow(t.Document()));
       auto* label = status->findChildren<QLabel*>().front();
       return Spot{label, label->rect()};
     }},
    // Update Word List From Mask: a clue it has none for, greyed, and a removal, in red.
    {"UpdateWordListGreyClue",
     [](ThemeContrastTest& t) {
       std::vector<SyncMask::SyncAction> proposals;
       auto clue = std::make_shared<ClueAndAnswer>(&t.Document().ActionWindow());
       clue->answer = QStringLiteral("FROG");
       proposals.emplace_back(clue, SyncMask::MaskOnly, SyncMask::Add, false);
       auto* window = static_cast<SyncMaskWindow*>(t.Shown(new SyncMaskWindow(t.Document(), proposals)));
       window->SyncActionList().clearSelection();
       return Cell(window->SyncActionList(), 0, 1);
     }},
    {"UpdateWordListRemoval",
     [](ThemeContrastTest& t) {
       std::vector<SyncMask::SyncAction> proposals;
       auto clue = std::make_shared<ClueAndAnswer>(&t.Document().ActionWindow());
       clue->clue = QStringLiteral("A bird of the night");
       clue->answer = QStringLiteral("OWL");
       proposals.emplace_back(clue, SyncMask::WordListOnly, SyncMask::Remove, false);
       auto* window = static_cast<SyncMaskWindow*>(t.Shown(new SyncMaskWindow(t.Document(), proposals)));
       window->SyncActionList().clearSelection();
       // The proposed action, the last column.
       return Cell(window->SyncActionList(), 0, window->SyncActionList().columnCount() - 1);
     }},
    // The About box, white in every theme: its greys and its link.
    {"AboutBoxName", [](ThemeContrastTest& t) { return t.AboutText(QStringLiteral("Wordloom")); }},
    {"AboutBoxBy", [](ThemeContrastTest& t) { return t.AboutText(QStringLiteral("By")); }},
    {"AboutBoxCredits", [](ThemeContrastTest& t) { return t.AboutText(QStringLiteral("Engineering:")); }},
    {"AboutBoxLink", [](ThemeContrastTest& t) { return t.AboutText(QStringLiteral("https://")); }},
};

TEST_P(ThemeContrastTest, EveryTextReads) {
  QStringList faint;
  for (const TextSpot& spot : kSpots) {
    const Spot shown = spot.show(*this);
    ASSERT_FALSE(shown.rect.isEmpty()) << spot.name;
    const double contrast = PaintedContrast(*shown.widget, shown.rect);
    if (contrast < ThemeColours::kLeastTextContrast)
      faint << QStringLiteral("%1: %2:1").arg(QLatin1String(spot.name)).arg(contrast, 0, 'f', 2);
  }
  EXPECT_TRUE(faint.isEmpty()) << GetParam().name << " theme, texts below "
                               << ThemeColours::kLeastTextContrast << ":1:\n  " << faint.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    LightAndDark, ThemeContrastTest,
    ::testing::Values(Theme{"Light", [] { return QApplication::style()->standardPalette(); }},
                      Theme{"Dark", [] { return DarkPalette(); }}),
    [](const ::testing::TestParamInfo<Theme>& info) { return std::string(info.param.name); });

}  // namespace

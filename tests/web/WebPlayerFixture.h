#pragma once
// The fixture of the web player's browser tests: puzzles made in a real document window, exported,
// and opened in headless Chromium, with the helpers that find the page's cells and clues.
#include "web/WebSaveModule.h"

#include "cluelist/CluesTab.h"
#include "engine/PuzzleEngine.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefs/LangItem.h"
#include "prefs/SettingsGlobals.h"
#include "render/PreviewPaneControl.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "tests/web/HeadlessChromium.h"

#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

inline const QString kCongratulations = QStringLiteral("Congratulations.\nYou've Won!");

class WebPlayerBrowserTest : public DocWindowFixture {
 protected:
  WebPlayerBrowserTest() { Globals::gWebURLParamsEnabled = true; }
  ~WebPlayerBrowserTest() override {
    Globals::gWebURLParamsEnabled = false;
    Prefs::gLangSet = mLangSets;
  }

  void SetUp() override {
    if (!HeadlessChromium::Available()) GTEST_SKIP() << "chromium is not installed";
  }

  PuzzleState& State() { return *window->GetPuzzleState(); }

  // Clues without a text of their own read "Clue for" and their place in the list. Letters beyond
  // ASCII arrive as the text of one key, as an input method sends them.
  void TypeClues(const std::vector<QString>& answers, const std::vector<QString>& clues = {}) {
    window->show();
    CluesTab& tab = window->EditorPane().Clues();
    for (const QString& answer : answers) {
      const size_t at = size_t(&answer - answers.data());
      if (at < clues.size())
        QTest::sendKeyEvent(QTest::Click, tab.ClueEdit(0), Qt::Key_unknown, clues[at], Qt::NoModifier);
      else
        QTest::keyClicks(tab.ClueEdit(0), QStringLiteral("Clue for ") + QString::number(at + 1));
      QTest::sendKeyEvent(QTest::Click, tab.ClueEdit(1), Qt::Key_unknown, answer, Qt::NoModifier);
      tab.NextButton()->click();
    }
  }
  void MakePuzzle() {
    window->EditorPane().MakePuzzleButton()->click();
    window->PreviewPane().HandlePaint(State().mMasterClues, false);
  }
  void MakePuzzle(const std::vector<QString>& answers, const std::vector<QString>& clues = {}) {
    TypeClues(answers, clues);
    MakePuzzle();
  }
  // A Hebrew language set with the given grid letters becomes the document's language.
  void UseHebrew(const QString& letters) {
    auto hebrew = std::make_shared<LangItem>(*Prefs::gLangSet.front());
    hebrew->langName = hebrew->xmlLangName = QStringLiteral("Hebrew");
    hebrew->rightToLeftText = true;
    hebrew->wordSearchLetterSet = letters;
    Prefs::gLangSet.push_back(hebrew);
    window->SetActiveLanguage(int(Prefs::gLangSet.size()) - 1);
    ASSERT_TRUE(window->IsTextRightToLeft());
  }

  // A 15 by 15 puzzle of fourteen answers, in the document's kind.
  void MakeFifteenByFifteen() {
  window->Act_SetNextPuzzleSize(0, 15, false);
  window->Act_SetNextPuzzleSize(1, 15, false);
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter", "melon", "river", "salad", "onion", "grape",
              "strawberry", "blueberry", "watermelon", "pineapple"});
  }
  // The 15 by 15 puzzle as a crossword and again as a word search: their pages.
  std::pair<QUrl, QUrl> FifteenByFifteenPages() {
    MakeFifteenByFifteen();
    const QUrl crossword = Export(WLMLiveSettings(), "crossword");
    window->Act_SetPuzzleType(1, false);
    MakePuzzle();
    return {crossword, Export(WLMLiveSettings(), "wordsearch")};
  }

  // Exports into a folder of its own; answers the page's address.
  QUrl Export(const WLMLiveSettings& settings, const QString& name = QStringLiteral("web")) {
    const auto results = WebSaveModule::HandleSave(*window, settings, folder.filePath(name));
    EXPECT_TRUE(WebSaveModule::FlashExportWorked(results.get()));
    return QUrl::fromLocalFile(QDir(folder.filePath(name)).filePath(results->value("htmlFileName").toString()));
  }

  std::unique_ptr<HeadlessChromium> Browser(int width = 1200, int height = 1400, bool mobile = false,
                                            double scale = 1) {
    auto browser = std::make_unique<HeadlessChromium>(folder.filePath(QStringLiteral("profile%1").arg(++profiles)),
                                                      width, height, mobile, scale);
    EXPECT_TRUE(browser->Started());
    return browser;
  }
  static void Open(HeadlessChromium& browser, const QUrl& page) {
    browser.Open(page);
    ASSERT_TRUE(browser.WaitFor("window.wlmLivePlayer"));
  }

  // The middle of an element of the page, scrolled into view first.
  static QPointF Centre(HeadlessChromium& browser, const QString& element) {
    const QJsonArray at = browser
                              .Evaluate("(function (e) { e.scrollIntoView({block: 'center'}); var r = "
                                        "e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + "
                                        "r.height / 2]; })(" +
                                        element + ")")
                              .toArray();
    return {at[0].toDouble(), at[1].toDouble()};
  }
  static QString Cell(int x, int y) { return QStringLiteral("wlmLivePlayer.cellAt(%1, %2).node").arg(x).arg(y); }
  static QString ClueItem(size_t gridIndex) {
    return QStringLiteral("wlmLivePlayer.clues.filter(function (c) { return c.index === %1; })[0].item").arg(gridIndex);
  }
  static QString Text(HeadlessChromium& browser, const QString& expression) {
    return browser.Evaluate(expression).toString();
  }
  static QString Congratulations(HeadlessChromium& browser) {
    return Text(browser, "document.querySelector('.wlm-congrats').textContent");
  }
  // The focused grid cell as "x,y", else the focused element's name or class.
  static QString Focused(HeadlessChromium& browser) {
    return Text(browser, "(function (e) { var c = e.tagName === 'INPUT' && e.closest('[data-x]'); return c ? "
                         "c.getAttribute('data-x') + ',' + c.getAttribute('data-y') : e.getAttribute('aria-label') || "
                         "e.className; })(document.activeElement)");
  }
  // The letter field of the grid cell at "x,y".
  static QString CellInput(const QString& place) {
    const QStringList xy = place.split(QLatin1Char(','));
    return QStringLiteral("document.querySelector('[data-x=\"%1\"][data-y=\"%2\"] input')").arg(xy.value(0), xy.value(1));
  }

  // The placed entries of the grid clue list with their grid indexes, across ones first, each
  // group in clue-number order: the order of the page's clue lists.
  std::vector<std::pair<size_t, std::shared_ptr<ClueAndAnswer>>> InClueOrder() {
    const ClueList clues = window->GetPuzzleEngineManager().mPuzzleEngine->SortCluesForGrid();
    std::vector<std::pair<size_t, std::shared_ptr<ClueAndAnswer>>> order;
    for (int across = 1; across >= 0; --across)
      for (size_t g = 0; g < clues.size(); ++g)
        if (clues[g]->Positioned() && clues[g]->mClueType == ClueAndAnswer::Normal &&
            (clues[g]->mDirection == 0) == bool(across))
          order.emplace_back(g, clues[g]);
    return order;
  }

  // Every answer typed from its clue: a click on the clue, then its letters, nothing else.
  void TypeEveryAnswer(HeadlessChromium& browser) {
    for (const auto& [g, entry] : InClueOrder()) {
      browser.Click(Centre(browser, ClueItem(g)));
      browser.Type(entry->answer);
    }
  }

  // The contrast of two colours as readers of the web measure it, from 1 to 21.
  static double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
      const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
      return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }

  QTemporaryDir folder;
  int profiles = 0;

 private:
  LangItemList mLangSets = Prefs::gLangSet;
};

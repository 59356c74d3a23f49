// The exported page in a real browser: headless Chromium opens a crossword and a word search
// from file://, a small driver script on a copy of the page plays them through the page's own
// controls, and the page's final state is read back. Skipped where Chromium is not installed.
#include "web/WebSaveModule.h"

#include "cluelist/CluesTab.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefs/SettingsGlobals.h"
#include "render/PreviewPaneControl.h"
#include "tests/docwindow/DocWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

class WebPlayerBrowserTest : public DocWindowFixture {
 protected:
  WebPlayerBrowserTest() { Globals::gWebURLParamsEnabled = true; }
  ~WebPlayerBrowserTest() override { Globals::gWebURLParamsEnabled = false; }

  void MakePuzzle(const std::vector<QString>& answers) {
    window->show();
    CluesTab& tab = window->EditorPane().Clues();
    for (const QString& answer : answers) {
      QTest::keyClicks(tab.ClueEdit(0), QStringLiteral("Clue for ") + answer);
      QTest::keyClicks(tab.ClueEdit(1), answer);
      tab.NextButton()->click();
    }
    window->EditorPane().MakePuzzleButton()->click();
    window->PreviewPane().HandlePaint(window->GetPuzzleState()->mMasterClues, false);
  }

  // Exports, puts the driver into a copy of the page and answers the page's text after it ran.
  QString Play(const WLMLiveSettings& settings, const QString& driver) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    const auto results = WebSaveModule::HandleSave(*window, settings, folder.filePath("web"));
    EXPECT_TRUE(WebSaveModule::FlashExportWorked(results.get()));
    QDir web(folder.filePath("web"));
    QFile page(web.filePath(results->value("htmlFileName").toString()));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(page.readAll());
    text.replace("</body>", "<script>window.addEventListener('load', function () {" + driver + "});</script></body>");
    QFile driven(web.filePath("driven.html"));
    EXPECT_TRUE(driven.open(QIODevice::WriteOnly));
    driven.write(text.toUtf8());
    driven.close();
    QProcess chromium;
    chromium.start(browser, {"--headless", "--no-sandbox", "--disable-gpu", "--allow-file-access-from-files",
                             "--user-data-dir=" + folder.filePath("profile"), "--virtual-time-budget=5000", "--window-size=1600,4000",
                             "--dump-dom", QUrl::fromLocalFile(driven.fileName()).toString()});
    EXPECT_TRUE(chromium.waitForFinished(60000));
    return QString::fromUtf8(chromium.readAllStandardOutput());
  }

  // The answer letters of every placed entry, as the driver script's cell list.
  QString AnswerCells() {
    QStringList cells;
    const PuzzleState& state = *window->GetPuzzleState();
    for (int y = 0; y <= state.mWordGrid.MaxY(); ++y)
      for (int x = 0; x <= state.mWordGrid.MaxX(); ++x)
        if (const GridClass* cell = state.mWordGrid.At(x, y); cell && !cell->c.isEmpty())
          cells << QStringLiteral("[%1,%2,'%3']").arg(x).arg(y).arg(cell->c);
    return "[" + cells.join(',') + "]";
  }

  QString WordLines() {
    QStringList words;
    for (const auto& entry : window->GetPuzzleState()->mMasterClues) {
      if (!entry->Positioned()) continue;
      const GridCoord& first = entry->mPositions.front();
      const GridCoord& last = entry->mPositions.back();
      words << QStringLiteral("[%1,%2,%3,%4]").arg(first.mX).arg(first.mY).arg(last.mX).arg(last.mY);
    }
    return "[" + words.join(',') + "]";
  }

  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
      GTEST_SKIP() << "chromium is not installed";
  }

  QTemporaryDir folder;
};

TEST_F(WebPlayerBrowserTest, ACrosswordTypedInFullIsSolvedAndAHintCountsDown) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter"});
  WLMLiveSettings settings;
  settings.mName = QStringLiteral("Tom & Jerry's #1");
  settings.mHintLimits->mLetterLimit = 2;
  const QString dom = Play(settings,
      "var p = window.wlmLivePlayer; if (!p) { document.body.setAttribute('data-result', 'no player'); return; }"
      "var cells = " + AnswerCells() + ";"
      "var first = p.cellAt(cells[0][0], cells[0][1]);"
      "first.input.dispatchEvent(new MouseEvent('mousedown', {bubbles: true}));"
      "document.querySelector('[data-action=hint-letter]').click();"
      "document.body.setAttribute('data-hint', document.querySelector('[data-action=hint-letter]').textContent);"
      "cells.forEach(function (c) { var cell = p.cellAt(c[0], c[1]); cell.input.value = c[2].toLowerCase();"
      "  cell.input.dispatchEvent(new Event('input', {bubbles: true})); });"
      "document.body.setAttribute('data-result', document.querySelector('.wlm-congrats').textContent);");
  EXPECT_TRUE(dom.contains("data-hint=\"Show Current Letter (1 Remaining)\"")) << dom.left(2000).toStdString();
  EXPECT_TRUE(dom.contains("data-result=\"Congratulations.\nYou've Won!\"")) << dom.left(2000).toStdString();
  EXPECT_TRUE(dom.contains("<title>Tom &amp; Jerry's #1</title>"));
}

TEST_F(WebPlayerBrowserTest, AWordSearchWhoseWordsAreAllDraggedIsSolved) {
  window->Act_SetPuzzleType(1, false);
  MakePuzzle({"lion", "tiger", "zebra", "camel"});
  const QString dom = Play(WLMLiveSettings(),
      "var p = window.wlmLivePlayer; if (!p) { document.body.setAttribute('data-result', 'no player'); return; }"
      "function centre(x, y) { var r = p.cellAt(x, y).node.getBoundingClientRect();"
      "  return {bubbles: true, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2}; }"
      "var found = 0;"
      + WordLines() + ".forEach(function (w) {"
      "  p.cellAt(w[0], w[1]).node.dispatchEvent(new MouseEvent('mousedown', centre(w[0], w[1])));"
      "  document.dispatchEvent(new MouseEvent('mousemove', centre(w[2], w[3])));"
      "  document.dispatchEvent(new MouseEvent('mouseup', centre(w[2], w[3])));"
      "});"
      "document.body.setAttribute('data-found', document.querySelectorAll('.wlm-found-word').length);"
      "document.body.setAttribute('data-result', document.querySelector('.wlm-congrats').textContent);");
  EXPECT_TRUE(dom.contains("data-result=\"Congratulations.\nYou've Won!\"")) << dom.left(3000).toStdString();
}

}  // namespace

// The exported page in a real browser, played as a solver plays it: headless Chromium opens
// crosswords and word searches exported from a real document window, and key presses, touches,
// pen and mouse reach the page through the browser's own input, so its default actions count.
// Skipped where Chromium is not installed.
#include "web/WebSaveModule.h"

#include "cluelist/CluesTab.h"
#include "engine/PuzzleEngine.h"
#include "making/PuzzleEngineManager.h"
#include "model/GridClass.h"
#include "model/GridCoord.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefs/LangItem.h"
#include "prefs/SettingsGlobals.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PainterGraphics.h"
#include "render/PreviewPaneControl.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "tests/web/HeadlessChromium.h"
#include "tests/web/WebPlayerFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

TEST_F(WebPlayerBrowserTest, EveryAnswerTypedFromItsClueInClueOrderFillsEveryCellAndCongratulates) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter", "melon", "river", "salad"});
  WLMLiveSettings settings;
  settings.mUseClueAccordion = false;
  auto browser = Browser();
  Open(*browser, Export(settings));
  ASSERT_GE(InClueOrder().size(), 6u);
  TypeEveryAnswer(*browser);
  EXPECT_EQ(browser->Evaluate("wlmLivePlayer.allEntries().filter(function (c) { return !c.input.value; }).length")
                .toInt(-1),
            0)
      << "typing goes straight through the crossings";
  EXPECT_EQ(Congratulations(*browser), kCongratulations);

  // Backspace clears the cell and moves back; a letter typed over another replaces it.
  const QString last = Focused(*browser);
  browser->Press("Backspace");
  EXPECT_EQ(Text(*browser, CellInput(last) + ".value"), "");
  const QString before = Focused(*browser);
  EXPECT_NE(before, last);
  EXPECT_EQ(Congratulations(*browser), "");
  browser->Type("q");
  EXPECT_EQ(Text(*browser, CellInput(before) + ".value"), "Q");
  EXPECT_EQ(Focused(*browser), last);
  browser->Press("Shift+Tab");
  browser->Press("Tab");
  EXPECT_NE(Focused(*browser), last) << "Tab goes to the first cell of the next clue";
}

TEST_F(WebPlayerBrowserTest, TheActiveCluesListOpensAndHintsAndMenusGiveTheKeysBackToTheGrid) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter"});
  WLMLiveSettings settings;
  settings.mUseClueAccordion = true;
  settings.mHintLimits->mLetterLimit = 2;
  auto browser = Browser();
  Open(*browser, Export(settings));
  EXPECT_EQ(Text(*browser, "JSON.stringify(wlmLivePlayer.sections.map(function (s) { return s.offsetParent !== null; }))"),
            "[true,false]");

  // A cell of a down answer only: the down list opens and shows its clue.
  const QJsonArray down = browser
                              ->Evaluate("(function (p) { var c = Object.keys(p.cells).map(function (k) { return p.cells[k]; })"
                                         ".filter(function (c) { return c.input && c.clues.length === 1 && "
                                         "p.clueFor(c, 0).direction !== 0; })[0]; return [c.x, c.y, c.answer]; })(wlmLivePlayer)")
                              .toArray();
  ASSERT_EQ(down.size(), 3);
  const int x = down[0].toInt();
  const int y = down[1].toInt();
  browser->Click(Centre(*browser, Cell(x, y)));
  EXPECT_EQ(Text(*browser, "JSON.stringify(wlmLivePlayer.sections.map(function (s) { return s.offsetParent !== null; }))"),
            "[false,true]");
  EXPECT_EQ(browser->Evaluate("wlmLivePlayer.word.item.offsetParent !== null && wlmLivePlayer.word.direction !== 0").toBool(),
            true);

  // A hint on a letter that is already right spends nothing; on an empty one it spends one.
  browser->Type(down[2].toString());
  browser->Click(Centre(*browser, Cell(x, y)));
  const QString hint = "document.querySelector('[data-action=hint-letter]')";
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[1]"));
  browser->Click(Centre(*browser, hint));
  EXPECT_EQ(Text(*browser, hint + ".textContent"), "Show Current Letter (2 Remaining)");
  EXPECT_EQ(Focused(*browser), QStringLiteral("%1,%2").arg(x).arg(y)) << "the keys are back in the grid";
  browser->Press("Delete");
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[1]"));
  browser->Click(Centre(*browser, hint));
  EXPECT_EQ(Text(*browser, hint + ".textContent"), "Show Current Letter (1 Remaining)");
  EXPECT_EQ(Text(*browser, "document.activeElement.value"), down[2].toString());

  // Escape and a click elsewhere close a menu; the keys go to the grid.
  const QString open = "document.querySelectorAll('.wlm-menu.open').length";
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[0]"));
  EXPECT_EQ(browser->Evaluate(open).toInt(), 1);
  browser->Press("Escape");
  EXPECT_EQ(browser->Evaluate(open).toInt(), 0);
  EXPECT_EQ(Focused(*browser), QStringLiteral("%1,%2").arg(x).arg(y));
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[2]"));
  EXPECT_EQ(browser->Evaluate(open).toInt(), 1);
  browser->Click(Centre(*browser, "document.querySelector('.wlm-about')"));
  EXPECT_EQ(browser->Evaluate(open).toInt(), 0);
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[0]"));
  browser->Click(Centre(*browser, "document.querySelector('[data-action=restart]')"));
  EXPECT_EQ(Focused(*browser), QStringLiteral("%1,%2").arg(x).arg(y));
  EXPECT_EQ(Text(*browser, "document.activeElement.value"), "") << "restarted";
}

TEST_F(WebPlayerBrowserTest, ClueNumbersOfEveryLengthKeepClearOfTheLettersInkAtEveryBlockSize) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter", "melon", "river", "salad", "onion", "pear", "grape"});
  auto browser = Browser(2400, 2400);
  for (const int block : {10, 14, 18, 24, 33, 48, 72}) {
    State().mPuzzleSettings->mBlockWidth = State().mPuzzleSettings->mBlockHeight = block;
    const QUrl url = Export(WLMLiveSettings(), QStringLiteral("web%1").arg(block));
    // Clue number 1 made 188, for a number of three digits.
    QFile page(url.toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(page.readAll());
    page.close();
    const QRegularExpressionMatch data = QRegularExpression("data-puzzle=\"([^\"]*)\"").match(text);
    ASSERT_TRUE(data.hasMatch());
    QByteArray xml = QByteArray::fromBase64(data.captured(1).toLatin1());
    ASSERT_TRUE(xml.contains(" dNum=\"1\""));
    xml.replace(" dNum=\"1\"", " dNum=\"188\"");
    text.replace(data.captured(1), QString::fromLatin1(xml.toBase64()));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    page.write(text.toUtf8());
    page.close();

    Open(*browser, url);
    EXPECT_EQ(browser->Evaluate("wlmLivePlayer.block").toInt(), std::max(block, 24)) << "never under a pointer's 24 px";
    browser->Evaluate("wlmLivePlayer.allEntries().forEach(function (c) { c.input.value = 'W'; })");
    const QString clashes = Text(*browser,
        "(function (p) { var bad = [], numbers = 0; Object.keys(p.cells).forEach(function (k) {"
        "  var c = p.cells[k]; if (!c.number) return; ++numbers;"
        "  var range = document.createRange(); range.selectNodeContents(c.number);"
        "  var n = range.getBoundingClientRect(), letter = c.input.getBoundingClientRect(), cell = c.node.getBoundingClientRect();"
        "  var style = getComputedStyle(c.input), size = parseFloat(style.fontSize);"
        // Where the letter's ink starts: a single line is centred in its line height.
        "  var g = document.createElement('canvas').getContext('2d'); g.font = size + 'px ' + style.fontFamily;"
        "  var m = g.measureText('W'), a = m.fontBoundingBoxAscent, d = m.fontBoundingBoxDescent;"
        "  var inkTop = letter.top + (parseFloat(style.lineHeight) - a - d) / 2 + a - m.actualBoundingBoxAscent;"
        "  if (n.bottom > inkTop || n.right > cell.right || n.width === 0 || size * 1.15 > letter.height)"
        "    bad.push(k + ' ' + c.number.textContent); });"
        "  return numbers ? bad.join('|') : 'no numbers'; })(wlmLivePlayer)");
    EXPECT_EQ(clashes, "") << "block size " << block;
  }
}

TEST_F(WebPlayerBrowserTest, ALetterWithCombiningMarksFillsOneCellAndMatchesItsPrecomposedForm) {
  const QString acute = QString(QChar(0x0301));
  MakePuzzle({"cafe" + acute, "pure" + acute + "e", "mars", "orange", "tiger", "lemon"});
  auto browser = Browser();
  WLMLiveSettings settings;
  settings.mUseClueAccordion = false;
  Open(*browser, Export(settings));
  // One answer with the precomposed letter from an input method, the others with a dead key's
  // decomposed pair: the letter, then the mark on its own.
  bool precomposed = true;
  for (const auto& [g, entry] : InClueOrder()) {
    browser->Click(Centre(*browser, ClueItem(g)));
    for (qsizetype i = 0; i < entry->answer.size(); ++i) {
      if (i + 1 < entry->answer.size() && entry->answer.at(i + 1) == acute.front()) {
        if (precomposed) {
          browser->InsertText((QString(entry->answer.at(i)) + acute).normalized(QString::NormalizationForm_C));
        } else {
          browser->Press(QString(entry->answer.at(i)));
          browser->InsertText(acute);
        }
        precomposed = false;
        ++i;
      } else {
        browser->Press(QString(entry->answer.at(i)));
      }
    }
  }
  EXPECT_EQ(Congratulations(*browser), kCongratulations);
  EXPECT_EQ(Text(*browser,
                 "wlmLivePlayer.allEntries().filter(function (c) { return /\\u0301/.test(c.answer.normalize('NFD')); })"
                 ".map(function (c) { return c.input.value; }).join('|')")
                .split('|')
                .front(),
            QString(QChar(0x00C9)));
}

TEST_F(WebPlayerBrowserTest, ARightToLeftCrosswordIsFinishedThroughTheOnScreenAlphabetAlone) {
  // Answers ending in every final form, in a language set whose letters hold the final forms
  // and in one whose letters leave them out: the keys hold every letter of the answers, each
  // once, and a final form the set lacks stands right after its letter.
  const QString withFinals = QString::fromUtf8("אבגדהוזחטיכךלמםנןסעפףצץקרשת");
  const QString withoutFinals = QString::fromUtf8("אבגדהוזחטיכלמנסעפצקרשת");
  const std::map<QChar, QChar> letterOfFinal = {{QChar(0x05DA), QChar(0x05DB)}, {QChar(0x05DD), QChar(0x05DE)},
                                                {QChar(0x05DF), QChar(0x05E0)}, {QChar(0x05E3), QChar(0x05E4)},
                                                {QChar(0x05E5), QChar(0x05E6)}};
  for (const QString& letters : {withFinals, withoutFinals}) {
    SCOPED_TRACE(letters.toStdString());
    UseHebrew(letters);
    if (letters == withFinals)
      TypeClues({QString::fromUtf8("שלום"), QString::fromUtf8("ספר"), QString::fromUtf8("ילד"),
                 QString::fromUtf8("כלב"), QString::fromUtf8("בית"), QString::fromUtf8("לחם"),
                 QString::fromUtf8("ארץ"), QString::fromUtf8("עין"), QString::fromUtf8("דרך"),
                 QString::fromUtf8("כסף")});
    MakePuzzle();
    WLMLiveSettings settings;
    settings.mUseClueAccordion = false;
    auto browser = Browser();
    Open(*browser, Export(settings, letters == withFinals ? "with" : "without"));
    EXPECT_EQ(Text(*browser, "wlmLivePlayer.side.dir"), "rtl");
    browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[0]"));
    browser->Click(Centre(*browser, "document.querySelector('[data-action=input-alphabet]')"));
    const QString keys = Text(*browser,
                              "Array.from(document.querySelectorAll('.wlm-alphabet button'))"
                              ".map(function (b) { return b.getAttribute('data-letter'); }).join('')");
    std::set<QChar> used;
    for (const auto& [g, entry] : InClueOrder())
      for (const QChar letter : entry->answer) used.insert(letter);
    for (const QChar letter : used)
      EXPECT_TRUE(keys.contains(letter)) << QString(letter).toStdString();
    for (const QChar key : keys) EXPECT_EQ(keys.count(key), 1) << QString(key).toStdString();
    for (const auto& [finalForm, base] : letterOfFinal) {
      if (letters.contains(finalForm)) continue;
      const qsizetype at = keys.indexOf(finalForm);
      if (used.count(finalForm))
        EXPECT_EQ(at > 0 ? keys.at(at - 1) : QChar(), base) << QString(finalForm).toStdString();
      else
        EXPECT_EQ(at, -1) << "no key for a letter no answer holds";
    }
    if (letters == withFinals)
      EXPECT_EQ(keys, letters) << "an alphabet that holds every letter of the answers gives the keys";
    else
      EXPECT_GT(keys.size(), letters.size()) << "the final forms the answers hold";

    for (const auto& [g, entry] : InClueOrder()) {
      browser->Click(Centre(*browser, ClueItem(g)));
      for (const QChar letter : entry->answer)
        browser->Click(Centre(*browser, "document.querySelector('.wlm-alphabet [data-letter=\"" + QString(letter) + "\"]')"));
    }
    EXPECT_EQ(Congratulations(*browser), kCongratulations);
  }
}

TEST_F(WebPlayerBrowserTest, ABonusCrosswordIsSolvedWithItsBonusEnteredHintedAndChecked) {
  TypeClues({"mars", "orange", "tiger", "lemon", "winter", "ant"});
  State().mMasterClues.back()->mClueType = ClueAndAnswer::Bonus;
  MakePuzzle();
  const auto bonus = Globals::FindPositionedBonusClue(State().mMasterClues);
  ASSERT_NE(bonus, nullptr);
  WLMLiveSettings settings;
  settings.mUseClueAccordion = false;
  auto browser = Browser();
  Open(*browser, Export(settings));

  // Marked as on the printed page: a ring with the letter's place in the bonus answer.
  EXPECT_EQ(Text(*browser, "Array.from(document.querySelectorAll('.wlm-bonus-cell input')).map(function (i) { return i.placeholder; }).sort().join('')"),
            "123");
  TypeEveryAnswer(*browser);
  EXPECT_EQ(Congratulations(*browser), "") << "the bonus is still open";

  browser->Click(Centre(*browser, "document.querySelector('.wlm-bonus-text')"));
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[1]"));
  browser->Click(Centre(*browser, "document.querySelector('[data-action=hint-letter]')"));
  EXPECT_EQ(Text(*browser, "wlmLivePlayer.bonus.entries[0].input.value"), "A");
  browser->Click(Centre(*browser, "wlmLivePlayer.bonus.entries[1].node"));
  browser->Type("x");
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[2]"));
  browser->Click(Centre(*browser, "document.querySelector('[data-action=check-word]')"));
  EXPECT_EQ(browser->Evaluate("wlmLivePlayer.bonus.entries[1].node.classList.contains('wlm-wrong')").toBool(), true);
  browser->Click(Centre(*browser, "wlmLivePlayer.bonus.entries[1].node"));
  browser->Type("nt");
  EXPECT_EQ(Congratulations(*browser), kCongratulations);
}

TEST_F(WebPlayerBrowserTest, AWordSearchIsSolvedByTouchDragsPenAndFingerTapsAndTheKeyboard) {
  window->Act_SetPuzzleType(1, false);
  MakePuzzle({"lion", "tiger", "zebra", "camel", "horse", "sheep"});
  WLMLiveSettings settings;
  settings.mHintLimits->mLetterLimit = 5;
  auto browser = Browser();
  Open(*browser, Export(settings));
  const auto& language = *Prefs::gLangSet[size_t(window->GetLanguage())];
  EXPECT_EQ(Text(*browser, "document.querySelector('.wlm-instructions').textContent"), language.wordSearchLabel)
      << "the instructions show beside a word bank";
  ASSERT_EQ(browser->Evaluate("document.querySelectorAll('.wlm-bank span').length").toInt(), 6);

  // Show Next Letter goes on through the letters.
  for (int i = 0; i < 2; ++i) {
    browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[1]"));
    browser->Click(Centre(*browser, "document.querySelector('[data-action=hint-letter]')"));
  }
  EXPECT_EQ(browser->Evaluate("document.querySelectorAll('.wlm-hint').length").toInt(), 2);

  std::vector<std::pair<QPoint, QPoint>> words;
  for (const auto& entry : State().mMasterClues)
    if (entry->Positioned())
      words.emplace_back(QPoint(entry->mPositions.front().mX, entry->mPositions.front().mY),
                         QPoint(entry->mPositions.back().mX, entry->mPositions.back().mY));
  ASSERT_EQ(words.size(), 6u);
  auto centre = [&](QPoint cell) { return Centre(*browser, Cell(cell.x(), cell.y())); };
  auto path = [&](QPoint from, QPoint to) {
    std::vector<QPointF> points;
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 0; i <= steps; ++i) {
      const QPointF a = centre(from);
      const QPointF b = centre(to);
      points.push_back(a + (b - a) * (steps ? double(i) / steps : 0.0));
    }
    return points;
  };
  const QString found = "document.querySelectorAll('.wlm-bank .wlm-found-word').length";
  browser->Touch(path(words[0].first, words[0].second));
  browser->Touch(path(words[1].second, words[1].first));
  EXPECT_EQ(browser->Evaluate(found).toInt(), 2) << "dragged with a finger, either way";
  EXPECT_EQ(browser->Evaluate("document.querySelectorAll('.wlm-marking').length").toInt(), 0);
  browser->Pen({centre(words[2].first)});
  browser->Pen({centre(words[2].second)});
  browser->Touch({centre(words[3].first)});
  browser->Touch({centre(words[3].second)});
  EXPECT_EQ(browser->Evaluate(found).toInt(), 4) << "the first letter tapped, then the last";

  // From the keyboard: the cursor stands where the last tap was.
  QPoint cursor = words[3].second;
  auto walk = [&](QPoint to) {
    for (; cursor.x() < to.x(); cursor.rx()++) browser->Press("ArrowRight");
    for (; cursor.x() > to.x(); cursor.rx()--) browser->Press("ArrowLeft");
    for (; cursor.y() < to.y(); cursor.ry()++) browser->Press("ArrowDown");
    for (; cursor.y() > to.y(); cursor.ry()--) browser->Press("ArrowUp");
  };
  for (size_t w = 4; w < 6; ++w) {
    walk(words[w].first);
    browser->Press("Space");
    walk(words[w].second);
    browser->Press("Enter");
  }
  EXPECT_EQ(browser->Evaluate(found).toInt(), 6);
  EXPECT_EQ(Congratulations(*browser), kCongratulations);
}

// A drag aimed along a line of the grid and released past its edge marks the line up to its last
// cell in the grid: out across each edge, diagonally out through each edge and each corner (where
// a stroke through the cells' centres leaves exactly at a cell's corner), in one move or three
// (the browser samples a fast drag sparsely), straight or with a hand's few pixels to the side;
// and it leaves no first letter waiting for a last.
TEST_F(WebPlayerBrowserTest, ADragReleasedPastAnEdgeOrACornerMarksItsLineToTheLastCellInTheGrid) {
  window->Act_SetPuzzleType(1, false);
  window->Act_SetNextPuzzleSize(0, 9, false);
  window->Act_SetNextPuzzleSize(1, 9, false);
  MakePuzzle({"lion", "tiger", "zebra", "camel"});
  ASSERT_EQ(State().mWordGrid.MaxX() + 1, 9);
  ASSERT_EQ(State().mWordGrid.MaxY() + 1, 9);
  auto browser = Browser();
  Open(*browser, Export(WLMLiveSettings()));
  browser->Evaluate(
      "window.wlmMarked = []; wlmLivePlayer.markWord = function (cells) { "
      "wlmMarked.push(cells.map(function (c) { return c.join(','); }).join(' ')); return false; }");
  const QJsonArray box = browser
                             ->Evaluate("(function (r) { return [r.left, r.top, r.right, r.bottom]; })"
                                        "(wlmLivePlayer.grid.getBoundingClientRect())")
                             .toArray();
  const auto centre = [&](QPoint cell) { return Centre(*browser, Cell(cell.x(), cell.y())); };
  struct Case {
    const char* leaves;
    QPoint from, step, to;  // the press, the line's direction and its last cell in the grid
  };
  const Case cases[] = {
      {"across the right edge", {1, 1}, {1, 0}, {8, 1}},
      {"across the left edge", {7, 2}, {-1, 0}, {0, 2}},
      {"across the top edge", {2, 7}, {0, -1}, {2, 0}},
      {"across the bottom edge", {1, 1}, {0, 1}, {1, 8}},
      {"diagonally through the right edge", {4, 1}, {1, 1}, {8, 5}},
      {"diagonally through the left edge", {3, 2}, {-1, 1}, {0, 5}},
      {"diagonally through the top edge", {2, 3}, {1, -1}, {5, 0}},
      {"diagonally through the bottom edge", {1, 4}, {1, 1}, {5, 8}},
      {"through the bottom right corner", {2, 2}, {1, 1}, {8, 8}},
      {"through the top left corner", {6, 6}, {-1, -1}, {0, 0}},
      {"through the top right corner", {2, 6}, {1, -1}, {8, 0}},
      {"through the bottom left corner", {6, 2}, {-1, 1}, {0, 8}},
  };
  for (const Case& c : cases) {
    QStringList expected;
    for (QPoint at = c.from;; at += c.step) {
      expected << QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
      if (at == c.to) break;
    }
    // Out of the grid along the line, 20 pixels past the side it leaves by first.
    const QPointF middle = centre(c.from);
    double out = 1e9;
    if (c.step.x() > 0) out = std::min(out, box[2].toDouble() - middle.x());
    if (c.step.x() < 0) out = std::min(out, middle.x() - box[0].toDouble());
    if (c.step.y() > 0) out = std::min(out, box[3].toDouble() - middle.y());
    if (c.step.y() < 0) out = std::min(out, middle.y() - box[1].toDouble());
    const QPointF along = QPointF(c.step) * (out + 20);
    const QPointF aside = QPointF(-c.step.y(), c.step.x()) / std::hypot(c.step.x(), c.step.y());
    for (const int moves : {1, 3}) {
      for (const double jitter : {0.0, 4.0, -4.0}) {
        SCOPED_TRACE(testing::Message() << c.leaves << ", " << moves << " moves, " << jitter << " px aside");
        // The press a little to one side of the cell's centre, each move a little to either side.
        const QPointF press = middle - aside * jitter;
        std::vector<QPointF> points{press};
        for (int i = 1; i <= moves; ++i)
          points.push_back(middle + along * (double(i) / moves) + aside * (i % 2 ? jitter : -jitter));
        browser->Touch(points);
        EXPECT_EQ(Text(*browser, "wlmMarked.pop() || ''"), expected.join(' '));
        EXPECT_EQ(browser->Evaluate("document.querySelectorAll('.wlm-marking').length").toInt(), 0);
      }
    }
  }
}

// A backdrop picture with detail finer than a point, black and white stripes half a point wide:
// the picture has exactly two pixels for each CSS pixel of the box it fills, so a screen at 200 %
// shows it sharp, and the page keeps every box where a screen at 100 % has it.
TEST_F(WebPlayerBrowserTest, TheBackdropHasTwoPixelsACSSPixelOfItsBoxAndIsSharpAt200PercentInTheSameLayout) {
  MakePuzzle({"mars", "orange", "tiger", "lemon"});
  // Cells of a pointer's 24 px, which the page shows at their own size.
  State().mPuzzleSettings->mBlockWidth = State().mPuzzleSettings->mBlockHeight = 24;
  int width = 0;
  int height = 0;
  WebSaveModule::GetGridSizeInPixels(*window, width, height);
  // Stretched over the grid's cells at two pixels a point.
  auto stripes = std::make_shared<QImage>(QSize(width, height) * 2, QImage::Format_RGB32);
  for (int y = 0; y < stripes->height(); ++y)
    for (int x = 0; x < stripes->width(); ++x) stripes->setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
  PuzzleSettings& puzzle = *State().mPuzzleSettings;
  puzzle.mBackdropImage = stripes;
  puzzle.mBackdropHasSolidColorFill = false;
  puzzle.mBackdropHasImageFill = true;
  puzzle.mImagePlacement = 3;
  WLMLiveSettings settings;
  const QUrl page = Export(settings);
  const QImage file(QDir(QFileInfo(page.toLocalFile()).path()).filePath(WebSaveModule::GetBackdropFileName(settings)));
  EXPECT_EQ(file.size(), QSize(width, height) * 2);

  // Where the grid, its first cell without a letter (the backdrop shows there) and the clues
  // stand, in CSS pixels.
  const QString boxes = QStringLiteral(
      "(function (p) { function box(e) { var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; }"
      "  for (var y = 0; y < p.ySize; y++) for (var x = 0; x < p.xSize; x++) if (!p.cells[x + ',' + y])"
      "    return [box(p.grid), box(p.side), [x, y, p.block]];"
      "  return []; })(wlmLivePlayer)");
  std::optional<QJsonArray> atOne;
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    auto browser = Browser(1200, 1400, false, scale);
    Open(*browser, page);
    const QJsonArray shown = browser->Evaluate(boxes).toArray();
    ASSERT_EQ(shown.size(), 3) << "a cell without a letter";
    EXPECT_EQ(shown[0].toArray()[2].toDouble(), width + 1) << "the grid as wide as it has points, and its last line";
    EXPECT_EQ(Text(*browser, "(function (s) { return [s.backgroundSize, s.backgroundPosition, s.backgroundRepeat].join(' | '); })"
                             "(getComputedStyle(wlmLivePlayer.grid))")
                  .toStdString(),
              QStringLiteral("%1px %2px | 0% 0% | no-repeat").arg(file.width() / 2).arg(file.height() / 2).toStdString())
        << "the picture fills the cells, two of its pixels a CSS pixel";
    if (!atOne) {
      atOne = shown;
      continue;
    }
    EXPECT_EQ(shown, *atOne) << "the same boxes at 100 % and 200 %";
    // Inside that cell, clear of its neighbours' borders: nearly every device pixel black or white.
    const QJsonArray grid = shown[0].toArray();
    const QJsonArray cell = shown[2].toArray();
    const int block = cell[2].toInt();
    const QRect inside = QRectF(grid[0].toDouble() + cell[0].toInt() * block + 3, grid[1].toDouble() + cell[1].toInt() * block + 3,
                                block - 6, block - 6)
                             .toRect();
    const QImage screen = browser->Screenshot();
    ASSERT_EQ(screen.size(), QSize(2400, 2800));
    int sharp = 0;
    int dark = 0;
    int pixels = 0;
    for (int y = inside.top() * 2; y < inside.bottom() * 2; ++y) {
      for (int x = inside.left() * 2; x < inside.right() * 2; ++x) {
        const int grey = qGray(screen.pixel(x, y));
        ++pixels;
        sharp += grey < 64 || grey > 191;
        dark += grey < 64;
      }
    }
    ASSERT_GT(pixels, 0);
    EXPECT_GT(double(sharp) / pixels, 0.9) << sharp << " of " << pixels << " device pixels black or white";
    EXPECT_NEAR(double(dark) / pixels, 0.5, 0.1) << "half of them black";
  }
}

// The current word and the current cell are the accent laid over the cell's own white, never over
// the backdrop: over a black backdrop and a white one they are the same colours, and a letter on
// them keeps a contrast fit for reading, as on an unmarked cell.
TEST_F(WebPlayerBrowserTest, TheCurrentWordAndCellAreTheSameOverABlackAndAWhiteBackdropAndKeepTheLettersContrast) {
  MakePuzzle({"mars", "orange", "tiger", "lemon"});
  PuzzleSettings& puzzle = *State().mPuzzleSettings;
  puzzle.mBackdropHasSolidColorFill = true;
  puzzle.mBackdropHasImageFill = false;
  // The cells of each kind, found in the page once the first clue is chosen.
  const std::pair<const char*, const char*> roles[] = {
      {"an unmarked cell",
       "p.allEntries().filter(function (c) { return p.word.entries.indexOf(c) < 0; })[0]"},
      {"the current word", "p.word.entries[1]"},
      {"the current cell", "p.current"}};
  std::map<std::string, QColor> overWhite;
  for (const QColor backdrop : {QColor(Qt::white), QColor(Qt::black)}) {
    puzzle.mBackdropColor = backdrop;
    const QString name = backdrop.name().mid(1);
    auto browser = Browser();
    Open(*browser, Export(WLMLiveSettings(), name));
    browser->Click(Centre(*browser, ClueItem(InClueOrder().front().first)));
    const QColor letter(Text(*browser, "getComputedStyle(wlmLivePlayer.current.input).color"));
    const QImage screen = browser->Screenshot();
    for (const auto& [role, cell] : roles) {
      SCOPED_TRACE(std::string(role) + " over " + backdrop.name().toStdString());
      // The lower part of the cell, where its letter stands, inside its border.
      const QJsonArray r = browser
                               ->Evaluate(QStringLiteral("(function (p) { var r = (%1).node.getBoundingClientRect(); "
                                                         "return [r.left, r.top, r.width, r.height]; })(wlmLivePlayer)")
                                              .arg(cell))
                               .toArray();
      ASSERT_EQ(r.size(), 4);
      const QRect inside = QRectF(r[0].toDouble() + 3, r[1].toDouble() + r[3].toDouble() * 0.6,
                                  r[2].toDouble() - 6, r[3].toDouble() * 0.4 - 3)
                               .toRect();
      double red = 0;
      double green = 0;
      double blue = 0;
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
          const QColor pixel = screen.pixelColor(x, y);
          red += pixel.red();
          green += pixel.green();
          blue += pixel.blue();
        }
      const double pixels = double(inside.width()) * inside.height();
      ASSERT_GT(pixels, 0);
      const QColor shown(qRound(red / pixels), qRound(green / pixels), qRound(blue / pixels));
      EXPECT_GE(Contrast(letter, shown), 7) << shown.name().toStdString() << " under " << letter.name().toStdString();
      if (backdrop == Qt::white) {
        overWhite[role] = shown;
        continue;
      }
      const QColor white = overWhite[role];
      EXPECT_LE(std::abs(shown.red() - white.red()) + std::abs(shown.green() - white.green()) +
                    std::abs(shown.blue() - white.blue()),
                6)
          << shown.name().toStdString() << " over black, " << white.name().toStdString() << " over white";
    }
  }
}

// A grid letter keeps on the screen the contrast it has on the printed page: a word-search letter
// on a dark backdrop stands over a white copy one point right and down, as the print draws it; a
// crossword letter stands on its cell's white. Over a white backdrop nothing is copied.
TEST_F(WebPlayerBrowserTest, AGridLetterStandsOutOfItsCellOverABlackAndAWhiteBackdropAsOnThePrint) {
  struct Case {
    int puzzleType;
    QColor backdrop;
    bool whiteCopy;
  };
  const Case cases[] = {{1, Qt::black, true}, {1, Qt::white, false}, {0, Qt::black, false}, {0, Qt::white, false}};
  TypeClues({"mars", "orange", "tiger", "lemon"});
  for (const Case& c : cases) {
    const std::string name = (c.puzzleType ? "word search over " : "crossword over ") + c.backdrop.name().toStdString();
    SCOPED_TRACE(name);
    window->Act_SetPuzzleType(c.puzzleType, false);
    PuzzleSettings& puzzle = *State().mPuzzleSettings;
    puzzle.mBackdropHasSolidColorFill = true;
    puzzle.mBackdropHasImageFill = false;
    puzzle.mBackdropColor = c.backdrop;
    MakePuzzle();
    auto browser = Browser();
    Open(*browser, Export(WLMLiveSettings(), QString::fromStdString(name).replace(' ', '_')));
    // A cell of the first answer, typed in a crossword, and left unmarked.
    const auto [g, entry] = InClueOrder().front();
    QString cell = Cell(entry->mXStartPos, entry->mYStartPos);
    if (c.puzzleType == 0) {
      browser->Click(Centre(*browser, ClueItem(g)));
      browser->Type(entry->answer);
      const QString away = QStringLiteral("wlmLivePlayer.clues.filter(function (c) { return "
                                          "c.entries.indexOf(wlmLivePlayer.cellAt(%1, %2)) < 0; })[0].index")
                               .arg(entry->mXStartPos)
                               .arg(entry->mYStartPos);
      browser->Click(Centre(*browser, ClueItem(size_t(browser->Evaluate(away).toInt()))));
      cell += QStringLiteral(".querySelector('input')");
    }
    EXPECT_EQ(Text(*browser, "getComputedStyle(" + cell + ").textShadow") != "none", c.whiteCopy);
    const QColor letter(Text(*browser, "getComputedStyle(" + cell + ").color"));
    const QImage screen = browser->Screenshot();
    // The letter's pixels and those around it, inside the cell's border.
    const QJsonArray r =
        browser->Evaluate("(function (r) { return [r.left, r.top, r.width, r.height]; })(" + Cell(entry->mXStartPos, entry->mYStartPos) +
                          ".getBoundingClientRect())")
            .toArray();
    ASSERT_EQ(r.size(), 4);
    const QRect inside = QRectF(r[0].toDouble() + 2, r[1].toDouble() + 2, r[2].toDouble() - 4, r[3].toDouble() - 4).toRect();
    double most = 1;
    int letterPixels = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const double against = Contrast(letter, screen.pixelColor(x, y));
        most = std::max(most, against);
        if (against < 1.5) ++letterPixels;
      }
    EXPECT_GT(letterPixels, 0) << "the letter is drawn";
    EXPECT_GE(most, 15) << "the letter " << letter.name().toStdString() << " stands out of what surrounds it";
  }
}

TEST_F(WebPlayerBrowserTest, AtPhoneWidthNeitherACrosswordNorAWordSearchScrollsSideways) {
  const auto [crossword, wordSearch] = FifteenByFifteenPages();
  auto browser = Browser(375, 740, true);
  for (const QUrl& page : {crossword, wordSearch}) {
    Open(*browser, page);
    EXPECT_EQ(browser->Evaluate("[wlmLivePlayer.xSize, wlmLivePlayer.ySize].join('x')").toString(), "15x15");
    EXPECT_EQ(browser->Evaluate("window.innerWidth").toInt(), 375);
    EXPECT_LE(browser->Evaluate("document.scrollingElement.scrollWidth").toInt(), 375) << page.fileName().toStdString();
    EXPECT_GT(browser->Evaluate("wlmLivePlayer.side.getBoundingClientRect().top - "
                                "wlmLivePlayer.grid.getBoundingClientRect().bottom")
                  .toDouble(),
              -1)
        << "the clues or the word bank follow below the grid";
  }
}

// On a tablet, narrower than the page with its clue column beside the grid, a 15 by 15 grid
// takes the width there is, with cells a finger can find, and scrolls not sideways.
TEST_F(WebPlayerBrowserTest, OnATabletAGridTakesTheWidthThereIsWithCellsLargeEnoughToTouch) {
  const auto [crossword, wordSearch] = FifteenByFifteenPages();
  auto tablet = Browser(768, 1024, true);
  for (const QUrl& page : {crossword, wordSearch}) {
    SCOPED_TRACE(page.fileName().toStdString());
    Open(*tablet, page);
    EXPECT_EQ(tablet->Evaluate("[wlmLivePlayer.xSize, wlmLivePlayer.ySize].join('x')").toString(), "15x15");
    // A cell that holds a letter: which cells do depends on the crossword the engine made.
    const QJsonArray cell = tablet
                                ->Evaluate("(function (r) { return [r.width, r.height]; })("
                                           "Object.values(wlmLivePlayer.cells)[0].node.getBoundingClientRect())")
                                .toArray();
    ASSERT_EQ(cell.size(), 2);
    EXPECT_GE(cell[0].toDouble(), 44) << "a cell a finger finds";
    EXPECT_GE(cell[1].toDouble(), 44);
    EXPECT_GE(tablet->Evaluate("wlmLivePlayer.grid.getBoundingClientRect().width").toDouble(), 700);
    EXPECT_LE(tablet->Evaluate("document.scrollingElement.scrollWidth").toInt(), 768) << "no sideways scrolling";
  }
  // A desktop has room for the page: the grid keeps its own cells there.
  auto desktop = Browser(1200, 1400);
  Open(*desktop, wordSearch);
  EXPECT_EQ(desktop->Evaluate("wlmLivePlayer.block === Math.max(wlmLivePlayer.blockSize, 24)").toBool(), true);
}

// The rows of a cell's inside that hold dark ink, from the cell's top: the first and the last.
std::pair<int, int> InkRows(const QImage& picture, const QRect& cell) {
  int first = -1;
  int last = -1;
  for (int y = cell.top() + 2; y <= cell.bottom() - 2; ++y)
    for (int x = cell.left() + 2; x <= cell.right() - 2; ++x)
      if (qGray(picture.pixel(x, y)) < 128) {
        if (first < 0) first = y - cell.top();
        last = y - cell.top();
        break;
      }
  return {first, last};
}

// A puzzle's letters stand in their cells as the preview draws them, as large and as high, at
// the document's own cell size on a desktop and grown on a tablet: a crossword's typed letters
// as its answer key shows them, a word search's letters as its grid.
TEST_F(WebPlayerBrowserTest, LettersStandInTheirCellsAsInThePreview) {
  TypeClues({"mars", "orange", "tiger", "lemon", "winter", "melon", "river", "salad"});
  for (const bool crossword : {true, false}) {
    SCOPED_TRACE(crossword ? "crossword" : "word search");
    if (!crossword) window->Act_SetPuzzleType(1, false);
    MakePuzzle();
    const QUrl page = Export(WLMLiveSettings(), crossword ? "crossword" : "wordsearch");
    // The cells of the answers without a number, where the letter stands alone.
    std::vector<GridCoord> plain;
    const auto& grid = State().mWordGrid;
    for (int y = 0; y <= grid.MaxY(); ++y)
      for (int x = 0; x <= grid.MaxX(); ++x)
        if (const GridClass* cell = grid.At(x, y); cell && !cell->c.isEmpty() && cell->dNum == 0) plain.emplace_back(x, y);
    ASSERT_GE(plain.size(), 5u);
    const int ownBlock = State().mPuzzleSettings->mBlockHeight;
    // A desktop, where the cells keep their size, and a tablet, where they grow.
    for (const auto& [width, mobile] : {std::pair{1200, false}, std::pair{768, true}}) {
      SCOPED_TRACE(width);
      auto browser = Browser(width, 1400, mobile);
      Open(*browser, page);
      const int block = browser->Evaluate("wlmLivePlayer.block").toInt();
      if (mobile) {
        EXPECT_GT(block, ownBlock) << "the cells grow to the tablet's width";
      } else {
        EXPECT_EQ(block, std::max(ownBlock, 24)) << "never under a pointer's 24 px";
      }
      // The preview's grid at this cell size: a crossword's answer key, a word search without
      // its rings.
      std::unique_ptr<PuzzleSettings> settings = State().mPuzzleSettings->Clone();
      State().mPuzzleSettings->mBlockWidth = State().mPuzzleSettings->mBlockHeight = block;
      settings->mBlockWidth = settings->mBlockHeight = block;
      settings->mAnswersVisible = crossword;
      settings->mMarginType = 1;
      settings->mExportLayout = 1;
      QImage preview((grid.MaxX() + 1) * block + 1, (grid.MaxY() + 1) * block + 1, QImage::Format_RGB32);
      preview.fill(Qt::white);
      {
        PainterGraphics context(preview);
        NativeSubGraphics surface(&context);
        window->GetPageRenderer().DrawGrid(State().mMasterClues, surface, *settings, 0, 0);
      }
      State().mPuzzleSettings->mBlockWidth = State().mPuzzleSettings->mBlockHeight = ownBlock;

      if (crossword) {
        TypeEveryAnswer(*browser);
        browser->Evaluate("document.activeElement.blur()");
      }
      const QImage screen = browser->Screenshot();
      int compared = 0;
      for (const GridCoord& at : plain) {
        SCOPED_TRACE(QStringLiteral("cell %1, %2").arg(at.mX).arg(at.mY).toStdString());
        const QString letter = crossword ? ".querySelector('input').value" : ".textContent";
        if (Text(*browser, Cell(at.mX, at.mY) + letter).isEmpty()) continue;
        ++compared;
        const QJsonArray r = browser
                                 ->Evaluate("(function (r) { return [r.left, r.top]; })(" + Cell(at.mX, at.mY) +
                                            ".getBoundingClientRect())")
                                 .toArray();
        ASSERT_EQ(r.size(), 2);
        const std::pair<int, int> played =
            InkRows(screen, QRect(qRound(r[0].toDouble()), qRound(r[1].toDouble()), block + 1, block + 1));
        const std::pair<int, int> drawn = InkRows(preview, QRect(at.mX * block, at.mY * block, block + 1, block + 1));
        ASSERT_GE(drawn.first, 0);
        EXPECT_NEAR(played.first, drawn.first, 1) << "the letter's top";
        EXPECT_NEAR(played.second, drawn.second, 1) << "the letter's foot";
      }
      EXPECT_GE(compared, 5) << "letters in cells without a number";
    }
  }
}

TEST_F(WebPlayerBrowserTest, APrintedPageHoldsEveryClueListAndNoMenu) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter", "melon"});
  WLMLiveSettings settings;
  settings.mUseClueAccordion = true;  // on screen the down list is folded away
  auto browser = Browser();
  Open(*browser, Export(settings));
  QFile pdf(folder.filePath("printed.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write(browser->PrintToPdf());
  pdf.close();
  QProcess pdftotext;
  pdftotext.start("pdftotext", {pdf.fileName(), "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
  int downs = 0;
  for (const auto& [g, entry] : InClueOrder()) {
    EXPECT_TRUE(printed.contains(entry->clue)) << entry->clue.toStdString() << "\n" << printed.toStdString();
    downs += entry->mDirection != 0;
  }
  EXPECT_GT(downs, 0);
  EXPECT_TRUE(printed.contains("Down"));
  for (const char* menu : {"Game", "Hint", "Check"}) EXPECT_FALSE(printed.contains(menu)) << menu;
}

TEST_F(WebPlayerBrowserTest, ThePageTakesTheFontsTitleBrandingAndCompletionAddressOfTheDataFile) {
  // A character XML forbids in the title must not stop the browser from reading the data file.
  window->EditorPane().TitleEdit(0).SetTextNoTextChange(QStringLiteral("Fruit & Nuts") + QChar(0xFFFE), 0);
  MakePuzzle({"mars", "orange", "tiger", "lemon"});
  WLMLiveSettings plain;
  plain.mName = QStringLiteral("Tom & Jerry's #1");
  plain.mHypeLevel = 0;
  const QUrl withoutAddress = Export(plain, "plain");
  WLMLiveSettings sending;
  sending.mPuzzleCompletionURL = QStringLiteral("https://example.invalid/done");
  const QUrl withAddress = Export(sending, "sending");

  auto browser = Browser();
  Open(*browser, withoutAddress);
  EXPECT_EQ(Text(*browser, "document.title"), "Fruit & Nuts");
  EXPECT_EQ(browser->Evaluate("document.querySelectorAll('.wlm-about').length").toInt(), 0) << "branding level 0";
  EXPECT_EQ(browser->Evaluate("document.querySelectorAll('.wlm-submit').length").toInt(), 0) << "nowhere to send to";
  // Each font of the data file, with a generic family after it.
  const QString fonts = Text(*browser,
      "[getComputedStyle(document.querySelector('.wlm-title')).fontFamily,"
      " getComputedStyle(document.querySelector('.wlm-clues li')).fontFamily,"
      " getComputedStyle(document.querySelector('.wlm-cell input')).fontFamily].join('|')");
  const QStringList families = QString(fonts).remove('"').split('|');
  ASSERT_EQ(families.size(), 3);
  EXPECT_EQ(families[0].section(", ", 0, 0), window->TitleEdit(0).GetEditStyle().Font);
  EXPECT_EQ(families[1].section(", ", 0, 0), window->ClueEdit(0).GetEditStyle().Font);
  EXPECT_EQ(families[2].section(", ", 0, 0), window->ClueEdit(1).GetEditStyle().Font);
  for (const QString& family : families)
    EXPECT_TRUE(family.endsWith(", sans-serif") || family.endsWith(", serif") || family.endsWith(", monospace"))
        << family.toStdString();
  EXPECT_EQ(Text(*browser, "getComputedStyle(document.querySelector('.wlm-clues li')).fontSize"),
            QString::number(double(window->ClueEdit(0).GetEditStyle().Size)) + "px");
  const QColor answerColour = window->ClueEdit(1).GetEditStyle().TextColor;
  EXPECT_EQ(Text(*browser, "getComputedStyle(document.querySelector('.wlm-cell input')).color"),
            QStringLiteral("rgb(%1, %2, %3)").arg(answerColour.red()).arg(answerColour.green()).arg(answerColour.blue()));

  Open(*browser, withAddress);
  EXPECT_EQ(Text(*browser, "document.querySelector('.wlm-about').textContent"), "Powered by Wordloom...");
  browser->Click(Centre(*browser, "document.querySelector('.wlm-submit')"));
  EXPECT_EQ(Text(*browser, "document.querySelector('.wlm-dialog').firstChild.textContent"),
            "Are you sure you want to submit your puzzle?  100% of the puzzle is incomplete.");
}

TEST_F(WebPlayerBrowserTest, ClueListsStandBesideTheGridOnTheirSideOnADesktopAndBelowItOnAPhone) {
  MakeFifteenByFifteen();
  std::map<QString, QUrl> pages;
  for (const QString position : {"left", "right"}) {
    WLMLiveSettings settings;
    settings.mClueListPosition = position;
    settings.mUseClueAccordion = false;
    pages[position] = Export(settings, position);
  }
  // A grid of small cells beside a column of clues longer than the grid is tall.
  State().mPuzzleSettings->mBlockWidth = State().mPuzzleSettings->mBlockHeight = 12;
  WLMLiveSettings tall;
  tall.mClueListPosition = QStringLiteral("right");
  tall.mUseClueAccordion = false;
  const QUrl small = Export(tall, "small");

  const QString boxes =
      "(function (p) { var g = p.grid.getBoundingClientRect(), s = p.side.getBoundingClientRect();"
      "  return [g.left, g.top, g.right, g.bottom, s.left, s.top, s.right, s.bottom,"
      "          document.scrollingElement.scrollWidth]; })(wlmLivePlayer)";
  const std::pair<int, bool> windows[] = {{375, true}, {1200, false}, {1440, false}, {1920, false}};
  for (const auto& [width, mobile] : windows) {
    auto browser = Browser(width, 900, mobile);
    for (const auto& [position, page] : pages) {
      SCOPED_TRACE(position.toStdString() + " at " + std::to_string(width));
      Open(*browser, page);
      const QJsonArray b = browser->Evaluate(boxes).toArray();
      ASSERT_EQ(b.size(), 9);
      const QRectF grid(QPointF(b[0].toDouble(), b[1].toDouble()), QPointF(b[2].toDouble(), b[3].toDouble()));
      const QRectF side(QPointF(b[4].toDouble(), b[5].toDouble()), QPointF(b[6].toDouble(), b[7].toDouble()));
      EXPECT_LE(b[8].toInt(), width) << "no sideways scrolling";
      if (mobile) {
        EXPECT_GE(side.top(), grid.bottom() - 1) << "below the grid";
        continue;
      }
      EXPECT_LT(side.top(), grid.center().y()) << "beside the grid, from its top";
      if (position == "left") EXPECT_LE(side.right(), grid.left());
      else EXPECT_GE(side.left(), grid.right());
      EXPECT_GE(side.width(), 240.0);
      EXPECT_EQ(browser->Evaluate("wlmLivePlayer.block === Math.max(wlmLivePlayer.blockSize, 24)").toBool(), true)
          << "the grid keeps its cell size";
    }
    if (mobile) continue;

    // The column is as tall as the grid and scrolls; the clue of the chosen cell comes into view
    // in it while the page stays where it is.
    Open(*browser, small);
    EXPECT_LE(browser->Evaluate("wlmLivePlayer.side.clientHeight").toInt(),
              std::max(browser->Evaluate("wlmLivePlayer.gridColumn.offsetHeight").toInt(), 240));
    EXPECT_GT(browser->Evaluate("wlmLivePlayer.side.scrollHeight - wlmLivePlayer.side.clientHeight").toInt(), 0);
    // A crossing cell chooses the clue of the current direction, so the cell clicked is one that
    // only the clue lowest in the lists (of those that have such a cell) runs through: which clues
    // cross where follows the puzzle made.
    std::optional<std::pair<size_t, GridCoord>> chosen;
    const auto order = InClueOrder();
    for (auto it = order.rbegin(); it != order.rend() && !chosen; ++it)
      for (const GridCoord& at : it->second->mPositions)
        if (browser->Evaluate(QStringLiteral("wlmLivePlayer.cellAt(%1, %2).clues.length").arg(at.mX).arg(at.mY)).toInt() == 1) {
          chosen.emplace(it->first, at);
          break;
        }
    ASSERT_TRUE(chosen.has_value());
    browser->Click(Centre(*browser, Cell(chosen->second.mX, chosen->second.mY)));
    EXPECT_EQ(browser->Evaluate("document.querySelector('.wlm-active') === " + ClueItem(chosen->first)).toBool(), true);
    EXPECT_EQ(browser
                  ->Evaluate("(function (s, i) { return i.top >= s.top - 1 && i.bottom <= s.bottom + 1; })"
                             "(wlmLivePlayer.side.getBoundingClientRect(), " +
                             ClueItem(chosen->first) + ".getBoundingClientRect())")
                  .toBool(),
              true);
    EXPECT_EQ(browser->Evaluate("window.scrollY").toInt(), 0);
  }
}

TEST_F(WebPlayerBrowserTest, AClueNumberAndItsFullStopKeepTheirPlaceWhicheverWayTheClueReads) {
  // Clues in both directions, with figures at their start or end, in puzzles of both directions.
  const std::map<QString, bool> rightToLeftClues = {
      {"Clue for 2", false},
      {"24 hours", false},
      {"Sun and moon", false},
      {QString::fromUtf8("שמש 2"), true},
      {QString::fromUtf8("3 ימים"), true},
      {QString::fromUtf8("שמש וירח"), true}};
  std::vector<QString> clues;
  for (const auto& [clue, rightToLeft] : rightToLeftClues) clues.push_back(clue);
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter", "melon"}, clues);
  WLMLiveSettings bothLists;
  bothLists.mUseClueAccordion = false;
  const QUrl leftToRight = Export(bothLists, "ltr");
  UseHebrew(QString::fromUtf8("אבגדהוזחטיכלמנסעפצקרשת"));
  MakePuzzle();
  const QUrl rightToLeft = Export(bothLists, "rtl");

  // For each clue: its text, whether the number stands at the start of the line, the full stop
  // after the figures, the clue after the number, and the clue's first word left of its last.
  // Each piece is measured as it is drawn, found by its place in the line's text.
  const QString layout =
      "JSON.stringify(Array.from(document.querySelectorAll('.wlm-clues li')).map(function (li) {"
      "  function box(from, to) {"
      "    var r = document.createRange(), nodes = document.createTreeWalker(li, NodeFilter.SHOW_TEXT),"
      "        at = 0, n, started;"
      "    while ((n = nodes.nextNode())) {"
      "      if (!started && from < at + n.data.length) { r.setStart(n, from - at); started = true; }"
      "      if (started && to <= at + n.data.length) { r.setEnd(n, to - at); break; }"
      "      at += n.data.length; }"
      "    return r.getBoundingClientRect(); }"
      "  var rtl = wlmLivePlayer.side.dir === 'rtl', line = li.textContent, stopAt = line.indexOf('. '),"
      "      clue = line.slice(stopAt + 2), words = clue.split(' ');"
      "  var digits = box(0, stopAt), stop = box(stopAt, stopAt + 1), number = box(0, stopAt + 1),"
      "      text = box(stopAt + 2, line.length), l = li.getBoundingClientRect();"
      "  var first = box(stopAt + 2, stopAt + 2 + words[0].length),"
      "      last = box(line.length - words[words.length - 1].length, line.length);"
      "  return [clue, rtl ? Math.abs(number.right - l.right) < 1 : Math.abs(number.left - l.left) < 1,"
      "          rtl ? stop.right <= digits.left + 0.5 : stop.left >= digits.right - 0.5,"
      "          rtl ? text.right <= number.left + 0.5 : text.left >= number.right - 0.5, first.left < last.left]; }))";
  auto browser = Browser(1440, 900);
  for (const QUrl& page : {leftToRight, rightToLeft}) {
    Open(*browser, page);
    const QJsonArray items = QJsonDocument::fromJson(Text(*browser, layout).toUtf8()).array();
    EXPECT_GE(items.size(), 4);
    for (const QJsonValue& value : items) {
      const QJsonArray item = value.toArray();
      SCOPED_TRACE(item[0].toString().toStdString() +
                   (page == rightToLeft ? " in a right-to-left puzzle" : ""));
      ASSERT_TRUE(rightToLeftClues.count(item[0].toString()));
      EXPECT_TRUE(item[1].toBool()) << "the number at the start of the line";
      EXPECT_TRUE(item[2].toBool()) << "the full stop after the figures";
      EXPECT_TRUE(item[3].toBool()) << "the clue after the number";
      EXPECT_EQ(item[4].toBool(), !rightToLeftClues.at(item[0].toString()))
          << "the clue reads in its own direction";
    }
  }
}

TEST_F(WebPlayerBrowserTest, EveryBackspaceTakesAwayOneLetterOfTheCellOrFromAnEmptyCellOfTheOneBefore) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter"});
  auto browser = Browser();
  Open(*browser, Export(WLMLiveSettings()));
  const auto [g, entry] = InClueOrder().front();
  const QString answer = entry->answer.toUpper();
  ASSERT_GE(answer.size(), 4);
  browser->Click(Centre(*browser, ClueItem(g)));
  // The letters of the answer's cells, "_" for an empty one, and the cursor's place among them.
  auto word = [&] {
    return Text(*browser,
                "wlmLivePlayer.word.entries.map(function (c) { return c.input.value || '_'; }).join('') + ' ' + "
                "wlmLivePlayer.word.entries.indexOf(wlmLivePlayer.current)");
  };
  auto shown = [&](qsizetype letters, qsizetype cursor) {
    return answer.left(letters) + QString(answer.size() - letters, '_') + ' ' + QString::number(cursor);
  };
  browser->Type(entry->answer.left(2));
  EXPECT_EQ(word(), shown(2, 2));
  browser->Press("Backspace");
  EXPECT_EQ(word(), shown(1, 1)) << "from the empty cell after the last letter, that letter goes";
  browser->Type(entry->answer.mid(1));
  EXPECT_EQ(word(), shown(answer.size(), answer.size() - 1)) << "the cursor stays in the last cell";
  browser->Press("Backspace");
  EXPECT_EQ(word(), shown(answer.size() - 1, answer.size() - 2))
      << "a filled cell is cleared, the cursor goes back";
  browser->Press("Backspace");
  EXPECT_EQ(word(), shown(answer.size() - 2, answer.size() - 3));
  for (qsizetype i = 0; i < answer.size(); ++i) browser->Press("Backspace");
  EXPECT_EQ(word(), shown(0, 0)) << "at the first cell nothing is left to take";
}

}  // namespace

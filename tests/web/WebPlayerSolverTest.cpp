// What the exported page keeps and tells a solver beyond the play itself, in a real browser: the
// progress kept through a reload, the clock, what a screen reader hears and the keyboard reaches,
// the sizes of cells and numbers, Thai and Lao letters, the single-file page and the SCORM package
// run by a learning platform's run-time. Skipped where Chromium is not installed.
#include "tests/web/FolderServer.h"
#include "tests/web/WebPlayerFixture.h"

#include "core/xString.h"
#include "framework/Resources.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace {

using ::testing::StartsWith;

// Every letter field of the crossword, "." for an empty one.
const QString kLetters = QStringLiteral(
    "wlmLivePlayer.allEntries().map(function (c) { return c.input.value || '.'; }).join('')");
// An expression, not a value, so that a test can read it once or append a condition and poll it
// with WaitFor. The tests compare it with milliseconds.
const QString kElapsed = QStringLiteral("wlmLivePlayer.elapsed()");

// A file that cannot be opened reads as an empty array; the SCORM test asserts against that before
// it copies the run-time.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The focused element: "cell" for a field of the grid, else its id or its action.
QString FocusedPart(HeadlessChromium& browser) {
  // The grid is asked about first, so a field inside it reads "cell" whatever id it has. Focused
  // in the fixture tells which cell it is; this one tells whether the focus is in the grid or on
  // which control.
  return browser
      .Evaluate("(function (e) { return e.closest('.wlm-grid') ? 'cell' : e.id || e.getAttribute('data-action') || "
                "e.tagName; })(document.activeElement)")
      .toString();
}

// One browser serves the whole test, because Browser() starts with a new profile each time and a
// reload has to find what the earlier visit left.
TEST_F(WebPlayerBrowserTest, AReloadKeepsLettersAndTimeWhichRunsOnlyWhileSeenAndStartOverClearsThem) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter"});
  WLMLiveSettings settings;
  settings.mShowTimer = true;
  settings.mUseClueAccordion = false;
  const QUrl page = Export(settings);
  auto browser = Browser();
  Open(*browser, page);
  // The first entry in clue order, an across one if there is any. Its g is the index in the grid's
  // clue list, which ClueItem matches with the page's own c.index.
  const auto [g, entry] = InClueOrder().front();
  browser->Click(Centre(*browser, ClueItem(g)));
  browser->Type(entry->answer);
  const QString typed = Text(*browser, kLetters);
  // Sets a floor for the check after the reload: a clock that began again at zero would still be
  // well short of 1100 just after the page opened.
  ASSERT_TRUE(browser->WaitFor(kElapsed + " > 1100"));

  Open(*browser, page);
  // Empty cells count as "." in this string, so equality shows that the letters returned to their
  // own cells and that no other cell was filled.
  EXPECT_EQ(Text(*browser, kLetters), typed) << "the letters came back";
  EXPECT_GT(browser->Evaluate(kElapsed).toDouble(), 1100) << "and the time";
  EXPECT_THAT(Text(*browser, "document.querySelector('.wlm-timer').textContent").toStdString(), StartsWith("0:0"));

  // A hidden page stops the clock; seen again, it goes on.
  browser->Evaluate("Object.defineProperty(document, 'visibilityState', {configurable: true, get: function () { return "
                    "'hidden'; }}); document.dispatchEvent(new Event('visibilitychange'))");
  // Read after the event, when the clock should already stand still; the comparison after the
  // pause can then be exact instead of allowing a margin.
  const double hidden = browser->Evaluate(kElapsed).toDouble();
  browser->Evaluate("new Promise(function (done) { setTimeout(done, 250); })");
  EXPECT_EQ(browser->Evaluate(kElapsed).toDouble(), hidden);
  // The override is an own property that shadows the browser's getter, so deleting it brings the
  // real state back; that works because it was defined as configurable. The event has to be sent
  // by hand, since the real visibility did not change.
  browser->Evaluate("delete document.visibilityState; document.dispatchEvent(new Event('visibilitychange'))");
  ASSERT_TRUE(browser->WaitFor(kElapsed + " > " + QString::number(hidden + 50)));

  // The congratulations tell the time, which then stands still.
  TypeEveryAnswer(*browser);
  // The message is the fixture's text, a line break and the time. The text is escaped so that its
  // full stop matches literally, and the last digit is left open: 0:00 to 0:09 pass, so the
  // solving has to stay under ten counted seconds.
  const QString congratulations = Congratulations(*browser);
  EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(kCongratulations) + "\n0:0\\d$").match(congratulations).hasMatch())
      << congratulations.toStdString();

  // Start Over in the Game menu clears what was kept.
  browser->Click(Centre(*browser, "document.querySelectorAll('.wlm-menu > button')[0]"));
  // The item is reached by opening its menu first. The reload that follows matters: it shows that
  // the stored progress went too, and not just the letters on the screen.
  browser->Click(Centre(*browser, "document.querySelector('[data-action=restart]')"));
  Open(*browser, page);
  // An empty grid reads as a row of full stops, so one character of another kind means that a
  // letter survived.
  EXPECT_FALSE(Text(*browser, kLetters).contains(QRegularExpression("[^.]")));
  EXPECT_LT(browser->Evaluate(kElapsed).toDouble(), 1000);

  // Another puzzle under the same file name starts empty.
  browser->Click(Centre(*browser, ClueItem(g)));
  // Leaves fresh progress behind for the first puzzle. The same browser then opens the second one,
  // so anything kept by file name alone would turn up in its cells.
  browser->Type(entry->answer);
  MakePuzzle({"apple", "pear", "plum", "peach", "lime"});
  Open(*browser, Export(settings, "other"));
  EXPECT_FALSE(Text(*browser, kLetters).contains(QRegularExpression("[^.]"))) << "a new puzzle under an old name";
}

// Compares one snapshot of the page's state before and after a reload, with the word marked and
// the hint given by calls to the player, not by the pointer.
TEST_F(WebPlayerBrowserTest, AWordSearchKeepsItsFoundWordsAndHintsAndThePlainPageHasNoClock) {
  window->Act_SetPuzzleType(1, false);
  MakePuzzle({"mars", "orange", "tiger", "lemon"});
  const QUrl page = Export(WLMLiveSettings());
  // Default settings leave the timer off, and the data file beside the page must then omit the key
  // altogether, not merely carry it with a false value.
  EXPECT_FALSE(ReadAll(QFileInfo(page.toLocalFile()).dir().filePath(WebSaveModule::GetPuzzleFileName(WLMLiveSettings())))
                   .contains("ShowTimer"))
      << "a data file without a clock is as it always was";
  auto browser = Browser();
  Open(*browser, page);
  EXPECT_TRUE(browser->Evaluate("document.querySelector('.wlm-timer') === null").toBool());
  // The clue's own cells are handed back as the marked word, so the test needs no knowledge of
  // where the word was placed.
  browser->Evaluate("wlmLivePlayer.markWord(wlmLivePlayer.clues[0].cells); wlmLivePlayer.hint('letter')");
  // Flattens found flags and the number of hint marks into one string; four words with the first
  // found and one hint mark would read [[true,false,false,false],1].
  const QString state = "JSON.stringify([wlmLivePlayer.clues.map(function (c) { return c.found; }), "
                        "document.querySelectorAll('.wlm-hint').length])";
  const QString before = Text(*browser, state);
  Open(*browser, page);
  EXPECT_EQ(Text(*browser, state), before);
  // Without this, two equally empty states would also compare as equal; it shows that the marking
  // took effect before the reload.
  EXPECT_THAT(before.toStdString(), StartsWith("[[true,false"));
}

// Reads the accessibility tree that the browser computes, so names and roles are checked as
// assistive software receives them and not as attributes in the markup.
TEST_F(WebPlayerBrowserTest, EveryCellIsNamedByItsCluesForAScreenReaderWhichHearsTheCurrentClue) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter", "melon"});
  WLMLiveSettings settings;
  settings.mUseClueAccordion = false;
  auto browser = Browser();
  Open(*browser, Export(settings));
  const QJsonArray nodes = browser->Command("Accessibility.getFullAXTree")["nodes"].toArray();
  std::map<QString, int> roles;
  QStringList textBoxes;
  for (const QJsonValue& node : nodes) {
    const QString role = node["role"]["value"].toString();
    // A role met for the first time starts from zero, and so does one that is looked up below
    // without having been met.
    ++roles[role];
    if (role == "textbox") textBoxes << node["name"]["value"].toString();
  }
  EXPECT_EQ(roles["grid"], 1);
  EXPECT_GT(roles["row"], 0);
  // One text box for each letter cell, and no other text box on the page: the names gathered here
  // can therefore be treated as the names of cells.
  EXPECT_EQ(textBoxes.size(), browser->Evaluate("wlmLivePlayer.allEntries().length").toInt());
  // Each letter of each answer names its cell, across first where two cross.
  int crossings = 0;
  for (const auto& [g, entry] : InClueOrder()) {
    const QString clue = QStringLiteral("%1 %2").arg(entry->number).arg(entry->mDirection == 0 ? "Across" : "Down");
    // ClueItem ends in ".item", so replacing that part asks the same clue for its number of cells.
    // The count comes from the page because one cell can hold more than one character.
    const int length = browser->Evaluate(ClueItem(g).replace(".item", ".entries.length")).toInt();
    for (int k = 1; k <= length; ++k) {
      // For a four-letter answer at 1 across with the clue "Clue for 1", k = 2 gives "1 Across,
      // letter 2 of 4: Clue for 1". The search is by substring, because a crossing cell carries
      // the text of both its clues.
      const QString name = QStringLiteral("%1, letter %2 of %3: %4").arg(clue).arg(k).arg(length).arg(entry->clue);
      EXPECT_EQ(textBoxes.filter(name).size(), 1) << name.toStdString();
    }
  }
  for (const QString& name : textBoxes) {
    // The closing ".+" also takes in the second clue of a crossing cell, so both kinds of name fit
    // the one pattern.
    EXPECT_TRUE(QRegularExpression("^\\d+ (Across|Down), letter \\d+ of \\d+: .+$").match(name).hasMatch()) << name.toStdString();
    if (name.contains("Across") && name.contains("Down")) {
      ++crossings;
      EXPECT_LT(name.indexOf("Across"), name.indexOf("Down")) << name.toStdString();
    }
  }
  // Makes sure that the order check in the loop had crossing cells to look at.
  EXPECT_GT(crossings, 0);

  // The clue of the cell the solver moves to is read out.
  const auto [g, entry] = InClueOrder().back();
  // The last entry in clue order is a down one as long as the puzzle has any, and the expected
  // text below relies on that by spelling out "Down".
  browser->Click(Centre(*browser, ClueItem(g)));
  EXPECT_EQ(Text(*browser, "document.querySelector('[aria-live=polite]').textContent"),
            QStringLiteral("%1 Down: %2").arg(entry->number).arg(entry->clue));

  // A word search tells its cursor's cell and its found words.
  window->Act_SetPuzzleType(1, false);
  // No answers are typed again: the window still holds the clue list, and this form of MakePuzzle
  // just makes a puzzle of the new kind from it.
  MakePuzzle();
  Open(*browser, Export(WLMLiveSettings(), "wordsearch"));
  browser->Click(Centre(*browser, Cell(0, 0)));
  browser->Press("ArrowRight");
  // The ids put x before y: one step right from 0,0 is wlm-cell-1-0. The grid element points to
  // its cursor's cell by this attribute, so the focused element alone would not tell the position.
  EXPECT_EQ(Text(*browser, "wlmLivePlayer.grid.getAttribute('aria-activedescendant')"), "wlm-cell-1-0");
  browser->Evaluate("wlmLivePlayer.markWord(wlmLivePlayer.clues[0].cells)");
  EXPECT_EQ(browser->Evaluate("wlmLivePlayer.clues[0].cells.every(function (p) { return wlmLivePlayer.cellAt(p[0], "
                              "p[1]).node.getAttribute('aria-selected') === 'true'; })")
                .toBool(),
            true);
  QStringList found;
  for (const QJsonValue& node : browser->Command("Accessibility.getFullAXTree")["nodes"].toArray())
    if (node["name"]["value"].toString().endsWith("(found)")) found << node["name"]["value"].toString();
  EXPECT_FALSE(found.isEmpty()) << "the found word's entry says so";
  EXPECT_THAT(Text(*browser, "document.querySelector('[aria-live=polite]').textContent").toStdString(), StartsWith("Found: "));
}

// Follows the focus through the page by keys. Each step starts where the one before left it, so
// the order of the presses is part of the test.
TEST_F(WebPlayerBrowserTest, EscapeLeavesTheGridForTheMenusWhichTheArrowsOpenAndTheCluesTakeTheFocus) {
  MakePuzzle({"mars", "orange", "tiger", "lemon", "winter"});
  WLMLiveSettings settings;
  settings.mUseClueAccordion = false;
  auto browser = Browser();
  Open(*browser, Export(settings));
  const auto [g, entry] = InClueOrder().front();
  browser->Click(Centre(*browser, ClueItem(g)));
  // A precondition: if the click had not put the focus in the grid, the Escape below would prove
  // nothing.
  ASSERT_EQ(FocusedPart(*browser), "cell");
  browser->Press("Escape");
  EXPECT_EQ(FocusedPart(*browser), "wlm-menu-0-button") << "Escape leaves the grid";
  EXPECT_EQ(Text(*browser, "document.activeElement.getAttribute('aria-haspopup')"), "menu");
  browser->Press("ArrowDown");
  EXPECT_EQ(Text(*browser, "document.activeElement.parentNode.getAttribute('role')"), "menu");
  EXPECT_EQ(FocusedPart(*browser), "restart");
  EXPECT_EQ(Text(*browser, "document.getElementById('wlm-menu-0-button').getAttribute('aria-expanded')"), "true");
  browser->Press("ArrowDown");
  EXPECT_EQ(FocusedPart(*browser), "print");
  browser->Press("ArrowUp");
  EXPECT_EQ(FocusedPart(*browser), "restart");
  browser->Press("Escape");
  // The focus returns to the cell it came from and not to the menu's button, so solving can go on
  // without another key.
  EXPECT_EQ(FocusedPart(*browser), "cell") << "the menu closes onto the grid";
  EXPECT_EQ(Text(*browser, "document.getElementById('wlm-menu-0-button').getAttribute('aria-expanded')"), "false");

  // Tab goes on from clue to clue and, after the last, out of the grid.
  browser->Evaluate("wlmLivePlayer.selectClue(wlmLivePlayer.clues[wlmLivePlayer.clues.length - 2])");
  // The last clue but one is selected, so the first Tab moves to the last clue's word, still a
  // cell, and the second has no clue left to go to. With five clues that is index 3, then 4, then
  // out.
  browser->Press("Tab");
  EXPECT_EQ(FocusedPart(*browser), "cell");
  browser->Press("Tab");
  EXPECT_NE(FocusedPart(*browser), "cell");

  // A clue of the list takes the focus, and Enter takes the keys to its word.
  const auto [last, lastEntry] = InClueOrder().back();
  browser->Evaluate(ClueItem(last) + ".focus()");
  browser->Press("Enter");
  // Focused answers with the cell's data-x and data-y, which are compared with the start position
  // the engine gave the entry.
  EXPECT_EQ(Focused(*browser), QStringLiteral("%1,%2").arg(lastEntry->mXStartPos).arg(lastEntry->mYStartPos));

  // From a word search's grid too.
  window->Act_SetPuzzleType(1, false);
  MakePuzzle();
  Open(*browser, Export(WLMLiveSettings(), "wordsearch"));
  browser->Click(Centre(*browser, Cell(0, 0)));
  browser->Press("Escape");
  EXPECT_EQ(FocusedPart(*browser), "wlm-menu-0-button");
}

TEST_F(WebPlayerBrowserTest, AxeFindsNothingSeriousOnACrosswordAndAWordSearchAtADesktopAndAPhoneWidth) {
  const auto [crossword, wordSearch] = FifteenByFifteenPages();
  for (const auto& [width, mobile] : {std::pair{1280, false}, std::pair{390, true}}) {
    // Width and mobile mode are fixed when the browser is made, so each width needs its own, while
    // both pages can share it.
    auto browser = Browser(width, 900, mobile);
    for (const QUrl& page : {crossword, wordSearch}) {
      SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(page.fileName()).arg(width).toStdString());
      Open(*browser, page);
      // Moderate findings fail the test as well; of axe's levels just "minor" is let through.
      const QStringList violations = browser->AccessibilityViolations({"critical", "serious", "moderate"});
      EXPECT_TRUE(violations.isEmpty()) << violations.join('\n').toStdString();
    }
  }
}

// Cells a pointer hits (24 CSS px) everywhere, from a document's 18-point cells up, and clue
// numbers of at least 9 px; a grid wider than the screen scrolls in its own column, never the
// page. (A tablet wide enough gives a finger 44 px: see the tablet's test.)
TEST_F(WebPlayerBrowserTest, CellsAndNumbersKeepTheirSmallestSizesOnAPhoneATabletAndADesktop) {
  window->Act_SetNextPuzzleSize(0, 25, false);
  window->Act_SetNextPuzzleSize(1, 25, false);
  MakePuzzle({"strawberry", "blueberry", "watermelon", "pineapple", "raspberry", "grapefruit", "mars", "orange",
              "tiger", "lemon", "winter", "melon", "river", "salad", "onion", "grape"});
  // Set after the puzzle is made and before the export, which is where the page takes its cell
  // size from.
  State().mPuzzleSettings->mBlockWidth = State().mPuzzleSettings->mBlockHeight = 18;
  const QUrl page = Export(WLMLiveSettings());
  struct Case {
    int width;
    bool mobile;
    double smallest;
  };
  // The limit is part of each case, so one width can be given a different smallest size without
  // touching the checks.
  for (const Case& c : {Case{390, true, 24}, Case{768, true, 24}, Case{1280, false, 24}}) {
    SCOPED_TRACE(QStringLiteral("%1 px").arg(c.width).toStdString());
    auto browser = Browser(c.width, 900, c.mobile);
    Open(*browser, page);
    // Brings back four numbers in one call: the shortest cell side, the smallest clue number's
    // font size, the count of numbered cells and the page's scroll width. The checks below pick
    // them out by position.
    const QJsonArray sizes = browser
                                 ->Evaluate("(function (p) { var cell = Infinity, number = Infinity, numbers = 0;"
                                            " p.allEntries().forEach(function (c) { var r = c.node.getBoundingClientRect();"
                                            "  cell = Math.min(cell, r.width, r.height);"
                                            "  if (c.number) { numbers++; number = Math.min(number, parseFloat(getComputedStyle(c.number).fontSize)); } });"
                                            " return [cell, number, numbers, document.scrollingElement.scrollWidth]; })(wlmLivePlayer)")
                                 .toArray();
    ASSERT_EQ(sizes.size(), 4);
    EXPECT_GE(sizes[0].toDouble(), c.smallest) << "cells";
    EXPECT_GE(sizes[1].toDouble(), 9) << "numbers";
    // Shows that there were numbered cells to measure, so the font size above comes from real
    // numbers.
    EXPECT_GT(sizes[2].toInt(), 0);
    // The scroll width grows past the viewport as soon as something sticks out of the page, so a
    // wide grid has to be held by its own scrolling column.
    EXPECT_LE(sizes[3].toInt(), c.width) << "the page never scrolls sideways";
    EXPECT_TRUE(browser->Evaluate("Array.prototype.every.call(document.querySelectorAll('.wlm-clues li'), function (li) { "
                                  "return /^\\d+\\.$/.test(li.querySelector('.wlm-clue-number').textContent); })")
                    .toBool())
        << "the clue list keeps its numbers";
  }
}

// Thai SARA AM and Lao AM typed after their letter stay in its cell, as the grid holds them.
// The grid's letters as the program makes them, by its shipped table of what joins the letter
// before it; the fixture's small table knows only two accents.
void UseTheShippedClusterTable() {
  // Call it before the puzzle is made, because this table decides which characters share a cell
  // when an answer is divided.
  xString::InitCombiningMarks(ReadAll(Resources::Path("CombiningCodePoints.txt")), false);
}

// The Thai answers cross one another, the Lao ones stand apart as islands.
TEST_F(WebPlayerBrowserTest, ThaiAndLaoVowelsTypedAfterTheirLetterStayInItsCell) {
  UseTheShippedClusterTable();
  // Lao and Thai words have no letter in common and so cannot cross; without islands the Lao ones
  // would have nowhere to join the grid.
  window->Act_SetAllowIslandsCW(true, true);
  MakePuzzle({"คำถาม", "ทำนา", "จำปา", "ນ້ຳຕານ", "ຕານ້ຳ"});
  WLMLiveSettings settings;
  settings.mUseClueAccordion = false;
  auto browser = Browser();
  Open(*browser, Export(settings));
  QStringList typed;
  for (const auto& [g, entry] : InClueOrder()) {
    browser->Click(Centre(*browser, ClueItem(g)));
    // One key for each character, so that a vowel arrives separately after its consonant: คำถาม is
    // sent as five keys, the first two of which belong in one cell.
    for (const QChar letter : entry->answer) browser->Press(QString(letter));
    typed << entry->answer;
  }
  // Only placed entries were typed, so this confirms that words with the Thai and the Lao vowel
  // both made it into the grid.
  EXPECT_TRUE(typed.join("").contains(QChar(0x0E33)) && typed.join("").contains(QChar(0x0EB3))) << typed.join(' ').toStdString();
  // The spaces keep the cell borders in the comparison: a vowel that slipped into the next cell
  // would show, though the letters run together would look the same.
  EXPECT_EQ(Text(*browser, "wlmLivePlayer.allEntries().map(function (c) { return c.input.value; }).join(' ')"),
            Text(*browser, "wlmLivePlayer.allEntries().map(function (c) { return c.answer; }).join(' ')"));
  EXPECT_EQ(Congratulations(*browser), kCongratulations);
}

// A word of one cell is marked by a tap on it twice, or by Space twice.
TEST_F(WebPlayerBrowserTest, AWordSearchWordOfOneCellIsMarkedByTwoTapsOrSpaceTwice) {
  // Under this table น้ำ, a consonant with two marks after it, fills a single cell, which is what
  // gives the puzzle its one-cell word.
  UseTheShippedClusterTable();
  window->Act_SetPuzzleType(1, false);
  MakePuzzle({"น้ำ", "ไฟ", "ดิน", "ลม"});
  auto browser = Browser(1200, 1400, true);
  Open(*browser, Export(WLMLiveSettings()));
  // Answers with the x and y of the word's cell, or with an empty array if no such word was
  // placed; the size check then stops the test before the values are used.
  const QJsonArray one = browser
                             ->Evaluate("(function (c) { return c ? c.cells[0] : []; })(wlmLivePlayer.clues.filter("
                                        "function (c) { return c.cells.length === 1; })[0])")
                             .toArray();
  ASSERT_EQ(one.size(), 2) << "the one-cell word is in the grid: "
                           << Text(*browser, "JSON.stringify(wlmLivePlayer.clues.map(function (c) { return [c.text, c.cells]; }))").toStdString();
  const QPointF at = Centre(*browser, Cell(one[0].toInt(), one[1].toInt()));
  browser->Touch({at});
  browser->Touch({at});
  const QString found = "wlmLivePlayer.clues.filter(function (c) { return c.cells.length === 1; })[0].found";
  EXPECT_TRUE(browser->Evaluate(found).toBool()) << "two taps";
  // Clears the mark left by the taps, so that the second check can be met by the Space keys alone.
  // No key moves the cursor in between: it is expected to be on the tapped cell still.
  browser->Evaluate("wlmLivePlayer.restart()");
  browser->Press("Space");
  browser->Press("Space");
  EXPECT_TRUE(browser->Evaluate(found).toBool()) << "Space twice on the cursor's cell";
}

// Adds what the exports in one piece need: a puzzle with a picture, a way of solving that also
// works inside a frame, and an unpacker for the archive.
class WebSingleFileTest : public WebPlayerBrowserTest {
 protected:
  // A crossword over a backdrop picture, so that the page has a picture to carry.
  void MakeCrosswordOverAPicture() {
    // The puzzle comes first, because the picture is made to the pixel size of its grid.
    MakePuzzle({"mars", "orange", "tiger", "lemon"});
    int width = 0;
    int height = 0;
    WebSaveModule::GetGridSizeInPixels(*window, width, height);
    auto picture = std::make_shared<QImage>(QSize(width, height), QImage::Format_RGB32);
    picture->fill(QColor(40, 120, 220));
    PuzzleSettings& puzzle = *State().mPuzzleSettings;
    puzzle.mBackdropImage = picture;
    puzzle.mBackdropHasSolidColorFill = false;
    puzzle.mBackdropHasImageFill = true;
  }
  // Every answer typed, each letter a key.
  void SolveByKeys(HeadlessChromium& browser, const QString& player) {
    // The player is passed as an expression, so the same code solves a page or a page in a frame.
    // Clues are selected by script because Centre measures within the element's own document, and
    // in a frame those coordinates would miss when clicked in the outer page.
    for (const auto& [g, entry] : InClueOrder()) {
      browser.Evaluate(QStringLiteral("(function (p) { p.selectClue(p.clues.filter(function (c) { return c.index === %1; })[0]); })(")
                           .arg(g) +
                       player + ")");
      browser.Type(entry->answer);
    }
  }
  static QString Unzipped(const QString& archive, const QString& folder) {
    QProcess unzip;
    // Prints the names in the archive's order before extracting, so a comparison with the output
    // checks both the contents and their sequence. The paths go as arguments and need no quoting
    // inside the script.
    unzip.start("python3", {"-c",
                            "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print('\\n'.join(z.namelist())); "
                            "z.extractall(sys.argv[2])",
                            archive, folder});
    unzip.waitForFinished(60000);
    return QString::fromUtf8(unzip.readAllStandardOutput()).trimmed();
  }
};

TEST_F(WebSingleFileTest, TheSingleFilePlaysWithItsBackdropFromTheDiskWithTheNetworkCutOffAndFromAServerAlone) {
  MakeCrosswordOverAPicture();
  ASSERT_TRUE(QDir().mkpath(folder.filePath("alone")));
  const QString path = folder.filePath("alone/puzzle.html");
  ASSERT_TRUE(WebSaveModule::ExportSelfContainedPage(*window, WLMLiveSettings(), path));
  // The export may leave nothing beside the page: a picture or script in a file of its own would
  // show here.
  EXPECT_EQ(QDir(folder.filePath("alone")).entryList(QDir::Files), QStringList{"puzzle.html"});

  const FolderServer server(folder.filePath("alone"));
  ASSERT_FALSE(server.Address("puzzle.html").isEmpty()) << "python3's web server did not start";
  for (const auto& [name, page] : {std::pair{"from the disk", QUrl::fromLocalFile(path)},
                                   std::pair{"from a web server", server.Address("puzzle.html")}}) {
    SCOPED_TRACE(name);
    auto browser = Browser();
    // Cut off before the page opens, so that a request to the network would fail and be listed
    // below. The other round needs the network to reach its server. A throughput of -1 sets no
    // limit.
    if (page.isLocalFile())
      browser->Command("Network.emulateNetworkConditions",
                       {{"offline", true}, {"latency", 0}, {"downloadThroughput", -1}, {"uploadThroughput", -1}});
    Open(*browser, page);
    // A data address means that the picture travels inside the page itself.
    EXPECT_THAT(Text(*browser, "getComputedStyle(wlmLivePlayer.grid).backgroundImage").toStdString(),
                StartsWith("url(\"data:image/jpeg;base64,"));
    QStringList failed = browser->FailedRequests();
    // The browser asks a server for this icon of its own accord and the folder has none, so that
    // failure says nothing about the page.
    failed.removeIf([](const QString& request) { return request.contains(QLatin1String("/favicon.ico ")); });
    EXPECT_TRUE(failed.isEmpty()) << failed.join('\n').toStdString();
    SolveByKeys(*browser, "wlmLivePlayer");
    EXPECT_EQ(Congratulations(*browser), kCongratulations);
  }
}

// A learning platform's page: scorm-again's run-time as the API of the frame the package's page
// plays in; relaunch() starts a new attempt with what the last one left.
const char kPlatformPage[] = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Platform</title><script src="scorm12.js"></script></head>
<body><iframe id="frame" width="1100" height="1300"></iframe>
<script>
var kept = null;
var values = {};
function launch() {
  window.API = new Scorm12API({ logLevel: 5 });
  // The session time is the platform's to read alone: each value set is kept aside.
  API.on("LMSSetValue.cmi.*", function (element, value) { window.values[element] = value; });
  if (kept) API.loadFromJSON(kept, "cmi");
  document.getElementById("frame").src = "package/index.html";
}
function relaunch() {
  window.lastPlayer = document.getElementById("frame").contentWindow.wlmLivePlayer;
  kept = { suspend_data: API.cmi.suspend_data, core: { lesson_status: API.cmi.core.lesson_status, entry: "resume" } };
  document.getElementById("frame").src = "about:blank";
  setTimeout(launch, 0);
}
launch();
</script></body></html>
)";

TEST_F(WebSingleFileTest, TheScormPackageReportsCompletionScoreAndTimeToThePlatformAndResumes) {
  MakeCrosswordOverAPicture();
  const QString served = folder.filePath("platform");
  ASSERT_TRUE(QDir().mkpath(served));
  WLMLiveSettings settings;
  // The ampersand is there for the manifest, where it has to appear escaped as XML demands.
  settings.mName = QStringLiteral("Fruit & Planets");
  ASSERT_TRUE(WebSaveModule::ExportScormPackage(*window, settings, folder.filePath("puzzle.zip")));
  EXPECT_EQ(Unzipped(folder.filePath("puzzle.zip"), served + "/package"), "imsmanifest.xml\nindex.html");
  const QByteArray manifest = ReadAll(served + "/package/imsmanifest.xml");
  EXPECT_TRUE(manifest.contains("<schemaversion>1.2</schemaversion>"));
  EXPECT_TRUE(manifest.contains("adlcp:scormtype=\"sco\" href=\"index.html\""));
  EXPECT_TRUE(manifest.contains("<title>Fruit &amp; Planets</title>"));
  // The platform's page and the run-time go beside the "package" folder, because the page names
  // both by relative addresses. Sharing one server also gives the frame the same origin, so script
  // in the outer page can reach the player inside.
  QFile platform(served + "/platform.html");
  ASSERT_TRUE(platform.open(QIODevice::WriteOnly));
  platform.write(kPlatformPage);
  platform.close();
  const QByteArray runtime = ReadAll(WL_NPM_MODULES "/scorm-again/dist/scorm12.js");
  ASSERT_FALSE(runtime.isEmpty()) << "scorm-again is not installed: run scripts/install-deps.sh";
  QFile copy(served + "/scorm12.js");
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(runtime);
  copy.close();

  const FolderServer server(served);
  ASSERT_FALSE(server.Address("platform.html").isEmpty()) << "python3's web server did not start";
  // Yields nothing usable until the frame's player exists, so WaitFor can poll it. Text appended
  // to it binds to the last part: player + ".restart()" calls the method of the frame's player.
  const QString player = "document.getElementById('frame') && document.getElementById('frame').contentWindow.wlmLivePlayer";
  const QString status = "API.cmi.core.lesson_status";
  auto browser = Browser();
  // The fixture's own Open would wait for a player in the outer window, but here it lives in the
  // frame.
  browser->Open(server.Address("platform.html"));
  ASSERT_TRUE(browser->WaitFor(player));
  EXPECT_EQ(Text(*browser, status), "incomplete");
  // Typed keys go to the focused window, so the frame has to have the focus before the solving
  // starts.
  browser->Evaluate("document.getElementById('frame').contentWindow.focus()");
  SolveByKeys(*browser, player);
  EXPECT_EQ(Text(*browser, status), "completed");
  EXPECT_EQ(Text(*browser, "API.cmi.core.score.raw"), "100");
  // The form SCORM 1.2 sets for a time span, such as 0000:00:07.25. It is read from the values the
  // platform page put aside as they were set.
  EXPECT_TRUE(QRegularExpression("^\\d{2,4}:\\d{2}:\\d{2}(\\.\\d{1,2})?$").match(Text(*browser, "values['cmi.core.session_time']")).hasMatch());
  const QString letters = Text(*browser, QString(kLetters).replace("wlmLivePlayer", player));

  // The next attempt resumes from what the platform kept.
  const QString relaunched = player + " && " + player + " !== window.lastPlayer";
  browser->Evaluate("relaunch()");
  ASSERT_TRUE(browser->WaitFor(relaunched));
  EXPECT_EQ(Text(*browser, QString(kLetters).replace("wlmLivePlayer", player)), letters);
  EXPECT_EQ(Text(*browser, status), "completed");

  // A letter revealed costs the full score.
  browser->Evaluate(player + ".restart(); API.cmi.core.lesson_status = 'incomplete'; relaunch()");
  ASSERT_TRUE(browser->WaitFor(relaunched));
  browser->Evaluate("(function (p) { p.selectClue(p.clues[0]); p.hint('letter'); })(" + player + ")");
  browser->Evaluate("document.getElementById('frame').contentWindow.focus()");
  SolveByKeys(*browser, player);
  EXPECT_EQ(Text(*browser, status), "completed");
  const int score = Text(*browser, "API.cmi.core.score.raw").toInt();
  // A hint has to lower the score without ruining it: one revealed letter leaves it strictly
  // between 50 and 100.
  EXPECT_LT(score, 100);
  EXPECT_GT(score, 50);

  // Without a platform the package's page plays as the plain page.
  auto alone = Browser();
  Open(*alone, server.Address("package/index.html"));
  SolveByKeys(*alone, "wlmLivePlayer");
  EXPECT_EQ(Congratulations(*alone), kCongratulations);
}

}  // namespace

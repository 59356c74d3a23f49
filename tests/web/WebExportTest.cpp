// The web folder export on a real window: the file names and the result, the data file of a
// crossword and of a word search element by element, the page filled in one pass, and a failed
// export that leaves nothing of its own behind.
#include "web/WebSaveModule.h"

#include "cluelist/CluesTab.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "engine/PuzzleEngine.h"
#include "framework/Resources.h"
#include "making/PuzzleEngineManager.h"
#include "prefs/SettingsGlobals.h"
#include "render/PageRenderer.h"
#include "render/PreviewPaneControl.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "web/WebExportContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

namespace {

// The data file as a tree, the way a browser reads it.
struct Node {
  QString name;
  QXmlStreamAttributes attributes;
  QString text;
  std::vector<Node> children;
  // An attribute that is absent comes back as an empty string, and toInt() on it gives 0.
  QString attribute(const QString& key) const { return attributes.value(key).toString(); }
  // Looks at direct children only, in document order. The pointers lead into children, so they
  // hold only while this node and its list stay unchanged.
  std::vector<const Node*> All(const QString& childName) const {
    std::vector<const Node*> found;
    for (const Node& c : children)
      if (c.name == childName) found.push_back(&c);
    return found;
  }
  const Node& First(const QString& childName) const {
    // A shared empty node stands in for a missing child, so a chain such as
    // First("Grid").First("El") can be followed without a check at each step. A missing element
    // then shows up as empty text or no children in the expectation that reads it.
    static const Node none;
    const auto found = All(childName);
    return found.empty() ? none : *found.front();
  }
};

// Reads the whole document into root, which stands for the document itself: the outermost element
// becomes its child, which is why the tests begin with First("WordloomLiveDoc"). Returns false
// when the XML is not well formed; root then holds whatever was read before the error.
bool Parse(const QByteArray& data, Node& root) {
  QXmlStreamReader reader(data);
  // The path from the root to the element being read. Its pointers go into the children vectors,
  // which may move their nodes when they grow; that is harmless here because a node gets a new
  // sibling only after it has been closed and taken off this path.
  std::vector<Node*> open{&root};
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      // The node is added with empty text and no children, then opened on the next line, so that
      // what follows goes into it until its end tag.
      open.back()->children.push_back(Node{reader.name().toString(), reader.attributes(), {}, {}});
      open.push_back(&open.back()->children.back());
    } else if (reader.isEndElement()) {
      open.pop_back();
    } else if (reader.isCharacters()) {
      // Text is appended because the reader may deliver it in several pieces. It belongs to the
      // innermost open element, so a parent's text holds none of its children's, though it does
      // hold the line breaks between them.
      open.back()->text += reader.text();
    }
  }
  // atEnd() is true after an error as well as at a proper end, so only hasError() tells the two
  // apart.
  return !reader.hasError();
}

// A file that is missing or cannot be opened gives an empty array, just as an empty file does.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WebExportTest : public DocWindowFixture {
 protected:
  // As loading the preferences sets it.
  WebExportTest() { Globals::gWebURLParamsEnabled = true; }
  // The setting is global, so it is switched off again here and does not carry over into tests of
  // other fixtures run in the same process.
  ~WebExportTest() override { Globals::gWebURLParamsEnabled = false; }

  PuzzleState& State() { return *window->GetPuzzleState(); }

  // Enters each pair through the editor's own widgets, as a user does: the clue in the first
  // field, the answer in the second, then the button for the next entry. The clue may be empty, as
  // the word search test has it.
  void TypeClues(const std::vector<std::pair<QString, QString>>& typed) {
    window->show();
    CluesTab& tab = window->EditorPane().Clues();
    for (const auto& [clue, answer] : typed) {
      QTest::keyClicks(tab.ClueEdit(0), clue);
      QTest::keyClicks(tab.ClueEdit(1), answer);
      tab.NextButton()->click();
    }
  }

  // Makes the puzzle with the editor's button, then paints the preview directly instead of waiting
  // for the event loop, so a test can read the finished grid or export it in its next statement.
  void MakePuzzle() {
    window->EditorPane().MakePuzzleButton()->click();
    window->PreviewPane().HandlePaint(State().mMasterClues, false);
  }

  // Exports into "out" inside the test's temporary folder. No helper makes that folder beforehand,
  // so in most tests the export has to create it. The caller owns the result.
  std::unique_ptr<WebExportResult> Export(const WLMLiveSettings& settings) {
    return WebSaveModule::HandleSave(*window, settings, folder.filePath(QStringLiteral("out")));
  }

  // The path of an exported file; an empty name gives the export folder itself.
  QString Out(const QString& name) const { return QDir(folder.filePath(QStringLiteral("out"))).filePath(name); }

  // GoogleTest builds a new fixture for each test, so each one starts with its own empty folder,
  // which is deleted with the fixture.
  QTemporaryDir folder;
};

TEST_F(WebExportTest, TheFolderHoldsTheFilesNamedAfterTheProjectAndTheResultNamesThem) {
  WLMLiveSettings settings;
  settings.mName = QStringLiteral("Puzzle 1");
  const auto results = Export(settings);
  // This has to be an ASSERT: FlashExportWorked is false for a null result too, so the test stops
  // here before the lines below dereference it.
  ASSERT_TRUE(WebSaveModule::FlashExportWorked(results.get()));
  EXPECT_EQ(results->value("folder").toString(), QDir(folder.filePath("out")).absolutePath());
  EXPECT_EQ(results->value("xmlFileName").toString(), "puzzle-1_puzzle.xml");
  EXPECT_EQ(results->value("swfFileName").toString(), "wlm_live.js");
  EXPECT_EQ(results->value("htmlFileName").toString(), "puzzle-1.html");
  // The result names a backdrop even when none is written; the check further down confirms that no
  // such file exists.
  EXPECT_EQ(results->value("backdropFileName").toString(), "puzzle-1_backdrop.jpg") << "none needed";
  EXPECT_TRUE(QFileInfo::exists(Out("puzzle-1_puzzle.xml")));
  EXPECT_EQ(ReadFile(Out("wlm_live.js")), ReadFile(Resources::Path("web/wlm_live.js")));
  EXPECT_TRUE(QFileInfo::exists(Out("puzzle-1.html")));
  EXPECT_FALSE(QFileInfo::exists(Out("puzzle-1_backdrop.jpg")));
  EXPECT_EQ(WebSaveModule::CurrentWindow(), window.get());
}

TEST_F(WebExportTest, FileNamesFollowTheNameTheSuffixesAndTheQueryPreference) {
  // In the names expected below, letters are lower-cased, the first space becomes a hyphen while a
  // later one stays, and a colon or question mark is dropped. With parameters off, the data file
  // and page get fixed names but the backdrop keeps the project's. For the omegas, two bytes each:
  // 122 x 2 + 11 for "_puzzle.xml", 125 x 2 + 5 for ".html" and 121 x 2 + 13 for "_backdrop.jpg"
  // each come to exactly 255.
  struct Case {
    QString name;
    bool parameters;
    QString xml, html, backdrop;
  } cases[] = {
      {"Puzzle 1", true, "puzzle-1_puzzle.xml", "puzzle-1.html", "puzzle-1_backdrop.jpg"},
      {"", true, "_puzzle.xml", "index.html", "_backdrop.jpg"},
      {"Puzzle 1", false, "puzzle.xml", "index.html", "puzzle-1_backdrop.jpg"},
      {"My Big: Quiz?", true, "my-big quiz_puzzle.xml", "my-big quiz.html", "my-big quiz_backdrop.jpg"},
      // 400 bytes of omegas: the name gives way, each suffix stays whole, within 255 bytes.
      {QString(200, QChar(0x03A9)), true, QString(122, QChar(0x03C9)) + "_puzzle.xml",
       QString(125, QChar(0x03C9)) + ".html", QString(121, QChar(0x03C9)) + "_backdrop.jpg"},
  };
  for (const Case& c : cases) {
    Globals::gWebURLParamsEnabled = c.parameters;
    WLMLiveSettings settings;
    settings.mName = c.name;
    EXPECT_EQ(WebSaveModule::GetPuzzleFileName(settings), c.xml);
    EXPECT_EQ(WebSaveModule::GetHTMLFileName(settings), c.html);
    EXPECT_EQ(WebSaveModule::GetBackdropFileName(settings), c.backdrop);
  }
  // The loop leaves the setting as its last case had it, so it is set here for the names below,
  // whatever case comes last.
  Globals::gWebURLParamsEnabled = true;
  WLMLiveSettings batch;
  batch.mName = "puzzle7";
  // This suffix takes the place of "_puzzle.xml" in the data file's name and leaves the page's
  // name alone.
  batch.mXMLFileNameSuffix = ".xml";
  EXPECT_EQ(WebSaveModule::GetPuzzleFileName(batch), "puzzle7.xml");
  EXPECT_EQ(WebSaveModule::GetHTMLFileName(batch), "puzzle7.html");
}

TEST_F(WebExportTest, FlashExportWorkedOnlyForASuccess) {
  EXPECT_FALSE(WebSaveModule::FlashExportWorked(nullptr));
  // A result without a "success" entry counts as a failure, just like one where it is false.
  const WebExportResult empty;
  EXPECT_FALSE(WebSaveModule::FlashExportWorked(&empty));
  const WebExportResult failed{{"success", false}};
  EXPECT_FALSE(WebSaveModule::FlashExportWorked(&failed));
  // Without a folder to write to there is no result at all, unlike an export that was tried and
  // failed, which returns a result with "success" false.
  EXPECT_EQ(WebSaveModule::HandleSave(*window, WLMLiveSettings(), QString()), nullptr);
}

TEST_F(WebExportTest, AFolderThatCannotBeMadeFailsWithOneMessageAndLeavesNothing) {
  // An ordinary file where the export needs a parent folder: "blocker/web" cannot be created below
  // it.
  QFile blocker(folder.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  WLMLiveSettings settings;
  settings.mName = "Quiz";
  const auto results = WebSaveModule::HandleSave(*window, settings, folder.filePath("blocker/web"));
  ASSERT_NE(results, nullptr);
  EXPECT_FALSE(WebSaveModule::FlashExportWorked(results.get()));
  // A failed export names no files, only the folder and the outcome.
  EXPECT_EQ(results->keys(), (QStringList{"folder", "success"}));
  // The count is asserted before the first message is read, and it also shows that the user is
  // told once, not once for each file that could not be written.
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "Error: Couldn't properly save \"quiz_puzzle.xml\" Check to see that the volume isn't locked or "
            "full, that \"quiz_puzzle.xml\" isn't in use, and that you have sufficient access privileges to "
            "write this file.");
}

TEST_F(WebExportTest, APageThatCannotBeWrittenTakesTheExportsOtherFilesAway) {
  // The default settings have no name, so the page is to be called "index.html". The inner folder
  // keeps the one of that name from being empty. mkpath also creates "out", which the user's own
  // file below needs.
  QDir(folder.path()).mkpath("out/index.html/inside");  // a folder where the page should go
  QFile mine(Out("notes.txt"));
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.close();
  const auto results = Export(WLMLiveSettings());
  EXPECT_FALSE(WebSaveModule::FlashExportWorked(results.get()));
  // Only the page was blocked, so the data file and the player script must be absent because the
  // failed export took them back.
  EXPECT_FALSE(QFileInfo::exists(Out("_puzzle.xml")));
  EXPECT_FALSE(QFileInfo::exists(Out("wlm_live.js")));
  EXPECT_TRUE(QFileInfo::exists(Out("notes.txt"))) << "what the export did not write stays";
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains("\"index.html\""));
}

TEST_F(WebExportTest, TheFoldersFilesThatAreLinksAreReplacedAndWhatTheyPointAtStays) {
  WLMLiveSettings settings;
  settings.mName = "Quiz";
  // The temporary result lives until the end of the full expression, so get() is valid for the
  // length of this call.
  ASSERT_TRUE(WebSaveModule::FlashExportWorked(Export(settings).get()));
  const QStringList names{"quiz_puzzle.xml", "wlm_live.js", "quiz.html"};
  std::map<QString, QByteArray> exported;
  QDir(folder.path()).mkdir("elsewhere");
  for (const QString& name : names) {
    // What the first export wrote is kept as the measure for the second, which uses the same
    // settings and must produce the same bytes.
    exported[name] = ReadFile(Out(name));
    const QString target = QDir(folder.filePath("elsewhere")).filePath(name);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not the export's");
    file.close();
    // QFile::link does not replace an existing file, so the exported one has to go before a link
    // can take its name.
    ASSERT_TRUE(QFile::remove(Out(name)));
    ASSERT_TRUE(QFile::link(target, Out(name)));
  }
  // The second export meets a link at each of its three names. Writing through a link would change
  // the file in "elsewhere", which the loop below would notice by its contents.
  ASSERT_TRUE(WebSaveModule::FlashExportWorked(Export(settings).get()));
  for (const QString& name : names) {
    EXPECT_FALSE(QFileInfo(Out(name)).isSymLink()) << name.toStdString();
    EXPECT_EQ(ReadFile(Out(name)), exported[name]) << name.toStdString();
    EXPECT_EQ(ReadFile(QDir(folder.filePath("elsewhere")).filePath(name)), "not the export's") << name.toStdString();
  }
  EXPECT_EQ(QDir(folder.filePath("out")).entryList(QDir::Files).size(), names.size()) << "no working file is left";
}

// A project name past the system's limit, in letters of two bytes, of other scripts, and of
// letters that grow when lower-cased ("İ" and "Ⱥ" take a byte more): every name the export makes
// fits the system's 255 bytes with its suffix whole, and every file is written. A working file
// that a killed export left in the folder goes with the next export.
TEST_F(WebExportTest, AProjectNamePastTheLimitIsExportedUnderNamesThatFit) {
  // In UTF-8 these take 400, 416, 480, 400 and 400 bytes; the last two grow to 600 when
  // lower-cased. A name measured before lower-casing could therefore still come out too long.
  const QString names[] = {QString(200, QChar(0x03A9)), QString::fromUtf8("Zażółć gęślą jaźń").repeated(16),
                           QString::fromUtf8("שלום").repeated(60), QString(200, QChar(0x0130)),
                           QString(200, QChar(0x023A))};
  for (const QString& name : names) {
    SCOPED_TRACE(name.left(20).toStdString());
    // Each name starts with an emptied folder, so the file count at the end of the pass belongs to
    // that name alone.
    QDir(Out("")).removeRecursively();
    QDir().mkpath(Out(""));
    QFile leftover(Out(".wordloom-0123456789.tmp"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    WLMLiveSettings settings;
    settings.mName = name;
    const auto results = Export(settings);
    ASSERT_TRUE(WebSaveModule::FlashExportWorked(results.get()));
    for (const auto& [key, suffix] : {std::pair{"xmlFileName", "_puzzle.xml"}, std::pair{"htmlFileName", ".html"},
                                      std::pair{"backdropFileName", "_backdrop.jpg"}}) {
      const QString made = results->value(key).toString();
      EXPECT_LE(QFile::encodeName(made).size(), 255) << key;
      // The lower bound shows that the name is cut about as little as possible: the longest suffix
      // here takes 13 bytes, so well over 200 bytes of the project's name must remain.
      EXPECT_GT(QFile::encodeName(made).size(), 240) << key;
      EXPECT_TRUE(made.endsWith(suffix)) << key;
    }
    EXPECT_TRUE(QFileInfo(Out(results->value("xmlFileName").toString())).isFile());
    EXPECT_TRUE(QFileInfo(Out(results->value("htmlFileName").toString())).isFile());
    // The three are the data file, the player script and the page, as no backdrop is needed.
    // Hidden files are listed too because the leftover's name starts with a dot.
    EXPECT_EQ(QDir(Out("")).entryList(QDir::Files | QDir::Hidden).size(), 3) << "the leftover went";
  }
}

TEST_F(WebExportTest, TheCrosswordDataFileNamesEveryPlacedAnswerWithItsCells) {
  window->EditorPane().TitleEdit(0).SetTextNoTextChange(QStringLiteral("Fruit & Nuts"), 0);
  TypeClues({{"Red planet", "mars"}, {"Citrus <fruit>", "orange"}, {"Striped cat", "tiger"},
             {"Sour fruit", "lemon"}, {"Cold season", "winter"}});
  MakePuzzle();
  WLMLiveSettings settings;
  settings.mName = QStringLiteral("A<B");
  // Only the letter limit is set; the answer limit keeps its default, which the file must show as
  // -1.
  settings.mHintLimits->mLetterLimit = 3;
  WebExportContext context{*window, settings};
  const QByteArray data = WebSaveModule::PuzzleDataFile(context);
  const QList<QByteArray> lines = data.split('\n');
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>");
  EXPECT_TRUE(lines[1].startsWith("<WordloomLiveDoc version=\"7.4\" suggestedWLMLVersion=\"1\" puzzleType=\"Crossword\" gridWordCount=\"5\">"));
  EXPECT_EQ(lines[2], "<Title tNum=\"0\" align=\"center\">");
  EXPECT_EQ(lines[3], "<Text>Fruit &amp; Nuts</Text>");
  EXPECT_TRUE(data.contains("<Name>A&lt;B</Name>\n<Settings>\n"));
  EXPECT_TRUE(data.contains("<HintLetterLimit>3</HintLetterLimit>\n<HintAnswerLimit>-1</HintAnswerLimit>"));
  EXPECT_TRUE(data.contains("<HideClues></HideClues>\n<UseClueAccordion>1</UseClueAccordion>\n"
                            "<ClueListPosition>bottom</ClueListPosition>\n<HypeLevel>2</HypeLevel>\n"
                            "<PageColor>0xFFFFFF</PageColor>\n<ControlColor>0x6FA8FF</ControlColor>\n"));
  EXPECT_TRUE(data.contains("<CongratulationsText>Congratulations.\rYou've Won!</CongratulationsText>"));
  EXPECT_TRUE(data.contains("<ShowCurrentLetterText>Show Current Letter</ShowCurrentLetterText>"));
  EXPECT_TRUE(data.contains("<CreateYourOwnPuzzleText>Want to make crossword puzzles?</CreateYourOwnPuzzleText>"));
  EXPECT_FALSE(data.contains("<WordBank>")) << "a crossword without a word bank";
  EXPECT_TRUE(data.endsWith("</Grid>\n</WordloomLiveDoc>\n"));

  Node doc;
  ASSERT_TRUE(Parse(data, doc));
  const Node& root = doc.First("WordloomLiveDoc");
  const Node& grid = root.First("Grid");
  // MaxX() is the last column's index, so the number of columns is one more.
  EXPECT_EQ(grid.attribute("xSize").toInt(), State().mWordGrid.MaxX() + 1);
  EXPECT_EQ(grid.attribute("backdropFileWidth"), "-1");
  // The letter of each grid cell by its coordinates, from which the answers are spelled out again
  // below.
  std::map<std::pair<int, int>, QString> letters;
  for (const Node* cell : grid.All("El"))
    letters[{cell->attribute("x").toInt(), cell->attribute("y").toInt()}] = cell->attribute("ch");
  int pairs = 0;
  QList<int> numbers;
  const ClueList gridClues = window->GetPuzzleEngineManager().mPuzzleEngine->SortCluesForGrid();
  for (const Node* pair : root.First("Clues").All("Pair")) {
    ++pairs;
    numbers << pair->attribute("dNum").toInt();
    // Follows the answer's positions through the grid and joins the letters found there. A
    // position that has no grid cell adds nothing, so the word comes out too short and the
    // comparison fails.
    QString word;
    for (const Node* at : pair->First("AnswerPos").All("El"))
      word += letters[{at->attribute("x").toInt(), at->attribute("y").toInt()}];
    // cNum is an index into the list SortCluesForGrid returns, so it identifies the clue, while
    // dNum is the number the solver sees.
    const ClueAndAnswer& entry = *gridClues[size_t(pair->attribute("cNum").toInt())];
    EXPECT_EQ(word.toLower(), entry.answer);
    EXPECT_EQ(pair->First("ClueText").text, entry.clue);
  }
  EXPECT_GE(pairs, 4);
  // is_sorted accepts equal neighbours, as it must: an across and a down answer starting in the
  // same cell share a number.
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "crossword clues by number";
}

TEST_F(WebExportTest, TheClueTextsCarryTheWordLengthsOnlyWhenTheDocumentShowsThem) {
  // The answers cover each way a length is written: "carson city" gives (6,4), the hyphen in
  // "a-ok" gives (1-2), and a single word such as "orange" gets none.
  TypeClues({{"Nevada capital", "carson city"}, {"Citrus fruit", "orange"}, {"Fine", "a-ok"}});
  MakePuzzle();
  for (const bool lengths : {false, true}) {
    SCOPED_TRACE(lengths);
    // The setting is changed without making the puzzle again, so the lengths have to be added when
    // the data file is written.
    State().mPuzzleSettings->mShowWordLengths = lengths;
    WebExportContext context{*window, WLMLiveSettings()};
    Node doc;
    ASSERT_TRUE(Parse(WebSaveModule::PuzzleDataFile(context), doc));
    QStringList texts;
    for (const Node* pair : doc.First("WordloomLiveDoc").First("Clues").All("Pair"))
      texts << pair->First("ClueText").text;
    // The order of the clues depends on where the engine placed the answers, so the texts are
    // sorted before they are compared.
    texts.sort();
    const QStringList expected = lengths ? QStringList{"Citrus fruit", "Fine (1-2)", "Nevada capital (6,4)"}
                                         : QStringList{"Citrus fruit", "Fine", "Nevada capital"};
    EXPECT_EQ(texts, expected);
  }
}

TEST_F(WebExportTest, CharactersXmlForbidsAreDroppedSoTheDataFileStaysWellFormed) {
  // Two noncharacters, a lone high surrogate, a lone low surrogate and a control character are to
  // go. 0xD800 is followed by "n" and 0xDFFF by the high half of the emoji, so neither finds a
  // partner; the four UTF-8 bytes make a proper surrogate pair.
  const QString title = QStringLiteral("Sun") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + "ny " +
                        QChar(0xDFFF) + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0x01) + "day";
  window->EditorPane().TitleEdit(0).SetTextNoTextChange(title, 0);
  TypeClues({{"Red planet", "mars"}, {"Citrus fruit", "orange"}});
  MakePuzzle();
  WebExportContext context{*window, WLMLiveSettings()};
  const QByteArray data = WebSaveModule::PuzzleDataFile(context);
  Node doc;
  ASSERT_TRUE(Parse(data, doc)) << data.left(300).toStdString();
  // The literal is split before "day" because a hex escape takes in every hex digit that follows,
  // and "d" and "a" are such digits.
  EXPECT_EQ(doc.First("WordloomLiveDoc").First("Title").First("Text").text,
            QString::fromUtf8("Sunny \xF0\x9F\x98\x80" "day")) << "a paired surrogate is a character and stays";
}

TEST_F(WebExportTest, ACellPaintedInTheBackdropColourStaysWellFormedAndKeepsThePlayersMark) {
  TypeClues({{"Red planet", "mars"}, {"Citrus fruit", "orange"}});
  MakePuzzle();
  // Without a backdrop, a blocked cell of the mask that no answer uses is painted in the
  // backdrop colour.
  State().mPuzzleSettings->mBackdropHasSolidColorFill = false;
  // Looks for the first cell, row by row, that the grid has but that holds no letter. Both loop
  // conditions test px, so the search stops at once when it is found.
  int px = -1, py = -1;
  for (int y = 0; y <= State().mWordGrid.MaxY() && px < 0; ++y)
    for (int x = 0; x <= State().mWordGrid.MaxX() && px < 0; ++x)
      if (State().mWordGrid.At(x, y) && State().mWordGrid.At(x, y)->c.isEmpty()) px = x, py = y;
  ASSERT_GE(px, 0);
  State().mGridMask->SetCoordValue(GridCoord(px, py), QStringLiteral("1"));
  // The mask was changed after the puzzle was painted, so the preview is painted again before the
  // export.
  window->PreviewPane().HandlePaint(State().mMasterClues, false);
  WebExportContext context{*window, WLMLiveSettings()};
  const QByteArray data = WebSaveModule::PuzzleDataFile(context);
  Node doc;
  ASSERT_TRUE(Parse(data, doc)) << "a strict XML reader takes the file";
  bool found = false;
  for (const Node* cell : doc.First("WordloomLiveDoc").First("Grid").All("El")) {
    if (cell->attribute("x").toInt() != px || cell->attribute("y").toInt() != py) continue;
    found = true;
    EXPECT_EQ(cell->attribute("ch"), QString(QChar(0xE008))) << "the player's mark of a painted cell";
  }
  // Without this the test would pass even if the painted cell were absent from the data, as the
  // loop would then compare nothing.
  EXPECT_TRUE(found);
}

TEST_F(WebExportTest, TheWordSearchGridCarriesTheFillerLettersThePreviewShows) {
  window->Act_SetPuzzleType(1, false);
  TypeClues({{"", "lion"}, {"", "tiger"}, {"", "zebra"}});
  MakePuzzle();
  WLMLiveSettings settings;
  // A limit is set on purpose so that the 0 expected below can only come from the puzzle being a
  // word search.
  settings.mCheckLimits->mLetterLimit = 5;
  WebExportContext context{*window, settings};
  const QByteArray first = WebSaveModule::PuzzleDataFile(context);
  EXPECT_EQ(WebSaveModule::PuzzleDataFile(context), first) << "the same letters at every export";
  EXPECT_TRUE(first.contains("puzzleType=\"WordSearch\""));
  EXPECT_TRUE(first.contains("<CheckLetterLimit>0</CheckLetterLimit>")) << "a word search checks itself";
  EXPECT_TRUE(first.contains("<ShowCurrentLetterText>Show Next Letter</ShowCurrentLetterText>"));

  Node doc;
  ASSERT_TRUE(Parse(first, doc));
  const Node& grid = doc.First("WordloomLiveDoc").First("Grid");
  // A word search writes an element for each cell, filler letters included, so the count must
  // equal columns times rows.
  const int cells = int(grid.All("El").size());
  EXPECT_EQ(cells, (State().mWordGrid.MaxX() + 1) * (State().mWordGrid.MaxY() + 1)) << "every cell";

  // The HTML grid draws the same letters in the same order.
  const QString html = WebSaveModule::GridTableAsHTML(context);
  // Each cell makes ten characters, "<td>X</td>", so the 200 compared are the first 20 cells,
  // which must stand in the HTML as one unbroken run.
  QString fromData;
  for (const Node* cell : grid.All("El")) fromData += "<td>" + cell->attribute("ch") + "</td>";
  EXPECT_TRUE(html.contains(fromData.left(200)));
}

TEST_F(WebExportTest, ThePageIsFilledInOnePassAndAHostileNameStaysText) {
  WLMLiveSettings settings;
  // The name holds a template placeholder of its own, along with characters special to HTML and to
  // addresses. If the page were filled by one replacement after another, the placeholder inside
  // the name would be replaced as well.
  settings.mName = QStringLiteral("Tom & Jerry's #1 WLM_LIVE_VERSION <script>");
  settings.mPageColor = QColor(0x1A, 0x2B, 0x3C);
  settings.mHypeLevel = 1;
  WebExportContext context{*window, settings};
  // A small made-up template with bars between its parts, so each expectation below can tell where
  // one replacement ends and the next begins.
  const QString page = WebSaveModule::PageFromTemplate(
      context,
      "<title>WLM_LIVE_PUZZLE_TITLE</title>|WLM_LIVE_NO_FLASH_PROMO|#FEFDFC|"
      "<div data-movie=\"wlm_live.swf\" data-height=\"000676px\">|WLM_LIVE_VERSION|WLM_LIVE_PUZZLE_DATA",
      "<x/>");
  EXPECT_TRUE(page.startsWith("<title>Tom &amp; Jerry's #1 WLM_LIVE_VERSION &lt;script&gt;</title>|"))
      << page.toStdString();
  EXPECT_TRUE(page.contains("|<br/>\rWant to make crossword puzzles?|#1A2B3C|"));
  // The name passes through three steps: as a file name it is lower-cased, gets one hyphen and
  // loses the angle brackets; as a query value "&", the space, the apostrophe and "#" become %26,
  // %20, %27 and %23; and in the HTML attribute the "&" between the parameters is written as
  // &amp;.
  EXPECT_TRUE(page.contains(
      "data-movie=\"wlm_live.swf?version=7.4&amp;puzzleFileName=tom-%26%20jerry%27s%20%231%20wlm_live_version%20script_puzzle.xml\""))
      << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("data-height=\"%1\"").arg(WebSaveModule::PlayerHeight(context))));
  // The puzzle data is embedded as Base64, so its angle brackets and quotes cannot break the
  // markup around it.
  EXPECT_TRUE(page.endsWith("|7.4|" + QString::fromLatin1(QByteArray("<x/>").toBase64())));
  EXPECT_EQ(WebSaveModule::PlayerHeight(context), window->GetPageRenderer().WebCluesStartPos() + 188);

  // The same context is used again, so the expectation below holds only if the context sees a
  // change made to the settings after it was built.
  settings.mHypeLevel = 0;
  EXPECT_EQ(WebSaveModule::PageFromTemplate(context, "[WLM_LIVE_NO_FLASH_PROMO][WLM_LIVE_AFTER_PUZZLE_HTML]", ""), "[][]");
  // With parameters off, the movie's address stays bare, without version or file name.
  Globals::gWebURLParamsEnabled = false;
  EXPECT_EQ(WebSaveModule::PageFromTemplate(context, "wlm_live.swf", ""), "wlm_live.swf");
  Globals::gWebURLParamsEnabled = true;
}

// The backdrop picture holds two pixels a point each way, for screens at 200 %; the page without
// its script shows it over the grid's size in CSS pixels, a point each, as before.
TEST_F(WebExportTest, TheBackdropPictureHoldsTwoPixelsAPointAndIsShownAtTheGridsSize) {
  PuzzleSettings& puzzle = *State().mPuzzleSettings;
  int width = 0;
  int height = 0;
  WebSaveModule::GetGridSizeInPixels(*window, width, height);
  const QColor red(200, 10, 10);
  struct Case {
    const char* name;
    bool picture;
  };
  // The colour comes first, then the picture. Both passes work on the same document and write to
  // the same file names, so the second export also replaces the first one's files.
  for (const Case& c : {Case{"a colour on a shaped grid", false}, Case{"a picture", true}}) {
    SCOPED_TRACE(c.name);
    puzzle.mBackdropHasSolidColorFill = !c.picture;
    puzzle.mBackdropColor = red;
    puzzle.mBackdropHasImageFill = c.picture;
    if (c.picture) {
      auto picture = std::make_shared<QImage>(width + 1, height + 1, QImage::Format_RGB32);
      picture->fill(red);
      puzzle.mBackdropImage = picture;
      puzzle.mImagePlacement = 3;
    }
    State().mGridMask->SetCoordValue(GridCoord(0, 0), QStringLiteral("2"));
    // Checked first, so that a missing picture later means the export failed to write it and not
    // that none was due.
    ASSERT_TRUE(WebSaveModule::ShouldSaveBackdrop(*window));
    WLMLiveSettings settings;
    settings.mName = "Quiz";
    const auto results = Export(settings);
    ASSERT_TRUE(WebSaveModule::FlashExportWorked(results.get()));
    EXPECT_EQ(results->value("backdropFileName").toString(), "quiz_backdrop.jpg");
    const QImage picture(Out("quiz_backdrop.jpg"));
    EXPECT_EQ(picture.size(), QSize(width, height) * 2);
    // A point just inside the bottom right corner, to show that the fill reaches the far edge. The
    // bound is loose because JPEG does not keep colours exactly; the red painted is 200.
    EXPECT_GT(qRed(picture.pixel(2 * width - 3, 2 * height - 3)), 150);
    // At two pixels a point the first cell is twice its block size wide and high, so the block
    // size itself is the cell's middle. Green separates the two outcomes clearly: 10 in the fill,
    // 255 in white.
    EXPECT_GT(qGreen(picture.pixel(puzzle.mBlockWidth, puzzle.mBlockHeight)), 200) << "hidden cell white";
    EXPECT_TRUE(ReadFile(Out("quiz_puzzle.xml")).contains("backdropType=\"2\""));
    const QString table = QString::fromUtf8(ReadFile(Out("quiz.html")));
    // Only a picture is put behind the table of the page; with a plain colour the same text must
    // be absent, so the search result is compared with the case.
    EXPECT_EQ(table.contains(QStringLiteral("<table background=\"quiz_backdrop.jpg\" style=\"background-size: %1px %2px\">")
                                 .arg(width)
                                 .arg(height)),
              c.picture);
  }
}

TEST_F(WebExportTest, TheBackdropOfAGridWiderThanTheSharpLimitHoldsAPixelAPoint) {
  PuzzleSettings& puzzle = *State().mPuzzleSettings;
  // Integer division rounds down, so one more is added to get the grid past the limit. With a
  // limit of 1000 and 15 columns, for example, 1000 / 15 gives 66, and 67 x 15 = 1005.
  puzzle.mBlockWidth = WebSaveModule::kSharpBackdropMostPoints / (State().mWordGrid.MaxX() + 1) + 1;
  puzzle.mBackdropHasSolidColorFill = true;
  puzzle.mBackdropColor = QColor(200, 10, 10);
  State().mGridMask->SetCoordValue(GridCoord(0, 0), QStringLiteral("2"));
  int width = 0;
  int height = 0;
  WebSaveModule::GetGridSizeInPixels(*window, width, height);
  ASSERT_GT(width, WebSaveModule::kSharpBackdropMostPoints);
  WLMLiveSettings settings;
  settings.mName = "Wide";
  ASSERT_TRUE(WebSaveModule::FlashExportWorked(Export(settings).get()));
  // Both sides drop to one pixel a point, although only the width was made to exceed the limit.
  EXPECT_EQ(QImage(Out("wide_backdrop.jpg")).size(), QSize(width, height));
}

}  // namespace

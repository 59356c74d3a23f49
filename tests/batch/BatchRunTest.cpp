// Whole batch runs through the access window and the command line, on the program's own
// application object with real document windows made from real templates.
#include "application/AboutBox.h"
#include "batch/BatchAccessWindow.h"
#include "batch/BatchCommandLine.h"
#include "batch/BatchExports.h"
#include "batch/BatchSettings.h"
#include "batch/QuorvelBatch.h"
#include "pdf/Enums.h"
#include "render/PageSetup.h"
#include "tests/application/AppFixture.h"
#include "tests/pdf/PDFTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

// Records every export; PDFs are written for real unless told to fail, web folders get a movie
// and a page of their own.
class RecordingExports : public BatchExports {
 public:
  struct Call {
    QString path;
    int layout = -1;
    bool answers = false;
    int leftMargin = -1;
    QString colourSpace;
  };
  bool XPortPDF(MainWindow& window, const QString& path, int layout, bool answers, QString& error) override {
    calls.push_back({path, layout, answers, window.GetPageSetup().LeftMargin(), Enums::GetDefaultColorSpace()});
    if (QFileInfo(path).fileName() == failing) {
      error = "disk full";
      return false;
    }
    return real.XPortPDF(window, path, layout, answers, error);
  }
  BatchWebResult HandleSave(MainWindow&, const BatchWebSettings& settings, const QString& folder) override {
    web.push_back(settings);
    webFolders.push_back(folder);
    BatchWebResult result;
    result.folder = folder;
    result.swfFileName = "player.swf";
    result.htmlFileName = settings.mName + settings.mHTMLFileNameSuffix;
    result.puzzleContentHTML = "<p>content of " + settings.mName + "</p>";
    for (const QString& name : {result.swfFileName, result.htmlFileName}) {
      QFile file(QDir(folder).filePath(name));
      file.open(QIODevice::WriteOnly);
      file.write("full player page");
    }
    result.success = true;
    return result;
  }

  RenderBatchExports real;
  QString failing;
  std::vector<Call> calls;
  std::vector<BatchWebSettings> web;
  QStringList webFolders;
  Seam::StandIn<BatchExports> installed{*this};
};

class BatchRunTest : public AppFixture {
 protected:
  BatchRunTest() {
    Globals::gThreaded = false;
    Globals::gUseNextGenPuzzleEngine = false;
    QDir(batch.path()).mkdir("Templates");
  }
  ~BatchRunTest() override {
    if (BatchAccessWindow* window = BatchAccessWindow::Existing()) delete window;
    QuorvelBatch::mPuzzleCompletionURL.clear();
    Globals::gTolvannePassCode.clear();
    Globals::gQuorvelPassCode.clear();
    Globals::gBatchPrefillUserName.clear();
  }

  void Template(const QString& name) {
    QFile::copy(Resources::Path("Wordloom New.wlz"), QDir(batch.path()).filePath("Templates/" + name));
  }
  QString CommandFile(const QString& name, const QByteArray& text) {
    const QString path = QDir(batch.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
  }
  QString Out(const QString& relative) const { return QDir(batch.path()).filePath(relative); }
  static QString ReadText(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
  }
  // The access window with the codes "alpha" (first mode) and "beta" (second mode).
  BatchAccessWindow& AccessWindow() {
    BatchAccessWindow& window = BatchAccessWindow::Shared();
    Globals::gTolvannePassCode = BatchSettings::PassCodeDigest("alpha");
    Globals::gQuorvelPassCode = BatchSettings::PassCodeDigest("beta");
    window.show();
    return window;
  }
  void Press(BatchAccessWindow& window, const QString& code) {
    window.PassCodeField()->setText(code);
    window.SetupBatchButton()->click();
  }

  QTemporaryDir batch;
};

const QByteArray kAnimals =
    "Animals 24 12 12\r\nAt the Zoo\r\nlion\r\ntiger\r\nzebra\r\nmonkey\r\n"
    "Top 10 Birds 32 15 15\r\n\r\nrobin\r\nsparrow\r\neagle\r\nhawk\r\n";

TEST_F(BatchRunTest, FirstModeWritesCheckedPdfsAndItsLogAndPutsTheProgramBack) {
  Template("12x12Template.wlz");
  Template("15x15Template.wlz");
  openDialogs.WillChoose(CommandFile("Animals.txt", kAnimals));
  app.Log().mLogFile = "/before/log.txt";
  const QString colourSpace = Enums::GetDefaultColorSpace();
  Press(AccessWindow(), "ALPHA");

  ASSERT_EQ(openDialogs.Requests().size(), 1u);
  EXPECT_EQ(openDialogs.Requests()[0].Title, "Open Batch Command File - Tolvanne");
  EXPECT_EQ(speaker.Spoken(), QStringList{"Success"});
  const QString qpdf = QStandardPaths::findExecutable("qpdf");
  for (const char* file : {"Animals out/PDF Puzzles/001.pdf", "Animals out/PDF Keys/001K.pdf",
                           "Animals out/PDF Puzzles/002.pdf", "Animals out/PDF Keys/002K.pdf"}) {
    ASSERT_TRUE(QFileInfo(Out(file)).isFile()) << file;
    if (!qpdf.isEmpty()) {
      EXPECT_EQ(QProcess::execute(qpdf, {"--check", Out(file)}), 0) << file;
    }
  }
  EXPECT_EQ(ReadText(Out("Animals out/Animals out Log.txt")),
            ": \r\nPuzzle #1 = Animals\r\nAt the Zoo\r\n"
            ": Puzzle #1 not enough words -- expected 24 got -- 4\r\n"
            ": \r\nPuzzle #2 = Top 10 Birds\r\n"
            ": Puzzle #2 not enough words -- expected 32 got -- 4\r\n");
  // The run's windows are closed; the program may have opened its untitled window meanwhile.
  for (MainWindow* window : app.MainWindows()) {
    EXPECT_FALSE(window->EditorPane().TitleEdit(0).GetText(0).contains("PUZZLE #"));
    EXPECT_FALSE(window->GetDirtyFlag());
  }
  EXPECT_EQ(app.Log().mLogFile, "/before/log.txt");
  EXPECT_EQ(Enums::GetDefaultColorSpace(), colourSpace);
  EXPECT_NE(BatchAccessWindow::Existing(), nullptr) << "the access window stays";
}

// A command file in UTF-8 with Greek, Polish and Czech: the batch's PDFs give the letters back,
// drawn with embedded font subsets.
TEST_F(BatchRunTest, BatchPdfsCarryLettersBeyondMacRoman) {
  Template("12x12Template.wlz");
  const QString file = CommandFile(
      "Letters.txt", "\xEF\xBB\xBF\xCE\x96\xCF\x8E\xCE\xB1 24 12 12\r\n\xC5\xBB\xC3\xB3\xC5\x82w i \xC5\x99eka\r\n"
                     "\xC5\xBC\xC3\xB3\xC5\x82w\r\n\xC5\x99eka\r\n\xCE\xBB\xCE\xAD\xCE\xBF\xCE\xBD\xCF\x84\xCE\xB1\xCF\x82\r\nzebra\r\n");
  BatchCommandLine::Run({file, std::nullopt});
  for (const char* name : {"Letters out/PDF Puzzles/001.pdf", "Letters out/PDF Keys/001K.pdf"}) {
    SCOPED_TRACE(name);
    const OutsideCheck check = CheckWithOutsidePrograms(Out(name));
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    // The template sets the titles in capitals.
    for (const char* text : {"\xCE\x96\xCE\x8F\xCE\x91", "\xC5\xBB\xC3\x93\xC5\x81W I"}) {
      EXPECT_TRUE(check.extractedText.contains(QString::fromUtf8(text)))
          << text << check.extractedText.toStdString();
    }
    EXPECT_TRUE(check.fontList.contains(QRegularExpression("Identity-H +yes yes yes")))
        << check.fontList.toStdString();
  }
}

TEST_F(BatchRunTest, FirstModeKeysAreCmykWithoutMarginsAndFailuresAreCountedAndReported) {
  Template("12x12Template.wlz");
  Template("15x15Template.wlz");
  RecordingExports exports;
  exports.failing = "001.pdf";
  const QString file = CommandFile("Birds.txt", "Top 10 Birds 32 15 15\n\nrobin\neagle\nOther 5 5 5\n\nowl\n");
  EXPECT_EQ(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::PuzzleFailed);

  ASSERT_EQ(exports.calls.size(), 4u);
  const int margin = PageSetup().LeftMargin();
  // Numbered format: the key has no margins, the window keeps its own for what follows.
  EXPECT_EQ(exports.calls[0].leftMargin, margin);
  EXPECT_EQ(exports.calls[1].leftMargin, 0);
  EXPECT_EQ(exports.calls[1].layout, 2);
  EXPECT_TRUE(exports.calls[1].answers);
  EXPECT_EQ(exports.calls[1].colourSpace, "CMYK");
  // The other format takes the plain values, not those of the puzzle before.
  EXPECT_EQ(exports.calls[3].leftMargin, margin);
  EXPECT_EQ(exports.calls[3].layout, 0);
  const QString log = ReadText(Out("Birds out/Birds out Log.txt"));
  EXPECT_TRUE(log.contains(": Puzzle #1 couldn't write 001.pdf: disk full\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains(": Puzzle #2 unexpected template format -- count= 5 width= 5 height= 5\r\n"));
  EXPECT_TRUE(log.endsWith(": 1 of 2 puzzles failed.\r\n"));
}

TEST_F(BatchRunTest, SecondModeWritesItsFolderTreeWebFilesAndPrefixedLog) {
  Template("PuzzleTemplate_Offline.wlz");
  Template("PuzzleTemplate_Online.wlz");
  RecordingExports exports;
  openDialogs.WillChoose(CommandFile(
      "Spring.txt", "Q-17\nRivers [2 - 4] (9 x 9)\n\nnile\triver\nrhine\tGerman river\namazon\tlong\n"
                    "../x\nLakes [1-2](7x7)\n\nerie\tlake\n"));
  Globals::gWebURLParamsEnabled = true;
  BatchAccessWindow& window = AccessWindow();
  window.PassCodeField()->setText("Beta");
  EXPECT_EQ(window.height(), 122);
  window.PuzzleCompletionURLField()->setText("javascript:alert(1)");
  window.SetupBatchButton()->click();

  EXPECT_EQ(openDialogs.Requests().at(0).Title, "Open Batch Command File - Quorvel");
  EXPECT_EQ(speaker.Spoken(), QStringList{"Success"});
  for (const char* file : {"Q-17/x/1.pdf", "Q-17/x/3key.pdf", "Q-17/w/2.pdf", "Q-17/wb/2key.pdf",
                           ".._x/x/1.pdf", "reference.html", "player.swf"}) {
    EXPECT_TRUE(QFileInfo(Out(QString("Spring out/") + file)).isFile()) << file;
  }
  EXPECT_FALSE(QFileInfo(Out("x")).exists()) << "the identifier stays inside the output folder";
  // Every key without margins, in layout 3 with the answers; puzzles keep the template's margins.
  for (const RecordingExports::Call& call : exports.calls) {
    const bool key = call.path.endsWith("key.pdf");
    EXPECT_EQ(call.leftMargin, key ? 0 : PageSetup().LeftMargin()) << call.path.toStdString();
    EXPECT_EQ(call.layout, key ? 3 : 0);
    EXPECT_EQ(call.answers, key);
  }
  ASSERT_EQ(exports.web.size(), 18u);
  EXPECT_EQ(exports.web[0].mName, "puzzle1");
  EXPECT_EQ(exports.web[0].mPuzzleCompletionURL, "") << "only http(s) addresses reach the web data";
  EXPECT_EQ(exports.web[0].mPuzzleCompletionGETorPOST, "POST");
  EXPECT_EQ(exports.web[0].mPuzzleCompletionVars, "is_complete=1");
  EXPECT_FALSE(QFileInfo(Out("Spring out/Q-17/x/player.swf")).exists()) << "the first block's movie moved";
  EXPECT_TRUE(QFileInfo(Out("Spring out/.._x/x/player.swf")).exists());
  EXPECT_EQ(ReadText(Out("Spring out/Q-17/x/puzzle2.html")), "<p>content of puzzle2</p>");
  EXPECT_EQ(ReadText(Out("Spring out/reference.html")), "full player page");
  const QString log = ReadText(Out("Spring out/Spring out Log.txt"));
  EXPECT_TRUE(log.contains("Q-17: Processing Puzzle [Rivers]\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains("Q-17: Try to fit = 2\r\n\r\nQ-17.1.x.pdf: Try to fit = 2\r\n"));
  EXPECT_TRUE(log.contains("Q-17.3.w.swf: \r\n\r\n\r\n../x: Processing Puzzle [Lakes]\r\n"));
  EXPECT_FALSE(QuorvelBatch::mInQuorvel);
}

TEST_F(BatchRunTest, SecondModeWithoutUrlParametersWritesOneFolderPerVersion) {
  Template("PuzzleTemplate_Offline.wlz");
  Template("PuzzleTemplate_Online.wlz");
  RecordingExports exports;
  const QString file = CommandFile("S.txt", "Q\nA [1 - 2] (6 x 6)\n\nnile\triver\n");
  Globals::gWebURLParamsEnabled = false;
  EXPECT_EQ(BatchCommandLine::Run({file, Out("elsewhere")}), BatchCommandLine::AllMade);
  ASSERT_EQ(exports.webFolders.size(), 9u);
  EXPECT_TRUE(exports.webFolders[0].endsWith("elsewhere/Q/x/1"));
  EXPECT_TRUE(exports.webFolders[1].endsWith("elsewhere/Q/x/2"));
  EXPECT_TRUE(QFileInfo(Out("elsewhere/S out Log.txt")).isFile());
}

TEST_F(BatchRunTest, SecondModeWritesRealWebFoldersThroughTheProgramsWebExport) {
  Template("PuzzleTemplate_Offline.wlz");
  Template("PuzzleTemplate_Online.wlz");
  Globals::gWebURLParamsEnabled = true;
  QuorvelBatch::mPuzzleCompletionURL = "https://example.com/done";
  const QString file = CommandFile("W.txt", "Q\nRivers [1 - 2] (6 x 6)\n\nnile\triver\n");
  EXPECT_EQ(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::AllMade);

  const QString log = ReadText(Out("W out/W out Log.txt"));
  EXPECT_FALSE(log.contains("couldn't")) << log.toStdString();
  EXPECT_FALSE(log.contains("failed")) << log.toStdString();
  // The first block's player and complete page move up into the output folder.
  EXPECT_TRUE(QFileInfo(Out("W out/wlm_live.js")).isFile());
  EXPECT_FALSE(QFileInfo(Out("W out/Q/x/wlm_live.js")).exists());
  EXPECT_TRUE(ReadText(Out("W out/reference.html")).contains("wlm_live.js"));
  for (const char* name : {"x/puzzle1", "x/puzzle2", "x/puzzle3", "w/puzzle2", "wb/puzzle3"}) {
    const QString data = ReadText(Out(QString("W out/Q/") + name + ".xml"));
    EXPECT_TRUE(data.contains("is_complete=1")) << name;
    EXPECT_TRUE(data.contains("https://example.com/done")) << name;
    // The page in the variant folder holds the plain puzzle content only.
    const QString page = ReadText(Out(QString("W out/Q/") + name + ".html"));
    EXPECT_TRUE(page.contains("<table")) << name;
    EXPECT_TRUE(page.contains("Rivers")) << name;
    EXPECT_FALSE(page.contains("wlm_live.js")) << name;
  }
}

TEST_F(BatchRunTest, AnIdentifierThatIsAFileSkipsItsBlockAndFails) {
  Template("PuzzleTemplate_Offline.wlz");
  Template("PuzzleTemplate_Online.wlz");
  RecordingExports exports;
  QDir().mkpath(Out("S out"));
  CommandFile("S out/Q", "in the way");
  const QString file = CommandFile("S.txt", "Q\nA [1 - 2] (6 x 6)\n\nnile\triver\n");
  EXPECT_EQ(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::PuzzleFailed);
  EXPECT_TRUE(exports.calls.empty());
  EXPECT_TRUE(ReadText(Out("S out/S out Log.txt")).contains("the block is skipped"));
}

TEST_F(BatchRunTest, ACancelledSaveQuestionStopsTheRunAndTheUsersWindowStays) {
  MainWindow& own = NewWindow();
  own.SetDirtyFlag();
  dialogs.WillAnswer(MessageButton::Cancel);
  Press(AccessWindow(), "alpha");
  EXPECT_TRUE(openDialogs.Requests().empty()) << "no run without its open documents closed";
  ASSERT_EQ(app.MainWindows().size(), 1u);
  EXPECT_EQ(app.MainWindows()[0], &own);
}

TEST_F(BatchRunTest, MissingTemplatesAndUnreadableFilesRunNothing) {
  const QString file = CommandFile("A.txt", kAnimals);
  QDir(Out("Templates")).removeRecursively();
  openDialogs.WillChoose(file);
  Press(AccessWindow(), "alpha");
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "No batch template files\n\nWordloom expects a folder called \"Templates\"with 2 files called "
            "\"12x12Template.wlz\" and \"15x15Template.wlz\".");
  EXPECT_FALSE(QFileInfo(Out("A out")).exists());
  EXPECT_TRUE(speaker.Spoken().isEmpty());
  EXPECT_EQ(BatchCommandLine::Run({Out("none.txt"), std::nullopt}), BatchCommandLine::NotRun);
  EXPECT_EQ(BatchCommandLine::Run({QString(), std::nullopt}), BatchCommandLine::NotRun);
}

TEST_F(BatchRunTest, TheAccessWindowFollowsThePassCode) {
  BatchAccessWindow& window = AccessWindow();
  EXPECT_EQ(window.windowTitle(), "Batch Services Access");
  EXPECT_EQ(window.size(), QSize(521, 86));
  QTest::keyClicks(window.PassCodeField(), "bet");
  EXPECT_FALSE(window.PuzzleCompLabel()->isVisibleTo(&window));
  QTest::keyClicks(window.PassCodeField(), "a");
  EXPECT_EQ(window.height(), 122);
  EXPECT_TRUE(window.PuzzleCompletionURLField()->isVisibleTo(&window));
  EXPECT_EQ(window.SetupBatchButton()->y(), 82);
  QTest::keyClicks(window.PassCodeField(), "x");
  EXPECT_EQ(window.height(), 86);
  window.SetupBatchButton()->click();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "Invalid PassCode");
  EXPECT_TRUE(openDialogs.Requests().empty());
}

TEST_F(BatchRunTest, OptionClickOnTheAboutBoxOpensTheAccessWindow) {
  auto* about = new AboutBox();
  about->show();
  keyboard.SetModifiers(Qt::AltModifier | Qt::ShiftModifier);
  QTest::mouseClick(about->BatchCanvas(), Qt::LeftButton);
  EXPECT_EQ(BatchAccessWindow::Existing(), nullptr);
  keyboard.SetModifiers(Qt::AltModifier);
  QTest::mouseClick(about->BatchCanvas(), Qt::LeftButton);
  ASSERT_NE(BatchAccessWindow::Existing(), nullptr);
  EXPECT_TRUE(BatchAccessWindow::Existing()->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

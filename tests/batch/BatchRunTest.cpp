// Whole batch runs through the access window, the command line and the program itself, on the
// program's own application object with real document windows made from real templates. The
// results are judged as their readers see them: PDFs by qpdf, pdftoppm and pdftotext, web
// folders by their files.
#include "application/AboutBox.h"
#include "batch/BatchAccessWindow.h"
#include "batch/BatchCommandLine.h"
#include "batch/BatchOutput.h"
#include "batch/BatchSettings.h"
#include "batch/QuorvelBatch.h"
#include "batch/TolvanneBatch.h"
#include "framework/AtomicFile.h"
#include "framework/SystemLog.h"
#include "pdf/Enums.h"
#include "tests/application/AppFixture.h"
#include "tests/pdf/PDFTestSupport.h"
#include "tests/web/FolderServer.h"
#include "tests/web/HeadlessChromium.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <map>
#include <set>

namespace {

struct Grid {
  int columns = 0;
  int rows = 0;
  bool operator==(const Grid& other) const { return columns == other.columns && rows == other.rows; }
};

std::ostream& operator<<(std::ostream& out, const Grid& grid) {
  return out << grid.columns << " x " << grid.rows;
}

// The number of groups the values fall into, values less than a few points apart being one.
int Groups(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  int groups = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i == 0 || values[i] - values[i - 1] > 4) ++groups;
  }
  return groups;
}

// The letter grid on a word search's first page, as pdftotext finds it: every cell holds one
// capital letter standing alone, so the columns and rows of those letters are the grid's.
Grid WordSearchGrid(const QString& pdf) {
  QProcess process;
  process.start("pdftotext", {"-f", "1", "-l", "1", "-bbox", pdf, "-"});
  process.waitForFinished(-1);
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([A-Z])</word>)re");
  std::vector<double> xs;
  std::vector<double> ys;
  for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromUtf8(process.readAllStandardOutput()))) {
    xs.push_back((match.captured(1).toDouble() + match.captured(3).toDouble()) / 2);
    ys.push_back((match.captured(2).toDouble() + match.captured(4).toDouble()) / 2);
  }
  return {Groups(xs), Groups(ys)};
}

// The grid size a web puzzle's data file gives the player.
Grid DataFileGrid(const QString& xml) {
  QFile file(xml);
  file.open(QIODevice::ReadOnly);
  static const QRegularExpression grid(R"re(<Grid xSize="(\d+)" ySize="(\d+)")re");
  const QRegularExpressionMatch match = grid.match(QString::fromUtf8(file.readAll()));
  return {match.captured(1).toInt(), match.captured(2).toInt()};
}

// The first row of a rendered page with ink on it.
int TopInkRow(const QImage& page) {
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) < 128) return y;
    }
  }
  return -1;
}

// Whether qpdf finds the file a sound PDF, or without qpdf whether it is a whole one.
bool SoundPDF(const QString& path) {
  if (QStandardPaths::findExecutable("qpdf").isEmpty()) return BatchOutput::PDFProblem(path).isEmpty();
  QProcess qpdf;
  qpdf.start("qpdf", {"--check", path});
  qpdf.waitForFinished(-1);
  return qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0;
}

struct ProgramRun {
  int exitCode = -1;
  QString errors;
};

// The program itself, as its user starts it on the command line. A run that has not ended after
// ten minutes waits for an answer nobody gives: it is stopped and fails.
ProgramRun RunWordloom(const QStringList& arguments) {
  QProcess process;
  process.start(WORDLOOM_PROGRAM, arguments);
  if (!process.waitForFinished(10 * 60 * 1000)) {
    process.kill();
    process.waitForFinished(-1);
    return {-1, QStringLiteral("The run did not end.")};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

// The lines of standard error the program did not write: a run that could be made writes its
// outcome line and nothing else.
QStringList ForeignLines(const QString& errors) {
  static const QRegularExpression outcome(
      R"(^(Success|Failure): \d+ puzzles?, \d+ failed(, \d+ with words left out)?; results in .+$)");
  QStringList foreign;
  for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (!outcome.match(line).hasMatch()) foreign << line;
  }
  return foreign;
}

QByteArray Lines(const QStringList& lines) { return lines.join('\n').toUtf8() + '\n'; }

// Every file under the folder by its path inside it, in order.
QStringList FilesUnder(const QString& folder) {
  QStringList files;
  QDirIterator all(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (all.hasNext()) files << QDir(folder).relativeFilePath(all.next());
  files.sort();
  return files;
}

// The order in which a log tells of its puzzles: the prefixes of its lines and the first mode's
// "Puzzle #N =" lines, each run of equal ones counted once.
QStringList LogOrder(const QByteArray& log) {
  static const QRegularExpression puzzleLine(R"(^: (Puzzle #\d+) = )");
  QStringList order;
  for (const QByteArray& line : log.split('\n')) {
    const QString text = QString::fromLatin1(line);
    const QRegularExpressionMatch match = puzzleLine.match(text);
    const QString tag = match.hasMatch() ? match.captured(1) : text.section(QLatin1Char(':'), 0, 0);
    if (!text.contains(QLatin1Char(':')) || (!order.isEmpty() && order.last() == tag)) continue;
    order << tag;
  }
  return order;
}

const QStringList kAnimalWords{"lion", "tiger", "zebra", "monkey", "otter", "camel", "hippo", "panda"};
const QStringList kLongEntries{
    "aardvarks\ta", "abandoned\tb", "abasement\tc", "abatement\td", "abdicated\te", "abdominal\tf", "abducting\tg",
    "aberrance\th", "abhorrent\ti", "abidingly\tj", "abolished\tk", "abominate\tl", "aborigine\tm", "abounding\tn",
    "abrasives\to", "abridging\tp", "abrogated\tq", "abruptest\tr", "abscessed\ts", "absconded\tt"};
const QStringList kRiverEntries{"nile\tAfrican river", "rhine\tGerman river", "amazon\tBrazilian river",
                                "danube\tVienna's river", "volga\tRussian river", "thames\tLondon's river"};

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
    TolvanneBatch::mNumberedFormat = false;
    TolvanneBatch::mExportLayout = 0;
    Globals::gTolvannePassCode.clear();
    Globals::gQuorvelPassCode.clear();
    Globals::gBatchPrefillUserName.clear();
  }

  void Template(const QString& name) {
    QFile::copy(Resources::Path("Wordloom New.wlz"), QDir(batch.path()).filePath("Templates/" + name));
  }
  void FirstModeTemplates() {
    Template("12x12Template.wlz");
    Template("15x15Template.wlz");
  }
  void SecondModeTemplates() {
    Template("PuzzleTemplate_Offline.wlz");
    Template("PuzzleTemplate_Online.wlz");
  }
  QString CommandFile(const QString& name, const QByteArray& text) {
    const QString path = QDir(batch.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
  }
  QString Out(const QString& relative) const { return QDir(batch.path()).filePath(relative); }
  static QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }
  static QString ReadText(const QString& path) { return QString::fromUtf8(ReadBytes(path)); }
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

TEST_F(BatchRunTest, TheProgramMakesTheFirstModesPuzzlesAtTheirSizesWithAWindowsLatin1Log) {
  FirstModeTemplates();
  const QString file = CommandFile("Series.txt", Lines(QStringList{"Café 24 12 12", "At the Zoo"} + kAnimalWords +
                                                       QStringList{"Kőrös 32 15 15", ""} + kAnimalWords));
  const ProgramRun run = RunWordloom({"--batch", file, "--output", Out("series")});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.errors.contains("Success: 2 puzzles, 0 failed")) << run.errors.toStdString();
  EXPECT_EQ(ForeignLines(run.errors), QStringList()) << run.errors.toStdString();

  const struct {
    const char* puzzle;
    const char* key;
    Grid grid;
  } puzzles[] = {{"001.pdf", "001K.pdf", {12, 12}}, {"002.pdf", "002K.pdf", {15, 15}}};
  for (const auto& puzzle : puzzles) {
    const QString page = Out(QString("series/PDF Puzzles/") + puzzle.puzzle);
    const QString key = Out(QString("series/PDF Keys/") + puzzle.key);
    EXPECT_TRUE(SoundPDF(page)) << puzzle.puzzle;
    EXPECT_TRUE(SoundPDF(key)) << puzzle.key;
    EXPECT_EQ(WordSearchGrid(page), puzzle.grid) << puzzle.puzzle;
    EXPECT_EQ(WordSearchGrid(key), puzzle.grid) << puzzle.key;
  }
  const QByteArray log = ReadBytes(Out("series/Series out Log.txt"));
  EXPECT_TRUE(log.startsWith(": \r\nPuzzle #1 = Caf\xE9\r\nAt the Zoo\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains(": \r\nPuzzle #2 = K?r\xF6s\r\n")) << log.toStdString();
  EXPECT_FALSE(log.contains("failed")) << log.toStdString();
}

TEST_F(BatchRunTest, TheProgramMakesEveryVersionOfTheSecondModeAtItsSize) {
  SecondModeTemplates();
  const QString file = CommandFile(
      "Spring.txt", Lines(QStringList{"Q-12", "Rivers [2 - 6] (12 x 12)", ""} + kRiverEntries +
                          QStringList{"Q-15", "Lakes [2-6](15x15)", "of the world"} + kRiverEntries));
  const ProgramRun run = RunWordloom({"--batch", file, "--output", Out("spring")});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(ForeignLines(run.errors), QStringList()) << run.errors.toStdString();

  for (const auto& [block, size] : {std::pair{QString("Q-12"), 12}, std::pair{QString("Q-15"), 15}}) {
    for (const QString variant : {"x", "w", "wb"}) {
      for (int version = 1; version <= 3; ++version) {
        const QString folder = Out(QString("spring/%1/%2/").arg(block, variant));
        const std::string where = QString("%1/%2/%3").arg(block, variant).arg(version).toStdString();
        EXPECT_TRUE(SoundPDF(folder + QString("%1.pdf").arg(version))) << where;
        EXPECT_TRUE(SoundPDF(folder + QString("%1key.pdf").arg(version))) << where;
        EXPECT_EQ(DataFileGrid(folder + QString("puzzle%1.xml").arg(version)), (Grid{size, size})) << where;
        EXPECT_TRUE(QFileInfo(folder + QString("puzzle%1.html").arg(version)).isFile()) << where;
      }
    }
    // The word search with clues of the first version has a folder of its own.
    EXPECT_EQ(WordSearchGrid(Out(QString("spring/%1/w/1.pdf").arg(block))), (Grid{size, size})) << block.toStdString();
    EXPECT_EQ(WordSearchGrid(Out(QString("spring/%1/wb/1key.pdf").arg(block))), (Grid{size, size}))
        << block.toStdString();
  }
  EXPECT_TRUE(QFileInfo(Out("spring/reference.html")).isFile());
  EXPECT_TRUE(QFileInfo(Out("spring/wlm_live.js")).isFile());
  EXPECT_FALSE(ReadText(Out("spring/Spring out Log.txt")).contains("couldn't"));
}

TEST_F(BatchRunTest, ALongAnswerOfEitherModeIsShortenedAndLogged) {
  FirstModeTemplates();
  SecondModeTemplates();
  const QString longAnswer(1 << 20, QLatin1Char('a'));
  const QString told = QString("Some texts are longer than Wordloom takes; they were shortened.  The answer of %1 had "
                               "1048576 characters and keeps its first 1000.");
  const struct {
    const char* name;
    QString file;
    QString log;
    QString which;
  } runs[] = {
      {"first mode", CommandFile("Long.txt", Lines(QStringList{"Animals 24 12 12", ""} + kAnimalWords + QStringList{longAnswer})),
       "long/Long out Log.txt", "word 9"},
      {"second mode",
       CommandFile("Longer.txt", Lines(QStringList{"Q-12", "Rivers [2 - 7] (12 x 12)", ""} + kRiverEntries +
                                       QStringList{longAnswer + "\tLong river"})),
       "longer/Longer out Log.txt", "entry 7"},
  };
  for (const auto& run : runs) {
    const QString output = Out(QFileInfo(run.log).path());
    const ProgramRun program = RunWordloom({"--batch", run.file, "--output", output});
    EXPECT_EQ(program.exitCode, 0) << run.name << program.errors.toStdString();
    const QString log = ReadText(Out(run.log));
    EXPECT_TRUE(log.contains(told.arg(run.which))) << run.name << log.left(2000).toStdString();
  }
}

TEST_F(BatchRunTest, ATitleOfAMebibyteIsCutAndLoggedOnOneShortLineInEitherMode) {
  FirstModeTemplates();
  SecondModeTemplates();
  const QString title(1 << 20, QLatin1Char('a'));
  const QByteArray cut(1000, 'a');
  const struct {
    const char* name;
    QString file;
    QString log;
    QByteArray line;
  } runs[] = {
      {"first mode", CommandFile("Titled.txt", Lines(QStringList{title + " 24 12 12", ""} + kAnimalWords)),
       "titled/Titled out Log.txt", "Puzzle #1 = " + cut + "\r\n"},
      {"second mode",
       CommandFile("Named.txt", Lines(QStringList{"Q-12", title + " [2 - 6] (12 x 12)", ""} + kRiverEntries)),
       "named/Named out Log.txt", "Processing Puzzle [" + cut + "]\r\n"},
  };
  for (const auto& run : runs) {
    const ProgramRun program = RunWordloom({"--batch", run.file, "--output", Out(QFileInfo(run.log).path())});
    EXPECT_EQ(program.exitCode, 0) << run.name << program.errors.toStdString();
    const QByteArray log = ReadBytes(Out(run.log));
    EXPECT_TRUE(log.contains(run.line)) << run.name << log.left(2000).toStdString();
    EXPECT_TRUE(log.contains("The title had 1048576 characters and keeps its first 1000.")) << run.name;
    EXPECT_LT(log.size(), 4000) << run.name;
  }
}

TEST_F(BatchRunTest, ATemplatesMissingBackdropPictureIsLoggedAndTheRunGoesOn) {
  FirstModeTemplates();
  QByteArray text = ReadBytes(Resources::Path("Wordloom New.wlz"));
  text.replace("<BackgroundType>1</BackgroundType>",
               "<BackgroundType>2</BackgroundType>\n"
               "<BackgroundPicturePath>/no/such/folder/sky.png</BackgroundPicturePath>");
  QFile::remove(Out("Templates/12x12Template.wlz"));
  CommandFile("Templates/12x12Template.wlz", text);
  const QString file = CommandFile("Zoo.txt", Lines(QStringList{"Animals 24 12 12", ""} + kAnimalWords));
  const ProgramRun run = RunWordloom({"--batch", file, "--output", Out("zoo")});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QString log = ReadText(Out("zoo/Zoo out Log.txt"));
  EXPECT_TRUE(log.contains("Can't find the picture named \"sky.png\".")) << log.toStdString();
  EXPECT_TRUE(log.contains("Select Backdrop Picture This puzzle's missing backdrop file was named \"sky.png\". "
                           "No file was chosen."))
      << log.toStdString();
  EXPECT_TRUE(SoundPDF(Out("zoo/PDF Puzzles/001.pdf")));
}

TEST_F(BatchRunTest, ARunWhoseOutputCannotBeWrittenFailsWithExitStatusOne) {
  FirstModeTemplates();
  SecondModeTemplates();
  const QString first = CommandFile("First.txt", Lines(QStringList{"Animals 24 12 12", ""} + kAnimalWords));
  const QString second = CommandFile("Second.txt", Lines(QStringList{"Q", "Rivers [1 - 2] (6 x 6)", ""} + kRiverEntries));
  for (const QString& file : {first, second}) {
    // A folder cannot be made inside a file, whoever runs the program.
    const ProgramRun run = RunWordloom({"--batch", file, "--output", file + "/results"});
    EXPECT_EQ(run.exitCode, 1) << file.toStdString();
    EXPECT_TRUE(run.errors.contains("Failure: 1 puzzle, 1 failed")) << run.errors.toStdString();
  }
}

// A run that cannot start says why: with the system's reason, or with what is wrong with the
// command file.
TEST_F(BatchRunTest, ARunThatCannotStartSaysWhy) {
  FirstModeTemplates();
  const QString good = CommandFile("First.txt", Lines(QStringList{"Animals 24 12 12", ""} + kAnimalWords));
  const QString csv = CommandFile("Words.csv", "answer,clue\nLION,king of beasts\nTIGER,striped cat\n");
  // A name that leads round in a circle is refused whoever runs the program.
  ASSERT_TRUE(QFile::link(Out("loop"), Out("loop")));
  struct Case {
    const char* what;
    QStringList arguments;
    QString said;
    int exitCode;
  };
  const Case cases[] = {
      {"a command file behind a loop of links", {"--batch", Out("loop/First.txt")},
       "The command file " + Out("loop/First.txt") + " cannot be read: Too many levels of symbolic links.",
       BatchCommandLine::NotRun},
      {"an output folder inside a file", {"--batch", good, "--output", good + "/results"},
       "Couldn't create the output folder " + good + "/results.\n\nNot a directory", BatchCommandLine::PuzzleFailed},
      {"a spreadsheet's CSV", {"--batch", csv}, "The command file describes no puzzle.", BatchCommandLine::PuzzleFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = RunWordloom(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.errors.contains(c.said)) << run.errors.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(Out("Words out")));
}

TEST_F(BatchRunTest, FirstModeWritesCheckedPdfsAndItsLogAndPutsTheProgramBack) {
  FirstModeTemplates();
  openDialogs.WillChoose(CommandFile("Animals.txt",
                                     "Animals 24 12 12\r\nAt the Zoo\r\nlion\r\ntiger\r\nzebra\r\nmonkey\r\n"
                                     "Top 10 Birds 32 15 15\r\n\r\nrobin\r\nsparrow\r\neagle\r\nhawk\r\n"));
  app.Log().mLogFile = "/before/log.txt";
  const QString colourSpace = Enums::GetDefaultColorSpace();
  Press(AccessWindow(), "ALPHA");

  ASSERT_EQ(openDialogs.Requests().size(), 1u);
  EXPECT_EQ(openDialogs.Requests()[0].Title, "Open Batch Command File - Tolvanne");
  EXPECT_EQ(speaker.Spoken(), QStringList{"Success"});
  for (const char* file : {"Animals out/PDF Puzzles/001.pdf", "Animals out/PDF Keys/001K.pdf",
                           "Animals out/PDF Puzzles/002.pdf", "Animals out/PDF Keys/002K.pdf"}) {
    EXPECT_TRUE(SoundPDF(Out(file))) << file;
    // Every PDF of a run is written in CMYK.
    EXPECT_TRUE(ReadBytes(Out(file)).contains("/DeviceCMYK")) << file;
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

// A command file in UTF-8 with Greek, Polish and Czech, pointed Hebrew, Hindi, and the scripts
// whose clusters are drawn reordered or decomposed: the batch's
// PDFs give the letters back as they were written, drawn with embedded font subsets.
TEST_F(BatchRunTest, BatchPdfsCarryLettersBeyondMacRoman) {
  Template("12x12Template.wlz");
  const QString file = CommandFile(
      "Letters.txt", "\xEF\xBB\xBF" "Ζώα 24 12 12\r\nŻółw i řeka\r\nżółw\r\nřeka\r\nλέοντας\r\nzebra\r\n"
                     "שָׁלוֹם עוֹלָם 24 12 12\r\nबाज़ार क्षितिज\r\nbird\r\nfish\r\n"
                     "น้ำ น ति त কি ক 24 12 12\r\nகெ க ကေ က កេ ក ນ້ຳ ນ וּ ו\r\nbird\r\nfish\r\n");
  BatchCommandLine::Run({file, std::nullopt});
  const std::map<std::string, std::vector<const char*>> titles{
      {"Letters out/PDF Puzzles/001.pdf", {"ΖΏΑ", "ŻÓŁW I ŘEKA"}},
      {"Letters out/PDF Keys/001K.pdf", {"ΖΏΑ", "ŻÓŁW I ŘEKA"}},
      {"Letters out/PDF Puzzles/002.pdf", {"שָׁלוֹם עוֹלָם", "बाज़ार क्षितिज"}},
      // A letter drawn plain after it was drawn inside a reordered or decomposed cluster.
      {"Letters out/PDF Puzzles/003.pdf", {"น้ำ น ति त কি ক", "கெ க ကေ က កេ ក ນ້ຳ ນ", "וּ ו"}},
  };
  for (const auto& [name, texts] : titles) {
    SCOPED_TRACE(name);
    const OutsideCheck check = CheckWithOutsidePrograms(Out(QString::fromStdString(name)));
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    // pdftotext marks right-to-left stretches with embedding controls; the letters are what count.
    const QString extracted = QString(check.extractedText).remove(QRegularExpression("[\\x{202A}-\\x{202E}]"));
    // The template sets the titles in capitals.
    for (const char* text : texts) {
      EXPECT_TRUE(extracted.contains(QString::fromUtf8(text))) << text << check.extractedText.toStdString();
    }
    EXPECT_TRUE(check.fontList.contains(QRegularExpression("Identity-H +yes yes yes")))
        << check.fontList.toStdString();
  }
}

// The second mode's PDFs give back the titles and clues of the scripts whose clusters are drawn
// reordered or decomposed as they were written, a letter drawn plain after such a cluster too.
TEST_F(BatchRunTest, SecondModePdfsReadBackEveryScriptsClustersAsWritten) {
  SecondModeTemplates();
  const QStringList texts{"น้ำ น ति त", "কি ক ကေ က", "கெ க", "កេ ក", "ນ້ຳ ນ", "וּ ו"};
  const QString file = CommandFile(
      "Scripts.txt", Lines(QStringList{"Q-12", texts[0] + " [2-6](12x12)", texts[1], "nile\t" + texts[2],
                                       "rhine\t" + texts[3], "amazon\t" + texts[4], "danube\t" + texts[5],
                                       "volga\tRussian river", "thames\tLondon's river"}));
  const ProgramRun run = RunWordloom({"--batch", file, "--output", Out("scripts")});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // A make may leave an answer out, and its clue with it: the block's crosswords and word
  // searches together print every clue.
  QString extracted;
  for (const char* variant : {"x", "w"}) {
    for (int version = 1; version <= 3; ++version) {
      const OutsideCheck check = CheckWithOutsidePrograms(Out(QString("scripts/Q-12/%1/%2.pdf").arg(variant).arg(version)));
      ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
      extracted += QString(check.extractedText).remove(QRegularExpression("[\\x{202A}-\\x{202E}]"));
    }
  }
  for (const QString& text : texts) {
    EXPECT_TRUE(extracted.contains(text)) << text.toStdString() << "\n" << extracted.toStdString();
  }
}

TEST_F(BatchRunTest, FirstModeCountsAMissingPdfAndCarriesTheFormatOverAnUnknownOne) {
  FirstModeTemplates();
  // A folder where the first puzzle's PDF should go: that file cannot be written.
  QDir().mkpath(Out("Birds out/PDF Puzzles/001.pdf"));
  const QString file = CommandFile("Birds.txt", "Top 10 Birds 32 15 15\n\nrobin\neagle\nOther 5 5 5\n\nowl\n");
  EXPECT_EQ(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::PuzzleFailed);

  const QString log = ReadText(Out("Birds out/Birds out Log.txt"));
  EXPECT_TRUE(log.contains(": Puzzle #1 couldn't write 001.pdf: the PDF export failed\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains(": Puzzle #2 unexpected template format -- count= 5 width= 5 height= 5\r\n"));
  EXPECT_TRUE(log.endsWith(": 1 of 2 puzzles failed.\r\n"));
  // The unknown format is numbered and keyed as the 15 by 15 one before it: the key's title
  // carries the number, its page is cut below the grid and has no margins.
  for (const char* key : {"001K.pdf", "002K.pdf"}) {
    const OutsideCheck check = CheckWithOutsidePrograms(Out(QString("Birds out/PDF Keys/") + key));
    ASSERT_EQ(check.pages.size(), 1) << key;
    EXPECT_LT(check.pages[0].height(), 792) << key;
    EXPECT_LT(TopInkRow(check.pages[0]), 18) << key;
  }
  EXPECT_TRUE(CheckWithOutsidePrograms(Out("Birds out/PDF Keys/002K.pdf")).extractedText.contains("#2 OTHER"));
  const OutsideCheck puzzle = CheckWithOutsidePrograms(Out("Birds out/PDF Puzzles/002.pdf"));
  ASSERT_EQ(puzzle.pages.size(), 1);
  EXPECT_GE(TopInkRow(puzzle.pages[0]), 18) << "the puzzle keeps the template's margins";
  EXPECT_TRUE(puzzle.extractedText.contains("PUZZLE #2"));
}

TEST_F(BatchRunTest, SecondModeWritesItsFolderTreeAndPrefixedLogFromTheAccessWindow) {
  SecondModeTemplates();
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
  for (const char* file : {"Q-17/x/1.pdf", "Q-17/x/3key.pdf", "Q-17/w/1.pdf", "Q-17/w/2.pdf", "Q-17/wb/2key.pdf",
                           "Q-17/w/puzzle1.xml", "Q-17/wb/puzzle1.html", ".._x/x/1.pdf", "reference.html",
                           "wlm_live.js"}) {
    EXPECT_TRUE(QFileInfo(Out(QString("Spring out/") + file)).isFile()) << file;
  }
  EXPECT_FALSE(QFileInfo(Out("x")).exists()) << "the identifier stays inside the output folder";
  EXPECT_FALSE(QFileInfo(Out("Spring out/Q-17/x/wlm_live.js")).exists()) << "the first block's player moved";
  EXPECT_TRUE(QFileInfo(Out("Spring out/.._x/x/wlm_live.js")).isFile());
  EXPECT_FALSE(ReadText(Out("Spring out/Q-17/x/puzzle1.xml")).contains("javascript"))
      << "only http(s) addresses reach the web data";
  const QString log = ReadText(Out("Spring out/Spring out Log.txt"));
  EXPECT_TRUE(log.contains("Q-17: Processing Puzzle [Rivers]\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains("Q-17: Try to fit = 2\r\n\r\nQ-17.1.x.pdf: Try to fit = 2\r\n"));
  EXPECT_TRUE(log.contains("Q-17.3.w.swf: \r\n\r\n\r\n../x: Processing Puzzle [Lakes]\r\n"));
  EXPECT_FALSE(QuorvelBatch::mInQuorvel);
}

TEST_F(BatchRunTest, SecondModeWithoutUrlParametersWritesOneFolderPerVersion) {
  SecondModeTemplates();
  const QString file = CommandFile("S.txt", "Q\nA [1 - 2] (6 x 6)\n\nnile\triver\n");
  Globals::gWebURLParamsEnabled = false;
  EXPECT_EQ(BatchCommandLine::Run({file, Out("elsewhere")}), BatchCommandLine::AllMade);
  for (const char* folder : {"x/1", "x/2", "x/3", "w/1", "wb/3"}) {
    EXPECT_TRUE(QFileInfo(Out(QString("elsewhere/Q/%1/puzzle.xml").arg(folder))).isFile()) << folder;
    EXPECT_TRUE(QFileInfo(Out(QString("elsewhere/Q/%1/index.html").arg(folder))).isFile()) << folder;
  }
  EXPECT_TRUE(QFileInfo(Out("elsewhere/S out Log.txt")).isFile());
}

TEST_F(BatchRunTest, SecondModeWritesRealWebFoldersThroughTheProgramsWebExport) {
  SecondModeTemplates();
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

// A template that turns the player's clock on gives the web puzzles of its run one; without it
// they have none, as before.
TEST_F(BatchRunTest, TheSecondModesWebPuzzlesHaveAClockWhenTheirTemplateTurnsItOn) {
  SecondModeTemplates();
  Globals::gWebURLParamsEnabled = true;
  const QByteArray entries = "Q\nRivers [1 - 1] (6 x 6)\n\nnile\triver\n";
  ASSERT_EQ(BatchCommandLine::Run({CommandFile("Plain.txt", entries), std::nullopt}), BatchCommandLine::AllMade);
  EXPECT_FALSE(ReadText(Out("Plain out/Q/x/puzzle1.xml")).contains("ShowTimer"));

  QByteArray text = ReadBytes(Out("Templates/PuzzleTemplate_Online.wlz"));
  ASSERT_TRUE(text.contains("<WordSearchRandomSeed>"));
  text.replace("<WordSearchRandomSeed>", "<WebShowTimer>True</WebShowTimer>\n<WordSearchRandomSeed>");
  QFile::remove(Out("Templates/PuzzleTemplate_Online.wlz"));
  CommandFile("Templates/PuzzleTemplate_Online.wlz", text);
  ASSERT_EQ(BatchCommandLine::Run({CommandFile("Timed.txt", entries), std::nullopt}), BatchCommandLine::AllMade);
  EXPECT_TRUE(ReadText(Out("Timed out/Q/x/puzzle1.xml")).contains("<ShowTimer>1</ShowTimer>"));
}

// The first block's complete player page stands in the output folder, its export's files in the
// block's folder: a browser finds the backdrop picture the page shows, and every other file it
// asks for, under an identifier whose characters mean something in an address, whether the page
// is opened from the disk or from a web server.
TEST_F(BatchRunTest, TheSecondModesReferencePageFindsItsBackdropAndEveryFileItNamesInABrowser) {
  if (!HeadlessChromium::Available()) GTEST_SKIP() << "chromium is not installed";
  SecondModeTemplates();
  QImage sky(64, 64, QImage::Format_RGB32);
  sky.fill(QColor(40, 120, 220));
  ASSERT_TRUE(sky.save(Out("Templates/sky.png")));
  QByteArray text = ReadBytes(Resources::Path("Wordloom New.wlz"));
  text.replace("<BackgroundType>1</BackgroundType>", "<BackgroundType>2</BackgroundType>\n<BackgroundPicturePath>" +
                                                         Out("Templates/sky.png").toUtf8() + "</BackgroundPicturePath>");
  text.replace("<FillBackground>True", "<FillBackground>False");
  QFile::remove(Out("Templates/PuzzleTemplate_Online.wlz"));
  CommandFile("Templates/PuzzleTemplate_Online.wlz", text);
  Globals::gWebURLParamsEnabled = true;
  const QString file = CommandFile("R.txt", Lines(QStringList{"Q #1?%", "Rivers [2 - 4] (9 x 9)", ""} + kRiverEntries));
  ASSERT_EQ(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::AllMade);
  const QImage backdrop(Out("R out/Q #1?%/wb/puzzle3_backdrop.jpg"));
  ASSERT_FALSE(backdrop.isNull());
  EXPECT_FALSE(QFileInfo(Out("R out/puzzle3_backdrop.jpg")).exists()) << "the export's files stay in its folder";

  const FolderServer server(Out("R out"));
  ASSERT_FALSE(server.Address("reference.html").isEmpty()) << "python3's web server did not start";
  for (const auto& [name, page] : {std::pair{"from the disk", QUrl::fromLocalFile(Out("R out/reference.html"))},
                                   std::pair{"from a web server", server.Address("reference.html")}}) {
    SCOPED_TRACE(name);
    HeadlessChromium browser(Out("profile"), 1200, 1400);
    ASSERT_TRUE(browser.Started());
    browser.Open(page);
    ASSERT_TRUE(browser.WaitFor("window.wlmLivePlayer"));
    // The pictures the player and the page without it show, loaded once more to see them arrive.
    const QString widths = browser.Evaluate(
        "Promise.all([getComputedStyle(wlmLivePlayer.grid).backgroundImage.slice(5, -2),"
        "             document.querySelector('#wlm-live-fallback table').getAttribute('background')].map("
        "  function (address) { return new Promise(function (done) { var picture = new Image();"
        "    picture.onload = function () { done(picture.naturalWidth); }; picture.onerror = function () { done(0); };"
        "    picture.src = new URL(address, document.baseURI).href; }); })).then(JSON.stringify)").toString();
    EXPECT_EQ(widths.toStdString(), QStringLiteral("[%1,%1]").arg(backdrop.width()).toStdString());
    // A browser asks a web server for an icon of its own accord; the page names none.
    QStringList failed = browser.FailedRequests();
    failed.removeIf([](const QString& request) { return request.contains(QLatin1String("/favicon.ico ")); });
    EXPECT_TRUE(failed.isEmpty()) << failed.join('\n').toStdString();
    const QStringList violations = browser.AccessibilityViolations({"critical", "serious", "moderate"});
    EXPECT_TRUE(violations.isEmpty()) << violations.join('\n').toStdString();
  }
  // On a phone too, the page holds nothing an accessibility checker finds serious.
  HeadlessChromium phone(Out("phone profile"), 390, 800, true);
  ASSERT_TRUE(phone.Started());
  phone.Open(server.Address("reference.html"));
  ASSERT_TRUE(phone.WaitFor("window.wlmLivePlayer"));
  const QStringList violations = phone.AccessibilityViolations({"critical", "serious", "moderate"});
  EXPECT_TRUE(violations.isEmpty()) << violations.join('\n').toStdString();
}

// Links where the runs write their PDFs and their logs, each pointing at a file elsewhere: both
// modes put their own files in the links' places and leave what the links pointed at alone. The
// output folder the user names may itself be a link.
TEST_F(BatchRunTest, BothModesReplaceLinksWhereTheyWriteAndLeaveWhatTheyPointAtAlone) {
  FirstModeTemplates();
  SecondModeTemplates();
  const QString first = CommandFile("Animals.txt", Lines(QStringList{"Animals 24 12 12", ""} + kAnimalWords));
  const QString second = CommandFile("Spring.txt", Lines(QStringList{"Q-17", "Rivers [2 - 4] (9 x 9)", ""} + kRiverEntries));
  ASSERT_TRUE(QDir(batch.path()).mkpath("elsewhere"));
  ASSERT_TRUE(QDir(batch.path()).mkpath("chosen"));
  ASSERT_TRUE(QFile::link(Out("chosen"), Out("out")));
  const QStringList links{"PDF Puzzles/001.pdf", "PDF Keys/001K.pdf", "Animals out Log.txt",
                          "Q-17/x/1.pdf",        "Q-17/x/1key.pdf",   "Spring out Log.txt"};
  for (qsizetype i = 0; i < links.size(); ++i) {
    const QString target = Out(QString("elsewhere/%1.txt").arg(i));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not the run's");
    file.close();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Out("out/" + links[i])).absolutePath()));
    ASSERT_TRUE(QFile::link(target, Out("out/" + links[i])));
  }
  for (const QString& file : {first, second}) {
    const ProgramRun run = RunWordloom({"--batch", file, "--output", Out("out")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(ForeignLines(run.errors), QStringList()) << run.errors.toStdString();
  }
  for (qsizetype i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(links[i].toStdString());
    EXPECT_FALSE(QFileInfo(Out("out/" + links[i])).isSymLink());
    if (links[i].endsWith(".pdf")) {
      EXPECT_TRUE(SoundPDF(Out("out/" + links[i])));
    }
    EXPECT_EQ(ReadBytes(Out(QString("elsewhere/%1.txt").arg(i))), "not the run's");
  }
  EXPECT_TRUE(ReadText(Out("out/Animals out Log.txt")).startsWith(": \r\nPuzzle #1 = Animals\r\n"));
  EXPECT_TRUE(ReadText(Out("out/Spring out Log.txt")).contains("Q-17: Processing Puzzle [Rivers]\r\n"));
  EXPECT_TRUE(QFileInfo(Out("out")).isSymLink());
}

// A second run onto a disk that fills up part-way: every PDF is the whole one of the first run
// or the new one whole, the run fails, and the system's reason is told.
TEST_F(BatchRunTest, ARunOntoADiskThatFillsUpLeavesEveryPDFWholeAndTellsWhy) {
  SecondModeTemplates();
  Globals::gWebURLParamsEnabled = true;
  const QString file = CommandFile("Spring.txt", Lines(QStringList{"Q-17", "Rivers [2 - 4] (9 x 9)", ""} + kRiverEntries));
  ASSERT_EQ(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::AllMade);
  std::map<QString, QByteArray> first;
  QDirIterator pdfs(Out("Spring out"), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
  while (pdfs.hasNext()) {
    const QString path = pdfs.next();
    first[path] = ReadBytes(path);
  }
  ASSERT_EQ(first.size(), 18u);

  RecordingSystemLog systemLog;
  {
    DiskThatFillsUp disk(first.begin()->second.size() * 3);
    EXPECT_NE(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::AllMade);
  }
  int kept = 0;
  for (const auto& [path, bytes] : first) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_TRUE(SoundPDF(path));
    if (ReadBytes(path) == bytes) ++kept;
  }
  EXPECT_GT(kept, 0) << "the disk was full before the run's end";
  QDirIterator all(Out("Spring out"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (all.hasNext()) EXPECT_FALSE(all.next().contains(".wordloom-")) << "no working file is left";
  QString told = ReadText(Out("Spring out/Spring out Log.txt"));
  for (const RecordingSystemLog::Entry& entry : systemLog.Entries()) told += entry.Line;
  EXPECT_TRUE(told.contains("No space left on device")) << told.toStdString();
  EXPECT_FALSE(told.contains("Unknown error")) << told.toStdString();
}

// Both modes spread over several processes write the files a run in one process writes, its log
// in the command file's order, and carry a format over to the puzzles after it as one process does.
TEST_F(BatchRunTest, ARunOverSeveralProcessesWritesWhatARunInOneWrites) {
  FirstModeTemplates();
  SecondModeTemplates();
  struct Case {
    const char* name;
    QByteArray commandText;
    const char* logName;
    bool wordsLeftOut;
  };
  const Case cases[] = {
      {"first mode", "Top 10 Birds 32 15 15\n\nrobin\neagle\nOther 5 5 5\n\nowl\nZoo 24 12 12\n\nlion\nOdd 6 6 6\n\nemu\n",
       "Birds out Log.txt", false},
      // Two blocks of one folder: the later one's files stand at the end, as in one process. The
      // second block's twenty long words never all fit its grid.
      {"second mode", Lines(QStringList{"Q-1", "Rivers [2 - 6] (9 x 9)", ""} + kRiverEntries +
                            QStringList{"Q-2", "Lakes [20 - 20] (9 x 9)", ""} + kLongEntries +
                            QStringList{"Q-1", "Seas [2 - 6] (10 x 10)", ""} + kRiverEntries),
       "Birds out Log.txt", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const QString file = CommandFile("Birds.txt", test.commandText);
    const QString one = Out(QString("%1 one").arg(test.name));
    const QString several = Out(QString("%1 several").arg(test.name));
    const ProgramRun alone = RunWordloom({"--batch", file, "--output", one, "--jobs", "1"});
    const ProgramRun spread = RunWordloom({"--batch", file, "--output", several, "--jobs", "3"});
    ASSERT_EQ(alone.exitCode, 0) << alone.errors.toStdString();
    ASSERT_EQ(spread.exitCode, 0) << spread.errors.toStdString();
    EXPECT_EQ(ForeignLines(spread.errors), QStringList()) << spread.errors.toStdString();
    // The same outcome, with the makes that left words out counted over every process.
    EXPECT_EQ(spread.errors.section("; results in", 0, 0), alone.errors.section("; results in", 0, 0));
    EXPECT_EQ(spread.errors.contains("with words left out"), test.wordsLeftOut) << spread.errors.toStdString();

    const QStringList files = FilesUnder(one);
    EXPECT_EQ(FilesUnder(several), files);
    for (const QString& name : files) {
      if (name.endsWith(".pdf")) {
        EXPECT_TRUE(SoundPDF(QDir(several).filePath(name))) << name.toStdString();
      }
    }
    const QByteArray log = ReadBytes(QDir(several).filePath(test.logName));
    EXPECT_EQ(LogOrder(log), LogOrder(ReadBytes(QDir(one).filePath(test.logName))));
    EXPECT_FALSE(log.contains("stopped before it ended")) << log.toStdString();
  }
  // The puzzle of an unknown format made in a process of its own is numbered and keyed as the
  // 15 by 15 one before it.
  EXPECT_TRUE(CheckWithOutsidePrograms(Out("first mode several/PDF Keys/002K.pdf")).extractedText.contains("#2 OTHER"));
  EXPECT_TRUE(CheckWithOutsidePrograms(Out("first mode several/PDF Keys/004K.pdf")).extractedText.contains("ODD"));
}

TEST_F(BatchRunTest, ARunStoppedPartWayLeavesWholeFilesAndTellsWhereItStopped) {
  SecondModeTemplates();
  QStringList blocks;
  for (int block = 1; block <= 8; ++block) {
    blocks << QString("Q-%1").arg(block) << "Rivers [2 - 6] (9 x 9)" << "" << kRiverEntries;
  }
  const QString file = CommandFile("Spring.txt", Lines(blocks));
  QProcess program;
  program.start(WORDLOOM_PROGRAM, {"--batch", file, "--jobs", "2"});
  ASSERT_TRUE(program.waitForStarted());
  // Stopped once the first block has written its files, long before the last.
  for (int wait = 0; wait < 1200 && !QFileInfo(Out("Spring out/Q-1/wb/3key.pdf")).isFile(); ++wait) QTest::qWait(50);
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(60 * 1000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), BatchCommandLine::PuzzleFailed);
  EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).startsWith("Failure: 8 puzzles"));

  EXPECT_FALSE(QFileInfo(Out("Spring out/Q-8")).exists()) << "the run went on after the stop";
  for (const QString& name : FilesUnder(Out("Spring out"))) {
    if (name.endsWith(".pdf")) {
      EXPECT_TRUE(SoundPDF(Out("Spring out/" + name))) << name.toStdString();
    }
  }
  EXPECT_TRUE(ReadText(Out("Spring out/Spring out Log.txt")).contains("The run was cancelled before this block."));
}

// On a terminal the run shows how far it has come on one line, wiped at the end; into a file or
// a pipe it writes its outcome line alone (the other runs' ForeignLines checks).
TEST_F(BatchRunTest, ARunOnATerminalShowsItsProgress) {
  if (QStandardPaths::findExecutable("script").isEmpty()) GTEST_SKIP() << "script is not installed";
  FirstModeTemplates();
  const QString file = CommandFile("Zoo.txt", Lines(QStringList{"Zoo 24 12 12", ""} + kAnimalWords +
                                                    QStringList{"Park 24 12 12", ""} + kAnimalWords));
  QProcess terminal;
  const QString command = QString("'%1' --batch '%2' --jobs 2").arg(WORDLOOM_PROGRAM, file);
  terminal.start("script", {"-qec", command, "/dev/null"});
  ASSERT_TRUE(terminal.waitForFinished(10 * 60 * 1000));
  const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
  EXPECT_EQ(terminal.exitCode(), 0) << shown.toStdString();
  EXPECT_TRUE(shown.contains("1 of 2 puzzles")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("\r\x1b[KSuccess: 2 puzzles, 0 failed; results in")) << shown.toStdString();
}

TEST_F(BatchRunTest, AWrongJobCountIsRefusedWithTheUsage) {
  FirstModeTemplates();
  const QString file = CommandFile("Zoo.txt", Lines(QStringList{"Zoo 24 12 12", ""} + kAnimalWords));
  for (const QStringList& jobs : {QStringList{"--jobs", "0"}, QStringList{"--jobs", "many"}, QStringList{"--jobs"}}) {
    const ProgramRun run = RunWordloom(QStringList{"--batch", file} + jobs);
    EXPECT_EQ(run.exitCode, BatchCommandLine::NotRun) << jobs.join(' ').toStdString();
    EXPECT_TRUE(run.errors.contains("[--jobs N]")) << run.errors.toStdString();
  }
  EXPECT_FALSE(QFileInfo(Out("Zoo out")).exists());
}

TEST_F(BatchRunTest, AnIdentifierThatIsAFileSkipsItsBlockAndFails) {
  SecondModeTemplates();
  QDir().mkpath(Out("S out"));
  CommandFile("S out/Q", "in the way");
  const QString file = CommandFile("S.txt", "Q\nA [1 - 2] (6 x 6)\n\nnile\triver\n");
  EXPECT_EQ(BatchCommandLine::Run({file, std::nullopt}), BatchCommandLine::PuzzleFailed);
  EXPECT_EQ(QDir(Out("S out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            (QStringList{"Q", "S out Log.txt"}))
      << "nothing is exported";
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
  const QString file = CommandFile("A.txt", Lines(QStringList{"Animals 24 12 12", ""} + kAnimalWords));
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

TEST_F(BatchRunTest, WithoutConfiguredCodesNoTextOpensAMode) {
  BatchAccessWindow& window = BatchAccessWindow::Shared();
  window.show();
  const QStringList typed{"", " ", "alpha", "beta"};
  for (const QString& code : typed) Press(window, code);
  ASSERT_EQ(dialogs.Questions().size(), size_t(typed.size()));
  for (const auto& question : dialogs.Questions()) EXPECT_EQ(question.Dialog.Message, "Invalid PassCode");
  EXPECT_EQ(window.height(), 86);
  EXPECT_TRUE(openDialogs.Requests().empty());
}

TEST_F(BatchRunTest, CodesOfTheSettingsFileOpenTheirModesInAnyLetterCase) {
  {
    QFile settings(*Prefs::LegacyGetPrefsFile("batch settings", true));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("<TolvannePassCode>" + BatchSettings::PassCodeDigest("Alpha").toLatin1() +
                   "</TolvannePassCode>\n<QuorvelPassCode>" + BatchSettings::PassCodeDigest("Beta").toLatin1() +
                   "</QuorvelPassCode>\n");
  }
  BatchAccessWindow& window = BatchAccessWindow::Shared();
  window.show();
  const struct {
    const char* typed;
    const char* opens;  // the title of the file dialog the mode opens, or none
  } cases[] = {{"", nullptr},
               {"Alpha ", nullptr},
               {"ALPHA", "Open Batch Command File - Tolvanne"},
               {"bEtA", "Open Batch Command File - Quorvel"}};
  size_t requests = 0;
  size_t invalid = 0;
  for (const auto& test : cases) {
    // The file dialog is cancelled: the mode ends there.
    Press(window, test.typed);
    if (test.opens) {
      ASSERT_EQ(openDialogs.Requests().size(), ++requests) << test.typed;
      EXPECT_EQ(openDialogs.Requests().back().Title, test.opens);
    } else {
      ASSERT_EQ(dialogs.Questions().size(), ++invalid) << test.typed;
      EXPECT_EQ(dialogs.Questions().back().Dialog.Message, "Invalid PassCode");
    }
  }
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

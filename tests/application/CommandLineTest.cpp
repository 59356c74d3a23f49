// The program's command line: what each command line asks for, and the program itself run with
// --help, --version, a wrong option and --export, its exit statuses, its usage and its errors.
#include "application/CommandLine.h"

#include "docfile/DocumentFile.h"
#include "interchange/PuzzleReaders.h"
#include "tests/interchange/InterchangeFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

using Action = CommandLine::Invocation::Action;

// Calls the parser directly, with no process started. Each row pairs an argument list with the
// action it must give and a piece of the message it must hold, so the rest of the wording can
// change freely.
TEST(CommandLineParseTest, EachCommandLineAsksForWhatItSays) {
  struct Case {
    const char* name;
    QStringList arguments;
    Action action;
    const char* errorHolds;
  };
  // Some rows differ in one point only. "--help" is a request by itself but a document name once
  // "--" stands before it, and "--dpi 300" is accepted for PNG but refused for pdf. "--dpi 0" is
  // refused even for png, where a resolution does apply.
  const Case cases[] = {
      {"documents", {"a.wlz", "b.wlz"}, Action::Start, ""},
      {"Qt's own options", {"-platform", "offscreen", "--style", "Fusion", "a.wlz"}, Action::Start, ""},
      {"a document named like an option after --", {"--", "--help"}, Action::Start, ""},
      {"batch", {"--batch", "run.txt", "--output", "out", "--jobs", "4"}, Action::Batch, ""},
      {"help", {"a.wlz", "--help"}, Action::Help, ""},
      {"version", {"--version"}, Action::Version, ""},
      {"an unknown option", {"--frobnicate"}, Action::Wrong, "Unknown option --frobnicate"},
      {"export", {"--export", "ipuz", "a.wlz", "a.ipuz"}, Action::Export, ""},
      {"export with a key and a resolution", {"--export", "PNG", "a.wlz", "a.png", "--key", "--dpi", "300"}, Action::Export, ""},
      {"export of an unknown format", {"--export", "doc", "a.wlz", "a.doc"}, Action::Wrong, "Unknown export format doc"},
      {"export without its output", {"--export", "pdf", "a.wlz"}, Action::Wrong, "a format, a document and the file"},
      {"export with a resolution out of range", {"--export", "png", "a.wlz", "a.png", "--dpi", "0"}, Action::Wrong, "--dpi"},
      {"export with a resolution a format has none of", {"--export", "pdf", "a.wlz", "a.pdf", "--dpi", "300"}, Action::Wrong, "--dpi applies"},
      {"export with an unknown option", {"--export", "pdf", "a.wlz", "a.pdf", "--fast"}, Action::Wrong, "Unknown option --fast"},
  };
  for (const Case& c : cases) {
    // The checks below don't end the loop when they fail, so the trace is what ties a failure to
    // its row.
    SCOPED_TRACE(c.name);
    // The program's own name goes first, because Parse takes the whole argument list and the rows
    // leave that name out.
    const CommandLine::Invocation invocation = CommandLine::Parse(QStringList{"wordloom"} + c.arguments);
    EXPECT_EQ(invocation.action, c.action);
    EXPECT_TRUE(invocation.error.contains(QLatin1String(c.errorHolds))) << invocation.error.toStdString();
  }
  // The same arguments as the row with a key and a resolution, parsed again to look at the request
  // itself: the table compares only the action and the error.
  const CommandLine::Invocation png =
      CommandLine::Parse({"wordloom", "--export", "PNG", "a.wlz", "a.png", "--key", "--dpi", "300"});
  // The format was typed as "PNG" and comes back in lower case, so code that uses the request can
  // compare against one spelling.
  EXPECT_EQ(png.exportRequest.format, QStringLiteral("png"));
  EXPECT_EQ(png.exportRequest.input, QStringLiteral("a.wlz"));
  EXPECT_EQ(png.exportRequest.output, QStringLiteral("a.png"));
  EXPECT_TRUE(png.exportRequest.answerKey);
  EXPECT_EQ(png.exportRequest.dpi, 300);
}

// What one run of the program left behind. The status stays -1 when there is no exit status to
// report, which can't be mistaken for the 0, 1 and 2 these tests expect.
struct ProgramRun {
  int status = -1;
  QString out;
  QString err;
};

// Starts the built program as a separate process and blocks until it ends. WORDLOOM_PROGRAM has to
// be a string literal from the build, since QStringLiteral works on literals only.
ProgramRun RunWordloom(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(WORDLOOM_PROGRAM), arguments);
  // The limit is in milliseconds: 5 * 60 * 1000 = 300000, or five minutes. The wait also returns
  // false when the program could not be started, so both cases give status -1 and empty output.
  if (!process.waitForFinished(5 * 60 * 1000)) {
    process.kill();
    // -1 waits without a limit, so the killed program has really ended before its QProcess is
    // destroyed.
    process.waitForFinished(-1);
    return {};
  }
  // exitCode() means something only after a normal exit, so a crash is turned into -1 here.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Help and version are answers and exit with 0 on standard output. A command line that can't be
// understood exits with 2 and leaves standard output empty, while the export tests below expect 1
// for a sound command line whose export fails.
TEST(CommandLineProgramTest, HelpVersionAndAWrongCommandLineAnswerWithoutAWindow) {
  const ProgramRun help = RunWordloom({QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--batch FILE [--output DIR] [--jobs N]", "--export FORMAT INPUT OUTPUT [--key] [--dpi N]",
                             "--help", "--version", "pdf|png|jpeg|svg|txt|csv|web|html|scorm|ipuz|puz|xd|jpz"})
    EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
  EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

  const ProgramRun version = RunWordloom({QStringLiteral("--version")});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.startsWith(QStringLiteral("Wordloom "))) << version.out.toStdString();

  const ProgramRun wrong = RunWordloom({QStringLiteral("--frobnicate")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.out.isEmpty());
  EXPECT_TRUE(wrong.err.contains(QStringLiteral("Unknown option --frobnicate"))) << wrong.err.toStdString();
  // Compares with the text captured from the --help run above, so the usage after an error must be
  // the help output word for word.
  EXPECT_TRUE(wrong.err.contains(help.out)) << "the usage follows the error";
}

// Builds a puzzle in the test's own process, saves it, and hands the file to the program in
// another process. The two share nothing but files, so a document must be saved before the program
// is run on it.
class CommandLineExportTest : public InterchangeFixture {
 protected:
  // The fixture's document saved where the program can open it.
  QString Saved(const QString& name) {
    const QString path = Path(name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
    // QString. A failed save is recorded and the test carries on.
    EXPECT_TRUE(DocumentFile::HandleSave(*window, QFileInfo(path), false));
    return path;
  }
};

TEST_F(CommandLineExportTest, EveryFormatIsWrittenFromADocumentWithNoWindowAndNothingOnTheErrorStream) {
  MakeFreeformCrossword();
  const QString document = Saved(QStringLiteral("animals.wlz"));
  struct Case {
    const char* format;
    const char* output;
    const char* startsWith;
  };
  // Each row names the bytes its file must open with, such as the PNG signature, the UTF-8 byte
  // order mark or the "PK" of a zip archive. Format and extension can differ: jpeg goes to .jpg
  // and scorm to .zip. In "\x89PNG" the escape ends at P because P is no hex digit; a letter from
  // A to F there would be swallowed by it.
  const Case cases[] = {
      {"pdf", "animals.pdf", "%PDF"},   {"png", "animals.png", "\x89PNG"}, {"jpeg", "animals.jpg", "\xFF\xD8"},
      {"txt", "animals.txt", "\xEF\xBB\xBF"}, {"csv", "animals.csv", "\xEF\xBB\xBF"}, {"ipuz", "animals.ipuz", "{"},
      {"puz", "animals.puz", ""},      {"xd", "animals.xd", "Title: Animals"}, {"jpz", "animals.jpz", "<?xml"},
      {"svg", "animals.svg", "<?xml"}, {"html", "animals.html", "<"}, {"scorm", "animals.zip", "PK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const ProgramRun run = RunWordloom({QStringLiteral("--export"), QLatin1String(c.format), document, Path(QLatin1String(c.output))});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    QFile file(Path(QLatin1String(c.output)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(c.startsWith));
  }
  // The web format writes a folder instead of one file, so it stays out of the table and is
  // checked by listing what the folder holds.
  const ProgramRun web = RunWordloom({QStringLiteral("--export"), QStringLiteral("web"), document, Path(QStringLiteral("site"))});
  EXPECT_EQ(web.status, 0) << web.err.toStdString();
  EXPECT_FALSE(QDir(Path(QStringLiteral("site"))).entryList(QDir::Files).isEmpty());

  // Has to come after the loop, because it is measured against the animals.png written there
  // without --key or --dpi. Twice the width at 144 means the resolution used without --dpi is 144
  // / 2 = 72.
  const ProgramRun key = RunWordloom({QStringLiteral("--export"), QStringLiteral("png"), document,
                                      Path(QStringLiteral("key.png")), QStringLiteral("--key"), QStringLiteral("--dpi"),
                                      QStringLiteral("144")});
  EXPECT_EQ(key.status, 0) << key.err.toStdString();
  const QImage small(Path(QStringLiteral("animals.png"))), large(Path(QStringLiteral("key.png")));
  EXPECT_EQ(large.width(), small.width() * 2) << "144 pixels an inch";
  EXPECT_NE(large.scaled(small.size()), small) << "the key shows the answers";
}

TEST_F(CommandLineExportTest, AnExportThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  MakeRightToLeftCrossword();
  const QString document = Saved(QStringLiteral("hebrew.wlz"));
  struct Case {
    const char* name;
    QStringList arguments;
    const char* errorHolds;
  };
  // The output path must stay the last argument of each row, since the loop takes
  // c.arguments.last() as the file that must not exist. An option such as --key therefore has to
  // go before it.
  const Case cases[] = {
      {"Hebrew in Across Lite", {"--export", "puz", document, Path("hebrew.puz")}, "Latin-1"},
      {"no such document", {"--export", "ipuz", Path("none.wlz"), Path("none.ipuz")}, "no such file"},
      {"no such folder", {"--export", "ipuz", document, Path("none/hebrew.ipuz")}, "folder does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunWordloom(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.errorHolds))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(c.arguments.last()));
  }
  // The same document goes out as ipuz, which holds every letter.
  const ProgramRun ipuz = RunWordloom({QStringLiteral("--export"), QStringLiteral("ipuz"), document, Path(QStringLiteral("hebrew.ipuz"))});
  EXPECT_EQ(ipuz.status, 0) << ipuz.err.toStdString();
  QFile file(Path(QStringLiteral("hebrew.ipuz")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("title")].toString(),
            QString::fromUtf8("\u05EA\u05E9\u05D1\u05E5"));
}

TEST_F(CommandLineExportTest, AWordSearchGoesOutWhereItsFormatHoldsOne) {
  MakeWordSearch();
  const QString document = Saved(QStringLiteral("cats.wlz"));
  struct Case {
    const char* format;
    int status;
  };
  // The one expected status drives all three checks below. For xd it is 1, so no file may exist
  // and the error must say "crosswords only"; for jpz it is 0, so the file must exist and that
  // message must not appear.
  for (const Case& c : {Case{"ipuz", 0}, Case{"jpz", 0}, Case{"puz", 1}, Case{"xd", 1}}) {
    SCOPED_TRACE(c.format);
    const QString output = Path(QStringLiteral("cats.") + QLatin1String(c.format));
    const ProgramRun run = RunWordloom({QStringLiteral("--export"), QLatin1String(c.format), document, output});
    EXPECT_EQ(run.status, c.status) << run.err.toStdString();
    EXPECT_EQ(QFileInfo::exists(output), c.status == 0);
    EXPECT_EQ(run.err.contains(QStringLiteral("crosswords only")), c.status != 0) << run.err.toStdString();
  }
  QFile ipuz(Path(QStringLiteral("cats.ipuz")));
  ASSERT_TRUE(ipuz.open(QIODevice::ReadOnly));
  // A word search's solution is read as a JSON object with one member for each word. Were it an
  // array, toObject() would give an empty object and the size would be 0.
  EXPECT_EQ(QJsonDocument::fromJson(ipuz.readAll()).object()[QStringLiteral("solution")].toObject().size(), 3);
}

// Only a title and clues are set here and no puzzle is made, so the program has to lay one out
// itself before it can export.
TEST_F(CommandLineExportTest, ADocumentWithoutALaidOutPuzzleIsMadeFirst) {
  SetTitle(QStringLiteral("Rivers"));
  for (const char* word : {"NILE", "RHINE", "DANUBE", "VOLGA", "THAMES", "LOIRE"})
    AddClue(QStringLiteral("River ") + QString::fromLatin1(word).toLower(), QLatin1String(word));
  const QString document = Saved(QStringLiteral("rivers.wlz"));
  const ProgramRun run = RunWordloom({QStringLiteral("--export"), QStringLiteral("ipuz"), document, Path(QStringLiteral("rivers.ipuz"))});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  QFile file(Path(QStringLiteral("rivers.ipuz")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject clues = QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("clues")].toObject();
  // The check leaves open how many of the six words are placed and in which direction. Across and
  // Down are added together, and a missing list counts as 0.
  EXPECT_GE(clues[QStringLiteral("Across")].toArray().size() + clues[QStringLiteral("Down")].toArray().size(), 2);
}

TEST_F(CommandLineExportTest, OtherProgramsPuzzlesAreTakenAsInput) {
  // The folder macro is joined to "/" at compile time, so it must be a string literal.
  const auto fixture = [](const char* name) { return QStringLiteral(WL_INTERCHANGE_TEST_DATA "/") + QLatin1String(name); };
  const ProgramRun blocked =
      RunWordloom({QStringLiteral("--export"), QStringLiteral("ipuz"), fixture("blocked15.puz"), Path(QStringLiteral("b.ipuz"))});
  EXPECT_EQ(blocked.status, 0) << blocked.err.toStdString();
  EXPECT_TRUE(blocked.err.isEmpty()) << blocked.err.toStdString();
  const Interchange::ReadPuzzleResult back = Interchange::ReadPuzzleFile(Path(QStringLiteral("b.ipuz")));
  // ASSERT, because the next line dereferences the puzzle.
  ASSERT_TRUE(back.puzzle) << back.error.toStdString();
  EXPECT_EQ(back.puzzle->entries.size(), Interchange::ReadPuzzleFile(fixture("blocked15.puz")).puzzle->entries.size());

  // What the document cannot hold is told on the error stream, and the rest goes out.
  const ProgramRun circles =
      RunWordloom({QStringLiteral("--export"), QStringLiteral("xd"), fixture("circles-rebus.xd"), Path(QStringLiteral("c.xd"))});
  // The status is 0 although the error stream has text, so success must be judged by the status:
  // an export that drops something still succeeds.
  EXPECT_EQ(circles.status, 0) << circles.err.toStdString();
  EXPECT_TRUE(circles.err.contains(QStringLiteral("circled cells"))) << circles.err.toStdString();

  const ProgramRun damaged =
      RunWordloom({QStringLiteral("--export"), QStringLiteral("pdf"), fixture("cut.puz"), Path(QStringLiteral("d.pdf"))});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_TRUE(damaged.err.contains(QStringLiteral("damaged"))) << damaged.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("d.pdf"))));
}

}  // namespace

#pragma once
// "wordloom --batch FILE [--output DIR] [--jobs N]": runs a command file without a user, on the offscreen
// platform, with the same runs as the access window. The file's grammar chooses the mode: a
// file with a block of the second mode (an identifier line over "title [min - max] (w x h)")
// runs the second mode, any other the first. The results go into DIR, or else into the run
// name's folder beside the file, and the templates come from "Templates" beside the file. The
// puzzles are made by N processes at once, by default as many as the machine has processors.
#include <QString>
#include <QStringList>

#include <optional>

namespace BatchCommandLine {

struct Request {
  QString commandFile;
  std::optional<QString> outputFolder;
  int jobs = 1;  // the processes that make the puzzles; Parse gives the machine's processors
};

// The exit status of a run: every puzzle made with all its files; a puzzle failed, or the
// output folder could not be made; the command could not be run (no file, no templates).
enum ExitStatus { AllMade = 0, PuzzleFailed = 1, NotRun = 2 };

// The request of the program's arguments (the first is the program); none without "--batch".
// A "--batch" without a file, an "--output" without a folder, or a "--jobs" without a whole
// number of at least 1, gives a request with an empty file, which Run refuses.
std::optional<Request> Parse(const QStringList& arguments);
// The same from main's arguments, before the application object exists.
std::optional<Request> Parse(int argc, char** argv);
// Runs the file; the outcome is written to standard error and returned as the exit status.
int Run(const Request& request);

// While it exists, only critical and fatal messages go on to where messages went before. A batch
// run writes its own lines itself; the debug, information and warning messages are the
// toolkit's and its plug-ins' chatter (the offscreen platform on what it cannot do, the speech
// engine on its sound server, the environment's settings).
class BatchMessageFilter {
 public:
  BatchMessageFilter();
  ~BatchMessageFilter();
  BatchMessageFilter(const BatchMessageFilter&) = delete;
  BatchMessageFilter& operator=(const BatchMessageFilter&) = delete;
};

}  // namespace BatchCommandLine

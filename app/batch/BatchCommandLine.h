#pragma once
// "wordloom --batch FILE [--output DIR]": runs a command file without a user, on the offscreen
// platform, with the same runs as the access window. The file's grammar chooses the mode: a
// file with a block of the second mode (an identifier line over "title [min - max] (w x h)")
// runs the second mode, any other the first. The results go into DIR, or else into the run
// name's folder beside the file, and the templates come from "Templates" beside the file.
#include <QString>
#include <QStringList>

#include <optional>

namespace BatchCommandLine {

struct Request {
  QString commandFile;
  std::optional<QString> outputFolder;
};

// The exit status of a run: every puzzle made with all its files; a puzzle failed, or the
// output folder could not be made; the command could not be run (no file, no templates).
enum ExitStatus { AllMade = 0, PuzzleFailed = 1, NotRun = 2 };

// The request of the program's arguments (the first is the program); none without "--batch".
// A "--batch" without a file, or an "--output" without a folder, gives a request with an
// empty file, which Run refuses.
std::optional<Request> Parse(const QStringList& arguments);
// The same from main's arguments, before the application object exists.
std::optional<Request> Parse(int argc, char** argv);
// Runs the file; the outcome is written to standard error and returned as the exit status.
int Run(const Request& request);

// While it exists, drops the one message the offscreen platform gives each time Qt lays out a
// shown window ("does not support propagateSizeHints()": it keeps no window manager to tell of
// size limits); every other message goes where it went before.
class OffscreenMessageFilter {
 public:
  OffscreenMessageFilter();
  ~OffscreenMessageFilter();
  OffscreenMessageFilter(const OffscreenMessageFilter&) = delete;
  OffscreenMessageFilter& operator=(const OffscreenMessageFilter&) = delete;
};

}  // namespace BatchCommandLine

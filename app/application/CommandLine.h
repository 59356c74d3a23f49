#pragma once
// The program's command line, read in one place: documents to open, "--batch FILE [--output DIR]
// [--jobs N]", "--export FORMAT INPUT OUTPUT [--key] [--dpi N]", "--help" and "--version". An
// option the program does not know is an error with the usage, never a window. Qt's own options
// (one dash: -platform, -style ...) are left to the application object.
#include <QString>
#include <QStringList>

#include <optional>

namespace CommandLine {

// The exit status of a command line that is wrong: its usage goes to standard error.
inline constexpr int kWrongCommandLine = 2;

struct ExportRequest {
  QString format;
  QString input;
  QString output;
  bool answerKey = false;
  std::optional<int> dpi;
};

struct Invocation {
  enum Action { Start, Batch, Export, Help, Version, Wrong };
  Action action = Start;
  ExportRequest exportRequest;  // for Export
  QString error;                // for Wrong: what is wrong, one sentence
};

// What the arguments ask for (the first is the program).
Invocation Parse(const QStringList& arguments);
Invocation Parse(int argc, char** argv);

// The usage of every option, a line each, ending in a line end.
QString Usage();
// "Wordloom VERSION", ending in a line end.
QString VersionText();

// Writes the answer to --help or --version on standard output, or a wrong command line's error
// and the usage on standard error; returns the exit status.
int Answer(const Invocation& invocation);

}  // namespace CommandLine

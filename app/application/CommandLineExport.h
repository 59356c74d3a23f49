#pragma once
// "wordloom --export FORMAT INPUT OUTPUT [--key] [--dpi N]": opens the document in a window that
// is never shown, makes its puzzle when it has none laid out, as its Make Puzzle button does,
// and runs the Export window's exporter for the format with OUTPUT as its file. Nobody is asked:
// what the program would tell its user goes to standard error, one line each.
#include "application/CommandLine.h"

class App;

namespace CommandLine {

// 0 when OUTPUT was written, 1 when it could not be (nothing is left there then).
int RunExport(App& app, const ExportRequest& request);

}  // namespace CommandLine

#pragma once
// The program started as the user starts it, with a document named on its command line, on the
// benchmark's display: how long until its first window is on the screen, and how much memory it
// holds then.
#include <QString>

#include <optional>

struct StartUpFigures {
  double toWindowMs = 0;  // from the start to the document window mapped on the screen
  double residentMB = 0;  // the program's resident memory a second after that
};

// Starts the program (a wordloom executable) with the document, with preferences and a runtime
// folder of its own, waits for its window, reads its memory and ends it. None when no window
// came within the patience.
std::optional<StartUpFigures> MeasureStartUp(const QString& program, const QString& document, int patienceMs = 30000);

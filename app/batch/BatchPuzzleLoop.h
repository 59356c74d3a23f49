#pragma once
// How a run goes through its puzzles in the command file's order: one after the other in this
// process, or, on the command line with more than one job, spread over worker processes. A
// worker is the program started again with the same command line; it prepares the same run and
// then makes the puzzles this process hands it, one at a time, writing exactly the files a run
// in one process writes. This process puts each puzzle's share of the log into the run's log in
// the command file's order, whatever order they end in, and counts what was made. On a terminal
// the loop shows how far the run has come.
#include "batch/BatchRun.h"

#include <QString>

#include <functional>
#include <vector>

// One puzzle (first mode) or block (second mode) as the loop sees it.
struct BatchPuzzle {
  QString stepLabel;      // the progress step that names it
  QString cancelledLine;  // the log line when the run stops before it
  // Puzzles that write into one folder of their own are made in order, never at once, so that
  // the later one's files stand at the end as they do in one process; empty: no such folder.
  QString ownFolder;
};

namespace BatchPuzzleLoop {

// Makes the puzzle of that index (from 0); false when any of it failed.
using MakePuzzle = std::function<bool(int)>;

// Goes through the puzzles and adds what they gave to the outcome. `unit` names them in the
// progress line ("puzzles", "blocks").
void Run(BatchRun& run, const std::vector<BatchPuzzle>& puzzles, const QString& unit, const MakePuzzle& make,
         BatchOutcome& outcome);

// The worker processes a run of that many puzzles gets for the jobs asked for: never more than
// the puzzles, and one or none means the puzzles are made here.
int WorkerCount(int jobs, int puzzles);

// The jobs a command-line run has unless it is told: the machine's processors.
int DefaultJobs();

}  // namespace BatchPuzzleLoop

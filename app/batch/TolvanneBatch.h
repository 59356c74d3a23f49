#pragma once
// The first client batch mode: a command file of "title count width height" headers, each
// followed by a second title line and one word per line, becomes a numbered series of word
// searches, each written as a puzzle PDF ("PDF Puzzles/001.pdf") and an answer key
// ("PDF Keys/001K.pdf") from the templates "12x12Template.wlz" and "15x15Template.wlz".
#include "batch/BatchInput.h"
#include "batch/BatchRun.h"

#include <cstdint>
#include <optional>

class MainWindow;

namespace TolvanneBatch {

// The format values of the last known format read: whether the titles are numbered, and the
// answer key's export layout. A puzzle of another format is made with them, be they of the
// puzzle before or of an earlier run; false and 0 until a run sets them.
extern bool mNumberedFormat;
extern int32_t mExportLayout;

// The run the access window starts: the open documents close first (a document kept open by
// its user stops the run), then the command file is chosen, run and its outcome spoken.
void RunBatch();

// The run of one command text on a run that has taken the open documents out of the way.
BatchOutcome Run(BatchRun& run, const BatchInput& input);

// The key's titles of the numbered format: "PUZZLE #12" over "\rBIRDS" becomes an empty first
// field over "#12 BIRDS" without bold; other titles stay. The puzzle number when they changed.
std::optional<int> ChangeTitleForKey(MainWindow& window);

}  // namespace TolvanneBatch

#pragma once
// The second client batch mode: a command text of blocks (an identifier line, a title line
// "title [min - max] (w x h)", a second title line, then "answer<TAB>clue" lines) becomes a
// folder tree per identifier: from the offline template three crosswords and three word
// searches as puzzle and key PDFs, from the online template the same as web folders. Every word
// search is exported twice, with its clues ("w") and with its word bank ("wb").
#include "batch/BatchInput.h"
#include "batch/BatchRun.h"
#include "making/MakingGlobals.h"

#include <QString>

namespace QuorvelBatch {

// The completion address of the web results, as the access window's field holds it; only an
// http or https address reaches the web data, escaped.
extern QString mPuzzleCompletionURL;

// The run the access window starts: the open documents close first (a document kept open by
// its user stops the run), then the command file is chosen, run and its outcome spoken.
void RunBatch();

// The run of one command text on a run that has taken the open documents out of the way.
BatchOutcome Run(BatchRun& run, const BatchInput& input);

}  // namespace QuorvelBatch

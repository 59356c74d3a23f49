#pragma once
// The engine library Gridwell as a plug-in: loading it, the host's word class the library
// reads answers through, and X2PuzzleEngine objects bound by the twelve declaration strings.
#include "making/X2PuzzleEngine.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace GridwellLibrary {

// Where the library is looked for: next to the executable, then by name through the
// program's library path (the build tree's run path, the installed library folder).
QStringList DefaultLocations();
// Loads the first library of the list that opens and registers X2PuzzleEngine with all twelve
// methods; true once one has. A later call after success does nothing. On failure error says
// why.
bool Load(const QStringList& locations, QString& error);
bool IsLoaded();
// A new library object; none until Load succeeded.
std::unique_ptr<X2PuzzleEngine> NewX2PuzzleEngine();

}  // namespace GridwellLibrary

#pragma once
// The settings of the batch access window. The two pass codes have no built-in value: an
// administrator stores each as the SHA-256 digest (hexadecimal) of its case-folded text, in the
// file "batch settings" of the preferences folder, with the tags of the prefs file:
//   <TolvannePassCode>digest</TolvannePassCode>
//   <QuorvelPassCode>digest</QuorvelPassCode>
//   <BatchPrefillUserName>login name</BatchPrefillUserName>
// The program only reads the file. A mode whose code is not set cannot be started from the
// access window (the command line's "--batch" asks no code).
#include <QString>

namespace Globals {

extern QString gTolvannePassCode;     // digest, or empty
extern QString gQuorvelPassCode;      // digest, or empty
extern QString gBatchPrefillUserName;  // empty: the pass-code field never opens filled

}  // namespace Globals

namespace BatchSettings {

// Reads the three settings from the file; a missing file leaves all three empty.
void Load();
// The digest a pass code is stored as.
QString PassCodeDigest(const QString& code);
// Whether the typed text is the code of that setting, letter case aside; an empty setting takes
// no text at all, the empty one neither.
bool Matches(const QString& typed, const QString& storedDigest);

}  // namespace BatchSettings

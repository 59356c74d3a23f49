#pragma once
// What every part of the engine shares: the cooperative scheduler's yield and the letter
// comparison, which, like all the program's ordinary text comparison, ignores letter case.
#include <QString>

#include "Assertions.h"
#include "Prefs.h"
#include "SettingsGlobals.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"

// Two letters (user-perceived characters) are the same letter.
inline bool SameLetter(const QString& a, const QString& b) { return a == b || Text::Equal(a, b); }

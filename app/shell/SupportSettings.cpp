/*
 * Gives the program-wide help host name its starting value.
 */
#include "shell/SupportSettings.h"

namespace Globals {

QString gHelpWebHost = QStringLiteral("wordloom.app");

}  // namespace Globals

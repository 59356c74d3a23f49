#include "SupportSettings.h"

#include "Assertions.h"

namespace Globals {

QString gSupportEmailAddress = SupportEmailAddress();
QString gHelpWebHost = QStringLiteral("wordloom.app");

}  // namespace Globals

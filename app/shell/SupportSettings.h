#pragma once
// Where users reach the maker: the support address of error reports and help mails, and the web
// host of the help and forum pages. Program-wide settings like the other settings globals.
#include "core/Assertions.h"

#include <QString>

namespace Globals {

// The support address, Globals::gSupportEmailAddress, is declared with the assertions that name it.
// The host name of the help and forum pages ("wordloom.app"); pages are reached over https.
extern QString gHelpWebHost;

}  // namespace Globals

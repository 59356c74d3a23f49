#pragma once
// Where users reach the maker: the support address of error reports and help mails, and the web
// host of the help and forum pages. Program-wide settings like the other settings globals.
#include <QString>

namespace Globals {

// The address error reports and help mails go to; starts as Globals::SupportEmailAddress().
extern QString gSupportEmailAddress;
// The host name of the help and forum pages ("wordloom.app"); pages are reached over https.
extern QString gHelpWebHost;

}  // namespace Globals

#pragma once
// The name of the logged-in user.
#include <QString>

namespace Globals {
// The account name with shortForm, else the full name (the account name when none is set).
QString UserName(bool shortForm);
}  // namespace Globals

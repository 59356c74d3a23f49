/*
 * Fetches both names of the current account on each call and returns one.
 */
#include "core/UserName.h"

#include "framework/UserAccount.h"

namespace Globals {

QString UserName(bool shortForm) {
  const UserAccount::Names names = UserAccount::Current();
  return shortForm || names.FullName.isEmpty() ? names.Account : names.FullName;
}

}  // namespace Globals

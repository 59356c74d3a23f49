#include "core/UserName.h"

#include <pwd.h>
#include <unistd.h>

namespace Globals {

QString UserName(bool shortForm) {
  const passwd* entry = getpwuid(getuid());
  if (!entry) return {};
  const QString account = QString::fromLocal8Bit(entry->pw_name);
  if (shortForm) return account;
  // The full name is the first comma-separated field of the comment field.
  const QString fullName =
      QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : "").section(',', 0, 0).trimmed();
  return fullName.isEmpty() ? account : fullName;
}

}  // namespace Globals

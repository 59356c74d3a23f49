/*
 * Looks up the process's real user id in the password database and takes both names from that
 * entry.
 */
#include "framework/UserAccount.h"

#include <pwd.h>
#include <unistd.h>

namespace UserAccount {

Names Current() {
  const passwd* entry = getpwuid(getuid());
  if (!entry) return {};
  Names names;
  names.Account = QString::fromLocal8Bit(entry->pw_name);
  // A null comment field counts as empty.
  names.FullName = FullNameFromComment(QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : ""));
  return names;
}

QString FullNameFromComment(const QString& comment) { return comment.section(',', 0, 0).trimmed(); }

}  // namespace UserAccount

#pragma once
// The user the program runs as, from the system's account database. The environment's $USER is
// not asked: any parent process may set it to anything, or leave it out.
#include <QString>

namespace UserAccount {

struct Names {
  QString Account;   // the login name ("ada")
  QString FullName;  // the full name of the account's comment field, empty when none is set
};

// The names of the running user; both empty when the account database has no entry for them.
Names Current();

// The full name within an account's comment field: its first comma-separated field, trimmed
// ("Ada Lovelace,Room 12,," gives "Ada Lovelace").
QString FullNameFromComment(const QString& comment);

}  // namespace UserAccount

/*
 * Checks that the account name does not follow the USER variable, and that the full name is cut
 * correctly from an account's comment field.
 */
#include "framework/UserAccount.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// Restores an environment variable at the end of a test.
class ScopedEnvironment {
 public:
  // The old state is read in the initialisers, before the body overwrites it. mHad is kept
  // separately because qgetenv returns an empty array both for an unset variable and for an empty
  // one.
  ScopedEnvironment(const char* name, const QByteArray& value)
      : mName(name), mHad(qEnvironmentVariableIsSet(name)), mOld(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnvironment() {
    if (mHad) qputenv(mName, mOld);
    else qunsetenv(mName);
  }

 private:
  const char* mName;
  bool mHad;
  QByteArray mOld;
};

TEST(UserAccount, TheAccountComesFromTheSystemNotFromTheEnvironment) {
  const UserAccount::Names before = UserAccount::Current();
  ASSERT_FALSE(before.Account.isEmpty());
  {
    ScopedEnvironment user("USER", "somebody-else");
    EXPECT_EQ(UserAccount::Current().Account, before.Account);
  }
  {
    ScopedEnvironment user("USER", "");
    EXPECT_EQ(UserAccount::Current().Account, before.Account);
  }
}

TEST(UserAccount, FullNameIsTheFirstFieldOfTheComment) {
  struct Case {
    const char* comment;
    const char* fullName;
  };
  // The name ends at the first comma and is trimmed; a leading comma means no name.
  const Case cases[] = {
      {"Ada Lovelace,Room 12,555-0100,", "Ada Lovelace"},
      {"  Ada Lovelace  ", "Ada Lovelace"},
      {",Room 12", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UserAccount::FullNameFromComment(c.comment), c.fullName) << c.comment;
}

}  // namespace

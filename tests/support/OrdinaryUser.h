#pragma once
// Runs a step of a test as a user without the superuser's rights, for what the system refuses
// such a user (a file of mode 444, a group the user is a member of, an owner the user cannot give
// a file): in a child process that has become "nobody" when the test runs as root, else in this
// process as its own user. The caller gives the step's files to OrdinaryUser::Who() first.
#include <functional>
#include <optional>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OrdinaryUser {

struct Id {
  uid_t uid;
  gid_t gid;
};

// Who the step runs as.
inline Id Who() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? Id{nobody->pw_uid, nobody->pw_gid} : Id{65534, 65534};
}

// The step's result. groups: groups the user is a member of besides its own, which only a run as
// root can choose; none when they were asked for otherwise, or the child could not become the
// user.
inline std::optional<bool> Run(const std::function<bool()>& step, const std::vector<gid_t>& groups = {}) {
  if (::geteuid() != 0) return groups.empty() ? std::optional<bool>(step()) : std::nullopt;
  const Id user = Who();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
      ::_exit(2);
    ::_exit(step() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace OrdinaryUser

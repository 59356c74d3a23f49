#pragma once
// A write killed part-way, as SIGKILL or a power cut ends one: the step runs in a child process
// whose disk takes so many more bytes and then ends the process on the spot.
#include "framework/AtomicFile.h"

#include <algorithm>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace KilledWrite {

class DiskThatDies : public FileWriteService {
 public:
  static constexpr int kKilled = 3;
  explicit DiskThatDies(qint64 room) : mRoom(room) {}
  qint64 Write(int descriptor, const char* bytes, qint64 count, qint64 offset) override {
    const qint64 written = ::pwrite(descriptor, bytes, size_t(std::min(count, mRoom)), off_t(offset));
    if (written > 0) mRoom -= written;
    if (mRoom == 0) ::_exit(kKilled);
    return written;
  }

 private:
  qint64 mRoom;
  Seam::StandIn<FileWriteService> mInstalled{*this};
};

// True when the step was killed once room bytes were written.
inline bool Run(qint64 room, const std::function<void()>& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    DiskThatDies disk(room);
    step();
    ::_exit(0);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == DiskThatDies::kKilled;
}

}  // namespace KilledWrite

#pragma once
// Work that has no yields of its own (a library's picture encoder, the system's wait for a file
// to reach the disk) done on an operating-system thread while the framework thread that needs it
// waits in short sleeps, so that the program goes on answering meanwhile.
#include "framework/CooperativeThread.h"

#include <chrono>
#include <future>
#include <type_traits>
#include <utility>

namespace SystemThread {

// How often a waiting framework thread looks whether the work has ended.
inline constexpr int kLookMilliseconds = 2;

// Runs call on a thread of its own and returns what it returns, or throws what it threw. On a
// framework thread the caller sleeps until then, the program having its turns; elsewhere it just
// waits. The call runs beside the program: it may touch only what nothing else touches until it
// returns (the caller's locals, a private copy of a picture, a file descriptor of its own).
template <typename Call>
std::invoke_result_t<Call&> Run(Call call) {
  std::future<std::invoke_result_t<Call&>> result = std::async(std::launch::async, std::move(call));
  if (Threads::Current()) {
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      Threads::Sleep(kLookMilliseconds);
  }
  return result.get();
}

}  // namespace SystemThread

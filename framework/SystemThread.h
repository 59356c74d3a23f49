#pragma once
// Work that has no yields of its own (a library's picture encoder, the system's wait for a file
// to reach the disk) done on an operating-system thread while the framework thread that needs it
// waits, so that the program goes on answering meanwhile.
#include "framework/CooperativeThread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace SystemThread {

// Returns what call returns, or throws what it threw. On a framework thread the call runs on an
// operating-system thread of its own while the caller is suspended and the program has its
// turns; elsewhere it runs right here, as nothing would answer meanwhile anyway. The call runs
// beside the program: it may touch only what nothing else touches until it returns (the caller's
// locals, a private copy of a picture, a file descriptor of its own).
template <typename Call>
std::invoke_result_t<Call&> Run(Call call) {
  CooperativeThread* caller = Threads::Current();
  if (!caller) return call();
  using Result = std::invoke_result_t<Call&>;
  std::packaged_task<Result()> task(std::move(call));
  std::future<Result> result = task.get_future();
  // True while the caller waits: the wake-up is sent only once the result is there, and one
  // that arrives after the caller has gone on finds nobody to wake.
  const auto waits = std::make_shared<bool>(true);
  // Weak: a caller abandoned while it waits (its document closed) may be gone by the wake-up.
  std::thread worker([&task, caller = caller->weak_from_this(), waits] {
    task();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [caller, waits] {
          if (const std::shared_ptr<CooperativeThread> waiting = caller.lock(); waiting && *waits) waiting->Resume();
        },
        Qt::QueuedConnection);
  });
  // Another's Resume may wake the caller early; it then waits again.
  while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) caller->Suspend();
  *waits = false;
  worker.join();
  return result.get();
}

}  // namespace SystemThread

/*
 * Puts in a thread failure reporter that passes on only the exception, and restores the previous
 * one on destruction.
 */
#include "shell/AppServiceHooks.h"

AppServiceHooks::AppServiceHooks(std::function<void(std::exception_ptr)> report) {
  mPreviousThreadReporter = Threads::SetExceptionReporter(
      [report = std::move(report)](CooperativeThread&, std::exception_ptr failure) { report(failure); });
}

AppServiceHooks::~AppServiceHooks() {
  Threads::SetExceptionReporter(std::move(mPreviousThreadReporter));
}

#include "shell/AppServiceHooks.h"

AppServiceHooks::AppServiceHooks() {
  mPreviousThreadReporter =
      Threads::SetExceptionReporter([](CooperativeThread&, std::exception_ptr failure) {
        ErrorReporting::HandleException(failure);
      });
}

AppServiceHooks::~AppServiceHooks() {
  Threads::SetExceptionReporter(std::move(mPreviousThreadReporter));
}

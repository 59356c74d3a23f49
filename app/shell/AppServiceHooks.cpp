#include "shell/AppServiceHooks.h"

#include "shell/AppPlatform.h"

#include <memory>

AppServiceHooks::AppServiceHooks() {
  Globals::InstallErrorMessageBox(&mErrorBox);
  mPreviousThreadReporter =
      Threads::SetExceptionReporter([](CooperativeThread&, std::exception_ptr failure) {
        ErrorReporting::HandleException(failure);
      });
  PDFGlobals::SetAppAndPlatformSource(std::make_shared<AppPlatformSource>());
}

AppServiceHooks::~AppServiceHooks() {
  PDFGlobals::SetAppAndPlatformSource(nullptr);
  Threads::SetExceptionReporter(std::move(mPreviousThreadReporter));
  Globals::InstallErrorMessageBox(nullptr);
}

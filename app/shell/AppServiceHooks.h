#pragma once
// Connects the shell's services to the subsystems below it that cannot call the shell: failed
// consistency checks show the shell's error box, framework threads ended by an exception are
// reported through it, and exported PDF files name the application as their creator. The
// application object holds one for the life of the program; it undoes the connections when it
// goes, putting back what was connected before.
#include "shell/AppPlatform.h"
#include "shell/ErrorReporting.h"

#include "pdf/PDFDocumentObjects.h"
#include "framework/CooperativeThread.h"
#include "framework/Seam.h"

#include <exception>
#include <functional>

class AppServiceHooks {
 public:
  // Framework threads ended by an exception are reported through report.
  explicit AppServiceHooks(
      std::function<void(std::exception_ptr)> report = [](std::exception_ptr error) {
        ErrorReporting::HandleException(error);
      });
  ~AppServiceHooks();
  AppServiceHooks(const AppServiceHooks&) = delete;
  AppServiceHooks& operator=(const AppServiceHooks&) = delete;

 private:
  ShellErrorMessageBox mErrorBox;
  Seam::StandIn<ErrorMessageBox> mInstalledBox{mErrorBox};
  AppPlatformSource mCreator;
  Seam::StandIn<AppAndPlatformSource> mInstalledCreator{mCreator};
  Threads::ExceptionReporter mPreviousThreadReporter;
};

#pragma once
// Connects the shell's services to the subsystems below it that cannot call the shell: failed
// consistency checks show the shell's error box, framework threads ended by an exception are
// reported through it, and exported PDF files name the application as their creator. The
// application object holds one for the life of the program; it undoes the connections when it
// goes.
#include "shell/ErrorReporting.h"

#include "framework/CooperativeThread.h"

class AppServiceHooks {
 public:
  AppServiceHooks();
  ~AppServiceHooks();
  AppServiceHooks(const AppServiceHooks&) = delete;
  AppServiceHooks& operator=(const AppServiceHooks&) = delete;

 private:
  ShellErrorMessageBox mErrorBox;
  Threads::ExceptionReporter mPreviousThreadReporter;
};

#pragma once
// What drawing asks of the application: the internal-error report for an unexpected failure.
// The application shell implements it and installs it as a Seam::StandIn.
#include "framework/Seam.h"

#include <exception>

class RenderApplication {
 public:
  virtual ~RenderApplication() = default;
  // Shows the application's internal-error report for the failure and returns.
  virtual void HandleException(const std::exception& error) = 0;
};

namespace Render {

// Reports the failure through the installed application; until one is installed, through the
// program's internal-error box.
void HandleException(const std::exception& error);
// Inside a catch block: reports the exception being handled the same way, whatever its type,
// except a framework thread's stop request (Threads::StopRequested), which is thrown on.
void HandleCurrentException();

}  // namespace Render

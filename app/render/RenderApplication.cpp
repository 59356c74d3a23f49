#include "render/RenderApplication.h"

#include "core/Assertions.h"
#include "framework/CooperativeThread.h"

#include <QString>

#include <stdexcept>

namespace Render {

void HandleException(const std::exception& error) {
  if (RenderApplication* application = Seam::Find<RenderApplication>()) {
    application->HandleException(error);
    return;
  }
  Globals::Assert(false, QString::fromUtf8(error.what()));
}

void HandleCurrentException() {
  try {
    throw;
  } catch (const Threads::StopRequested&) {
    // A framework thread asked to stop (a cancelled make measuring its title) ends where it
    // stands: the stop goes on to the code that asked for it, and nothing failed.
    throw;
  } catch (const std::exception& error) {
    HandleException(error);
  } catch (...) {
    HandleException(std::runtime_error("unexpected failure while drawing"));
  }
}

}  // namespace Render

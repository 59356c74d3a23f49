#include "render/RenderApplication.h"

#include "core/Assertions.h"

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
  } catch (const std::exception& error) {
    HandleException(error);
  } catch (...) {
    HandleException(std::runtime_error("unexpected failure while drawing"));
  }
}

}  // namespace Render

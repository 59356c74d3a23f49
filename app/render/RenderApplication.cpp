#include "render/RenderApplication.h"

#include "core/Assertions.h"

#include <QString>

namespace Render {

void HandleException(const std::exception& error) {
  if (RenderApplication* application = Seam::Find<RenderApplication>()) {
    application->HandleException(error);
    return;
  }
  Globals::Assert(false, QString::fromUtf8(error.what()));
}

}  // namespace Render

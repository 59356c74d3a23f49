#include "render/RenderApplication.h"

#include "core/Assertions.h"

#include <QString>

namespace {
RenderApplication* gApplication = nullptr;
}

namespace Render {

void SetApplication(RenderApplication* application) { gApplication = application; }

void HandleException(const std::exception& error) {
  if (gApplication) {
    gApplication->HandleException(error);
    return;
  }
  Globals::Assert(false, QString::fromUtf8(error.what()));
}

}  // namespace Render

// The thumbnailer's own document parser and letter grid, with the renderer drawing the result
// on a small bitmap, as a thumbnail request would.
#include "FuzzSupport.h"
#include "preview/WLZParser.h"
#include "preview/WLZRenderer.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

struct Finished : WLZRendererDelegate {
  void finishedRendereningWithWLZRenderer(WLZRenderer&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureApplication();
  QImage thumbnail(50, 64, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&thumbnail);
  Finished finished;
  WLZRenderer renderer(painter, QSizeF(64.0 / 11 * 8.5, 64), &finished);
  WLZParser parser(&renderer);
  // No folder, so that no backdrop picture is read from wherever the fuzzer runs.
  parser.parsePseudoXMLText(QString::fromUtf8(Fuzz::Bytes(data, size)), QDir(QStringLiteral("/nonexistent")));
  return 0;
}

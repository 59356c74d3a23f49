/*
 * Turns the command's arguments into a drawing target, then hooks the parser to the renderer and
 * the renderer to the request. The one parse call therefore drives reading, drawing and writing,
 * and its result and the request's state decide the exit status.
 */
#include "preview/Thumbnailer.h"

#include "preview/RequestContainer.h"
#include "preview/WLZParser.h"
#include "preview/WLZRenderer.h"

namespace Thumbnailer {

namespace {

constexpr char kUsage[] =
    "usage: wordloom-thumbnailer -s SIZE INPUT OUTPUT.png\n"
    "       wordloom-thumbnailer --preview INPUT OUTPUT.pdf\n";

}  // namespace

int Run(const QStringList& arguments, QTextStream& errors) {
  std::unique_ptr<RequestContainer> request;
  QString input;
  if (arguments.size() == 4 && arguments.at(0) == QStringLiteral("-s")) {
    bool ok = false;
    const int size = arguments.at(1).toInt(&ok);
    // Text such as "12px" or a number too large for int clears ok, so it is refused like 0 or
    // 4097, before a bitmap is allocated.
    if (!ok || size < 1 || size > RequestContainer::kMaxThumbnailSize) {
      errors << "wordloom-thumbnailer: the size must be a whole number from 1 to "
             << RequestContainer::kMaxThumbnailSize << "\n" << kUsage;
      return 2;
    }
    input = arguments.at(2);
    request = RequestContainer::initWithThumbnail(size, arguments.at(3));
  } else if (arguments.size() == 3 && arguments.at(0) == QStringLiteral("--preview")) {
    input = arguments.at(1);
    request = RequestContainer::initWithPreview(arguments.at(2));
  } else {
    errors << kUsage;
    return 2;
  }

  // The renderer keeps using the request's painter and the parser reports to the renderer, so they
  // are declared in this order and destroyed in reverse.
  WLZRenderer renderer(request->Painter(), request->PageSize(), request.get());
  WLZParser parser(&renderer);
  QString error;
  if (!parser.parsePseudoXMLFile(input, &error)) {
    errors << "wordloom-thumbnailer: " << error << "\n";
    return 1;
  }
  // A successful parse says nothing about the output; Written turns true only after the whole file
  // has gone out.
  if (!request->Written()) {
    errors << "wordloom-thumbnailer: cannot write the picture: " << request->Error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace Thumbnailer

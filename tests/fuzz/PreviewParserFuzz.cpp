// The thumbnailer's own document parser with its letter grid. The drawing is left out: the
// font look-up behind Qt's text keeps fontconfig patterns that the leak check reports.
#include "FuzzSupport.h"
#include "preview/WLZParser.h"

#include <QDir>

namespace {

struct Parsed : WLZParserDelegate {
  void finishedParsingWithWLZParser(const WLZParser&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureApplication();
  Parsed parsed;
  WLZParser parser(&parsed);
  // No folder, so that no backdrop picture is read from wherever the fuzzer runs.
  parser.parsePseudoXMLText(QString::fromUtf8(Fuzz::Bytes(data, size)), QDir(QStringLiteral("/nonexistent")));
  return 0;
}

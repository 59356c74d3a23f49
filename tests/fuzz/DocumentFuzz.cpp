// The document reader with its damage check, on the real reading code, writing into the
// document-file tests' window: a real puzzle state and undo state behind recording setters.
#include "FuzzSupport.h"
#include "core/UberMemoryBlock.h"
#include "core/xString.h"
#include "docfile/DocumentFile.h"
#include "framework/Dialogs.h"
#include "prefs/Prefs.h"
#include "tests/docfile/FakeDocumentWindow.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureApplication();
  static const bool marks = [] {
    QFile table(QStringLiteral(WL_RESOURCES_DIR "/CombiningCodePoints.txt"));
    xString::InitCombiningMarks(table.open(QIODevice::ReadOnly) ? table.readAll() : "769\r776\r", true);
    return true;
  }();
  (void)marks;
  Prefs::gLangSet.clear();
  Prefs::gHiddenLangSet.clear();
  Prefs::LoadDefaultLangSetsIfNeeded();

  ScriptedDialogs dialogs;  // every question gets its action button
  FakeDocumentWindow window;
  UberMemoryBlock block;
  block.Write(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  DocumentFile::HandleOpenCore(window, block, std::nullopt);
  return 0;
}

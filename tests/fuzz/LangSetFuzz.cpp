// The LangSet block that carries a language set in documents and the preferences file.
#include "FuzzSupport.h"
#include "prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureApplication();
  Prefs::gLangSet.clear();
  Prefs::gHiddenLangSet.clear();
  // The content of one block, as the readers hand it over, into lists that hold the built-in
  // sets, so that merging into a set of the same name is reached too.
  Prefs::LoadDefaultLangSetsIfNeeded();
  QStringList shortened;
  const int index = Prefs::LoadLangItem(Fuzz::Bytes(data, size), shortened);
  if (index != -1 && !Prefs::ValidLangIndex(index)) __builtin_trap();
  Prefs::gLangSet.clear();
  Prefs::gHiddenLangSet.clear();
  return 0;
}

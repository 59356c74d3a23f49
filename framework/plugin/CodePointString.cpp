/*
 * Cuts UTF-8 text into code points once, at construction, so that Len and El are plain lookups;
 * the static functions turn a plug-in's handle back into the object and forward to them.
 */
#include "framework/plugin/CodePointString.h"

namespace PluginHost {

namespace {

int32_t LenMethod(WLObject self) { return static_cast<CodePointString*>(FromHandle(self))->Len(); }

WLString ElMethod(WLObject self, int32_t position) {
  const std::string character = static_cast<CodePointString*>(FromHandle(self))->El(position);
  // A position out of range also gives a new HostString, holding the empty text, not a null
  // handle.
  return ToHandle<WLString>(new HostString(character));
}

// Bytes after a lead byte that belong to the same code point.
bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

CodePointString::CodePointString(const std::string& utf8) : HostObject(&StaticClass()) {
  for (size_t i = 0; i < utf8.size();) {
    // The first byte is taken whatever it is, so malformed text still advances; bytes 61 C3 A9
    // give two characters, 61 and C3 A9.
    size_t end = i + 1;
    while (end < utf8.size() && IsContinuationByte(static_cast<unsigned char>(utf8[end]))) ++end;
    mCharacters.push_back(utf8.substr(i, end - i));
    i = end;
  }
}

const HostClass& CodePointString::StaticClass() {
  static const HostClass stringClass = [] {
    HostClass made("xString");
    made.AddMethod(kLenDeclaration, reinterpret_cast<const void*>(&LenMethod));
    made.AddMethod(kElDeclaration, reinterpret_cast<const void*>(&ElMethod));
    return made;
  }();
  return stringClass;
}

std::string CodePointString::El(int32_t position) const {
  if (position < 1 || position > Len()) return std::string();
  return mCharacters[static_cast<size_t>(position - 1)];
}

}  // namespace PluginHost

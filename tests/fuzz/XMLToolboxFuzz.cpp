// The pseudo-XML toolbox's finders and decoders, which every file reader goes through.
#include "FuzzSupport.h"
#include "core/XMLToolbox.h"

using namespace XMLToolbox;

namespace {

// Walks every element of the name the way the readers walk repeated elements; each step must
// move on, or the readers' loops would never end. An end tag cut off at the end of the text
// leaves the position one past the end of its run, two past the last byte.
void WalkRegions(const QByteArray& text, const QByteArray& name, bool wholeElement) {
  int position = 0;
  for (int steps = 0; steps <= text.size() + 1; ++steps) {
    const int before = position;
    GetXMLTagRegion(text, name, position, wholeElement);
    if (position == before) return;
    if (position < before || position > text.size() + 2) __builtin_trap();
  }
  __builtin_trap();
}

void WalkTags(const QByteArray& text, const QByteArray& name) {
  int position = 0;
  for (int steps = 0; steps <= text.size() + 1; ++steps) {
    const int found = GetXMLTagPos(text, name, position);
    if (found == 0) return;
    if (found < position || found > text.size()) __builtin_trap();
    if (GetXMLTagLen(text, found) <= 0) __builtin_trap();
    int tagPosition = found;
    const QByteArray tag = GetXMLTag(text, name, tagPosition);
    GetXMLTagParamStr(tag, "hBound", "-1");
    GetXMLTagParamStr(tag, "Top", "18");
    position = found + 1;
  }
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first line names the element to look for (as a reader would name it); the rest is the
  // text, which is also searched for a few of the format's own names.
  const QByteArray bytes = Fuzz::Bytes(data, size);
  const qsizetype lineEnd = bytes.indexOf('\n');
  const QByteArray name = lineEnd < 0 ? QByteArray("LangSet") : bytes.left(lineEnd);
  const QByteArray text = lineEnd < 0 ? bytes : bytes.mid(lineEnd + 1);

  for (const QByteArray& element : {name, QByteArray("GridMask"), QByteArray("ClueAnswerPair"),
                                    QByteArray("Encoding")}) {
    if (element.isEmpty()) continue;
    WalkTags(text, element);
    WalkRegions(text, element, false);
    WalkRegions(text, element, true);
    IsTagAvailable(text, element);
    GetXMLTagRegion(text, element, "default");
    GetXMLTagParam(text, element, "vBounds", "-1");
    GetXMLBoolean(text, element, false);
    GetXMLInteger(text, element, 7);
    GetXMLColor(text, element, QColor(1, 2, 3));
    XMLDecode(GetXMLTagRegion(text, element));
  }
  const QByteArray decoded = XMLDecode(text);
  XMLEncode(decoded, true, true);
  // What the encoder writes reads back as it was.
  const QByteArray encoded = XMLEncode(text);
  if (XMLDecode(encoded) != text) __builtin_trap();
  return 0;
}

// The LangSet block: one language set as flat pseudo-XML, the same in the preferences file, in
// documents and in the built-in resource.
#include "prefs/Prefs.h"

#include "core/Assertions.h"
#include "core/UberWriteable.h"
#include "core/XMLToolbox.h"
#include "model/InputLimits.h"

#include <QCoreApplication>

namespace Prefs {

namespace {

QByteArray Escaped(const QString& text) { return XMLToolbox::XMLEncode(text.toUtf8(), false, false); }

QString DecodedRegion(const QByteArray& content, const QByteArray& name) {
  return QString::fromUtf8(XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(content, name)));
}

}  // namespace

QString DefaultSymbolSet() {
  return QStringLiteral("*$\u00A2\u20AC\u00A3\u00A5%\u00B0-_.,:'\u2018\u2019\"\u201C\u201D/|\\!#");
}

void SaveLangItem(UberWriteable& stream, const LangItem& set, bool hidden) {
  using namespace XMLToolbox;
  stream.WriteLine(MakeXMLTag("LangSet"));
  stream.WriteLine(MakeXMLTagRegion("Hidden", hidden));
  stream.WriteLine(MakeXMLTagRegion("BuiltInLanguage", set.builtInLanguage));
  stream.WriteLine(MakeXMLTagRegion("XMLLangName", Escaped(set.xmlLangName)));
  stream.WriteLine(MakeXMLTagRegion("LangName", Escaped(set.langName)));
  stream.WriteLine(MakeXMLTagRegion("AcrossLabel", Escaped(set.acrossLabel)));
  stream.WriteLine(MakeXMLTagRegion("DownLabel", Escaped(set.downLabel)));
  stream.WriteLine(MakeXMLTagRegion("WordSearchLabel", Escaped(set.wordSearchLabel)));
  stream.WriteLine(MakeXMLTagRegion("ExtractSpaces", set.extractSpaces));
  stream.WriteLine(MakeXMLTagRegion("ExtractSymbols", set.extractSymbols));
  stream.WriteLine(MakeXMLTagRegion(kSymbolSetElement, Escaped(set.extractSymbolSet)));
  stream.WriteLine(MakeXMLTagRegion("Capitalization", set.capitalization));
  stream.WriteLine(MakeXMLTagRegion("RightToLeftText", set.rightToLeftText));
  stream.WriteLine(MakeXMLTagRegion("WordSearchLetterSet", Escaped(set.wordSearchLetterSet)));
  stream.WriteLine(MakeXMLTagRegion("RestrictedWords", Escaped(set.restrictedWordList.join(u' '))));
  stream.WriteLine(MakeXMLEndTag("LangSet"));
}

namespace {

// The block's set, not yet merged; none for an empty content.
std::shared_ptr<LangItem> ReadLangItem(const QByteArray& content, QStringList& shortened) {
  using namespace XMLToolbox;
  if (content.isEmpty()) return nullptr;

  std::shared_ptr<LangItem> set;
  try {
    set = std::make_shared<LangItem>();
  } catch (const std::bad_alloc&) {
    Globals::msgBoxHack(QStringLiteral("Wordloom is critically low on memory, and will now quit."));
    QCoreApplication::quit();
    throw QuitRequested();
  }

  // Each field comes from the first element of its name anywhere in the content. The search for
  // "ExtractSymbols" also stops at the symbol-set element, whose name goes on with a carriage
  // return, so a block that puts that element first reads extractSymbols as false.
  // Names and headings are kept to a title's length, the printed instructions to a clue's and the
  // letter and symbol sets to an answer's.
  const auto limited = [&shortened](const QString& text, int longest, const char* what) {
    return InputLimits::Limited(text, longest, QStringLiteral("The language set's ") + QLatin1String(what), shortened);
  };
  set->hidden = GetXMLBoolean(content, "Hidden", false);
  set->builtInLanguage = GetXMLBoolean(content, "BuiltInLanguage", false);
  set->xmlLangName = limited(DecodedRegion(content, "XMLLangName"), InputLimits::kMaxTitleLength, "fixed name");
  set->langName = limited(DecodedRegion(content, "LangName"), InputLimits::kMaxTitleLength, "name");
  set->acrossLabel = limited(DecodedRegion(content, "AcrossLabel"), InputLimits::kMaxTitleLength, "across heading");
  set->downLabel = limited(DecodedRegion(content, "DownLabel"), InputLimits::kMaxTitleLength, "down heading");
  set->wordSearchLabel =
      limited(DecodedRegion(content, "WordSearchLabel"), InputLimits::kMaxClueLength, "word-search instructions");
  set->extractSpaces = GetXMLBoolean(content, "ExtractSpaces", false);
  set->extractSymbols = GetXMLBoolean(content, "ExtractSymbols", false);
  set->extractSymbolSet =
      limited(QString::fromUtf8(XMLDecode(GetXMLTagRegion(content, kSymbolSetElement, DefaultSymbolSet().toUtf8()))),
              InputLimits::kMaxAnswerLength, "symbol set");
  set->capitalization = GetXMLInteger(content, "Capitalization", 0);
  set->rightToLeftText = GetXMLBoolean(content, "RightToLeftText", false);
  set->wordSearchLetterSet =
      limited(DecodedRegion(content, "WordSearchLetterSet"), InputLimits::kMaxAnswerLength, "filler letters");
  // Consecutive blanks give no empty words: an empty restricted word would match nothing anyway.
  const QStringList restricted = DecodedRegion(content, "RestrictedWords").split(u' ', Qt::SkipEmptyParts);
  for (const QString& word : restricted) {
    if (word.size() <= InputLimits::kMaxAnswerLength) {
      set->restrictedWordList << word;
    } else {
      shortened << QStringLiteral("A restricted word of the language set had %1 characters, more than any answer, "
                                  "and was left out.")
                       .arg(word.size());
    }
  }

  return set;
}

}  // namespace

int LoadLangItem(const QByteArray& content, QStringList& shortened) {
  const std::shared_ptr<LangItem> set = ReadLangItem(content, shortened);
  return set ? MergePref(set) : -1;
}

int LoadDocumentLangItem(const QByteArray& content, QStringList& shortened) {
  const std::shared_ptr<LangItem> set = ReadLangItem(content, shortened);
  return set ? MergeDocumentSet(set) : -1;
}

}  // namespace Prefs

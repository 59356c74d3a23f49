#include "framework/DocumentFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>

#include <vector>

namespace {

struct NamedFamily {
  const char* family;
  // Families with the same widths, nearest in design first.
  std::vector<const char*> twins;
};

// The URW base 35 families are the PostScript fonts' own twins; Liberation matches the widths of
// Arial, Times New Roman and Courier New, which match Helvetica, Times and Courier. Geneva, Lucida
// Grande, Verdana and Monaco have no twin with equal widths: DejaVu, wide like them, comes
// nearest.
const std::vector<NamedFamily>& Table() {
  static const std::vector<NamedFamily> table = {
      {"Helvetica", {"Nimbus Sans", "Liberation Sans"}},
      {"Arial", {"Liberation Sans", "Nimbus Sans"}},
      {"Times", {"Nimbus Roman", "Liberation Serif"}},
      {"Times New Roman", {"Liberation Serif", "Nimbus Roman"}},
      {"Courier", {"Nimbus Mono PS", "Liberation Mono"}},
      {"Courier New", {"Liberation Mono", "Nimbus Mono PS"}},
      {"Palatino", {"P052"}},
      {"Bookman", {"URW Bookman"}},
      {"New Century Schoolbook", {"C059"}},
      {"Avant Garde", {"URW Gothic"}},
      {"Zapf Chancery", {"Z003"}},
      {"Symbol", {"Standard Symbols PS"}},
      {"Zapf Dingbats", {"D050000L"}},
      {"Geneva", {"DejaVu Sans"}},
      {"Lucida Grande", {"DejaVu Sans"}},
      {"Verdana", {"DejaVu Sans"}},
      {"Monaco", {"DejaVu Sans Mono"}},
  };
  return table;
}

// "Family [Foundry]" without its foundry.
QString WithoutFoundry(const QString& name) {
  const qsizetype bracket = name.lastIndexOf(QLatin1String(" ["));
  return bracket > 0 && name.endsWith(u']') ? name.left(bracket) : name;
}

bool IsInstalled(const QString& family) {
  // Letter case does not tell families apart, for fontconfig nor for documents.
  static const QSet<QString> installed = [] {
    QSet<QString> names;
    for (const QString& name : DocumentFonts::InstalledFamilies()) names.insert(name.toCaseFolded());
    return names;
  }();
  return installed.contains(family.toCaseFolded());
}

}  // namespace

namespace DocumentFonts {

QStringList NamedFamilies() {
  QStringList names;
  for (const NamedFamily& named : Table()) names << QString::fromLatin1(named.family);
  return names;
}

QString InstalledTwin(const QString& family, const std::function<bool(const QString&)>& installed) {
  if (installed(family)) return family;
  for (const NamedFamily& named : Table()) {
    if (family.compare(QLatin1String(named.family), Qt::CaseInsensitive) != 0) continue;
    for (const char* twin : named.twins) {
      if (installed(QString::fromLatin1(twin))) return QString::fromLatin1(twin);
    }
  }
  return family;
}

QString InstalledTwin(const QString& family) { return InstalledTwin(family, IsInstalled); }

QStringList FamiliesOnce(const QStringList& qtFamilies) {
  QStringList families;
  QSet<QString> seen;
  for (const QString& name : qtFamilies) {
    const QString family = WithoutFoundry(name);
    if (!seen.contains(family.toCaseFolded())) {
      seen.insert(family.toCaseFolded());
      families << family;
    }
  }
  return families;
}

// Nothing in such a font tells it apart: its character map gives the plain letters, drawn as
// symbols. So the symbol fonts are known by name.
bool IsSymbolFamily(const QString& family) {
  static const QSet<QString> symbols = [] {
    QSet<QString> names;
    for (const char* name : {"Symbol", "Standard Symbols PS", "Standard Symbols L", "Zapf Dingbats",
                             "ZapfDingbats", "D050000L", "Dingbats", "Webdings", "Wingdings",
                             "Wingdings 2", "Wingdings 3", "Marlett", "Symbol Neu"}) {
      names.insert(QString::fromLatin1(name).toCaseFolded());
    }
    return names;
  }();
  return symbols.contains(WithoutFoundry(family).toCaseFolded());
}

QStringList InstalledFamilies() { return FamiliesOnce(QFontDatabase::families()); }

// Qt tries a family's substitutes only when no face of the family itself is installed, and in
// their order; an uninstalled substitute would end the search in fontconfig's own stand-in for
// it, so only the installed twin is given.
void UseMetricTwins() {
  for (const QString& family : NamedFamilies()) {
    const QString twin = InstalledTwin(family);
    if (twin.compare(family, Qt::CaseInsensitive) != 0) QFont::insertSubstitution(family, twin);
  }
}

}  // namespace DocumentFonts

#pragma once
// Documents name the font families of the platform they were made on (Helvetica, Times, Geneva,
// Monaco...). Each such family is drawn and measured in an installed family with the same
// character widths, its metric twin, so lines break and pages lay out as the document was made:
// on screen, on paper and in PDFs alike, since all of them get their fonts from Qt, and Qt gets
// the twins from here.
#include <QString>
#include <QStringList>

#include <functional>

namespace DocumentFonts {

// The families documents name that have twins, in the order of the table.
QStringList NamedFamilies();

// The family that draws the named one, given what is installed: the family itself when it is
// installed or no twin of it is, else its first installed twin.
QString InstalledTwin(const QString& family, const std::function<bool(const QString&)>& installed);
// The same for the families installed on this machine.
QString InstalledTwin(const QString& family);

// Qt's family names, each family once: Qt names a family that several foundries make "Family
// [Foundry]", and those are one family to a document. The first spelling of each stays.
QStringList FamiliesOnce(const QStringList& qtFamilies);
// The installed families, each once.
QStringList InstalledFamilies();

// Whether the family's letters are pictures (Symbol, Zapf Dingbats and their kind): such a font
// maps the plain letters to its symbols, so its own name drawn in it cannot be read.
bool IsSymbolFamily(const QString& family);

// Makes every font Qt looks up for a named family without an installed face of its own come
// from the family's installed twin. A program calls it once, before its first text is drawn or
// measured.
void UseMetricTwins();

}  // namespace DocumentFonts

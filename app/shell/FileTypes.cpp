/*
 * Holds a fixed table of file types and turns lists of their names into file-dialog filters.
 * Select resolves the names to pointers into the table, Patterns turns each type's extensions into
 * wildcards, and the two DialogFilter overloads join those into Qt's filter syntax. The AppFiles
 * functions separately resolve plain file names to resource paths and read them as text.
 */
#include "shell/FileTypes.h"

#include "framework/RegularFile.h"
#include "framework/Resources.h"

QStringList FileType::ExtensionList() const {
  QStringList list;
  // Skipping empty parts makes an empty Extensions give an empty list, which Patterns relies on.
  for (const QString& extension : Extensions.split(';', Qt::SkipEmptyParts)) {
    list << (extension.startsWith('.') ? extension.mid(1) : extension);
  }
  return list;
}

namespace FileTypes {

const std::vector<FileType>& All() {
  // Built once on the first call and never changed, so references and pointers into it stay valid.
  // The accessors below use fixed positions: inserting or reordering rows means updating 0, 5 and
  // 16.
  static const std::vector<FileType> types = {
      {"Wordloom (.wlz)", ".wlz", "TEXT", "WLdz"},
      {"pict", ".pict;.pic;.pct", "PICT", "ttxt"},
      {"jpeg", ".jpe;.jpeg;.jpg;.jfif", "JPEG", "MSIE"},
      {"BMP", ".bmp", "BMP ", "GKON"},
      {"Any", "", "????", "????"},
      {"Text", ".txt", "TEXT", "????"},
      {"PDF", ".pdf", "PDF ", "????"},
      {"gif", ".gif", "GIFf", "prvw"},
      {"png", ".png", "PNGf", "ogle"},
      {"RGB Planar", ".rgb;.rgba", ".SGI", "prvw"},
      {"SGI", ".sgi;.rgb", ".SGI", "ogle"},
      {"Targa", ".targa;.tga", "TPIC", "ogle"},
      {"TIFF", ".tif;.tiff", "TIFF", "ogle"},
      {"MacPaint", ".pntg;.pnt;.mac", "PNTG", "ogle"},
      {"QuickTime Image Format", ".qtif;.qti", "qtif", "ogle"},
      {"Image Formats", ".jpeg;.jpg;.jfif;.jpe;.bmp;.gif", "", ""},
      {"CSV", ".csv", "TEXT", "????"},
  };
  return types;
}

const FileType& WordloomFile() { return All()[0]; }
const FileType& Text() { return All()[5]; }
const FileType& CommaSeparatedValue() { return All()[16]; }
const FileType& OutsidePuzzle() {
  // Not one of the registry's types: the file dialogs name it, no Mac type or creator does.
  static const FileType type{"Puzzles", ".ipuz;.puz;.jpz;.xd;.xml", "", ""};
  return type;
}

std::vector<const FileType*> Select(const QString& filter) {
  std::vector<const FileType*> selected;
  // The result follows the filter's order, not the table's; unknown names select nothing and a
  // repeated name is selected again.
  for (const QString& name : filter.split(';', Qt::SkipEmptyParts)) {
    for (const FileType& type : All()) {
      if (type.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
        selected.push_back(&type);
        break;
      }
    }
    if (OutsidePuzzle().Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) selected.push_back(&OutsidePuzzle());
  }
  return selected;
}

namespace {

QStringList Patterns(const FileType& type) {
  QStringList patterns;
  for (const QString& extension : type.ExtensionList()) patterns << "*." + extension;
  // A type without extensions, such as "Any", matches every file.
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return patterns;
}

}  // namespace

QString DialogFilter(const QString& filter) {
  QStringList entries;
  for (const FileType* type : Select(filter))
    entries << QStringLiteral("%1 (%2)").arg(type->Name, Patterns(*type).join(' '));
  return entries.join(QStringLiteral(";;"));
}

QString DialogFilter(const QString& filter, const QString& allName) {
  QStringList patterns;
  for (const FileType* type : Select(filter)) patterns << Patterns(*type);
  // Selected types can share extensions: "jpeg" and "Image Formats" both bring *.jpg.
  patterns.removeDuplicates();
  // For "Text;CSV" and the name "All" this gives "All (*.txt *.csv);;Text (*.txt);;CSV (*.csv)".
  return QStringLiteral("%1 (%2);;").arg(allName, patterns.join(' ')) + DialogFilter(filter);
}

}  // namespace FileTypes

namespace AppFiles {

QString GetFileFromBundle(const QString& name) {
  if (name.isEmpty() || name.contains('/') || name.contains('\\') ||
      name.contains(QLatin1String(".."))) {
    return QString();
  }
  return Resources::Path(name);
}

QString GetStringResourceNamed(const QString& name) {
  const QString path = GetFileFromBundle(name);
  if (path.isEmpty()) return QString();
  // A failed read gives the same empty string as an empty file.
  return QString::fromUtf8(RegularFile::Read(path).value_or(QByteArray()));
}

}  // namespace AppFiles

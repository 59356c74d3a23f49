#pragma once
// The file types the program knows (its documents, text, CSV, PDF and the pictures a backdrop may
// be), each with a display name, extensions and the classic Mac type and creator codes, and the
// file-dialog filters built from their names.
#include <QString>
#include <QStringList>
#include <vector>

struct FileType {
  QString Name;        // shown in file dialogs and used to select the type
  QString Extensions;  // with their leading dot, separated by ";"; empty for none
  QString MacType;     // four characters; empty for none
  QString MacCreator;

  // The extensions without their dots ("wlz", "txt").
  QStringList ExtensionList() const;
};

namespace FileTypes {

// Every type, in the order the registry creates them.
const std::vector<FileType>& All();

const FileType& WordloomFile();
const FileType& Text();
const FileType& CommaSeparatedValue();
// Other programs' puzzles: ipuz, Across Lite, JPZ, XD and the crossword-compiler XML.
const FileType& OutsidePuzzle();

// The types a filter selects (the registry's and the outside puzzles): a list of type names
// separated by ";", each compared with the type names without regard to letter case.
std::vector<const FileType*> Select(const QString& filter);
// The Qt file-dialog filter for such a list: one entry per selected type, "Name (*.a *.b)".
QString DialogFilter(const QString& filter);
// The same filter led by one entry named allName that lists every selected type's extensions, so
// that the dialog's default filter shows them all.
QString DialogFilter(const QString& filter, const QString& allName);

}  // namespace FileTypes

namespace AppFiles {

// The path of a data file of the program; empty for a name that would lead out of the
// program's data folder (a path separator or "..").
QString GetFileFromBundle(const QString& name);
// The whole file as UTF-8 text; empty when it is missing or its name is refused.
QString GetStringResourceNamed(const QString& name);

}  // namespace AppFiles

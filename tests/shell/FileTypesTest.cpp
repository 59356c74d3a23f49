/*
 * Checks the registry of file types, the file dialog filters made from it, and the reading of
 * shipped data files. A filter is a list of type names parted by semicolons, and Select turns it
 * into registry entries while DialogFilter turns it into Qt's filter text. In a leading combined
 * entry an extension that two types share, such as .rgb, is listed once.
 */
#include <gtest/gtest.h>

#include "shell/FileTypes.h"

namespace {

TEST(FileTypesTest, TheRegistryHoldsTheSeventeenTypesInOrder) {
  const auto& all = FileTypes::All();
  ASSERT_EQ(all.size(), 17u);
  EXPECT_EQ(all.front().Name, "Wordloom (.wlz)");
  EXPECT_EQ(all.back().Name, "CSV");
  EXPECT_EQ(FileTypes::WordloomFile().MacCreator, "WLdz");
  EXPECT_EQ(FileTypes::Text().Extensions, ".txt");
  EXPECT_EQ(FileTypes::CommaSeparatedValue().Extensions, ".csv");
  // Compares addresses: repeated calls must give the same entry, not equal copies.
  EXPECT_EQ(&FileTypes::Text(), &FileTypes::Text());
  EXPECT_EQ(FileTypes::Select("BMP").front()->MacType, "BMP ");
}

TEST(FileTypesTest, FiltersSelectTypesByNameWithoutRegardToCase) {
  struct Case {
    const char* filter;
    QStringList names;
  };
  // The names come back in the registry's spelling, so "GIF" finds "gif". A name that matches no
  // type is skipped and the others still count.
  const Case cases[] = {
      {"GIF;JPEG;PICT;PNG;text", {"gif", "jpeg", "pict", "png", "Text"}},
      {"Wordloom (.wlz);Text", {"Wordloom (.wlz)", "Text"}},
      {"Nothing;CSV", {"CSV"}},
  };
  for (const Case& c : cases) {
    QStringList names;
    for (const FileType* type : FileTypes::Select(c.filter)) names << type->Name;
    EXPECT_EQ(names, c.names) << c.filter;
  }
  EXPECT_EQ(FileTypes::DialogFilter("Wordloom (.wlz);Text;Any"),
            "Wordloom (.wlz) (*.wlz);;Text (*.txt);;Any (*)");
  EXPECT_EQ(FileTypes::DialogFilter("RGB Planar"), "RGB Planar (*.rgb *.rgba)");
  // The leading entry is the dialog's default: it must list every type's files.
  EXPECT_EQ(FileTypes::DialogFilter("Text;CSV;RGB Planar;SGI", "Both"),
            "Both (*.txt *.csv *.rgb *.rgba *.sgi);;Text (*.txt);;CSV (*.csv);;RGB Planar (*.rgb *.rgba);;"
            "SGI (*.sgi *.rgb)");
}

TEST(FileTypesTest, DataFilesAreReadAsUtf8AndNamesStayInsideTheDataFolder) {
  // A path separator, a bare ".." and an empty name are refused. The caller gets an empty string,
  // just as for a missing file.
  for (const char* refused : {"../preferences", "sub/file.txt", "..", ""}) {
    EXPECT_EQ(AppFiles::GetFileFromBundle(refused), "") << refused;
    EXPECT_EQ(AppFiles::GetStringResourceNamed(refused), "") << refused;
  }
  EXPECT_EQ(AppFiles::GetStringResourceNamed("no such resource.txt"), "");
  // A shipped data file with characters beyond ASCII comes back intact.
  const QString languageSets = AppFiles::GetStringResourceNamed("LANGSETFILE_DEFAULT_EN.txt");
  EXPECT_FALSE(languageSets.isEmpty());
  // Decoding puts this character in place of bytes that aren't valid UTF-8.
  EXPECT_FALSE(languageSets.contains(QChar::ReplacementCharacter));
}

}  // namespace

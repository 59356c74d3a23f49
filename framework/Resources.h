#pragma once
// Where the program's data files live: the build tree's resources/ folder or the install tree's.
#include <QString>

namespace Resources {

// The folder holding the data files (what a bundle's Resources folder holds).
QString Folder();

// The full path of one data file. A file the build generates (the word-ideas word lists) is
// found in the build tree's own resources folder when the data folder has none of that name;
// any other name is a path inside the data folder, whether the file exists or not.
QString Path(const QString& fileName);

}  // namespace Resources

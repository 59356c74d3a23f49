#pragma once
// Where the program's data files live: the build tree's resources/ folder or the install tree's.
#include <QString>

namespace Resources {

// The folder holding the data files (what a bundle's Resources folder holds).
QString Folder();

// The full path of one data file in that folder.
QString Path(const QString& fileName);

}  // namespace Resources

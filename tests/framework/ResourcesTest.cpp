/*
 * Checks that the resources folder exists and that a resource's path begins with it.
 */
#include "framework/Resources.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Resources, PathIsInsideTheResourcesFolder) {
  EXPECT_TRUE(QFileInfo(Resources::Folder()).isDir());
  EXPECT_TRUE(Resources::Path("x.txt").startsWith(Resources::Folder()));
}

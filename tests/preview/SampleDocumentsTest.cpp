// The sample documents in data/ are the application writer's output. When the writer changes,
// run this test with WL_WRITE_PREVIEW_SAMPLES=1 to write them again, and look at what changed.
#include "SampleDocuments.h"
#include "PreviewTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(SampleDocumentsTest, DataFilesAreWhatTheApplicationWrites) {
  const bool rewrite = qEnvironmentVariableIsSet("WL_WRITE_PREVIEW_SAMPLES");
  for (const SampleDocuments::Sample& sample : SampleDocuments::All()) {
    SCOPED_TRACE(sample.fileName.toStdString());
    const QString path = PreviewTest::DataPath(sample.fileName);
    if (rewrite) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(sample.text);
    }
    EXPECT_EQ(PreviewTest::FileBytes(path).split('\n'), sample.text.split('\n'));
  }
}

// The paper a new document starts on, from each source of the system's paper in its order, and
// a new printer setup and page setup on it.
#include "PaperSourcesStandIn.h"

#include "render/PageSetup.h"
#include "render/PrinterSetup.h"
#include "render/SystemPaper.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The test framework builds a fresh fixture for each test, so the folder, the file count and the
// sources start anew.
class SystemPaperTest : public ::testing::Test {
 protected:
  // A papersize file with the text, for the sources to name.
  QString PapersizeFile(const QByteArray& text) {
    // The count gives each call its own name, papersize1, papersize2 and so on, so no case reads
    // text left by an earlier one.
    const QString path = folder.filePath(QStringLiteral("papersize%1").arg(++files));
    QFile file(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }

  QTemporaryDir folder;
  int files = 0;
  PaperSourcesStandIn sources;
};

TEST_F(SystemPaperTest, EachSourceInItsOrder) {
  // Letter is 215.9 by 279.4 mm; the locale gives whole millimetres, so the match has to allow for
  // the rounding.
  const QSizeF letterMillimetres(216, 279);
  const QSizeF a4Millimetres(210, 297);
  // Fields stand in the order the sources are asked. Several rows give a later source a different
  // answer, such as an a4 file with a Letter locale, so a wrong order shows up as the wrong paper.
  const struct Case {
    const char* name;
    QString session;
    std::optional<QPageSize> printer;
    std::optional<QByteArray> file;
    std::optional<QSizeF> locale;
    QPageSize::PageSizeId paper;
  } cases[] = {
      {"the file names a4", {}, {}, "a4\n", letterMillimetres, QPageSize::A4},
      {"the file names letter", {}, {}, "letter\n", a4Millimetres, QPageSize::Letter},
      {"comments, blank lines and letter case", {}, {}, "# the paper\n\n  Letter  # US\n", {}, QPageSize::Letter},
      {"no file: the locale's Letter", {}, {}, {}, letterMillimetres, QPageSize::Letter},
      {"no file: the locale's A4", {}, {}, {}, a4Millimetres, QPageSize::A4},
      {"a name the file does not know", {}, {}, "foolscap\n", letterMillimetres, QPageSize::Letter},
      {"an empty file", {}, {}, "# nothing\n", a4Millimetres, QPageSize::A4},
      {"nothing answers", {}, {}, {}, {}, QPageSize::A4},
      {"the printer before the file", {}, QPageSize(QPageSize::A5), "letter\n", {}, QPageSize::A5},
      {"the session before the printer", "legal", QPageSize(QPageSize::A5), "a4\n", {}, QPageSize::Legal},
      {"a session name it does not know", "huge", {}, "a4\n", {}, QPageSize::A4},
  };
  for (const Case& c : cases) {
    // All four sources are set for each case, so nothing carries over from the one before. Without
    // a text the path names a file that was never written.
    sources.session = c.session;
    sources.printer = c.printer;
    sources.papersizeFile = c.file ? PapersizeFile(*c.file) : folder.filePath("none");
    sources.localeMillimetres = c.locale;
    EXPECT_EQ(SystemPaper::DefaultPaper().id(), c.paper) << c.name;
  }
}

TEST_F(SystemPaperTest, ANewPageSetupStartsOnTheSystemsPaperWithItsMargins) {
  // A4 is 210 by 297 mm, or 595.28 by 841.89 points, expected here as 595 by 842.
  const struct Case {
    QByteArray file;
    int width;
    int height;
  } cases[] = {{"a4\n", 595, 842}, {"letter\n", 612, 792}};
  for (const Case& c : cases) {
    sources.papersizeFile = PapersizeFile(c.file);
    // Built after the file is named, and before the page setup that receives its address, so it
    // also outlives it.
    const PrinterSetup printer;
    const PageSetup page(&printer);
    EXPECT_EQ(page.PageWidth(), c.width) << c.file.constData();
    EXPECT_EQ(page.PageHeight(), c.height) << c.file.constData();
    EXPECT_EQ(page.TopMargin(), 18);
    EXPECT_EQ(page.LeftMargin(), 18);
    EXPECT_EQ(page.RightMargin(), 18);
    EXPECT_EQ(page.BottomMargin(), 18);
  }
}

}  // namespace

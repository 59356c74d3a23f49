/*
 * Builds small documents and compares what they write with expected PDF bytes, and has outside
 * programs read the saved files back. The fixture pins the two values that would differ between
 * runs, the creator string and the clock, so whole objects and their offsets can be spelled out
 * literally. Most tests go from a new document through pages and shapes to a save in a temporary
 * folder, then search the returned bytes for numbered objects. The expected numbers follow one
 * order: catalog 1, page tree 2, then for each page its fonts, resources, contents and the page
 * itself, with the information object last. The later tests turn to saves that fail, disks that
 * fill up and content too large to hold in memory.
 */
#include "PDFTestSupport.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFDocumentObjects.h"
#include "pdf/PDFPage.h"
#include "pdf/PDFShapes.h"
#include "pdf/PDFText.h"
#include "pdf/PDFTextRun.h"
#include "pdf/PDFImage.h"
#include "framework/AtomicFile.h"
#include "framework/Seam.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the same creator string on any machine. Its parentheses are special inside a PDF string,
// so the expected bytes show them with backslashes.
class FixedAppAndPlatform : public AppAndPlatformSource {
 public:
  QString GetAppAndPlatformString() const override {
    return QStringLiteral("Wordloom v7.4 (Linux 6.1)");
  }
};

class PDFDocumentTest : public ::testing::Test {
 protected:
  FixedAppAndPlatform creator;
  Seam::StandIn<AppAndPlatformSource> installedCreator{creator};

  static std::unique_ptr<PDFDocument> NewDocument(const QString& title = {},
                                                  const QString& author = {}) {
    auto document = std::make_unique<PDFDocument>(title, author);
    // A fixed clock makes both dates come out as D:20240102030405 and lets two saves of one
    // document be compared byte for byte.
    document->SetClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
    return document;
  }

  // A sheet of 612 by 792 points with a margin of 18 on each side: 612 - 36 = 576 and 792 - 36 =
  // 756. PDF measures upwards from the bottom, so the drawing area's top left corner is at 18, 792
  // - 18 = 774, the origin that the large stream test expects.
  static std::shared_ptr<PDFPage> LetterPage() {
    return std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792);
  }

  // Saves the document, has the outside programs check it, and returns its bytes.
  QByteArray SaveAndCheck(PDFDocument& document, const QString& expectedText = {}) {
    // The counter rises before use, so a test's first file is out1.pdf; some tests open it again
    // by that name.
    const QString path = mFolder.filePath(QStringLiteral("out%1.pdf").arg(++mFiles));
    QString error;
    EXPECT_TRUE(document.Save(path, WriteTarget::UsersFile, &error)) << error.toStdString();
    const OutsideCheck check = CheckWithOutsidePrograms(path);
    EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    EXPECT_EQ(check.renderedPages, document.Count());
    EXPECT_EQ(check.readerMessages, "");
    // With no expected text the extracted text is not looked at, which suits pages that hold only
    // shapes.
    if (!expectedText.isEmpty()) {
      EXPECT_TRUE(check.extractedText.contains(expectedText)) << check.extractedText.toStdString();
    }
    return ReadFile(path);
  }

  QTemporaryDir mFolder;
  int mFiles = 0;
};

// Makes the whole file's text reachable without writing it.
class OpenDocument : public PDFDocument {
 public:
  using PDFDocument::GeneratePDFData;
  using PDFDocument::PDFDocument;
};

// The offsets listed in the cross-reference table, object 1 first.
QList<qint64> XrefOffsets(const QByteArray& file) {
  // The search runs from the end, so the same words inside page content cannot be taken for the
  // table. "startxref" does not match either, since the pattern needs a line break right before
  // "xref". Adding 1 steps over that line break.
  const qsizetype xref = file.lastIndexOf("\nxref\n") + 1;
  QList<qint64> offsets;
  for (const QByteArray& line : file.mid(xref).split('\n')) {
    // Entries in use end in "n" and start with a ten-digit offset. The entry for object 0 ends in
    // "65535 f " and is passed over, so index 0 of the list is object 1.
    if (line.endsWith(" 00000 n ")) offsets.append(line.left(10).toLongLong());
  }
  return offsets;
}

// Pins the complete layout, so any changed byte ahead of the table also moves the offsets. The
// header takes 9 + 7 = 16 bytes, where object 1 starts; its 49 bytes put object 2 at 65, and the
// 53 bytes of that one put object 3 at 118.
TEST_F(PDFDocumentTest, EmptyDocumentHasExactBytes) {
  OpenDocument document("", "");
  document.SetClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
  const QByteArray expected =
      "%PDF-1.4\n%\xB8\xF4\x84\xE7\xC7\n"
      "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n"
      "2 0 obj\n<<\n/Type /Pages\n/Kids [ ]\n/Count 0\n>>\nendobj\n"
      "3 0 obj\n<<\n/Creator (Wordloom v7.4 \\(Linux 6.1\\))\n/CreationDate (D:20240102030405)\n"
      "/ModDate (D:20240102030405)\n>>\nendobj\n"
      "xref\n0 4\n0000000000 65535 f \n0000000016 00000 n \n0000000065 00000 n \n"
      "0000000118 00000 n \n"
      "trailer\n<< /Size 4 /Root 1 0 R /Info 3 0 R >>\nstartxref\n239\n%%EOF";
  // The readers refuse a file without pages, and the program always writes one or more, so
  // this one is compared in memory and never written.
  EXPECT_EQ(document.GeneratePDFData(), expected);
}

// With no fonts, the page's resources are object 3, its contents 4 and the page itself 5, leaving
// 6 for the information. Size is 7 because the table also counts the free entry 0.
TEST_F(PDFDocumentTest, OnePageWithoutFontsIsNumberedAroundThePage) {
  auto document = NewDocument();
  auto page = LetterPage();
  page->Append(std::make_shared<PDFLine>(0, 0, 100, 100, 0));
  document->Append(page);
  const QByteArray file = SaveAndCheck(*document);
  EXPECT_TRUE(file.contains("2 0 obj\n<<\n/Type /Pages\n/Kids [ 5 0 R ]\n/Count 1\n"));
  EXPECT_TRUE(file.contains("3 0 obj\n<<\n>>\nendobj\n"));
  EXPECT_TRUE(file.contains("4 0 obj\n<< /Length "));
  EXPECT_TRUE(file.contains("5 0 obj\n<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [ 0 0 612 792 ]\n"
                            "/Resources 3 0 R\n/Contents 4 0 R\n>>\nendobj\n"));
  EXPECT_TRUE(file.contains("6 0 obj\n<<\n/Creator"));
  EXPECT_TRUE(file.contains("\ntrailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R >>\nstartxref\n"));
  EXPECT_TRUE(file.endsWith("\n%%EOF"));
}

// A font pushes everything after it along. The standard font takes one object, so the first page
// is 3 + 3 = 6; the TrueType font starts at 7 and brings a descriptor (8) and widths (9), so the
// second page's resources are 10, its contents 11 and the page 12.
TEST_F(PDFDocumentTest, FontsStandAheadOfTheirPagesResources) {
  auto document = NewDocument();
  auto first = LetterPage();
  first->Append(std::make_shared<PDFText>("Helvetica text", "Helvetica", 12, 0, 0, 0,
                                          FixedServices()));
  auto second = LetterPage();
  second->Append(std::make_shared<PDFText>("Sans text", "DejaVu Sans", 12, 0, 0, 0));
  document->Append(first);
  document->Append(second);
  const QByteArray file = SaveAndCheck(*document, "Sans text");

  EXPECT_TRUE(file.contains("2 0 obj\n<<\n/Type /Pages\n/Kids [ 6 0 R 12 0 R ]\n/Count 2\n"));
  EXPECT_TRUE(file.contains("3 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /Helvetica\n"));
  EXPECT_TRUE(file.contains("4 0 obj\n<<\n/Font\n<<\n/Helvetica 3 0 R\n>>\n>>\nendobj\n"));
  EXPECT_TRUE(file.contains("7 0 obj\n<<\n/Type /Font\n/Subtype /TrueType\n/BaseFont /DejaVuSans\n"
                            "/FirstChar 0\n/LastChar 255 \n/FontDescriptor 8 0 R\n/Widths 9 0 R\n"));
  EXPECT_TRUE(file.contains("8 0 obj\n<<\n/Type /FontDescriptor\n/FontName /DejaVuSans\n"));
  EXPECT_TRUE(file.contains("10 0 obj\n<<\n/Font\n<<\n/DejaVuSans 7 0 R\n>>\n>>\nendobj\n"));
  EXPECT_TRUE(file.contains("12 0 obj\n<<\n/Type /Page\n/Parent 2 0 R\n"
                            "/MediaBox [ 0 0 612 792 ]\n/Resources 10 0 R\n/Contents 11 0 R\n"));
  EXPECT_TRUE(file.contains("<< /Size 14 /Root 1 0 R /Info 13 0 R >>"));
  // SaveAndCheck looked for the second page's text only, so the file is read once more for the
  // first page's.
  const QString text = CheckWithOutsidePrograms(mFolder.filePath("out1.pdf")).extractedText;
  EXPECT_TRUE(text.contains("Helvetica text"));
}

TEST_F(PDFDocumentTest, CrossReferenceOffsetsAreTheBytesBeforeEachObject) {
  auto document = NewDocument();
  auto page = LetterPage();
  // Text that holds the opening line of a later object must not mislead the table.
  page->Append(std::make_shared<PDFText>("5 0 obj", "Helvetica", 12, 10, 10, 0, FixedServices()));
  // The literal is broken after \x9F because a hex escape takes in all hex digits that follow, and
  // "e" is one. The bytes above ASCII also make a table that counted characters instead of bytes
  // go wrong.
  page->Append(std::make_shared<PDFText>(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\xA2"),
                                         "Times", 12, 10, 40, 0, FixedServices()));
  document->Append(page);
  const QByteArray file = SaveAndCheck(*document, QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));

  const QList<qint64> offsets = XrefOffsets(file);
  // Catalog, page tree, two fonts, resources, contents, page and information make eight objects.
  ASSERT_EQ(offsets.size(), 8);
  for (int i = 0; i < offsets.size(); ++i) {
    EXPECT_TRUE(file.mid(offsets[i]).startsWith(QByteArray::number(i + 1) + " 0 obj\n"))
        << "object " << i + 1;
  }
  EXPECT_EQ(offsets[0], 16);
  // The piece after "startxref" is the table's own offset. The table announces nine entries: the
  // eight objects and the free entry 0.
  const QList<QByteArray> tail = file.mid(file.lastIndexOf("startxref\n")).split('\n');
  ASSERT_GE(tail.size(), 2);
  EXPECT_TRUE(file.mid(tail[1].toLongLong()).startsWith("xref\n0 9\n"));
}

TEST_F(PDFDocumentTest, InformationIsEscapedAndNonASCIIBecomesUTF16) {
  auto document = NewDocument(QString::fromUtf8("Caf\xC3\xA9 (crossword"), "A\\B");
  document->Subject = "Puzzles";
  document->Keywords = "words) grid";
  document->Append(LetterPage());
  const QByteArray file = SaveAndCheck(*document);
  // The title has a letter outside ASCII, so the whole string becomes big-endian UTF-16 behind the
  // byte order mark FE FF, octal 376 377. Bytes that do not print are written in octal: "C" is
  // \000C and U+00E9 is \000\351. The bracket keeps its backslash here too.
  EXPECT_TRUE(file.contains("/Title (\\376\\377\\000C\\000a\\000f\\000\\351\\000 \\000\\(\\000c"));
  EXPECT_TRUE(file.contains("\n/Author (A\\\\B)\n/Subject (Puzzles)\n/Keywords (words\\) grid)\n"
                            "/Creator ("));
  const QString path = mFolder.filePath("out1.pdf");
  QProcess info;
  // Needs pdfinfo on the path. The spaces after each label in the expected lines are the column
  // padding that program prints.
  info.start("pdfinfo", {path});
  ASSERT_TRUE(info.waitForFinished());
  const QString output = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(output.contains(QString::fromUtf8("Title:           Caf\xC3\xA9 (crossword")))
      << output.toStdString();
  EXPECT_TRUE(output.contains("Author:          A\\B"));
  EXPECT_TRUE(output.contains("Creator:         Wordloom v7.4 (Linux 6.1)"));
}

// An empty title, author, subject or keyword list leaves its line out altogether, rather than
// writing an empty string.
TEST_F(PDFDocumentTest, EmptyPropertiesLeaveThreeInformationEntries) {
  PDFDocument document("", "");
  document.SetClock([] { return QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)); });
  PDFDocumentInfo info(document);
  EXPECT_EQ(info.PDFCode(7, 0),
            "7 0 obj\n<<\n/Creator (Wordloom v7.4 \\(Linux 6.1\\))\n"
            "/CreationDate (D:19991231235958)\n/ModDate (D:19991231235958)\n>>\nendobj\n");
}

TEST(PDFDocumentObjects, CatalogAndPageTree) {
  // The catalog ignores the number it is handed: asked for object 7, it still writes object 1.
  EXPECT_EQ(PDFDocumentCatalog().PDFCode(7, 0),
            "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n");
  // The page numbers handed in leave out objects 1 and 2, the catalog and this tree, so each is
  // written 2 higher: 4 becomes 6 and 7 becomes 9.
  EXPECT_EQ(PDFPageTree({4, 7}).PDFCode(2, 0),
            "2 0 obj\n<<\n/Type /Pages\n/Kids [ 6 0 R 9 0 R ]\n/Count 2\n>>\nendobj\n");
}

// Deliberately a plain TEST: the fixture would install its fixed creator, and the empty string
// would not be seen.
TEST(PDFDocumentObjects, CreatorIsEmptyUntilTheApplicationRegisters) {
  PDFDocument document("", "");
  EXPECT_TRUE(PDFDocumentInfo(document).PDFCode(3, 0).contains("\n/Creator ()\n"));
}

TEST_F(PDFDocumentTest, PageListOperations) {
  auto document = NewDocument();
  auto a = LetterPage();
  auto b = LetterPage();
  auto stranger = LetterPage();
  document->Append(a);
  document->Append(b);
  document->Append(a);
  // Removing a page that is not in the list does nothing and does not throw.
  document->Remove(stranger);
  EXPECT_EQ(document->Count(), 3);
  // Only the first occurrence goes: a, b, a becomes b, a.
  document->Remove(a);
  ASSERT_EQ(document->Count(), 2);
  EXPECT_EQ(document->Page(0), b);
  EXPECT_EQ(document->Page(1), a);
  // An index equal to the count is allowed and appends.
  document->Insert(2, stranger);
  EXPECT_EQ(document->Page(2), stranger);
  document->Remove(0);
  EXPECT_EQ(document->Page(0), a);
  // Two pages are left by now, a and stranger, so index 2 is past the end for Page, and 3 is past
  // the last place Insert accepts.
  EXPECT_THROW(document->Page(2), std::out_of_range);
  EXPECT_THROW(document->Insert(3, b), std::out_of_range);
  EXPECT_THROW(document->Remove(-1), std::out_of_range);
}

TEST_F(PDFDocumentTest, ColourSpaceReachesEveryPage) {
  auto document = NewDocument();
  document->ColorSpace("CMYK");
  auto first = LetterPage();
  auto second = LetterPage();
  auto line = std::make_shared<PDFLine>(0, 0, 10, 10, 0);
  auto rectangle = std::make_shared<PDFRectangle>(0, 0, 10, 10, 0xFFFFFF);
  first->Append(line);
  second->Append(rectangle);
  document->Append(first);
  document->Append(second);
  document->ColorSpace("CMYK");
  EXPECT_EQ(line->ColorSpace(), "CMYK");
  EXPECT_EQ(rectangle->ColorSpace(), "CMYK");
  const QByteArray file = SaveAndCheck(*document);
  // CS is the operator that sets the stroking colour space; one comes from the line and one from
  // the rectangle. They can be counted in the raw file because the page contents are not
  // compressed.
  EXPECT_EQ(file.count("/DeviceCMYK CS\n"), 2);
}

TEST_F(PDFDocumentTest, SavingTwiceWritesEachFontOnce) {
  auto document = NewDocument();
  auto page = LetterPage();
  page->Append(std::make_shared<PDFText>("Twice", "Helvetica", 12, 0, 0, 0, FixedServices()));
  document->Append(page);
  SaveAndCheck(*document, "Twice");
  const QByteArray second = SaveAndCheck(*document, "Twice");
  // The line break in the pattern keeps "/Type /FontDescriptor" from being counted. A second font
  // here would mean that the first save had left its fonts behind in the document.
  EXPECT_EQ(second.count("/Type /Font\n"), 1);
}

TEST_F(PDFDocumentTest, FailedSaveReportsAndLeavesTheTargetAlone) {
  auto document = NewDocument();
  auto page = LetterPage();
  // Wider than any JPEG may be: encoding it fails while the file text is generated.
  page->Append(std::make_shared<PDFImage>(QImage(70000, 1, QImage::Format_RGB32), 0, 0));
  document->Append(page);

  const QString target = mFolder.filePath("kept.pdf");
  {
    // The inner block closes the file, so its contents have left the buffer before the save
    // starts.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier contents");
  }
  QString error;
  EXPECT_FALSE(document->Save(target, WriteTarget::UsersFile, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadFile(target), "earlier contents");

  EXPECT_FALSE(document->Save(mFolder.filePath("no/such/folder/x.pdf"), WriteTarget::UsersFile, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(PDFDocumentTest, SaveReplacesAnEarlierFile) {
  auto document = NewDocument();
  document->Append(LetterPage());
  const QString target = mFolder.filePath("replaced.pdf");
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier contents that are longer than nothing");
  }
  // The error argument may be left out.
  ASSERT_TRUE(document->Save(target, WriteTarget::UsersFile));
  EXPECT_TRUE(ReadFile(target).startsWith("%PDF-1.4\n"));
  EXPECT_TRUE(CheckWithOutsidePrograms(target).qpdfPassed);
}

// A disk that fills up at any point of the save, in its last buffered bytes too, leaves the PDF
// that was there whole and gives the system's reason; there is never a stump with no end.
TEST_F(PDFDocumentTest, AFullDiskLeavesTheEarlierPDFWholeAndGivesTheReason) {
  auto document = NewDocument();
  auto page = LetterPage();
  QImage picture(300, 300, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  page->Append(std::make_shared<PDFImage>(picture, 0, 0));
  document->Append(page);
  const QString target = mFolder.filePath("1.pdf");
  ASSERT_TRUE(document->Save(target, WriteTarget::UsersFile));
  const QByteArray whole = ReadFile(target);
  // The clock is fixed, so each new save needs exactly as many bytes as the first. The three sizes
  // stop it at the first byte, halfway, and with a single byte missing.
  for (const qint64 room : {qint64(0), whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(room);
    QString error;
    {
      // The block ends the full disk before the target and the folder are examined.
      DiskThatFillsUp disk(room);
      EXPECT_FALSE(document->Save(target, WriteTarget::UsersFile, &error));
    }
    EXPECT_EQ(error, "No space left on device");
    EXPECT_EQ(ReadFile(target), whole);
    // Hidden files are listed as well, so a temporary file left behind by the failed save would
    // show up.
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1.pdf"});
  }
  EXPECT_TRUE(CheckWithOutsidePrograms(target).qpdfPassed);
}

TEST_F(PDFDocumentTest, AStreamTooLargeToHoldIsMeasuredFirstAndThenWrittenAsItIsMade) {
  // A grid of letters in two colours whose page content (about 7 MB) is more than a stream
  // keeps in memory while it is measured (4 MB).
  OpenDocument document("", "");
  document.SetClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
  auto first = std::make_shared<PDFText>("A", "Helvetica", 1, 0, 0, 0, FixedServices());
  auto run = std::make_shared<PDFTextRun>(first);
  PDFText letter = *first;
  // With the first letter this makes 60000, in 150 rows of 400. Odd places hold B, even ones A,
  // and every third is red: i = 402 is a red A at left 2.25, top 1.
  for (int i = 1; i < 60000; ++i) {
    letter.Text = i % 2 ? QStringLiteral("B") : QStringLiteral("A");
    letter.Left = i % 400 + 0.25;
    letter.Top = i / 400;
    letter.FillColor = i % 3 ? 0 : 0xff0000;
    run->Add(letter);
  }
  auto page = LetterPage();
  page->Append(run);
  document.Append(page);
  const QString path = mFolder.filePath(QStringLiteral("large.pdf"));
  ASSERT_TRUE(document.Save(path, WriteTarget::UsersFile));
  const QByteArray file = ReadFile(path);

  // One font puts the page contents at object 5: font 3, resources 4, contents 5, and then page 6
  // and information 7.
  const QByteArray head = "5 0 obj\n<< /Length ";
  const qsizetype at = file.indexOf(head);
  ASSERT_GE(at, 0);
  const qsizetype lengthEnd = file.indexOf(" >>\nstream\n", at);
  const qint64 length = file.mid(at + head.size(), lengthEnd - at - head.size()).toLongLong();
  // sizeof counts the literal's closing zero byte, hence the 1 taken off.
  const qsizetype dataStart = lengthEnd + qsizetype(sizeof(" >>\nstream\n")) - 1;
  // Makes sure the content really passes the 4 MB limit (4194304 bytes); below it the test would
  // not reach the case it is for.
  EXPECT_GT(length, 4 << 20);
  // Length must end exactly where the data does. The line break before "endstream" is not part of
  // it, which is why the comparison that follows reads length + 1 bytes to take in the one after
  // "Q".
  EXPECT_EQ(file.mid(dataStart + length, 11), "\nendstream\n");
  // The stream holds exactly what the page's letters write when made at once in memory.
  EXPECT_EQ(file.mid(dataStart, length + 1), "q\n1 0 0 1 18 774 cm\n" + run->PDFCode(0, 0) + "Q\n");
  // Every object stands where the table says, as in the same file made in memory.
  EXPECT_EQ(file, document.GeneratePDFData());
  const QList<qint64> offsets = XrefOffsets(file);
  ASSERT_EQ(offsets.size(), 7);
  for (qsizetype i = 0; i < offsets.size(); ++i)
    EXPECT_TRUE(file.mid(offsets[i]).startsWith(QByteArray::number(i + 1) + " 0 obj\n")) << i + 1;
}

}  // namespace

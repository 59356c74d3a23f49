/*
 * These tests build page objects in memory and compare either the exact bytes they write or the
 * object list they fill. AddMySelf appends an object's parts before the object itself, and the
 * tests pass PDFCode the number that matches a place in that list, counted from one. References to
 * the parts are worked out backwards from that number, so the order in the list and the numbers in
 * the code must agree. Small marker objects stand in for real content where only placement,
 * membership or the colour space matters.
 */
#include "PDFTestSupport.h"
#include "pdf/PDFContentGroup.h"
#include "pdf/PDFPage.h"
#include "pdf/PDFPageContents.h"
#include "pdf/PDFPageResources.h"
#include "pdf/PDFShapes.h"
#include "pdf/PDFText.h"

#include <gtest/gtest.h>

namespace {

// Each call makes a new font object, so two results share a name but not an identity. This font
// takes one entry in the object list.
std::shared_ptr<PDFFont> StandardFont() {
  return std::make_shared<PDFFont>("Helvetica", false, false, FixedServices());
}

// Takes three entries in the object list, the font with its descriptor and widths, which is what
// makes the numbering tests meaningful. The space in the family name is dropped in the written
// name, giving /DejaVu.
std::shared_ptr<PDFFont> OtherFont() {
  return std::make_shared<PDFFont>("Deja Vu", false, false, FixedServices());
}

std::shared_ptr<PDFText> Text(const QString& text, const QString& font, bool bold = false) {
  auto object = std::make_shared<PDFText>(text, font, 12, 0, 0, 0, FixedServices());
  object->Bold = bold;
  return object;
}

// Remembers the colour space written to it and draws one marker line.
class Marker : public PDFPageContentObject {
 public:
  explicit Marker(QByteArray name) : mName(std::move(name)) {}
  // Echoes the base height it receives, so a test can see which origin a container hands to its
  // members.
  QByteArray PDFCode(qint32, qint32 baseHeight) override {
    return mName + ' ' + QByteArray::number(baseHeight) + '\n';
  }
  QString ColorSpace() const override { return mSpace; }
  void ColorSpace(const QString& value) override { mSpace = value; }

 private:
  QByteArray mName;
  QString mSpace;
};

TEST(PDFPageResources, WithoutFontsWritesAnEmptyDictionary) {
  auto resources = std::make_shared<PDFPageResources>();
  EXPECT_EQ(resources->PDFCode(3, 0), "3 0 obj\n<<\n>>\nendobj\n");
  PDFObjectList objects;
  resources->AddMySelf(objects);
  ASSERT_EQ(objects.size(), 1u);
}

TEST(PDFPageResources, NumbersFontsBackwardsFromItsOwnNumber) {
  const auto standard = StandardFont();
  const auto other = OtherFont();
  auto resources = std::make_shared<PDFPageResources>();
  resources->AddFont(standard);
  resources->AddFont(other);
  // The resources are object 12 and the fonts before them take 1 + 3 = 4 objects, so the first
  // font is 12 - 4 = 8 and the second 9.
  EXPECT_EQ(resources->PDFCode(12, 0),
            "12 0 obj\n<<\n/Font\n<<\n/Helvetica 8 0 R\n/DejaVu 9 0 R\n>>\n>>\nendobj\n");
  PDFObjectList objects;
  resources->AddMySelf(objects);
  // One object for Helvetica, three for Deja Vu and the resources last: five in all.
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0], standard);
  EXPECT_EQ(objects[1], other);
  EXPECT_EQ(objects[4], resources);

  auto reversed = std::make_shared<PDFPageResources>();
  reversed->AddFont(other);
  reversed->AddFont(standard);
  // With the order swapped, Deja Vu takes 8 to 10 and Helvetica moves to 11. A font's reference
  // therefore depends on how many objects the fonts before it need.
  EXPECT_EQ(reversed->PDFCode(12, 0),
            "12 0 obj\n<<\n/Font\n<<\n/DejaVu 8 0 R\n/Helvetica 11 0 R\n>>\n>>\nendobj\n");
}

TEST(PDFPageResources, ListOperations) {
  const auto font = StandardFont();
  const auto other = OtherFont();
  PDFPageResources resources;
  resources.AddFont(font);
  resources.AddFont(other);
  resources.AddFont(font);
  // Adding the same font twice keeps both entries.
  EXPECT_EQ(resources.FontCount(), 3);
  resources.RemoveFont(font);
  // Removing by object drops both entries of the font at once, leaving only the other one.
  ASSERT_EQ(resources.FontCount(), 1);
  EXPECT_EQ(resources.GetFont(0), other);
  // A new object with the same name matches nothing: fonts are compared by identity, not by name.
  resources.RemoveFont(StandardFont());
  EXPECT_EQ(resources.FontCount(), 1);
  EXPECT_THROW(resources.GetFont(1), std::out_of_range);
  EXPECT_THROW(resources.RemoveFont(1), std::out_of_range);
  resources.RemoveFont(0);
  EXPECT_EQ(resources.FontCount(), 0);
}

TEST(PDFContentGroup, WritesTranslationScaleAndMembers) {
  PDFContentGroup group;
  EXPECT_EQ(group.PDFCode(0, 792), "") << "a group without members writes nothing";
  group.Append(std::make_shared<Marker>("a"));
  group.Append(std::make_shared<Marker>("b"));
  group.Left = 18;
  group.Top = 18;
  // The origin moves to 792 - 18 = 774, because PDF measures upwards from the bottom while Top
  // counts downwards. The members then get base height 0, since the matrix has already moved them.
  EXPECT_EQ(group.PDFCode(0, 792), "q\n1 0 0 1 18 774 cm\na 0\nb 0\nQ\n");
  group.ScaleX = 2;
  // The scale is a second matrix after the translation, so it does not stretch the offset of 18
  // and 774. It is written as soon as one factor differs from 1.
  EXPECT_EQ(group.PDFCode(0, 792), "q\n1 0 0 1 18 774 cm\n2 0 0 1 0 0 cm\na 0\nb 0\nQ\n");
}

TEST(PDFContentGroup, NestedGroupIsPlacedFromItsParentsOrigin) {
  PDFContentGroup root;
  auto nested = std::make_shared<PDFContentGroup>();
  nested->Left = 10;
  nested->Top = 20;
  nested->Append(std::make_shared<Marker>("m"));
  root.Append(nested);
  // The root uses up the base height of 100 and passes 0 on, so the nested group lands at 0 - 20 =
  // -20. Passing 100 down again would count the height twice.
  EXPECT_EQ(root.PDFCode(0, 100), "q\n1 0 0 1 0 100 cm\nq\n1 0 0 1 10 -20 cm\nm 0\nQ\nQ\n");
}

TEST(PDFContentGroup, RefusesToHoldItself) {
  auto outer = std::make_shared<PDFContentGroup>();
  auto inner = std::make_shared<PDFContentGroup>();
  outer->Append(inner);
  EXPECT_THROW(outer->Append(outer), std::invalid_argument);
  // Here the loop is indirect, as outer already holds inner. The check has to look through nested
  // members, because a loop would make the recursive writing endless.
  EXPECT_THROW(inner->Append(outer), std::invalid_argument);
  EXPECT_THROW(inner->Insert(0, outer), std::invalid_argument);
  // A refused call leaves both lists as they were.
  EXPECT_EQ(inner->Count(), 0);
  EXPECT_EQ(outer->Count(), 1);
}

TEST(PDFContentGroup, ListOperations) {
  PDFContentGroup group;
  auto a = std::make_shared<Marker>("a");
  auto b = std::make_shared<Marker>("b");
  group.Append(a);
  group.Append(b);
  group.Append(a);
  // An index equal to the count is allowed and appends. The list goes from a b a to a b a b, and
  // the next call makes it b a b a b.
  group.Insert(3, b);
  group.Insert(0, b);
  EXPECT_EQ(group.Count(), 5);
  group.Remove(a);
  EXPECT_EQ(group.Count(), 3) << "every entry of the object goes";
  EXPECT_EQ(group.Item(2), b);
  // An integer selects the overload that removes one position, so only a single b goes although
  // all three entries are the same object.
  group.Remove(1);
  EXPECT_EQ(group.Count(), 2);
  EXPECT_THROW(group.Item(2), std::out_of_range);
  // With two entries left, 2 would still be a valid place to insert, while 3 is past the end.
  EXPECT_THROW(group.Insert(3, a), std::out_of_range);
  EXPECT_THROW(group.Remove(-1), std::out_of_range);
}

TEST(PDFContentGroup, ColourSpaceReachesNestedMembersButIsNotKept) {
  PDFContentGroup group;
  auto nested = std::make_shared<PDFContentGroup>();
  auto direct = std::make_shared<Marker>("d");
  auto deep = std::make_shared<Marker>("e");
  nested->Append(deep);
  group.Append(direct);
  group.Append(nested);
  group.ColorSpace("CMYK");
  // The group only hands the value on to its members, so reading it back from the group gives
  // nothing.
  EXPECT_EQ(group.ColorSpace(), "");
  EXPECT_EQ(direct->ColorSpace(), "CMYK");
  EXPECT_EQ(deep->ColorSpace(), "CMYK");
}

TEST(PDFContentGroup, OnlyTextAndGroupsAddFonts) {
  PDFContentGroup group;
  group.Append(std::make_shared<PDFLine>(0, 0, 1, 1, 0));
  group.Append(std::make_shared<PDFRectangle>(0, 0, 1, 1, 0));
  PDFFontDictionary fonts;
  group.AddFontsToDictionary(fonts, {});
  // Lines and rectangles leave the dictionary untouched. The same dictionary is used again below,
  // so it must still be empty here.
  EXPECT_TRUE(fonts.empty());

  auto nested = std::make_shared<PDFContentGroup>();
  nested->Append(Text("deep", "Courier"));
  group.Append(nested);
  group.Append(Text("top", "Helvetica"));
  group.AddFontsToDictionary(fonts, {});
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_TRUE(fonts.count("Courier"));
  EXPECT_TRUE(fonts.count("Helvetica"));
}

TEST(PDFPageContents, StreamLengthCountsTheBytesBetweenTheMarkers) {
  PDFPageContents contents;
  EXPECT_EQ(contents.PDFCode(4, 0), "4 0 obj\n<< /Length 0 >>\nstream\nendstream\nendobj\n");

  PDFPage page(18, 18, 576, 756, 612, 792);
  // The accented letter is one character but two bytes in UTF-8, so a length counted in characters
  // would come out too small.
  contents.Append(std::make_shared<Marker>(QString::fromUtf8("\xC3\xA9").toUtf8()));
  // The contents take their origin from the page in this call, so it has to come before PDFCode.
  contents.GetInfoFromPage(page);
  const QByteArray code = contents.PDFCode(4, 0);
  // The line feed between Q and endstream is not part of the counted length, so the expected
  // stream stops at Q.
  const QByteArray stream = "q\n1 0 0 1 18 774 cm\n\xC3\xA9 0\nQ";
  EXPECT_EQ(code, "4 0 obj\n<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" +
                      stream + "\nendstream\nendobj\n");
}

TEST(PDFPage, AddsFontsResourcesContentsAndItself) {
  auto page = std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792);
  page->Append(Text("one", "Deja Vu"));
  page->Append(Text("two", "Deja Vu"));
  PDFObjectList objects;
  page->AddMySelf(objects);
  // Three font objects, then resources, contents and page make six. The page is number 6, so it
  // refers to its contents as 6 - 1 = 5 and its resources as 6 - 2 = 4.
  ASSERT_EQ(objects.size(), 6u) << "one font with descriptor and widths for both texts";
  EXPECT_EQ(objects[5], page);
  EXPECT_EQ(page->PDFCode(6, 0),
            "6 0 obj\n<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [ 0 0 612 792 ]\n"
            "/Resources 4 0 R\n/Contents 5 0 R\n>>\nendobj\n");
  // The resources are object 4 with three font objects before them, so the font is 4 - 3 = 1.
  EXPECT_TRUE(objects[3]->PDFCode(4, 0).contains("/DejaVu 1 0 R\n"));
}

TEST(PDFPage, EmptyPageStillAddsThreeObjects) {
  auto page = std::make_shared<PDFPage>(0, 0, 100, 100, 100, 100);
  PDFObjectList objects;
  page->AddMySelf(objects);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]->PDFCode(1, 0), "1 0 obj\n<<\n>>\nendobj\n");
  EXPECT_TRUE(objects[1]->PDFCode(2, 0).contains("<< /Length 0 >>\nstream\nendstream\n"));
}

TEST(PDFPage, GeometryIsReadWhenWritten) {
  auto page = std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792);
  page->Append(std::make_shared<Marker>("m"));
  // Both sizes change after the content was appended, yet the output follows them: the origin is
  // 18 below the new height, 336 - 18 = 318, and the MediaBox ends at 336.
  page->Height = 336;
  page->mContentHeight = 300;
  PDFObjectList objects;
  page->AddMySelf(objects);
  EXPECT_TRUE(objects[1]->PDFCode(2, 0).contains("\nq\n1 0 0 1 18 318 cm\nm 0\nQ\n"));
  EXPECT_TRUE(page->PDFCode(3, 0).contains("/MediaBox [ 0 0 612 336 ]"));
}

TEST(PDFPage, FontFlagsAreKeptPerFamilyAndStyle) {
  PDFPage page(0, 0, 100, 100, 100, 100);
  // A style without flags of its own reads as 32. The call with a fourth argument sets a value for
  // exactly that family, bold and italic combination.
  EXPECT_EQ(page.FontFlags("Deja Vu", false, false), 32);
  page.FontFlags("Deja Vu", true, false, 4);
  EXPECT_EQ(page.FontFlags("Deja Vu", true, false), 4);
  EXPECT_EQ(page.FontFlags("Deja Vu", true, true), 32);
  EXPECT_EQ(page.FontFlags("Deja Vu", false, false), 32);
}

TEST(PDFPage, FontFlagsReachTheFontsOfItsText) {
  auto page = std::make_shared<PDFPage>(0, 0, 100, 100, 100, 100);
  auto text = Text("bold", "Deja Vu", true);
  page->Append(text);
  // The flags are set after the text was appended and still arrive, because the text gets its font
  // only when AddMySelf collects the fonts.
  page->FontFlags("Deja Vu", true, false, 4);
  PDFObjectList objects;
  page->AddMySelf(objects);
  ASSERT_TRUE(text->mPDFFont);
  EXPECT_EQ(text->mPDFFont->Flags, 4);
}

TEST(PDFPage, ListOperationsAndColourSpace) {
  PDFPage page(0, 0, 100, 100, 100, 100);
  auto a = std::make_shared<Marker>("a");
  auto b = std::make_shared<Marker>("b");
  page.Append(a);
  page.Append(a);
  page.Insert(1, b);
  EXPECT_EQ(page.Count(), 3);
  EXPECT_EQ(page.Item(1), b);
  page.ColorSpace("CMYK");
  EXPECT_EQ(a->ColorSpace(), "CMYK");
  EXPECT_EQ(b->ColorSpace(), "CMYK");
  // The list is a b a, and removing by object takes both entries of a, leaving b alone.
  page.Remove(a);
  EXPECT_EQ(page.Count(), 1);
  page.Remove(0);
  EXPECT_EQ(page.Count(), 0);
  EXPECT_THROW(page.Item(0), std::out_of_range);
}

}  // namespace

/*
 * Checks a surface that turns drawing calls into objects on the pages of a PDF document. Most
 * tests draw on a surface without a file location, then take the objects from the current page and
 * compare their fields, boxes being turned into one line of text first. The later tests pass a
 * path and follow the writing, which happens on Close or, failing that, when the surface is
 * destroyed. Outside programs then confirm that the written file is valid and shows what was
 * drawn.
 */
#include "render/PDFSubGraphics.h"

#include "pdf/PDFDocument.h"
#include "pdf/PDFImage.h"
#include "pdf/PDFPage.h"
#include "pdf/PDFShapes.h"
#include "pdf/PDFText.h"
#include "pdf/PDFTextRun.h"
#include "render/MissingObjectError.h"
#include "render/PageSetup.h"
#include "render/VectorShape.h"
#include "tests/pdf/PDFTestSupport.h"
#include "RenderTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Without a location the surface works in memory only. The fixed font services make text sizes
// predictable, which the exact widths and heights expected below depend on.
std::unique_ptr<PDFSubGraphics> Surface(std::optional<QString> location = std::nullopt) {
  return std::make_unique<PDFSubGraphics>(std::move(location), WriteTarget::UsersFile,
                                          std::make_shared<PageSetup>(), FixedServices(DefaultFontFaceLookup()));
}

// A box shape's geometry, colours and paint operator as one line of text.
QString Describe(const PDFPageContentObject& object) {
  // Casting the pointer gives null for any other object, so an unexpected line or text shows up in
  // the comparison instead of throwing.
  const auto* box = dynamic_cast<const PDFBoxShape*>(&object);
  if (!box) return QStringLiteral("not a box");
  // Ovals and rounded rectangles are boxes too, so they have to be tried first; whatever box is
  // left reads as rect.
  QString kind = dynamic_cast<const PDFOval*>(box)        ? QStringLiteral("oval")
                 : dynamic_cast<const PDFRoundRect*>(box) ? QStringLiteral("roundrect")
                                                          : QStringLiteral("rect");
  // Colours are padded to six hex digits, so black reads 000000. The last part is the PDF paint
  // operator: S strokes, f fills and B does both.
  return QStringLiteral("%1 %2 %3 %4 %5 fill %6 border %7 %8")
      .arg(kind)
      .arg(box->Left)
      .arg(box->Top)
      .arg(box->Width)
      .arg(box->Height)
      .arg(box->FillColor, 6, 16, QLatin1Char('0'))
      .arg(box->BorderColor, 6, 16, QLatin1Char('0'))
      .arg(box->DrawFunction);
}

// Lists the current page only, in drawing order; objects on earlier pages do not appear.
QStringList Contents(const PDFSubGraphics& surface) {
  QStringList lines;
  const PDFPage& page = *surface.CurrentPage();
  for (qint32 i = 0; i < page.Count(); ++i) lines.append(Describe(*page.Item(i)));
  return lines;
}

TEST(PDFSubGraphicsTest, StartsWithOnePageOfThePageSetup) {
  const auto surface = Surface();
  ASSERT_EQ(surface->Document().Count(), 1);
  const PDFPage& page = *surface->CurrentPage();
  EXPECT_EQ(surface->Document().Page(0), surface->CurrentPage());
  // The content box is the page less its margins: 612 - 18 - 18 = 576 wide and 792 - 18 - 18 = 756
  // high. PageWidth and PageHeight answer this box, not the sheet.
  EXPECT_EQ(page.mContentLeft, 18);
  EXPECT_EQ(page.mContentTop, 18);
  EXPECT_EQ(page.mContentWidth, 576);
  EXPECT_EQ(page.mContentHeight, 756);
  EXPECT_EQ(page.Width, 612);
  EXPECT_EQ(page.Height, 792);
  EXPECT_EQ(surface->PageWidth(), 576);
  EXPECT_EQ(surface->PageHeight(), 756);
  EXPECT_EQ(surface->ForeColor(), kBlack);
  EXPECT_EQ(surface->TextFont(), QString());
  EXPECT_EQ(surface->TextSize(), 0.0);
  EXPECT_FALSE(surface->Bold() || surface->Italic() || surface->Underline());
}

// The page setup is needed to build the first page, so a null one already fails in the
// constructor.
TEST(PDFSubGraphicsTest, WithoutPageSetupThereIsNoSurface) {
  EXPECT_THROW(PDFSubGraphics(std::nullopt, WriteTarget::UsersFile, nullptr), MissingObjectError);
}

TEST(PDFSubGraphicsTest, RectanglesAndOvalsBecomeBoxShapes) {
  struct Case {
    const char* name;
    std::function<void(SubGraphics&)> draw;
    QStringList expected;
  };
  // A stroke one unit wide centred on 10.5 covers 10 to 11, hence the half units. FillRect of
  // width 30 takes a path from 10.5 to 39.5, and its stroke widens that to 10 to 40, exactly 30
  // units. Shapes that are only filled have no stroke to allow for and start at 10. An outline's
  // path runs from 10.5 to 40.5, so its stroke reaches 41.
  const Case cases[] = {
      {"outline through the units' centres", [](SubGraphics& s) { s.DrawRect(10, 20, 30, 40); },
       {"rect 10.5 20.5 30 40 fill ffffff border ff0000 S"}},
      {"fill: a path one smaller, stroked in its colour",
       [](SubGraphics& s) { s.FillRect(10, 20, 30, 40); },
       {"rect 10.5 20.5 29 39 fill ff0000 border ff0000 B"}},
      {"clear to white", [](SubGraphics& s) { s.ClearRect(10, 20, 30, 40); },
       {"rect 10.5 20.5 29 39 fill ffffff border ffffff B"}},
      {"oval outline", [](SubGraphics& s) { s.DrawOval(10, 20, 30, 40); },
       {"oval 10.5 20.5 29 39 fill ffffff border ff0000 S"}},
      {"oval fill", [](SubGraphics& s) { s.FillOval(10, 20, 30, 40); },
       {"oval 10 20 30 40 fill ff0000 border 000000 f"}},
      {"fill and frame: exactly w by h",
       [](SubGraphics& s) { s.FillAndFrameRect(10, 20, 30, 40, true, 0x00ff00, true, 0x0000ff); },
       {"rect 10.5 20.5 30 40 fill 00ff00 border 0000ff B"}},
      {"fill only",
       [](SubGraphics& s) { s.FillAndFrameRect(10, 20, 30, 40, true, 0x00ff00, false, 0x0000ff); },
       {"rect 10 20 30 40 fill 00ff00 border 0000ff f"}},
      {"frame only",
       [](SubGraphics& s) { s.FillAndFrameRect(10, 20, 30, 40, false, 0x00ff00, true, 0x0000ff); },
       {"rect 10.5 20.5 30 40 fill 00ff00 border 0000ff S"}},
      {"neither fill nor frame",
       [](SubGraphics& s) { s.FillAndFrameRect(10, 20, 30, 40, false, 0x00ff00, false, 0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto surface = Surface();
    surface->ForeColor(0xff0000);
    c.draw(*surface);
    EXPECT_EQ(Contents(*surface), c.expected);
    // The colours go into the page object itself, so neither ClearRect nor FillAndFrameRect
    // changes the fore colour. The native surface behaves differently there and keeps the last
    // colour used.
    EXPECT_EQ(surface->ForeColor(), 0xff0000u);
  }
}

TEST(PDFSubGraphicsTest, LinesTakeTheForeColour) {
  const auto surface = Surface();
  surface->ForeColor(0x123456);
  surface->DrawLine(1, 2, 30, 40);
  const auto* line = dynamic_cast<const PDFLine*>(surface->CurrentPage()->Item(0).get());
  ASSERT_TRUE(line);
  // Both ends move by half a unit to the centres of their units. With a width of 1 and square
  // caps, a level line from 1 to 30 would therefore cover 1 to 31, both end units included.
  EXPECT_EQ(QList<double>({line->X1, line->Y1, line->X2, line->Y2}), QList<double>({1.5, 2.5, 30.5, 40.5}));
  EXPECT_EQ(line->LineColor, 0x123456u);
  EXPECT_EQ(line->LineWidth, 1.0);
  EXPECT_EQ(line->LineCap, 2) << "square caps";
}

// A shape of the framework's model that is not of the rectangle family.
class CurveShape : public VectorShape {};

// X and Y are a shape's centre, and the offset given to DrawObject is added: left is 50 + 2 - 21 /
// 2 = 41.5 and top is 40 + 1 - 11 / 2 = 35.5. Here no further half unit is added. Fill acts as a
// threshold: 50 paints the inside, 49 leaves only the border.
TEST(PDFSubGraphicsTest, ShapesOfTheRectangleFamilyAreDrawnByTheirCentre) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<VectorShape>()> make;
    QStringList expected;
  };
  // Being generic, it hands back the pointer type it was given, so a case can still set Fill on a
  // RectShape afterwards. The odd sizes make a rounded half show up in the result.
  auto prepared = [](auto shape) {
    shape->X = 50;
    shape->Y = 40;
    shape->Width = 21;
    shape->Height = 11;
    shape->FillColor = 0x00ff00;
    shape->BorderColor = 0x0000ff;
    return shape;
  };
  const Case cases[] = {
      {"rectangle filled at 50 percent",
       [&] {
         auto shape = prepared(std::make_unique<RectShape>());
         shape->Fill = 50;
         return shape;
       },
       {"rect 41.5 35.5 21 11 fill 00ff00 border 0000ff B"}},
      {"rectangle filled below 50 percent is an outline",
       [&] {
         auto shape = prepared(std::make_unique<RectShape>());
         shape->Fill = 49;
         return shape;
       },
       {"rect 41.5 35.5 21 11 fill 00ff00 border 0000ff S"}},
      {"oval", [&] { return prepared(std::make_unique<OvalShape>()); },
       {"oval 41.5 35.5 21 11 fill 00ff00 border 0000ff B"}},
      {"rounded rectangle", [&] { return prepared(std::make_unique<RoundRectShape>()); },
       {"roundrect 41.5 35.5 21 11 fill 00ff00 border 0000ff B"}},
      {"other shapes are skipped", [] { return std::make_unique<CurveShape>(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto surface = Surface();
    // The shape is a temporary that is gone after this statement, so the page object has to hold
    // its own copy of the values read next.
    surface->DrawObject(*c.make(), 2, 1);
    EXPECT_EQ(Contents(*surface), c.expected);
  }
}

// The rotation arrives with its sign reversed, and a border of 0.001 comes out 1 wide. The corner
// sizes pass unchanged.
TEST(PDFSubGraphicsTest, ShapeRotationAndCornersCarryOver) {
  const auto surface = Surface();
  RoundRectShape shape;
  shape.Width = 40;
  shape.Height = 20;
  shape.Rotation = 0.5;
  shape.CornerWidth = 12;
  shape.CornerHeight = 8;
  shape.BorderWidth = 0.001;
  surface->DrawObject(shape, 0, 0);
  const auto* rounded = dynamic_cast<const PDFRoundRect*>(surface->CurrentPage()->Item(0).get());
  ASSERT_TRUE(rounded);
  EXPECT_EQ(rounded->Rotation, -0.5);
  EXPECT_EQ(rounded->BorderWidth, 1.0);
  EXPECT_EQ(rounded->CornerWidth, 12.0);
  EXPECT_EQ(rounded->CornerHeight, 8.0);
}

TEST(PDFSubGraphicsTest, PagesFollowTheCurrentPage) {
  const auto surface = Surface();
  surface->FillRect(0, 0, 5, 5);
  // Only the height changes: the sheet becomes 300 + 18 + 18 = 336 high, while the top margin and
  // the width stay.
  surface->ResetContentHeight(300);
  EXPECT_EQ(surface->CurrentPage()->mContentHeight, 300);
  EXPECT_EQ(surface->CurrentPage()->Height, 336);
  EXPECT_EQ(surface->CurrentPage()->mContentTop, 18);

  // The new page copies the measures of the current one, cut height included, and not those of the
  // page setup. It starts empty, and the rectangle stays on the first page.
  surface->NextPage();
  ASSERT_EQ(surface->Document().Count(), 2);
  const PDFPage& second = *surface->CurrentPage();
  EXPECT_EQ(surface->Document().Page(1), surface->CurrentPage());
  EXPECT_EQ(second.Width, 612);
  EXPECT_EQ(second.Height, 336);
  EXPECT_EQ(second.mContentHeight, 300);
  EXPECT_EQ(second.Count(), 0);
  EXPECT_EQ(surface->Document().Page(0)->Count(), 1);
}

// The setter is accepted without an error but has no effect, so code written for any SubGraphics
// can call it.
TEST(PDFSubGraphicsTest, HasNoOlderRenderer) {
  const auto surface = Surface();
  surface->UseOldRenderer(true);
  EXPECT_FALSE(surface->UseOldRenderer());
}

TEST(PDFSubGraphicsTest, MeasuresLikeTheWritersText) {
  const auto surface = Surface();
  surface->TextFont(QStringLiteral("Helvetica"));
  surface->TextSize(10);
  surface->Underline(true);
  // Four letters at half of size 10 make 4 * 5 = 20.
  EXPECT_EQ(surface->StringWidth(QStringLiteral("abcd")), 20.0);
  EXPECT_EQ(surface->TextHeight(), 12.0);
  EXPECT_EQ(surface->TextAscent(), 8);
  // An empty text has no height at all, not that of one line. In the next check a width of 0 means
  // no wrapping, so three words stay on one line of 12.
  EXPECT_EQ(surface->StringHeight(QString(), 100), 0.0);
  EXPECT_EQ(surface->StringHeight(QStringLiteral("aaaa bbbb cccc"), 0), 12.0);
  // 25 points hold one four-letter word a line.
  EXPECT_EQ(surface->StringHeight(QStringLiteral("aaaa bbbb cccc"), 25), 36.0);
  // Measuring must leave no object on the page.
  EXPECT_TRUE(Contents(*surface).isEmpty());
}

TEST(PDFSubGraphicsTest, TextIsPlacedByItsBaseline) {
  // Condensing changes none of the fields checked here, so both passes expect the same text.
  for (const bool condense : {false, true}) {
    SCOPED_TRACE(condense);
    const auto surface = Surface();
    surface->TextFont(QStringLiteral("Times"));
    surface->TextSize(20);
    surface->Bold(true);
    surface->Italic(true);
    surface->Underline(true);
    surface->ForeColor(0x112233);
    // The text takes over the surface's font, size, styles and colour as they stand at this call.
    surface->DrawString(QStringLiteral("Down"), 30, 100, 200, condense);
    const auto* text = dynamic_cast<const PDFText*>(surface->CurrentPage()->Item(0).get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text, QStringLiteral("Down"));
    EXPECT_EQ(text->Font, QStringLiteral("Times"));
    EXPECT_EQ(text->Size, 20.0);
    EXPECT_EQ(text->Left, 30.0);
    // The writer sets the first baseline one text size below the top: on y.
    EXPECT_EQ(text->Top, 100.0 - 20);
    // BaselineY counts upwards from the bottom of a page 792 high: 792 - (80 + 20) = 692, which is
    // 100 below the top.
    EXPECT_EQ(text->BaselineY(792, text->Top), 792.0 - 100);
    EXPECT_EQ(text->Width, 200);
    EXPECT_EQ(text->FillColor, 0x112233u);
    EXPECT_TRUE(text->Bold && text->Italic && text->Underline);
  }
}

TEST(PDFSubGraphicsTest, TextsAlikeInARowAreHeldAsOneRunAndWrittenAsSeparateTexts) {
  // Letters of a grid in two colours, a Hebrew letter that needs an embedded font, a text in
  // another style and a wrapped text between them, and a run that starts again after a fill.
  struct Draw {
    const char* text;
    double size;
    bool bold;
    RGBColor colour;
    int wrap;
  };
  // The first four differ only in colour or letter and form one run. The bold A stands alone, as
  // it is neither regular nor wrapped; the two texts wrapped at 8 form a run of their own. The
  // last C matches the first four but cannot join them across what was drawn between.
  const Draw draws[] = {{"A", 6, false, 0, 0},      {"B", 6, false, 0xffffff, 0},
                        {"A", 6, false, 0x102030, 0}, {"\u05D0", 6, false, 0, 0},
                        {"A", 6, true, 0, 0},         {"A B C", 6, true, 0, 8},
                        {"A B C", 6, true, 0, 8},     {"C", 6, false, 0, 0}};
  // The separate texts get the same kind of services as the surface, so that both sides choose and
  // measure fonts alike.
  const PDFFontServices services = FixedServices(DefaultFontFaceLookup());
  const auto surface = Surface();
  std::vector<std::shared_ptr<PDFText>> separate;
  int x = 3;
  for (const Draw& draw : draws) {
    surface->TextFont(QStringLiteral("DejaVu Sans"));
    surface->TextSize(draw.size);
    surface->Bold(draw.bold);
    surface->ForeColor(draw.colour);
    surface->DrawString(QString::fromUtf8(draw.text), x, 40, draw.wrap, false);
    // Built by hand the way the surface places a text: the top is the baseline less the size, 40 -
    // 6 = 34.
    auto text = std::make_shared<PDFText>(QString::fromUtf8(draw.text), QStringLiteral("DejaVu Sans"),
                                          draw.size, x, 40 - draw.size, draw.colour, services);
    text->Width = draw.wrap;
    text->Bold = draw.bold;
    separate.push_back(text);
    x += 7;
  }
  // D has the style of the C before it, so it is the fill that makes D and E start a new run.
  surface->FillRect(0, 0, 1, 1);
  surface->DrawString(QStringLiteral("D"), x, 40, 0, false);
  surface->DrawString(QStringLiteral("E"), x + 7, 40, 0, false);

  const PDFPage& page = *surface->CurrentPage();
  // A, B, A, alef / bold A / the two wrapped texts / C / the fill / D, E.
  ASSERT_EQ(page.Count(), 6);
  EXPECT_TRUE(dynamic_cast<const PDFTextRun*>(page.Item(0).get()));
  EXPECT_TRUE(dynamic_cast<const PDFText*>(page.Item(1).get()));
  EXPECT_TRUE(dynamic_cast<const PDFTextRun*>(page.Item(2).get()));
  EXPECT_TRUE(dynamic_cast<const PDFText*>(page.Item(3).get()));

  PDFFontDictionary runFonts;
  PDFFontDictionary separateFonts;
  QByteArray runCode;
  // Items 0 to 3 hold all eight draws; the fill and the last run have no counterpart among the
  // separate texts. Both sides gather fonts first and make code second, so a difference can only
  // come from the grouping.
  for (qint32 i = 0; i < 4; ++i) page.Item(i)->AddFontsToDictionary(runFonts, {});
  for (qint32 i = 0; i < 4; ++i) runCode += page.Item(i)->PDFCode(0, 792);
  QByteArray separateCode;
  for (const auto& text : separate) text->AddFontsToDictionary(separateFonts, {});
  for (const auto& text : separate) separateCode += text->PDFCode(0, 792);
  // Grouping is purely a way of storing: the bytes written must be the same as for one object per
  // text.
  EXPECT_EQ(runCode, separateCode);
  EXPECT_TRUE(runCode.contains("-Identity-H")) << "the Hebrew letter is drawn with an embedded font";
  QStringList runFontNames;
  for (const auto& [name, font] : runFonts) runFontNames << name;
  QStringList separateFontNames;
  for (const auto& [name, font] : separateFonts) separateFontNames << name;
  EXPECT_EQ(runFontNames, separateFontNames);
  const auto* last = dynamic_cast<const PDFTextRun*>(page.Item(5).get());
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Count(), 2);
}

// A picture covers the units the screen gives it, with a pixel a point or the source's own
// pixels where it has more; the source's part and the whole-picture rule are kept.
TEST(PDFSubGraphicsTest, PicturesCoverTheirUnitsWithAllTheirOwnPixels) {
  struct Case {
    const char* name;
    QSize source;
    int sx, sy, sw, sh;
    QSize pixels;
  };
  // The target is 9 by 5 points. A source of 4 by 2 has fewer pixels than that and is brought up
  // to 9 by 5. The 36 by 20 source and the 45 by 25 part have four and five pixels a point each
  // way, so they keep their own size.
  const Case cases[] = {
      {"smaller, the whole of it (sh is replaced)", QSize(4, 2), 0, 0, -1, 1, QSize(9, 5)},
      {"larger, four pixels a point", QSize(36, 20), 0, 0, 36, 20, QSize(36, 20)},
      {"a part of a larger one", QSize(100, 100), 10, 30, 45, 25, QSize(45, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage source(c.source, QImage::Format_ARGB32);
    // White around the part makes any pixel taken from outside it, or blended with its
    // surroundings, fail the count of red ones.
    source.fill(0xffffffff);
    // Red where the part drawn lies, so that every pixel of the placed picture is red.
    const QRect part = c.sw == -1 ? source.rect() : QRect(c.sx, c.sy, c.sw, c.sh);
    // A QRect's bottom and right are its last row and column, hence <=. The part at 10, 30 of 45
    // by 25 runs over x 10 to 54 and y 30 to 54.
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) source.setPixel(x, y, 0xffff0000);
    const auto surface = Surface();
    surface->DrawPicture(&source, 10, 20, 9, 5, c.sx, c.sy, c.sw, c.sh);
    const auto* image = dynamic_cast<const PDFImage*>(surface->CurrentPage()->Item(0).get());
    ASSERT_TRUE(image);
    EXPECT_EQ(QRectF(image->Left, image->Top, image->Width, image->Height), QRectF(10, 20, 9, 5));
    // This has to stop the test on a mismatch, because the loops below read pixels by the expected
    // size.
    ASSERT_EQ(image->Image.size(), c.pixels);
    int red = 0;
    for (int y = 0; y < c.pixels.height(); ++y)
      for (int x = 0; x < c.pixels.width(); ++x) red += image->Image.pixel(x, y) == 0xffff0000;
    EXPECT_EQ(red, c.pixels.width() * c.pixels.height()) << "the part drawn fills the picture";
  }

  // A null picture throws before anything is added to the page.
  const auto surface = Surface();
  EXPECT_THROW(surface->DrawPicture(nullptr, 0, 0, 5, 5, 0, 0, -1, -1), MissingObjectError);
  EXPECT_EQ(surface->CurrentPage()->Count(), 0);
}

TEST(PDFSubGraphicsTest, ReleasingWithoutLocationWritesNothing) {
  QTemporaryDir folder;
  const QString before = QDir::currentPath();
  // An empty working folder would reveal a file written under some relative name. The old folder
  // is restored before the check, once the inner block has destroyed the surface.
  QDir::setCurrent(folder.path());
  {
    const auto surface = Surface();
    surface->FillRect(0, 0, 10, 10);
    // With nowhere to write, closing still counts as a success.
    EXPECT_TRUE(surface->Close());
  }
  QDir::setCurrent(before);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(PDFSubGraphicsTest, ReleasingWritesTheWholeDocumentOnce) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("puzzle.pdf"));
  {
    PDFSubGraphics surface(path, WriteTarget::UsersFile, std::make_shared<PageSetup>());
    surface.TextFont(QStringLiteral("Helvetica"));
    surface.TextSize(14);
    surface.DrawString(QStringLiteral("Wordloom across"), 0, 20, 0, false);
    surface.ForeColor(0xff0000);
    surface.FillRect(100, 100, 60, 40);
    surface.NextPage();
    surface.ForeColor(0);
    surface.DrawString(QStringLiteral("Second page clues"), 0, 20, 0, false);
    // Drawing alone writes nothing, even after NextPage; the file appears when the block ends and
    // the surface is destroyed.
    EXPECT_FALSE(QFileInfo::exists(path));
  }
  const OutsideCheck check = CheckWithOutsidePrograms(path);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  EXPECT_TRUE(check.extractedText.contains(QStringLiteral("Wordloom across")));
  EXPECT_TRUE(check.extractedText.contains(QStringLiteral("Second page clues")));
  ASSERT_EQ(check.pages.size(), 2);
  const QImage& first = check.pages[0];
  EXPECT_EQ(first.size(), QSize(612, 792));
  // The content box starts at the 18-point margins: the fill covers page (118..178, 118..158).
  EXPECT_EQ(first.pixel(118 + 30, 118 + 20) & 0xffffff, 0xff0000u);
  // Point (109, 120) would be red if the margins were left out, as the fill would then start at x
  // = 100. With them it lies 9 points left of the fill and stays white.
  EXPECT_EQ(first.pixel(100 + 9, 100 + 20) & 0xffffff, 0xffffffu);
}

TEST(PDFSubGraphicsTest, ClosingWritesOnceAndReportsFailure) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("closed.pdf"));
  RecordingApplication application;
  {
    PDFSubGraphics surface(path, WriteTarget::UsersFile, std::make_shared<PageSetup>());
    surface.FillRect(0, 0, 10, 10);
    EXPECT_TRUE(surface.Close());
    ASSERT_TRUE(QFileInfo::exists(path));
    // Removing the file shows whether anything writes it again: neither the second Close nor the
    // destructor may bring it back, though Close still answers true.
    QFile::remove(path);
    EXPECT_TRUE(surface.Close());
  }
  EXPECT_FALSE(QFileInfo::exists(path));

  // The folder in this path does not exist, so the file cannot be created.
  const QString unwritable = folder.filePath(QStringLiteral("missing folder/puzzle.pdf"));
  {
    PDFSubGraphics surface(unwritable, WriteTarget::UsersFile, std::make_shared<PageSetup>());
    QString reason;
    EXPECT_FALSE(surface.Close(&reason));
    EXPECT_FALSE(reason.isEmpty());
  }
  // A failure handed to the caller through Close is not reported a second time, not even by the
  // destructor that has just run.
  EXPECT_TRUE(application.reports.isEmpty());
  { PDFSubGraphics surface(unwritable, WriteTarget::UsersFile, std::make_shared<PageSetup>()); }
  // Without a Close there is no caller to tell, so the destructor sends the failure to the
  // application, naming the file.
  ASSERT_EQ(application.reports.size(), 1);
  EXPECT_TRUE(application.reports[0].contains(QStringLiteral("puzzle.pdf")));
}

}  // namespace

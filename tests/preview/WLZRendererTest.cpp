// The page the renderer draws, seen through a recording paint device (where each rectangle,
// letter and picture goes), and one real thumbnail compared with a reference picture.
#include "PreviewTestSupport.h"

#include "preview/Thumbnailer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PreviewTest;

namespace {

QString Grid(int columns, int rows, int block) {
  return QStringLiteral("<XPuzzleDim>%1</XPuzzleDim><YPuzzleDim>%2</YPuzzleDim>"
                        "<IdealBlockSizeX>%3</IdealBlockSizeX><IdealBlockSizeY>%3</IdealBlockSizeY>\n")
      .arg(columns - 1)
      .arg(rows - 1)
      .arg(block);
}

QString Pair(const QString& answer, int x, int y, int direction) {
  return QStringLiteral("<ClueAnswerPair><Answer>%1</Answer><Positioned>True</Positioned><XPos>%2</XPos>"
                        "<YPos>%3</YPos><Direction>%4</Direction><ClueType>0</ClueType></ClueAnswerPair>\n")
      .arg(answer)
      .arg(x)
      .arg(y)
      .arg(direction);
}

std::vector<DrawnItem> Squares(const std::vector<DrawnItem>& items) {
  std::vector<DrawnItem> squares;
  for (const DrawnItem& item : items) {
    if (item.kind == DrawnItem::Rect && item.fill == QColor(Qt::white)) squares.push_back(item);
  }
  return squares;
}

bool Near(const QRectF& a, const QRectF& b) {
  return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6 && std::abs(a.width() - b.width()) < 1e-6 &&
         std::abs(a.height() - b.height()) < 1e-6;
}

TEST(WLZRendererTest, CentresTheGridBelowTheTitles) {
  // 25 columns of cells 23 points wide (the stored 22 plus the preview's deliberate point) make
  // 575 points, centred at 18.5; without titles the grid starts at the top of the page.
  {
    const auto items = Recorded(Document(Grid(25, 17, 22) + "<PuzzleType>1</PuzzleType>"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(Near(items[0].rect, QRectF(17.5, -1, 577, 17 * 23 + 2)));
    EXPECT_EQ(items[0].stroke, QColor(Qt::black));
    EXPECT_EQ(items[0].penWidth, 1);
    EXPECT_FALSE(items[0].fill.isValid());
  }
  {
    // One title: the grid starts one title height below it.
    const QString title = "<PuzzleTitle>Title</PuzzleTitle><PuzzleTitleFont>Helvetica</PuzzleTitleFont>"
                          "<PuzzleTitleSize>30</PuzzleTitleSize>";
    RecordingPaintDevice device;
    const double height = QFontMetricsF(WLZRenderer::FontOf({"Title", StyledText::Font{"Helvetica", 30}, {}, {}}),
                                        &device).lineSpacing();
    const auto items = Recorded(Document(title + Grid(3, 2, 19) + Pair("AB", 0, 0, 0)));
    const auto squares = Squares(items);
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_TRUE(Near(squares[0].rect, QRectF(306 - 30, 2 * height, 20, 20)));
    EXPECT_TRUE(Near(squares[1].rect, QRectF(306 - 10, 2 * height, 20, 20)));
  }
}

TEST(WLZRendererTest, ScalesThePageOntoTheTarget) {
  for (double scale : {1.0, 0.5, 128.0 / 792}) {
    SCOPED_TRACE(scale);
    const QSize size(qRound(612 * scale), qRound(792 * scale));
    RecordingPaintDevice device(size);
    NoDelegate done;
    {
      QPainter painter(&device);
      WLZRenderer renderer(painter, QSizeF(792 * scale / 11 * 8.5, 792 * scale), &done);
      WLZParser parser(&renderer);
      parser.parsePseudoXMLText(Document(Grid(2, 1, 99) + Pair("AB", 0, 0, 0)), QDir());
    }
    EXPECT_EQ(done.calls, 1);
    const auto squares = Squares(device.items);
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_TRUE(Near(squares[0].rect, QRectF(206 * scale, 0, 100 * scale, 100 * scale)));
  }
}

// Emoji are drawn in colour as the page draws them, each a letter of its own: a thumb with a
// skin tone and a flag take a cell each.
TEST(WLZRendererTest, EmojiAreDrawnInColourOneACell) {
  const QString answer = QString::fromUtf8("\U0001F44D\U0001F3FD\U0001F1EB\U0001F1F7");
  const QString document = Document(Grid(2, 1, 40) + Pair(answer, 0, 0, 0) + "<ShowAnswers>True</ShowAnswers>");
  const auto items = Recorded(document);
  EXPECT_EQ(Squares(items).size(), 2u);
  QImage page(612, 792, QImage::Format_RGB32);
  page.fill(Qt::white);
  NoDelegate done;
  {
    QPainter painter(&page);
    WLZRenderer renderer(painter, QSizeF(page.size()), &done);
    WLZParser parser(&renderer);
    parser.parsePseudoXMLText(document, QDir());
  }
  int coloured = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor pixel = page.pixelColor(x, y);
      coloured += std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                      std::min({pixel.red(), pixel.green(), pixel.blue()}) > 80;
    }
  }
  EXPECT_GT(coloured, 100) << "the skin tone and the flag's colours";
}

// Which cells get white squares and which get letters, by puzzle type and options.
TEST(WLZRendererTest, SquaresAndLettersFollowThePuzzleType) {
  const QString mask = "<GridMask hBound=\"2\" vBounds=\"0\">\n2 0 1 \r</GridMask>\n";
  const QString letters = "<LangSet><WordSearchLetterSet>Q</WordSearchLetterSet></LangSet>\n";
  const QString answerStyle = "<AnswerFont>Courier</AnswerFont><AnswerSize>12</AnswerSize><AnswerColor>&h102030</AnswerColor>";
  const QString fill = "<FillBackgroundColor>200 0 0</FillBackgroundColor>";
  struct Case {
    const char* name;
    QString elements;
    int squares;
    int whiteOutlines;
    QString letters;
  };
  const std::vector<Case> cases = {
      {"a crossword hides its answers behind outlined squares", Grid(3, 2, 22) + fill + mask + Pair("AB", 1, 1, 0),
       3, 1, ""},
      {"a crossword shows them when asked", Grid(3, 2, 22) + fill + mask + answerStyle + Pair("AB", 1, 1, 0) +
       "<ShowAnswers>True</ShowAnswers>", 3, 1, "AB"},
      {"a word search shows every letter, squares only on hidden cells",
       Grid(3, 2, 22) + fill + letters + mask + answerStyle + Pair("AB", 1, 1, 0) + "<PuzzleType>1</PuzzleType>", 1, 1,
       "ABQQ"},
      {"matching draws like a crossword", Grid(3, 2, 22) + fill + mask + Pair("AB", 1, 1, 0) +
       "<PuzzleType>2</PuzzleType>", 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto items = Recorded(Document(c.elements));
    const auto squares = Squares(items);
    EXPECT_EQ(int(squares.size()), c.squares);
    int whiteOutlines = 0;
    for (const DrawnItem& square : squares) {
      EXPECT_EQ(square.penWidth, 1);
      if (square.stroke == QColor(Qt::white)) ++whiteOutlines;
      else EXPECT_EQ(square.stroke, QColor(200, 0, 0));  // squares are outlined in the fill colour
    }
    EXPECT_EQ(whiteOutlines, c.whiteOutlines);
    QString drawn;
    for (const DrawnItem& text : items) {
      if (text.kind != DrawnItem::Text) continue;
      drawn += text.text;
      // Letters in the answer style at the cell width (23 points) over 1.67.
      EXPECT_NEAR(text.fontSize, 23 / 1.67, 1e-6);
      EXPECT_EQ(text.stroke, QColor(0x10, 0x20, 0x30));
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, c.letters);
  }
}

// Only an answer font is sized to the cell; without one the letters keep the default 12 points.
TEST(WLZRendererTest, LettersWithoutAnAnswerFontKeepTheDefaultSize) {
  const auto items = Recorded(Document(Grid(2, 1, 40) + Pair("AB", 0, 0, 0) + "<ShowAnswers>True</ShowAnswers>"));
  int letters = 0;
  for (const DrawnItem& item : items) {
    if (item.kind != DrawnItem::Text) continue;
    ++letters;
    EXPECT_EQ(item.fontSize, 12);
    EXPECT_EQ(item.stroke, QColor(Qt::black));
  }
  EXPECT_EQ(letters, 2);
}

TEST(WLZRendererTest, BackdropsAndCellsOffTheGrid) {
  {
    // A solid backdrop fills the grid area; a letter that ran past the edge is drawn where it lies.
    const auto items = Recorded(Document(Grid(2, 1, 9) + "<BackgroundType>1</BackgroundType>"
                                         "<FillBackgroundColor>0 0 255</FillBackgroundColor>" + Pair("ABC", 0, 0, 0)));
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(Near(items[0].rect, QRectF(296, 0, 20, 10)));
    EXPECT_EQ(items[0].fill, QColor(0, 0, 255));
    EXPECT_FALSE(items[0].stroke.isValid());
    const auto squares = Squares(items);
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_TRUE(Near(squares[2].rect, QRectF(316, 0, 10, 10)));
  }
  {
    // A picture backdrop is drawn over the grid area, and a hidden cell is white on top of it.
    QTemporaryDir folder;
    QImage picture(5, 5, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(folder.filePath("back.png")));
    const auto items = Recorded(Document(Grid(2, 2, 9) + "<BackgroundType>2</BackgroundType>"
                                         "<BackgroundPicturePath>Disk:back.png</BackgroundPicturePath>"
                                         "<GridMask>0 2 \r</GridMask>"),
                                QSize(612, 792), QDir(folder.path()));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawnItem::Image);
    EXPECT_TRUE(Near(items[0].rect, QRectF(296, 0, 20, 20)));
    EXPECT_TRUE(Near(items[1].rect, QRectF(306, 0, 10, 10)));
    EXPECT_EQ(items[1].stroke, QColor(Qt::white));
  }
}

TEST(WLZRendererTest, TitlesSkipThePlaceholdersAndKeepTheirStyle) {
  const auto items = Recorded(Document(
      "<PuzzleTitle>Top</PuzzleTitle><PuzzleTitleColor>&h00FF00</PuzzleTitleColor><PuzzleTitleAlign>3</PuzzleTitleAlign>"
      "<SecondaryTitleFont>Times</SecondaryTitleFont><ClueFont>Courier</ClueFont>"));
  std::vector<DrawnItem> drawn;
  for (const DrawnItem& item : items) {
    if (item.kind == DrawnItem::Text) drawn.push_back(item);
  }
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "Top");
  EXPECT_EQ(drawn[0].stroke, QColor(0, 255, 0));
  EXPECT_GT(drawn[0].rect.x(), 500);  // right-aligned across the page
}

// One real thumbnail against a reference picture, within a small tolerance for the text
// rasteriser. Run with WL_WRITE_PREVIEW_GOLDEN=1 to write the reference again.
TEST(WLZRendererTest, ThumbnailLooksLikeTheReference) {
  QTemporaryDir folder;
  const QString output = folder.filePath("masked.png");
  QString messages;
  QTextStream errors(&messages);
  ASSERT_EQ(Thumbnailer::Run({"-s", "396", DataPath("masked.wlz"), output}, errors), 0) << messages.toStdString();
  const QImage drawn = QImage(output).convertToFormat(QImage::Format_RGB32);
  const QString reference = DataPath("masked-396.png");
  if (qEnvironmentVariableIsSet("WL_WRITE_PREVIEW_GOLDEN")) {
    ASSERT_TRUE(drawn.save(reference));
  }
  const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(drawn.size(), expected.size());
  EXPECT_EQ(drawn.size(), QSize(306, 396));
  qint64 differing = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb a = drawn.pixel(x, y);
      const QRgb b = expected.pixel(x, y);
      const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
      if (difference > 24) ++differing;
    }
  }
  EXPECT_LT(differing, drawn.width() * drawn.height() / 200);
}

}  // namespace

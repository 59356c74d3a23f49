// The PDF export and the export file names, on a real document window; every written file is
// judged by qpdf, pdftoppm and pdftotext.
#include "exchange/ImportExportModule.h"

#include "cluelist/LineBasedEditField.h"
#include "docwindow/MainWindow.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "render/PreviewPaneControl.h"
#include "render/PainterGraphics.h"
#include "tests/render/ScriptedPrintDialog.h"
#include "render/PrinterSetup.h"
#include "exchange/ExportDialog.h"
#include "model/WLMLiveSettings.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "undo/StyledEditField.h"
#include "web/WebSaveModule.h"
#include "tests/exchange/ExportFixture.h"
#include "tests/pdf/PDFTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>
#include <iterator>
#include <set>
#include <tuple>

namespace {

using ImportExportModule::PrepareNameForFileSystem;
using ImportExportModule::SuggestXPortFileName;
using ImportExportModule::XPortPDF;

class PDFExportTest : public ExportFixture {
 protected:
  // The first column and row from the page's top-left corner that hold dark ink.
  static QPoint FirstInk(const QImage& page) {
    QPoint first(-1, -1);
    for (int x = 0; x < page.width() && first.x() < 0; ++x)
      for (int y = 0; y < page.height(); ++y)
        if (qGray(page.pixel(x, y)) < 128) {
          first.setX(x);
          break;
        }
    for (int y = 0; y < page.height() && first.y() < 0; ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 128) {
          first.setY(y);
          break;
        }
    return first;
  }

  static QString WithoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[ \\t]")));
    return text;
  }

  // The export as the screen draws it: the page's content box, or the grid alone, at ratio
  // pixels a point each way.
  QImage DrawnAsOnScreen(int layout, bool answers, int ratio = 1) {
    std::unique_ptr<PuzzleSettings> settings = Settings().Clone();
    settings->mAnswersVisible = answers;
    settings->mDPI = 300;
    settings->mExportLayout = layout;
    settings->mMarginType = layout == 1 ? 1 : 3;
    int width = window->GetPageSetup().mWidth;
    int height = window->GetPageSetup().mHeight;
    if (layout == 1) WebSaveModule::GetGridSizeInPixels(*window, width, height);
    QImage picture(width * ratio, height * ratio, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    {
      PainterGraphics context(picture);
      NativeSubGraphics surface(&context);
      PageRenderer& renderer = window->GetPageRenderer();
      if (layout == 1) {
        renderer.DrawBackDropPicture(surface, *settings, 0, 0, 1.0);
        renderer.DrawGrid(State().mMasterClues, surface, *settings, 0, 0);
      } else {
        renderer.DrawCluesAndGrid(State().mMasterClues, &surface, settings.get());
      }
    }
    picture.setDevicePixelRatio(1);
    return picture;
  }

  struct Ink {
    QRect box;
    int pixels = 0;
  };
  static Ink DarkInk(const QImage& picture) {
    Ink ink;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128) {
          ink.box |= QRect(x, y, 1, 1);
          ++ink.pixels;
        }
    return ink;
  }
};

TEST_F(PDFExportTest, GridOnlyPageIsTheGridWithItsAllowanceOfPaper) {
  struct Case {
    const char* name;
    int puzzleType;
    int pageSize;
    int margin;
  };
  for (const Case& c : {Case{"crossword", 0, 303, 2}, Case{"word search", 1, 309, 4}}) {
    SCOPED_TRACE(c.name);
    State().mPuzzleType = c.puzzleType;
    MakeSmallCrossword();
    // A grid-only export leaves the title and the clues out, whatever the page shows.
    SetTitle(QStringLiteral("Zebra Title"));
    const QString path = Path(QString::fromLatin1(c.name) + ".pdf");
    ASSERT_TRUE(XPortPDF(*window, QFileInfo(path), 1, false));

    const OutsideCheck check = CheckWithOutsidePrograms(path);
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    ASSERT_EQ(check.pages.size(), 1);
    EXPECT_EQ(check.pages[0].size(), QSize(c.pageSize, c.pageSize));
    // The grid's outer line is one point wide, centred on the grid's edge.
    const QPoint ink = FirstInk(check.pages[0]);
    EXPECT_NEAR(ink.x(), c.margin, 1);
    EXPECT_NEAR(ink.y(), c.margin, 1);
    EXPECT_FALSE(check.extractedText.contains(QStringLiteral("Zebra")));
    EXPECT_FALSE(check.extractedText.contains(QStringLiteral("striped")));
    State().mMasterClues.clear();
    SizeGrid(14, 14);
  }
  EXPECT_TRUE(saves.Requests().empty()) << "a given file needs no dialog";
}

TEST_F(PDFExportTest, WholePuzzleAskedForHasTitleAndCluesAndTheKeyHasTheAnswers) {
  MakeSmallCrossword();
  SetTitle(QStringLiteral("Animals\rOf the world"), QStringLiteral("Part one"));
  Settings().mAnswersVisible = false;

  // The name asked for gets the extension the file must have, in the same folder.
  saves.WillChoose(Path(QStringLiteral("notes.txt")));
  ASSERT_TRUE(XPortPDF(*window, std::nullopt, 0, true));
  ASSERT_EQ(saves.Requests().size(), 1u);
  const SaveDialogRequest& request = saves.Requests()[0];
  EXPECT_EQ(request.SuggestedName, QStringLiteral("Animals-key.pdf"));
  EXPECT_EQ(request.Title, QStringLiteral("Export Puzzle (PDF)"));
  EXPECT_EQ(request.SaveCaption, QStringLiteral("Export"));
  EXPECT_EQ(request.CancelCaption, QStringLiteral("Cancel"));
  EXPECT_EQ(request.FileTypes, QStringLiteral("PDF (*.pdf)"));
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("notes.txt"))));
  const QString key = Path(QStringLiteral("notes.pdf"));

  saves.WillChoose(Path(QStringLiteral("puzzle.pdf")));
  ASSERT_TRUE(XPortPDF(*window, std::nullopt, 0, false));
  EXPECT_EQ(saves.Requests()[1].SuggestedName, QStringLiteral("Animals.pdf"));

  const OutsideCheck keyCheck = CheckWithOutsidePrograms(key);
  const OutsideCheck puzzleCheck = CheckWithOutsidePrograms(Path(QStringLiteral("puzzle.pdf")));
  for (const OutsideCheck* check : {&keyCheck, &puzzleCheck}) {
    ASSERT_TRUE(check->qpdfPassed) << check->qpdfOutput.toStdString();
    EXPECT_EQ(check->pages.size(), 1);
    EXPECT_EQ(check->pages[0].size(), QSize(612, 792)) << "the document's page";
    for (const char* text : {"Animals", "Of the world", "Part one", "Big striped cat",
                             "Wild dog of Australia", "Horned beast"}) {
      EXPECT_TRUE(check->extractedText.contains(QString::fromLatin1(text))) << text << "\n" << check->extractedText.toStdString();
    }
  }
  EXPECT_TRUE(WithoutSpaces(keyCheck.extractedText).contains(QStringLiteral("TIGER")));
  EXPECT_FALSE(WithoutSpaces(puzzleCheck.extractedText).contains(QStringLiteral("TIGER")));
  EXPECT_FALSE(Settings().mAnswersVisible) << "the document's own answer visibility";
  EXPECT_TRUE(dialogs.Questions().empty());
}

// Greek, Polish and Czech in a crossword, Hebrew in a word search: every export gives its text
// back, embeds the fonts that draw it as subsets, and puts the ink where the screen puts it.
TEST_F(PDFExportTest, LettersBeyondMacRomanReachEveryExport) {
  struct Case {
    const char* name;
    int puzzleType;
    int layout;
    bool answers;
    QStringList texts;       // found in the text as written
    QStringList gridLetters;  // found with the spaces between cells left out
  };
  const QString greekTitle = QString::fromUtf8("\xCE\x96\xCF\x8E\xCE\xB1 \xCF\x84\xCE\xBF\xCF\x85 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xBF\xCF\x85");
  const QString polishClue = QString::fromUtf8("Gad w skorupie, powolny");
  const QString polishAnswer = QString::fromUtf8("\xC5\xBB\xC3\x93\xC5\x81W");
  const QString czechClue = QString::fromUtf8("Řícní tok, který teče Prahou");
  const QString czechAnswer = QString::fromUtf8("\xC5\x98\xC3\x8DKA");
  const QString hebrewWord = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
  const QString hebrewWord2 = QString::fromUtf8("\xD7\xAA\xD7\x95\xD7\x93\xD7\x94");
  const Case cases[] = {
      {"crossword, whole puzzle", 0, 0, false, {greekTitle, polishClue + QString::fromUtf8(" \xC5\xBC\xC3\xB3\xC5\x82w"), czechClue}, {}},
      {"crossword, answer key", 0, 0, true, {greekTitle, czechClue}, {polishAnswer, czechAnswer}},
      {"crossword, grid alone", 0, 1, true, {}, {polishAnswer}},
      {"word search, whole puzzle", 1, 0, false, {greekTitle, hebrewWord, hebrewWord2}, {}},
      {"word search, grid alone", 1, 1, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().mMasterClues.clear();
    SizeGrid(14, 14);
    State().mPuzzleType = c.puzzleType;
    SetTitle(greekTitle);
    if (c.puzzleType == 0) {
      Lay(polishClue + QString::fromUtf8(" \xC5\xBC\xC3\xB3\xC5\x82w"), polishAnswer, 1, 1, 0);
      Lay(czechClue, czechAnswer, 6, 0, 1);
    } else {
      Lay(hebrewWord, hebrewWord, 1, 1, 0);
      Lay(hebrewWord2, hebrewWord2, 6, 0, 1);
    }
    const QString path = Path(QString::fromLatin1(c.name) + ".pdf");
    ASSERT_TRUE(XPortPDF(*window, QFileInfo(path), c.layout, c.answers));

    const OutsideCheck check = CheckWithOutsidePrograms(path);
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    EXPECT_EQ(check.readerMessages, "");
    QString text = check.extractedText;
    text.remove(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}]")));
    for (const QString& expected : c.texts) {
      EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    for (const QString& expected : c.gridLetters) {
      EXPECT_TRUE(WithoutSpaces(text).contains(expected)) << expected.toStdString();
    }
    const QStringList fonts = check.fontList.split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
      // Every font drawing a letter beyond Mac OS Roman is an embedded subset.
      if (font.contains(QStringLiteral("Identity-H"))) {
        EXPECT_TRUE(font.contains(QRegularExpression("yes yes yes"))) << font.toStdString();
      }
    }
    EXPECT_TRUE(check.fontList.contains(QStringLiteral("Identity-H")));

    ASSERT_EQ(check.pages.size(), 1);
    const QImage screen = DrawnAsOnScreen(c.layout, c.answers);
    const Ink onScreen = DarkInk(screen);
    const Ink onPaper = DarkInk(check.pages[0]);
    ASSERT_GT(onScreen.pixels, 0);
    EXPECT_NEAR(onPaper.box.width(), onScreen.box.width(), 4);
    EXPECT_NEAR(onPaper.box.height(), onScreen.box.height(), 4);
    // The page's content box starts at the margins.
    if (c.layout == 0) {
      EXPECT_NEAR(onPaper.box.left() - window->GetPageSetup().LeftMargin(), onScreen.box.left(), 3);
      EXPECT_NEAR(onPaper.box.top() - window->GetPageSetup().TopMargin(), onScreen.box.top(), 3);
    }
    // The same letters, drawn a little thicker or thinner by another rasteriser.
    EXPECT_GT(onPaper.pixels, onScreen.pixels * 0.6);
    EXPECT_LT(onPaper.pixels, onScreen.pixels * 1.6);
  }
}

// The rows of a picture holding ink, as runs from top to bottom: [first, last] of each.
std::vector<std::pair<int, int>> InkBands(const QImage& picture) {
  std::vector<std::pair<int, int>> bands;
  bool inBand = false;
  for (int y = 0; y < picture.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < picture.width() && !ink; ++x) ink = qGray(picture.pixel(x, y)) < 128;
    if (ink && !inBand) bands.emplace_back(y, y);
    if (ink) bands.back().second = y;
    inBand = ink;
  }
  return bands;
}

// Whether the rows from first to last hold an unbroken stroke under most of the ink between
// the band's leftmost and rightmost ink: an underline.
bool Underlined(const QImage& picture, int first, int last) {
  int left = picture.width();
  int right = -1;
  int longest = 0;
  for (int y = first; y <= last; ++y) {
    int run = 0;
    for (int x = 0; x < picture.width(); ++x) {
      if (qGray(picture.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        longest = std::max(longest, ++run);
      } else {
        run = 0;
      }
    }
  }
  return right > left && longest >= (right - left + 1) * 9 / 10;
}

// Whether the leftmost sign of the first line of ink opens to the right, as "(" and "[" do: its
// ink halfway down lies further left than near its top.
bool FirstSignOpensRight(const QImage& page) {
  const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
  const auto inkInRow = [&](int y) {
    for (int x = 0; x < page.width(); ++x)
      if (dark(x, y)) return true;
    return false;
  };
  int top = 0;
  while (top < page.height() && !inkInRow(top)) ++top;
  int bottom = top;
  while (bottom < page.height() && inkInRow(bottom)) ++bottom;
  // The sign's columns: from the line's first ink to the first column without any.
  const auto inkInColumn = [&](int x) {
    for (int y = top; y < bottom; ++y)
      if (dark(x, y)) return true;
    return false;
  };
  int left = 0;
  while (left < page.width() && !inkInColumn(left)) ++left;
  int right = left;
  while (right < page.width() && inkInColumn(right)) ++right;
  const auto firstInk = [&](int y) {
    for (int x = left; x < right; ++x)
      if (dark(x, y)) return x;
    return right;
  };
  int signTop = top;
  while (signTop < bottom && firstInk(signTop) == right) ++signTop;
  int signBottom = bottom - 1;
  while (signBottom > signTop && firstInk(signBottom) == right) --signBottom;
  return firstInk((signTop + signBottom) / 2) < firstInk(signTop + 1);
}

// A right-to-left clue with a left-to-right word in brackets: the page, the answer key and the
// batch modes' title-and-grid page read and draw the brackets as the screen does.
TEST_F(PDFExportTest, RightToLeftTextKeepsItsBracketsTheWayTheScreenShowsThem) {
  const QString hebrew = QString::fromUtf8(
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D");
  SetTitle(hebrew + QStringLiteral(" (Hebrew)"));
  Lay(hebrew + QStringLiteral(" (Hebrew)"), QStringLiteral("SHALOM"), 1, 1, 0);
  struct Case {
    const char* name;
    int layout;
    bool answers;
    QStringList texts;
  };
  const Case cases[] = {
      {"whole puzzle", 0, false, {"(Hebrew) " + hebrew}},
      {"answer key", 0, true, {"(Hebrew) " + hebrew, "[SHALOM] (Hebrew) " + hebrew}},
      {"title and grid, answers shown", 2, true, {"(Hebrew) " + hebrew}},
  };
  ASSERT_TRUE(FirstSignOpensRight(DrawnAsOnScreen(0, false))) << "the screen's title";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(QString::fromLatin1(c.name) + ".pdf");
    ASSERT_TRUE(XPortPDF(*window, QFileInfo(path), c.layout, c.answers));
    const OutsideCheck check = CheckWithOutsidePrograms(path);
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    QString text = check.extractedText;
    text.remove(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}]")));
    for (const QString& expected : c.texts) {
      EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral(")Hebrew("))) << text.toStdString();
    ASSERT_EQ(check.pages.size(), 1);
    EXPECT_TRUE(FirstSignOpensRight(check.pages[0])) << "the title's first bracket";
   
  }
}

// The row of the longest stroke of ink between the rows first and last.
int LongestStrokeRow(const QImage& picture, int first, int last) {
  int row = first;
  int longest = 0;
  for (int y = first; y <= last; ++y) {
    int run = 0;
    for (int x = 0; x < picture.width(); ++x) {
      run = qGray(picture.pixel(x, y)) < 128 ? run + 1 : 0;
      if (run > longest) {
        longest = run;
        row = y;
      }
    }
  }
  return row;
}

// Left to right or right to left, an underlined title line is underlined in one stroke, spaces
// and all, as far below its letters on the page as on the screen.
TEST_F(PDFExportTest, AnUnderlinedTitleIsUnderlinedUnderItsWholeText) {
  MakeSmallCrossword();
  for (const QString& subtitle : {QStringLiteral("Part one of the series"),
                                  QString::fromUtf8("\u05D7\u05DC\u05E7 \u05E8\u05D0\u05E9\u05D5\u05DF "
                                                    "\u05E9\u05DC \u05D4\u05E1\u05D3\u05E8\u05D4")}) {
    SCOPED_TRACE(subtitle.toStdString());
    SetTitle(QStringLiteral("Animals"), subtitle);
    StyledEditField& field = window->EditorPane().TitleEdit(1);
    UberStyleRun style = field.GetEditStyle();
    style.Underline = true;
    field.SetEditStyle(style, false);
    const QString path = Path(QStringLiteral("underlined.pdf"));
    ASSERT_TRUE(XPortPDF(*window, QFileInfo(path), 0, false));
    const OutsideCheck check = CheckWithOutsidePrograms(path);
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    ASSERT_EQ(check.pages.size(), 1);

    // The title's first line, then the underlined second line, on the page as on the screen.
    std::vector<int> underlines;
    for (const QImage& page : {DrawnAsOnScreen(0, false), check.pages[0]}) {
      const std::vector<std::pair<int, int>> bands = InkBands(page);
      ASSERT_GE(bands.size(), 3u);
      // The underline may stand a little below the letters, in a band of its own.
      EXPECT_FALSE(Underlined(page, bands[0].first, bands[0].second + 3));
      EXPECT_TRUE(Underlined(page, bands[1].first, bands[1].second + 3));
      underlines.push_back(LongestStrokeRow(page, bands[1].first, bands[1].second + 3) - bands[0].first);
    }
    EXPECT_NEAR(underlines[1], underlines[0], 1) << "the underline, from the title's top";
  }
}

// A bold serif title wider than its small paper: the preview shows it on its paper as the
// exported page does, out to the paper's edges where it is cut, letter for letter.
TEST_F(PDFExportTest, ATitleWiderThanItsPaperIsTheSameInThePreviewAndThePDF) {
  MakeSmallCrossword();
  window->GetPrinterSetup().SetLayout(QPageLayout(QPageSize(QSizeF(101, 180), QPageSize::Millimeter), QPageLayout::Portrait,
                                                  QMarginsF(18, 18, 18, 18), QPageLayout::Point));
  PageSetup& setup = window->GetPageSetup();
  setup.PageWidth(window->GetPrinterSetup().PageWidth());
  setup.PageHeight(window->GetPrinterSetup().PageHeight());
  SetTitle(QStringLiteral("The Daily Courier Crossword"));
  LineBasedEditField& title = window->EditorPane().TitleEdit(0);
  UberStyleRun style = title.GetEditStyle();
  // A face the PDF carries, so that the rasteriser draws the very letters the screen does.
  style.Font = QStringLiteral("Liberation Serif");
  style.setTextSize(30);
  style.Bold = true;
  title.SetEditStyle(style, false);
  title.SetAlignment(StyledEditField::AlignCenter);
  const QString path = Path(QStringLiteral("wide.pdf"));
  ASSERT_TRUE(XPortPDF(*window, QFileInfo(path), 0, false));
  const OutsideCheck check = CheckWithOutsidePrograms(path);
  ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  ASSERT_EQ(check.pages.size(), 1);
  const QSize paper(setup.PageWidth(), setup.PageHeight());
  ASSERT_EQ(check.pages[0].size(), paper);

  // The preview's paper: the page left of the printable area's left edge by the left margin,
  // above its top by the top margin.
  window->show();
  window->resize(1000, 900);
  QCoreApplication::sendPostedEvents();
  PreviewPaneControl& pane = window->PreviewPane();
  pane.HandlePaint(State().mMasterClues, false);
  const QImage canvas = pane.CanvasImage();
  const int printableLeft = std::max(0, (canvas.width() - setup.mWidth) / 2);
  ASSERT_GE(printableLeft, setup.LeftMargin()) << "the whole paper shows";
  // The paper's width from the printable area's top down, over the title and the grid's top: the
  // preview's pages may be taller than its canvas, whose top then shows the first page's
  // printable area.
  const QSize band(paper.width(), 120);
  const QImage previewPaper = canvas.copy(QRect(QPoint(printableLeft - setup.LeftMargin(), pane.TopOfPage()), band));
  const QImage pdfPaper = check.pages[0].copy(QRect(QPoint(0, setup.TopMargin()), band));


  // The title: the first band of ink, in both.
  const auto titleBand = [](const QImage& page) {
    const std::vector<std::pair<int, int>> bands = InkBands(page);
    return bands.empty() ? std::pair(-1, -1) : bands.front();
  };
  const auto [top, bottom] = titleBand(previewPaper);
  ASSERT_GE(top, 0);
  EXPECT_NEAR(titleBand(pdfPaper).first, top, 1);
  EXPECT_NEAR(titleBand(pdfPaper).second, bottom, 1);
  const auto inkAt = [&](const QImage& page, int x) {
    for (int y = top; y <= bottom; ++y)
      if (qGray(page.pixel(x, y)) < 128) return true;
    return false;
  };
  int agreeing = 0;
  for (int x = 0; x < paper.width(); ++x)
    if (inkAt(previewPaper, x) == inkAt(pdfPaper, x)) ++agreeing;
  EXPECT_GT(agreeing, paper.width() * 0.85);
  // Cut at the paper's edges, in the margins too.
  for (const QImage* page : {&previewPaper, &pdfPaper}) {
    bool inLeftMargin = false;
    bool inRightMargin = false;
    for (int x = 0; x < setup.LeftMargin(); ++x) inLeftMargin = inLeftMargin || inkAt(*page, x);
    for (int x = paper.width() - setup.RightMargin(); x < paper.width(); ++x) inRightMargin = inRightMargin || inkAt(*page, x);
    EXPECT_TRUE(inLeftMargin && inRightMargin) << (page == &pdfPaper ? "the PDF" : "the preview");
  }
}

// A native surface that notes each text it draws: the text, its first baseline and its middle.
class Recording : public NativeSubGraphics {
 public:
  using NativeSubGraphics::NativeSubGraphics;
  void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) override {
    drawn.push_back({text, QPointF(x + StringWidth(text) / 2, y)});
    NativeSubGraphics::DrawString(text, x, y, wrapWidth, condense);
  }
  struct Drawn {
    QString text;
    QPointF place;
  };
  std::vector<Drawn> drawn;
};

// The print dialog confirmed with "Print to File (PDF)", which keeps the printer's paper.
struct PrintedToFile : ScriptedPrintDialog {
  explicit PrintedToFile(const QString& path) : ScriptedPrintDialog(path) { queuePaper.reset(); }
};

// A document whose top margin is wider than the printer's own: the printer's page starts
// elsewhere on the paper than the document's content.
class PageOutputsTest : public PDFExportTest {
 protected:
  PageOutputsTest() { window->GetPageSetup().TopMargin(40); }

  // The document printed to a PDF file, as the puzzle or its answer key.
  OutsideCheck Printed(bool answers) {
    const QString path = Path(QStringLiteral("printed.pdf"));
    PrintedToFile printer(path);
    std::unique_ptr<PuzzleSettings> settings = Settings().Clone();
    settings->mAnswersVisible = answers;
    EXPECT_FALSE(window->GetPageRenderer().HandlePrint(State().mMasterClues, *settings));
    return CheckWithOutsidePrograms(path);
  }
  OutsideCheck Exported(bool answers) {
    const QString path = Path(QStringLiteral("exported.pdf"));
    EXPECT_TRUE(XPortPDF(*window, QFileInfo(path), 0, answers));
    return CheckWithOutsidePrograms(path);
  }
  struct Output {
    const char* name;
    OutsideCheck check;
    QString path;
  };
  // The page with its answers, exported and printed.
  std::vector<Output> ExportedAndPrinted() {
    return {{"exported", Exported(true), Path(QStringLiteral("exported.pdf"))},
            {"printed", Printed(true), Path(QStringLiteral("printed.pdf"))}};
  }
};

// A wrapped, underlined, centred title, wrapped clues and their answers: every line of the
// exported PDF and of the printed file lies where the preview puts it, measured from the grid's
// top edge.
TEST_F(PageOutputsTest, EveryLineLiesWhereThePreviewPutsIt) {
  // Capitals alone, so that the ink of each line ends on its baseline, or on its underline.
  SetTitle(QStringLiteral("ANIMALS OF THE WORLD\rTHEIR NAMES AND HOMES"), QStringLiteral("PART ONE"));
  LineBasedEditField& title = window->EditorPane().TitleEdit(0);
  UberStyleRun style = title.GetEditStyle();
  style.setTextSize(18);
  style.Underline = true;
  title.SetEditStyle(style, false);
  title.SetAlignment(StyledEditField::AlignCenter);
  Lay(QStringLiteral("A VERY LONG CLUE THAT RUNS ON AND ON OVER MORE THAN ONE LINE OF THE CLUE LIST "
                     "BEFORE IT ENDS AT LAST AFTER ALL THESE WORDS IN CAPITALS"),
      QStringLiteral("TIGER"), 1, 1, 0);
  Lay(QStringLiteral("SHORT CLUE"), QStringLiteral("LION"), 1, 3, 0);
  Lay(QStringLiteral("A DOWN CLUE THAT IS ALSO LONG ENOUGH TO TAKE UP MORE THAN ONE LINE OF ITS COLUMN"),
      QStringLiteral("TOAD"), 9, 0, 1);

  // Each band of rows holding ink, from the grid's top edge: the grid is the tallest band. A
  // band one blank row below another is the bracket of an answer, which rasterisers cut off
  // its line or not.
  const auto fromTheGrid = [](const QImage& page) {
    std::vector<std::pair<int, int>> bands;
    for (const auto& band : InkBands(page)) {
      if (!bands.empty() && band.first - bands.back().second <= 2) {
        bands.back().second = band.second;
      } else {
        bands.push_back(band);
      }
    }
    const auto grid = std::max_element(bands.begin(), bands.end(), [](const auto& a, const auto& b) {
      return a.second - a.first < b.second - b.first;
    });
    const int top = grid->first;
    for (auto& band : bands) band = {band.first - top, band.second - top};
    return bands;
  };
  const std::vector<std::pair<int, int>> preview = fromTheGrid(DrawnAsOnScreen(0, true));
  ASSERT_GE(preview.size(), 10u) << "three title lines, the grid, headings and wrapped clues";
  ASSERT_LT(preview.front().first, -40) << "the title stands above the grid";
  for (const Output& output : ExportedAndPrinted()) {
    SCOPED_TRACE(output.name);
    ASSERT_TRUE(output.check.qpdfPassed) << output.check.qpdfOutput.toStdString();
    ASSERT_EQ(output.check.pages.size(), 1);
    const std::vector<std::pair<int, int>> lines = fromTheGrid(output.check.pages[0]);
    ASSERT_EQ(lines.size(), preview.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].first, preview[i].first, 1) << "band " << i << " top";
      EXPECT_NEAR(lines[i].second, preview[i].second, 1) << "band " << i << " bottom";
    }
  }
}

// The first and last of a set of pixels, for a failure's message.
std::string Corners(const std::set<std::pair<int, int>>& pixels) {
  if (pixels.empty()) return "nowhere";
  const auto [first, last] = std::minmax_element(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) {
    return a.first + a.second < b.first + b.second;
  });
  return QStringLiteral("(%1, %2) to (%3, %4)")
      .arg(first->first).arg(first->second).arg(last->first).arg(last->second).toStdString();
}

// The grid's lines, the cells' outlines, and the backdrop picture fall on the very pixels of the
// preview in the exported PDF and in the printed file, measured from the page's corner, at one and
// at two pixels a point; the picture keeps all of its own pixels in both files.
TEST_F(PageOutputsTest, TheGridsLinesAndItsPictureFallOnThePreviewsPixels) {
  Lay(QStringLiteral("Big cat"), QStringLiteral("TIGER"), 1, 1, 0);
  Lay(QStringLiteral("Another"), QStringLiteral("LION"), 1, 3, 0);
  Lay(QStringLiteral("Hopper"), QStringLiteral("TOAD"), 9, 0, 1);
  // The columns and rows that hold an unbroken dark run longer than any letter.
  const auto lines = [](const QImage& picture, int ratio) {
    const int longerThanALetter = 30 * ratio;
    std::set<int> columns, rows;
    for (int x = 0; x < picture.width(); ++x)
      for (int y = 0, run = 0; y < picture.height(); ++y)
        if ((run = qGray(picture.pixel(x, y)) < 128 ? run + 1 : 0) == longerThanALetter) columns.insert(x);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0, run = 0; x < picture.width(); ++x)
        if ((run = qGray(picture.pixel(x, y)) < 128 ? run + 1 : 0) == longerThanALetter) rows.insert(y);
    return std::make_pair(columns, rows);
  };
  // A light blue backdrop, lighter than the grid's lines and unlike the white of the page: the
  // pixels that show it whole.
  const QColor sky(160, 200, 255);
  const auto backdrop = [](const QImage& picture) {
    std::set<std::pair<int, int>> shown;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (const QRgb pixel = picture.pixel(x, y); qRed(pixel) < 185 && qBlue(pixel) > 225) shown.insert({x, y});
    return shown;
  };
  const int box = 15 * Settings().mBlockWidth + 1;  // the grid with its last line
  struct Case {
    const char* name;
    int placement;
    QSize picture;
  };
  const Case cases[] = {
      {"no backdrop", 0, QSize()},
      {"a picture of four pixels a point stretched over the grid", 3, QSize(4 * box, 4 * box)},
      {"a smaller picture centred at its own size", 0, QSize(101, 61)},
  };
  const PageSetup& setup = window->GetPageSetup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings().mBackdropHasSolidColorFill = false;
    Settings().mBackdropHasImageFill = c.picture.isValid();
    Settings().mImagePlacement = c.placement;
    if (c.picture.isValid()) {
      auto picture = std::make_shared<QImage>(c.picture, QImage::Format_RGB32);
      picture->fill(sky);
      Settings().mBackdropImage = picture;
    }
    for (const Output& output : ExportedAndPrinted()) {
      SCOPED_TRACE(output.name);
      ASSERT_TRUE(output.check.qpdfPassed) << output.check.qpdfOutput.toStdString();
      if (c.picture.isValid()) {
        const QList<QImage> images = ExtractImages(output.path);
        ASSERT_EQ(images.size(), 1);
        EXPECT_EQ(images[0].size(), c.picture) << "the picture's own pixels";
      }
      for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        const QImage preview = DrawnAsOnScreen(0, true, ratio);
        const auto expected = lines(preview, ratio);
        ASSERT_GE(expected.first.size(), 2u);
        ASSERT_GE(expected.second.size(), 2u);
        const QList<QImage> pages = RenderPages(output.path, 72 * ratio);
        ASSERT_FALSE(pages.empty());
        const QImage content =
            pages[0].copy(QRect(QPoint(setup.LeftMargin(), setup.TopMargin()) * ratio, preview.size()));
        const auto found = lines(content, ratio);
        EXPECT_EQ(found.first, expected.first) << "columns";
        EXPECT_EQ(found.second, expected.second) << "rows";
        const auto shown = backdrop(preview);
        EXPECT_EQ(shown.empty(), !c.picture.isValid());
        const QList<QImage> exact = RenderPages(output.path, 72 * ratio, nullptr, Rasteriser::Cairo);
        ASSERT_FALSE(exact.empty());
        const auto inFile =
            backdrop(exact[0].copy(QRect(QPoint(setup.LeftMargin(), setup.TopMargin()) * ratio, preview.size())));
        std::vector<std::pair<int, int>> differing;
        std::set_symmetric_difference(shown.begin(), shown.end(), inFile.begin(), inFile.end(),
                                      std::back_inserter(differing));
        EXPECT_EQ(differing.size(), 0u) << "backdrop pixels: the preview's from " << Corners(shown)
                                        << ", the file's from " << Corners(inFile);
      }
    }
  }
}

// A crossword whose clues run onto a third page and further, on Letter and on a paper of its
// own size with margins of its own: each clue is on the same page in the preview, the exported
// PDF and the printed file (to a file, and to a queue whose default is A4), every page is the
// document's paper, and the document stays as it was.
TEST_F(PageOutputsTest, ALongCrosswordBreaksItsPagesAlikeInEveryOutput) {
  SetTitle(QStringLiteral("Many clues"));
  const QString words = QStringLiteral(" is a clue long enough to fill three lines of its column with words that say "
                                       "nothing much at all but take up their room");
  int count = 0;
  const auto clueText = [&] { return QStringLiteral("K%1").arg(++count) + words; };
  for (int y = 0; y <= 14; y += 2)
    for (int x = 0; x <= 12; x += 3) Lay(clueText(), QStringLiteral("AB"), x, y, 0);
  for (int y = 0; y <= 12; y += 3)
    for (int x = 2; x <= 14; x += 3) Lay(clueText(), QStringLiteral("CD"), x, y, 1);

  // The page of each clue, by its token; pages count from 0.
  using Pages = std::map<QString, int>;
  const QRegularExpression token(QStringLiteral("\\bK\\d+\\b"));
  const auto pagesOf = [&](const OutsideCheck& check) {
    Pages pages;
    const QStringList texts = check.extractedText.split('\f');
    for (int page = 0; page < texts.size(); ++page)
      for (const auto& match : token.globalMatch(texts[page])) pages[match.captured()] = page;
    return pages;
  };
  const bool changed = window->GetDirtyFlag();
  struct Paper {
    const char* name;
    QPageSize size;
    QMargins margins;  // left, top, right, bottom
  };
  for (const Paper& paper : {Paper{"Letter", QPageSize(QPageSize::Letter), QMargins(18, 40, 18, 18)},
                             Paper{"a paper of its own", QPageSize(QSizeF(500, 700), QPageSize::Point, QString(),
                                                                   QPageSize::FuzzyMatch),
                                   QMargins(30, 40, 50, 24)}}) {
    SCOPED_TRACE(paper.name);
    window->GetPrinterSetup().SetLayout(
        QPageLayout(paper.size, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    PageSetup& setup = window->GetPageSetup();
    setup.PageWidth(paper.size.sizePoints().width());
    setup.PageHeight(paper.size.sizePoints().height());
    setup.LeftMargin(paper.margins.left());
    setup.TopMargin(paper.margins.top());
    setup.RightMargin(paper.margins.right());
    setup.BottomMargin(paper.margins.bottom());
    const QString printerSetup = window->GetPrinterSetup().SetupString();
    const PageSetup page = setup;

    // The preview draws every page on its picture, one below the other, a page height apart.
    const int pageHeight = setup.mHeight;
    QImage picture(setup.mWidth, 4 * pageHeight, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    Pages preview;
    {
      std::unique_ptr<PuzzleSettings> settings = Settings().Clone();
      settings->mMarginType = 0;
      PainterGraphics context(picture);
      Recording surface(&context);
      window->GetPageRenderer().DrawCluesAndGrid(State().mMasterClues, &surface, settings.get());
      for (const Recording::Drawn& drawn : surface.drawn) {
        const QRegularExpressionMatch match = token.match(drawn.text);
        if (match.hasMatch()) preview[match.captured()] = int(drawn.place.y()) / pageHeight;
      }
    }
    ASSERT_EQ(preview.size(), size_t(count));
    ASSERT_GE(std::max_element(preview.begin(), preview.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
              })->second, 2) << "the clues run onto a third page";
    const auto printedToAQueue = [&] {
      const QString path = Path(QStringLiteral("queue.pdf"));
      ScriptedPrintDialog queue(path);
      std::unique_ptr<PuzzleSettings> settings = Settings().Clone();
      EXPECT_FALSE(window->GetPageRenderer().HandlePrint(State().mMasterClues, *settings));
      return CheckWithOutsidePrograms(path);
    };
    for (const auto& [name, check] : {std::pair{"exported", Exported(false)}, std::pair{"printed", Printed(false)},
                                      std::pair{"printed to an A4 queue", printedToAQueue()}}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(pagesOf(check), preview);
      for (const QImage& sheet : check.pages) EXPECT_EQ(sheet.size(), paper.size.sizePoints());
    }
    EXPECT_EQ(window->GetPrinterSetup().SetupString(), printerSetup);
    EXPECT_EQ(std::tie(setup.mPageLeft, setup.mPageTop, setup.mWidth, setup.mHeight, setup.mRightMargin,
                       setup.mBottomMargin),
              std::tie(page.mPageLeft, page.mPageTop, page.mWidth, page.mHeight, page.mRightMargin,
                       page.mBottomMargin));
  }
  EXPECT_EQ(window->GetDirtyFlag(), changed);
}

// A word search's answer rings, rounded and square, across and down, weigh the same in the
// preview (at four pixels a point, as on a screen of that density), the exported PDF and the
// printed file: an outline a point wide. What the rings add to the answer key is its ink less
// that of the same key drawn without rings (a style that draws none).
TEST_F(PageOutputsTest, WordSearchAnswerRingsWeighTheSameInThePreviewAndBothFiles) {
  State().mPuzzleType = PuzzleState::WordSearch;
  Settings().mWordSearchRandomSeed = 4242;
  SizeGrid(9, 7);
  State().mMasterClues.clear();
  Lay(QStringLiteral("TIGER"), QStringLiteral("TIGER"), 1, 1, 0);
  Lay(QStringLiteral("LION"), QStringLiteral("LION"), 8, 2, 1);
  // Dark rings on white: no backdrop, so no white copy of them either.
  Settings().mBackdropHasSolidColorFill = false;
  const int savedStyle = Globals::gWSAnswerStyle;
  constexpr int kRatio = 4;
  constexpr int kNoRings = 99;
  const auto inkOf = [](const QImage& picture) {
    qint64 ink = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128) ++ink;
    return ink;
  };
  const PageSetup& page = window->GetPageSetup();
  const QRect content(QPoint(page.LeftMargin(), page.TopMargin()) * kRatio, QSize(page.mWidth, page.mHeight) * kRatio);
  const auto fileInk = [&](const OutsideCheck&, const QString& name) {
    const QList<QImage> pages = RenderPages(Path(name), 72 * kRatio);
    return pages.isEmpty() ? qint64(-1) : inkOf(pages[0].copy(content));
  };
  // The ink of the key in the preview, the exported file and the printed file.
  const auto keys = [&] {
    const qint64 preview = inkOf(DrawnAsOnScreen(0, true, kRatio));
    const qint64 exported = fileInk(Exported(true), QStringLiteral("exported.pdf"));
    const qint64 printed = fileInk(Printed(true), QStringLiteral("printed.pdf"));
    return std::array<qint64, 3>{preview, exported, printed};
  };
  Globals::gWSAnswerStyle = kNoRings;
  const std::array<qint64, 3> bare = keys();
  for (const int style : {0, 2}) {
    SCOPED_TRACE(style == 0 ? "rounded" : "square");
    Globals::gWSAnswerStyle = style;
    const std::array<qint64, 3> ringed = keys();
    const qint64 preview = ringed[0] - bare[0];
    const qint64 exported = ringed[1] - bare[1];
    const qint64 printed = ringed[2] - bare[2];
    // Two rings of some 100 and 90 points around, a point wide.
    EXPECT_GT(preview, 120 * kRatio * kRatio);
    EXPECT_NEAR(double(exported) / double(preview), 1, 0.15) << exported << " against " << preview;
    EXPECT_NEAR(double(printed) / double(preview), 1, 0.15) << printed << " against " << preview;
  }
  Globals::gWSAnswerStyle = savedStyle;
}

// A word search's letters by cell, (column, row): what an output shows.
using GridLetters = std::map<std::pair<int, int>, QString>;

// Single letters placed by their middles, a cell apart: the grid's letters by cell.
GridLetters ByCell(const std::vector<std::pair<QPointF, QString>>& letters, int cell) {
  GridLetters grid;
  if (letters.empty()) return grid;
  double left = letters.front().first.x();
  double top = letters.front().first.y();
  for (const auto& [place, letter] : letters) {
    left = std::min(left, place.x());
    top = std::min(top, place.y());
  }
  for (const auto& [place, letter] : letters)
    grid[{qRound((place.x() - left) / cell), qRound((place.y() - top) / cell)}] = letter;
  return grid;
}

// Print to File's text layer reads back as the text written, in the scripts whose glyphs Qt's
// PDF writer maps back to other code points: pointed Hebrew, Devanagari's vowel signs and
// conjuncts, Chinese letters that have a Kangxi radical twin, Arabic's joined forms.
TEST_F(PageOutputsTest, PrintedTextReadsBackAsWritten) {
  const QString hebrew = QString::fromUtf8("\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD");
  const QString devanagari = QString::fromUtf8("\u092D\u093E\u0937\u093E \u0915\u094D\u0937\u093F\u0924\u093F\u091C");
  const QString chinese = QString::fromUtf8("\u4E00\u4EBA\u5927\u5B66");
  const QString arabic = QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627");
  State().mMasterClues.clear();
  SizeGrid(14, 14);
  SetTitle(hebrew, chinese);
  Lay(devanagari, QStringLiteral("TIGER"), 1, 1, 0);
  Lay(arabic, QStringLiteral("DINGO"), 2, 0, 1);
  const OutsideCheck check = Printed(false);
  ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  EXPECT_EQ(check.readerMessages, "");
  QString text = check.extractedText;
  text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
  for (const QString& expected : {hebrew, devanagari, chinese, arabic}) {
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
  }
}

// Titles and clues in the scripts whose clusters are drawn reordered or decomposed, and a grid
// whose letters stand plain after the same letters inside such a cluster, read back as written
// from the exported file and the printed one; the clue numbers are set in the same face in both.
TEST_F(PageOutputsTest, ReorderedAndDecomposedClustersReadBackAsWrittenInBothFiles) {
  const QString thai = QString::fromUtf8("\u0E19\u0E49\u0E33 \u0E19");
  const QString devanagari = QString::fromUtf8("\u0924\u093F \u0924");
  const QStringList clues = {QString::fromUtf8("\u0995\u09BF \u0995"), QString::fromUtf8("\u0B95\u0BC6 \u0B95"),
                             QString::fromUtf8("\u1000\u1031 \u1000"), QString::fromUtf8("\u1780\u17C1 \u1780"),
                             QString::fromUtf8("\u0E99\u0EC9\u0EB3 \u0E99")};
  const QString thaiWord = QString::fromUtf8("\u0E17\u0E33\u0E07\u0E32\u0E19");  // tham ngan
  State().mMasterClues.clear();
  SizeGrid(14, 14);
  SetTitle(thai, devanagari);
  Lay(clues[0], QString::fromUtf8("\u0E19\u0E49\u0E33\u0E19\u0E32"), 1, 1, 0);
  Lay(clues[1], thaiWord, 1, 3, 0);
  Lay(clues[2], QStringLiteral("TIGER"), 1, 5, 0);
  Lay(clues[3], QStringLiteral("LION"), 1, 7, 0);
  Lay(clues[4], QStringLiteral("TOAD"), 9, 0, 1);
  std::map<std::string, QString> numberFonts;
  for (const Output& output : ExportedAndPrinted()) {
    SCOPED_TRACE(output.name);
    ASSERT_TRUE(output.check.qpdfPassed) << output.check.qpdfOutput.toStdString();
    EXPECT_EQ(output.check.readerMessages, "");
    QString text = output.check.extractedText;
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    for (const QString& expected : QStringList{thai, devanagari} + clues) {
      EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_TRUE(WithoutSpaces(text).contains(thaiWord)) << text.toStdString();
    EXPECT_FALSE(WithoutSpaces(text).contains(thaiWord + QString::fromUtf8("\u0E49\u0E33"))) << text.toStdString();
    // The fonts apart from those of the letters beyond Mac OS Roman: the clue numbers' among them.
    QStringList plain;
    for (const QString& font : output.check.fontList.split('\n', Qt::SkipEmptyParts).mid(2)) {
      if (!font.contains(QStringLiteral("Identity-H"))) plain.append(font.section(' ', 0, 0));
    }
    numberFonts[output.name] = plain.join(' ');
  }
  EXPECT_EQ(numberFonts["printed"], numberFonts["exported"]);
}

// The first count single letters from the top of a PDF's first page, as pdftotext places them.
GridLetters LettersOnPage(const QString& path, int cell, size_t count) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), path,
                                                QStringLiteral("-")});
  pdftotext.waitForFinished(60000);
  const QString page = QString::fromUtf8(pdftotext.readAllStandardOutput());
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  std::vector<std::pair<QPointF, QString>> letters;
  for (const QRegularExpressionMatch& match : word.globalMatch(page)) {
    if (match.captured(5).size() != 1) continue;
    letters.emplace_back(QPointF((match.captured(1).toDouble() + match.captured(3).toDouble()) / 2,
                                 match.captured(2).toDouble()),
                         match.captured(5));
  }
  // The grid's letters come first, from the top; the word list may follow them.
  std::stable_sort(letters.begin(), letters.end(),
                   [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); });
  letters.resize(std::min(letters.size(), count));
  return ByCell(letters, cell);
}

// A word search read from left to right and one read from right to left, each with filler
// letters: the exported PDF, the printed file, the picture, the text "Grid" and the web
// player's data file show the grid the preview shows, letter for letter.
TEST_F(PageOutputsTest, EveryOutputOfAWordSearchShowsThePreviewsLetters) {
  auto hebrew = std::make_shared<LangItem>(*Prefs::gLangSet.front());
  hebrew->langName = hebrew->xmlLangName = QStringLiteral("Hebrew");
  hebrew->rightToLeftText = true;
  hebrew->wordSearchLetterSet = QString::fromUtf8("\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9"
                                                  "\u05DB\u05DC\u05DE\u05E0\u05E1\u05E2\u05E4\u05E6\u05E7\u05E8\u05E9\u05EA");
  Prefs::gLangSet.push_back(hebrew);
  struct Restore {
    ~Restore() { Prefs::gLangSet.pop_back(); }
  } restore;
  const int english = Settings().mActiveLang;
  struct Case {
    const char* name;
    int language;
    QString word1, word2;
  };
  const Case cases[] = {
      {"left to right", english, QStringLiteral("TIGER"), QStringLiteral("LION")},
      {"right to left", int(Prefs::gLangSet.size()) - 1, QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"),
       QString::fromUtf8("\u05EA\u05D5\u05D3\u05D4")},
  };
  State().mPuzzleType = PuzzleState::WordSearch;
  Settings().mWordSearchRandomSeed = 4242;
  SizeGrid(9, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().mMasterClues.clear();
    SizeGrid(9, 7);
    Settings().mActiveLang = c.language;
    ASSERT_EQ(window->IsTextRightToLeft(), c.language != english);
    SetTitle(QStringLiteral("Letters"));
    Lay(c.word1, c.word1, 1, 1, 0);
    Lay(c.word2, c.word2, 8, 2, 1);
    const int cell = Settings().mBlockWidth;

    // The preview's letters: its single-letter texts, by their cells.
    QImage picture(window->GetPageSetup().mWidth, window->GetPageSetup().mHeight, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    std::vector<std::pair<QPointF, QString>> drawn;
    {
      std::unique_ptr<PuzzleSettings> settings = Settings().Clone();
      settings->mMarginType = 0;
      PainterGraphics context(picture);
      Recording surface(&context);
      window->GetPageRenderer().DrawCluesAndGrid(State().mMasterClues, &surface, settings.get());
      for (const Recording::Drawn& text : surface.drawn)
        if (text.text.size() == 1) drawn.emplace_back(text.place, text.text);
    }
    const GridLetters preview = ByCell(drawn, cell);
    ASSERT_EQ(preview.size(), 80u) << "every cell of the 10 by 8 grid";
    EXPECT_EQ(preview.at({1, 1}), c.word1.left(1));

    // The picture: the preview's very pixels on the page inside the margins.
    const QString picturePath = Path(QStringLiteral("grid.png"));
    ExportDialog pictureDialog(*window, ExportDialog::ImagePage);
    saves.WillChoose(picturePath);
    pictureDialog.XPortBitmap(0, false);
    const PageSetup& page = window->GetPageSetup();
    const QRect content(0, 0, page.mWidth, 300);
    EXPECT_EQ(QImage(picturePath).convertToFormat(QImage::Format_ARGB32).copy(content.translated(page.LeftMargin(), page.TopMargin())),
              DrawnAsOnScreen(0, false).copy(content))
        << "the picture";

    // The text "Grid": a line a row, a letter a cell.
    GridLetters text;
    const QStringList rows = ExportDialog(*window, ExportDialog::TextPage).WordGridAsText().split('\n', Qt::SkipEmptyParts);
    for (int y = 0; y < rows.size(); ++y)
      for (int x = 0; x < rows[y].size(); ++x) text[{x, y}] = rows[y].mid(x, 1);

    // The web player's data file: an element a cell.
    const QString webFolder = Path(QStringLiteral("web"));
    ASSERT_TRUE(WebSaveModule::FlashExportWorked(WebSaveModule::HandleSave(*window, WLMLiveSettings(), webFolder).get()));
    GridLetters web;
    static const QRegularExpression element(QStringLiteral("<El x=\"(\\d+)\" y=\"(\\d+)\" ch=\"([^\"]*)\""));
    const QString data = QString::fromUtf8(ReadFile(QDir(webFolder).filePath(WebSaveModule::GetPuzzleFileName(WLMLiveSettings()))));
    for (const QRegularExpressionMatch& match : element.globalMatch(data))
      web[{match.captured(1).toInt(), match.captured(2).toInt()}] = match.captured(3);

    const QString exported = Path(QStringLiteral("exported.pdf"));
    ASSERT_TRUE(XPortPDF(*window, QFileInfo(exported), 0, false));
    const QString printed = Path(QStringLiteral("printed.pdf"));
    {
      PrintedToFile printer(printed);
      std::unique_ptr<PuzzleSettings> settings = Settings().Clone();
      EXPECT_FALSE(window->GetPageRenderer().HandlePrint(State().mMasterClues, *settings));
    }
    for (const auto& [name, letters] : {std::pair{"exported", LettersOnPage(exported, cell, preview.size())},
                                        std::pair{"printed", LettersOnPage(printed, cell, preview.size())},
                                        std::pair{"text grid", text}, std::pair{"web data file", web}}) {
      EXPECT_EQ(letters, preview) << name;
    }
  }
}

TEST_F(PDFExportTest, CancelWritesNothingAndSaysNothing) {
  MakeSmallCrossword();
  saves.WillCancel();
  EXPECT_FALSE(XPortPDF(*window, std::nullopt, 0, false));
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(PDFExportTest, AFileThatCannotBeWrittenIsReportedNotPassedOffAsWritten) {
  MakeSmallCrossword();
  const QString path = Path(QStringLiteral("no such folder/puzzle.pdf"));
  EXPECT_FALSE(XPortPDF(*window, QFileInfo(path), 0, false));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            QStringLiteral("The PDF file \"\u2068puzzle.pdf\u2069\" could not be written."));
  EXPECT_FALSE(dialogs.Questions()[0].Dialog.Explanation.isEmpty()) << "says why";

  // A window that logs its warnings (an unattended run) logs it instead of asking.
  window->SetLogErrorsWarningsMessages(true);
  EXPECT_FALSE(XPortPDF(*window, QFileInfo(path), 1, false));
  EXPECT_EQ(dialogs.Questions().size(), 1u);
  window->SetLogErrorsWarningsMessages(false);
}

TEST_F(PDFExportTest, SuggestedNameIsTheTitlesFirstLine) {
  struct Case {
    const char* title;
    bool key;
    const char* expected;
  };
  for (const Case& c : {Case{"", false, "Untitled Puzzle"}, Case{"", true, "Untitled Puzzle-key"},
                        Case{"Zoo\rAnimals", false, "Zoo"}, Case{"What? *Me*", true, "What? *Me*-key"},
                        Case{"\rSecond", false, "Untitled Puzzle"}}) {
    SetTitle(QString::fromLatin1(c.title));
    EXPECT_EQ(SuggestXPortFileName(*window, c.key), QString::fromLatin1(c.expected)) << c.title;
  }
}

TEST(PrepareNameForFileSystemTest, MakesSafeLowerCaseNamesWithOneHyphen) {
  struct Case {
    const char* name;
    bool keepDots;
    const char* expected;
  };
  for (const Case& c : {Case{"My Puzzle", false, "my-puzzle"},
                        Case{"Big  Word Search.old", false, "big-word search_old"},
                        Case{"Big  Word Search.old", true, "big-word search.old"},
                        Case{"   ", false, "untitled"},
                        Case{"", false, "untitled"},
                        Case{"  My.Puzzle  ", false, "my_puzzle"},
                        Case{"a/b:c?.XML", true, "abc.xml"},
                        Case{"Caf\xc3\xa9 Au\tLait", false, "caf\xc3\xa9-au lait"},
                        Case{"\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1 Quiz", true,
                             "\xce\xb1\xce\xb8\xce\xae\xce\xbd\xce\xb1-quiz"}}) {
    EXPECT_EQ(PrepareNameForFileSystem(QString::fromUtf8(c.name), c.keepDots),
              QString::fromUtf8(c.expected))
        << c.name;
  }
}

}  // namespace

// The page of a web export, filled from the template, and the puzzle as static HTML for a
// browser that cannot run the player.
#include "web/WebExportContext.h"

#include "core/TextHelpers.h"
#include "docfile/Version.h"
#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"
#include "framework/SystemThread.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefs/SettingsGlobals.h"
#include "render/PageRenderer.h"
#include "undo/StyledEditField.h"
#include "web/FlashConverter.h"
#include "web/WebExportSettings.h"
#include "web/WebSaveModule.h"

#include <QDate>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <map>

namespace Globals {

QString gWebProductPageAddress = QStringLiteral("https://wordloom.app/live/");
QString gMakerHomePageAddress = QStringLiteral("https://quillmere.com/");
QString gGraphicsExporterDownloadAddress = QStringLiteral("https://doc.qt.io/qt-6/qtimageformats-index.html");

}  // namespace Globals

namespace WebSaveModule {
namespace {

QString Escaped(const QString& text) {
  return QString::fromUtf8(FlashConverter::EncodeText(text));
}

QString Link(const QString& address, const QString& text) {
  return QStringLiteral("<a href=\"") + Escaped(address) + QStringLiteral("\">") + text + QStringLiteral("</a>");
}

QString HTMLColorString(const QColor& colour) {
  return QStringLiteral("#") + QString::number(colour.rgb() & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0')).toUpper();
}

bool WordBankShown(const PuzzleState& state) {
  const PuzzleSettings& settings = *state.mPuzzleSettings;
  return (state.mPuzzleType == 0 && settings.mCWShowWordBank) ||
         (state.mPuzzleType == 1 && !settings.mWSShowClues);
}

}  // namespace

QString PathAsURL(const QString& path) {
  QStringList names = path.split(QLatin1Char('/'));
  for (QString& name : names) name = QString::fromUtf8(QUrl::toPercentEncoding(name));
  return names.join(QLatin1Char('/'));
}

int PlayerHeight(const WebExportContext& context) {
  MainWindow& window = context.window;
  const PuzzleState& state = *window.GetPuzzleState();
  int height = window.GetPageRenderer().WebCluesStartPos() + 22;
  if (Globals::FindPositionedBonusClue(state.mMasterClues))
    height += 2 * int(std::ceil(double(window.ClueEdit(0).GetEditStyle().Size)));
  if (WordBankShown(state)) height += 4 * int(std::ceil(double(window.ClueEdit(1).GetEditStyle().Size)));
  if (context.settings.mClueListPosition == QLatin1String("bottom")) height += 116;
  return height + 50;
}

QString PageFromTemplate(const WebExportContext& context, const QString& pageTemplate,
                         const QByteArray& dataFile) {
  const WLMLiveSettings& settings = context.settings;
  const int puzzleType = context.window.GetPuzzleState()->mPuzzleType;
  const QString invitation = Escaped(InvitationText(puzzleType));
  const QString productName = Escaped(QStringLiteral("Wordloom Live"));
  const QString year = Globals::IntStr(QDate::currentDate().year());
  const QString breakLine = QStringLiteral("<br/>\r");

  QString promotion;
  QString afterPuzzle;
  if (settings.mHypeLevel == 1) promotion = breakLine + invitation;
  if (settings.mHypeLevel != 0 && settings.mHypeLevel != 1)
    promotion = breakLine + Link(Globals::gWebProductPageAddress, invitation);
  if (settings.mHypeLevel != 0) {
    afterPuzzle = breakLine + Link(Globals::gWebProductPageAddress, productName) + QStringLiteral(" &copy; ") + year +
                  QStringLiteral(" ") + Link(Globals::gMakerHomePageAddress, QStringLiteral("Quillmere"));
  }

  QString player = QStringLiteral("wlm_live.swf");
  if (Globals::gWebURLParamsEnabled) {
    // The player reads the reference from an attribute: the name is percent-encoded for the
    // query and the "&" escaped for the attribute.
    player += QStringLiteral("?version=") + QString::fromUtf8(QUrl::toPercentEncoding(Version::GetVersionString())) +
              QStringLiteral("&amp;puzzleFileName=") +
              QString::fromUtf8(QUrl::toPercentEncoding(context.filesFolder + GetPuzzleFileName(settings)));
  }

  const std::map<QString, QString> values = {
      {QStringLiteral("WLM_LIVE_NO_FLASH_PROMO"), promotion},
      {QStringLiteral("WLM_LIVE_AFTER_PUZZLE_HTML"), afterPuzzle},
      {QStringLiteral("WLM_LIVE_PUZZLE_TITLE"), Escaped(settings.mName)},
      {QStringLiteral("WLM_LIVE_CREATE_YOUR_OWN_PUZZLES"), invitation},
      {QStringLiteral("WLM_LIVE_VERSION"), Escaped(Version::GetVersionString())},
      {QStringLiteral("WLM_LIVE_PRODUCT_NAME"), productName},
      {QStringLiteral("WLM_LIVE_PUBLISH_YEAR"), year},
      {QStringLiteral("#FEFDFC"), HTMLColorString(settings.mPageColor)},
      {QStringLiteral("000676px"), QString::number(PlayerHeight(context))},
      {QStringLiteral("wlm_live.swf"), player},
      {QStringLiteral("WLM_LIVE_NO_FLASH_PUZZLE"), PuzzleContentAsHTML(context)},
      // A pure conversion of a file that reaches a hundred megabytes, which gives no turns: it is
      // made beside the program.
      {QStringLiteral("WLM_LIVE_PUZZLE_DATA"),
       SystemThread::Run([&dataFile] { return QString::fromLatin1(dataFile.toBase64()); })},
  };

  // One pass over the template: what a replacement inserts is never scanned again, so a title
  // that reads like a placeholder stays as typed.
  // The page is as large as the data, so it too is put together beside the program, from the
  // values and the template that nothing else touches meanwhile.
  return SystemThread::Run([&values, &pageTemplate] {
    QStringList keys;
    for (const auto& [key, value] : values) keys << QRegularExpression::escape(key);
    const QRegularExpression placeholders(keys.join(QLatin1Char('|')));
    QString page;
    qsizetype done = 0;
    for (auto match = placeholders.globalMatch(pageTemplate); match.hasNext();) {
      const QRegularExpressionMatch found = match.next();
      page += QStringView(pageTemplate).mid(done, found.capturedStart() - done);
      page += values.at(found.captured());
      done = found.capturedEnd();
    }
    page += QStringView(pageTemplate).mid(done);
    return page;
  });
}

QString GridTableAsHTML(const WebExportContext& context) {
  MainWindow& window = context.window;
  const PuzzleState& state = *window.GetPuzzleState();
  const PuzzleSettings& settings = *state.mPuzzleSettings;
  QString text = QStringLiteral("<style type=\"text/css\">td {width: CELL_WIDTH; height: CELL_HEIGHT;}</style>");
  text.replace(QStringLiteral("CELL_WIDTH"), QString::number(settings.mBlockWidth));
  text.replace(QStringLiteral("CELL_HEIGHT"), QString::number(settings.mBlockHeight));

  QString attributes;
  if (settings.mBackdropHasImageFill && settings.mBackdropImage && context.backdropSaved) {
    // The picture holds more pixels than the grid has points; it is shown a point a CSS pixel.
    int width = 0;
    int height = 0;
    GetGridSizeInPixels(window, width, height);
    attributes = QStringLiteral(" background=\"") +
                 Escaped(PathAsURL(context.filesFolder + GetBackdropFileName(context.settings))) +
                 QStringLiteral("\" style=\"background-size: %1px %2px\"").arg(width).arg(height);
  } else if (settings.mBackdropHasSolidColorFill || context.backdropFailed) {
    attributes = QStringLiteral(" bgcolor=\"") + HTMLColorString(settings.mBackdropColor) + QStringLiteral("\"");
  }
  text += QStringLiteral("<table") + attributes + QStringLiteral(">");

  PageRenderer& renderer = window.GetPageRenderer();
  renderer.StartFillerLetters(settings.mWordSearchRandomSeed);
  const bool crossword = state.mPuzzleType == 0;
  for (int y = 0; y <= state.mWordGrid.MaxY(); ++y) {
    text += QStringLiteral("<tr>");
    const QStringList fillers = renderer.NextRowOfFillerLetters(state.mWordGrid.MaxX() + 1);
    for (int x = 0; x <= state.mWordGrid.MaxX(); ++x) {
      const GridClass* cell = state.mWordGrid.At(x, y);
      const QString letter = cell ? cell->c : QString();
      QString colour;
      QString content;
      if (crossword) {
        if (!letter.isEmpty()) {
          colour = QStringLiteral(" bgcolor=\"white\"");
          if (cell->dNum != 0) content = QString::number(cell->dNum);
          content += QStringLiteral("<input type=\"text\" size=\"1\"/>");
        }
      } else {
        content = QString::fromUtf8(FlashConverter::EncodeText(letter.isEmpty() ? fillers[x] : letter, true));
      }
      text += QStringLiteral("<td") + colour + QStringLiteral(">") + content + QStringLiteral("</td>");
      Threads::Yield();
    }
    text += QStringLiteral("</tr>");
    Threads::Yield();
  }
  text += QStringLiteral("</table>");
  return text;
}

QString PuzzleContentAsHTML(const WebExportContext& context) {
  MainWindow& window = context.window;
  // Appended in place: the grid's table of the largest grid is a hundred megabytes to copy.
  QString content = QString::fromUtf8(FlashConverter::EncodeText(TitleText(window), true));
  content += GridTableAsHTML(context);
  content += QString::fromUtf8(FlashConverter::EncodeText(WordBankText(window), true));
  content += QString::fromUtf8(FlashConverter::EncodeText(ClueText(window, false), true));
  return content;
}

}  // namespace WebSaveModule

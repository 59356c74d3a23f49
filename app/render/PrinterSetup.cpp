/*
 * Keeps one page layout and a printer name, and derives whole-point page measures from the layout
 * on each call, so the measures follow any change at once. The same two values travel to and from
 * a JSON line and a QPrinter. Reading a line builds and checks a complete layout before it touches
 * the members.
 */
#include "render/PrinterSetup.h"

#include "model/InputLimits.h"
#include "render/SystemPaper.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QPrinter>

#include <cmath>

namespace {

// Reading refuses a line with any other number, so raising this makes the lines stored until then
// unreadable.
constexpr int kSettingsVersion = 1;

// Page geometry in points is kept in whole points: what the page routines work in.
int WholePoints(double points) { return int(std::lround(points)); }

// Both rectangles follow the orientation: a 612 by 792 paper in landscape is 792 wide.
QRectF PaperPoints(const QPageLayout& layout) { return layout.fullRect(QPageLayout::Point); }
QRectF PrintablePoints(const QPageLayout& layout) { return layout.paintRect(QPageLayout::Point); }

}  // namespace

// On a 612 by 792 paper these margins give Width 576, Height 756 and PageLeft and PageTop -18.
PrinterSetup::PrinterSetup()
    : mLayout(SystemPaper::DefaultPaper(), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
              QPageLayout::Point) {}

int PrinterSetup::PageLeft() const { return -WholePoints(PrintablePoints(mLayout).left()); }

int PrinterSetup::PageTop() const { return -WholePoints(PrintablePoints(mLayout).top()); }

// Rounded apart from the left edge: side margins of 17.4 on a 612-point paper give PageLeft -17
// and Width 577, which leaves 18 on the right.
int PrinterSetup::Width() const { return WholePoints(PrintablePoints(mLayout).width()); }

int PrinterSetup::Height() const { return WholePoints(PrintablePoints(mLayout).height()); }

int PrinterSetup::PageWidth() const { return WholePoints(PaperPoints(mLayout).width()); }

int PrinterSetup::PageHeight() const { return WholePoints(PaperPoints(mLayout).height()); }

QString PrinterSetup::SetupString() const {
  // These sides are the paper's own, not turned by landscape, which is stored separately; swapping
  // them here would turn the page twice on reading.
  const QSizeF paper = mLayout.pageSize().size(QPageSize::Point);
  const QMarginsF margins = mLayout.margins(QPageLayout::Point);
  QJsonObject settings;
  settings[QStringLiteral("version")] = kSettingsVersion;
  settings[QStringLiteral("printer")] = mPrinterName;
  settings[QStringLiteral("paper")] = mLayout.pageSize().key();
  settings[QStringLiteral("paperWidth")] = paper.width();
  settings[QStringLiteral("paperHeight")] = paper.height();
  settings[QStringLiteral("landscape")] = mLayout.orientation() == QPageLayout::Landscape;
  settings[QStringLiteral("marginLeft")] = margins.left();
  settings[QStringLiteral("marginTop")] = margins.top();
  settings[QStringLiteral("marginRight")] = margins.right();
  settings[QStringLiteral("marginBottom")] = margins.bottom();
  return QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact));
}

bool PrinterSetup::SetupString(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) return false;
  const QJsonObject settings = document.object();
  // A missing version reads as 0 and is refused too.
  if (settings.value(QStringLiteral("version")).toInt() != kSettingsVersion) return false;
  // A missing or non-numeric side reads as 0, which the check below refuses; a missing margin
  // reads as 0 and is accepted.
  const QSizeF paper(settings.value(QStringLiteral("paperWidth")).toDouble(),
                     settings.value(QStringLiteral("paperHeight")).toDouble());
  // A paper larger than any page is no setting of ours: its points would overflow the page setup.
  const auto isPaperSide = [](double side) { return side > 0 && side <= InputLimits::kMaxPagePoints; };
  if (!isPaperSide(paper.width()) || !isPaperSide(paper.height())) return false;
  const QMarginsF margins(settings.value(QStringLiteral("marginLeft")).toDouble(),
                          settings.value(QStringLiteral("marginTop")).toDouble(),
                          settings.value(QStringLiteral("marginRight")).toDouble(),
                          settings.value(QStringLiteral("marginBottom")).toDouble());
  // A named paper keeps its name; any other size becomes a custom one of the stored points.
  const QPageSize size(paper, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  const auto orientation = settings.value(QStringLiteral("landscape")).toBool()
                               ? QPageLayout::Landscape
                               : QPageLayout::Portrait;
  QPageLayout layout(size, orientation, QMarginsF(), QPageLayout::Point);
  layout.setMode(QPageLayout::StandardMode);
  // In standard mode Qt refuses margins outside the layout's limits, such as a negative one; in
  // full-page mode it would take any.
  if (!layout.setMargins(margins)) return false;
  mLayout = layout;
  mPrinterName = settings.value(QStringLiteral("printer")).toString();
  return true;
}

void PrinterSetup::ConfigurePrinter(QPrinter& printer) const {
  // QPrinter switches to PDF output when given an empty name, so a setup without a name leaves the
  // printer's choice alone. The layout follows the name so that it is applied to the queue just
  // chosen.
  if (!mPrinterName.isEmpty()) printer.setPrinterName(mPrinterName);
  printer.setPageLayout(mLayout);
}

void PrinterSetup::TakeFromPrinter(const QPrinter& printer) {
  mPrinterName = printer.printerName();
  // Copies the layout whole, with its mode, units and minimum margins; the settings line does not
  // carry these.
  mLayout = printer.pageLayout();
}

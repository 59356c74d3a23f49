#include "render/PageSetupDialog.h"

#include "render/PrinterSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>

namespace {

// The document's margins are its own, set in its margins window; the printer's margins that the
// system's dialog offers would change nothing on the page, so the dialog does not show them.
void HideMargins(QPageSetupDialog& dialog) {
  for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
    auto* field = dialog.findChild<QDoubleSpinBox*>(QLatin1String(name));
    if (!field) continue;
    QWidget* group = field->parentWidget();
    (qobject_cast<QGroupBox*>(group) ? group : field)->hide();
  }
}

// The dialog offers a print queue's own default paper whatever paper the printer has, and its
// list's first paper in place of a size it does not list; it shows the setup's paper instead, so
// that confirming it changes nothing the user did not choose. A queue may list one size under
// several names: the one of the paper's own kind goes first. A size of the document's own is
// shown in the dialog's row for a size of one's own, where it has one. Answers the paper the
// dialog shows.
QPageSize ShowPaper(QPageSetupDialog& dialog, const QPageLayout& layout) {
  const QPageSize paper = layout.pageSize();
  auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
  if (!sizes) return paper;
  int same = -1;
  int ownSize = -1;
  for (int row = 0; row < sizes->count(); ++row) {
    const QVariant data = sizes->itemData(row);
    if (!data.isValid()) ownSize = row;
    const QPageSize offered = data.value<QPageSize>();
    if (!offered.isEquivalentTo(paper)) continue;
    if (same < 0) same = row;
    if (offered.id() == paper.id()) {
      same = row;
      break;
    }
  }
  if (same >= 0) {
    sizes->setCurrentIndex(same);
    return sizes->itemData(same).value<QPageSize>();
  }
  auto* width = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
  auto* height = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
  auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
  if (ownSize < 0 || !width || !height || !units) return sizes->currentData().value<QPageSize>();
  sizes->setCurrentIndex(ownSize);
  // The fields give the paper as it lies, in the dialog's units, with its number of decimals.
  const auto unit = QPageSize::Unit(units->currentData().value<QPageLayout::Unit>());
  const bool landscape = layout.orientation() == QPageLayout::Landscape;
  const QSizeF upright = paper.size(unit);
  width->setValue(landscape ? upright.height() : upright.width());
  height->setValue(landscape ? upright.width() : upright.height());
  const QSizeF shown(width->value(), height->value());
  return QPageSize(landscape ? shown.transposed() : shown, unit);
}

class QtPageSetupDialog : public PageSetupDialogService {
 public:
  bool ShowPageSetupDialog(PrinterSetup& setup) override {
    QPrinter printer(QPrinter::HighResolution);
    setup.ConfigurePrinter(printer);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    HideMargins(dialog);
    const QPageSize shown = ShowPaper(dialog, setup.Layout());
    if (dialog.exec() != QDialog::Accepted) return false;
    // A paper and orientation left as shown leave the setup as it was, to the last fraction of a
    // point: the dialog shows no margins and chooses no printer.
    const QPageLayout chosen = printer.pageLayout();
    if (chosen.pageSize().isEquivalentTo(shown) && chosen.orientation() == setup.Layout().orientation())
      return true;
    setup.TakeFromPrinter(printer);
    return true;
  }
};

}  // namespace

template <>
PageSetupDialogService& Seam::RealService<PageSetupDialogService>() {
  static QtPageSetupDialog dialog;
  return dialog;
}

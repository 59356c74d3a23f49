#include "render/PageSetupDialog.h"

#include "render/PrinterSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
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

// The dialog offers a print queue's own default paper whatever paper the printer has; it shows
// the setup's paper instead, so that confirming it changes nothing the user did not choose. A
// queue may list one size under several names: the one of the paper's own kind goes first.
void ShowPaper(QPageSetupDialog& dialog, const QPageSize& paper) {
  auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
  if (!sizes) return;
  int same = -1;
  for (int row = 0; row < sizes->count(); ++row) {
    const QPageSize offered = sizes->itemData(row).value<QPageSize>();
    if (!offered.isEquivalentTo(paper)) continue;
    if (same < 0) same = row;
    if (offered.id() == paper.id()) {
      same = row;
      break;
    }
  }
  if (same >= 0) sizes->setCurrentIndex(same);
}

class QtPageSetupDialog : public PageSetupDialogService {
 public:
  bool ShowPageSetupDialog(PrinterSetup& setup) override {
    QPrinter printer(QPrinter::HighResolution);
    setup.ConfigurePrinter(printer);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    HideMargins(dialog);
    ShowPaper(dialog, setup.Layout().pageSize());
    if (dialog.exec() != QDialog::Accepted) return false;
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

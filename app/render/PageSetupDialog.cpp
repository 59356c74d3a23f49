#include "render/PageSetupDialog.h"

#include "render/PrinterSetup.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPageSetupDialog>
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

class QtPageSetupDialog : public PageSetupDialogService {
 public:
  bool ShowPageSetupDialog(PrinterSetup& setup) override {
    QPrinter printer(QPrinter::HighResolution);
    setup.ConfigurePrinter(printer);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    HideMargins(dialog);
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

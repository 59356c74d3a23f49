#pragma once
// Stands in for the internal-error box while it exists: records the text of each failed check
// instead of showing it. Recorders nest; the one made last records, and when it goes the one
// before it records again.
#include "core/Assertions.h"
#include "framework/Seam.h"

#include <QStringList>

class RecordingErrorBox : public ErrorMessageBox {
 public:
  void ShowErrorMessageBox(const QString& message) override;
  QStringList messages;

 private:
  Seam::StandIn<ErrorMessageBox> mInstalled{*this};
};

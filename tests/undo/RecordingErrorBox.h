#pragma once
// Stands in for the internal-error box while it exists: records each failed check's message.
#include "core/Assertions.h"

#include <QStringList>

class RecordingErrorBox : public ErrorMessageBox {
 public:
  RecordingErrorBox() { Globals::InstallErrorMessageBox(this); }
  ~RecordingErrorBox() override { Globals::InstallErrorMessageBox(nullptr); }
  void ShowErrorMessageBox(const QString& message) override { messages << message; }
  QStringList messages;
};

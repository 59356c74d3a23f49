/*
 * Appends each reported message in arrival order, repeats included, and returns without waiting.
 */
#include "RecordingErrorBox.h"

void RecordingErrorBox::ShowErrorMessageBox(const QString& message) { messages << message; }

#pragma once
// The program's consistency check and its plain message box. A failed check tells the user
// through the internal-error box and lets the caller go on; the caller decides what to skip.
#include "framework/Seam.h"

#include <QString>

class QWidget;

// How the internal-error box is shown. The application shell installs its own box (titled with
// the application and platform, with a "Report Error" button) as a Seam::StandIn; until one is
// installed, a plain stop box with the same text is shown.
class ErrorMessageBox {
 public:
  virtual ~ErrorMessageBox() = default;
  virtual void ShowErrorMessageBox(const QString& message) = 0;
};

// The plain stop box.
template <>
ErrorMessageBox& Seam::RealService<ErrorMessageBox>();

namespace Globals {

// The maker's support address, named in internal-error texts and error-report mails: a
// program-wide setting like the other settings globals.
extern QString gSupportEmailAddress;
QString SupportEmailAddress();

// The internal-error text that asks the user to write to the support address and quote the code.
QString InternalErrorMessage(const QString& code);

// Returns the condition. When it is false, first shows the internal-error box asking the user
// to write to the support address, with "Failed Assertion: ", a line end and the message.
// (Named with a capital: "assert" is the C library's macro.)
bool Assert(bool condition, const QString& message);

// A plain modal message with one button to close it, over the window it is about (none for a
// message about the program).
void msgBoxHack(const QString& text, QWidget* over = nullptr);

}  // namespace Globals

/*
 * Turns a failed check into a message for the user: Assert builds the text through
 * InternalErrorMessage, hands it to whichever ErrorMessageBox is current and returns false once
 * that call comes back.
 */
#include "core/Assertions.h"

#include "core/LineEnd.h"
#include "framework/Dialogs.h"

namespace {

class PlainErrorMessageBox : public ErrorMessageBox {
 public:
  void ShowErrorMessageBox(const QString& message) override {
    MessageDialog dialog;
    dialog.Icon = MessageIcon::Stop;
    dialog.Message = message;
    Dialogs::ShowModal(dialog);
  }
};

}  // namespace

template <>
ErrorMessageBox& Seam::RealService<ErrorMessageBox>() {
  // Built on first use and kept until the program ends, so the returned reference stays valid.
  static PlainErrorMessageBox plainBox;
  return plainBox;
}

namespace Globals {

QString gSupportEmailAddress = QStringLiteral("support@wordloom.app");

QString SupportEmailAddress() { return gSupportEmailAddress; }

QString InternalErrorMessage(const QString& code) {
  return "Internal Error: Please send an email to " + SupportEmailAddress() +
         " describing what happened.  Please also include the following code: " + code;
}

bool Assert(bool condition, const QString& message) {
  if (condition) return true;
  const QString text =
      InternalErrorMessage("Failed Assertion: " + QString::fromLatin1(Globals::kPlatformLineEnd) + message);
  // Looked up at each failure, so a box installed later is used from then on.
  Seam::Current<ErrorMessageBox>().ShowErrorMessageBox(text);
  return false;
}

void msgBoxHack(const QString& text, QWidget* over) { Dialogs::ShowMessage(text, QString(), over); }

}  // namespace Globals

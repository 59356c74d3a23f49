#pragma once
// The program's last line of defence against failures: an exception that no handler caught, or
// that a catch-all handler passes on, becomes an "Internal Error" text with a short code for its
// kind, shown in the error box whose "Report Error" button opens a mail to the support address.
#include "core/Assertions.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <optional>

namespace ErrorReporting {

// The code of an exception's kind ("NIL", "BOUNDS", "MEM", "ICAST", "BADTYPE", "REGEX", ... or
// "UNK" for any other kind); none for the request to quit, which is no error.
std::optional<QString> ExceptionCode(const std::exception& error);

// The lines the report lists under the code. An exception of ours records no call stack, so
// the report names the exception's type and message instead.
QStringList ExceptionCallStack(const std::exception& error);

// The internal-error text for the code, listing at most the first eleven stack entries, each on
// a line of its own that begins "- ".
QString InternalErrorText(const QString& code, const QStringList& callStack);

// The internal-error text of the exception; none for the request to quit, which is no error,
// and for no exception. An exception that is no std::exception is reported as "UNK".
std::optional<QString> InternalErrorTextFor(std::exception_ptr error);
std::optional<QString> InternalErrorTextFor(const std::exception& error);

// Shows the internal-error text of the exception in the error box.
void HandleException(std::exception_ptr error);
void HandleException(const std::exception& error);

// Reports an exception that reached the event loop; answers true: the program goes on.
bool Event_UnhandledException(std::exception_ptr error);

// Shows an internal-error text in the error box, titled with the application string, and waits;
// "Report Error" opens a mail to the support address with the text as its body.
void ShowErrorMessageBox(const QString& message);

// The "mailto:" address of a mail to the support address with this subject and, when not empty,
// this body, each encoded once, so that the mail program and a reader of the address both see
// the texts as they are.
QUrl SupportMailUrl(const QString& subject, const QString& body = QString());

}  // namespace ErrorReporting

// The error box as the consistency checks of the core helpers reach it.
class ShellErrorMessageBox : public ErrorMessageBox {
 public:
  void ShowErrorMessageBox(const QString& message) override;
};

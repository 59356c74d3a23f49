#include "shell/ErrorReporting.h"

#include "shell/AppPlatform.h"
#include "core/LineEnd.h"
#include "shell/SupportSettings.h"
#include "core/TextHelpers.h"

#include "prefs/Prefs.h"
#include "render/MissingObjectError.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <typeinfo>
#include <variant>

namespace {

// The kinds of failure in the order they are tested; the first that the exception is of (its
// own class or a base class) gives the code. The C++ library's exceptions stand for the kinds
// they mean; kinds that nothing in the program raises have no entry.
struct ExceptionKind {
  const char* code;  // nullptr: the request to quit, reported by nobody
  std::function<bool(const std::exception&)> matches;
};

template <class... Classes>
std::function<bool(const std::exception&)> AnyOf() {
  return [](const std::exception& error) {
    return ((dynamic_cast<const Classes*>(&error) != nullptr) || ...);
  };
}

const std::vector<ExceptionKind>& ExceptionKinds() {
  static const std::vector<ExceptionKind> kinds = {
      // Use of an empty object: an expired or empty pointer, function, optional or picture.
      {"NIL", AnyOf<std::bad_weak_ptr, std::bad_function_call, std::bad_optional_access,
                    std::bad_typeid, MissingObjectError>()},
      {"BOUNDS", AnyOf<std::out_of_range>()},
      {"MEM", AnyOf<std::bad_alloc>()},
      {"ICAST", AnyOf<std::bad_cast>()},
      {"BADTYPE", AnyOf<std::bad_variant_access>()},
      {"REGEX", AnyOf<std::regex_error>()},
      {nullptr, AnyOf<Prefs::QuitRequested>()},
  };
  return kinds;
}

QString TypeName(const std::exception& error) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
  const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : typeid(error).name());
  std::free(demangled);
  return name;
}

const QString kUnknownException = QStringLiteral("an exception of unknown type");

}  // namespace

namespace ErrorReporting {

std::optional<QString> ExceptionCode(const std::exception& error) {
  for (const ExceptionKind& kind : ExceptionKinds()) {
    if (!kind.matches(error)) continue;
    if (!kind.code) return std::nullopt;
    return QString::fromLatin1(kind.code);
  }
  return QStringLiteral("UNK");
}

QStringList ExceptionCallStack(const std::exception& error) {
  return {TypeName(error) + QStringLiteral(": ") + QString::fromUtf8(error.what())};
}

QString InternalErrorText(const QString& code, const QStringList& callStack) {
  const QString lineEnd = QString::fromLatin1(Globals::kPlatformLineEnd);
  const QString entrySeparator = lineEnd + QStringLiteral("- ");
  const QString stack = entrySeparator + Globals::JoinN(callStack, entrySeparator, 10);
  return QStringLiteral("Internal Error: Please send an email to ") + Globals::gSupportEmailAddress +
         QStringLiteral(" describing what happened.  Please also include the following code:  "
                        "APP-UHE-") +
         code + lineEnd + stack;
}

std::optional<QString> InternalErrorTextFor(std::exception_ptr error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return InternalErrorTextFor(e);
  } catch (...) {
    return InternalErrorText(QStringLiteral("UNK"), {kUnknownException});
  }
}

void HandleException(std::exception_ptr error) {
  if (const std::optional<QString> text = InternalErrorTextFor(error)) ShowErrorMessageBox(*text);
}

std::optional<QString> InternalErrorTextFor(const std::exception& error) {
  const std::optional<QString> code = ExceptionCode(error);
  if (!code) return std::nullopt;
  return InternalErrorText(*code, ExceptionCallStack(error));
}

void HandleException(const std::exception& error) {
  if (const std::optional<QString> text = InternalErrorTextFor(error)) ShowErrorMessageBox(*text);
}

bool Event_UnhandledException(std::exception_ptr error) {
  HandleException(error);
  return true;
}

void ShowErrorMessageBox(const QString& message) {
  const QString appAndPlatform = AppPlatform::GetAppAndPlatformString();
  MessageDialog dialog;
  dialog.Title = appAndPlatform;
  dialog.Message = message;
  dialog.AlternateCaption = QStringLiteral("Report Error");
  dialog.AlternateVisible = true;
  if (Dialogs::ShowModal(dialog) != MessageButton::Alternate) return;
  // Where no mail program takes the address, there is nobody left to tell.
  Desktop::OpenUrl(SupportMailUrl(QStringLiteral("Error In ") + appAndPlatform, message));
}

QUrl SupportMailUrl(const QString& subject, const QString& body) {
  // Every character that could end or split a query value ("&", "=", "#", "+", line ends) is
  // percent-encoded. The delimiters a mail address's header values may hold as they are stay
  // so: the address keeps them unencoded in every form it is shown in, where an encoded one
  // would be shown as its code ("%28" for "(").
  const auto encode = [](const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value, "!$'()*,;:@"));
  };
  QString address = QStringLiteral("mailto:") + encode(Globals::gSupportEmailAddress) + QStringLiteral("?subject=") +
                    encode(subject);
  if (!body.isEmpty()) address += QStringLiteral("&body=") + encode(body);
  return QUrl(address, QUrl::StrictMode);
}

}  // namespace ErrorReporting

void ShellErrorMessageBox::ShowErrorMessageBox(const QString& message) {
  ErrorReporting::ShowErrorMessageBox(message);
}

/*
 * Checks the path from an exception to the user and on to support. An exception is given a short
 * code, the code and a list of entries become the message, the message is shown in a box, and the
 * box's alternate button opens a mail with the same text. Scripted dialogs and a recording desktop
 * stand in for the real ones, so each stage can be read back. A request to quit travels as an
 * exception too, but must show nothing.
 */
#include "shell/ErrorReporting.h"

#include "shell/AppPlatform.h"
#include "shell/SupportSettings.h"

#include "prefs/Prefs.h"
#include "render/MissingObjectError.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <variant>

namespace {

// Adds nothing to its base, so it shows that codes go by inheritance and not by the exact class.
class OwnBoundsError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// Gives the exception in the form a handler gets when it has no type to go by. The exception_ptr
// keeps the exception alive after the catch block ends; null means that nothing was thrown.
std::exception_ptr Raised(const std::function<void()>& raise) {
  try {
    raise();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

QString CodeOf(const std::function<void()>& raise) {
  try {
    // Caught by reference, so the exception keeps its own class for ExceptionCode to recognise. An
    // exception without a code gives "(none)", which sets it apart from a function that threw
    // nothing.
    raise();
  } catch (const std::exception& error) {
    return ErrorReporting::ExceptionCode(error).value_or("(none)");
  }
  return "(nothing raised)";
}

// Ends just before the code, so each test appends its own. It holds the default support address
// and therefore fails if another test leaves that setting changed.
const QString kSentence =
    "Internal Error: Please send an email to support@wordloom.app describing what happened.  "
    "Please also include the following code:  APP-UHE-";

TEST(ErrorReportingTest, ExceptionKindsGiveTheirCodes) {
  struct Case {
    std::function<void()> raise;
    const char* expected;
    const char* shows;
  };
  // Where the standard library raises the exception itself, the row provokes it instead of
  // throwing by hand. Order of recognition matters for related classes: std::regex_error is a
  // std::runtime_error, yet it must give REGEX while a plain runtime_error falls through to UNK.
  const Case cases[] = {
      {[] { (void)std::shared_ptr<int>{std::weak_ptr<int>()}; }, "NIL", "expired weak pointer"},
      {[] { std::function<void()>()(); }, "NIL", "empty function"},
      {[] { (void)std::optional<int>().value(); }, "NIL", "empty optional"},
      {[] { throw MissingObjectError("no picture"); }, "NIL", "the program's missing object"},
      {[] { throw std::out_of_range("index"); }, "BOUNDS", "index out of range"},
      {[] { throw OwnBoundsError("own"); }, "BOUNDS", "a subclass takes its base's code"},
      {[] { throw std::bad_alloc(); }, "MEM", "out of memory"},
      {[] { throw std::bad_array_new_length(); }, "MEM", "a library subclass of out of memory"},
      {[] { throw std::bad_cast(); }, "ICAST", "illegal cast"},
      {[] { (void)std::any_cast<int>(std::any(2.0)); }, "ICAST", "a library subclass of bad cast"},
      {[] { (void)std::get<int>(std::variant<int, double>(2.0)); }, "BADTYPE", "type mismatch"},
      {[] { (void)std::regex("("); }, "REGEX", "bad regular expression"},
      {[] { throw std::runtime_error("disk full"); }, "UNK", "anything else"},
      {[] { throw Prefs::QuitRequested(); }, "(none)", "the request to quit is no error"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.raise), c.expected) << c.shows;
}

TEST(ErrorReportingTest, InternalErrorTextListsTheStack) {
  const QString text = ErrorReporting::InternalErrorText("NIL", {"one", "two", "three"});
  EXPECT_EQ(text, kSentence + "NIL\n\n- one\n- two\n- three");
}

TEST(ErrorReportingTest, InternalErrorTextShowsAtMostElevenEntries) {
  QStringList stack;
  for (int i = 0; i < 20; ++i) stack << QString::number(i);
  const QString text = ErrorReporting::InternalErrorText("BOUNDS", stack);
  // Of the twenty entries the first eleven stay, 0 to 10, and the rest are dropped without a mark.
  EXPECT_EQ(text, kSentence + "BOUNDS\n\n- 0\n- 1\n- 2\n- 3\n- 4\n- 5\n- 6\n- 7\n- 8\n- 9\n- 10");
}

TEST(ErrorReportingTest, EmptyStackLeavesALastLineOfOnlyTheDash) {
  // The blank line and the first dash belong to the fixed text, so they appear even when there is
  // nothing to list.
  EXPECT_EQ(ErrorReporting::InternalErrorText("UNK", {}), kSentence + "UNK\n\n- ");
}

TEST(ErrorReportingTest, HandleExceptionShowsTheCodeAndTheExceptionInTheErrorBox) {
  ScriptedDialogs dialogs;
  ErrorReporting::HandleException(Raised([] { throw std::out_of_range("page index out of range"); }));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  const MessageDialog& box = dialogs.Questions()[0].Dialog;
  // The list has one entry here, made of the exception's class name and its what() text.
  EXPECT_EQ(box.Message, kSentence + "BOUNDS\n\n- std::out_of_range: page index out of range");
  EXPECT_EQ(box.Title, AppPlatform::GetAppAndPlatformString());
  EXPECT_TRUE(box.AlternateVisible);
  EXPECT_EQ(box.AlternateCaption, "Report Error");
  EXPECT_TRUE(box.ActionVisible);
  // Compared with a default dialog, so the box must leave this caption alone, whatever its wording
  // is.
  EXPECT_EQ(box.ActionCaption, MessageDialog().ActionCaption);
  EXPECT_FALSE(box.CancelVisible);
  EXPECT_TRUE(box.Explanation.isEmpty());
  EXPECT_FALSE(dialogs.Questions()[0].AsSheet);
}

TEST(ErrorReportingTest, ExceptionOfNoStandardClassIsReportedAsUnknown) {
  ScriptedDialogs dialogs;
  // An int has no what() and no common base to catch, so only a fixed phrase can describe it.
  ErrorReporting::HandleException(Raised([] { throw 42; }));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            kSentence + "UNK\n\n- an exception of unknown type");
}

TEST(ErrorReportingTest, RequestToQuitShowsNothingAndStillCountsAsHandled) {
  ScriptedDialogs dialogs;
  EXPECT_TRUE(ErrorReporting::Event_UnhandledException(Raised([] { throw Prefs::QuitRequested(); })));
  // The same rule for the overload that takes the exception itself and not a pointer to it.
  ErrorReporting::HandleException(Prefs::QuitRequested());
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST(ErrorReportingTest, UnhandledExceptionIsReportedAndHandled) {
  ScriptedDialogs dialogs;
  EXPECT_TRUE(ErrorReporting::Event_UnhandledException(Raised([] { throw std::bad_alloc(); })));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  // The check stops after the colon because the what() text of bad_alloc is up to the standard
  // library.
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains("APP-UHE-MEM\n\n- std::bad_alloc: "));
}

TEST(ErrorReportingTest, ReportErrorOpensAMailWithTheTextAsBody) {
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  // Holds characters with a meaning of their own in a URL. Left unescaped, "&" would split the
  // body into further query items and "#" would end the query, so the text comes back whole only
  // if they are encoded.
  const QString message = "Internal Error: a & b = c?\n- #1 + 100% done (at last)";
  dialogs.WillPress("Report Error");
  ErrorReporting::ShowErrorMessageBox(message);
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  const QUrl url = desktop.OpenedUrls()[0];
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), "support@wordloom.app");
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded),
            "Error In " + AppPlatform::GetAppAndPlatformString());
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), message);
  EXPECT_EQ(query.queryItems().size(), 2);
}

TEST(ErrorReportingTest, DismissingTheBoxOpensNothing) {
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  // The ordinary button only closes the box; mail is tied to the alternate one.
  dialogs.WillAnswer(MessageButton::Action);
  ErrorReporting::ShowErrorMessageBox("Internal Error");
  EXPECT_TRUE(desktop.OpenedUrls().empty());
}

TEST(ErrorReportingTest, SupportAddressComesFromTheSetting) {
  const QString saved = Globals::gSupportEmailAddress;
  Globals::gSupportEmailAddress = "help@example.org";
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  dialogs.WillPress("Report Error");
  ErrorReporting::HandleException(std::runtime_error("x"));
  // Put back before the first check, because a failing ASSERT leaves the test at once and would
  // pass the changed address on to later tests.
  Globals::gSupportEmailAddress = saved;
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.startsWith(
      "Internal Error: Please send an email to help@example.org describing"));
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  EXPECT_EQ(desktop.OpenedUrls()[0].path(), "help@example.org");
}

}  // namespace

/*
 * Checks that an AppServiceHooks object ties lower-level services to the shell while it lives:
 * failed assertions, exceptions that end a cooperative thread, and the creator named in PDF files.
 * Two tests let the object go out of scope and check that its effect goes with it.
 */
#include "shell/AppServiceHooks.h"

#include "shell/AppPlatform.h"

#include "pdf/PDFDocument.h"
#include "pdf/PDFDocumentObjects.h"
#include "pdf/PDFGlobals.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Builds a new document on each call, so the result reflects the hooks in place at that moment.
QByteArray PdfInfo() {
  PDFDocument document("t", "a");
  PDFDocumentInfo info(document);
  return info.PDFCode(3, 0);
}

TEST(AppServiceHooksTest, FailedChecksShowTheShellsErrorBox) {
  ScriptedDialogs dialogs;
  {
    AppServiceHooks hooks;
    EXPECT_FALSE(Globals::Assert(false, "ES-US-NO-KEY"));
  }
  // Assert returns the failed condition in both states; only the box it shows differs.
  EXPECT_FALSE(Globals::Assert(false, "after"));
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  const MessageDialog& shellBox = dialogs.Questions()[0].Dialog;
  EXPECT_EQ(shellBox.Title, AppPlatform::GetAppAndPlatformString());
  EXPECT_EQ(shellBox.AlternateCaption, "Report Error");
  EXPECT_TRUE(shellBox.Message.endsWith("Failed Assertion: \nES-US-NO-KEY"));
  // Once the hooks are gone the plain box is back.
  EXPECT_FALSE(dialogs.Questions()[1].Dialog.AlternateVisible);
}

TEST(AppServiceHooksTest, ThreadEndedByAnExceptionIsReported) {
  ScriptedDialogs dialogs;
  AppServiceHooks hooks;
  auto thread = std::make_shared<CooperativeThread>([] { throw std::out_of_range("cell"); });
  thread->Run();
  Threads::RunReadyThreads();
  // The exception must not escape into the test through the calls above; it arrives as a single
  // dialog.
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains(
      "APP-UHE-BOUNDS\n\n- std::out_of_range: cell"));
}

TEST(AppServiceHooksTest, PdfFilesNameTheApplicationAsCreator) {
  {
    AppServiceHooks hooks;
    EXPECT_TRUE(PdfInfo().contains(
        "/Creator " + PDFGlobals::PDFTextString(AppPlatform::GetAppAndPlatformString())))
        << PdfInfo().toStdString();
  }
  EXPECT_FALSE(PdfInfo().contains("Wordloom v"));
}

}  // namespace

#include "core/FileHelpers.h"

#include "core/SaveDialogs.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "framework/Speaker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Globals;

namespace {

// Creates an empty file. A failed check here returns only from this helper; the calling test
// carries on.
void MakeFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(FileHelpersTest, SafeFileNames) {
  struct Case {
    const char* what;
    QString name;
    QString safe;
  };
  // 296 letters and a four-character extension make 300 characters, over the limit of 255.
  const QString long300 = QString(296, 'x') + ".wlz";
  const Case cases[] = {
      {"empty", "", "untitled"},
      {"dot", ".", "untitled"},
      {"dot dot", "..", "untitled"},
      {"question mark", "What?", "What"},
      {"separators", "a/b:c", "abc"},
      {"only removed characters", "???", "untitled"},
      {"only removed characters before the extension", "???.pdf", "untitled.pdf"},
      {"NUL removed", QString("a") + QChar(0) + "b", "ab"},
      {"control characters removed", QString("a") + QChar(1) + "b" + QChar(0x7F) + "c", "abc"},
      {"all the removed characters", "a*b:c\\d/e<f>g|h\"i?j", "abcdefghij"},
      {"letters of every script kept",
       QString::fromUtf8("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144 "
                         "\u0391\u03b8\u03ae\u03bd\u03b1.pdf"),
       QString::fromUtf8("Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144 "
                         "\u0391\u03b8\u03ae\u03bd\u03b1.pdf")},
      {"other letters and signs kept", QString::fromUtf8("Stra\u00dfe \u20ac \u05e9\u05dc\u05d5\u05dd \u6f22\u5b57"),
       QString::fromUtf8("Stra\u00dfe \u20ac \u05e9\u05dc\u05d5\u05dd \u6f22\u5b57")},
      {"runs of white space folded", "Big \t  Cats  Export.txt", "Big Cats Export.txt"},
      {"no space before the extension or at the ends", "  Cats .pdf ", "Cats.pdf"},
      {"a title ending in a removed character", "Why? Export.txt", "Why Export.txt"},
      {"no leading dot", ".hidden.wlz", "hidden.wlz"},
      {"no leading dash", "-rf Export.txt", "rf Export.txt"},
      {"no leading dots, dashes and blanks", "- -- Name", "Name"},
      {"dots and dashes inside kept", "a.b-c - d.txt", "a.b-c - d.txt"},
      {"long with extension", long300, QString(251, 'x') + ".wlz"},
      {"as long as a name may be", QString(255, 'y'), QString(255, 'y')},
      {"long without extension", QString(300, 'y'), QString(255, 'y')},
      {"an extension leaving no room is cut with the name", "ab." + QString(254, 'e'),
       "ab." + QString(252, 'e')},
      {"removal before the cut", "ab??cd??" + QString(251, 'z'), "abcd" + QString(251, 'z')},
      {"the cut counts bytes and never splits a letter",
       QString(254, 'a') + QString::fromUtf8("\u00e9t\u00e9"), QString(254, 'a')},
      {"nor a letter from its accent", QString(250, 'a') + QString::fromUtf8("e\u0301.txt"),
       QString(250, 'a') + ".txt"},
      {"nor leaves a blank before the extension", QString(250, 'a') + " bc.txt",
       QString(250, 'a') + ".txt"},
  };
  // The limit is in UTF-8 bytes. After 254 letters an "é" needs two bytes and would end at 256, so
  // it is dropped whole. Before ".txt" there is room for 251 bytes: after 250 letters a plain "e"
  // would fit, but its separate accent would not, so both go. A blank that would end up just
  // before the extension is dropped as well.
  for (const Case& c : cases) EXPECT_EQ(GetSafeFileName(c.name), c.safe) << c.what;
}

class SaveAsTest : public ::testing::Test {
 protected:
  QTemporaryDir mDesktop;
  // Declared after the folder because it takes the folder's path when it is constructed.
  ScriptedSaveDialogs mDialogs{mDesktop.path()};
  FakeKeyboard mKeyboard;
  SilentSpeaker mSpeaker;
  RecordingDesktop mDesktopService;
};

TEST_F(SaveAsTest, DesktopShortcutTakesTheFirstFreeNumber) {
  MakeFile(mDesktop.filePath("Puzzle0.wlz"));
  MakeFile(mDesktop.filePath("Puzzle1.wlz"));
  // With both keys held the save goes to the desktop without asking, so the test scripts no dialog
  // answer.
  mKeyboard.Press(Qt::Key_F);
  mKeyboard.Press(Qt::Key_A);
  const std::optional<QFileInfo> chosen =
      GetSaveAsFolderItem(nullptr, "Wordloom Document (*.wlz)", "Puzzle.wlz", std::nullopt, "", "",
                          "");
  ASSERT_TRUE(chosen.has_value());
  // The number goes between name and extension and counts up from 0. Puzzle0 and Puzzle1 exist, so
  // 2 is the first free one; the plain "Puzzle.wlz" is not used although it is free.
  EXPECT_EQ(chosen->absoluteFilePath(), QDir(mDesktop.path()).filePath("Puzzle2.wlz"));
  EXPECT_TRUE(mDialogs.Requests().empty());
  EXPECT_EQ(mSpeaker.Spoken(), QStringList({"Forcing a save to the desktop"}));
  ASSERT_EQ(mDesktopService.OpenedUrls().size(), 1u);
  EXPECT_EQ(mDesktopService.OpenedUrls()[0].toLocalFile(), QDir(mDesktop.path()).absolutePath());
}

TEST_F(SaveAsTest, PlainDialogShortcutAsksWithTheNameAlone) {
  mKeyboard.Press(Qt::Key_A);
  // The scripted path has a different extension from the requested type and must come back
  // unchanged.
  mDialogs.WillChoose("/tmp/somewhere/Mine.wlz");
  const std::optional<QFileInfo> chosen = GetSaveAsFolderItem(
      nullptr, "Text (*.txt)", "My: Puzzle?.txt", QFileInfo("/tmp"), "Export", "Export", "Stop");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->absoluteFilePath(), "/tmp/somewhere/Mine.wlz");
  ASSERT_EQ(mDialogs.Requests().size(), 1u);
  const SaveDialogRequest& request = mDialogs.Requests()[0];
  EXPECT_TRUE(request.Simple);
  // The suggested name is cleaned before the dialog sees it: the colon and the question mark are
  // gone.
  EXPECT_EQ(request.SuggestedName, "My Puzzle.txt");
  EXPECT_EQ(request.FileTypes, "Text (*.txt)");
  // The title and starting folder passed in are left out of the simple dialog.
  EXPECT_EQ(request.Title, "");
  EXPECT_EQ(request.InitialFolder, "");
  EXPECT_EQ(mSpeaker.Spoken(), QStringList({"Alternate save dialog activated"}));
}

TEST_F(SaveAsTest, FullDialogCarriesEverySettingAndCancelGivesNone) {
  mDialogs.WillCancel();
  const std::optional<QFileInfo> chosen = GetSaveAsFolderItem(
      nullptr, "PDF (*.pdf)", "Week 1.pdf", QFileInfo("/tmp"), "Export PDF", "Export", "Stop");
  EXPECT_FALSE(chosen.has_value());
  ASSERT_EQ(mDialogs.Requests().size(), 1u);
  const SaveDialogRequest& request = mDialogs.Requests()[0];
  EXPECT_FALSE(request.Simple);
  EXPECT_EQ(request.SuggestedName, "Week 1.pdf");
  EXPECT_EQ(request.InitialFolder, "/tmp");
  EXPECT_EQ(request.Title, "Export PDF");
  EXPECT_EQ(request.SaveCaption, "Export");
  EXPECT_EQ(request.CancelCaption, "Stop");
  EXPECT_TRUE(mSpeaker.Spoken().isEmpty());
}

TEST(FileHelpersTest, ReplaceQuestion) {
  QTemporaryDir dir;
  const QString archive = dir.filePath("Archive");
  ASSERT_TRUE(QDir().mkpath(archive + "/Sub"));
  MakeFile(archive + "/notes.txt");
  ScriptedDialogs dialogs;
  // Answers are used in the order they are scripted: Cancel for the file, then Replace for the
  // folder.
  dialogs.WillPress("Cancel");
  dialogs.WillPress("Replace");
  EXPECT_FALSE(WantToReplaceFolderItem(QFileInfo(archive + "/notes.txt"), nullptr));
  EXPECT_TRUE(WantToReplaceFolderItem(QFileInfo(archive + "/Sub"), nullptr));
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  const MessageDialog& file = dialogs.Questions()[0].Dialog;
  EXPECT_EQ(file.Message, "The file notes.txt already exists.\nDo you want to replace it?");
  EXPECT_EQ(file.Explanation,
            "A file with the same name already exists in \"Archive\".  Replacing it will "
            "overwrite its current contents.");
  EXPECT_EQ(file.ActionCaption, "Replace");
  EXPECT_TRUE(file.IsVisible(MessageButton::Cancel));
  // With no default button, Return has nothing to trigger.
  EXPECT_FALSE(file.DefaultButton.has_value());
  EXPECT_TRUE(dialogs.Questions()[1].Dialog.Message.startsWith("The folder Sub already exists."));

  // A missing item counts as a failed assertion: it is reported through a dialog, which becomes
  // the third question, and the answer is false.
  EXPECT_FALSE(WantToReplaceFolderItem(std::nullopt, nullptr));
  ASSERT_EQ(dialogs.Questions().size(), 3u);
  EXPECT_TRUE(dialogs.Questions()[2].Dialog.Message.endsWith(
      "Failed Assertion: \nFolderItem Nil in WantToReplaceFolderItem"));

  // An item directly in the root names the root "/"; the root itself has no parent folder.
  WantToReplaceFolderItem(QFileInfo("/etc"), nullptr);
  // Only the wording matters for these two calls, so their results are not checked.
  WantToReplaceFolderItem(QFileInfo("/"), nullptr);
  ASSERT_EQ(dialogs.Questions().size(), 5u);
  EXPECT_TRUE(dialogs.Questions()[3].Dialog.Explanation.contains("already exists in \"/\"."));
  EXPECT_TRUE(dialogs.Questions()[4].Dialog.Explanation.contains("already exists in \"dieser Ordner\"."));
}

// The real question as the user answers it with the keyboard: neither Return nor Space replaces.
TEST(FileHelpersTest, NoSingleKeyReplacesAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("notes.txt");
  MakeFile(path);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    // The question blocks its caller until it is answered, so the key press is queued beforehand
    // and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [key] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      // Activation is where the platform hands the focus to a window's first button.
      box->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      // A key must go to the widget with the focus, since that is where Space would press a
      // button; the box itself serves when nothing has the focus.
      QWidget* target = box->focusWidget() ? box->focusWidget() : box;
      QTest::keyClick(target, key);
      // Return does nothing here; the user goes on with a deliberate Escape.
      if (box->isVisible()) QTest::keyClick(target, Qt::Key_Escape);
    });
    EXPECT_FALSE(WantToReplaceFolderItem(QFileInfo(path), nullptr)) << key;
  }
}

TEST(FileHelpersTest, ScratchFoldersAreNewAndEmpty) {
  const std::optional<QFileInfo> first = CreateTempSubFolder();
  const std::optional<QFileInfo> second = CreateTempSubFolder();
  // Both values must exist before the lines below dereference them.
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->isDir());
  EXPECT_NE(first->absoluteFilePath(), second->absoluteFilePath());
  EXPECT_TRUE(first->fileName().startsWith("WordloomTemp"));
  EXPECT_TRUE(QDir(first->absoluteFilePath()).isEmpty());
  // Both sides pass through QFileInfo so that they are compared in the same form.
  EXPECT_EQ(QFileInfo(first->absolutePath()).absoluteFilePath(),
            QFileInfo(QDir::tempPath()).absoluteFilePath());
  QDir(first->absoluteFilePath()).removeRecursively();
  QDir(second->absoluteFilePath()).removeRecursively();
}

TEST(FileHelpersTest, StoredLocations) {
  QTemporaryDir dir;
  // Only the folder is created, never x.jpg itself: resolving a path needs an existing folder, not
  // an existing file.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("Pics")));
  const QString picture = dir.filePath("Pics/x.jpg");
  EXPECT_EQ(GetAbsolutePathHack(QFileInfo(picture)), picture);
  EXPECT_EQ(GetFolderItemHack(picture)->absoluteFilePath(), picture);
  EXPECT_FALSE(GetFolderItemHack(dir.filePath("Missing/x.jpg")).has_value());
  EXPECT_FALSE(GetFolderItemHack("").has_value());
  // A bare name is not resolved against the current folder.
  EXPECT_FALSE(GetFolderItemHack("x.jpg").has_value());

  // A colon path of an older document, on the system's own volume.
  QString colon = "Macintosh HD" + QString(dir.filePath("Pics/x.jpg")).replace('/', ':');
  // For /tmp/d/Pics/x.jpg the stored form would be "Macintosh HD:tmp:d:Pics:x.jpg". The first part
  // names the volume and is dropped, and the other colons become slashes.
  EXPECT_EQ(GetFolderItemHack(colon)->absoluteFilePath(), picture);
  EXPECT_FALSE(GetFolderItemHack("No Such Volume:Nowhere:x.jpg").has_value());

  // A long path resolves like a short one.
  QString deep = dir.path();
  while (deep.size() < 300) deep += "/folder-with-a-long-name";
  // Each folder name is short; only the path as a whole is long.
  ASSERT_TRUE(QDir().mkpath(deep));
  const QString longPath = deep + "/y.jpg";
  EXPECT_EQ(GetFolderItemHack(longPath)->absoluteFilePath(), longPath);
  // "Disk" resolves just as "Macintosh HD" does above, so the result does not hang on one
  // particular volume name.
  EXPECT_EQ(GetFolderItemHack("Disk" + QString(longPath).replace('/', ':'))->absoluteFilePath(),
            longPath);

  struct Case {
    const char* path;
    const char* name;
  };
  // A path with colons is split at colons only, so the slash in "Disk:a/b" belongs to the name. A
  // colon at the end is ignored, which gives "Pics", and a path of nothing but colons has an empty
  // name.
  const Case names[] = {{"Disk:Pics:x.jpg", "x.jpg"}, {"/Users/me/x.jpg", "x.jpg"},
                        {"Disk:a/b", "a/b"},          {"Disk:Pics:", "Pics"},
                        {"x.jpg", "x.jpg"},           {":::", ""}};
  for (const Case& c : names) EXPECT_EQ(GetNameFromAbsolutePath(c.path), c.name) << c.path;
}

TEST(FileHelpersTest, LaunchOpensTheFileWithTheDesktop) {
  RecordingDesktop desktop;
  // The blanks, semicolon and tilde would have a meaning in a shell. The path travels as a URL
  // instead and must arrive as one unchanged file name.
  LaunchHack(QFileInfo("/tmp/My Puzzle; rm -rf ~.html"));
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  EXPECT_EQ(desktop.OpenedUrls()[0].toLocalFile(), "/tmp/My Puzzle; rm -rf ~.html");
}

}  // namespace

// The export dialog in the running program: reached from the File menu of a document window the
// application made, and the Web page's parent folder rows with the folder the application
// remembers.
#include "exchange/ExportDialog.h"

#include "application/MainMenu.h"
#include "core/SaveDialogs.h"
#include "framework/Menus.h"
#include "tests/application/AppFixture.h"
#include "tests/exchange/ScriptedFolderChooser.h"
#include "tests/pdf/PDFTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Gives each test a temporary folder with Desktop and Chosen inside it, and scripted answers for
// the save dialog and the folder chooser. The remembered parent folder belongs to the application,
// so it is read first, cleared for the test and put back by the destructor.
class AppExportTest : public AppFixture {
 protected:
  AppExportTest() : mRemembered(app.WebExportOtherSaveLocation()) {
    app.SetWebExportOtherSaveLocation(std::nullopt);
    QDir(folder.path()).mkpath(QStringLiteral("Desktop"));
    QDir(folder.path()).mkpath(QStringLiteral("Chosen"));
  }
  ~AppExportTest() override { app.SetWebExportOtherSaveLocation(mRemembered); }

  QString Path(const QString& name) const { return folder.filePath(name); }

  // Chooses File > Export in the window's menu bar; act works on the dialog it shows.
  void ExportFromMenu(MainWindow& window, const std::function<void(ExportDialog&)>& act) {
    // The menu command goes to the frontmost window.
    window.activateWindow();
    // An ASSERT that fails here leaves this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool seen = false;
    // The timer has to be set before the command is sent: the dialog is modal, so Dispatch does
    // not return until it closes, and the timer fires in the dialog's own event loop.
    QTimer::singleShot(0, &app, [&] {
      auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "no export dialog";
        // Another modal window would keep Dispatch from returning, so it is closed and the test
        // can go on to fail.
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      seen = true;
      act(*dialog);
      // If act leaves the dialog open, it is closed here so that Dispatch returns.
      if (dialog->isVisible()) dialog->DontExportButton()->click();
    });
    Menus::UpdateMenuBar(window.menuBar());
    QAction* item = Menus::Item(&window, QStringLiteral("FileExport"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_TRUE(Menus::Dispatch(item));
    EXPECT_TRUE(seen);
  }

  // The popup's rows as text, top to bottom. A row without text counts too, so in "Desktop", "",
  // "Other..." the last one has index 2.
  static QStringList Rows(const QComboBox& popup) {
    QStringList rows;
    for (int i = 0; i < popup.count(); ++i) rows << popup.itemText(i);
    return rows;
  }

  // Declared before saves, whose initializer asks it for the Desktop path.
  QTemporaryDir folder;
  ScriptedSaveDialogs saves{folder.filePath(QStringLiteral("Desktop"))};
  ScriptedFolderChooser chooser;

 private:
  std::optional<QString> mRemembered;
};

TEST_F(AppExportTest, FileExportWritesAPDFOfTheOpenPuzzle) {
  MainWindow& window = NewWindow();
  // The title is what the test later looks for in the text taken out of the PDF.
  window.EditorPane().TitleEdit(0).SetTextNoTextChange(QStringLiteral("Seaside"), 0);
  saves.WillChoose(Path(QStringLiteral("seaside.pdf")));
  ExportFromMenu(window, [&](ExportDialog& dialog) {
    dialog.ExportList()->setCurrentRow(ExportDialog::PDFPage);
    dialog.ExportButton()->click();
  });
  EXPECT_TRUE(dialogs.Questions().empty()) << "no \"not available\" message";
  const OutsideCheck check = CheckWithOutsidePrograms(Path(QStringLiteral("seaside.pdf")));
  ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  EXPECT_TRUE(check.extractedText.contains(QStringLiteral("Seaside")));
}

TEST_F(AppExportTest, ParentFolderRowsFollowTheDocumentAndTheRememberedFolder) {
  MainWindow& window = NewWindow();
  ExportFromMenu(window, [&](ExportDialog& dialog) {
    QComboBox& popup = *dialog.ParentFolderPop();
    EXPECT_EQ(Rows(popup), (QStringList{"Desktop", "", "Other..."})) << "an unsaved document";
    EXPECT_EQ(popup.currentIndex(), 0);
    // The row's text is a label; the folder to export into is the full path in its data.
    EXPECT_EQ(popup.currentData().toString(), QFileInfo(Path("Desktop")).absoluteFilePath());

    // The chooser is cancelled: nothing is remembered, the Desktop row is chosen again.
    dialog.ExportWebNameField()->setText(QStringLiteral("Sea  Side.v2"));
    chooser.WillCancel();
    popup.setCurrentIndex(2);
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the test sends it itself.
    emit popup.activated(2);
    ASSERT_EQ(chooser.Requests().size(), 1u);
    EXPECT_EQ(chooser.Requests()[0].Title, QStringLiteral("Choose Parent Folder"));
    // The prompt shows the prepared name, not the typed one: "Sea  Side.v2" is put in lower case,
    // its two spaces become one hyphen and its dot an underscore.
    EXPECT_EQ(chooser.Requests()[0].Prompt,
              QStringLiteral("Wordloom will create a new folder \"sea-side_v2\".  Where do you "
                             "want to put it?"));
    EXPECT_EQ(app.WebExportOtherSaveLocation(), std::nullopt);
    EXPECT_EQ(popup.currentText(), QStringLiteral("Desktop"));

    // This time a folder is chosen: it is remembered by the application and takes the place of the
    // Desktop row.
    chooser.WillChoose(Path(QStringLiteral("Chosen")));
    popup.setCurrentIndex(2);
    emit popup.activated(2);
    EXPECT_EQ(app.WebExportOtherSaveLocation(), QFileInfo(Path("Chosen")).absoluteFilePath());
    // The row names the folder it exports into.
    EXPECT_EQ(Rows(popup), (QStringList{"Chosen", "", "Other..."}));
    EXPECT_EQ(popup.currentIndex(), 0);
  });

  // A saved document adds its own folder first, and a later dialog keeps the remembered one.
  window.SetProjectFolder(QFileInfo(Path(QStringLiteral("Desktop/Beach.wlz"))));
  ExportFromMenu(window, [&](ExportDialog& dialog) {
    QComboBox& popup = *dialog.ParentFolderPop();
    EXPECT_EQ(Rows(popup), (QStringList{"Same folder as .wlz file", "Chosen", "", "Other..."}));
    // The document's own folder is chosen at first, although another one is remembered.
    EXPECT_EQ(popup.currentIndex(), 0);
    EXPECT_EQ(popup.currentData().toString(), QFileInfo(Path("Desktop")).absoluteFilePath());
    chooser.WillCancel();
    popup.setCurrentIndex(3);
    emit popup.activated(3);
    // After a cancel the choice goes to the remembered folder in row 1, not back to row 0, where
    // it stood when the dialog opened.
    EXPECT_EQ(popup.currentIndex(), 1) << "the remembered folder's row";
  });
}

TEST_F(AppExportTest, ProjectNameIsTheFieldAsAFolderName) {
  MainWindow& window = NewWindow();
  ExportDialog dialog(window, ExportDialog::WebPage);
  struct Case {
    const char* typed;
    const char* name;
  };
  // Letters go to lower case and a dot becomes an underscore. In "Big  Word Search" the two spaces
  // together become a hyphen while the single one stays. An empty or blank field gives "untitled".
  for (const Case& c : {Case{"My.Puzzle", "my_puzzle"}, Case{"", "untitled"},
                        Case{"   ", "untitled"}, Case{"Big  Word Search", "big-word search"}}) {
    dialog.ExportWebNameField()->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog.GetExportProjectName(), QString::fromLatin1(c.name)) << c.typed;
  }
}

}  // namespace

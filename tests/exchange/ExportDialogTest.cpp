// The export dialog on a real document window: opened by the File menu and the toolbar, its page
// list and what it remembers, the Text and Image pages with the files they write, and the Web
// page with its folder and the settings it stores into the document.
#include "exchange/ExportDialog.h"
#include "exchange/PuzzlePictures.h"

#include "core/MyRandom.h"
#include "framework/Desktop.h"
#include "framework/Menus.h"
#include "model/WLMLiveSettings.h"
#include "prefs/SettingsGlobals.h"
#include "tests/exchange/ExportFixture.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"
#include "tests/support/WhenModalUp.h"
#include "web/WLMLiveHelp.h"
#include "web/WLMLiveSettingsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {

// Gives the file's bytes, or an empty array when it cannot be opened. A missing file and an empty
// one look the same here, so a test that must tell them apart also asks whether the file exists.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportDialogTest : public ExportFixture {
 protected:
  // Runs the command, lets act work on the export dialog it shows and makes sure it closes.
  void WhileDialogOpen(const std::function<void()>& command,
                       const std::function<void(ExportDialog&)>& act) {
    bool seen = false;
    // Set before the command runs, because the command does not return while the modal dialog is
    // up; the timer fires inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "no export dialog";
        // A different modal window would hold up the command for good, so it is closed after the
        // failure is noted.
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      seen = true;
      act(*dialog);
      // Tests whose act leaves the dialog open end it as Cancel would, and the page it closes on
      // is then remembered.
      if (dialog->isVisible()) dialog->DontExportButton()->click();
    });
    command();
    EXPECT_TRUE(seen);
  }

  // Sends the File menu's command straight to the window's handlers, without a menu item.
  void FromMenu(const std::function<void(ExportDialog&)>& act) {
    WhileDialogOpen([this] { EXPECT_TRUE(MenuHandlers::Of(window.get()).Handle("FileExport")); }, act);
  }

  // The row of the page list, which shows that page.
  static void ChoosePage(ExportDialog& dialog, int page) { dialog.ExportList()->setCurrentRow(page); }

  ExportDialogs service;
  Seam::StandIn<ExportDialogService> installed{service};
};

TEST_F(ExportDialogTest, OpensAsASheetWithItsPagesAsDesigned) {
  MakeSmallCrossword();
  FromMenu([&](ExportDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export"));
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog.parentWidget(), window.get());
    EXPECT_EQ(dialog.ExportPanel()->currentIndex(), ExportDialog::ImagePage);
    // Pages 0 and 2 are Image and PDF, the two with a scope menu and a choice between puzzle and
    // answers.
    for (int page : {0, 2}) {
      EXPECT_EQ(dialog.ExportScope(page)->currentText(), QStringLiteral("Whole Puzzle"));
      EXPECT_TRUE(dialog.PuzzleChoice(page)->isChecked());
      EXPECT_FALSE(dialog.AnswerChoice(page)->isChecked());
    }
    // Row 1 is the delimited format with the clue first, so the delimiter controls start enabled.
    EXPECT_EQ(dialog.FormatPopup()->currentIndex(), 1);
    EXPECT_TRUE(dialog.DelimiterGroup()->isEnabled());
    EXPECT_EQ(dialog.DelimiterPopup()->currentText(), QStringLiteral("Tab"));
    // The Tab row shows no field of its own, and the menu keeps its full width.
    ChoosePage(dialog, ExportDialog::TextPage);
    EXPECT_TRUE(dialog.OtherDelimiterField()->isHidden());
    EXPECT_FALSE(dialog.OtherDelimiterField()->isEnabled());
    EXPECT_EQ(dialog.OtherDelimiterField()->text(), QString());
    // A disabled and hidden field must not hold the keyboard focus.
    EXPECT_NE(QApplication::focusWidget(), dialog.OtherDelimiterField());
    EXPECT_EQ(dialog.DelimiterPopup()->width(), dialog.EncodingPopup()->width());
    // The three menus stand one above the other, in one column.
    const auto leftOnPage = [](const QWidget* menu) { return menu->mapTo(menu->window(), QPoint()).x(); };
    EXPECT_EQ(leftOnPage(dialog.DelimiterPopup()), leftOnPage(dialog.FormatPopup()));
    EXPECT_EQ(leftOnPage(dialog.EncodingPopup()), leftOnPage(dialog.FormatPopup()));
    ChoosePage(dialog, ExportDialog::ImagePage);
    EXPECT_EQ(dialog.EncodingPopup()->currentText(), QStringLiteral("Unicode (UTF-8)"));
    EXPECT_EQ(dialog.PDFExplanation()->text(),
              QStringLiteral("NOTE: This PDF Export is not an exact replica of the puzzle, but "
                             "rather a close approximation.  For a better PDF export you should "
                             "choose \"Print to File (PDF)\" as the printer in the Print Dialog."));
    EXPECT_EQ(dialog.ExportWebNameField()->text(), QStringLiteral("Animals")) << "the suggested name";
    EXPECT_TRUE(dialog.ExportButton()->isDefault());

    // Formats other than the delimited ones have no delimiter.
    dialog.FormatPopup()->setCurrentIndex(4);
    EXPECT_FALSE(dialog.DelimiterGroup()->isEnabled());

    // A click below the rows clears the selection; the page shown stays chosen.
    ChoosePage(dialog, ExportDialog::PDFPage);
    // In a Qt list the current row and the selection are separate. The page follows the current
    // row, so clearing the selection must leave both the row and the page as they were.
    dialog.ExportList()->clearSelection();
    EXPECT_EQ(dialog.ExportList()->currentRow(), ExportDialog::PDFPage);
    EXPECT_EQ(dialog.ExportPanel()->currentIndex(), ExportDialog::PDFPage);

    // Keeps the addresses that would be opened, so the help page can be checked by its path.
    RecordingDesktop desktop;
    dialog.HelpButton()->click();
    ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
    EXPECT_EQ(desktop.OpenedUrls()[0].path(), QStringLiteral("/wordloom/help/topics/exporting.html"));
    EXPECT_TRUE(dialog.isVisible()) << "help leaves the dialog open";
  });

  // A stored project name is the one the Web page shows.
  DocumentWebSettings web = window->GetWebSettings();
  // Stored before the second dialog is made, whose name field is expected to show it in place of
  // the name suggested from the title.
  web.mName = QStringLiteral("zoo-web");
  window->SetWebSettings(web);
  // There is no page 9, so the dialog opens on the Image page.
  ExportDialog dialog(*window, 9);
  EXPECT_EQ(dialog.ExportWebNameField()->text(), QStringLiteral("zoo-web"));
  EXPECT_EQ(dialog.ExportPanel()->currentIndex(), ExportDialog::ImagePage) << "a page beyond the last";
}

TEST_F(ExportDialogTest, TheListAndTheFieldsAreNamedByWhatTheyShowOrTheirLabels) {
  ExportDialog dialog(*window, ExportDialog::ImagePage);
  EXPECT_EQ(AccessibleControlsCheck::Reading(dialog.ExportList()), "List: Export As");
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog.ExportList());
  QStringList rows;
  // Names are read through the accessibility interface, as a screen reader gets them, and in the
  // order of the rows.
  for (int row = 0; row < list->childCount(); ++row) rows << list->child(row)->text(QAccessible::Name);
  EXPECT_EQ(rows, (QStringList{"Image", "Text", "PDF", "Web", "Puzzle File"}));
  EXPECT_EQ(AccessibleControlsCheck::Reading(dialog.HelpButton()), "Button: Help");
  EXPECT_EQ(AccessibleControlsCheck::Reading(dialog.ExportWebNameField()), "EditableText: Puzzle Name");
  EXPECT_EQ(AccessibleControlsCheck::Reading(dialog.OtherDelimiterField()), "EditableText: Other Delimiter");
  // Popups read as their choice; the labels beside them name them.
  const std::pair<QComboBox*, const char*> popups[] = {{dialog.ExportScope(0), "Export"},
                                                       {dialog.FormatPopup(), "Format"},
                                                       {dialog.DelimiterPopup(), "Delimiter"},
                                                       {dialog.EncodingPopup(), "Text Encoding"},
                                                       {dialog.ParentFolderPop(), "Save Puzzle to"},
                                                       {dialog.PuzzleFileFormatPopup(), "Format"}};
  // The name comes from the label beside the popup. Two popups are called "Format", one on the
  // Text page and one on the Puzzle File page.
  for (const auto& [popup, name] : popups) EXPECT_EQ(popup->accessibleName(), name);
}

// The page is stored on the window when the dialog closes, whether by Don't Export, by a cancelled
// file dialog or by the toolbar's dialog, and the next dialog from the menu opens on it.
TEST_F(ExportDialogTest, TheWindowRemembersThePageTheDialogClosedOn) {
  MakeSmallCrossword();
  FromMenu([&](ExportDialog& dialog) {
    EXPECT_EQ(dialog.ExportPanel()->currentIndex(), ExportDialog::ImagePage) << "a new window's";
    ChoosePage(dialog, ExportDialog::PDFPage);
    dialog.DontExportButton()->click();
  });
  EXPECT_EQ(window->LastExportPanel(), ExportDialog::PDFPage) << "Cancel remembers it too";
  FromMenu([&](ExportDialog& dialog) {
    EXPECT_EQ(dialog.ExportPanel()->currentIndex(), ExportDialog::PDFPage);
    ChoosePage(dialog, ExportDialog::TextPage);
    // The answer for the file dialog is set before the click, since the click itself brings that
    // dialog up.
    saves.WillCancel();
    dialog.ExportButton()->click();
    EXPECT_FALSE(dialog.isVisible()) << "a cancelled file dialog still closes the dialog";
  });
  EXPECT_EQ(window->LastExportPanel(), ExportDialog::TextPage);

  // The toolbar's Export item opens the Web page every time.
  WhileDialogOpen([&] { window->HandleExport(3); }, [&](ExportDialog& dialog) {
    EXPECT_EQ(dialog.ExportPanel()->currentIndex(), ExportDialog::WebPage);
    ChoosePage(dialog, ExportDialog::ImagePage);
  });
  EXPECT_EQ(window->LastExportPanel(), ExportDialog::ImagePage);
}

TEST_F(ExportDialogTest, PDFPageExportsTheChosenScopeAndKey) {
  MakeSmallCrossword();
  saves.WillChoose(Path(QStringLiteral("grid.pdf")));
  FromMenu([&](ExportDialog& dialog) {
    ChoosePage(dialog, ExportDialog::PDFPage);
    // Row 1 of the scope menu is the grid alone.
    dialog.ExportScope(2)->setCurrentIndex(1);
    dialog.AnswerChoice(2)->setChecked(true);
    dialog.ExportButton()->click();
  });
  ASSERT_EQ(saves.Requests().size(), 1u);
  // Exporting the answers adds "-key" to the name suggested from the title.
  EXPECT_EQ(saves.Requests()[0].SuggestedName, QStringLiteral("Animals-key.pdf"));
  EXPECT_TRUE(ReadAll(Path(QStringLiteral("grid.pdf"))).startsWith("%PDF-1.4"));
}

// --- Puzzle File page

TEST_F(ExportDialogTest, PuzzleFilePageWritesTheChosenFormatUnderTheTitlesNameOrSaysWhyNot) {
  MakeSmallCrossword();
  struct Case {
    int row;
    const char* chosen;
    const char* written;
    const char* suggested;
    const char* startsWith;
  };
  // Each row gives the menu row, the name typed in the save dialog, the file expected on disk, the
  // suggested name and the start of its contents. In the second row the typed name has no
  // extension, so "animals" is written as "animals.puz".
  const Case cases[] = {
      {0, "animals.ipuz", "animals.ipuz", "Animals.ipuz", "{"},
      {1, "animals", "animals.puz", "Animals.puz", ""},
      {2, "animals.xd", "animals.xd", "Animals.xd", "Title: Animals"},
      {3, "animals.jpz", "animals.jpz", "Animals.jpz", "<?xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ExportDialog dialog(*window, ExportDialog::PuzzleFilePage);
    dialog.PuzzleFileFormatPopup()->setCurrentIndex(c.row);
    saves.WillChoose(Path(QLatin1String(c.chosen)));
    dialog.ExportButton()->click();
    EXPECT_EQ(saves.Requests().back().SuggestedName, QLatin1String(c.suggested));
    const QByteArray bytes = ReadAll(Path(QLatin1String(c.written)));
    // For the .puz row this is the check that counts: its expected start is empty, and any
    // contents start with that.
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith(c.startsWith));
  }
  EXPECT_TRUE(dialogs.Questions().empty());

  // A word search in Across Lite: told why, nothing written.
  State().mPuzzleType = PuzzleState::WordSearch;
  ExportDialog dialog(*window, ExportDialog::PuzzleFilePage);
  // Row 1 is the .puz format, which takes crosswords only, and the puzzle has just been made a
  // word search.
  dialog.PuzzleFileFormatPopup()->setCurrentIndex(1);
  saves.WillChoose(Path(QStringLiteral("search.puz")));
  dialog.ExportButton()->click();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("search.puz"))));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  // The two invisible characters around the name are Unicode isolates: they keep a file name
  // written right to left from disturbing the order of the sentence around it.
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            QStringLiteral("The puzzle file \"\u2068search.puz\u2069\" was not written."));
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Explanation.contains(QStringLiteral("crosswords only")));
}

// --- Text page

class TextExportTest : public ExportDialogTest {
 protected:
  // Exports through the dialog's own Export button and gives the file's bytes.
  QByteArray Export(ExportDialog& dialog, int format, int encoding, const QString& name) {
    // The page and both menus are set and the file dialog's answer is queued before the click,
    // which exports at once.
    ChoosePage(dialog, ExportDialog::TextPage);
    dialog.FormatPopup()->setCurrentIndex(format);
    dialog.EncodingPopup()->setCurrentIndex(encoding);
    saves.WillChoose(Path(name));
    dialog.ExportButton()->click();
    // Reads exactly the name passed in. If the export adds an extension, this gives empty bytes
    // and the test must read the real file itself.
    return ReadAll(Path(name));
  }

  QString LastSuggestedName() const { return saves.Requests().back().SuggestedName; }

  // Rows of the encoding menu, as passed to Export.
  static constexpr int kMacRoman = 0, kWindows = 1, kUTF16 = 2, kUTF8 = 3;
};

TEST_F(TextExportTest, DelimitedFormatsQuoteWhatTheDelimiterOrALineEndWouldSplit) {
  SetTitle(QStringLiteral("Quotes"));
  // Holds both a quotation mark and a comma; the next clue holds a carriage return, which is
  // written as a line feed.
  AddClue(QStringLiteral("He said \"hi\", then left"), QStringLiteral("GREETING"));
  AddClue(QStringLiteral("Two\rlines"), QStringLiteral("PAIR"));
  AddClue(QStringLiteral("Plain"), QString());

  FromMenu([&](ExportDialog& dialog) {
    dialog.DelimiterPopup()->setCurrentIndex(1);  // Comma
    // The comma and the marks cause the first clue to be quoted, with each mark doubled, and the
    // line end does so for the second. The third has no answer, so its row ends right after the
    // comma.
    EXPECT_EQ(Export(dialog, 1, kMacRoman, QStringLiteral("clues.csv")),
              QByteArray("\"He said \"\"hi\"\", then left\",GREETING\n\"Two\nlines\",PAIR\nPlain,\n"));
    EXPECT_EQ(LastSuggestedName(), QStringLiteral("Quotes Export.csv"));
    EXPECT_EQ(saves.Requests().back().Title, QStringLiteral("Export Puzzle Text"));
    EXPECT_EQ(saves.Requests().back().FileTypes, QStringLiteral("CSV (*.csv)"));
  });
  FromMenu([&](ExportDialog& dialog) {
    // With a tab, a comma is plain text; answer first.
    EXPECT_EQ(Export(dialog, 2, kMacRoman, QStringLiteral("tab.txt")),
              QByteArray("GREETING\t\"He said \"\"hi\"\", then left\"\nPAIR\t\"Two\nlines\"\n\tPlain\n"));
    EXPECT_EQ(LastSuggestedName(), QStringLiteral("Quotes Export.txt"));
    EXPECT_EQ(saves.Requests().back().FileTypes, QStringLiteral("Text (*.txt)"));
  });
  FromMenu([&](ExportDialog& dialog) {
    // The same clue is written bare where only clues are written.
    EXPECT_EQ(Export(dialog, 4, kMacRoman, QStringLiteral("clues.txt")),
              QByteArray("He said \"hi\", then left\nTwo\nlines\nPlain\n"));
  });
  FromMenu([&](ExportDialog& dialog) {
    dialog.DelimiterPopup()->setCurrentIndex(1);
    // The returned bytes are not used: the name has no extension, so the file to read is
    // "answers.txt". The clue without an answer still gets its own, empty, line.
    Export(dialog, 3, kMacRoman, QStringLiteral("answers"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("answers.txt"))), QByteArray("GREETING\nPAIR\n\n"))
        << "a comma gives .csv only to the delimited formats";
    EXPECT_EQ(LastSuggestedName(), QStringLiteral("Quotes Export.txt"));
  });
}

TEST_F(TextExportTest, TheOtherDelimiterKeepsTheLastTextTyped) {
  ExportDialog dialog(*window, ExportDialog::TextPage);
  EXPECT_EQ(dialog.GetDelimiter(), QStringLiteral("\t"));
  dialog.DelimiterPopup()->setCurrentIndex(2);
  EXPECT_TRUE(dialog.OtherDelimiterField()->isEnabled());
  // While Other is chosen but nothing has been typed, the delimiter in use before stands in for
  // it.
  EXPECT_EQ(dialog.GetDelimiter(), QStringLiteral("\t")) << "nothing typed yet";
  dialog.OtherDelimiterField()->setText(QStringLiteral(" | "));
  EXPECT_EQ(dialog.GetDelimiter(), QStringLiteral(" | "));
  dialog.DelimiterPopup()->setCurrentIndex(1);
  EXPECT_FALSE(dialog.OtherDelimiterField()->isEnabled());
  // Leaving Other empties the field on screen but not the text kept behind it, which comes back
  // when Other is chosen again.
  EXPECT_TRUE(dialog.OtherDelimiterField()->text().isEmpty());
  EXPECT_EQ(dialog.GetDelimiter(), QStringLiteral(","));
  dialog.DelimiterPopup()->setCurrentIndex(2);
  EXPECT_EQ(dialog.OtherDelimiterField()->text(), QStringLiteral(" | ")) << "shown again";
  dialog.OtherDelimiterField()->clear();
  // An empty delimiter could not separate fields, so the last text typed stays in force although
  // the field is empty.
  EXPECT_EQ(dialog.GetDelimiter(), QStringLiteral(" | ")) << "emptying keeps the last one";

  // A typed comma is a comma: the delimited export is CSV.
  dialog.OtherDelimiterField()->setText(QStringLiteral(","));
  AddClue(QStringLiteral("a"), QStringLiteral("b"));
  saves.WillChoose(Path(QStringLiteral("other")));
  // The file type follows the delimiter itself, not the menu row: the row is still Other, and the
  // name gets .csv because the text typed is a comma.
  dialog.XPortText(true, ImportExportModule::DelimitedClueAnswer, TextEncoding::UTF8);
  EXPECT_EQ(LastSuggestedName(), QStringLiteral("Untitled Puzzle Export.csv"));
  EXPECT_EQ(ReadAll(Path(QStringLiteral("other.csv"))), QByteArray("\xEF\xBB\xBF" "a,b\n"));
}

TEST_F(TextExportTest, EachEncodingHasItsBytesAndOnlyUnicodeHasAMark) {
  // These two characters have different bytes in each of the four encodings, so a mix-up of
  // encodings shows. The euro sign, for example, is DB in Mac OS Roman and 80 in Windows Latin 1.
  AddClue(QStringLiteral("Caf\u00e9"), QStringLiteral("\u20ac"));
  struct Case {
    int row;
    QByteArray expected;
  };
  // The UTF-16 bytes need their length given, because they contain zeros at which a plain string
  // would end: two for the mark and two for each of seven characters make 16.
  for (const Case& c : {Case{kMacRoman, QByteArray("Caf\x8E\t\xDB\n")},
                        Case{kWindows, QByteArray("Caf\xE9\t\x80\n")},
                        Case{kUTF8, QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9\t\xE2\x82\xAC\n")},
                        Case{kUTF16, QByteArray("\xFF\xFE" "C\0a\0f\0\xE9\0\t\0\xAC\x20\n\0", 16)}}) {
    ExportDialog dialog(*window, ExportDialog::TextPage);
    const QString name = QStringLiteral("encoding%1.txt").arg(c.row);
    EXPECT_EQ(Export(dialog, 1, c.row, name), c.expected) << c.row;
  }

  // An empty word list: the mark alone, or nothing.
  State().mMasterClues.clear();
  ExportDialog dialog(*window, ExportDialog::TextPage);
  EXPECT_EQ(Export(dialog, 3, kUTF8, QStringLiteral("empty8.txt")), QByteArray("\xEF\xBB\xBF"));
  // An empty result alone would not show that a file was written, so its existence is checked
  // separately here and for the Windows export below.
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("empty8.txt"))));
  EXPECT_EQ(Export(dialog, 3, kWindows, QStringLiteral("emptyW.txt")), QByteArray());
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("emptyW.txt"))));
}

TEST_F(TextExportTest, LettersAnEncodingLacksAreCountedAndTheEncodingsThatKeepThemNamed) {
  struct Case {
    const char* clue;
    int row;
    QByteArray expected;
    const char* message;  // empty: no notice
    const char* explanation;
  };
  const Case cases[] = {
      {"Za\u017c\u00f3\u0142\u0107", kMacRoman, "Za?\x97??\tX\n",
       "The text was exported, but 3 characters could not be written in Mac Standard (Mac OS "
       "Roman): each was written as \"?\".",
       "Unicode (UTF-16) and Unicode (UTF-8) would keep every character of this text."},
      {"\u0160koda", kMacRoman, "?koda\tX\n",
       "The text was exported, but 1 character could not be written in Mac Standard (Mac OS "
       "Roman): it was written as \"?\".",
       "Windows Standard (Windows Latin 1), Unicode (UTF-16) and Unicode (UTF-8) would keep every "
       "character of this text."},
      {"\u0391\u03b8\u03ae\u03bd\u03b1?", kWindows, "??????\tX\n",
       "The text was exported, but 5 characters could not be written in Windows Standard (Windows "
       "Latin 1): each was written as \"?\".",
       "Unicode (UTF-16) and Unicode (UTF-8) would keep every character of this text."},
      {"\u0160koda", kWindows, "\x8Akoda\tX\n", "", ""},
      {"Za\u017c\u00f3\u0142\u0107", kUTF8, "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\tX\n", "", ""},
  };
  // Numbers the files, so that no case reads what an earlier one wrote.
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clue);
    State().mMasterClues.clear();
    AddClue(QString::fromUtf8(c.clue), QStringLiteral("X"));
    // The recorded questions add up over the cases, so each case compares with the count before
    // its export.
    const size_t before = dialogs.Questions().size();
    ExportDialog dialog(*window, ExportDialog::TextPage);
    EXPECT_EQ(Export(dialog, 1, c.row, QStringLiteral("lost%1.txt").arg(++file)), c.expected)
        << "written as asked";
    // A case without a message must add no question; the lines below would look for one that is
    // not there.
    if (*c.message == 0) {
      EXPECT_EQ(dialogs.Questions().size(), before);
      continue;
    }
    ASSERT_EQ(dialogs.Questions().size(), before + 1);
    EXPECT_EQ(dialogs.Questions().back().Dialog.Message, QString::fromUtf8(c.message));
    EXPECT_EQ(dialogs.Questions().back().Dialog.Explanation, QString::fromUtf8(c.explanation));
  }
}

TEST_F(TextExportTest, SuggestedNamesKeepTheTitlesLettersOfEveryScript) {
  const QString title = QString::fromUtf8(
      "Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144 \u0391\u03b8\u03ae\u03bd\u03b1");
  struct Case {
    const char* title;
    const char* text;  // the text export's name
    const char* pdf;   // the PDF export's name
  };
  // Kept in a variable because the table below stores a pointer into its bytes; a temporary would
  // be gone by the time the loop reads it.
  const QByteArray polishGreek = title.toUtf8();
  // Empty names mean that the title is used unchanged before the ending. Otherwise the question
  // mark, the leading dot and the outer blanks are dropped, and the two blanks inside the last
  // title become one.
  const Case cases[] = {
      {polishGreek.constData(), "", ""},
      {"Why? ", "Why Export.txt", "Why.pdf"},
      {"  .hidden  title ", "hidden title Export.txt", "hidden title.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetTitle(QString::fromUtf8(c.title));
    const QString text = *c.text ? QString::fromUtf8(c.text) : title + QStringLiteral(" Export.txt");
    const QString pdf = *c.pdf ? QString::fromUtf8(c.pdf) : title + QStringLiteral(".pdf");
    ExportDialog dialog(*window, ExportDialog::TextPage);
    // The suggested name is recorded even when the dialog is cancelled, so no file is needed. Each
    // export takes one queued answer, which is why the second one is queued again below.
    saves.WillCancel();
    dialog.XPortText(true, ImportExportModule::CluesOnly, TextEncoding::UTF8);
    EXPECT_EQ(LastSuggestedName(), text);
    saves.WillCancel();
    ImportExportModule::XPortPDF(*window, std::nullopt, 0, false);
    EXPECT_EQ(LastSuggestedName(), pdf);
  }
}

TEST_F(TextExportTest, GridAndPreviewFormats) {
  // A crossword three cells wide and two high: letters are never written.
  SizeGrid(2, 1);
  State().mWordGrid.At(0, 0)->c = QStringLiteral("A");
  State().mWordGrid.At(1, 0)->c = QStringLiteral("B");
  ExportDialog dialog(*window, ExportDialog::TextPage);
  // Each of the two cells with a letter becomes a blank and each empty cell an "@", with a line
  // end after each row.
  EXPECT_EQ(dialog.WordGridAsText(), QStringLiteral("  @\n@@@\n"));

  // A word search keeps its letters and fills the rest the same way every time.
  State().mPuzzleType = 1;
  Settings().mWordSearchRandomSeed = 77;
  const QString first = dialog.WordGridAsText();
  // Moves the shared random source between the two calls. The texts can agree only if the filling
  // letters depend on the stored seed and not on where that source stands.
  Globals::gRandom->Randomize();
  EXPECT_EQ(dialog.WordGridAsText(), first);
  // Two rows of three letters, each with a line end: 2 x (3 + 1) = 8.
  ASSERT_EQ(first.size(), 8);
  EXPECT_EQ(first.left(2), QStringLiteral("AB"));
  EXPECT_EQ(first.at(3), QLatin1Char('\n'));
  EXPECT_EQ(Export(dialog, 5, kMacRoman, QStringLiteral("grid.txt")), first.toLatin1());
  EXPECT_EQ(LastSuggestedName(), QStringLiteral("Untitled Puzzle Export.txt"));

  // The page as text, with the answers.
  State().mPuzzleType = 0;
  SetTitle(QStringLiteral("Zoo"));
  // Format 0 writes the page as it is laid out, which begins with the title.
  const QByteArray preview = Export(dialog, 0, kMacRoman, QStringLiteral("preview.txt"));
  EXPECT_TRUE(preview.startsWith("Zoo\n")) << preview.constData();
}

// A bidi-aware viewer (an editor, a browser) shows each row of a right-to-left word search's
// grid as the preview does: its first cell at the left and the rest in order.
TEST_F(TextExportTest, AGridOfRightToLeftLettersIsShownInThePreviewsOrder) {
  // The arguments are the last column and the last row, so the grid is four cells wide and three
  // high.
  SizeGrid(3, 2);
  State().mPuzzleType = 1;
  // One row is all Hebrew, one mixes Hebrew and Latin letters, and one is all Latin, so the order
  // is tested with full, partial and no reordering by the viewer.
  const QString rows[] = {QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("\u05d0B\u05d2D"),
                          QStringLiteral("WORD")};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) State().mWordGrid.At(x, y)->c = rows[y].at(x);
  // Where each character of a line stands once laid out, its direction taken from the text.
  const auto leadingEdges = [](const QString& line) {
    // The text is laid out by Qt with the direction worked out from the text itself, as a viewer
    // would do it, and the place of each character is then asked of the finished line.
    QTextLayout layout(line, QFont(QStringLiteral("DejaVu Sans")));
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(10000);
    layout.endLayout();
    std::vector<std::pair<QChar, qreal>> edges;
    // Characters of the format category, such as direction marks, are invisible and are no cells.
    // They stay in the laid-out line, where they have their effect, but are left out of the list.
    for (int i = 0; i < line.size(); ++i)
      if (line.at(i).category() != QChar::Other_Format) edges.emplace_back(line.at(i), laid.cursorToX(i));
    return edges;
  };
  ExportDialog dialog(*window, ExportDialog::TextPage);
  // Just the Unicode encodings are tried, since neither of the other two has Hebrew letters.
  for (const int encoding : {kUTF8, kUTF16}) {
    SCOPED_TRACE(encoding);
    const QByteArray bytes = Export(dialog, 5, encoding, QStringLiteral("grid%1.txt").arg(encoding));
    // The decoder takes the byte order mark off, so the first line begins with the row itself.
    QStringDecoder decoder(encoding == kUTF8 ? QStringConverter::Utf8 : QStringConverter::Utf16);
    const QStringList lines = QString(decoder.decode(bytes)).split(QLatin1Char('\n'));
    // Three rows, each ended by a line feed, split into four pieces, the last one empty.
    ASSERT_EQ(lines.size(), 4);
    for (int y = 0; y < 3; ++y) {
      SCOPED_TRACE(y);
      const auto edges = leadingEdges(lines[y]);
      ASSERT_EQ(edges.size(), 4u);
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(edges[size_t(x)].first, rows[y].at(x));
        if (x > 0) {
          // Each cell must stand to the right of the one before it. In a plain Hebrew line the
          // positions would run the other way.
          EXPECT_GT(edges[size_t(x)].second, edges[size_t(x) - 1].second) << "cell " << x;
        }
      }
    }
    EXPECT_EQ(lines[2], QStringLiteral("WORD")) << "a row of left-to-right letters is written as it is";
  }
}

TEST_F(TextExportTest, AFileThatCannotBeCreatedIsReported) {
  AddClue(QStringLiteral("a"), QStringLiteral("b"));
  ExportDialog dialog(*window, ExportDialog::TextPage);
  // The folder in this name does not exist and the export does not create it, so opening the file
  // fails.
  Export(dialog, 1, kUTF8, QStringLiteral("missing folder/clues.txt"));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            QStringLiteral("The text file \"\u2068clues.txt\u2069\" could not be written."));
  EXPECT_FALSE(dialogs.Questions()[0].Dialog.Explanation.isEmpty());
}

// --- Image page

class PictureExportTest : public ExportDialogTest {
 protected:
  // The flag is global, so its value is kept and put back by the destructor. Most picture tests
  // need it on; one turns it off to reach the fallback.
  PictureExportTest() : mWasInstalled(Globals::gQuicktimeImageInstalled) {
    Globals::gQuicktimeImageInstalled = true;
  }
  ~PictureExportTest() override { Globals::gQuicktimeImageInstalled = mWasInstalled; }

  // Reads a picture back and, when asked, tells which format the file has. A file that cannot be
  // read gives a null image.
  static QImage Read(const QString& path, QByteArray* format = nullptr) {
    QImageReader reader(path);
    if (format) *format = reader.format();
    return reader.read();
  }

 private:
  bool mWasInstalled;
};

TEST_F(PictureExportTest, GridPictureIsTheGridAtOnePixelAPoint) {
  SizeGrid(24, 16);
  MakeSmallCrossword();
  Settings().mBlockWidth = 22;
  Settings().mBlockHeight = 22;
  saves.WillChoose(Path(QStringLiteral("grid.jpg")));
  FromMenu([&](ExportDialog& dialog) {
    // Row 1 of the scope menu exports the grid without the rest of the page.
    dialog.ExportScope(0)->setCurrentIndex(1);
    dialog.ExportButton()->click();
  });
  ASSERT_EQ(saves.Requests().size(), 1u);
  EXPECT_EQ(saves.Requests()[0].SuggestedName, QStringLiteral("Animals.png"));
  EXPECT_TRUE(saves.Requests()[0].FileTypes.startsWith(QStringLiteral("PNG (*.png);;JPG (*.jpg *.jpeg)")));
  QByteArray format;
  const QImage jpeg = Read(Path(QStringLiteral("grid.jpg")), &format);
  EXPECT_EQ(format, QByteArray("jpeg")) << "the name's extension chooses the format";
  // 25 columns and 17 rows of 22 points each: 25 x 22 = 550 and 17 x 22 = 374, one pixel for a
  // point.
  EXPECT_EQ(jpeg.size(), QSize(550, 374));

  // A name of no picture format becomes a PNG.
  ExportDialog dialog(*window, ExportDialog::ImagePage);
  saves.WillChoose(Path(QStringLiteral("grid.txt")));
  dialog.XPortBitmap(1, false);
  // The chosen name's ending is replaced, not added to: the picture is in grid.png and nothing is
  // written under the typed name.
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("grid.txt"))));
  const QImage png = Read(Path(QStringLiteral("grid.png")), &format);
  EXPECT_EQ(format, QByteArray("png"));
  EXPECT_EQ(png.size(), QSize(550, 374));
  // 72 dots per inch is 72 / 0.0254 = 2834.6 dots per meter, rounded up to 2835.
  EXPECT_EQ(png.dotsPerMeterX(), 2835) << "72 dots per inch";
}

TEST_F(PictureExportTest, WholePuzzleIsOnePaperWideAndAllPagesTallAndTheKeyShowsAnswers) {
  MakeSmallCrossword();
  // As if the preview had last laid out three pages.
  window->LayoutResults().mPuzzlePageCount = 3;
  Settings().mAnswersVisible = false;
  ExportDialog dialog(*window, ExportDialog::ImagePage);
  saves.WillChoose(Path(QStringLiteral("puzzle.png")));
  dialog.XPortBitmap(0, false);
  // The page count is the one of the last drawing, which the export itself is.
  EXPECT_EQ(window->LayoutResults().mPuzzlePageCount, 1);
  // The first export has set the count back to 1, so it is set to 3 again. Otherwise the key would
  // come out one page tall and could not be compared with the puzzle.
  window->LayoutResults().mPuzzlePageCount = 3;
  saves.WillChoose(Path(QStringLiteral("key.png")));
  dialog.XPortBitmap(0, true);
  EXPECT_EQ(saves.Requests()[1].SuggestedName, QStringLiteral("Animals-key.png"));

  const QImage puzzle = Read(Path(QStringLiteral("puzzle.png")));
  const QImage key = Read(Path(QStringLiteral("key.png")));
  const PageSetup& page = window->GetPageSetup();
  EXPECT_EQ(puzzle.size(), QSize(page.PageWidth(), page.PageHeight() * 3));
  // Images of different sizes are unequal anyway, so the sizes must agree before the comparison
  // further down can say something about the answers.
  ASSERT_EQ(key.size(), puzzle.size());
  // Each page keeps its margins white: the drawing starts inside them.
  const auto blank = [&puzzle](const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (puzzle.pixelColor(x, y) != Qt::white) return false;
    return true;
  };
  EXPECT_TRUE(blank(QRect(0, 0, page.PageWidth(), page.TopMargin())));
  EXPECT_TRUE(blank(QRect(0, 0, page.LeftMargin(), puzzle.height())));
  EXPECT_FALSE(blank(QRect(page.LeftMargin(), page.TopMargin(), page.mWidth, page.mHeight)));
  EXPECT_NE(key, puzzle) << "the key has letters in its grid";
  // The key shows the answers for its own drawing alone and leaves the document's setting off.
  EXPECT_FALSE(Settings().mAnswersVisible);
}

// A picture for print is the screen's picture drawn with more dots, its resolution written in
// it, from the Image page and from the plain function alike; the screen's stays the default.
TEST_F(PictureExportTest, APictureForPrintIsTheScreensPictureWithMoreDots) {
  SizeGrid(12, 8);
  MakeSmallCrossword();
  // A whole page at 600 dots per inch is more than the reader takes by default.
  const int allocationLimit = QImageReader::allocationLimit();
  // The limit is in megabytes and holds for the whole program, so the guard on the next line puts
  // it back even when an ASSERT ends the test early.
  QImageReader::setAllocationLimit(512);
  const auto restored = qScopeGuard([allocationLimit] { QImageReader::setAllocationLimit(allocationLimit); });
  ExportDialog dialog(*window, ExportDialog::ImagePage);
  ASSERT_EQ(dialog.PictureResolution()->currentText(), QStringLiteral("72 dpi"));
  ASSERT_EQ(dialog.PictureResolution()->count(), 4);
  // Layout 0 is the whole page and 1 the grid alone, the same numbers as the rows of the scope
  // menu.
  for (const int32_t layout : {0, 1}) {
    SCOPED_TRACE(layout);
    const QString screen = Path(QStringLiteral("screen%1.png").arg(layout));
    // The braces hold the layout, whether answers are shown and the dots per inch. An empty string
    // in return means that the picture was written; otherwise it says what went wrong.
    ASSERT_EQ(WritePuzzlePicture(*window, {layout, true, 72}, screen), QString());
    const QImage atScreen = Read(screen);
    struct Case {
      int dotsPerInch;
      int dotsPerMeter;
    };
    // The second number is the first divided by 0.0254 and rounded: 150 gives 5905.5, written as
    // 5906, and 300 gives 11811.
    for (const Case c : {Case{150, 5906}, Case{300, 11811}, Case{600, 23622}}) {
      SCOPED_TRACE(c.dotsPerInch);
      const QString path = Path(QStringLiteral("print%1-%2.png").arg(layout).arg(c.dotsPerInch));
      // The middle resolution goes through the dialog and the others through the plain function,
      // so both ways are held to the same checks.
      if (c.dotsPerInch == 300) {
        saves.WillChoose(path);
        dialog.ExportScope(0)->setCurrentIndex(layout);
        dialog.AnswerChoice(0)->setChecked(true);
        dialog.PictureResolution()->setCurrentText(QStringLiteral("300 dpi"));
        dialog.ExportButton()->click();
      } else {
        ASSERT_EQ(WritePuzzlePicture(*window, {layout, true, c.dotsPerInch}, path), QString());
      }
      const QImage forPrint = Read(path);
      ASSERT_FALSE(forPrint.isNull());
      // At 150 dots per inch a side of 720 pixels becomes 720 x 150 / 72 = 1500.
      EXPECT_EQ(forPrint.size(), atScreen.size() * c.dotsPerInch / 72);
      EXPECT_EQ(forPrint.dotsPerMeterX(), c.dotsPerMeter);
      EXPECT_EQ(forPrint.dotsPerMeterY(), c.dotsPerMeter);
      // Brought down to the screen's dots, it shows what the screen's picture shows.
      const QImage down = forPrint.scaled(atScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      int differing = 0;
      int inked = 0;
      for (int y = 0; y < atScreen.height(); ++y) {
        for (int x = 0; x < atScreen.width(); ++x) {
          inked += qGray(atScreen.pixel(x, y)) < 128;
          // Counts just pixels that differ by more than half the gray range, so the softer edges
          // left by scaling down do not matter.
          differing += std::abs(qGray(atScreen.pixel(x, y)) - qGray(down.pixel(x, y))) > 128;
        }
      }
      // A blank picture would pass a comparison with another blank one; this makes sure that
      // something was drawn.
      EXPECT_GT(inked, 200);
      EXPECT_LT(differing, inked / 10) << "of " << inked << " inked pixels";
    }
  }
}

// The SVG drawing of the page and of the grid alone, chosen by its name in the Image page's save
// dialog or written by the plain function, is vector drawing with its text as text, and an SVG
// reader draws what the 72-dot picture shows.
TEST_F(PictureExportTest, AnSVGDrawingShowsWhatThePictureShows) {
  SizeGrid(12, 8);
  MakeSmallCrossword();
  for (const int32_t layout : {0, 1}) {
    SCOPED_TRACE(layout);
    const QString svg = Path(QStringLiteral("drawing%1.svg").arg(layout));
    // The page goes through the dialog and the grid through the plain function. In both the .svg
    // ending selects the drawing.
    if (layout == 0) {
      ExportDialog dialog(*window, ExportDialog::ImagePage);
      saves.WillChoose(svg);
      dialog.XPortBitmap(layout, true);
      EXPECT_TRUE(saves.Requests().back().FileTypes.contains(QStringLiteral("SVG (*.svg)")));
    } else {
      ASSERT_EQ(WritePuzzlePicture(*window, {layout, true, 72}, svg), QString());
    }
    const QString png = Path(QStringLiteral("picture%1.png").arg(layout));
    ASSERT_EQ(WritePuzzlePicture(*window, {layout, true, 72}, png), QString());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    // Letters may be written as whole words or one to a cell; either way they must be text between
    // tags and not outlines.
    EXPECT_TRUE(drawing.contains(">TIGER<") || drawing.contains(">T<")) << "the letters are text";
    if (layout == 0) {
      EXPECT_TRUE(drawing.contains("Big striped cat"));
      EXPECT_TRUE(drawing.contains("font-family=\"Helvetica\""));
    }

    const QString drawn = Path(QStringLiteral("drawn%1.png").arg(layout));
    QProcess rsvg;
    // At 72 dots per inch the drawing comes out at the size of the 72-dot picture, so the two can
    // be compared pixel by pixel. The test needs the rsvg-convert program and fails without it.
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("--dpi-x"), QStringLiteral("72"), QStringLiteral("--dpi-y"),
                                                 QStringLiteral("72"), QStringLiteral("-o"), drawn, svg});
    ASSERT_TRUE(rsvg.waitForFinished(60000));
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    const QImage picture = Read(png);
    QImage reader = Read(drawn);
    ASSERT_FALSE(reader.isNull());
    // One pixel of difference is allowed for rounding, so the loops below run to the smaller of
    // the two sizes.
    ASSERT_LE(std::abs(reader.width() - picture.width()), 1);
    ASSERT_LE(std::abs(reader.height() - picture.height()), 1);
    // Dark where the picture is dark, but where the two lay out their letters a little apart.
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < std::min(reader.height(), picture.height()); ++y) {
      for (int x = 0; x < std::min(reader.width(), picture.width()); ++x) {
        const QRgb over = reader.pixel(x, y);
        // The drawing may have no background. A fully transparent pixel has color values of zero,
        // which would count as black, so it is taken as white.
        const int shade = qAlpha(over) == 0 ? 255 : qGray(over);
        inked += qGray(picture.pixel(x, y)) < 128;
        differing += (qGray(picture.pixel(x, y)) < 128) != (shade < 128);
      }
    }
    EXPECT_GT(inked, 200);
    // A quarter is allowed here, against a tenth for the pictures above, because another program
    // sets the letters.
    EXPECT_LT(differing, inked / 4) << "of " << inked << " inked pixels";
  }
}

TEST_F(PictureExportTest, WithoutThePlatformWriterTheGridFallbackWritesAPNG) {
  MakeSmallCrossword();
  // The fixture's destructor puts the flag back.
  Globals::gQuicktimeImageInstalled = false;
  ExportDialog dialog(*window, ExportDialog::ImagePage);
  saves.WillChoose(Path(QStringLiteral("fallback")));
  dialog.XPortBitmap(1, true);
  ASSERT_EQ(saves.Requests().size(), 1u);
  // The fallback has its own wording: "(Grid)" follows the key's ending in the name, and the
  // dialog's title speaks of the grid.
  EXPECT_EQ(saves.Requests()[0].SuggestedName, QStringLiteral("Animals-key (Grid).png"));
  EXPECT_EQ(saves.Requests()[0].Title, QStringLiteral("Export Puzzle Grid"));
  EXPECT_EQ(Read(Path(QStringLiteral("fallback.png"))).size(), QSize(300, 300));

  saves.WillCancel();
  dialog.XPortBitmap(0, false);
  // The single file is fallback.png from the export above.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "cancel writes nothing";
  EXPECT_TRUE(dialogs.Questions().empty());
}

// --- Web page

class WebExportPageTest : public ExportDialogTest {
 protected:
  // As loading the preferences sets it: the files are named after the project.
  WebExportPageTest() { Globals::gWebURLParamsEnabled = true; }
  // The flags are global. The second is turned on by just one test below, but clearing it here
  // keeps it from reaching the next test even if that one stops early.
  ~WebExportPageTest() override {
    Globals::gWebURLParamsEnabled = false;
    Globals::gHideWebExportHelpDialog = false;
  }

  // The settings stored in the document, by reference, so that a test sees what is there now and
  // not what the dialog's panel shows.
  WLMLiveSettings& Document() { return WLMLiveSettingsOf(State()); }
  QString WebFile(const QString& folderName, const QString& file) const {
    return Path(folderName + QLatin1Char('/') + file);
  }

  // Records the folders and files that would be shown in the file manager, which lets a test check
  // when that happens.
  RecordingDesktop desktop;
};

TEST_F(WebExportPageTest, ExportWritesTheFolderShowsTheInstructionsThenTheFolderAndStoresThePanel) {
  MakeSmallCrossword();
  bool instructed = false;
  FromMenu([&](ExportDialog& dialog) {
    ChoosePage(dialog, ExportDialog::WebPage);
    EXPECT_EQ(dialog.ParentFolderPop()->currentText(), QStringLiteral("Desktop"));
    dialog.ExportWebNameField()->setText(QStringLiteral("My.Puzzle"));
    // Changes a setting in the panel alone; the checks after the dialog show it in the exported
    // data and in the document.
    dialog.WLMLSettingsPanel()->DontUseAccordionBox()->click();
    // Must be in place before the click on Export: the instructions are modal and come up within
    // that click, which does not return until they are closed.
    const WhenModalUp<WLMLiveHelp> help([&](WLMLiveHelp& shown) {
      EXPECT_TRUE(shown.StepByStepText()->text().contains(QStringLiteral("\"\u2068my_puzzle.html\u2069\"")));
      EXPECT_TRUE(desktop.RevealedFiles().isEmpty()) << "the folder is shown after the window";
      shown.PushButton1()->click();
    });
    dialog.ExportButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    // Copied out here because the watcher ends with this block, while the check stands after the
    // dialog.
    instructed = help.Seen();
  });
  EXPECT_TRUE(instructed);
  EXPECT_EQ(desktop.RevealedFiles(), QStringList{QDir(Path(QStringLiteral("my_puzzle"))).absolutePath()});
  for (const char* file : {"my_puzzle.html", "my_puzzle_puzzle.xml", "wlm_live.js"})
    EXPECT_TRUE(QFileInfo::exists(WebFile(QStringLiteral("my_puzzle"), QString::fromLatin1(file)))) << file;
  // The export was made with the panel as the user left it.
  const QByteArray data =
      ReadAll(WebFile(QStringLiteral("my_puzzle"), QStringLiteral("my_puzzle_puzzle.xml")));
  EXPECT_TRUE(data.contains("<Name>my_puzzle</Name>"));
  // A setting that is off is written as an element with nothing in it.
  EXPECT_TRUE(data.contains("<UseClueAccordion></UseClueAccordion>"));

  // The panel went into the document, with the prepared name, as a change of the document.
  EXPECT_EQ(Document().mName, QStringLiteral("my_puzzle"));
  EXPECT_FALSE(Document().mUseClueAccordion);
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_EQ(window->LastExportPanel(), ExportDialog::WebPage);
}

// The single page and the SCORM package are one file each beside where the folder would go,
// shown in the file manager without the folder's instructions.
TEST_F(WebExportPageTest, TheSinglePageAndTheScormPackageAreOneFileEachWithoutInstructions) {
  MakeSmallCrossword();
  // Row 1 of the web format menu is the single page and row 2 the SCORM package, a zip file, which
  // starts with the letters PK.
  const std::pair<int, const char*> forms[] = {{1, "<!DOCTYPE html>"}, {2, "PK"}};
  for (const auto& [row, start] : forms) {
    const QString name = row == 1 ? QStringLiteral("my_puzzle.html") : QStringLiteral("my_puzzle.zip");
    SCOPED_TRACE(name.toStdString());
    FromMenu([&](ExportDialog& dialog) {
      ChoosePage(dialog, ExportDialog::WebPage);
      dialog.ExportWebNameField()->setText(QStringLiteral("My.Puzzle"));
      dialog.WebFormatPop()->setCurrentIndex(row);
      // The instructions are for the folder form. Should they come up, they are closed, so that
      // the test fails and does not hang.
      const WhenModalUp<WLMLiveHelp> help([](WLMLiveHelp& shown) {
        ADD_FAILURE() << "instructions for a folder there is not";
        shown.reject();
      });
      dialog.ExportButton()->click();
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(ReadAll(Path(name)).startsWith(start));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("my_puzzle")))) << "no folder";
  }
  // One for each of the two forms.
  EXPECT_EQ(desktop.RevealedFiles().size(), 2);
}

TEST_F(WebExportPageTest, AKeptFolderExportsNothingAndStoresNothingUntilTheUserReplacesIt) {
  MakeSmallCrossword();
  Globals::gHideWebExportHelpDialog = true;
  // The title Animals gives the project name "animals", so the export finds this folder already in
  // its place.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("animals")));
  FromMenu([&](ExportDialog& dialog) {
    ChoosePage(dialog, ExportDialog::WebPage);
    dialog.WLMLSettingsPanel()->DontUseAccordionBox()->click();
    // The answer to the question about replacing the folder is queued first, since the question
    // comes up within the click.
    dialogs.WillPress(QStringLiteral("Cancel"));
    dialog.ExportButton()->click();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
              QStringLiteral("The folder animals already exists.\nDo you want to replace it?"));
    EXPECT_TRUE(dialog.isVisible()) << "a web export that did not happen keeps the dialog open";
    EXPECT_FALSE(QFileInfo::exists(WebFile(QStringLiteral("animals"), QStringLiteral("animals.html"))));
    // The panel was changed above, but it goes into the document only with an export that takes
    // place.
    EXPECT_TRUE(Document().mUseClueAccordion) << "nothing stored";
    EXPECT_FALSE(window->GetDirtyFlag());
    EXPECT_TRUE(desktop.RevealedFiles().isEmpty());

    // Should the instructions come up after all, they are closed and counted as a fault.
    const WhenModalUp<WLMLiveHelp> help([](WLMLiveHelp& shown) {
      ADD_FAILURE() << "instructions shown although turned off";
      shown.reject();
    });
    // The second try uses the same open dialog, so the change made in the panel before the cancel
    // is still there and is stored this time.
    dialogs.WillPress(QStringLiteral("Replace"));
    dialog.ExportButton()->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(desktop.RevealedFiles(), QStringList{QDir(Path(QStringLiteral("animals"))).absolutePath()})
      << "shown at once";
  EXPECT_TRUE(QFileInfo::exists(WebFile(QStringLiteral("animals"), QStringLiteral("animals.html"))));
  EXPECT_EQ(Document().mName, QStringLiteral("animals"));
  EXPECT_FALSE(Document().mUseClueAccordion);
  EXPECT_TRUE(window->GetDirtyFlag());
}

}  // namespace

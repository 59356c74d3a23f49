// The import window on a real document window, reached through the File menu's two items.
#include "exchange/ImportDialog.h"

#include "docfile/OpenDialogs.h"
#include "exchange/ImportPrintServices.h"
#include "framework/Desktop.h"
#include "framework/Encodings.h"
#include "framework/Menus.h"
#include "model/InputLimits.h"
#include "model/PuzzleState.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

using Exchange::ImportDialog;
using Pairs = std::vector<std::pair<QString, QString>>;

// Drives the import window end to end and checks what reaches the document. A test writes a file
// or fills the clipboard, schedules a step with WhenShown, then chooses the menu item, which
// blocks while the modal window is open; the step runs inside that call, reads the preview through
// PreviewRows, changes choices and presses a button. Afterwards the test compares Clues() with a
// copy taken before, and looks at the undo state and the recorded messages. The step has to be
// scheduled before the menu call, since nothing after that call runs until the window closes.
Pairs PreviewRows(const ImportDialog& dialog) {
  Pairs rows;
  for (int i = 0; i < dialog.ImportPreview()->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = dialog.ImportPreview()->topLevelItem(i);
    rows.emplace_back(item->text(0), item->text(1));
  }
  return rows;
}

// Holds one document window together with the scripted open dialog and a temporary folder, so each
// test starts with its own files and an empty clipboard.
class ImportDialogTest : public DocWindowFixture {
 protected:
  // The clipboard belongs to the whole session, not to the fixture, so it is emptied here and
  // again in the destructor to keep text from leaking between tests.
  ImportDialogTest() {
    window->show();
    QApplication::setActiveWindow(window.get());
    QGuiApplication::clipboard()->clear();
  }
  ~ImportDialogTest() override { QGuiApplication::clipboard()->clear(); }

  // Goes through the window's menu handlers by item name. The result tells whether the item was
  // handled, not whether anything was imported: cancelled and failed imports are expected to
  // return true as well.
  bool Choose(const char* name) { return MenuHandlers::Of(window.get()).Handle(QLatin1String(name)); }

  // The file is opened without text translation, so line ends and marks reach the import byte for
  // byte. An existing file of that name is overwritten, and leaving the function closes the file
  // before anyone reads it.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Runs the step on the import window once it is shown; the step ends by pressing a button.
  void WhenShown(std::function<void(ImportDialog&)> step) {
    // A zero timer fires as soon as an event loop runs, which is normally the window's own loop
    // inside the menu call. If no window opens, it stays pending until events are processed, finds
    // no modal import window and leaves the count alone. It captures the fixture, so it must fire
    // while the test is still alive.
    QTimer::singleShot(0, [this, step] {
      auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      ++shown;
      step(*dialog);
    });
  }

  // Imports the file chosen in the open dialog, running the step in the window.
  void ImportFile(const QString& path, std::function<void(ImportDialog&)> step) {
    openDialogs.WillChoose(path);
    WhenShown(std::move(step));
    EXPECT_TRUE(Choose("FileImport"));
  }

  // Copies the texts by value and in document order, so a list taken before an import stays fixed
  // while the document changes, and appended entries show up at its end.
  Pairs Clues() const {
    Pairs clues;
    for (const auto& entry : window->GetPuzzleState()->mMasterClues) clues.emplace_back(entry->clue, entry->answer);
    return clues;
  }

  ImportPrintServices services;
  ScriptedOpenDialogs openDialogs;
  QTemporaryDir folder;
  // Counts the steps that really met an import window. Without this check a step that never ran
  // would let all its expectations pass unnoticed.
  int shown = 0;
};

// The .CSV ending selects the comma, turns trimming off and narrows the formats to the two
// delimited ones, whatever the case of its letters.
TEST_F(ImportDialogTest, ACsvFileInCapitalsIsImportedCommaDelimitedAsOneUndoStep) {
  const Pairs before = Clues();
  // The spaces around the first comma make trimming visible, and the quoted comma must not split
  // its field.
  const QString path = WriteFile("Words.CSV", "Red planet , MARS\r\n\"Big, striped cat\",TIGER\r\n");
  ImportFile(path, [](ImportDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Import");
    EXPECT_EQ(dialog.EncodingPopup()->count(), 4);
    // Valid UTF-8 without a mark is read as UTF-8.
    EXPECT_EQ(dialog.EncodingPopup()->currentText(), "Unicode (UTF-8)");
    EXPECT_FALSE(dialog.HeaderRowBox()->isChecked());
    EXPECT_EQ(dialog.DelimiterPopup()->currentText(), "Comma");
    EXPECT_FALSE(dialog.TrimWhiteSpaceBox()->isChecked());
    ASSERT_EQ(dialog.ImportFormatPopup()->count(), 2);
    EXPECT_EQ(dialog.ImportFormatPopup()->itemText(1), "Delimited (Answer, Clue)");
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"Red planet ", " MARS"}, {"Big, striped cat", "TIGER"}}));
    // Changing a choice rebuilds the preview at once, so the next line can read the new rows
    // without processing events.
    dialog.TrimWhiteSpaceBox()->setChecked(true);
    EXPECT_EQ(PreviewRows(dialog)[0], (std::pair<QString, QString>{"Red planet", "MARS"}));
    dialog.ImportButton()->click();
  });
  EXPECT_EQ(shown, 1);
  Pairs expected = before;
  expected.insert(expected.end(), {{"Red planet", "MARS"}, {"Big, striped cat", "TIGER"}});
  EXPECT_EQ(Clues(), expected);
  for (const auto& entry : window->GetPuzzleState()->mMasterClues) EXPECT_FALSE(entry->Positioned());
  EXPECT_EQ(window->GetUndoState().GetNextUndoText(), "&Undo Import");
  EXPECT_TRUE(window->GetDirtyFlag());
  // A single undo has to take back both imported entries, which shows that the import is one step
  // and not one per row.
  window->GetUndoState().UndoIt();
  EXPECT_EQ(Clues(), before);
}

TEST_F(ImportDialogTest, ATextFileOffersEveryChoiceAndCancelChangesNothing) {
  const Pairs before = Clues();
  // The literal is split after the mark because c, a and f are hexadecimal digits and would
  // otherwise be read as part of the \xBF escape.
  const QString path = WriteFile("words.txt", "\xEF\xBB\xBF" "caf\xC3\xA9\tCAFE, OR BAR\n");
  ImportFile(path, [](ImportDialog& dialog) {
    EXPECT_EQ(dialog.EncodingPopup()->currentText(), "Unicode (UTF-8)");
    EXPECT_EQ(dialog.ImportFormatPopup()->count(), 5);
    EXPECT_EQ(dialog.ImportFormatPopup()->itemText(4), "Each Line Fills Both Clue & Answer Fields");
    // A .txt file starts with the tab, so the comma in the answer is plain text here.
    EXPECT_EQ(dialog.DelimiterPopup()->currentText(), "Tab");
    EXPECT_TRUE(dialog.TrimWhiteSpaceBox()->isChecked());
    EXPECT_FALSE(dialog.OtherDelimiterField()->isVisibleTo(&dialog));
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"caf\u00E9", "CAFE, OR BAR"}}));
    // The same bytes read again in another encoding, and back.
    dialog.EncodingPopup()->setCurrentIndex(0);
    // Under Mac OS Roman the three mark bytes are ordinary characters and stay in the clue, and
    // the two bytes of the accented letter become two characters.
    EXPECT_EQ(PreviewRows(dialog)[0].first, Encodings::FromMacRoman("\xEF\xBB\xBF" "caf\xC3\xA9"));
    dialog.EncodingPopup()->setCurrentIndex(3);
    EXPECT_EQ(PreviewRows(dialog)[0].first, "caf\u00E9");
    // This format takes whole lines as answers: the tab stays inside the text and the delimiter
    // choices are switched off.
    dialog.ImportFormatPopup()->setCurrentIndex(2);
    EXPECT_FALSE(dialog.DelimiterGroup()->isEnabled());
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"", "caf\u00E9\tCAFE, OR BAR"}}));
    dialog.ImportFormatPopup()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.DelimiterGroup()->isEnabled());
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"CAFE, OR BAR", "caf\u00E9"}}));
    dialog.DontImportButton()->click();
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Clues(), before);
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

// Follows one file through the column, header and row filter choices, each of which depends on the
// ones set before it, so the order of the steps matters.
TEST_F(ImportDialogTest, ASpreadsheetsColumnsHeaderAndOneWeeksRowsAreChosenInTheWindow) {
  const QString path = WriteFile("term.csv",
                                 "Week,Word,Clue\r\n1,casa,\"house, home\"\r\n2,a\xC3\xB1o,year\r\n2,mes,month\r\n");
  const Pairs before = Clues();
  ImportFile(path, [](ImportDialog& dialog) {
    EXPECT_EQ(dialog.EncodingPopup()->currentText(), "Unicode (UTF-8)");
    // The first line is recognized as a header, so it names the columns and is left out of the
    // preview.
    EXPECT_TRUE(dialog.HeaderRowBox()->isChecked());
    ASSERT_EQ(dialog.ClueColumnPopup()->count(), 3);
    EXPECT_EQ(dialog.ClueColumnPopup()->itemText(2), "3: Clue");
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"1", "casa"}, {"2", "a\u00F1o"}, {"2", "mes"}}));
    dialog.ClueColumnPopup()->setCurrentIndex(2);
    dialog.AnswerColumnPopup()->setCurrentIndex(1);
    EXPECT_FALSE(dialog.RowFilterValuePopup()->isEnabled());
    // Entry 0 means no filter, which is why the value list was disabled until now; entry 1 is
    // therefore the first column, Week.
    dialog.RowFilterColumnPopup()->setCurrentIndex(1);
    // The list holds distinct values: the weeks 1, 2 and 2 give two entries, and entry 1 is week
    // 2.
    EXPECT_EQ(dialog.RowFilterValuePopup()->count(), 2);
    dialog.RowFilterValuePopup()->setCurrentIndex(1);
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"year", "a\u00F1o"}, {"month", "mes"}}));
    // The header is the user's to change: its row comes in as an entry and a value to keep by.
    dialog.HeaderRowBox()->setChecked(false);
    // Without a header the label shows the column's first values instead, here "Clue" followed by
    // "house, home".
    EXPECT_EQ(dialog.ClueColumnPopup()->itemText(2), "3: Clue, house, home");
    // The word Week now counts as a value next to 1 and 2. The week chosen earlier must survive
    // this refill of the list.
    EXPECT_EQ(dialog.RowFilterValuePopup()->count(), 3);
    EXPECT_EQ(dialog.RowFilterValuePopup()->currentText(), "2");
    dialog.HeaderRowBox()->setChecked(true);
    // Another format sets the columns back to its own order.
    dialog.ImportFormatPopup()->setCurrentIndex(1);
    // Answer first puts column 1 in the answer and column 2 in the clue, so the row 2,mes,month
    // becomes clue mes with answer 2. The filter on week 2 is kept, which is why casa is still
    // missing.
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"a\u00F1o", "2"}, {"mes", "2"}}));
    dialog.ImportButton()->click();
  });
  Pairs expected = before;
  expected.insert(expected.end(), {{"a\u00F1o", "2"}, {"mes", "2"}});
  EXPECT_EQ(Clues(), expected);
}

TEST_F(ImportDialogTest, AnotherProgramsPuzzleGivesItsCluesAndAnswers) {
  const Pairs before = Clues();
  // The macro must expand to a string literal, because it is joined to the file name at compile
  // time.
  openDialogs.WillChoose(QStringLiteral(WL_INTERCHANGE_TEST_DATA "/blocked15.puz"));
  WhenShown([](ImportDialog& dialog) {
    // The puzzle says where its clues and answers are: the text's choices are off.
    EXPECT_FALSE(dialog.ImportFormatPopup()->isEnabled());
    EXPECT_FALSE(dialog.EncodingPopup()->isEnabled());
    const Pairs rows = PreviewRows(dialog);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::pair<QString, QString>{"Across 1", "AHOVCJQXELSZGNU"}));
    dialog.ImportButton()->click();
  });
  EXPECT_TRUE(Choose("FileImport"));
  EXPECT_EQ(shown, 1);
  const Pairs after = Clues();
  ASSERT_GT(after.size(), before.size());
  // Imported entries are appended, so the first new one sits at the index that equals the old
  // size.
  EXPECT_EQ(after[before.size()].first, "Across 1");
  EXPECT_EQ(window->GetUndoState().GetNextUndoText(), "&Undo Import");
  // A damaged puzzle is told of, and no window opens.
  openDialogs.WillChoose(QStringLiteral(WL_INTERCHANGE_TEST_DATA "/wrong-checksum.puz"));
  EXPECT_TRUE(Choose("FileImport"));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Clues(), after);
}

TEST_F(ImportDialogTest, TheOtherDelimiterIsTypedKeptAndShownAgain) {
  // The text holds both a semicolon and a tab, so the place of the split reveals which delimiter
  // is in force.
  const QString path = WriteFile("words.txt", "a;b\tc");
  ImportFile(path, [](ImportDialog& dialog) {
    QLineEdit& other = *dialog.OtherDelimiterField();
    dialog.DelimiterPopup()->setCurrentIndex(2);
    EXPECT_TRUE(other.isVisibleTo(&dialog));
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(other.text(), "");
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"a;b", "c"}})) << "nothing typed splits at tabs";
    QTest::keyClicks(&other, ";");
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"a", "b\tc"}}));
    other.clear();
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"a", "b\tc"}})) << "an emptied field keeps the delimiter";
    // The line contains no delimiter of this entry, so all of it is one field: the clue, with an
    // empty answer.
    dialog.DelimiterPopup()->setCurrentIndex(1);
    EXPECT_FALSE(other.isVisibleTo(&dialog));
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"a;b\tc", ""}}));
    dialog.DelimiterPopup()->setCurrentIndex(2);
    EXPECT_EQ(other.text(), ";");
    // The remembered delimiter comes back selected, so that typing replaces it instead of adding
    // to it.
    EXPECT_EQ(other.selectedText(), ";");
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"a", "b\tc"}}));
    dialog.DontImportButton()->click();
  });
  EXPECT_EQ(shown, 1);
}

TEST_F(ImportDialogTest, TextWithoutRowsLeavesNoUndoStep) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int encodingRow;
  };
  // The expected encoding differs by case: an empty text is taken for UTF-16 in row 2, while
  // blanks are valid UTF-8 in row 3. Trimming is on for .txt, so lines of blanks alone give no
  // rows.
  const std::vector<Case> cases = {{"an empty file", "", 2}, {"only blank lines", " \n\t\n\n", 3}};
  const Pairs before = Clues();
  for (const Case& c : cases) {
    const QString path = WriteFile("empty.txt", c.bytes);
    ImportFile(path, [&c](ImportDialog& dialog) {
      EXPECT_EQ(dialog.EncodingPopup()->currentIndex(), c.encodingRow) << c.name;
      EXPECT_EQ(dialog.ImportPreview()->topLevelItemCount(), 0) << c.name;
      // The button can be pressed with an empty preview; that must close the window without adding
      // an empty undo step.
      dialog.ImportButton()->click();
    });
    EXPECT_EQ(Clues(), before) << c.name;
    EXPECT_TRUE(window->GetUndoState().UndoListEmpty()) << c.name;
  }
  EXPECT_EQ(shown, 2);
}

TEST_F(ImportDialogTest, TextsPastTheirLimitsAreImportedShortenedAndTheUserIsTold) {
  const Pairs before = Clues();
  // 1 << 20 is 1048576 characters, the number the message below has to report.
  const QByteArray answer(1 << 20, 'A');
  // One character over the limit is the smallest clue that must be cut.
  const QByteArray clue(InputLimits::kMaxClueLength + 1, 'c');
  const QString path = WriteFile("Long.csv", "Short,WORD\r\n" + clue + "," + answer + "\r\n");
  ImportFile(path, [](ImportDialog& dialog) {
    // The preview shows what will be imported.
    ASSERT_EQ(dialog.ImportPreview()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.ImportPreview()->topLevelItem(1)->text(1).size(), InputLimits::kMaxAnswerLength);
    dialog.ImportButton()->click();
  });
  Pairs expected = before;
  expected.insert(expected.end(), {{"Short", "WORD"},
                                   {QString(InputLimits::kMaxClueLength, 'c'), QString(InputLimits::kMaxAnswerLength, 'A')}});
  EXPECT_EQ(Clues(), expected);
  // Both shortened texts share one message. Its entry numbers start at 1, so entry 2 is the long
  // row.
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  const MessageDialog& told = dialogs.Questions()[0].Dialog;
  EXPECT_EQ(told.Message, "Some texts of the imported text are longer than Wordloom takes; they were shortened.");
  EXPECT_EQ(told.Explanation,
            QString("The clue of entry 2 had %1 characters and keeps its first %2.  The answer of entry 2 had "
                    "1048576 characters and keeps its first %3.  Check them before you save the document.")
                .arg(InputLimits::kMaxClueLength + 1)
                .arg(InputLimits::kMaxClueLength)
                .arg(InputLimits::kMaxAnswerLength));
}

TEST_F(ImportDialogTest, NoFileOrAnUnreadableOneOpensNoWindow) {
  openDialogs.WillCancel();
  // The step is a way out: should a window open after all, it is closed and counted, so the test
  // fails at the count instead of waiting forever.
  WhenShown([](ImportDialog& dialog) { dialog.DontImportButton()->click(); });
  EXPECT_TRUE(Choose("FileImport"));
  ImportFile(folder.filePath("missing.txt"), [](ImportDialog& dialog) { dialog.DontImportButton()->click(); });
  // A folder exists but can't be read as a file, which is a different failure from the missing
  // path above.
  ImportFile(folder.path(), [](ImportDialog& dialog) { dialog.DontImportButton()->click(); });
  // Lets the timers still pending from the three attempts fire while the fixture exists.
  QApplication::processEvents();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(openDialogs.Requests().size(), 3u);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(ImportDialogTest, TheClipboardImportFollowsNewTextOnTheClipboard) {
  // Nothing to import: the user is told and no window opens.
  WhenShown([](ImportDialog& dialog) { dialog.DontImportButton()->click(); });
  EXPECT_TRUE(Choose("FileImportFromClipboard"));
  QApplication::processEvents();
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "Wordloom can't import.  There is no text on the clipboard.");

  const Pairs before = Clues();
  QGuiApplication::clipboard()->setText(QStringLiteral("one\ttwo"));
  WhenShown([](ImportDialog& dialog) {
    // The window rereads the clipboard when it is activated. The event is sent directly because
    // real activation depends on the window system.
    auto activate = [&dialog] {
      QEvent event(QEvent::WindowActivate);
      QApplication::sendEvent(&dialog, &event);
    };
    // The clipboard adds one encoding to the four offered for files, and starts with it.
    EXPECT_EQ(dialog.EncodingPopup()->count(), 5);
    EXPECT_EQ(dialog.EncodingPopup()->currentText(), "Clipboard Encoding");
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"one", "two"}}));
    QGuiApplication::clipboard()->setText(QStringLiteral("thr\u00E9e\tfour"));
    activate();
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"thr\u00E9e", "four"}}));
    // A change of letter case alone is a change of the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("THR\u00C9E\tFOUR"));
    activate();
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"THR\u00C9E", "FOUR"}}));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A picture carries no text, so the last text read stays in the preview and is what gets
    // imported.
    QGuiApplication::clipboard()->setImage(picture);
    activate();
    EXPECT_EQ(PreviewRows(dialog), (Pairs{{"THR\u00C9E", "FOUR"}}));
    dialog.ImportButton()->click();
  });
  EXPECT_TRUE(Choose("FileImportFromClipboard"));
  EXPECT_EQ(shown, 1);
  Pairs expected = before;
  expected.emplace_back("THR\u00C9E", "FOUR");
  EXPECT_EQ(Clues(), expected);
  // Still the one message from the empty clipboard: the second import raised none.
  EXPECT_EQ(dialogs.Questions().size(), 1u);
}

TEST_F(ImportDialogTest, HelpOpensTheImportingPage) {
  RecordingDesktop desktop;
  ImportFile(WriteFile("words.txt", "a\tb"), [](ImportDialog& dialog) {
    // Help leaves the import window open, so the step still has to close it.
    dialog.HelpButton()->click();
    dialog.DontImportButton()->click();
  });
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  EXPECT_EQ(desktop.OpenedUrls()[0].path(), "/wordloom/help/topics/importing.html");
}

}  // namespace

// Documents dragged from a file manager onto a document window: the drag and the drop reach the
// window as Qt delivers them, through the application object, onto the window's background and
// onto its clue field, whose own drop would take the files' names as text.
#include "AppFixture.h"

#include "application/DocumentDrop.h"
#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "model/PuzzleState.h"
#include "panes/EditorPaneControl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace {

// What a file manager offers for its files: their addresses, and the same as text.
std::unique_ptr<QMimeData> Dragged(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  QStringList lines;
  for (const QString& path : paths) {
    urls << QUrl::fromLocalFile(path);
    lines << urls.back().toString();
  }
  data->setUrls(urls);
  data->setText(lines.join(QLatin1Char('\n')));
  return data;
}

class DocumentDropTest : public AppFixture {
 protected:
  // Drags the data onto the widget and drops it there, as the window system delivers a drop: an
  // enter and a move, then the drop, each a copy the source allows. True when the drop was taken.
  static bool DragAndDrop(QWidget& target, const QMimeData& data) {
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return drop.isAccepted();
  }

  // A changed document, so that the drop cannot take its window.
  MainWindow& ChangedWindow() {
    MainWindow& window = NewWindow();
    window.SetDirtyFlag();
    QApplication::processEvents();
    return window;
  }

  std::vector<QString> OpenDocuments() const {
    std::vector<QString> open;
    for (MainWindow* window : app.MainWindows())
      if (const std::optional<QFileInfo> file = window->GetProjectFolder()) open.push_back(file->fileName());
    return open;
  }
};

TEST_F(DocumentDropTest, DocumentsDroppedOnTheWindowOpenEachInAWindowOfItsOwn) {
  MainWindow& window = ChangedWindow();
  const QFileInfo first = SavedDocument("First.wlz");
  const QFileInfo second = SavedDocument("Second.WLZ");
  const std::unique_ptr<QMimeData> data = Dragged({first.absoluteFilePath(), second.absoluteFilePath()});
  EXPECT_TRUE(DragAndDrop(*window.centralWidget(), *data));
  EXPECT_EQ(OpenDocuments(), (std::vector<QString>{"First.wlz", "Second.WLZ"}));
  EXPECT_FALSE(window.GetProjectFolder().has_value()) << "the changed document keeps its window";
  // A document already open comes to the front rather than opening twice.
  EXPECT_TRUE(DragAndDrop(*window.centralWidget(), *data));
  EXPECT_EQ(app.MainWindows().size(), 3u);
}

TEST_F(DocumentDropTest, ADocumentDroppedOnTheClueFieldOpensAndTheFieldKeepsItsText) {
  // A saved document, unchanged: a drop must not change it.
  MainWindow& window = *app.HandleOpen(SavedDocument("Birds.wlz"));
  QApplication::processEvents();
  ASSERT_FALSE(window.GetDirtyFlag());
  LineBasedEditField& clue = *window.EditorPane().Clues().ClueEdit(0);
  const QString before = clue.toPlainText();
  const QFileInfo file = SavedDocument("Owls.wlz");
  // Qt hands a text field's drags to its viewport.
  EXPECT_TRUE(DragAndDrop(*clue.viewport(), *Dragged({file.absoluteFilePath()})));
  EXPECT_EQ(clue.toPlainText(), before);
  EXPECT_FALSE(window.GetDirtyFlag());
  EXPECT_EQ(OpenDocuments(), (std::vector<QString>{"Birds.wlz", "Owls.wlz"}));
}

TEST_F(DocumentDropTest, AnotherProgramsPuzzleDroppedOpensAsAnUntitledDocument) {
  MainWindow& window = ChangedWindow();
  const QString puzzle = QStringLiteral(WL_INTERCHANGE_TEST_DATA "/freeform.ipuz");
  EXPECT_TRUE(DragAndDrop(*window.centralWidget(), *Dragged({puzzle})));
  ASSERT_EQ(app.MainWindows().size(), 2u);
  MainWindow& opened = *app.MainWindows().back();
  EXPECT_FALSE(opened.GetProjectFolder().has_value());
  EXPECT_EQ(opened.GetPuzzleState()->mMasterClues.size(), 3u);
}

TEST_F(DocumentDropTest, OtherFilesAreLeftToTheControlUnderThePointer) {
  MainWindow& window = ChangedWindow();
  const QString text = documents.filePath("notes.txt");
  // Neither a text file nor a document on another machine is opened.
  const std::unique_ptr<QMimeData> data = Dragged({text});
  data->setUrls({QUrl::fromLocalFile(text), QUrl(QStringLiteral("https://example.org/Owls.wlz"))});
  EXPECT_TRUE(DocumentDrop::Documents(data.get()).empty());
  EXPECT_FALSE(DragAndDrop(*window.centralWidget(), *data));
  EXPECT_EQ(app.MainWindows().size(), 1u);
}

}  // namespace

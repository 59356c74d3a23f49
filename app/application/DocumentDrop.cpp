#include "application/DocumentDrop.h"

#include "docwindow/MainWindow.h"
#include "shell/FileTypes.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

DocumentDrop::DocumentDrop(Opener open, QObject* parent) : QObject(parent), mOpen(std::move(open)) {}

std::vector<QFileInfo> DocumentDrop::Documents(const QMimeData* data) {
  std::vector<QFileInfo> documents;
  if (!data || !data->hasUrls()) return documents;
  const QStringList extensions =
      FileTypes::WordloomFile().ExtensionList() + FileTypes::OutsidePuzzle().ExtensionList();
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo file(url.toLocalFile());
    if (extensions.contains(file.suffix(), Qt::CaseInsensitive)) documents.push_back(file);
  }
  return documents;
}

bool DocumentDrop::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !qobject_cast<MainWindow*>(widget->window())) return false;
  auto* drag = static_cast<QDropEvent*>(event);
  std::vector<QFileInfo> documents = Documents(drag->mimeData());
  if (documents.empty()) return false;
  // The file manager keeps its files: the documents are read, never moved.
  drag->setDropAction(Qt::CopyAction);
  drag->accept();
  if (type == QEvent::Drop) {
    // Opened once the drop has been answered: a question the opening asks must not hold the file
    // manager, which waits for the answer.
    QTimer::singleShot(0, this, [this, documents = std::move(documents)] {
      for (const QFileInfo& document : documents) mOpen(document);
    });
  }
  return true;
}

#pragma once
// Documents dragged from a file manager onto a document window open as Open opens them, whatever
// control of the window lies under the pointer: no field takes the files' names as its text, and
// the window the drop landed on is left as it was. Installed on the application, it sees the drag
// before the control does; drags of anything else go on to the control.
#include <QFileInfo>
#include <QObject>

#include <functional>
#include <vector>

class QMimeData;

class DocumentDrop : public QObject {
 public:
  using Opener = std::function<void(const QFileInfo&)>;

  DocumentDrop(Opener open, QObject* parent);

  // The program's documents among the dragged data: local files of the document type, in the
  // order the source gives them.
  static std::vector<QFileInfo> Documents(const QMimeData* data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Opener mOpen;
};

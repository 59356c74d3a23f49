#pragma once
// The editor and style panes inside a real document window with a new document: the panes' delay
// timers fire when a test expires them, questions are answered from a script, and the preview's
// repaints are counted.
#include "docwindow/MainWindow.h"
#include "panes/EditorPaneControl.h"
#include "panes/FontsPaneControl.h"
#include "render/PreviewPaneControl.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

// A styled field with its style as plain data, for the style pane to load and publish to.
class TestStyledField : public StyledEditField {
 public:
  QString GetText(int32_t) const override { return text; }
  int32_t SelStart() const override { return 0; }
  int32_t SelLength() const override { return 0; }
  void SetSelStart(int32_t) override {}
  void SetSelLength(int32_t) override {}
  int32_t GetPreviousSelStart() const override { return 0; }
  int32_t GetPreviousSelLength() const override { return 0; }
  int32_t Alignment() const override { return 1; }
  QString StringStorage() const override { return text; }
  UberStyleRun GetEditStyle() const override { return style; }
  void SetEditStyle(const UberStyleRun& newStyle, bool) override { style = newStyle; }
  void Refresh() override {}
  void SetFocus() override {}

  QString text;
  UberStyleRun style;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

class PaneFixture : public DocWindowFixture {
 protected:
  // A new window with a new document, for each case of a table.
  void Fresh() {
    window.reset();
    timers.made.clear();
    window = std::make_unique<MainWindow>(timers.Factory());
    window->HandleNew(false);
  }

  EditorPaneControl& Pane() { return window->EditorPane(); }
  FontsPaneControl& StylePane() { return window->FontPane(); }
  PuzzleState& State() { return *window->GetPuzzleState(); }
  PuzzleSettings& Settings() { return *State().mPuzzleSettings; }
  UndoState& Undo() { return window->GetUndoState(); }
  // The description of the undo list's top step, empty without one.
  QString TopStep() {
    Action* top = Undo().GetLastAction();
    return top ? top->GetDescription() : QString();
  }

  // The window makes the style pane's timers first (size, type-ahead), then the editor pane's
  // (minimum, maximum, block size, width, height).
  ManualTimer& StyleTimer(int index) { return *timers.made.at(size_t(index)); }
  ManualTimer& EditorTimer(int index) { return *timers.made.at(size_t(2 + index)); }

  // Shows the window and lets it paint, so that a repaint asked for afterwards is counted.
  PaintCounter& CountPreviewPaints() {
    window->show();
    QApplication::processEvents();
    mPaints = std::make_unique<PaintCounter>(window->PreviewPane().PuzzleCanvas());
    return *mPaints;
  }
  int PreviewPaintsSoFar() {
    QApplication::processEvents();
    return mPaints->paints;
  }

 private:
  std::unique_ptr<PaintCounter> mPaints;
};

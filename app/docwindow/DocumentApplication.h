#pragma once
// The application as its document windows reach it: the window list, the recent documents, new
// windows and the internal-error report. The application object implements it and installs
// itself with Seam::StandIn<DocumentApplication>; without one (a window made on its own, as in
// tests) each MainWindow operation that needs it does the plain local thing instead.
#include <QFileInfo>
#include <QString>

#include <exception>

class MainWindow;

class DocumentApplication {
 public:
  virtual ~DocumentApplication() = default;

  // True when some document window already has the file; that window comes to the front.
  virtual bool IsProjectAlreadyOpen(const QFileInfo& file) = 0;
  // Puts the file first in the Open Recent menu.
  virtual void AddRecentItem(const QFileInfo& file) = 0;
  // A new document window with a new document, listed in the Window menu; null when none could
  // be made.
  virtual MainWindow* NewMainWindow(bool useStartingPoint, bool visible) = 0;
  // The window leaves the window list and the Window menu.
  virtual void RemoveMainWindow(MainWindow& window) = 0;
  // The frontmost document window, null when there is none.
  virtual MainWindow* GetTopMainWindow() = 0;
  // An "Untitled" name no open window bears.
  virtual QString FindUniqueWindowName() = 0;
  // The window's title changed: its Window menu entry follows.
  virtual void WindowNameChanged(MainWindow& window) = 0;
  // The internal-error report of an unexpected failure; the caller goes on.
  virtual void HandleException(std::exception_ptr error) = 0;
};

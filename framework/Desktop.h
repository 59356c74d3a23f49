#pragma once
// The desktop: opening a file or web address with its usual program, and showing a file in the
// file manager; never through a shell. A recording stand-in serves tests.
#include "framework/Seam.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>

#include <functional>
#include <vector>

class DesktopService {
 public:
  // Called once it is known whether the desktop's program opened the address; that may be
  // long after the request returned.
  using OpenDone = std::function<void(bool opened)>;

  virtual ~DesktopService() = default;
  // Opens a web address, a mail link or a file URL with the desktop's program for it.
  virtual void OpenUrl(const QUrl& url, OpenDone done) = 0;
  // Shows the file selected in the file manager; where no file manager answers that request, its
  // folder is opened instead. Returns at once.
  virtual void RevealInFileManager(const QString& filePath) = 0;
  // The program is quitting: the requests still under way go on by themselves, and nobody hears
  // how they end.
  virtual void LeaveRequestsToThemselves() = 0;
  // Puts a document the program opened or saved into the desktop's list of recent files.
  virtual void AddRecentFile(const QString& filePath, const QString& mimeType) = 0;
};

template <>
DesktopService& Seam::RealService<DesktopService>();

namespace Desktop {

// When the desktop's program cannot open it, the user is told which address or file that was.
void OpenUrl(const QUrl& url);
void OpenFile(const QString& filePath);
// A folder that cannot be shown either is told likewise.
void RevealInFileManager(const QString& filePath);
// A list that cannot be written leaves the program's work as it is: the system log says why.
void AddRecentFile(const QString& filePath, const QString& mimeType);
// Called when the user quits: an opener still running neither holds the quit up nor stops it
// with a message when it ends; it is left running.
void LeaveRequestsToThemselves();

}  // namespace Desktop

// The real service: the desktop's opener commands, and the D-Bus interface
// org.freedesktop.FileManager1. The opener is run as a program of its own, never through a
// shell, and its exit status says whether it opened the address: asking Qt to open it only
// says that the opener started.
class FreedesktopService : public DesktopService {
 public:
  // The commands that open addresses and files, and mail links.
  explicit FreedesktopService(QString opener = QStringLiteral("xdg-open"),
                              QString mailOpener = QStringLiteral("xdg-email"));
  ~FreedesktopService() override;
  void OpenUrl(const QUrl& url, OpenDone done) override;
  void RevealInFileManager(const QString& filePath) override;
  void LeaveRequestsToThemselves() override;
  // Into recently-used.xbel (DesktopRecentFiles), on a thread of the service's own: the list's
  // replacement waits for the disk (its sync, and on a disk that is told of freed blocks the old
  // list's), which would hold up the window that opened or saved the document. A list that
  // cannot be written is told to the system log from the main thread.
  void AddRecentFile(const QString& filePath, const QString& mimeType) override;
  // Returns once every file put in so far is in the list; the service waits so when it goes.
  void FinishRecentFiles();

 private:
  QString mOpener;
  QString mMailOpener;
  // One child for each request under way: it carries the request's answer, which goes with it.
  QObject mListeners;
  // One thread, so that each update reads the list the last one wrote and none is lost.
  QThreadPool mRecentFilesWriter;
};

// The test stand-in, installed while it exists: records the requests and opens nothing.
class RecordingDesktop : public DesktopService {
 public:
  void OpenUrl(const QUrl& url, OpenDone done) override;
  void RevealInFileManager(const QString& filePath) override;
  void LeaveRequestsToThemselves() override {}
  void AddRecentFile(const QString& filePath, const QString&) override { mRecent.append(filePath); }

  const std::vector<QUrl>& OpenedUrls() const { return mOpened; }
  const QStringList& RevealedFiles() const { return mRevealed; }
  const QStringList& RecentFiles() const { return mRecent; }
  // What each open reports, at once (opened unless told otherwise).
  void SetOpenSucceeds(bool succeeds) { mOpenSucceeds = succeeds; }

 private:
  std::vector<QUrl> mOpened;
  QStringList mRevealed;
  QStringList mRecent;
  bool mOpenSucceeds = true;
  Seam::StandIn<DesktopService> mInstalled{*this};
};

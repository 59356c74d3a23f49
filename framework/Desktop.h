#pragma once
// The desktop: opening a file or web address with its usual program, and showing a file in the
// file manager; never through a shell. A recording stand-in serves tests.
#include "framework/Seam.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

class DesktopService {
 public:
  virtual ~DesktopService() = default;
  // Opens a web address or a file URL with the desktop's program for it; false when the desktop
  // refused.
  virtual bool OpenUrl(const QUrl& url) = 0;
  // Shows the file selected in the file manager; where no file manager answers that request, its
  // folder is opened instead. Returns at once.
  virtual void RevealInFileManager(const QString& filePath) = 0;
};

template <>
DesktopService& Seam::RealService<DesktopService>();

namespace Desktop {

// When the desktop refuses, the user is told which address or file it could not open.
bool OpenUrl(const QUrl& url);
bool OpenFile(const QString& filePath);
// A folder that cannot be shown either is told likewise.
void RevealInFileManager(const QString& filePath);

}  // namespace Desktop

// The real service: QDesktopServices, and the D-Bus interface org.freedesktop.FileManager1.
class FreedesktopService : public DesktopService {
 public:
  bool OpenUrl(const QUrl& url) override;
  void RevealInFileManager(const QString& filePath) override;
};

// The test stand-in, installed while it exists: records the requests and opens nothing.
class RecordingDesktop : public DesktopService {
 public:
  bool OpenUrl(const QUrl& url) override;
  void RevealInFileManager(const QString& filePath) override;

  const std::vector<QUrl>& OpenedUrls() const { return mOpened; }
  const QStringList& RevealedFiles() const { return mRevealed; }
  // What OpenUrl answers (true unless told otherwise).
  void SetOpenSucceeds(bool succeeds) { mOpenSucceeds = succeeds; }

 private:
  std::vector<QUrl> mOpened;
  QStringList mRevealed;
  bool mOpenSucceeds = true;
  Seam::StandIn<DesktopService> mInstalled{*this};
};

#pragma once
// Which program and which system are running: the application-and-platform string that titles
// the error box, heads the support mail and is written as the creator of exported PDF files.
#include "pdf/PDFDocumentObjects.h"

#include <QString>

namespace AppPlatform {

// The platform's name in the application string.
inline constexpr char kPlatformName[] = "Linux";

// "Wordloom v7.4 (Linux 6.1.0)"; without a system version "Wordloom v7.4 (Linux)".
QString GetAppAndPlatformString();
// The application string for the given system version (empty for none).
QString AppAndPlatformString(const QString& platformVersion);

// The running kernel's version as major, minor and patch level joined by ".", or empty when
// the system does not tell all three.
QString GetPlatformVersionString();
// The version of a kernel release text ("6.1.0-18-amd64" gives "6.1.0"); empty unless it starts
// with three dot-separated decimal numbers.
QString PlatformVersionFromRelease(const QString& release);

// Whether the system is Mac OS X. This build never runs there, so every Mac-only branch of the
// program is skipped.
bool IsOSX();

}  // namespace AppPlatform

// Hands the application string to the PDF writer, which writes it as each file's creator.
class AppPlatformSource : public AppAndPlatformSource {
 public:
  QString GetAppAndPlatformString() const override;
};

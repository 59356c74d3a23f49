/*
 * Builds the application string from the program's version and the kernel release, cut down to its
 * three leading numbers. A release that doesn't yield them gives an empty version, and the bracket
 * then closes right after the platform name.
 */
#include "shell/AppPlatform.h"

#include "docfile/Version.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace AppPlatform {

QString GetAppAndPlatformString() { return AppAndPlatformString(GetPlatformVersionString()); }

QString AppAndPlatformString(const QString& platformVersion) {
  QString text = QStringLiteral("Wordloom v") + Version::GetVersionString() + QStringLiteral(" (") +
                 QString::fromLatin1(kPlatformName);
  if (!platformVersion.isEmpty()) text += QLatin1Char(' ') + platformVersion;
  return text + QLatin1Char(')');
}

QString GetPlatformVersionString() { return PlatformVersionFromRelease(QSysInfo::kernelVersion()); }

QString PlatformVersionFromRelease(const QString& release) {
  // Anchored at the start only, so whatever follows the third number is dropped; "6.1-rc2" has no
  // third number and gives an empty version.
  static const QRegularExpression threeNumbers(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)"));
  const QRegularExpressionMatch match = threeNumbers.match(release);
  if (!match.hasMatch()) return QString();
  // Written in decimal as numbers, so "06" reads "6" as the system's own numbers would.
  QStringList numbers;
  for (int i = 1; i <= 3; ++i) {
    bool ok = false;
    const qulonglong value = match.captured(i).toULongLong(&ok);
    // The pattern let only digits through, so this fails just for a number too large for 64 bits.
    if (!ok) return QString();
    numbers << QString::number(value);
  }
  return numbers.join(QLatin1Char('.'));
}

bool IsOSX() { return false; }

}  // namespace AppPlatform

QString AppPlatformSource::GetAppAndPlatformString() const {
  return AppPlatform::GetAppAndPlatformString();
}

/*
 * Fills the three shared batch settings from their file and checks a typed pass code by comparing
 * its digest with the stored one.
 */
#include "batch/BatchSettings.h"

#include "core/XMLToolbox.h"
#include "framework/RegularFile.h"
#include "prefs/Prefs.h"

#include <QCryptographicHash>

namespace Globals {

QString gTolvannePassCode;
QString gQuorvelPassCode;
QString gBatchPrefillUserName;

}  // namespace Globals

namespace BatchSettings {

void Load() {
  // Cleared before the file is looked for, so loading again after the file has gone leaves no old
  // value in force.
  Globals::gTolvannePassCode.clear();
  Globals::gQuorvelPassCode.clear();
  Globals::gBatchPrefillUserName.clear();
  const std::optional<QString> path = Prefs::LegacyGetPrefsFile(QStringLiteral("batch settings"), false);
  if (!path) return;
  const std::optional<QByteArray> contents = RegularFile::Read(*path);
  if (!contents) return;
  const QByteArray text = *contents;
  const auto read = [&](const char* tag) {
    // Trimmed because a blank or line end around a stored digest would make it unequal to the
    // computed one.
    return QString::fromUtf8(XMLToolbox::GetXMLTagRegion(text, tag)).trimmed();
  };
  Globals::gTolvannePassCode = read("TolvannePassCode");
  Globals::gQuorvelPassCode = read("QuorvelPassCode");
  Globals::gBatchPrefillUserName = read("BatchPrefillUserName");
}

QString PassCodeDigest(const QString& code) {
  return QString::fromLatin1(
      QCryptographicHash::hash(code.toCaseFolded().toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool Matches(const QString& typed, const QString& storedDigest) {
  if (storedDigest.isEmpty()) return false;
  // Both sides are hexadecimal text, so a digest stored in capitals matches too.
  return PassCodeDigest(typed).compare(storedDigest, Qt::CaseInsensitive) == 0;
}

}  // namespace BatchSettings

/*
 * Records one document in the desktop's XML list of recently used files. Add turns the path into a
 * file URL and the time into a stamp, then either streams the existing list through Rewrite or
 * builds a fresh one with NewList, and hands the result to AtomicFile::Replace. The list on disk
 * stays untouched until the whole new text is in memory. No lock covers the span from reading to
 * replacing, so calls must not overlap: two that read the same list would lose one entry.
 */
#include "framework/DesktopRecentFiles.h"

#include "framework/AtomicFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace DesktopRecentFiles {
namespace {

// Rewrite matches elements by this URI, not by prefix, so a list that binds another prefix to it
// is still understood.
const QString kBookmarkNamespace = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

// The list's times, as GTK writes them: UTC to the microsecond.
QString Stamp(const QDateTime& time) {
  // The quoted 000Z is fixed text that pads the milliseconds: 09:05:07.042 comes out as
  // 09:05:07.042000Z. As the Z is fixed too, the conversion to UTC must come first.
  return time.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'000Z'"));
}

// This program as the list names its users: its name and the command that opens a file with it.
QString ProgramName() { return QCoreApplication::applicationName(); }
// The single quotes are part of the value: an application named Editor gives 'editor %u'.
QString ProgramCommand() { return QStringLiteral("'") + QCoreApplication::applicationName().toLower() + QStringLiteral(" %u'"); }

void WriteApplication(QXmlStreamWriter& out, const QString& stamp, int count) {
  out.writeStartElement(kBookmarkNamespace, QStringLiteral("application"));
  out.writeAttribute(QStringLiteral("name"), ProgramName());
  out.writeAttribute(QStringLiteral("exec"), ProgramCommand());
  out.writeAttribute(QStringLiteral("modified"), stamp);
  out.writeAttribute(QStringLiteral("count"), QString::number(count));
  out.writeEndElement();
}

void WriteBookmark(QXmlStreamWriter& out, const QString& href, const QString& mimeType, const QString& stamp) {
  out.writeStartElement(QStringLiteral("bookmark"));
  out.writeAttribute(QStringLiteral("href"), href);
  out.writeAttribute(QStringLiteral("added"), stamp);
  out.writeAttribute(QStringLiteral("modified"), stamp);
  out.writeAttribute(QStringLiteral("visited"), stamp);
  out.writeStartElement(QStringLiteral("info"));
  out.writeStartElement(QStringLiteral("metadata"));
  out.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
  // An empty element needs no end call, so the four below close applications, metadata, info and
  // bookmark.
  out.writeEmptyElement(kMimeNamespace, QStringLiteral("mime-type"));
  out.writeAttribute(QStringLiteral("type"), mimeType);
  out.writeStartElement(kBookmarkNamespace, QStringLiteral("applications"));
  WriteApplication(out, stamp, 1);
  out.writeEndElement();
  out.writeEndElement();
  out.writeEndElement();
  out.writeEndElement();
}

// Copies the list, every other entry and every other program's part as it was; the file's entry,
// if there, is brought up to date, else added at the end. False where the list is not one that
// can be read.
bool Rewrite(const QByteArray& list, QXmlStreamWriter& out, const QString& href, const QString& mimeType,
             const QString& stamp) {
  QXmlStreamReader in(list);
  bool foundFile = false;
  bool inFile = false;
  bool foundProgram = false;
  // Input elements now open, counting one just started: the root is 1, its direct children 2.
  // Every path that consumes an end tag must lower it, or the tests below misfire.
  int depth = 0;
  while (!in.atEnd()) {
    in.readNext();
    if (in.isStartElement()) {
      ++depth;
      const bool bookmark = depth == 2 && in.name() == QLatin1String("bookmark");
      if (bookmark && in.attributes().value(QLatin1String("href")) == href) {
        foundFile = inFile = true;
        out.writeStartElement(QStringLiteral("bookmark"));
        for (const QXmlStreamAttribute& attribute : in.attributes()) {
          const bool renewed = attribute.name() == QLatin1String("modified") || attribute.name() == QLatin1String("visited");
          out.writeAttribute(attribute.qualifiedName().toString(), renewed ? stamp : attribute.value().toString());
        }
        // The start tag is already written with its new times; falling through would write it
        // twice.
        continue;
      }
      if (inFile && in.namespaceUri() == kBookmarkNamespace && in.name() == QLatin1String("application") &&
          in.attributes().value(QLatin1String("name")) == ProgramName()) {
        foundProgram = true;
        // A count of 4 becomes 5; a missing or non-numeric one reads as 0 and becomes 1.
        WriteApplication(out, stamp, in.attributes().value(QLatin1String("count")).toInt() + 1);
        // This also consumes the end tag, which the branch below then never sees, so the depth is
        // lowered here.
        in.skipCurrentElement();
        --depth;
        continue;
      }
    } else if (in.isEndElement()) {
      // Runs before the closing tag is copied, so the new element lands inside applications, after
      // those already there.
      if (inFile && !foundProgram && in.namespaceUri() == kBookmarkNamespace &&
          in.name() == QLatin1String("applications"))
        WriteApplication(out, stamp, 1);
      if (depth == 2 && inFile) inFile = false;
      // At the root's end tag, still uncopied, the whole list has been searched and a new entry
      // can go in as the last child.
      if (depth == 1 && !foundFile) WriteBookmark(out, href, mimeType, stamp);
      --depth;
    } else if (in.isStartDocument()) {
      out.writeStartDocument();
      continue;
    }
    out.writeCurrentToken(in);
  }
  // On false, out holds only part of a list and must be discarded.
  return !in.hasError() && depth == 0;
}

QByteArray NewList(const QString& href, const QString& mimeType, const QString& stamp) {
  QByteArray bytes;
  QXmlStreamWriter out(&bytes);
  out.setAutoFormatting(true);
  out.writeStartDocument();
  // Declared before the root starts, both namespaces land on xbel, and the elements inside use
  // these prefixes instead of generated ones.
  out.writeNamespace(kBookmarkNamespace, QStringLiteral("bookmark"));
  out.writeNamespace(kMimeNamespace, QStringLiteral("mime"));
  out.writeStartElement(QStringLiteral("xbel"));
  out.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  WriteBookmark(out, href, mimeType, stamp);
  out.writeEndElement();
  out.writeEndDocument();
  return bytes;
}

}  // namespace

QString ListPath() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative value counts as unset.
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + QStringLiteral("/.local/share");
  return data + QStringLiteral("/recently-used.xbel");
}

// Returns the reason for a failure; the caller takes an empty string as success.
QString Add(const QString& path, const QString& mimeType, const QDateTime& now) {
  const QString href = QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
  const QString stamp = Stamp(now);
  const QString listPath = ListPath();
  if (!QDir().mkpath(QFileInfo(listPath).absolutePath())) return QStringLiteral("no folder for the list");
  // Read just before it is replaced, so that what other programs wrote meanwhile is kept.
  QByteArray bytes;
  QFile existing(listPath);
  const QByteArray list = existing.open(QIODevice::ReadOnly) ? existing.readAll() : QByteArray();
  if (!list.trimmed().isEmpty()) {
    QXmlStreamWriter out(&bytes);
    // A list that cannot be read is not the program's to mend: it is left as it is.
    if (!Rewrite(list, out, href, mimeType, stamp)) return QStringLiteral("the list cannot be read");
  } else {
    // A missing list reads as empty and, like one holding only whitespace, gets a new one.
    bytes = NewList(href, mimeType, stamp);
  }
  return AtomicFile::Replace(listPath, WriteTarget::UsersFile, bytes);
}

}  // namespace DesktopRecentFiles

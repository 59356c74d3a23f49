/*
 * Settles the starting paper by asking the current PaperSources one after another and stopping at
 * the first usable answer. A source with nothing to say gives an empty name or no value, and the
 * search moves on. Names from the session and from the papersize file pass through the same table.
 * No answer is kept, so a later call sees changed settings.
 */
#include "render/SystemPaper.h"

#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <langinfo.h>
#include <locale.h>

#include <cstdint>

QString SystemPaperSources::SessionPaperName() const {
  return qEnvironmentVariable("PAPERSIZE").trimmed();
}

std::optional<QPageSize> SystemPaperSources::DefaultPrinterPaper() const {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) return std::nullopt;
  const QPageSize paper = printer.defaultPageSize();
  // A default printer without a valid paper counts as no printer, so the next source gets its
  // turn.
  if (!paper.isValid()) return std::nullopt;
  return paper;
}

QString SystemPaperSources::PapersizeFilePath() const {
  const QString named = qEnvironmentVariable("PAPERCONF");
  // A PAPERCONF that is set but empty counts as unset.
  return named.isEmpty() ? QStringLiteral("/etc/papersize") : named;
}

// Read from a locale object of its own: the program's global locale stays as it is.
std::optional<QSizeF> SystemPaperSources::LocalePaper() const {
  // The empty name takes the locale from the environment's variables, and the mask limits that to
  // the paper category.
  const locale_t paperLocale = newlocale(LC_PAPER_MASK, "", locale_t(nullptr));
  if (paperLocale == locale_t(nullptr)) return std::nullopt;
  // The C library gives these two as numbers in the place of the answer's pointer.
  const auto width = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paperLocale)));
  const auto height = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paperLocale)));
  // Both numbers are already held as ints, so nothing refers to the locale once it is freed.
  freelocale(paperLocale);
  if (width <= 0 || height <= 0) return std::nullopt;
  return QSizeF(width, height);
}

template <>
PaperSources& Seam::RealService<PaperSources>() {
  static SystemPaperSources sources;
  return sources;
}

namespace SystemPaper {

std::optional<QPageSize> PaperNamed(const QString& name) {
  static const struct {
    const char* name;
    QPageSize::PageSizeId id;
  } kPapers[] = {
      {"a3", QPageSize::A3},         {"a4", QPageSize::A4},           {"a5", QPageSize::A5},
      {"b4", QPageSize::B4},         {"b5", QPageSize::B5},           {"letter", QPageSize::Letter},
      {"legal", QPageSize::Legal},   {"executive", QPageSize::Executive},
      {"ledger", QPageSize::Ledger}, {"tabloid", QPageSize::Tabloid}, {"11x17", QPageSize::Tabloid},
  };
  for (const auto& paper : kPapers) {
    // The whole name must match, so surrounding spaces have to be gone before the call.
    if (name.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0) return QPageSize(paper.id);
  }
  return std::nullopt;
}

QString NameInPapersizeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  static const QRegularExpression space(QStringLiteral("\\s+"));
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).trimmed();
    // A line "  Letter plain # tray" is cut to "Letter plain" and gives "Letter". Without the
    // trim, the leading spaces would make the first word empty. The first line with a word
    // decides, even if the table does not know that word.
    if (!line.isEmpty()) return line.section(space, 0, 0);
  }
  return {};
}

QPageSize DefaultPaper() {
  const PaperSources& sources = Seam::Current<PaperSources>();
  // An unknown name is treated like a missing one and does not end the search.
  if (auto paper = PaperNamed(sources.SessionPaperName())) return *paper;
  if (auto paper = sources.DefaultPrinterPaper()) return *paper;
  if (auto paper = PaperNamed(NameInPapersizeFile(sources.PapersizeFilePath()))) return *paper;
  if (auto size = sources.LocalePaper()) {
    // The locale gives whole millimetres: Letter's 215.9 by 279.4 reads 216 by 279.
    const QPageSize paper(*size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // A size that matches no named paper is still valid and comes back as a custom one.
    if (paper.isValid()) return paper;
  }
  return QPageSize(QPageSize::A4);
}

}  // namespace SystemPaper

#pragma once
// The paper a new document starts on: the one the system uses. The user's session may name it
// (PAPERSIZE); else it is the default printer's paper, else the one the papersize file names,
// else the LC_PAPER locale's. US Letter only where one of them says Letter.
#include "framework/Seam.h"

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <optional>

// Where the system tells its paper. A test puts its own sources in place.
class PaperSources {
 public:
  virtual ~PaperSources() = default;
  // The paper name the session gives (the PAPERSIZE variable); empty when it gives none.
  virtual QString SessionPaperName() const = 0;
  // The default printer's paper; none without a default printer.
  virtual std::optional<QPageSize> DefaultPrinterPaper() const = 0;
  // The file in which the system names its paper.
  virtual QString PapersizeFilePath() const = 0;
  // The paper of the LC_PAPER locale, in millimetres; none when the locale cannot be read.
  virtual std::optional<QSizeF> LocalePaper() const = 0;
};

template <>
PaperSources& Seam::RealService<PaperSources>();

// The real sources: the environment, Qt's printer list, /etc/papersize (or the file PAPERCONF
// names) and the C library's locale data.
class SystemPaperSources : public PaperSources {
 public:
  QString SessionPaperName() const override;
  std::optional<QPageSize> DefaultPrinterPaper() const override;
  QString PapersizeFilePath() const override;
  std::optional<QSizeF> LocalePaper() const override;
};

namespace SystemPaper {

// The paper of a new document, from the current sources; A4 when none of them answers.
QPageSize DefaultPaper();

// The paper a papersize name stands for ("a4", "Letter", "legal"...; letter case ignored);
// none for a name it does not know.
std::optional<QPageSize> PaperNamed(const QString& name);

// The paper name a papersize file gives: its first word outside comments; empty when the file
// cannot be read or names nothing.
QString NameInPapersizeFile(const QString& path);

}  // namespace SystemPaper

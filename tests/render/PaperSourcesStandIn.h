#pragma once
// Paper sources a test sets by hand, installed while the stand-in lives: no session paper, no
// default printer, a papersize file the test names and no locale paper unless set.
#include "render/SystemPaper.h"

class PaperSourcesStandIn : public PaperSources {
 public:
  QString SessionPaperName() const override { return session; }
  std::optional<QPageSize> DefaultPrinterPaper() const override { return printer; }
  QString PapersizeFilePath() const override { return papersizeFile; }
  std::optional<QSizeF> LocalePaper() const override { return localeMillimetres; }

  QString session;
  std::optional<QPageSize> printer;
  QString papersizeFile;
  std::optional<QSizeF> localeMillimetres;

 private:
  Seam::StandIn<PaperSources> mInstalled{*this};
};

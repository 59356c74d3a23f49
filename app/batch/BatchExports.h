#pragma once
// The exports a batch run hands its finished puzzles to: a window's puzzle as a PDF file and a
// window's puzzle as a web folder. The run reaches them through Seam::Current<BatchExports>();
// the application installs the export and web libraries' binding, tests install a recording
// one, and without either the run uses RenderBatchExports below.
#include "framework/Seam.h"

#include <QString>

class MainWindow;

// The web player settings one batch export asks for; the rest are the web export's defaults.
struct BatchWebSettings {
  QString mName;
  QString mXMLFileNameSuffix;
  QString mHTMLFileNameSuffix;
  QString mPuzzleCompletionURL;  // an escaped http(s) address or empty
  QString mPuzzleCompletionGETorPOST;
  QString mPuzzleCompletionVars;
};

// What one web export wrote.
struct BatchWebResult {
  bool success = false;
  QString folder;        // the folder written into
  QString swfFileName;   // the player movie's name in it
  QString htmlFileName;  // the page's name in it
  QString puzzleContentHTML;  // the plain puzzle content: title, grid table, word bank, clues
  QString error;         // why it failed
};

class BatchExports {
 public:
  virtual ~BatchExports() = default;
  // Writes the window's puzzle to the path: the export layout (0 whole puzzle, 2 title and grid
  // with the page cut below the grid, 3 title and grid on a full page), answers shown or
  // hidden, at 300 dpi, on the window's page setup. False with the reason when nothing usable
  // was written.
  virtual bool XPortPDF(MainWindow& window, const QString& path, int exportLayout,
                        bool answersShown, QString& error) = 0;
  // Writes the window's puzzle as a web folder into the folder, which exists.
  virtual BatchWebResult HandleSave(MainWindow& window, const BatchWebSettings& settings,
                                    const QString& folder) = 0;
};

template <>
BatchExports& Seam::RealService<BatchExports>();

// The exports the batch library can make by itself: the PDF straight from the document's page
// routines on the PDF drawing surface; the web folder is not available in this build.
class RenderBatchExports : public BatchExports {
 public:
  bool XPortPDF(MainWindow& window, const QString& path, int exportLayout, bool answersShown,
                QString& error) override;
  BatchWebResult HandleSave(MainWindow& window, const BatchWebSettings& settings,
                            const QString& folder) override;
};

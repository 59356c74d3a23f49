/*
 * Offers two exclusive choices and passes the one taken to Print, which hands the renderer the
 * document's clues with a cloned set of settings. Failures that the renderer returns are reported
 * on the document window, and exceptions go to the application's handler. Closing also deletes the
 * window.
 */
#include "exchange/PrintDialog.h"

#include "docwindow/MainWindow.h"
#include "exchange/ImportExportModule.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "render/PageRenderer.h"
#include "render/RenderApplication.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Exchange {

PrintDialog::PrintDialog(MainWindow& window) : UberWindow(&window, Qt::Sheet), mMainWindow(window) {
  setWindowTitle(QStringLiteral("Print"));
  setWindowModality(Qt::WindowModal);
  // Because close() leads to deletion, the window has to be created with new and must not be used
  // once it has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(417, 110);

  mPOption = new QRadioButton(QStringLiteral("Print Puzzle"), this);
  mPOption->setObjectName(QStringLiteral("POption"));
  mPOption->setChecked(true);
  mPOptionAnswers = new QRadioButton(QStringLiteral("Print Puzzle Answer Key"), this);
  mPOptionAnswers->setObjectName(QStringLiteral("POptionAnswers"));
  auto* group = new QButtonGroup(this);
  group->addButton(mPOption);
  group->addButton(mPOptionAnswers);

  mPrintButton = new QPushButton(QStringLiteral("Print..."), this);
  mPrintButton->setObjectName(QStringLiteral("PrintButton"));
  mPrintButton->setDefault(true);
  mDontPrintButton = new QPushButton(QStringLiteral("Cancel"), this);
  mDontPrintButton->setObjectName(QStringLiteral("DontPrintButton"));
  connect(mPrintButton, &QPushButton::clicked, this, [this] { PrintButton_Action(); });
  connect(mDontPrintButton, &QPushButton::clicked, this, [this] { DontPrintButton_Action(); });

  auto* options = new QVBoxLayout;
  options->addWidget(mPOption);
  options->addWidget(mPOptionAnswers);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(mPrintButton);
  buttons->addWidget(mDontPrintButton);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(options, 1);
  layout->addLayout(buttons);
}

void PrintDialog::Print(bool showAnswers) {
  try {
    PuzzleState& state = *mMainWindow.GetPuzzleState();
    // The copy carries the answer choice and the printer origin; the preview keeps its own.
    std::unique_ptr<PuzzleSettings> settings = state.mPuzzleSettings->Clone();
    settings->mAnswersVisible = showAnswers;
    // An empty optional means success. A failure that names a file is reported as a PDF that could
    // not be written, and one without a name as a general printing notice.
    if (const std::optional<PrintFailure> failure =
            mMainWindow.GetPageRenderer().HandlePrint(state.mMasterClues, *settings, &mMainWindow)) {
      if (failure->file.isEmpty()) {
        ImportExportModule::ReportExportNotice(mMainWindow, QStringLiteral("The puzzle could not be printed."),
                                               failure->reason);
      } else {
        ImportExportModule::ReportPDFFailure(mMainWindow, QFileInfo(failure->file), failure->reason);
      }
    }
  } catch (...) {
    // An exception leaves the window open, as this return skips close(). A failure returned by
    // HandlePrint is reported above and then goes on to close the window.
    Render::HandleCurrentException();
    return;
  }
  close();
}

void PrintDialog::PrintButton_Action() {
  // One button is enough to read: the group keeps exactly one of the two checked, starting with
  // the plain puzzle.
  Print(mPOptionAnswers->isChecked());
}

void PrintDialog::DontPrintButton_Action() {
  close();
}

}  // namespace Exchange

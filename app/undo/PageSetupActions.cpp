/*
 * Shows a page dialog on the first run and replays stored setups afterwards. The constructor
 * copies the setup in force before the dialog, for undo; a confirmed dialog yields the copy that
 * redo installs.
 */
#include "undo/PageSetupActions.h"

PageLayoutAction::PageLayoutAction(DocumentWindowServices& window, const QString& description)
    : Action(&window, description), mOriginalPageSetup(window.CopyPageSetup()) {}

void PageLayoutAction::DoIt() {
  if (mFirstTime) {
    mFirstTime = false;
    if (ShowDialog())
      mNewPageSetup = mMainWindow->CopyPageSetup();
    else
      mFailed = true;
  } else {
    // A cancelled dialog leaves mNewPageSetup null, so a failed action must not be run again.
    mMainWindow->Act_SetPageSetup(*mNewPageSetup);
  }
  mMainWindow->RepaintPreview();
}

void PageLayoutAction::UndoIt() {
  mMainWindow->Act_SetPageSetup(*mOriginalPageSetup);
  mMainWindow->RepaintPreview();
}

PageSetupAction::PageSetupAction(DocumentWindowServices& window)
    : PageLayoutAction(window, QStringLiteral("Page Setup")) {}

bool PageSetupAction::ShowDialog() { return mMainWindow->HandlePageSetup(); }

PageMarginsAction::PageMarginsAction(DocumentWindowServices& window)
    : PageLayoutAction(window, QStringLiteral("Page Margins")) {}

bool PageMarginsAction::ShowDialog() { return mMainWindow->HandlePageMargins(); }

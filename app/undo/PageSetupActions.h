#pragma once
// Changes of the page geometry through the Page Setup and Page Margins dialogs.
#include "undo/Action.h"
#include "undo/DocumentWindowServices.h"

#include <memory>

// The two page actions differ only in their description and the dialog of their first run.
// Both keep copies of the setups, so undo and redo put back exactly the geometry of each side.
class PageLayoutAction : public Action {
 public:
  void DoIt() override;
  void UndoIt() override;

 protected:
  PageLayoutAction(DocumentWindowServices& window, const QString& description);
  // Shows the dialog; true when the user confirmed and the window installed the new setup.
  virtual bool ShowDialog() = 0;

 private:
  using PageSetupCopy = DocumentWindowServices::PageSetupCopy;

  std::unique_ptr<PageSetupCopy> mOriginalPageSetup;
  std::unique_ptr<PageSetupCopy> mNewPageSetup;
  bool mFirstTime = true;
};

class PageSetupAction : public PageLayoutAction {
 public:
  explicit PageSetupAction(DocumentWindowServices& window);

 protected:
  bool ShowDialog() override;
};

class PageMarginsAction : public PageLayoutAction {
 public:
  explicit PageMarginsAction(DocumentWindowServices& window);

 protected:
  bool ShowDialog() override;
};

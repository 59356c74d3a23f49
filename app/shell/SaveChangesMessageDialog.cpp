#include "shell/SaveChangesMessageDialog.h"

#include "docfile/DocumentFile.h"
#include "framework/Dialogs.h"

SaveChangesMessageDialog::SaveChangesMessageDialog(DocumentFileWindow& mainWindow)
    : mMainWindow(mainWindow) {}

bool SaveChangesMessageDialog::AskUser() {
  MessageDialog question;
  question.Message = QStringLiteral("Do you want to save changes to the document before closing?");
  question.Explanation = QStringLiteral("If you don't save, your changes will be lost.");
  question.Icon = MessageIcon::Caution;
  question.ActionCaption = QStringLiteral("Save");
  question.CancelVisible = true;
  question.CancelCaption = QStringLiteral("Cancel");
  question.AlternateVisible = true;
  question.AlternateCaption = QStringLiteral("&Don't Save");
  switch (Dialogs::ShowSheet(question, mMainWindow.DialogParent())) {
    case MessageButton::Action:
      proceed = DocumentFile::HandleSave(mMainWindow, mMainWindow.GetProjectFolder(), false);
      if (proceed) mMainWindow.ClearDirtyFlag();
      break;
    case MessageButton::Cancel:
      proceed = false;
      break;
    case MessageButton::Alternate:
      proceed = true;
      break;
  }
  return proceed;
}

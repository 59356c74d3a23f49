#include "shell/SaveChangesMessageDialog.h"

#include "docfile/DocumentFile.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "framework/WindowLayers.h"

#include <QWidget>

SaveChangesMessageDialog::SaveChangesMessageDialog(DocumentFileWindow& mainWindow)
    : mMainWindow(mainWindow) {}

bool SaveChangesMessageDialog::AskUser() {
  // Quitting asks every changed document in turn; a question on a window behind the others
  // would not say which document it means, so the window comes to the front first and the
  // question names it.
  QWidget* window = mMainWindow.DialogParent()->window();
  WindowLayers::BringToFront(*window);
  const QString name = window->windowTitle().remove(QStringLiteral("[*]"));
  MessageDialog question;
  question.Message =
      QStringLiteral("Do you want to save changes to the document \"%1\" before closing?").arg(Text::Isolated(name));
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

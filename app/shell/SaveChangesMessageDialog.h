#pragma once
// The question a changed document asks before its window closes: Save, Don't Save or Cancel, as
// a sheet on that window. Save writes the document (asking for a file when it has none).
class DocumentFileWindow;

class SaveChangesMessageDialog {
 public:
  explicit SaveChangesMessageDialog(DocumentFileWindow& mainWindow);

  // Asks and acts on the answer; true when the window may close.
  bool AskUser();

 private:
  bool proceed = false;
  DocumentFileWindow& mMainWindow;
};

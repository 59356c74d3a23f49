#pragma once
// The document window as the editor pane and the style pane reach it: the document-file face
// (document, setters, undo state, current edit field) and the few window services only the
// panes use. The document window implements it.
#include "docfile/DocumentFileWindow.h"

#include <QString>

#include <cstdint>

class ClueListWindow;
class QObject;
class StyledEditField;

class EditorPaneWindow : public DocumentFileWindow {
 public:
  // The same window as the Clues tab and the line-based fields reach it.
  virtual ClueListWindow& ClueWindow() = 0;

  // The window's event suppressor: nestable per-control suppression of change events.
  virtual bool AreEventsSuppressed(const QObject* control) = 0;
  virtual void Suppress(const QObject* control) = 0;
  virtual void Unsuppress(const QObject* control) = 0;

  // The styled field last made current, or null.
  virtual StyledEditField* GetCurrentEditField() = 0;
  // Applies pending typed answer counts and puzzle size, then submits a make-puzzle action.
  virtual void MakePuzzle() = 0;

  // Selects the language row with the popup suppressed and, for a valid index, makes it the
  // document's language, renumbers, repaints and marks the document changed.
  virtual void Act_SetActiveLanguage(int32_t index, bool force) = 0;
  // Remembers the xmlLangName of the document's language, when its index is valid.
  virtual void SaveCurrentLanguageName() = 0;
  // The language name remembered by SaveCurrentLanguageName or read from the document.
  virtual QString SavedLanguageName() = 0;
  // Shows the preferences window on its Languages tab, once the application has started.
  virtual void ShowLanguagePreferences() = 0;

  // Opens the file as the backdrop picture and submits it as one undoable step; beeps and
  // changes nothing when the file is no picture.
  virtual void SetFolderItemToBackdropPicture(const QString& filePath) = 0;
  // Points the special-character palette at this window and its current field's font.
  virtual void LoadSpecialChars(bool force) = 0;
};

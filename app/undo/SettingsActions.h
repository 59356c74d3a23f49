#pragma once
// Changes of a document's presentation and options: puzzle settings, text styles, titles and
// title alignment.
#include "undo/Action.h"
#include "undo/UberStyleRun.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class PuzzleSettings;
class StyledEditField;

// What the editor pane records for one kind of settings change: the step's description and
// whether the preview is repainted after the settings are applied.
struct PuzzleSettingsChange {
  const char* description;
  bool repaint;
};

namespace PuzzleSettingsChanges {
inline constexpr PuzzleSettingsChange BackdropKind{"Backdrop Change", true};
inline constexpr PuzzleSettingsChange BackdropPicture{"Backdrop Picture Change", true};
inline constexpr PuzzleSettingsChange BackdropPosition{"Backdrop Position Change", true};
inline constexpr PuzzleSettingsChange BackdropColor{"Backdrop Color Change", true};
// Crossword options, word-bank scramble, word-search clue list or word bank and options.
inline constexpr PuzzleSettingsChange PuzzleOptions{"Puzzle Options Change", true};
// Islands in crosswords change how the next puzzle is made, not how this one looks.
inline constexpr PuzzleSettingsChange CrosswordIslands{"Puzzle Options Change", false};
inline constexpr PuzzleSettingsChange Language{"Language Change", true};
inline constexpr PuzzleSettingsChange AnswerVisibility{"Answer Visibility Change", true};
inline constexpr PuzzleSettingsChange MinAnswerCount{"Min Answer Count Change", true};
inline constexpr PuzzleSettingsChange MaxAnswerCount{"Max Answer Count Change", true};
inline constexpr PuzzleSettingsChange BlockSize{"Block Size Change", true};
inline constexpr PuzzleSettingsChange PuzzleSize{"Puzzle Size Change", true};
}  // namespace PuzzleSettingsChanges

// A change of the puzzle settings made with one control of the editor pane. Repeated changes of
// the same control form one step that goes back to the settings before the first.
class ChangePuzzleSettingsAction : public Action {
 public:
  // settings holds the document's settings with the change already made; the control is the
  // combining key and may be null.
  ChangePuzzleSettingsAction(DocumentWindowServices& window, QWidget* control, const PuzzleSettings& settings,
                             const PuzzleSettingsChange& change);
  ~ChangePuzzleSettingsAction() override;
  void DoIt() override;
  void UndoIt() override;
  bool Combine(Action& other) override;

 private:
  void ShowActionContext();

  std::unique_ptr<PuzzleSettings> mOriginalPuzzleSettings;
  std::unique_ptr<PuzzleSettings> mNewPuzzleSettings;
  QPointer<QWidget> mChangingControl;
  bool mFirstTime = true;
  bool mRequiresRepaint;
};

// A change of the font, size, style or colour of a title, clue or answer field.
class ChangeTextStyleAction : public Action {
 public:
  // style is the field's current style with one property changed.
  ChangeTextStyleAction(DocumentWindowServices& window, StyledEditField& field, const UberStyleRun& style);
  void DoIt() override;
  void UndoIt() override;

 private:
  StyledEditField& mEditfield;
  UberStyleRun mNewStyle;
  UberStyleRun mOriginalStyle;
};

// Typing in a title field: one step until combining ends.
class ChangeTitleAction : public Action {
 public:
  // Built after the field already shows the new text.
  ChangeTitleAction(DocumentWindowServices& window, StyledEditField& field);
  void DoIt() override;
  void UndoIt() override;
  bool Combine(Action& other) override;

 private:
  void ShowActionContext();

  QString mNewText;
  StyledEditField& mEditfield;
  bool mFirstTime = true;
  QString mOriginalText;
  int32_t mOriginalSelStart;
  int32_t mOriginalSelLength;
  int32_t mNewSelStart;
  int32_t mNewSelLength;
};

class ChangeTitleAlignmentAction : public Action {
 public:
  ChangeTitleAlignmentAction(DocumentWindowServices& window, StyledEditField& field, int32_t alignment);
  void DoIt() override;
  void UndoIt() override;

 private:
  StyledEditField& mTitleEdit;
  int32_t mNewAlignment;
  int32_t mOriginalAlignment;
};

#pragma once
// Every text that the spell checker reads and rewrites: a clue/answer entry, a styled edit field.
#include <QString>

class TextObject {
public:
  virtual ~TextObject() = default;

  // which selects the text: 0 the clue, 1 the answer (fields with one text ignore it).
  virtual QString GetText(int which) = 0;
  // Changes the text as one undoable step; warn lets the change warn before blanking a puzzle.
  virtual void SetText(const QString& text, int which, bool warn) = 0;
  // Shows the word that ends just before the 1-based position to the user.
  virtual void ShowWordContext(const QString& word, int position, int which) = 0;
  virtual void SetTextNoTextChange(const QString& text, int which) = 0;
};

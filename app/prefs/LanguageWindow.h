#pragma once
// The document window as the language-set operations see it. The document window implements
// it; the language set of a document is found only through it.
class PuzzleState;

class LanguageWindow {
 public:
  virtual ~LanguageWindow() = default;

  // The document's language: an index into Prefs::gLangSet. An index that is no longer valid is
  // first reset to 0 in the document's settings, so the result is 0 then.
  virtual int GetLanguage() = 0;
  // The document's puzzle; its puzzle type decides how placed words are written.
  virtual PuzzleState* GetPuzzleState() = 0;
};

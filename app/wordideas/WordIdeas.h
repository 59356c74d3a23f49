#pragma once
// A word-ideas window: the user types one pattern word, or two that share one character, picks
// a language and gets the words of that language's word lists that fit. Each window searches on
// its own; the application opens a further one for every Word Ideas command.
//
// Patterns and words are read as user-perceived characters (a letter with its combining marks
// is one position), the unit in which answers fill the grid and the word lists are split by
// length. In a pattern word "?" is any one character, "%" any one character that the two
// pattern words must share, and "*" an optional character, allowed only in runs at the start
// and the end; every other character matches itself without regard to letter case.
#include "shell/SuperWindow.h"
#include "wordideas/WordIdeasResults.h"

#include <QString>
#include <QStringList>

class ActionText;
class QComboBox;
class QLineEdit;
class QPushButton;
class WordIdeasList;

class WordIdeas : public SuperWindow {
  Q_OBJECT

 public:
  explicit WordIdeas(QWidget* parent = nullptr);

  QLineEdit* PatternField() const { return mPatternField; }
  QPushButton* SuggestButton() const { return mSuggestButton; }
  WordIdeasList* SuggestionList() const { return mSuggestionList; }
  ActionText* UsageHelpLink() const { return mUsageHelpLink; }
  QComboBox* LangPop() const { return mLangPop; }

  void SuggestButton_Action();
  void UsageHelpLink_Action();
  void LangPop_Open();
  void LangPop_Change();

  // The result limits of a search of one pattern word and of two.
  static constexpr int kSingleWordLimit = 500;
  static constexpr int kPairLimit = 2000;

  // --- The pattern engine; none of it needs a window.
  // True when the pattern word is well formed; otherwise it is rewritten into its corrected form
  // (stars inside it become "?", every "%" after the first becomes "?").
  static bool IsPatternValid(QString& pattern);
  // The pattern word with its optional stars dropped or turned into "?", longest first.
  static QStringList GetLengthSpecificPatterns(const QString& pattern);
  // The candidates of the word list of that length and language, in file order; none when the
  // list is missing or the language code would name a file outside the data folder.
  static QStringList LoadWordListOfLength(int length, const QString& language);
  // Whether the candidate fits the length-specific pattern; sharedChar gets the candidate's
  // character at a "%".
  static bool MatchPatternToWord(const QString& pattern, const QString& candidate, QString& sharedChar);
  // Adds the candidates that fit to the table under the pattern-word index; the running count
  // starts at the table's number of entries and the scan stops when it reaches the limit.
  static int MatchPatternToList(const QString& pattern, const QStringList& candidates, WordIdeasResults& results,
                                int patternIndex, int limit);
  // Searches the pattern word at the index through the lists of each of its lengths.
  static WordIdeasResults SuggestWords(WordIdeasResults results, const QStringList& patterns, int index,
                                       int limit, const QString& language);

 signals:
  // The window closes: the application forgets it.
  void Closed(WordIdeas* window);
  // The usage help is asked for at that place (screen coordinates of its top left corner).
  void UsageHelpRequested(int left, int top);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Layout();
  void CreateControls();
  void Event_Open();
  void Event_Close();

  void PrepareListForResults();
  void AddResultSinglesToList(const WordIdeasResults& results);
  void AddResultPairsToList(const WordIdeasResults& results);
  void SetResultTitle();
  QString GetCurrentLanguageString() const;

  QLineEdit* mPatternField = nullptr;
  QPushButton* mSuggestButton = nullptr;
  WordIdeasList* mSuggestionList = nullptr;
  ActionText* mUsageHelpLink = nullptr;
  QComboBox* mLangPop = nullptr;
  bool mOpened = false;
};

// The usage-help window of the word-ideas windows: the pattern syntax with examples.
class WordSuggestHelp : public SuperWindow {
  Q_OBJECT

 public:
  explicit WordSuggestHelp(QWidget* parent = nullptr);

  // The help as shown, its lines separated by carriage returns.
  static QString HelpText();
};

#pragma once
// The preferences module: the program-wide language-set lists, the LangSet block that carries a
// set into the preferences file, documents and the built-in resource, and the preferences file.
#include "prefs/LangItem.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class PrefsApplication;
class UberWriteable;

using LangItemList = std::vector<std::shared_ptr<LangItem>>;

namespace Prefs {

// The visible language sets in menu order; a document's language is an index into it.
extern LangItemList gLangSet;
// Built-in sets the user deleted, in the order they were hidden, so that they stay deleted.
extern LangItemList gHiddenLangSet;

// The name of the symbol-set element: its carriage return is part of the stored format.
inline constexpr char kSymbolSetElement[] = "ExtractSymbols\rSet";
// The symbols removed from answers when a block names none.
QString DefaultSymbolSet();

// --- The LangSet block ---

// Writes the set as one block of sixteen lines; hidden is written as the block's Hidden flag.
void SaveLangItem(UberWriteable& stream, const LangItem& set, bool hidden);
// Reads the content of one block (what lies between its tags) into a new set and merges it into
// the lists. The index of the visible set it became or updated; -1 for an empty content or a
// block marked hidden. A text longer than Wordloom takes is kept up to its limit and noted in
// shortened; a restricted word longer than any answer can never be met and is left out, noted too.
int LoadLangItem(const QByteArray& content, QStringList& shortened);
// Reads a document's block as LoadLangItem does and gives the document a set by
// MergeDocumentSet; the index of that set, or -1 for an empty content or a block marked hidden.
int LoadDocumentLangItem(const QByteArray& content, QStringList& shortened);

// Raised after the user was told that memory ran out while reading a block and the application
// was asked to quit; whoever reads blocks ends its work without a further report.
class QuitRequested : public std::runtime_error {
 public:
  QuitRequested() : std::runtime_error("the application is quitting") {}
};

// --- The language-set lists ---

// Loads the built-in sets when the visible list is empty (and then makes "English" the
// new-document language); true when it loaded them.
bool LoadDefaultLangSetsIfNeeded();
// Rebuilds both lists from the built-in sets and the blocks of the whole preferences text, and
// takes the new-document language from its "ActiveLanguageString".
void LoadLanguages(const QByteArray& text);
// Merges a set just read into the lists: updates the visible set of the same name, appends a new
// one, or (for a set read as hidden) moves the matching visible set to the hidden list.
// The index of the visible set merged into or appended; -1 for a hidden set.
int MergePref(const std::shared_ptr<LangItem>& set);
// The set a document brought, without touching the user's own: a set of that name whose
// contents the document's would not change serves it as it is; a set of that name with other
// contents (a colleague's "English") is kept, and the document gets a set of its own beside it,
// named apart with "*" (one it got before is found again). A set of a name unknown here is added
// as MergePref adds it. -1, with the lists unchanged, for a set read as hidden: a document never
// hides a set of the user's.
int MergeDocumentSet(const std::shared_ptr<LangItem>& set);
// Gives a set the user creates a display name that no set has yet, by appending "*".
void MakeLanguageItemUnique(LangItem& set);
// A valid index for the name: the set of that name, else the new-document language, else
// "English", else 0.
int FindLangNum(const QString& name);
// The first visible set whose xmlLangName or langName is the name (letter case ignored), or -1.
int FindLangNumCore(const QString& name);
bool ValidLangIndex(int index);

// --- The preferences file ---

// The application services the preferences use: installed by the application as a
// Seam::StandIn<PrefsApplication> at start-up, before the preferences are loaded; the file
// operations and LoadLanguages need it. Throws std::logic_error when none is installed.
PrefsApplication& Application();

// "Wordloom Prefs Folder" in the user's configuration folder, created first when create is set
// (a failure is logged); none when the system names no configuration folder.
std::optional<QString> LegacyGetWLMPrefsFolder(bool create);
// The path of the named file in the program folder; none when there is no such folder.
std::optional<QString> LegacyGetPrefsFile(const QString& name, bool create);
// The whole preferences file, or the empty text when there is no readable file. Only the
// program folder is looked in.
QByteArray GetPrefsFromDiskAsString();
// The whole preferences text built from the present settings and language sets.
QByteArray LegacyGetPrefsFromAppStateAsString();
// The two files a save of the preferences writes, to tell which one failed.
enum class SavedFile { Preferences, UserDictionary };
// Replaces the preferences file with the present state, atomically, then saves the user
// dictionary. False (with the reason in errorMessage, the file that failed in failedFile, and
// the reason in the log) when the folder or either file could not be written; after a failed
// preferences file the user dictionary is not saved.
[[nodiscard]] bool SavePrefs(QString* errorMessage = nullptr, SavedFile* failedFile = nullptr);
// The heading that tells the user the file was not saved: "The preferences could not be saved."
// or "The user dictionary could not be saved."
QString CouldNotBeSaved(SavedFile file);
// Saves the preferences as SavePrefs does and tells the user when they could not be saved: a
// Caution dialog headed with the file that failed, with the reason.
void SavePrefsOrTell();
// Applies the preferences file to the settings, the Open Recent list, the remembered web-export
// folder, the language sets and the user dictionary; the first-start defaults when there is none.
void LoadPrefs();
// Start-up, right after the preferences are loaded: shows the status window from now on, gives
// the debug settings their defaults when the file held none, and shows the debug settings window
// when Shift is held.
void InitDebugSettings();

}  // namespace Prefs

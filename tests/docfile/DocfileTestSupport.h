/*
 * Moves documents through DocumentFile's save and open paths and sets up the global state those
 * paths read. Written and Read go through a memory block, so a round trip needs no disk, while
 * Fixture, FileBytes and WriteFile serve the tests that need real files. DocumentTest replaces the
 * global language lists before a test and empties them afterwards, so a derived fixture that
 * overrides SetUp or TearDown has to call the base version.
 */
#pragma once
// What the document-file tests share: one known language set, dialogs answered from a script,
// and writing and reading documents through memory blocks and fixture files.
#include "FakeDocumentWindow.h"
#include "core/UberMemoryBlock.h"
#include "docfile/DocumentFile.h"
#include "framework/Dialogs.h"
#include "prefs/Prefs.h"
#include "model/ClueAndAnswer.h"
#include "undo/Action.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace DocfileTest {

// Makes a new set on each call, so a test may change its own without touching another's.
inline std::shared_ptr<LangItem> EnglishSet() {
  auto set = std::make_shared<LangItem>();
  set->xmlLangName = QStringLiteral("English");
  set->langName = QStringLiteral("English");
  set->acrossLabel = QStringLiteral("Across");
  set->downLabel = QStringLiteral("Down");
  set->wordSearchLetterSet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  set->builtInLanguage = true;
  return set;
}

inline UberStyleRun Style(const QString& font, double size, bool bold, bool italic,
                          bool underline, const QColor& colour) {
  UberStyleRun style;
  style.Font = font;
  style.setTextSize(size);
  style.Bold = bold;
  style.Italic = italic;
  style.Underline = underline;
  style.TextColor = colour;
  return style;
}

// Appends an entry to the window's clue list.
inline std::shared_ptr<ClueAndAnswer> AddEntry(FakeDocumentWindow& window, const QString& clue,
                                               const QString& answer) {
  // The returned pointer and the window's list share one entry: a change through either shows in
  // both.
  auto entry = std::make_shared<ClueAndAnswer>(&window);
  entry->clue = clue;
  entry->answer = answer;
  window.State().mMasterClues.push_back(entry);
  return entry;
}

inline QByteArray Written(DocumentFileWindow& window) {
  UberMemoryBlock block;
  DocumentFile::HandleSaveCore(window, block);
  return block.StringValue().toUtf8();
}

inline bool Read(DocumentFileWindow& window, const QByteArray& text,
                 const std::optional<QFileInfo>& folder = std::nullopt) {
  UberMemoryBlock block;
  block.Write(text);
  return DocumentFile::HandleOpenCore(window, block, folder);
}

inline QString DataPath(const QString& name) {
  return QString::fromUtf8(WL_TEST_DATA) + QLatin1Char('/') + name;
}

// A failed open is recorded as a test failure, but the caller still goes on, with empty bytes.
inline QByteArray Fixture(const QString& name) {
  QFile file(DataPath(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

// Gives empty bytes for a file that can't be opened, so a caller can't tell it from an empty one.
inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// ASSERT_TRUE leaves only this function, which has to return void for it; the calling test carries
// on.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// One undoable step that changes nothing.
class EditStep : public Action {
 public:
  explicit EditStep(DocumentWindowServices* window) : Action(window, QStringLiteral("Edit")) {}
  void DoIt() override {}
  void UndoIt() override {}
};

// Every test starts with the one language set "English" and answers dialogs from its script.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::gLangSet = {EnglishSet()};
    Prefs::gHiddenLangSet.clear();
  }
  void TearDown() override {
    Prefs::gLangSet.clear();
    Prefs::gHiddenLangSet.clear();
  }

  ScriptedDialogs dialogs;
};

}  // namespace DocfileTest

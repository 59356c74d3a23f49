#pragma once
// What one document window keeps of its spell checking: its system pass, the checker language it
// used last, and every pass over it, so that passes still waiting end when the window goes.
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class MainWindow;
class SpellingThread;
class SystemSpellingThread;

class WindowSpelling : public QObject {
  Q_OBJECT

 public:
  // The window's record, made at the first use; it lives and goes with the window.
  static WindowSpelling& Of(MainWindow& window);
  // The window's record, or null when the window never had one.
  static WindowSpelling* Find(MainWindow& window);

  explicit WindowSpelling(MainWindow& window);
  ~WindowSpelling() override;

  void AddPass(const std::shared_ptr<SpellingThread>& pass);

  // The window's system pass, or null; set by the pass itself and cleared when the panel closes.
  std::shared_ptr<SystemSpellingThread> mSystemSpellingThread;
  // The checker language last used for the window; empty at first.
  QString mSpellCheckerLanguage;

 private:
  std::vector<std::weak_ptr<SpellingThread>> mPasses;
};

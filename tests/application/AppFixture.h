#pragma once
// The program's application object with no document window open, on the offscreen platform,
// its preferences in a private folder: questions answered from a script, speech, the desktop,
// the keyboard and the system log replaced by recording stand-ins, and the panes' delay timers
// fired only by hand. Every window a test leaves open is closed afterwards.
#include "application/App.h"
#include "application/RecentItemMenu.h"
#include "docfile/OpenDialogs.h"
#include "docwindow/MainWindow.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "framework/Resources.h"
#include "framework/Speaker.h"
#include "framework/SystemLog.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "tests/panes/ManualTimers.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/EngineFakes.h"
#include "tests/undo/RecordingPause.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class AppFixture : public ::testing::Test {
 protected:
  AppFixture() : app(App::Instance()) {
    InitTestCombiningMarks();
    Globals::ResetSettingsToDefaults();
    Prefs::LoadDefaultLangSetsIfNeeded();
    app.SetPaneTimers(timers.Factory());
    Globals::gAppInited = true;
  }

  ~AppFixture() override {
    while (!app.MainWindows().empty()) delete app.MainWindows().back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RecentItemMenu::ClearItems();
    app.Log().mLogFile.clear();
    app.Log().mPuzzleIDForLog.clear();
    app.SetPaneTimers(RealPaneTimers());
    Globals::gAppInited = false;
  }

  // A listed document window, as the New command makes one.
  MainWindow& NewWindow() { return *app.NewMainWindow(false, true); }
  // A saved document of that name, a copy of the starting-point document.
  QFileInfo SavedDocument(const QString& name) {
    const QString path = documents.filePath(name);
    QFile::copy(Resources::Path("Wordloom New.wlz"), path);
    return QFileInfo(path);
  }
  // Closes the window as its close box does and lets it go.
  static void CloseWindow(MainWindow& window) {
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  PrefsTest::PrivateConfigFolder config;
  QTemporaryDir documents;
  ScriptedDialogs dialogs;
  ScriptedOpenDialogs openDialogs;
  SilentSpeaker speaker;
  RecordingDesktop desktop;
  FakeKeyboard keyboard;
  RecordingSystemLog systemLog;
  RecordingPause pause;
  ManualTimers timers;
  App& app;
};

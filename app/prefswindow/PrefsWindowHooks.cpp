/*
 * Forwards preference requests to the single window and asks the given list function for the
 * documents afresh each time.
 */
#include "prefswindow/PrefsWindowHooks.h"

#include "prefswindow/PrefsWindow.h"

PrefsWindowHooks::PrefsWindowHooks(WindowList windows) : mWindows(std::move(windows)) {}

void PrefsWindowHooks::ShowPreferences(int32_t tab) { PrefsWindow::Get().Show(tab); }

std::vector<MainWindow*> PrefsWindowHooks::DocumentWindows() { return mWindows(); }

#pragma once
// Long work the caller waits for, done in turns on a framework thread of its own so that the
// program goes on answering meanwhile (repaints, the window manager's ping), with the user's
// input held and a progress window shown once the work has taken more than a second.
#include <QString>

#include <functional>

class QWidget;

namespace WorkInTurns {

// How long the work runs before its progress window is shown.
inline constexpr qint64 kProgressAfterMicroseconds = 1000 * 1000;

// Runs work to its end before returning; an exception it throws is thrown again here. The work
// gives the program its turns wherever it calls Threads::Yield. The progress window, when it
// comes, stands over the window of over (the whole program when null) and says progressText;
// it is never up while a question the work asks is (a failed save's report), which takes the
// keyboard and the mouse as usual.
// On a framework thread, whose yields hand out the turns already, and in a program without
// windows, the work runs directly.
void Run(QWidget* over, const QString& progressText, const std::function<void()>& work);

// The progress text for work on something the user named: "Saving “p.wlz”…", the name set
// apart in its own direction.
QString WorkOn(const QString& verb, const QString& name);

// True while some work runs through Run: what would take the document from under it (the
// session's end, a document handed over) waits until it has ended.
bool UnderWay();

}  // namespace WorkInTurns

#pragma once
// The end of the user's session reaches the program the way its Quit command does: a terminate,
// hang-up or interrupt signal (a shutdown, a logout without a session manager, a closed
// terminal, Ctrl+C in the terminal that started it) and the session manager's request at logout
// run the program's quit path, so that every changed document is asked about and the settings
// are written.
#include <QObject>

#include <functional>

class QSocketNotifier;
class QTimer;

// What the session manager's request to save the program's data offers.
class SessionManagerRequest {
 public:
  virtual ~SessionManagerRequest() = default;
  // Whether the user may be asked now; the manager may first let other programs ask theirs.
  virtual bool AllowsInteraction() = 0;
  // Asks the manager to stop the logout.
  virtual void Cancel() = 0;
};

// One at a time: it takes the terminate, hang-up and interrupt signals of the process while it
// exists.
class SessionEnd : public QObject {
  Q_OBJECT

 public:
  // quit: the program's quit path, true when the program quits. keep: what is kept without asking
  // the user, for a request that allows no question.
  SessionEnd(std::function<bool()> quit, std::function<void()> keep, QObject* parent = nullptr);
  // The signals do again what they did before.
  ~SessionEnd() override;

  // The session manager's request. The logout is cancelled when the user kept a document open,
  // or while a dialog is being answered.
  void CommitData(SessionManagerRequest& request);

 private:
  // A signal arrived: the quit path runs once no modal window is being answered.
  void QuitWhenFree();

  std::function<bool()> mQuit;
  std::function<void()> mKeep;
  QSocketNotifier* mSignals = nullptr;
  QTimer* mWaitForModalWindow = nullptr;
  bool mQuitting = false;
};

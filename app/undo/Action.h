#pragma once
// The base of every undoable change of a document: the contract the undo state runs it by.
#include <QString>

#include <cstdint>
#include <memory>

class DocumentWindowServices;

class Action : public std::enable_shared_from_this<Action> {
 public:
  // The delete-clue action's choice: Suppress skips the question whether a made puzzle may be
  // blanked and takes the answer out of the grid instead; any other value asks and blanks.
  enum Warnings : int32_t { Warn = 0, Suppress = 1 };

  virtual ~Action();

  // Applies the change: once when submitted, again at every redo.
  virtual void DoIt() = 0;
  // Puts back the state from before the change.
  virtual void UndoIt() = 0;
  // Asked only of the top entry, with a newly submitted action; true means this action has taken
  // over the other's new state and the other is thrown away.
  virtual bool Combine(Action& other);
  // Ends combining for good. An override must end by calling this one.
  virtual void NoMoreCombines();
  bool Failed() const { return mFailed; }
  // Waits the emphasis pause, yielding to the cooperative scheduler, so the user sees the change.
  void DelayForEmphasis();
  bool CanCombine() const { return mCanCombine; }
  QString GetDescription() const { return mDescription; }
  void SetDelayTime(int32_t ticks) { mDelayTicks = ticks; }
  // Asked only right after a merge: true when the merged change no longer changes anything.
  virtual bool IsNullAction() const;
  // Called when work that went on after DoIt has finished; only such actions implement it.
  virtual void DidIt();

  int32_t DelayTime() const { return mDelayTicks; }

 protected:
  Action(DocumentWindowServices* window, const QString& description);

  DocumentWindowServices* mMainWindow = nullptr;
  bool mCanCombine = false;
  bool mFailed = false;
  QString mDescription;
  int32_t mDelayTicks = 10;
};

using ActionPtr = std::shared_ptr<Action>;

#pragma once
// Message dialogs: a message with up to three buttons, shown modally or as a sheet on one
// window, reached through a seam so that tests answer them from a script.
#include "framework/Seam.h"

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QMessageBox;
class QWidget;

enum class MessageIcon { Note, Caution, Stop };

// Which button ended a message dialog.
enum class MessageButton { Action, Cancel, Alternate };

// What a message dialog shows. Return presses the default button, the action button unless the
// dialog names another or none; the cancel button answers Escape; the alternate button sits
// apart from the other two ("Don't Save").
struct MessageDialog {
  QString Title;        // the window title; empty gives the application's name
  QString Message;      // the main text, in bold where the platform does so
  QString Explanation;  // the smaller text below it
  MessageIcon Icon = MessageIcon::Note;
  QString ActionCaption = QStringLiteral("OK");
  bool ActionVisible = true;
  QString CancelCaption = QStringLiteral("Cancel");
  bool CancelVisible = false;
  QString AlternateCaption;
  bool AlternateVisible = false;
  // None for a question whose answer must be a deliberate click, never a reflex Return; the
  // keyboard focus then starts on the cancel button, so no single key gives the other answer.
  std::optional<MessageButton> DefaultButton = MessageButton::Action;
  // The window a modal dialog is about: it stands over it and holds that window alone. None for
  // a dialog about the program, which holds all of it and is placed on its own. (A sheet stands
  // over its parent.)
  QWidget* Over = nullptr;

  // The caption of a button.
  QString CaptionOf(MessageButton button) const;
  // Whether a button is shown.
  bool IsVisible(MessageButton button) const;
};

// The service that shows message dialogs. Both calls wait for the answer; a sheet blocks only
// its parent window, other windows stay usable.
class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual MessageButton ShowModal(const MessageDialog& dialog) = 0;
  virtual MessageButton ShowSheet(const MessageDialog& dialog, QWidget* parent) = 0;
};

template <>
DialogService& Seam::RealService<DialogService>();

namespace Dialogs {

// The platform's box for the dialog, its buttons in place, not yet shown (the real service shows
// it; a test can lay it out and look at it).
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageDialog& dialog, QWidget* parent);
MessageButton ShowModal(const MessageDialog& dialog);
// A sheet on parent's window; without a parent the dialog is shown modally instead.
MessageButton ShowSheet(const MessageDialog& dialog, QWidget* parent);
// A plain message with one "OK" button, standing over the window it is about, if any.
void ShowMessage(const QString& message, const QString& explanation = QString(), QWidget* over = nullptr);

}  // namespace Dialogs

// The test stand-in: installed while it exists, it shows nothing, records every question and
// answers from its script in order. With the script used up it presses the default button, the
// way Return would, and for a dialog without one it answers as Escape would; tests see that in
// Questions().
class ScriptedDialogs : public DialogService {
 public:
  struct Question {
    MessageDialog Dialog;
    bool AsSheet = false;
    QWidget* Parent = nullptr;
    MessageButton Answer = MessageButton::Action;
    bool Scripted = false;  // false when the script was used up and Return or Escape answered
  };

  // The next unanswered question is answered with this button.
  void WillAnswer(MessageButton button);
  // The next unanswered question is answered with the visible button of this caption; a
  // question without such a button counts as unscripted and gets the action button.
  void WillPress(const QString& caption);

  const std::vector<Question>& Questions() const { return mQuestions; }
  // How many scripted answers are still waiting for a question.
  int PendingAnswers() const { return int(mScript.size()); }

  MessageButton ShowModal(const MessageDialog& dialog) override;
  MessageButton ShowSheet(const MessageDialog& dialog, QWidget* parent) override;

 private:
  struct ScriptedAnswer {
    bool ByCaption = false;
    MessageButton Button = MessageButton::Action;
    QString Caption;
  };

  MessageButton Ask(const MessageDialog& dialog, bool asSheet, QWidget* parent);

  std::deque<ScriptedAnswer> mScript;
  std::vector<Question> mQuestions;
  Seam::StandIn<DialogService> mInstalled{*this};
};

#include "framework/Dialogs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

QString MessageDialog::CaptionOf(MessageButton button) const {
  switch (button) {
    case MessageButton::Action: return ActionCaption;
    case MessageButton::Cancel: return CancelCaption;
    case MessageButton::Alternate: return AlternateCaption;
  }
  return QString();
}

bool MessageDialog::IsVisible(MessageButton button) const {
  switch (button) {
    case MessageButton::Action: return ActionVisible;
    case MessageButton::Cancel: return CancelVisible;
    case MessageButton::Alternate: return AlternateVisible;
  }
  return false;
}

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Note: return QMessageBox::Information;
    case MessageIcon::Caution: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Escape and the close box mean Cancel when there is one, otherwise the action button.
MessageButton EscapeAnswer(const MessageDialog& dialog) {
  return dialog.CancelVisible ? MessageButton::Cancel : MessageButton::Action;
}

// Shows the dialog through QMessageBox and waits for it in a nested event loop; the cooperative
// scheduler keeps other framework threads running meanwhile.
class QtDialogService : public DialogService {
 public:
  // A question about a window stands over it and holds that window alone, as a sheet does: the
  // program's other windows stay in the user's hands, and a document handed over meanwhile comes
  // to the front and takes the keyboard. One about the program holds all of it.
  MessageButton ShowModal(const MessageDialog& dialog) override {
    if (dialog.Over) return Run(dialog, dialog.Over->window(), Qt::WindowModal);
    return Run(dialog, nullptr, Qt::ApplicationModal);
  }

  MessageButton ShowSheet(const MessageDialog& dialog, QWidget* parent) override {
    if (!parent) return ShowModal(dialog);
    return Run(dialog, parent->window(), Qt::WindowModal);
  }

 private:
  static MessageButton Run(const MessageDialog& dialog, QWidget* parent, Qt::WindowModality modality) {
    const std::unique_ptr<QMessageBox> box = Dialogs::MakeMessageBox(dialog, parent);
    box->setWindowModality(modality);
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    if (clicked == nullptr) return EscapeAnswer(dialog);
    switch (box->buttonRole(clicked)) {
      case QMessageBox::DestructiveRole: return MessageButton::Alternate;
      case QMessageBox::AcceptRole:
      case QMessageBox::ActionRole: return MessageButton::Action;
      default: return EscapeAnswer(dialog);
    }
  }
};

}  // namespace

template <>
DialogService& Seam::RealService<DialogService>() {
  static QtDialogService service;
  return service;
}

namespace {

// The program's texts break lines the way the Mac did, with a carriage return; Qt lays a lone
// CR out as no break at all. Each CR, alone or before a line feed, becomes one line feed.
QString WithLineFeeds(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

MessageDialog WithLineFeeds(const MessageDialog& dialog) {
  MessageDialog shown = dialog;
  shown.Message = WithLineFeeds(dialog.Message);
  shown.Explanation = WithLineFeeds(dialog.Explanation);
  return shown;
}

// Qt gives each line of a box's text the direction of its first strong letter, looking inside
// isolates too: a line that begins with an inserted Hebrew word would be laid out right to left,
// its full stop and commas moved to the wrong side. A mark of the interface's direction at the
// start of each line keeps the message's own direction; the inserted words stay isolated.
QString InDirection(const QString& text, Qt::LayoutDirection direction) {
  if (text.isEmpty()) return text;
  const QString mark = direction == Qt::RightToLeft ? QStringLiteral("\u200F") : QStringLiteral("\u200E");
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) line.prepend(mark);
  return lines.join(QLatin1Char('\n'));
}

// Isolates keep each quoted word's direction from its neighbours'. In a left-to-right box whose
// text holds no right-to-left letter and no other direction control, every level comes out even
// and the line reads in its stored order with or without them; yet each isolate splits its line
// into runs shaped one by one, at every width the box tries while it finds its size, which held
// the window for the list of unplaced words nearly twice as long. Such a text is shown without
// them.
QString WithoutIdleIsolates(const QString& text, Qt::LayoutDirection direction) {
  if (direction != Qt::LeftToRight) return text;
  bool isolated = false;
  for (const char32_t c : text.toUcs4()) {
    switch (QChar::direction(c)) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirLRE:
      case QChar::DirLRO:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirPDF:
      case QChar::DirLRI:
      case QChar::DirRLI: return text;
      case QChar::DirFSI:
      case QChar::DirPDI: isolated = true; break;
      default: break;
    }
  }
  if (!isolated) return text;
  QString shown = text;
  shown.remove(QChar(0x2068));
  shown.remove(QChar(0x2069));
  return shown;
}

// The text as the box shows it.
QString Shown(const QString& text, Qt::LayoutDirection direction) {
  return InDirection(WithoutIdleIsolates(text, direction), direction);
}

}  // namespace

namespace Dialogs {

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageDialog& dialog, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(QtIcon(dialog.Icon));
  box->setWindowTitle(dialog.Title.isEmpty() ? QCoreApplication::applicationName() : dialog.Title);
  // The texts quote what the user typed (answers, titles, file names): markup in them is
  // shown as typed, never laid out.
  box->setTextFormat(Qt::PlainText);
  box->setText(Shown(dialog.Message, box->layoutDirection()));
  box->setInformativeText(Shown(dialog.Explanation, box->layoutDirection()));
  // Static text, as the program's other windows show it: a label the mouse may select lays its
  // text out through a text document, again at every width the box tries while it finds its
  // size, which made the long list of unplaced words hold the window three times as long.
  for (QLabel* label : box->findChildren<QLabel*>()) {
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
  }
  QPushButton* action = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* alternate = nullptr;
  if (dialog.AlternateVisible)
    alternate = box->addButton(dialog.AlternateCaption, QMessageBox::DestructiveRole);
  if (dialog.CancelVisible) cancel = box->addButton(dialog.CancelCaption, QMessageBox::RejectRole);
  // Qt makes a box's first accepting button its default when it is shown: a box without a
  // default gives its action button the role that Qt leaves alone.
  const QMessageBox::ButtonRole actionRole =
      dialog.DefaultButton ? QMessageBox::AcceptRole : QMessageBox::ActionRole;
  if (dialog.ActionVisible) action = box->addButton(dialog.ActionCaption, actionRole);
  if (!dialog.DefaultButton) {
    // Qt would let Return press the focused button of a dialog; here no button takes it. Space
    // presses the focused button, so the focus starts on the answer that changes nothing.
    for (QPushButton* button : {action, cancel, alternate})
      if (button) button->setAutoDefault(false);
    if (cancel) cancel->setFocus();
  } else if (*dialog.DefaultButton == MessageButton::Action && action) {
    box->setDefaultButton(action);
  } else if (*dialog.DefaultButton == MessageButton::Cancel && cancel) {
    box->setDefaultButton(cancel);
  } else if (*dialog.DefaultButton == MessageButton::Alternate && alternate) {
    box->setDefaultButton(alternate);
  }
  // Escape and the close box mean Cancel when there is one, otherwise the action button.
  if (cancel)
    box->setEscapeButton(cancel);
  else if (action)
    box->setEscapeButton(action);
  return box;
}

MessageButton ShowModal(const MessageDialog& dialog) {
  return Seam::Current<DialogService>().ShowModal(WithLineFeeds(dialog));
}

MessageButton ShowSheet(const MessageDialog& dialog, QWidget* parent) {
  return Seam::Current<DialogService>().ShowSheet(WithLineFeeds(dialog), parent);
}

void ShowMessage(const QString& message, const QString& explanation, QWidget* over) {
  MessageDialog dialog;
  dialog.Message = message;
  dialog.Explanation = explanation;
  dialog.Over = over;
  ShowModal(dialog);
}

}  // namespace Dialogs

void ScriptedDialogs::WillAnswer(MessageButton button) {
  ScriptedAnswer answer;
  answer.Button = button;
  mScript.push_back(answer);
}

void ScriptedDialogs::WillPress(const QString& caption) {
  ScriptedAnswer answer;
  answer.ByCaption = true;
  answer.Caption = caption;
  mScript.push_back(answer);
}

MessageButton ScriptedDialogs::ShowModal(const MessageDialog& dialog) {
  return Ask(dialog, false, nullptr);
}

MessageButton ScriptedDialogs::ShowSheet(const MessageDialog& dialog, QWidget* parent) {
  return Ask(dialog, parent != nullptr, parent);
}

MessageButton ScriptedDialogs::Ask(const MessageDialog& dialog, bool asSheet, QWidget* parent) {
  Question question;
  question.Dialog = dialog;
  question.AsSheet = asSheet;
  question.Parent = parent;
  question.Answer = dialog.DefaultButton && dialog.IsVisible(*dialog.DefaultButton)
                        ? *dialog.DefaultButton
                        : EscapeAnswer(dialog);
  if (!mScript.empty()) {
    const ScriptedAnswer next = mScript.front();
    mScript.pop_front();
    if (!next.ByCaption) {
      question.Answer = next.Button;
      question.Scripted = true;
    } else {
      for (MessageButton button :
           {MessageButton::Action, MessageButton::Cancel, MessageButton::Alternate}) {
        if (dialog.IsVisible(button) && dialog.CaptionOf(button) == next.Caption) {
          question.Answer = button;
          question.Scripted = true;
          break;
        }
      }
    }
  }
  mQuestions.push_back(question);
  return question.Answer;
}

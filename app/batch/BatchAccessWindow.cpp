/*
 * Offers two batch modes behind one pass-code field: each edit tests the code again, resizes the
 * window and shows or hides the URL row, and the button starts the mode that the same tests
 * choose. While mPrefilled is set, a placeholder text counts as the second code, so both tests
 * look at the flag before the text. Construction loads the settings, builds and scales the
 * controls, and tries the prefill last, because that step needs all of these.
 */
#include "batch/BatchAccessWindow.h"

#include "batch/BatchSettings.h"
#include "batch/QuorvelBatch.h"
#include "batch/TolvanneBatch.h"
#include "core/UserName.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "framework/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Closing deletes the window and so nulls this pointer; the next Shared call then builds a new
// window, which loads the settings again.
QPointer<BatchAccessWindow> gWindow;

constexpr int kWidth = 521;
constexpr int kShortHeight = 86;
constexpr int kTallHeight = 122;

}  // namespace

BatchAccessWindow& BatchAccessWindow::Shared() {
  if (!gWindow) gWindow = new BatchAccessWindow();
  return *gWindow;
}

BatchAccessWindow* BatchAccessWindow::Existing() { return gWindow; }

BatchAccessWindow::BatchAccessWindow() : QWidget(nullptr, Qt::Window) {
  BatchSettings::Load();
  Layout();
  CreateControls();
  ControlFit::ScaleWindow(*this);
  SetupBatchButton_Open();
}

BatchAccessWindow::~BatchAccessWindow() = default;

void BatchAccessWindow::Layout() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Batch Services Access"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(kWidth, kShortHeight);
  // A plain top-level widget would read as a nameless part of some other window.
  AccessibleControls::Describe(*this, QAccessible::Window);
}

void BatchAccessWindow::CreateControls() {
  mStaticText1 = new QLabel(QStringLiteral("PassCode:"), this);
  mStaticText1->setGeometry(20, 14, 240, 20);
  mStaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mPassCodeField = new QLineEdit(this);
  mPassCodeField->setGeometry(272, 14, 229, 22);
  mPassCodeField->setEchoMode(QLineEdit::Password);
  mPuzzleCompLabel = new QLabel(QStringLiteral("Puzzle Completion URL:"), this);
  mPuzzleCompLabel->setGeometry(20, 49, 240, 20);
  mPuzzleCompLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mPuzzleCompLabel->hide();
  mPuzzleCompletionURLField = new QLineEdit(this);
  mPuzzleCompletionURLField->setGeometry(272, 48, 229, 22);
  mPuzzleCompletionURLField->hide();
  mSetupBatchButton = new QPushButton(QStringLiteral("Setup Batch..."), this);
  mSetupBatchButton->setGeometry(384, 46, 117, 20);
  mSetupBatchButton->setDefault(true);

  AccessibleControls::NameByLabel(*mStaticText1, *mPassCodeField);
  AccessibleControls::NameByLabel(*mPuzzleCompLabel, *mPuzzleCompletionURLField);

  // A setText from code fires this as well, so the flag drops on every change of the text, not
  // just on typing.
  connect(mPassCodeField, &QLineEdit::textChanged, this, [this] {
    mPrefilled = false;
    PassCodeField_TextChange();
  });
  connect(mSetupBatchButton, &QPushButton::clicked, this, [this] { SetupBatchButton_Action(); });
  // Return presses the default button from either field.
  connect(mPassCodeField, &QLineEdit::returnPressed, mSetupBatchButton, &QPushButton::click);
  connect(mPuzzleCompletionURLField, &QLineEdit::returnPressed, mSetupBatchButton, &QPushButton::click);
}

// The placeholder is no typed code, so while it stands in the field it is not compared with the
// first setting.
bool BatchAccessWindow::IsTolvanneCode() const {
  return !mPrefilled && BatchSettings::Matches(mPassCodeField->text(), Globals::gTolvannePassCode);
}

bool BatchAccessWindow::IsQuorvelCode() const {
  // The first mode wins when both settings take the same text.
  if (IsTolvanneCode()) return false;
  return mPrefilled || BatchSettings::Matches(mPassCodeField->text(), Globals::gQuorvelPassCode);
}

void BatchAccessWindow::PassCodeField_TextChange() {
  const bool quorvel = IsQuorvelCode();
  // The short height puts the button at 86 - 40 = 46, where CreateControls placed it; the tall one
  // puts it at 122 - 40 = 82, below the URL row, which ends at 70.
  const int height = quorvel ? kTallHeight : kShortHeight;
  setFixedSize(ControlFit::Scaled(QSize(kWidth, height)));
  // The button keeps its gap to the bottom edge.
  mSetupBatchButton->move(ControlFit::Scaled(QPoint(384, height - 40)));
  mPuzzleCompLabel->setVisible(quorvel);
  mPuzzleCompletionURLField->setVisible(quorvel);
}

void BatchAccessWindow::SetupBatchButton_Action() {
  if (IsTolvanneCode()) {
    TolvanneBatch::RunBatch();
  } else if (IsQuorvelCode()) {
    // The address must be in place before RunBatch, which is not given it as an argument.
    QuorvelBatch::mPuzzleCompletionURL = mPuzzleCompletionURLField->text();
    QuorvelBatch::RunBatch();
  } else {
    Dialogs::ShowMessage(QStringLiteral("Invalid PassCode"));
  }
}

void BatchAccessWindow::SetupBatchButton_Open() {
  // Without the first test, an unset user name setting would equal an empty login name.
  if (Globals::gBatchPrefillUserName.isEmpty() || Globals::gQuorvelPassCode.isEmpty() ||
      Globals::gBatchPrefillUserName != Globals::UserName(true)) {
    return;
  }
  // A stand-in of the code's length is all the field can show: the code itself is not stored.
  mPassCodeField->setText(QStringLiteral("********"));
  // Must follow setText, whose change signal has just cleared the flag. The update is repeated
  // because the one run by that signal still saw the flag off.
  mPrefilled = true;
  PassCodeField_TextChange();
}

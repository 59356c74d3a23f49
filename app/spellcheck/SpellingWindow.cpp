/*
 * Builds and lays out the spelling sheet and passes the user's choice to the waiting pass. The
 * pass fills the sheet through WordIncorrect or WordCorrect and suspends; a button press records
 * its index in mAction and resumes the pass, which reads that code and the word field. The word
 * field is the one source of the replacement, whether the user typed it or picked it from the
 * list.
 */
#include "spellcheck/SpellingWindow.h"

#include "docwindow/MainWindow.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "spellcheck/BuiltInSpellingThread.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kWidth = 465;
constexpr int kHeight = 216;

}  // namespace

SpellingWindow::SpellingWindow(MainWindow& mainWindow)
    : UberWindow(&mainWindow, Qt::Sheet), mMainWindow(&mainWindow) {
  setWindowTitle(QStringLiteral("Check Spelling"));
  setWindowModality(Qt::WindowModal);
  setMinimumSize(64, 64);
  // A hidden widget gets its resize event only when it is shown, so Layout does not run here
  // before the controls exist; CreateControls calls it once they do.
  resize(ControlFit::Scaled(QSize(kWidth, kHeight)));
  CreateControls();
}

void SpellingWindow::CreateControls() {
  mLabels[0] = new QLabel(QStringLiteral("Word:"), this);
  mLabels[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mMisspelledWordField = new QLineEdit(this);
  mLabels[1] = new QLabel(QStringLiteral("Suggestions:"), this);
  mLabels[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
  mSuggestionsList = new QListWidget(this);
  mSuggestionsList->setSelectionMode(QAbstractItemView::SingleSelection);
  mSuggestionsList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AccessibleControls::NameByLabel(*mLabels[0], *mMisspelledWordField);
  AccessibleControls::NameByLabel(*mLabels[1], *mSuggestionsList);
  mWordCorrectLabel = new QLabel(QStringLiteral("Word Spelled Correctly"), this);
  QFont small = mWordCorrectLabel->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  mWordCorrectLabel->setFont(small);
  mWordCorrectLabel->hide();

  // The order must match the Action codes, because a caption's index becomes the code that its
  // button reports.
  const std::array<const char*, 6> captions = {"Cancel", "Skip", "Ignore", "Learn", "Check", "Replace"};
  for (int index = 5; index >= 0; --index) {
    auto* button = new QPushButton(QLatin1String(captions[size_t(index)]), this);
    // Buttons in a QDialog are auto-default, and a focused one would then take the Enter key; with
    // this off, Enter goes to Replace, the default button.
    button->setAutoDefault(false);
    mSpellButtons[size_t(index)] = button;
    connect(button, &QPushButton::clicked, this, [this, index] { SpellButton_Action(index); });
  }
  mSpellButtons[Replace]->setDefault(true);

  // The keyboard walks the controls in the order of the table of the dialog.
  QWidget* order[] = {mMisspelledWordField, mSuggestionsList,   mSpellButtons[Replace], mSpellButtons[Check],
                      mSpellButtons[Learn], mSpellButtons[Ignore], mSpellButtons[Skip],  mSpellButtons[Cancel]};
  // Linked in pairs from the front, since each call puts its second control right after its first.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(mSuggestionsList, &QListWidget::itemSelectionChanged, this, &SpellingWindow::SuggestionsList_Change);
  connect(mSuggestionsList, &QListWidget::itemDoubleClicked, this, &SpellingWindow::SuggestionsList_DoubleClick);
  Layout();
}

void SpellingWindow::Layout() {
  // Laid out for 465 by 216; the field and the list follow the right (and the list the bottom)
  // edge, the buttons the right edge; in a larger font than the design's, at its scale.
  const int dx = ControlFit::Unscaled(width()) - kWidth;
  // Both differences are in design units. A window 100 units wider gives dx = 100: the field grows
  // from 242 to 342 and the buttons move from 359 to 459. At a height of 64, dy is -152 and the
  // list's 148 + dy would be -4, so it is held at 0.
  const int dy = ControlFit::Unscaled(height()) - kHeight;
  const auto place = [](QWidget* control, const QRect& design) { control->setGeometry(ControlFit::Scaled(design)); };
  place(mLabels[0], QRect(42, 14, 56, 21));
  place(mMisspelledWordField, QRect(105, 13, std::max(0, 242 + dx), 22));
  place(mLabels[1], QRect(8, 47, 90, 20));
  place(mSuggestionsList, QRect(105, 47, std::max(0, 242 + dx), std::max(0, 148 + dy)));
  place(mWordCorrectLabel, QRect(106, 196 + dy, 158, 20));
  // Indexed by action code: Cancel (0) is at the bottom and Replace (5) at the top.
  const int tops[6] = {175, 143, 111, 79, 47, 14};
  for (int index = 0; index < 6; ++index) place(mSpellButtons[size_t(index)], QRect(359 + dx, tops[index], 90, 20));
}

void SpellingWindow::resizeEvent(QResizeEvent* event) {
  UberWindow::resizeEvent(event);
  Layout();
}

// Serves both a new word from the text and a typed word that failed Check, so the sheet may
// already be up and is then only raised.
void SpellingWindow::WordIncorrect(const QString& word, const QList<SpellingSuggestion>& suggestions) {
  mMisspelledWordField->setText(word);
  LoadSuggestionsList(suggestions);
  mWordCorrectLabel->hide();
  if (!isVisible()) show();
  raise();
}

// Leaves the word field alone, so that Replace can still use the word just checked.
void SpellingWindow::WordCorrect() {
  mSuggestionsList->clear();
  mWordCorrectLabel->show();
}

void SpellingWindow::LoadSuggestionsList(const QList<SpellingSuggestion>& suggestions) {
  // Filling the list must not copy a suggestion into the word field.
  const QSignalBlocker quiet(mSuggestionsList);
  mSuggestionsList->clear();
  for (const SpellingSuggestion& suggestion : suggestions) mSuggestionsList->addItem(suggestion.word);
}

MainWindow* SpellingWindow::GetMainWindow() const { return mMainWindow; }

QString SpellingWindow::GetReplacementWord() const { return mMisspelledWordField->text(); }

void SpellingWindow::SpellButton_Action(int index) {
  // Must be set before Resume, because the pass reads it when it wakes.
  mAction = index;
  // The locked pointer also keeps the pass alive until its state has been read below. With no pass
  // left there is nobody to take the code, so the sheet just closes.
  const std::shared_ptr<BuiltInSpellingThread> thread = mSpellingThread.lock();
  if (!thread) {
    close();
    return;
  }
  thread->Resume();
  if (thread->GetState() != CooperativeThread::State::Running) close();
}

void SpellingWindow::SuggestionsList_Change() {
  const QList<QListWidgetItem*> selected = mSuggestionsList->selectedItems();
  // An empty selection leaves the field as it is, so typed text is not lost when the selection is
  // cleared.
  if (!selected.isEmpty()) mMisspelledWordField->setText(selected.first()->text());
}

// The double-clicked item is selected by its first click, which has already copied it into the
// word field; Replace then picks it up from there.
void SpellingWindow::SuggestionsList_DoubleClick() { mSpellButtons[Replace]->click(); }

/*
 * Runs the margins sheet on working copies of the page and printer setup. ReloadMarginFields
 * carries points from the working page setup to the fields, and SetMarginFields carries typed text
 * back; OK and Page Setup both go through the latter before they do anything else. The units are
 * not held here but in a shared preference, which each conversion reads, so a change of units is
 * stored at once and outlasts a cancelled dialog. The constructor makes all the controls and
 * connections before Event_Open fills them, because filling the units list already triggers a
 * reload.
 */
#include "exchange/MarginsDialog.h"

#include "core/Assertions.h"
#include "docwindow/MainWindow.h"
#include "exchange/MarginConversions.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "prefs/SettingsGlobals.h"
#include "render/PageSetupDialog.h"
#include "shell/ActionCancelButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Exchange {

namespace {

// The leading :: is needed, since inside Exchange the plain name MarginsDialog means the window
// class.
QString Units() {
  return ::MarginsDialog::cMeasurementUnits();
}

}  // namespace

MarginsDialog::MarginsDialog(MainWindow& window)
    : QDialog(&window, Qt::Sheet), mMainWindow(window), mPageSetup(window.GetPageSetup()) {
  mPrinterSetup.SetupString(window.GetPrinterSetup().SetupString());
  setWindowTitle(QStringLiteral("Page Margins..."));
  setWindowModality(Qt::WindowModal);
  setFixedSize(360, 211);

  auto* fields = new QGridLayout;
  // The labels under the fields, in the order of the label array: Top, Left, Bottom, Right.
  const std::array<std::pair<Side, const char*>, 4> columns = {
      {{kLeft, "Left"}, {kRight, "Right"}, {kTop, "Top"}, {kBottom, "Bottom"}}};
  // Read by Side and not by column, so this order must follow the enum, while the columns array
  // alone decides what stands where on screen.
  const char* fieldNames[] = {"LeftField", "RightField", "TopField", "BottomField"};
  for (int column = 0; column < 4; ++column) {
    const Side side = columns[size_t(column)].first;
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(fieldNames[side]));
    field->setAlignment(Qt::AlignCenter);
    // The accessors LeftField() to BottomField() read this array, so it must be filled before the
    // tab order and Event_Open use them.
    mFields[size_t(side)] = field;
    auto* label = new QLabel(QLatin1String(columns[size_t(column)].second), this);
    label->setAlignment(Qt::AlignCenter);
    AccessibleControls::NameByLabel(*label, *field);
    fields->addWidget(field, 0, column);
    fields->addWidget(label, 1, column);
  }

  mActionCancelButtons1 = new ActionCancelButtons(this);
  mActionCancelButtons1->setObjectName(QStringLiteral("ActionCancelButtons1"));
  mUnitsPop = new QComboBox(this);
  mUnitsPop->setObjectName(QStringLiteral("UnitsPop"));
  mPageSetupButton = new QPushButton(QStringLiteral("Page Set&up..."), this);
  mPageSetupButton->setObjectName(QStringLiteral("PageSetupButton"));
  mPageSizeLabel = new QLabel(QStringLiteral("Page Size: "), this);
  mPageSizeLabel->setObjectName(QStringLiteral("PageSizeLabel"));
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);

  auto* units = new QHBoxLayout;
  auto* unitsLabel = new QLabel(QStringLiteral("Measurement Units:"), this);
  AccessibleControls::NameByLabel(*unitsLabel, *mUnitsPop);
  units->addWidget(unitsLabel);
  units->addWidget(mUnitsPop);
  units->addStretch(1);
  auto* page = new QHBoxLayout;
  page->addWidget(mPageSizeLabel, 1);
  page->addWidget(mPageSetupButton);
  auto* layout = new QVBoxLayout(this);
  // The OK and Cancel strip places itself in the bottom corner, below the rows.
  layout->setContentsMargins(20, 12, 20, ControlFit::Scaled(50));
  layout->addLayout(units);
  layout->addLayout(page);
  layout->addWidget(separator);
  layout->addLayout(fields);
  // Tab goes in reading order: the units and Page Setup rows, the fields left to right, then
  // the buttons as they stand.
  QWidget* order[] = {mUnitsPop, mPageSetupButton, LeftField(), RightField(), TopField(), BottomField(),
                      mActionCancelButtons1->CancelButton(), mActionCancelButtons1->ActionButton()};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(mActionCancelButtons1, &ActionCancelButtons::ActionButtonPressed, this,
          [this] { ActionCancelButtons1_ActionButtonPressed(); });
  connect(mActionCancelButtons1, &ActionCancelButtons::CancelButtonPressed, this,
          [this] { ActionCancelButtons1_CancelButtonPressed(); });
  connect(mUnitsPop, &QComboBox::currentIndexChanged, this, [this] { UnitsPop_Change(); });
  connect(mPageSetupButton, &QPushButton::clicked, this, [this] { PageSetupButton_Action(); });
  // Comes after the connections because choosing the units row reaches the fields and the page
  // size label through UnitsPop_Change.
  Event_Open();
  ControlFit::ScaleWindow(*this);
}

// The names are matched exactly, capitals included. Any other name trips the assertion, and 0 is
// the result if execution goes on.
int MarginsDialog::GetMarginPoints(const QString& side) const {
  if (side == QLatin1String("Top")) return mPageSetup.TopMargin();
  if (side == QLatin1String("Left")) return mPageSetup.LeftMargin();
  if (side == QLatin1String("Bottom")) return mPageSetup.BottomMargin();
  if (side == QLatin1String("Right")) return mPageSetup.RightMargin();
  Globals::Assert(false, QStringLiteral("Bad Page Side"));
  return 0;
}

QString MarginsDialog::GetMarginString(const QString& side) const {
  return ConvertPointsToUnitsString(GetMarginPoints(side));
}

// A page of 612 by 792 points gives "8.5 x 11.0" in inches.
QString MarginsDialog::GetPageSizeString() const {
  return ConvertPointsToUnitsString(mPageSetup.PageWidth()) + QStringLiteral(" x ") +
         ConvertPointsToUnitsString(mPageSetup.PageHeight());
}

QString MarginsDialog::ConvertPointsToUnitsString(int points) const {
  return MarginConversions::ConvertPointsToUnitsString(points, Units());
}

// The units come first, as the fields cannot be filled without a selected row. Focus and selection
// come last, because setting a field's text would drop its selection.
void MarginsDialog::Event_Open() {
  PopulateUnitsPop();
  ReloadMarginFields();
  LeftField()->setFocus();
  LeftField()->selectAll();
}

void MarginsDialog::PopulateUnitsPop() {
  {
    // Adding the first item to an empty combo box selects it. Unblocked, that signal would store
    // centimetres as the preference before the user's own units are read below.
    const QSignalBlocker quiet(mUnitsPop);
    mUnitsPop->clear();
    PopulateUnitsPopCore(MarginConversions::kCentimetersTag, QStringLiteral("Centimeters"));
    PopulateUnitsPopCore(MarginConversions::kInchesTag, QStringLiteral("Inches"));
    // With no row selected, the choice made below, after the blocker is gone, counts as a change
    // even for row 0, and so runs UnitsPop_Change.
    mUnitsPop->setCurrentIndex(-1);
  }
  // Units that match no row (an older or edited preferences file) are taken as inches, so the
  // margins are never read in units nobody can see.
  const int row = mUnitsPop->findData(Units());
  mUnitsPop->setCurrentIndex(row >= 0 ? row : mUnitsPop->findData(MarginConversions::kInchesTag));
}

// The tag travels as item data because it differs from the visible text: the centimetres tag
// includes its quotes. Both findData and the stored preference work with the tag.
void MarginsDialog::PopulateUnitsPopCore(const QString& tag, const QString& text) {
  mUnitsPop->addItem(text, tag);
}

// The selected units are stored before any text is made, since GetMarginString and
// GetPageSizeString look them up in the preference and would otherwise still show the former
// units.
void MarginsDialog::ReloadMarginFields() {
  const int row = mUnitsPop->currentIndex();
  if (row < 0) return;
  ::MarginsDialog::SetCMeasurementUnits(mUnitsPop->itemData(row).toString());
  ShowField(kTop, GetMarginString(QStringLiteral("Top")));
  ShowField(kLeft, GetMarginString(QStringLiteral("Left")));
  ShowField(kRight, GetMarginString(QStringLiteral("Right")));
  ShowField(kBottom, GetMarginString(QStringLiteral("Bottom")));
  mPageSizeLabel->setText(QStringLiteral("Page Size: ") + GetPageSizeString());
}

// Field and remembered text must change together: SetMarginFields takes any difference between
// them for typing.
void MarginsDialog::ShowField(Side side, const QString& text) {
  mFields[size_t(side)]->setText(text);
  mShownText[size_t(side)] = text;
}

bool MarginsDialog::SetMarginFields() {
  // Listed in the order of Side, as the loop indexes it. New values gather here first, so that a
  // bad entry in a later field leaves the page setup as it was.
  std::array<int, 4> points{mPageSetup.LeftMargin(), mPageSetup.RightMargin(), mPageSetup.TopMargin(),
                            mPageSetup.BottomMargin()};
  for (size_t side = 0; side < mFields.size(); ++side) {
    const QString text = mFields[side]->text();
    // Skipping matters for the sign too: a margin of -18 points shows as "-.25" in inches, and
    // reading that back would give 18.
    if (text == mShownText[side]) continue;
    const std::optional<int> typed = MarginConversions::ConvertUnitStringToPoints(text, Units());
    if (!typed) {
      Dialogs::ShowMessage(QStringLiteral("\"%1\" is not a margin.").arg(Text::Isolated(text)),
                           QStringLiteral("Type each margin as a number, such as .5 or 1.25, in the "
                                          "measurement units shown."),
                           this);
      mFields[side]->setFocus();
      mFields[side]->selectAll();
      return false;
    }
    points[side] = *typed;
  }
  mPageSetup.TopMargin(points[kTop]);
  mPageSetup.LeftMargin(points[kLeft]);
  mPageSetup.BottomMargin(points[kBottom]);
  mPageSetup.RightMargin(points[kRight]);
  for (size_t side = 0; side < mFields.size(); ++side) mShownText[side] = mFields[side]->text();
  return true;
}

void MarginsDialog::ActionCancelButtons1_ActionButtonPressed() {
  const PageSetup before = mPageSetup;
  if (!SetMarginFields()) return;
  // Four valid numbers can still use up the whole page between them, so the printable area is
  // tested only once all the margins are set.
  if (mPageSetup.mWidth <= 0 || mPageSetup.mHeight <= 0) {
    mPageSetup = before;
    Dialogs::ShowMessage(QStringLiteral("These margins leave no room on the page."),
                         QStringLiteral("The page is %1 %2. Make the margins smaller, or choose a "
                                        "larger paper with Page Setup.")
                             .arg(GetPageSizeString(), mUnitsPop->currentText().toLower()),
                         this);
    return;
  }
  mUserCanceled = false;
  accept();
}

void MarginsDialog::ActionCancelButtons1_CancelButtonPressed() {
  // Escape and the close box reject the dialog without passing here, so this flag alone does not
  // reveal every cancel; a caller has to look at the result of exec() as well.
  mUserCanceled = true;
  reject();
}

// The fields are made anew from the stored points and not from the text on show, so switching
// units back and forth piles up no rounding.
void MarginsDialog::UnitsPop_Change() {
  if (mUnitsPop->currentIndex() >= 0) ReloadMarginFields();
}

void MarginsDialog::PageSetupButton_Action() {
  // Typed margins are taken in first because the reload at the end overwrites the fields. An entry
  // that is no number stops here, before the page setup dialog opens.
  if (!SetMarginFields()) return;
  // Whether the user confirmed or not, the paper is read back from the printer setup.
  Seam::Current<PageSetupDialogService>().ShowPageSetupDialog(mPrinterSetup);
  // The paper size is held in both setups, so the page setup has to be brought into line before
  // the reload shows the new page size.
  mPageSetup.PageHeight(mPrinterSetup.PageHeight());
  mPageSetup.PageWidth(mPrinterSetup.PageWidth());
  ReloadMarginFields();
}

}  // namespace Exchange

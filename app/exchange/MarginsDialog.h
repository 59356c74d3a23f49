#pragma once
// The "Page Margins..." window: a sheet on a document window that edits copies of the document's
// page setup and printer setup: the four margins in inches or centimetres, and the paper through
// the page setup dialog. The document changes only when its caller applies the copies.
#include "render/PageSetup.h"
#include "render/PrinterSetup.h"

#include <QDialog>

#include <array>

class ActionCancelButtons;
class MainWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Exchange {

class MarginsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MarginsDialog(MainWindow& window);

  bool UserCanceled() const { return mUserCanceled; }
  const PrinterSetup& GetNewPrinterSetup() const { return mPrinterSetup; }
  const PageSetup& GetNewPageSetup() const { return mPageSetup; }

  // A margin of the working page setup, in points; side is "Top", "Left", "Bottom" or "Right".
  int GetMarginPoints(const QString& side) const;
  QString GetMarginString(const QString& side) const;
  // "width x height" in the current units.
  QString GetPageSizeString() const;
  // In the units the dialog shows (the class-wide units of the preferences).
  QString ConvertPointsToUnitsString(int points) const;

  QLineEdit* LeftField() const { return mFields[kLeft]; }
  QLineEdit* RightField() const { return mFields[kRight]; }
  QLineEdit* TopField() const { return mFields[kTop]; }
  QLineEdit* BottomField() const { return mFields[kBottom]; }
  ActionCancelButtons* ActionCancelButtons1() const { return mActionCancelButtons1; }
  QComboBox* UnitsPop() const { return mUnitsPop; }
  QPushButton* PageSetupButton() const { return mPageSetupButton; }
  QLabel* PageSizeLabel() const { return mPageSizeLabel; }

 private:
  enum Side { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

  void ActionCancelButtons1_ActionButtonPressed();
  void ActionCancelButtons1_CancelButtonPressed();
  void UnitsPop_Change();
  void PageSetupButton_Action();
  void Event_Open();

  // The margins shown again in the selected units, with the page size.
  void ReloadMarginFields();
  // The margins the user typed into the working page setup; a field left as shown keeps its
  // margin to the point. False, after telling the user, when a typed margin is no number of
  // zero or more; nothing is changed then.
  bool SetMarginFields();
  void PopulateUnitsPop();
  void PopulateUnitsPopCore(const QString& tag, const QString& text);
  void ShowField(Side side, const QString& text);

  MainWindow& mMainWindow;
  PageSetup mPageSetup;
  PrinterSetup mPrinterSetup;
  bool mUserCanceled = false;

  std::array<QLineEdit*, 4> mFields{};
  // What each field was last given, so that an untouched field is not read back rounded.
  std::array<QString, 4> mShownText;
  ActionCancelButtons* mActionCancelButtons1;
  QComboBox* mUnitsPop;
  QPushButton* mPageSetupButton;
  QLabel* mPageSizeLabel;
};

}  // namespace Exchange

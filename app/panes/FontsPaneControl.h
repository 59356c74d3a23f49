#pragma once
// The style pane: shows the text style of the window's current styled field (font, size, bold,
// italic, underline, colour) and turns each user change into one undoable text-style change.
// While it loads a field's style it publishes nothing; without a current field it is disabled.
#include "panes/PaneLayout.h"
#include "panes/PaneTimer.h"
#include "undo/StylePaneServices.h"
#include "undo/UberStyleRun.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class ClickLabel;
class ColorCanvas;
class EditorPaneWindow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class StyledEditField;

class FontsPaneControl : public QWidget, public StylePaneServices {
  Q_OBJECT

 public:
  // The period of the size delay and the type-ahead timers' base period, in milliseconds.
  static constexpr int kSizeDelay = 2000;
  static constexpr int kTypeAheadPeriod = 500;
  static constexpr int kTypeAheadStep = 50;

  explicit FontsPaneControl(EditorPaneWindow& window, QWidget* parent = nullptr,
                            PaneTimerFactory timers = RealPaneTimers());
  ~FontsPaneControl() override;

  // The pane's Open events: the font list is filled and sorted and publishing begins; the
  // pane learns its window.
  void Open();

  // Loads the field's style into the controls and enables the pane; publishes nothing.
  void UpdateFontPane(StyledEditField* field) override;
  // Publishes the current field's style with bold, italic and underline off and black text.
  void MakeTextPlain();
  // Applies a typed size still waiting for its delay, so that closing or saving loses nothing.
  void FireSizeTimer();

  // The order of the font list: the first characters by their codes, a code below "A" counting
  // as just after "z"; names with equal first characters by the ordinary text comparison.
  static bool FontNameLess(const QString& a, const QString& b);
  // The first row whose text equals the text (letter case ignored); -1 when none does.
  static int32_t FindInList(const QListWidget& list, const QString& text);
  // The families the font list offers, each once and sorted: the installed ones and the
  // families documents name that an installed twin draws.
  static QStringList ListedFamilies();
  // Whether a typed size is one the pane applies: 0 < v <= 300.
  static bool IsValidSize(double size);

  // --- Getters
  QListWidget* FontList() const { return mFontList; }
  QLineEdit* SizeEdit() const { return mSizeEdit; }
  QListWidget* SizeList() const { return mSizeList; }
  QCheckBox* StyleCheck(int32_t index) const { return mStyleCheck.at(size_t(index)); }
  QLabel* FontLabels(int32_t index) const { return mFontLabels.at(size_t(index)); }
  ColorCanvas* TextColorCanvas() const { return mTextColorCanvas; }
  ClickLabel* Label4TextColorCanvas() const { return mLabel4TextColorCanvas; }
  QPushButton* PlainButton() const { return mPlainButton; }
  PaneTimer& SizeChangeBroadcastTimer() const { return *mSizeChangeBroadcastTimer; }
  PaneTimer& TypeAheadTimer() const { return *mTypeAheadTimer; }
  // The keys of the current type-ahead burst.
  const QString& TypeAheadString() const { return mTypeAheadString; }
  bool PublishesChanges() const { return mPublishChanges; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void ConnectEvents();
  StyledEditField* GetCurrentEditField() const;
  // Whether a user change is published now: publishing on, a current field and the window.
  StyledEditField* PublishingField() const;
  void Submit(StyledEditField& field, const UberStyleRun& style);
  void SetSizeTextUnpublished(const QString& text);

  int32_t FontRow(const QString& family);
  void FontList_Open();
  void FontList_KeyDown(const QString& key);
  void FontList_Change();
  void RepaintAroundPane();
  void SizeEdit_GotFocus();
  void SizeEdit_TextChange();
  void SizeEdit_LostFocus();
  void SizeList_Change();
  void StyleCheck_Action(int32_t index);
  void TextColorCanvas_ColorChanged(const QColor& colour);
  void Label4TextColorCanvas_MouseUp();
  void PlainButton_Action();
  void SizeChangeBroadcastTimer_Action();
  void TypeAheadTimer_Action();
  void Event_Open();

  EditorPaneWindow& mWindow;
  bool mPublishChanges = false;
  QString mTypeAheadString;
  EditorPaneWindow* mMainWindow = nullptr;
  int mTypeAheadTimerPeriod = kTypeAheadStep;
  PaneLayout mLayout;

  std::array<QLabel*, 3> mFontLabels{};
  QListWidget* mFontList = nullptr;
  QLineEdit* mSizeEdit = nullptr;
  QListWidget* mSizeList = nullptr;
  std::array<QCheckBox*, 3> mStyleCheck{};
  ColorCanvas* mTextColorCanvas = nullptr;
  ClickLabel* mLabel4TextColorCanvas = nullptr;
  QPushButton* mPlainButton = nullptr;
  std::unique_ptr<PaneTimer> mSizeChangeBroadcastTimer;
  std::unique_ptr<PaneTimer> mTypeAheadTimer;
};

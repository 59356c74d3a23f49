/*
 * Checks how a sheet window hides other floating windows and the spelling panel while the pointer
 * is over it, and brings them back when the pointer leaves or the sheet is closed or deleted.
 * Enter and leave events are sent by hand, and the test windows record what they were told in
 * string lists. The fixture shows a document, two floaters and a sheet, then empties the list of
 * showings so that later entries come from the test itself. Other tests cover windows that are no
 * sheets and the passing on of activation.
 */
#include "shell/UberWindow.h"

#include "shell/SpellingPanel.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Logs the calls made through the interface. Tests set mVisible directly to choose the starting
// state, which leaves no entry in mCalls.
class FakeSpellingPanel : public SpellingPanel {
 public:
  bool Visible() override { return mVisible; }
  void Close() override {
    mVisible = false;
    mCalls << "Close";
  }
  void Show() override {
    mVisible = true;
    mCalls << "Show";
  }
  bool mVisible = false;
  QStringList mCalls;

 private:
  Seam::StandIn<SpellingPanel> mInstalled{*this};
};

// Records the events the window passes on to its subclass.
class RecordingWindow : public UberWindow {
 public:
  using UberWindow::UberWindow;
  QStringList mEvents;

 protected:
  void Event_Close() override { mEvents << "Close"; }
  void Event_MouseEnter() override { mEvents << "MouseEnter"; }
  void Event_MouseExit() override { mEvents << "MouseExit"; }
  void Event_Activate() override { mEvents << "Activate"; }
  void Event_Deactivate() override { mEvents << "Deactivate"; }
};

// A floating window that notes in a shared list when it is shown.
class Floater : public QWidget {
 public:
  // Without a parent it is a top-level window of its own, found through the application and not
  // through the document. The list is held by reference and must outlive the floater.
  Floater(QString name, QStringList& shown, Qt::WindowFlags extra = {})
      : QWidget(nullptr, Qt::Tool | extra), mName(std::move(name)), mShown(shown) {}

 protected:
  void showEvent(QShowEvent*) override { mShown << mName; }

 private:
  QString mName;
  QStringList& mShown;
};

void PointerEnters(QWidget& window) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(&window, &enter);
}

void PointerLeaves(QWidget& window) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&window, &leave);
}

class UberWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDocument.show();
    mPalette.show();
    mWordIdeas.show();
    mSheet.show();
    // Showing the floaters above has already added their names; clearing leaves room for just the
    // later showings.
    mShown.clear();
  }

  // Declared before the floaters that refer to it, so it is destroyed after them.
  QStringList mShown;
  QWidget mDocument;
  // The special-character palette floats above every window; word ideas float as usual.
  Floater mPalette{"palette", mShown, Qt::WindowStaysOnTopHint};
  Floater mWordIdeas{"word ideas", mShown};
  // Declared after its parent mDocument, so it is destroyed first. In the other order the parent
  // would try to delete a member object.
  RecordingWindow mSheet{&mDocument, Qt::Sheet};
};

TEST_F(UberWindowTest, PointerOverASheetHidesTheFloatersUntilItLeaves) {
  PointerEnters(mSheet);
  EXPECT_FALSE(mPalette.isVisible());
  EXPECT_FALSE(mWordIdeas.isVisible());
  EXPECT_TRUE(mDocument.isVisible());
  EXPECT_TRUE(mSheet.isVisible());

  PointerLeaves(mSheet);
  EXPECT_TRUE(mPalette.isVisible());
  EXPECT_TRUE(mWordIdeas.isVisible());
  // The application lists its windows in no fixed order, so neither is the showing order.
  QStringList shown = mShown;
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"palette", "word ideas"}));

  // Nothing is left on the list: leaving again shows nothing that was hidden since.
  mPalette.hide();
  PointerLeaves(mSheet);
  EXPECT_FALSE(mPalette.isVisible());
  EXPECT_EQ(mSheet.mEvents, (QStringList{"MouseEnter", "MouseExit", "MouseExit"}));
}

TEST_F(UberWindowTest, FloaterHiddenBeforehandStaysHidden) {
  // Hidden before the pointer enters, so the sheet did not hide it and must not show it on
  // leaving.
  mWordIdeas.hide();
  PointerEnters(mSheet);
  PointerLeaves(mSheet);
  EXPECT_TRUE(mPalette.isVisible());
  EXPECT_FALSE(mWordIdeas.isVisible());
}

TEST_F(UberWindowTest, FloaterDeletedWhileHiddenIsSkipped) {
  auto extra = std::make_unique<Floater>("extra", mShown);
  extra->show();
  PointerEnters(mSheet);
  // The floater dies between hiding and restoring, so the sheet must notice that and still restore
  // the other two.
  extra.reset();
  PointerLeaves(mSheet);
  EXPECT_TRUE(mPalette.isVisible());
  EXPECT_TRUE(mWordIdeas.isVisible());
}

TEST_F(UberWindowTest, VisibleSpellingPanelIsClosedAndShownAgain) {
  FakeSpellingPanel panel;
  panel.mVisible = true;
  PointerEnters(mSheet);
  EXPECT_FALSE(panel.mVisible);
  PointerLeaves(mSheet);
  EXPECT_TRUE(panel.mVisible);
  EXPECT_EQ(panel.mCalls, (QStringList{"Close", "Show"}));
}

TEST_F(UberWindowTest, HiddenSpellingPanelIsNotShownOnLeaving) {
  FakeSpellingPanel panel;
  PointerEnters(mSheet);
  PointerLeaves(mSheet);
  EXPECT_TRUE(panel.mCalls.isEmpty());
}

TEST_F(UberWindowTest, SheetClosedUnderThePointerRestoresTheFloaters) {
  FakeSpellingPanel panel;
  panel.mVisible = true;
  PointerEnters(mSheet);
  // The sheet goes without a leave event, so closing has to do the restoring. The subclass hears
  // Close but no MouseExit.
  mSheet.reject();
  EXPECT_FALSE(mSheet.isVisible());
  EXPECT_TRUE(mPalette.isVisible());
  EXPECT_TRUE(mWordIdeas.isVisible());
  EXPECT_TRUE(panel.mVisible);
  EXPECT_EQ(mSheet.mEvents, (QStringList{"MouseEnter", "Close"}));
}

TEST_F(UberWindowTest, CloseBoxClosesLikeTheButtons) {
  mSheet.close();
  // The list holds exactly one entry: closing by the window's close box must not report Close
  // twice.
  EXPECT_EQ(mSheet.mEvents, QStringList{"Close"});
}

TEST_F(UberWindowTest, SheetDeletedUnderThePointerRestoresTheFloaters) {
  auto sheet = std::make_unique<UberWindow>(&mDocument, Qt::Sheet);
  sheet->show();
  PointerEnters(*sheet);
  EXPECT_FALSE(mPalette.isVisible());
  // Neither a leave nor a reject comes first, so the restoring has to happen during destruction.
  sheet.reset();
  EXPECT_TRUE(mPalette.isVisible());
  EXPECT_TRUE(mWordIdeas.isVisible());
}

TEST_F(UberWindowTest, WindowThatIsNoSheetHidesNothing) {
  FakeSpellingPanel panel;
  panel.mVisible = true;
  // Same class as the sheet but with the Tool flag: the events still reach the subclass, while the
  // floaters and the panel are left alone.
  RecordingWindow maskEditor(&mDocument, Qt::Tool);
  maskEditor.show();
  PointerEnters(maskEditor);
  EXPECT_TRUE(mPalette.isVisible());
  EXPECT_TRUE(mWordIdeas.isVisible());
  EXPECT_TRUE(panel.mCalls.isEmpty());
  PointerLeaves(maskEditor);
  maskEditor.reject();
  EXPECT_TRUE(panel.mCalls.isEmpty());
  EXPECT_EQ(maskEditor.mEvents, (QStringList{"MouseEnter", "MouseExit", "Close"}));
}

TEST_F(UberWindowTest, SheetHidesTheMaskEditorToo) {
  RecordingWindow maskEditor(&mDocument, Qt::Tool);
  maskEditor.show();
  PointerEnters(mSheet);
  // The mask editor is an UberWindow itself, yet a sheet hides it like the plain floaters.
  EXPECT_FALSE(maskEditor.isVisible());
  PointerLeaves(mSheet);
  EXPECT_TRUE(maskEditor.isVisible());
  // Being hidden for a while is no closing.
  EXPECT_TRUE(maskEditor.mEvents.isEmpty());
}

TEST_F(UberWindowTest, ActivationIsPassedOn) {
  QEvent activate(QEvent::WindowActivate);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&mSheet, &activate);
  QCoreApplication::sendEvent(&mSheet, &deactivate);
  EXPECT_EQ(mSheet.mEvents, (QStringList{"Activate", "Deactivate"}));
  EXPECT_TRUE(mPalette.isVisible());
}

}  // namespace

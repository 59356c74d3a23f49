#include "framework/WindowLayers.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr const char* kLayerProperty = "wordloomWindowLayer";
constexpr const char* kDocumentLayer = "document";
// Where a window was before it was moved inside a smaller screen, and where it was put then.
constexpr const char* kPlaceBeforeProperty = "wordloomPlaceBeforeScreensChanged";
constexpr const char* kPlaceGivenProperty = "wordloomPlaceGivenForScreens";
// Where the frame's corner of a window not shown yet goes.
constexpr const char* kFrameCornerProperty = "wordloomFrameCorner";

bool IsFloating(const QWidget& window) {
  return window.windowType() == Qt::Tool && !window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool IsGlobalFloating(const QWidget& window) {
  return window.windowType() == Qt::Tool && window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool IsModal(const QWidget& window) { return window.windowModality() != Qt::NonModal; }

bool Listable(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return window.isWindow() && window.isVisible() && type != Qt::Popup && type != Qt::ToolTip &&
         type != Qt::Desktop;
}

QWidget* WidgetOf(const QWindow* window) {
  if (window == nullptr) return nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowHandle() == window) return widget;
  return nullptr;
}

// The document window a dialog belongs to: the first document window among its owners.
QWidget* DocumentOf(QWidget* window) {
  for (QWindow* handle = window->windowHandle(); handle != nullptr; handle = handle->transientParent()) {
    QWidget* owner = WidgetOf(handle);
    if (owner && WindowLayers::IsDocumentWindow(*owner)) return owner;
  }
  if (QWidget* parent = window->parentWidget()) return DocumentOf(parent->window());
  return nullptr;
}

// A platform without a window manager (the offscreen one of batch runs) keeps no order of
// windows to change, and warns on every raise.
void Raise(QWidget& window) {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  window.raise();
}

QRect ScreenArea(const QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// What a window transient for the program's whole window group names as its owner (ICCCM's
// transient-for the root window); null where there is no X11 window manager.
QWindow* GroupOwner();
// Whether the windows are on X11, with a window manager that states each frame it makes.
bool OnX11();
// The frame the window manager states it gave the window (_NET_FRAME_EXTENTS) while it manages
// it (shown or minimised); none before, nor once the window is hidden: openbox then states a
// frame of nothing.
std::optional<QMargins> StatedFrame(const QWidget& window);
// Whether the window, not managed by the window manager now, asks to be placed by its frame's
// corner (the gravity the toolkit states for a window moved before it was made): the window
// manager then puts the frame's corner, not the inside's, where the toolkit has the window, and
// hands the window back there when it is hidden.
bool PlacedByItsFrame(const QWidget& window);

// The frame the window manager gave the shown window, if it framed it: as the window manager
// states it on X11, where the toolkit's own reckoning, made before that, can count metacity's
// invisible resize borders in and keep them; elsewhere as the toolkit has it.
std::optional<QMargins> FrameOf(const QWidget& window) {
  if (!window.isVisible()) return std::nullopt;
  if (OnX11()) return StatedFrame(window);
  const QRect frame = window.frameGeometry();
  const QRect inside = window.geometry();
  if (frame == inside) return std::nullopt;
  return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                  frame.bottom() - inside.bottom());
}

// Qt hears the program's own requests to the window manager for the keyboard, which reach it
// too, as the window manager's grant: it held a window active that the window manager had
// refused the keyboard (metacity refuses a request older than the user's last click), so that
// keys went to a window other than the one that had the keyboard. Those requests are passed over
// on their way back; the program's active window follows the window manager's grant alone.
void PassOverOwnActivationRequests();
// Asks the window manager for the keyboard for the window, dated now (the X server's time), as
// a request of the program's; elsewhere as the toolkit asks.
void AskForTheKeyboardNow(QWidget& window);
// Takes back the modal state the toolkit states for a shown modal window (_NET_WM_STATE_MODAL).
void NotModalToTheWindowManager(const QWidget& window);
// Takes the palette out of the program's window group: the window manager lifts the windows
// transient for a group to the highest layer in it, so in the group the palette would take
// the floating windows and the application-modal ones above itself.
void KeepOutOfTheGroup(const QWidget& window);

// States each window's role to the window manager as it is shown, and does what no role says:
// a modal window has the keyboard and is clear of the palette, and the keyboard goes back to
// where it was when the modal window goes.
class LayerKeeper : public QObject {
 public:
  static LayerKeeper* Get() {
    static QPointer<LayerKeeper> keeper;
    if (!keeper && qApp != nullptr) keeper = new LayerKeeper(qApp);
    return keeper;
  }

  QWidget* Document() const { return mDocument; }

 private:
  explicit LayerKeeper(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    PassOverOwnActivationRequests();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &LayerKeeper::FocusWindowChanged);
    for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, &LayerKeeper::WatchScreen);
    connect(qApp, &QGuiApplication::screenRemoved, this, &LayerKeeper::ScreensChanged);
  }

  void WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &LayerKeeper::ScreensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &LayerKeeper::ScreensChanged);
  }

  // Once the toolkit has heard all of the change (a new mode brings the screen's size, then the
  // window manager's new usable area), every window of the program is brought inside it.
  void ScreensChanged() {
    if (mKeepingOnScreen) return;
    mKeepingOnScreen = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          mKeepingOnScreen = false;
          for (QWidget* window : QApplication::topLevelWidgets())
            if (Listable(*window) && !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                                                                Qt::WindowFullScreen)))
              if (!WindowLayers::ReturnWhereItWas(*window)) WindowLayers::KeepOnScreen(*window);
        },
        Qt::QueuedConnection);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWindowType()) {
      // The native window is about to be mapped, where the widget has its final place and
      // owner: a dialog takes its place while it shows, after the widget's own Show.
      if (QWidget* window = WidgetOf(static_cast<QWindow*>(object))) {
        KeepFrameCorner(*window);
        StateRole(*window);
      }
      return false;
    }
    if (!object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow()) return false;
    if (event->type() == QEvent::Show) WindowShowing(*widget);
    // Not the hiding of a minimised window, which comes as a spontaneous one.
    if (event->type() == QEvent::Hide && !event->spontaneous()) WindowHidden(*widget);
    return false;
  }

  // The corner PlaceFrameAt gave the window's frame, given once more as the native window maps:
  // whatever resized it since was taken for a place of its inside.
  static void KeepFrameCorner(QWidget& window) {
    const QVariant corner = window.property(kFrameCornerProperty);
    if (!corner.isValid()) return;
    window.setProperty(kFrameCornerProperty, QVariant());
    if (QWindow* handle = window.windowHandle()) handle->setFramePosition(corner.toPoint());
  }

  // The window manager keeps the floating windows above every document window when they are
  // transient for the whole group; a modal window is transient for the document window it
  // belongs to, which it stays above, over the floating windows, or for the floating window it
  // was asked over (a message of Word Ideas), or else for the whole group. A question of the
  // whole group would stand over every window of the program, a document handed over meanwhile
  // included, and keep the keyboard from it.
  void StateRole(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (IsGlobalFloating(window)) {
      KeepOutOfTheGroup(window);
    } else if (handle && IsModal(window)) {
      QWidget* document = DocumentOf(&window);
      QWidget* asker = window.parentWidget() ? window.parentWidget()->window() : nullptr;
      QWidget* floating = asker && IsFloating(*asker) ? asker : nullptr;
      // Asked over a dialog that holds its window: over that dialog, which it holds too.
      QWidget* dialog = asker && asker->isVisible() && asker->windowModality() == Qt::WindowModal ? asker : nullptr;
      QWindow* owner = dialog     ? dialog->windowHandle()
                       : document ? document->windowHandle()
                       : floating ? floating->windowHandle()
                                  : GroupOwner();
      if (owner) handle->setTransientParent(owner);
      // A modal window is one the window manager hands the keyboard to whenever any window it
      // is transient for, or of the group that window is transient for, asks for it: over a
      // floating window, which is transient for the whole group, that would be every window of
      // the program, a document handed over included. The toolkit still holds the floating
      // window while it is up; the window manager keeps it over the floating window alone.
      if (owner && !dialog && !document && floating) {
        const QPointer<QWidget> modal(&window);
        QMetaObject::invokeMethod(
            this, [modal] { if (modal && modal->isVisible()) NotModalToTheWindowManager(*modal); },
            Qt::QueuedConnection);
      }
    } else if (handle && IsFloating(window)) {
      if (QWindow* group = GroupOwner()) handle->setTransientParent(group);
    }
    if (IsModal(window))
      MoveClearOfGlobalFloaters(window, WindowLayers::FrameGeometry(window).height());
    else if (WindowLayers::IsDocumentWindow(window))
      MoveClearOfGlobalFloaters(window, BarsHeight(window));
  }

  // A dialog shown with its own event loop holds the whole program unless the program said
  // otherwise; one the toolkit asks over a dialog that holds only its window (the save dialog's
  // own "already exists" box) holds no more than that dialog does, so that a document handed
  // over meanwhile is the user's, in front, as under the program's own questions.
  static void HoldNoMoreThanTheAsker(QWidget& window) {
    if (window.windowModality() != Qt::ApplicationModal || window.testAttribute(Qt::WA_SetWindowModality)) return;
    const QWidget* asker = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!asker || !asker->isVisible() || asker->windowModality() != Qt::WindowModal) return;
    window.setWindowModality(Qt::WindowModal);
    // The widget was modal already, so the toolkit does not pass the change on to its native
    // window, which blocks what the modality of its window says.
    if (QWindow* handle = window.windowHandle()) handle->setModality(Qt::WindowModal);
  }

  // How much of the document window's frame, from its top, holds the title bar with its buttons
  // and the window's menu bar and tool bars.
  static int BarsHeight(const QWidget& window) {
    // How far below the window's inside top the bars reach.
    int below = 0;
    for (const QWidget* child : window.findChildren<QWidget*>())
      if (!child->isHidden() && (qobject_cast<const QMenuBar*>(child) || qobject_cast<const QToolBar*>(child)))
        below = std::max(below, child->mapTo(&window, QPoint(0, child->height())).y());
    return std::min(WindowLayers::FrameGeometry(window).height(), WindowLayers::FrameMargins(&window).top() + below);
  }

  void WindowShowing(QWidget& window) {
    HoldNoMoreThanTheAsker(window);
    if (!IsModal(window)) return;
    if (QWidget* document = DocumentOf(&window); document && document->isMinimized())
      WindowLayers::ShowRestored(*document);
    if (QWidget* active = QApplication::activeWindow(); active && active != &window) mReturnTo[&window] = active;
    // The window manager may keep the keyboard where the user last clicked; a modal window
    // must have it.
    const QPointer<QWidget> modal(&window);
    QMetaObject::invokeMethod(
        this,
        [modal] {
          if (modal && modal->isVisible()) WindowLayers::BringToFront(*modal);
        },
        Qt::QueuedConnection);
  }

  void WindowHidden(QWidget& window) {
    if (!IsModal(window)) return;
    const QPointer<QWidget> returnTo = mReturnTo.take(&window);
    // A modal window the user minimised took its document window with it; when it goes, the
    // document window comes back (the end of a run, say, with the status window minimised).
    QWidget* document = DocumentOf(&window);
    // Answered where it was, or gone with no window of the program holding the keyboard: a
    // window the user has turned to meanwhile (a document handed over) keeps it.
    const QWidget* active = QApplication::activeWindow();
    const bool answeredThere = active == nullptr || active == &window || active == returnTo;
    if (document && document->isMinimized()) {
      WindowLayers::BringToFront(*document);
    } else if (answeredThere && returnTo && returnTo->isVisible() && !returnTo->isMinimized() &&
               (QApplication::activeModalWidget() == nullptr || QApplication::activeModalWidget() == returnTo)) {
      // The window manager gives the keyboard to a window of its choice, or to none, when the
      // one with it goes (the window the program brought to the front meanwhile, a document
      // handed over): the user goes on where the question was asked and answered.
      returnTo->activateWindow();
      mKeyboardGoingBack = returnTo;
      mKeyboardGoingBackTries = 0;
      mKeyboardGoingBackUntil.setRemainingTime(kKeyboardGoingBackMilliseconds);
    }
  }

  // The window manager may hand the keyboard, as the question goes, to a window of its choice
  // even after it gave it where the program asked (openbox: to a document handed over, after
  // Word Ideas had it): asked again, a few times, while that comes just after.
  void KeyboardGoneElsewhere(QWidget& window) {
    if (!mKeyboardGoingBack || &window == mKeyboardGoingBack) return;
    if (mKeyboardGoingBackUntil.hasExpired() || mKeyboardGoingBackTries >= kKeyboardGoingBackTries || IsModal(window) ||
        !mKeyboardGoingBack->isVisible() || QApplication::activeModalWidget() != nullptr) {
      mKeyboardGoingBack = nullptr;
      return;
    }
    ++mKeyboardGoingBackTries;
    // Asked at the present time: a request dated as the toolkit dates it, by the last event it
    // heard, is older than the window manager's own hand-over, and is refused (mutter).
    AskForTheKeyboardNow(*mKeyboardGoingBack);
  }

  void FocusWindowChanged(QWindow* focus) {
    QWidget* window = WidgetOf(focus);
    if (window == nullptr) return;
    KeyboardGoneElsewhere(*window);
    if (WindowLayers::IsDocumentWindow(*window)) mDocument = window;
    // A click on a window an application-modal one blocks gives that window the keyboard, and
    // a floating window the front too; the modal window takes both back.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window && modal->isVisible() && modal->windowModality() == Qt::ApplicationModal &&
        !modal->isAncestorOf(window))
      WindowLayers::BringToFront(*modal);
  }

  // Moves the window, before it is mapped, so that the global floating window covers none of
  // its frame's top part of that height: all of a modal window, the buttons and bars of a
  // document window.
  static void MoveClearOfGlobalFloaters(QWidget& window, int keptHeight) {
    std::vector<QRect> floaters;
    for (QWidget* other : QApplication::topLevelWidgets())
      if (other != &window && other->isVisible() && IsGlobalFloating(*other))
        floaters.push_back(WindowLayers::FrameGeometry(*other));
    if (floaters.empty() || keptHeight <= 0) return;
    const QRect frame = WindowLayers::FrameGeometry(window);
    const QRect kept(frame.topLeft(), QSize(frame.width(), keptHeight));
    if (std::ranges::none_of(floaters, [&kept](const QRect& floater) { return floater.intersects(kept); })) return;
    // The rest of the frame below the kept part stays on the screen.
    const QRect area = ScreenArea(window).adjusted(0, 0, 0, keptHeight - frame.height());
    std::optional<QPoint> place = WindowLayers::FreePlace(kept.size(), area, floaters, kept.topLeft());
    // Where the screen has no place clear of it, the one that covers the least of it.
    if (!place) place = WindowLayers::FreePlace(kept.size(), area, {}, kept.topLeft(), floaters);
    // The place is the frame's; the window's inside goes within it, where the window manager
    // puts it once its place is given so.
    const QMargins margins = WindowLayers::FrameMargins(&window);
    if (place) window.setGeometry(QRect(*place + QPoint(margins.left(), margins.top()), window.size()));
  }

  QPointer<QWidget> mDocument;
  // A pass over the windows after a change of the screens is on its way.
  bool mKeepingOnScreen = false;
  // The window that had the keyboard when each modal window came up.
  QHash<QWidget*, QPointer<QWidget>> mReturnTo;
  // The window the keyboard went back to as a modal window went, for a moment after, and how
  // often it was asked for again since.
  static constexpr int kKeyboardGoingBackMilliseconds = 1000;
  static constexpr int kKeyboardGoingBackTries = 3;
  QPointer<QWidget> mKeyboardGoingBack;
  int mKeyboardGoingBackTries = 0;
  QDeadlineTimer mKeyboardGoingBackUntil;
};

}  // namespace

namespace WindowLayers {

void MakeDocumentWindow(QWidget& window) {
  window.setProperty(kLayerProperty, QString::fromLatin1(kDocumentLayer));
  LayerKeeper::Get();
}

bool IsDocumentWindow(const QWidget& window) {
  return window.property(kLayerProperty).toString() == QLatin1String(kDocumentLayer);
}

QWidget* DocumentWindowOf(const QWidget& window) {
  if (IsDocumentWindow(window)) return const_cast<QWidget*>(&window);
  if (QWidget* owner = DocumentOf(const_cast<QWidget*>(&window))) return owner;
  LayerKeeper* keeper = LayerKeeper::Get();
  return keeper ? keeper->Document() : nullptr;
}

QWidget* FrontDocumentWindow() {
  LayerKeeper* keeper = LayerKeeper::Get();
  QWidget* document = keeper ? keeper->Document() : nullptr;
  return document && document->isVisible() && !document->isMinimized() ? document : nullptr;
}

QScreen* FrontScreen() {
  if (const QWidget* document = FrontDocumentWindow()) return ScreenMostOn(FrameGeometry(*document));
  return QGuiApplication::primaryScreen();
}

QScreen* ScreenMostOn(const QRect& rect) {
  QScreen* most = QGuiApplication::primaryScreen();
  qint64 mostCovered = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect covered = screen->geometry().intersected(rect);
    const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
    if (area > mostCovered) {
      most = screen;
      mostCovered = area;
    }
  }
  return most;
}

void ShowRestored(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
}

void BringToFront(QWidget& window) {
  ShowRestored(window);
  Raise(window);
  window.activateWindow();
}

namespace {

// Sends the keys the program hears in its other windows to the window, until a window of the
// program gets the keyboard or the user does something else.
class KeysTypedNext : public QObject {
 public:
  explicit KeysTypedNext(QWidget& window) : QObject(&window), mWindow(window) { qApp->installEventFilter(this); }

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The keyboard given to this or to any other window, or a click, is where the user goes on.
    if (type == QEvent::MouseButtonPress || type == QEvent::WindowActivate || (type == QEvent::Hide && object == &mWindow)) {
      Stop();
      return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (!object->isWidgetType() || static_cast<QWidget*>(object)->window() == &mWindow) return false;
    if (mWindow.isActiveWindow() || !mWindow.isVisible() || QApplication::activeModalWidget()) {
      Stop();
      return false;
    }
    QCoreApplication::sendEvent(mWindow.focusWidget() ? mWindow.focusWidget() : &mWindow, event);
    return true;
  }

  void Stop() {
    qApp->removeEventFilter(this);
    deleteLater();
  }

  QWidget& mWindow;
};

}  // namespace

void BringToFrontForTyping(QWidget& window) {
  BringToFront(window);
  if (!window.isActiveWindow()) new KeysTypedNext(window);
}

void SetTitleButtons(QWidget& window, int buttons) {
  Qt::WindowFlags flags = window.windowFlags();
  flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
             Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint | Qt::WindowFullscreenButtonHint);
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (buttons & kCloseButton) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
  if (buttons & kMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (buttons & kMaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  window.setWindowFlags(flags);
}

QMargins FrameMargins(const QWidget* window) {
  if (window)
    if (const std::optional<QMargins> own = FrameOf(*window)) return *own;
  // How near the other window's kind is: the same type and modality, else both tool windows or
  // neither (the title bar of a tool window is the one that differs), else any.
  const auto likeness = [window](const QWidget& other) {
    if (window == nullptr) return 2;
    if (other.windowType() == window->windowType() && IsModal(other) == IsModal(*window)) return 2;
    return (other.windowType() == Qt::Tool) == (window->windowType() == Qt::Tool) ? 1 : 0;
  };
  std::optional<QMargins> best;
  int bestLikeness = -1;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !Listable(*other) || likeness(*other) <= bestLikeness) continue;
    if (const std::optional<QMargins> frame = FrameOf(*other)) {
      best = frame;
      bestLikeness = likeness(*other);
    }
  }
  return best.value_or(QMargins());
}

QRect FrameGeometry(const QWidget& window) {
  const QMargins frame = FrameMargins(&window);
  if (PlacedByItsFrame(window)) return QRect(window.geometry().topLeft(), window.size().grownBy(frame));
  return window.geometry().marginsAdded(frame);
}

std::optional<QPoint> FreePlace(QSize size, const QRect& area, const std::vector<QRect>& keepClear,
                                QPoint preferred, const std::vector<QRect>& spare) {
  // Candidate edges: the preferred ones, the area's, those just clear of each rectangle to keep
  // clear, and those in line with each rectangle to spare, where how much of it is covered
  // stops changing evenly; the least cover lies at such edges.
  std::vector<int> lefts = {preferred.x(), area.left(), area.right() + 1 - size.width()};
  std::vector<int> tops = {preferred.y(), area.top(), area.bottom() + 1 - size.height()};
  for (const QRect& r : keepClear) {
    lefts.push_back(r.right() + 1);
    lefts.push_back(r.left() - size.width());
    tops.push_back(r.bottom() + 1);
    tops.push_back(r.top() - size.height());
  }
  for (const QRect& r : spare) {
    lefts.insert(lefts.end(), {r.left(), r.right() + 1, r.right() + 1 - size.width(), r.left() - size.width()});
    tops.insert(tops.end(), {r.top(), r.bottom() + 1, r.bottom() + 1 - size.height(), r.top() - size.height()});
  }
  const auto covered = [&spare](const QRect& place) {
    long long total = 0;
    for (const QRect& r : spare) {
      const QRect overlap = r.intersected(place);
      if (!overlap.isEmpty()) total += (long long)(overlap.width()) * overlap.height();
    }
    return total;
  };
  std::optional<QPoint> best;
  long long bestCover = 0;
  long bestDistance = 0;
  for (int left : lefts) {
    for (int top : tops) {
      const QRect place(QPoint(left, top), size);
      if (!area.contains(place)) continue;
      if (std::ranges::any_of(keepClear, [&place](const QRect& r) { return r.intersects(place); })) continue;
      const long long cover = covered(place);
      const long distance = std::labs(long(left) - preferred.x()) + std::labs(long(top) - preferred.y());
      if (!best || cover < bestCover || (cover == bestCover && distance < bestDistance)) {
        best = place.topLeft();
        bestCover = cover;
        bestDistance = distance;
      }
    }
  }
  return best;
}

std::vector<QRect> VisibleWindowFrames(const QWidget* except, WhichWindows which) {
  const auto wanted = [which](const QWidget& window) {
    switch (which) {
      case kAllWindows: return true;
      case kOtherThanDocuments: return !IsDocumentWindow(window);
      case kGlobalFloatingWindows: return IsGlobalFloating(window);
    }
    return false;
  };
  std::vector<QRect> frames;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && Listable(*window) && wanted(*window)) frames.push_back(FrameGeometry(*window));
  return frames;
}

bool HasModalWindowUp(const QWidget& document) {
  return std::ranges::any_of(QApplication::topLevelWidgets(), [&document](QWidget* window) {
    return window != &document && Listable(*window) && IsModal(*window) && DocumentOf(window) == &document;
  });
}

namespace {

// Where KeepOnScreen and PlaceOnScreen put the window's frame, and the window's own size there:
// the least way inside the usable area of the screen it is most on; none for a window inside.
std::optional<std::pair<QRect, QSize>> PlaceInside(const QWidget& window) {
  const QRect frame = FrameGeometry(window);
  QScreen* most = ScreenMostOn(frame);
  if (most == nullptr) return std::nullopt;
  const QRect area = most->availableGeometry();
  if (area.isEmpty() || area.contains(frame)) return std::nullopt;
  const QMargins margins = FrameMargins(&window);
  const QSize inside = window.size().boundedTo(area.size().shrunkBy(margins)).expandedTo(window.minimumSize());
  const QSize outer = inside.grownBy(margins);
  // The top left corner stays inside where the window cannot be made small enough.
  const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - outer.width()));
  const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - outer.height()));
  return std::pair(QRect(QPoint(left, top), outer), inside);
}

}  // namespace

void KeepOnScreen(QWidget& window) {
  const auto place = PlaceInside(window);
  if (!place) return;
  // Where it was before the first of the moves, to go back to when there is room again.
  if (!window.property(kPlaceBeforeProperty).isValid()) window.setProperty(kPlaceBeforeProperty, FrameGeometry(window));
  window.setProperty(kPlaceGivenProperty, place->first);
  PlaceOnScreen(window);
}

void PlaceOnScreen(QWidget& window) {
  const auto place = PlaceInside(window);
  if (!place) return;
  const QMargins margins = FrameMargins(&window);
  window.setGeometry(QRect(place->first.topLeft() + QPoint(margins.left(), margins.top()), place->second));
}

bool ReturnWhereItWas(QWidget& window) {
  const QVariant before = window.property(kPlaceBeforeProperty);
  if (!before.isValid()) return false;
  const QRect was = before.toRect();
  const QRect given = window.property(kPlaceGivenProperty).toRect();
  const auto forget = [&window] {
    window.setProperty(kPlaceBeforeProperty, QVariant());
    window.setProperty(kPlaceGivenProperty, QVariant());
  };
  // Moved by the user since (a window manager may put it a pixel or two aside): it stays.
  if ((FrameGeometry(window).topLeft() - given.topLeft()).manhattanLength() > 4) {
    forget();
    return false;
  }
  QScreen* screen = ScreenMostOn(was);
  if (screen == nullptr || !screen->availableGeometry().contains(was)) return false;
  forget();
  const QMargins margins = FrameMargins(&window);
  window.setGeometry(QRect(was.topLeft() + QPoint(margins.left(), margins.top()), was.size().shrunkBy(margins)));
  return true;
}

void ResizeInPlace(QWidget& window, const QSize& size) {
  const bool byFrame = PlacedByItsFrame(window);
  const QPoint corner = window.geometry().topLeft();
  window.resize(size);
  if (QWindow* handle = window.windowHandle(); byFrame && handle) handle->setFramePosition(corner);
}

void PlaceFrameAt(QWidget& window, const QPoint& corner) {
  LayerKeeper::Get();
  window.setProperty(kFrameCornerProperty, corner);
  window.move(corner);
}

bool IsFramed(const QWidget& window) { return FrameOf(window).has_value(); }

namespace {

QRect ScreenRect(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

// The strip of the frame above the window's inside, where its title-bar buttons are.
QRect TitleBar(const QWidget& window) {
  const QRect frame = FrameGeometry(window);
  return QRect(frame.left(), frame.top(), frame.width(), window.geometry().top() - frame.top());
}

bool IsBar(const QWidget& widget) { return qobject_cast<const QMenuBar*>(&widget) || qobject_cast<const QToolBar*>(&widget); }

bool IsControl(const QWidget& widget) {
  return IsBar(widget) || qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
         (widget.testAttribute(Qt::WA_SetCursor) && widget.cursor().shape() == Qt::PointingHandCursor);
}

std::vector<QRect> Collect(const QWidget* except, bool documentsOnly, bool (*wanted)(const QWidget&)) {
  std::vector<QRect> rects;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window == except || !Listable(*window) || (documentsOnly && !IsDocumentWindow(*window))) continue;
    const QRect title = TitleBar(*window);
    if (!title.isEmpty()) rects.push_back(title);
    for (const QWidget* child : window->findChildren<QWidget*>())
      if (child->isVisible() && wanted(*child)) rects.push_back(ScreenRect(*child));
  }
  return rects;
}

}  // namespace

std::vector<QRect> VisibleControls(const QWidget* except) { return Collect(except, false, IsControl); }

std::vector<QRect> DocumentBars() { return Collect(nullptr, true, IsBar); }

}  // namespace WindowLayers

// Last in the file: the X11 headers define macros (None, Status, ...) that clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace {

Display* X11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

QWindow* GroupOwner() {
  static QPointer<QWindow> root;
  if (!root) {
    Display* display = X11Display();
    if (display == nullptr) return nullptr;
    // Qt names the transient parent's window as the owner; a window of its own stands for the
    // root window, which it does not create or destroy.
    root = QWindow::fromWinId(DefaultRootWindow(display));
  }
  return root;
}

bool OnX11() { return X11Display() != nullptr; }

class OwnActivationRequests : public QAbstractNativeEventFilter {
 public:
  explicit OwnActivationRequests(Atom activeWindow) : mActiveWindow(activeWindow) {}

 private:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // Source 1: a request of an application's, never a word of the window manager's.
    return request->format == 32 && request->type == mActiveWindow && request->data.data32[0] == 1;
  }

  Atom mActiveWindow;
};

void PassOverOwnActivationRequests() {
  Display* display = X11Display();
  if (display == nullptr) return;
  static auto* filter = new OwnActivationRequests(XInternAtom(display, "_NET_ACTIVE_WINDOW", False));
  qApp->installNativeEventFilter(filter);
}

// Whether the window manager manages the window: it states the window's state, normal or
// minimised; a window being shown, or hidden, has none.
bool Managed(Display* display, const QWidget& window) {
  const Atom state = XInternAtom(display, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool managed = false;
  if (XGetWindowProperty(display, window.internalWinId(), state, 0, 1, False, state, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    const long shown = *reinterpret_cast<const long*>(data);
    managed = shown == NormalState || shown == IconicState;
  }
  if (data) XFree(data);
  return managed;
}

bool PlacedByItsFrame(const QWidget& window) {
  Display* display = X11Display();
  if (display == nullptr || !window.testAttribute(Qt::WA_WState_Created) || Managed(display, window)) return false;
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window.internalWinId(), &hints, &supplied) == 0) return false;
  // Without a gravity of its own a window is placed by its frame's corner.
  return !(hints.flags & PWinGravity) || hints.win_gravity == NorthWestGravity;
}

std::optional<QMargins> StatedFrame(const QWidget& window) {
  Display* display = X11Display();
  if (display == nullptr || !window.testAttribute(Qt::WA_WState_Created) || !Managed(display, window))
    return std::nullopt;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<QMargins> frame;
  if (XGetWindowProperty(display, window.internalWinId(), XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    // Left, right, top, bottom, in the screen's pixels; in points rounded up, so that at a scale
    // of 1.5 a window placed inside by its reckoned frame does not pass an edge by a pixel.
    const auto* extents = reinterpret_cast<const long*>(data);
    const qreal ratio = window.devicePixelRatioF();
    const auto points = [ratio](long pixels) { return int(std::ceil(qreal(pixels) / ratio)); };
    frame = QMargins(points(extents[0]), points(extents[2]), points(extents[1]), points(extents[3]));
  }
  if (data) XFree(data);
  return frame;
}

void AskForTheKeyboardNow(QWidget& window) {
  Display* display = X11Display();
  if (display == nullptr) {
    window.activateWindow();
    return;
  }
  // The server's time, read off a property changed on a window of a line of our own, whose
  // events the toolkit does not take.
  static Display* own = XOpenDisplay(DisplayString(display));
  static const Window clock = own ? XCreateSimpleWindow(own, DefaultRootWindow(own), 0, 0, 1, 1, 0, 0, 0) : 0;
  if (own == nullptr) {
    window.activateWindow();
    return;
  }
  XSelectInput(own, clock, PropertyChangeMask);
  const Atom stamp = XInternAtom(own, "_WORDLOOM_TIME", False);
  XChangeProperty(own, clock, stamp, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
  XEvent changed{};
  XWindowEvent(own, clock, PropertyChangeMask, &changed);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.winId();
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // from an application
  event.xclient.data.l[1] = long(changed.xproperty.time);
  QWidget* active = QApplication::activeWindow();
  event.xclient.data.l[2] = active && active->testAttribute(Qt::WA_WState_Created) ? long(active->winId()) : 0;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

void NotModalToTheWindowManager(const QWidget& window) {
  Display* display = X11Display();
  if (display == nullptr) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.winId();
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 0;  // remove
  event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_MODAL", False));
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

void KeepOutOfTheGroup(const QWidget& window) {
  Display* display = X11Display();
  if (display == nullptr) return;
  // Before the window is mapped, while Qt keeps the other hints it set.
  XWMHints* hints = XGetWMHints(display, window.winId());
  XWMHints own{};
  XWMHints& shown = hints ? *hints : own;
  shown.flags |= WindowGroupHint;
  shown.window_group = window.winId();
  XSetWMHints(display, window.winId(), &shown);
  if (hints) XFree(hints);
  XFlush(display);
}

}  // namespace

bool WindowLayers::ActiveWindowIsTheProgramsOwn() {
  Display* display = X11Display();
  if (display == nullptr) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long active = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1,
                         False, AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 1)
    active = *reinterpret_cast<const unsigned long*>(data);
  if (data) XFree(data);
  if (active == 0) return false;
  return std::ranges::any_of(QApplication::topLevelWidgets(), [active](const QWidget* window) {
    return window->testAttribute(Qt::WA_WState_Created) && window->internalWinId() == active;
  });
}

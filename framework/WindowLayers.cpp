#include "framework/WindowLayers.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

constexpr const char* kLayerProperty = "wordloomWindowLayer";
constexpr const char* kDocumentLayer = "document";

// Sets the window manager's transient-for of a mapped window; Qt writes it only when it maps one.
void SetTransientForHint(const QWidget& window, const QWidget& owner);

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

// The stacking order of the window manager's client windows, bottom first; empty where the window
// manager does not tell it.
std::vector<WId> ClientStacking();
// Calls back whenever the window manager has restacked its client windows.
void WatchStacking(QObject* owner, std::function<void()> restacked);

// Keeps the order of the layers as windows are activated and shown.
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
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &LayerKeeper::FocusWindowChanged);
    WatchStacking(this, [this] { Restacked(); });
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWindowType()) {
      // The native window is about to be mapped, where the widget has its final place: a
      // dialog takes its own while it shows, after the widget's own Show.
      if (QWidget* window = WidgetOf(static_cast<QWindow*>(object)); window && IsModal(*window))
        MoveClearOfGlobalFloaters(*window);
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

  void WindowShowing(QWidget& window) {
    if (IsFloating(window)) {
      // Before the window is mapped: Qt hands the owner to the window manager with the map.
      if (mDocument && mDocument->isVisible() && window.windowHandle() && &window != mDocument.data())
        window.windowHandle()->setTransientParent(mDocument->windowHandle());
      return;
    }
    if (!IsModal(window)) return;
    if (QWidget* document = DocumentOf(&window); document && document->isMinimized())
      WindowLayers::ShowRestored(*document);
    // The window manager may keep the keyboard where the user last clicked; a modal window
    // must have it, in front of the floating windows.
    const QPointer<QWidget> modal(&window);
    QMetaObject::invokeMethod(
        this,
        [this, modal] {
          if (!modal || !modal->isVisible()) return;
          BringModalToFront(*modal);
          modal->activateWindow();
        },
        Qt::QueuedConnection);
  }

  void WindowHidden(QWidget& window) {
    if (!IsModal(window)) return;
    // A modal window the user minimised took its document window with it; when it goes, the
    // document window comes back (the end of a run, say, with the status window minimised).
    QWidget* document = DocumentOf(&window);
    if (document && document->isMinimized()) WindowLayers::BringToFront(*document);
  }

  void FocusWindowChanged(QWindow* focus) {
    QWidget* window = WidgetOf(focus);
    if (window == nullptr) return;
    if (WindowLayers::IsDocumentWindow(*window)) {
      mDocument = window;
      KeepFloatersOver(*window);
    } else if (IsModal(*window)) {
      BringModalToFront(*window);
    }
  }

  void BringModalToFront(QWidget& modal) {
    // A modal window raises the document window it belongs to; the floating windows go over
    // that one first, the modal window over them.
    QWidget* document = DocumentOf(&modal);
    if (document) mDocument = document;
    if (mDocument) KeepFloatersOver(*mDocument);
    Raise(modal);
  }

  void KeepFloatersOver(QWidget& document) {
    bool restored = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!IsFloating(*window) || !window->isVisible() || window->windowHandle() == nullptr) continue;
      window->windowHandle()->setTransientParent(document.windowHandle());
      SetTransientForHint(*window, document);
      // Minimised with the document window they were over, they come back with the one in use.
      if (window->isMinimized() && !document.isMinimized()) {
        WindowLayers::ShowRestored(*window);
        restored = true;
      }
      Raise(*window);
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal != &document)
      Raise(*modal);
    else if (restored && document.isActiveWindow())
      // The window manager gives the keyboard to a window it restores; it stays where it was.
      document.activateWindow();
  }

  // While a modal window is up, a click on a document window raises it without activating it;
  // the floating windows and the modal window go back over it.
  void Restacked() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    QWidget* topDocument = nullptr;
    int topDocumentIndex = -1, lowestFloaterIndex = -1, highestFloaterIndex = -1, modalIndex = -1;
    const std::vector<WId> stacking = ClientStacking();
    for (int i = 0; i < int(stacking.size()); ++i) {
      QWidget* window = WidgetOfId(stacking[size_t(i)]);
      if (window == nullptr || !window->isVisible() || window->isMinimized()) continue;
      if (window == modal) {
        modalIndex = i;
      } else if (WindowLayers::IsDocumentWindow(*window)) {
        topDocument = window;
        topDocumentIndex = i;
      } else if (IsFloating(*window)) {
        if (lowestFloaterIndex < 0) lowestFloaterIndex = i;
        highestFloaterIndex = i;
      }
    }
    const bool documentOverFloater = topDocument && lowestFloaterIndex >= 0 && topDocumentIndex > lowestFloaterIndex;
    const bool floaterOverModal = modalIndex >= 0 && highestFloaterIndex > modalIndex;
    if (!documentOverFloater && !floaterOverModal) return;
    if (topDocument) mDocument = topDocument;
    if (mDocument) KeepFloatersOver(*mDocument);
  }

  static QWidget* WidgetOfId(WId id) {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->testAttribute(Qt::WA_WState_Created) && widget->internalWinId() == id) return widget;
    return nullptr;
  }

  void MoveClearOfGlobalFloaters(QWidget& window) {
    std::vector<QRect> floaters;
    for (QWidget* other : QApplication::topLevelWidgets())
      if (other != &window && other->isVisible() && IsGlobalFloating(*other))
        floaters.push_back(WindowLayers::FrameGeometry(*other));
    if (floaters.empty()) return;
    const QRect frame = WindowLayers::FrameGeometry(window);
    const std::optional<QPoint> place =
        WindowLayers::FreePlace(frame.size(), ScreenArea(window), floaters, frame.topLeft());
    // The place is the frame's; the window's inside goes within it.
    if (place) window.setGeometry(QRect(*place + (window.geometry().topLeft() - frame.topLeft()), window.size()));
  }

  QPointer<QWidget> mDocument;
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

void ShowRestored(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
}

void BringToFront(QWidget& window) {
  ShowRestored(window);
  Raise(window);
  window.activateWindow();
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

QMargins FrameMargins() {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!Listable(*window)) continue;
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    if (frame != inside)
      return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                      frame.bottom() - inside.bottom());
  }
  return QMargins();
}

QRect FrameGeometry(const QWidget& window) {
  if (window.isVisible() && window.frameGeometry() != window.geometry()) return window.frameGeometry();
  return window.geometry().marginsAdded(FrameMargins());
}

std::optional<QPoint> FreePlace(QSize size, const QRect& area, const std::vector<QRect>& keepClear,
                                QPoint preferred) {
  // Candidate edges: the preferred ones, the area's, and those just clear of each rectangle.
  std::vector<int> lefts = {preferred.x(), area.left(), area.right() + 1 - size.width()};
  std::vector<int> tops = {preferred.y(), area.top(), area.bottom() + 1 - size.height()};
  for (const QRect& r : keepClear) {
    lefts.push_back(r.right() + 1);
    lefts.push_back(r.left() - size.width());
    tops.push_back(r.bottom() + 1);
    tops.push_back(r.top() - size.height());
  }
  std::optional<QPoint> best;
  long bestDistance = 0;
  for (int left : lefts) {
    for (int top : tops) {
      const QRect place(QPoint(left, top), size);
      if (!area.contains(place)) continue;
      if (std::ranges::any_of(keepClear, [&place](const QRect& r) { return r.intersects(place); })) continue;
      const long distance = std::labs(long(left) - preferred.x()) + std::labs(long(top) - preferred.y());
      if (!best || distance < bestDistance) {
        best = place.topLeft();
        bestDistance = distance;
      }
    }
  }
  return best;
}

std::vector<QRect> VisibleWindowFrames(const QWidget* except, WhichWindows which) {
  std::vector<QRect> frames;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && Listable(*window) && (which == kAllWindows || !IsDocumentWindow(*window)))
      frames.push_back(FrameGeometry(*window));
  return frames;
}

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

constexpr const char* kStackingProperty = "_NET_CLIENT_LIST_STACKING";

void SetTransientForHint(const QWidget& window, const QWidget& owner) {
  Display* display = X11Display();
  if (display == nullptr) return;
  XSetTransientForHint(display, window.winId(), owner.winId());
  XFlush(display);
}

std::vector<WId> ClientStacking() {
  std::vector<WId> windows;
  Display* display = X11Display();
  if (display == nullptr) return windows;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, kStackingProperty, False), 0, 4096,
                         False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    windows.assign(ids, ids + count);
  }
  if (data) XFree(data);
  return windows;
}

// Hears the window manager's changes of its stacking list on the root window, and calls back
// once for each burst of them, from the event loop.
class StackingWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  StackingWatch(QObject* owner, std::function<void()> restacked, Display* display)
      : QObject(owner),
        mRestacked(std::move(restacked)),
        mRoot(DefaultRootWindow(display)),
        mProperty(XInternAtom(display, kStackingProperty, False)) {
    // Added to what Qt itself listens for on the root window.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, mRoot, &attributes);
    XSelectInput(display, mRoot, attributes.your_event_mask | PropertyChangeMask);
    XFlush(display);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->window != mRoot || property->atom != mProperty || mQueued) return false;
    mQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          mQueued = false;
          mRestacked();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  std::function<void()> mRestacked;
  const unsigned long mRoot;
  const unsigned long mProperty;
  bool mQueued = false;
};

void WatchStacking(QObject* owner, std::function<void()> restacked) {
  if (Display* display = X11Display()) new StackingWatch(owner, std::move(restacked), display);  // owned by owner
}

}  // namespace

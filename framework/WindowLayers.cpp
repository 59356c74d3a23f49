#include "framework/WindowLayers.h"

#include <QAbstractButton>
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

// Keeps the order of the layers as windows are activated and shown.
class LayerKeeper : public QObject {
 public:
  static void Start() {
    static QPointer<LayerKeeper> keeper;
    if (keeper || qApp == nullptr) return;
    keeper = new LayerKeeper(qApp);
  }

 private:
  explicit LayerKeeper(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &LayerKeeper::FocusWindowChanged);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(object);
      if (widget->isWindow()) WindowShowing(*widget);
    }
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
    MoveClearOfGlobalFloaters(window);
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
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!IsFloating(*window) || !window->isVisible() || window->windowHandle() == nullptr) continue;
      window->windowHandle()->setTransientParent(document.windowHandle());
      SetTransientForHint(*window, document);
      Raise(*window);
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && modal != &document)
      Raise(*modal);
  }

  void MoveClearOfGlobalFloaters(QWidget& window) {
    std::vector<QRect> floaters;
    for (QWidget* other : QApplication::topLevelWidgets())
      if (other != &window && other->isVisible() && IsGlobalFloating(*other))
        floaters.push_back(WindowLayers::FrameGeometry(*other));
    if (floaters.empty()) return;
    const QRect frame = WindowLayers::FrameGeometry(window);
    if (const std::optional<QPoint> place =
            WindowLayers::FreePlace(frame.size(), ScreenArea(window), floaters, frame.topLeft()))
      window.move(*place);
  }

  QPointer<QWidget> mDocument;
};

}  // namespace

namespace WindowLayers {

void MakeDocumentWindow(QWidget& window) {
  window.setProperty(kLayerProperty, QString::fromLatin1(kDocumentLayer));
  LayerKeeper::Start();
}

bool IsDocumentWindow(const QWidget& window) {
  return window.property(kLayerProperty).toString() == QLatin1String(kDocumentLayer);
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

std::vector<QRect> VisibleWindowFrames(const QWidget* except) {
  std::vector<QRect> frames;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && Listable(*window)) frames.push_back(FrameGeometry(*window));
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
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void SetTransientForHint(const QWidget& window, const QWidget& owner) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return;
  XSetTransientForHint(x11->display(), window.winId(), owner.winId());
  XFlush(x11->display());
}

}  // namespace

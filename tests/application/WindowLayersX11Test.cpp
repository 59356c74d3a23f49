// The program's windows on a real X server under a real window manager (Xvfb and openbox, or the
// one WORDLOOM_TEST_WM names, metacity say, which this program starts on a free display of its own): the order the window manager stacks them
// in, the window it gives the keyboard, the frame each window asks for, and where windows open.
#include "AppFixture.h"

#include "application/AboutBox.h"
#include "application/InstanceServer.h"
#include "application/WindowMenuItem.h"
#include "bench/support/VirtualDesktop.h"
#include "core/SaveDialogs.h"
#include "docfile/OpenDialogs.h"
#include "docwindow/PuzzleInfoWindow.h"
#include "exchange/ExportDialog.h"
#include "docwindow/SpecialCharPaletteService.h"
#include "framework/WindowLayers.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "maskeditor/PuzzleMaskEditor.h"
#include "prefswindow/PrefsWindow.h"
#include "shell/UberWindow.h"
#include "tests/support/TestEnvironment.h"
#include "wordideas/WordIdeas.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLocalServer>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kPatience = 20000;  // milliseconds for anything the X server or window manager does
// What the run ends with when the window manager it names is not installed (CTest's skip code).
constexpr int kSkipped = 77;

// The window manager of the run: openbox, or the one WORDLOOM_TEST_WM names.
const char* WindowManager() {
  const char* chosen = getenv("WORDLOOM_TEST_WM");
  return chosen && *chosen ? chosen : "openbox";
}

// Metacity, and mutter after it, offer no minimise button on a window transient for another or
// for its group, and so on no floating window, dialog or status window; openbox does.
bool MinimisesTransientWindows() {
  const std::string manager = WindowManager();
  return manager != "metacity" && manager != "mutter";
}

// Polls the event loop until the condition holds or the patience runs out.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = kPatience) {
  const QDeadlineTimer deadline(milliseconds);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

Display* XDisplay() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(); }

std::vector<unsigned long> Property(Window window, const char* name, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(XDisplay(), window, XInternAtom(XDisplay(), name, False), 0, 1024, False, type,
                         &actualType, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

// The test's line to the window manager beside the program's: a probe window the window
// manager answers requests of in turn, and a mark that reaches the program after everything the
// window manager sent it before. So the test waits for the window manager's own answers, never
// for time.
class WindowManagerProbe : public QAbstractNativeEventFilter {
 public:
  // The one probe of the run, there to its end: metacity has been seen to fail on a window
  // made and gone again at once.
  static WindowManagerProbe& Get() {
    static auto* probe = new WindowManagerProbe();
    return *probe;
  }

  // Waits until the window manager has answered everything the program and the test asked of
  // it so far, and the program has taken in what the window manager told it meanwhile (the
  // keyboard given, with its time; frames and places). The window manager answers a request for
  // the probe's frame extents by setting them, after the requests before it.
  bool CaughtUp() {
    if (mX == nullptr) return false;
    QCoreApplication::processEvents();
    XSync(XDisplay(), False);
    // What the window manager said before this request belongs to earlier steps.
    XSync(mX, False);
    while (XPending(mX) > 0) {
      XEvent earlier{};
      XNextEvent(mX, &earlier);
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = mProbe;
    request.xclient.message_type = XInternAtom(mX, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(mX, DefaultRootWindow(mX), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(mX);
    const Atom stacking = XInternAtom(mX, "_NET_CLIENT_LIST_STACKING", False);
    const Atom extents = XInternAtom(mX, "_NET_FRAME_EXTENTS", False);
    bool answered = false;
    if (!WaitFor([&] {
          while (XPending(mX) > 0) {
            XEvent event{};
            XNextEvent(mX, &event);
            if (event.type != PropertyNotify) continue;
            if (event.xproperty.window == DefaultRootWindow(mX) && event.xproperty.atom == stacking) ++mStackingChanges;
            if (event.xproperty.window == mProbe && event.xproperty.atom == extents) answered = true;
          }
          return answered;
        }))
      return false;
    XEvent mark{};
    mark.xclient.type = ClientMessage;
    mark.xclient.window = mMarked;
    mark.xclient.message_type = MarkAtom();
    mark.xclient.format = 32;
    mark.xclient.data.l[0] = ++mMarksSent;
    XSendEvent(mX, mMarked, False, NoEventMask, &mark);
    XFlush(mX);
    return WaitFor([this] { return mMarksHeard == mMarksSent; });
  }

  // The changes of the window manager's stacking order seen so far while it answered.
  int StackingChanges() const { return mStackingChanges; }

 private:
  WindowManagerProbe() : mX(XOpenDisplay(DisplayString(XDisplay()))) {
    if (mX == nullptr) return;
    const Window root = DefaultRootWindow(mX);
    XSelectInput(mX, root, PropertyChangeMask);
    mProbe = XCreateSimpleWindow(mX, root, 0, 0, 10, 10, 0, 0, 0);
    XSelectInput(mX, mProbe, PropertyChangeMask);
    // Made on the program's connection: an event sent to it with no mask goes to the program.
    mMarked = XCreateSimpleWindow(XDisplay(), DefaultRootWindow(XDisplay()), 0, 0, 1, 1, 0, 0, 0);
    XSync(XDisplay(), False);
    XSync(mX, False);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->window != mMarked || client->type != MarkAtom()) return false;
    mMarksHeard = long(client->data.data32[0]);
    return true;
  }

  Atom MarkAtom() const { return XInternAtom(XDisplay(), "_WORDLOOM_TEST_MARK", False); }

  Display* mX;
  Window mProbe = 0;
  Window mMarked = 0;
  long mMarksSent = 0;
  long mMarksHeard = 0;
  int mStackingChanges = 0;
};

// The window manager's stacking order of its client windows, bottom first.
std::vector<unsigned long> Stacking() {
  return Property(DefaultRootWindow(XDisplay()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

unsigned long ActiveWindow() {
  const std::vector<unsigned long> active = Property(DefaultRootWindow(XDisplay()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? 0 : active.front();
}

// The window the X server sends the keys to.
unsigned long FocusedXWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(XDisplay(), &focus, &revert);
  return focus;
}

// The window manager holds the window active and the program has heard of it.
bool HasTheKeyboard(const QWidget& window) {
  return ActiveWindow() == window.winId() && QApplication::activeWindow() == &window;
}

int StackIndex(const QWidget& window) {
  const std::vector<unsigned long> stacking = Stacking();
  const auto found = std::ranges::find(stacking, static_cast<unsigned long>(window.winId()));
  return found == stacking.end() ? -1 : int(found - stacking.begin());
}

bool StackedAbove(const QWidget& upper, const QWidget& lower) {
  const int up = StackIndex(upper);
  const int down = StackIndex(lower);
  return up >= 0 && down >= 0 && up > down;
}

// Framed: the window manager keeps the window in its stacking list and has put it into a frame
// window of its own. Asked of the server, not of the toolkit, whose idea of the frame can lag
// behind on a loaded machine.
bool Framed(const QWidget& window) {
  if (!window.isVisible() || StackIndex(window) < 0) return false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(XDisplay(), window.winId(), &root, &parent, &children, &count) == 0) return false;
  if (children != nullptr) XFree(children);
  return parent != root;
}

// What the window manager made of the window, for a failure's message.
std::string Described(const QWidget* window);
QPoint InsidePosition(const QWidget& window);

// Minimised, as the window manager tells the window's own state.
bool Iconic(const QWidget& window) {
  const Atom state = XInternAtom(XDisplay(), "WM_STATE", False);
  const std::vector<unsigned long> values = Property(window.winId(), "WM_STATE", state);
  return !values.empty() && values.front() == IconicState;
}

// On the screen: mapped and not minimised.
bool Mapped(const QWidget& window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(XDisplay(), window.winId(), &attributes) != 0 &&
         attributes.map_state == IsViewable && !Iconic(window);
}

std::string Described(const QWidget* window) {
  if (window == nullptr) return ": none";
  XWindowAttributes attributes{};
  XGetWindowAttributes(XDisplay(), window->winId(), &attributes);
  return ": " + window->windowTitle().toStdString() + (window->isVisible() ? " shown" : " hidden") +
         ", stacked at " + std::to_string(StackIndex(*window)) + ", map state " +
         std::to_string(attributes.map_state) + (Iconic(*window) ? ", iconic" : "") + ", frame " +
         std::to_string(window->frameGeometry().width()) + "x" + std::to_string(window->frameGeometry().height()) +
         " at " + std::to_string(window->frameGeometry().x()) + "," + std::to_string(window->frameGeometry().y()) +
         ", inside at " + std::to_string(window->geometry().x()) + "," + std::to_string(window->geometry().y());
}

// Asks the window manager to minimise the window, as its title bar's button does.
void Minimize(const QWidget& window) {
  XIconifyWindow(XDisplay(), window.winId(), DefaultScreen(XDisplay()));
  XFlush(XDisplay());
}

bool Maximized(const QWidget& window) {
  const Atom vertical = XInternAtom(XDisplay(), "_NET_WM_STATE_MAXIMIZED_VERT", False);
  return std::ranges::count(Property(window.winId(), "_NET_WM_STATE", XA_ATOM), vertical) > 0;
}

// Asks the window manager to take back a maximisation it made on its own.
void Unmaximize(const QWidget& window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.winId();
  event.xclient.message_type = XInternAtom(XDisplay(), "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 0;  // remove
  event.xclient.data.l[1] = long(XInternAtom(XDisplay(), "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] = long(XInternAtom(XDisplay(), "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(XDisplay(), DefaultRootWindow(XDisplay()), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(XDisplay());
}

// What the window manager lets the user do with the window (its title-bar buttons among them).
QStringList AllowedActions(const QWidget& window) {
  QStringList names;
  for (unsigned long atom : Property(window.winId(), "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
    char* name = XGetAtomName(XDisplay(), atom);
    names << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_ACTION_"));
    XFree(name);
  }
  return names;
}

// The frame the window asks for: _MOTIF_WM_HINTS' functions and decorations.
struct MotifHints {
  unsigned long functions = 0;
  unsigned long decorations = 0;
  bool operator==(const MotifHints&) const = default;
};
MotifHints AskedFrame(const QWidget& window) {
  const Atom motif = XInternAtom(XDisplay(), "_MOTIF_WM_HINTS", False);
  const std::vector<unsigned long> hints = Property(window.winId(), "_MOTIF_WM_HINTS", motif);
  if (hints.size() < 3) return {};
  return {(hints[0] & 1) ? hints[1] : ~0ul, (hints[0] & 2) ? hints[2] : ~0ul};
}
constexpr unsigned long kMove = 4, kResize = 2, kMinimize = 8, kMaximize = 16, kClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorResize = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;

// The window's frame on the screen as the X server and the window manager have it (the
// toolkit's own idea of the frame can count metacity's invisible borders in): the inside where
// the server has it, within the frame the window manager states it gave the window.
QRect FrameOnScreen(const QWidget& window) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(XDisplay(), window.winId(), &root, &x, &y, &width, &height, &border, &depth);
  const QRect inside(InsidePosition(window), QSize(int(width), int(height)));
  const std::vector<unsigned long> extents = Property(window.winId(), "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() != 4) return inside;
  return inside.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

// The screen rectangles a user clicks in the window: buttons, lists to pick from, links, menu
// and tool bars, and the title bar with the window manager's buttons.
std::vector<QRect> ClickableParts(const QWidget& window) {
  std::vector<QRect> parts;
  const QRect frame = FrameOnScreen(window);
  parts.emplace_back(frame.left(), frame.top(), frame.width(), InsidePosition(window).y() - frame.top());
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isVisible()) continue;
    const bool clickable = qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QComboBox*>(child) ||
                           qobject_cast<const QMenuBar*>(child) || qobject_cast<const QToolBar*>(child) ||
                           child->cursor().shape() == Qt::PointingHandCursor;
    if (clickable) parts.emplace_back(child->mapToGlobal(QPoint(0, 0)), child->size());
  }
  return parts;
}

class WindowLayersX11Test : public AppFixture {
 protected:
  // The pointer out of the way: the mask editor takes the keyboard while the pointer is over it.
  WindowLayersX11Test() {
    const Window root = DefaultRootWindow(XDisplay());
    XWarpPointer(XDisplay(), 0, root, 0, 0, 0, 0, DisplayWidth(XDisplay(), 0) - 1, DisplayHeight(XDisplay(), 0) - 1);
    XFlush(XDisplay());
  }
  ~WindowLayersX11Test() override {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && qobject_cast<MainWindow*>(window) == nullptr) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Puzzle Info and a new Word Ideas window beside the documents, and whether the window
  // manager framed both.
  struct Floaters {
    PuzzleInfoWindow& info;
    WordIdeas& ideas;
    bool framed;
  };
  Floaters ShowFloaters() {
    PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
    app.ShowNewWordIdeasWindow();
    WordIdeas& ideas = *app.WordIdeasWindows().back();
    return {info, ideas, WaitFor([&] { return Framed(info) && Framed(ideas); })};
  }

  // A document window, shown and framed by the window manager; the program has heard of the
  // frame, as it has before any next step of a user.
  MainWindow& FramedWindow() {
    MainWindow& window = NewWindow();
    EXPECT_TRUE(WaitFor([&window] { return Framed(window) && window.frameGeometry() != window.geometry(); }))
        << "document window never framed" << Described(&window);
    return window;
  }

  // Brings the document window to the front as the user does from a task bar: the window
  // manager raises it and gives it the keyboard.
  void Activate(MainWindow& window) {
    const QDeadlineTimer deadline(kPatience);
    bool active = false;
    while (!active && !deadline.hasExpired()) {
      RequestActivation(window);
      // The program must have heard of it too, the time of the click among it, by which the
      // window manager dates the windows the user's next step opens: a late word of it would
      // come after the next step. (The window may have been active before the request.)
      WindowManagerProbe::Get().CaughtUp();
      active = WaitFor([&window] { return HasTheKeyboard(window); }, 2000);
    }
    EXPECT_TRUE(active) << "the window manager did not make the window active" << Described(&window)
                        << "; active: " << ActiveWindow() << ", input focus: " << FocusedXWindow() << ", the program's "
                        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
  }

  static void RequestActivation(const QWidget& window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.winId();
    event.xclient.message_type = XInternAtom(XDisplay(), "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from the user's pager or task bar
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(XDisplay(), DefaultRootWindow(XDisplay()), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(XDisplay());
  }

  // Shows the palette and waits for the window manager to frame it; null when it does not.
  // Shows or hides the global floating window, the special-character palette.
  static void TogglePalette() { Seam::Find<SpecialCharPaletteService>()->ToggleVisible(); }

  static QWidget* ShowPalette() {
    if (!Seam::Find<SpecialCharPaletteService>()) return nullptr;
    TogglePalette();
    QWidget* palette = nullptr;
    const bool framed = WaitFor([&palette] {
      for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->isVisible() && candidate->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) palette = candidate;
      return palette != nullptr && Framed(*palette);
    });
    WindowManagerProbe::Get().CaughtUp();
    return framed ? palette : nullptr;
  }

  // Opens the window on the event loop, then runs the check while it is up, then answers it.
  // Looked for on every turn of the event loop until it is up: work the command does in turns
  // (a document read) gives the loop turns before the window comes.
  // Only a modal window `wanted` takes counts, when given.
  template <class Open>
  void WhileModalIsUp(Open open, const std::function<void(QWidget&)>& check,
                      const std::function<bool(QWidget&)>& wanted = {}) {
    bool checked = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || checked || (wanted && !wanted(*modal))) return;
      look.stop();
      EXPECT_TRUE(WaitFor([&modal] {
        modal = QApplication::activeModalWidget();
        return modal != nullptr && Framed(*modal);
      })) << "the modal window was not framed" << Described(modal);
      // The program has heard how the window manager framed and placed it.
      WindowManagerProbe::Get().CaughtUp();
      if (modal) {
        check(*modal);
        checked = true;
        // Unless the check answered it.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
      }
    });
    look.start();
    open();
    look.stop();
    EXPECT_TRUE(checked) << "no modal window came up";
  }
};

std::vector<QWidget*> VisibleFloaters() {
  std::vector<QWidget*> floaters;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowType() == Qt::Tool &&
        !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      floaters.push_back(window);
  return floaters;
}

// Puts a document window, not maximised and 1100 by 850 asked, with its inside's top left corner
// at `place`: true once the window manager has it there.
bool PlaceDocumentWindow(MainWindow& window, QPoint place) {
  return WaitFor([&window, place] {
    if (InsidePosition(window) == place && window.geometry().topLeft() == place && !Maximized(window)) return true;
    Unmaximize(window);
    window.setGeometry(QRect(place, QSize(1100, 850)));
    return false;
  });
}

TEST_F(WindowLayersX11Test, FloatingWindowsStayAboveTheActiveDocumentWindowAndBelowPreferences) {
  MainWindow& first = FramedWindow();
  MainWindow& second = FramedWindow();
  // Side by side, both title bars in sight to be clicked, the floating windows below them.
  // (The window manager maximises a window that opens as large as the screen.)
  const std::vector<std::pair<MainWindow*, QRect>> places = {{&first, QRect(0, 30, 1100, 850)},
                                                             {&second, QRect(1150, 30, 1100, 850)}};
  ASSERT_TRUE(WaitFor([&places] {
    bool placed = true;
    for (const auto& [window, place] : places) {
      if (window->geometry() == place && !Maximized(*window)) continue;
      placed = false;
      Unmaximize(*window);
      window->setGeometry(place);
    }
    return placed;
  }));
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  info.move(0, 1100);
  app.ShowNewWordIdeasWindow();
  WordIdeas& ideas = *app.WordIdeasWindows().back();
  ideas.move(600, 1000);
  WordSuggestHelp& help = *app.ShowWordIdeasUsageHelp(ideas.x(), ideas.y() + ideas.height() + 20);
  for (QWidget* floater : std::vector<QWidget*>{&info, &ideas, &help})
    ASSERT_TRUE(WaitFor([floater] { return Framed(*floater); })) << floater->windowTitle().toStdString();

  for (MainWindow* clicked : {&first, &second, &first}) {
    Activate(*clicked);
    if (clicked == &second) {
      second.ShowPuzzleMaskEditor();
      ASSERT_TRUE(WaitFor([&second] { return second.findChild<PuzzleMaskEditor*>() &&
                                             Framed(*second.findChild<PuzzleMaskEditor*>()); }));
      // The user clicks the document window once the editor is up, with the keyboard.
      EXPECT_TRUE(WaitFor([&second] { return HasTheKeyboard(*second.findChild<PuzzleMaskEditor*>()); }))
          << "the mask editor opened without the keyboard";
      Activate(second);
    }
    // The mask editor goes when its document window is no longer the active one.
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<QWidget*> floaters = VisibleFloaters();
      return floaters.size() == (clicked == &second ? 4u : 3u) &&
             std::ranges::all_of(floaters, [&](const QWidget* floater) {
               return StackedAbove(*floater, first) && StackedAbove(*floater, second);
             });
    })) << "the floating windows are not above the document windows after activating "
        << clicked->WindowName().toStdString();
  }

  PrefsWindow::Get().Show(0);
  PrefsWindow& prefs = *PrefsWindow::Current();
  ASSERT_TRUE(WaitFor([&prefs] { return Framed(prefs); }));
  EXPECT_TRUE(WaitFor([&prefs] { return ActiveWindow() == prefs.winId(); })) << "Preferences has no keyboard";
  for (QWidget* floater : VisibleFloaters())
    EXPECT_TRUE(WaitFor([&] { return StackedAbove(prefs, *floater); })) << floater->windowTitle().toStdString();
  // A click on the document window behind raises it while Preferences keeps the keyboard; the
  // order holds all the same.
  const MainWindow& behind = StackedAbove(first, second) ? second : first;
  XRaiseWindow(XDisplay(), behind.winId());
  XFlush(XDisplay());
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<QWidget*> floaters = VisibleFloaters();
    return std::ranges::all_of(floaters, [&](const QWidget* floater) {
      return StackedAbove(*floater, first) && StackedAbove(*floater, second) && StackedAbove(prefs, *floater);
    });
  })) << "the clicked document window stays above the floating windows";
  prefs.CancelButton().click();
}

TEST_F(WindowLayersX11Test, TheSaveQuestionOpensAboveTheMaskEditorWithTheKeyboard) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  MainWindow& window = FramedWindow();
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  ASSERT_TRUE(WaitFor([&info] { return Framed(info); }));
  window.ShowPuzzleMaskEditor();
  auto* editor = window.findChild<PuzzleMaskEditor*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(WaitFor([editor] { return Framed(*editor); }));
  EXPECT_TRUE(WaitFor([editor] { return HasTheKeyboard(*editor); })) << "the mask editor opened without the keyboard";
  Activate(window);
  window.SetDirtyFlag(true);
  WhileModalIsUp([&window] { window.close(); },
                 [](QWidget& question) {
                   // The editor may go while its document window is not the active one.
                   EXPECT_TRUE(WaitFor([&] {
                     return std::ranges::all_of(VisibleFloaters(), [&](QWidget* floater) {
                       return StackedAbove(question, *floater);
                     });
                   })) << "the question is under a floating window";
                   EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == question.winId(); }))
                       << "the question has no keyboard";
                 });
  EXPECT_TRUE(window.isVisible()) << "cancelled, the close leaves the window open";
}

TEST_F(WindowLayersX11Test, TheProgramsActiveWindowIsTheOneTheWindowManagerGaveTheKeyboard) {
  MainWindow& window = FramedWindow();
  const auto [info, ideas, framed] = ShowFloaters();
  ASSERT_TRUE(framed);
  Activate(window);
  // The program asks for the keyboard for Word Ideas just after the user clicked the document
  // window, with a time from before the click: the window manager may refuse it (metacity does).
  RequestActivation(window);
  ideas.activateWindow();
  WindowManagerProbe::Get().CaughtUp();
  QCoreApplication::processEvents();
  QWidget* active = QApplication::activeWindow();
  EXPECT_TRUE(active != nullptr && ActiveWindow() == active->winId())
      << "the program holds " << (active ? active->windowTitle().toStdString() : "none")
      << " active, the window manager gave the keyboard to " << ActiveWindow();
}

TEST_F(WindowLayersX11Test, ThePaletteStaysInFrontOverNoButtonAndAQuestionOpensClearOfIt) {
  MainWindow& window = FramedWindow();
  const auto [info, ideas, framed] = ShowFloaters();
  ASSERT_TRUE(framed);
  Activate(window);

  QWidget* palette = ShowPalette();
  ASSERT_NE(palette, nullptr) << "the palette did not come up";
  EXPECT_TRUE(WaitFor([palette] { return StackIndex(*palette) == int(Stacking().size()) - 1; }))
      << "the palette is not in front of every window";
  for (const QWidget* other : std::vector<const QWidget*>{&window, &info, &ideas})
    for (const QRect& part : ClickableParts(*other))
      EXPECT_FALSE(part.intersects(FrameOnScreen(*palette)))
          << "the palette covers a part of " << other->windowTitle().toStdString() << " at " << part.x() << ","
          << part.y();

  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  WhileModalIsUp([] { Dialogs::ShowMessage(QStringLiteral("A question while the palette is up.")); },
                 [palette](QWidget& question) {
                   EXPECT_FALSE(FrameOnScreen(question).intersects(FrameOnScreen(*palette)))
                       << "the question opened under the palette";
                   EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == question.winId(); }));
                 });
  TogglePalette();
}

TEST_F(WindowLayersX11Test, EachKindOfWindowAsksForItsTitleBarButtons) {
  MainWindow& window = FramedWindow();
  struct Case {
    const char* name;
    std::function<QWidget*()> open;
    MotifHints asked;
    QStringList allowed;  // the window manager's own answer, where it follows the request
    QStringList refused;
  };
  const std::vector<Case> cases = {
      {"Puzzle Info", [] { return &PuzzleInfoWindow::ShowPuzzleInfo(); },
       {kMove | kResize | kMinimize | kClose, kDecorBorder | kDecorResize | kDecorTitle | kDecorMenu | kDecorMinimize},
       MinimisesTransientWindows() ? QStringList{"CLOSE", "MINIMIZE"} : QStringList{"CLOSE"}, {}},
      {"About box",
       [] {
         auto* about = new AboutBox();
         about->show();
         return about;
       },
       {kMove | kResize | kClose, kDecorBorder | kDecorResize | kDecorTitle | kDecorMenu}, {"CLOSE"},
       {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}},
      {"status window",
       [&window] {
         return new PuzzleMakingStatusWindow(window);
       },
       {kMove | kResize, ~0ul}, {}, {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}},
  };
  for (const Case& c : cases) {
    QPointer<QWidget> opened = c.open();
    ASSERT_TRUE(WaitFor([&opened] { return opened && Framed(*opened); })) << c.name << Described(opened);
    const MotifHints asked = AskedFrame(*opened);
    EXPECT_EQ(asked.functions, c.asked.functions) << c.name;
    EXPECT_EQ(asked.decorations, c.asked.decorations) << c.name;
    EXPECT_FALSE(asked.functions & kMaximize) << c.name;
    // The window manager may tell what it allows a moment after it framed the window.
    QStringList allowed;
    WaitFor([&] {
      allowed = AllowedActions(*opened);
      return std::ranges::all_of(c.allowed, [&allowed](const QString& action) { return allowed.contains(action); });
    }, 5000);
    for (const QString& action : c.allowed) EXPECT_TRUE(allowed.contains(action)) << c.name << " " << action.toStdString();
    for (const QString& action : c.refused) EXPECT_FALSE(allowed.contains(action)) << c.name << " " << action.toStdString();
    opened->close();
    delete opened.data();
  }
}

TEST_F(WindowLayersX11Test, TheStatusWindowWithItsDetailsOpensWhereTheLastOneClosed) {
  MainWindow& window = FramedWindow();
  PuzzleMakingStatusWindow::SetDiscloseDetails(true);
  std::vector<QRect> frames;
  for (int run = 0; run < 3; ++run) {
    auto status = std::make_unique<PuzzleMakingStatusWindow>(window);
    ASSERT_TRUE(WaitFor([&status] { return Framed(*status) && status->height() > 200; })) << "run " << run;
    // The window manager has settled the window once its frame stays put.
    QRect settled;
    ASSERT_TRUE(WaitFor([&] {
      const QRect now = status->frameGeometry();
      const bool still = now == settled;
      settled = now;
      QThread::msleep(50);
      return still;
    }));
    frames.push_back(settled);
    const QRect screen = status->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(settled)) << "run " << run << " at " << settled.x() << "," << settled.y();
    status->close();
  }
  PuzzleMakingStatusWindow::SetDiscloseDetails(false);
  Globals::gBuildPuzzleStatusWindowLeft = -1;
  Globals::gBuildPuzzleStatusWindowTop = -1;
  EXPECT_EQ(frames[1].topLeft(), frames[0].topLeft());
  EXPECT_EQ(frames[2].topLeft(), frames[0].topLeft());
}

TEST_F(WindowLayersX11Test, AFloatingWindowMinimisesAloneAndStaysWhenTheDocumentWindowsAreMinimised) {
  // Metacity minimises a floating window asked to, though it shows no button for it; mutter
  // refuses.
  if (std::string(WindowManager()) == "mutter") GTEST_SKIP() << "mutter minimises no floating window";
  MainWindow& first = FramedWindow();
  MainWindow& second = FramedWindow();
  const auto [info, ideas, framed] = ShowFloaters();
  ASSERT_TRUE(framed);
  Activate(second);

  // The minimise button of a floating window: the window manager minimises what it takes for
  // the window's owner along with it.
  Minimize(info);
  ASSERT_TRUE(WaitFor([&] { return Iconic(info) && info.isMinimized(); }))
      << "the window manager did not minimise Puzzle Info" << Described(&info);
  EXPECT_TRUE(Mapped(second) && Mapped(first)) << "Puzzle Info's minimise button minimised a document window"
                                               << Described(&first) << Described(&second);
  EXPECT_TRUE(Mapped(ideas)) << "Puzzle Info took Word Ideas with it" << Described(&ideas);
  WindowLayers::ShowRestored(info);
  ASSERT_TRUE(WaitFor([&] { return Mapped(info); })) << "Puzzle Info did not come back" << Described(&info);

  // The floating windows are the program's, not a document window's: with every document
  // window minimised they stay, above the one the Window menu brings back.
  Minimize(second);
  Minimize(first);
  ASSERT_TRUE(WaitFor([&] { return Iconic(first) && Iconic(second) && first.isMinimized() && second.isMinimized(); }))
      << "the window manager did not minimise the document windows" << Described(&first) << Described(&second);
  EXPECT_TRUE(Mapped(info) && Mapped(ideas)) << "the floating windows went with the document windows"
                                             << Described(&info) << Described(&ideas);
  const auto entry = std::ranges::find_if(app.WindowMenuItems(), [&second](const WindowMenuItem* item) {
    return item->Window() == &second;
  });
  ASSERT_NE(entry, app.WindowMenuItems().end());
  (*entry)->trigger();
  EXPECT_TRUE(WaitFor([&] { return Mapped(second) && ActiveWindow() == second.winId(); }))
      << "the Window menu left the document window minimised";
  EXPECT_TRUE(WaitFor([&] { return StackedAbove(info, second) && StackedAbove(ideas, second); }))
      << "the floating windows are under the document window" << Described(&second) << Described(&info);
  EXPECT_FALSE(Mapped(first)) << "only the chosen document window comes back";

  // Asked for, a floating window the user minimised comes back.
  QWidget* palette = ShowPalette();
  ASSERT_NE(palette, nullptr) << "the palette did not come up";
  Minimize(*palette);
  ASSERT_TRUE(WaitFor([palette] { return Iconic(*palette) && palette->isMinimized(); }));
  TogglePalette();
  EXPECT_TRUE(WaitFor([palette] { return Mapped(*palette); })) << "the Alphabet item left the palette minimised";
  TogglePalette();
}

TEST_F(WindowLayersX11Test, ADocumentWindowMinimisedWithTheStatusWindowIsBackWhenTheRunEnds) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  MainWindow& window = FramedWindow();
  auto status = std::make_unique<PuzzleMakingStatusWindow>(window);
  ASSERT_TRUE(WaitFor([&status] { return Framed(*status); }));
  if (MinimisesTransientWindows()) {
    // A window just shown may still be asking for the keyboard, which undoes a minimise: the
    // user tries again.
    const QDeadlineTimer deadline(kPatience);
    bool minimised = false;
    while (!minimised && !deadline.hasExpired()) {
      Minimize(*status);
      minimised = WaitFor([&] { return Iconic(*status) && Iconic(window) && window.isMinimized(); }, 2000);
    }
    ASSERT_TRUE(minimised) << "the document window was not minimised with its status window";
  }
  // The run's end closes the status window.
  status->close();
  EXPECT_TRUE(WaitFor([&] {
    return Mapped(window) && ActiveWindow() == window.winId() && QApplication::activeWindow() == &window;
  })) << "the run ended with its document window hidden";

  // A question of the document window never stands alone over it minimised.
  Minimize(window);
  ASSERT_TRUE(WaitFor([&] { return Iconic(window) && window.isMinimized(); }));
  MessageDialog question;
  question.Message = QStringLiteral("A question of the run.");
  WhileModalIsUp([&] { Dialogs::ShowSheet(question, &window); },
                 [&window](QWidget& shown) {
                   EXPECT_TRUE(WaitFor([&] { return Mapped(window) && StackedAbove(shown, window); }))
                       << "the question opened over a minimised document window";
                 });
  PuzzleMakingStatusWindow::SetDiscloseDetails(false);
  Globals::gBuildPuzzleStatusWindowLeft = -1;
  Globals::gBuildPuzzleStatusWindowTop = -1;
}

TEST_F(WindowLayersX11Test, TheMenuShortcutsWorkInAFloatingWindow) {
  ScriptedSaveDialogs saveDialogs(documents.path());
  MainWindow& behind = FramedWindow();
  MainWindow& front = FramedWindow();
  app.ShowNewWordIdeasWindow();
  WordIdeas& ideas = *app.WordIdeasWindows().back();
  ASSERT_TRUE(WaitFor([&] { return Framed(ideas); }));
  Activate(behind);
  Activate(front);
  // The user clicks into the word-ideas window: it has the keyboard, its pattern field the focus.
  const QDeadlineTimer deadline(kPatience);
  bool typing = false;
  while (!typing && !deadline.hasExpired()) {
    RequestActivation(ideas);
    typing = WaitFor([&] { return QApplication::activeWindow() == &ideas && QApplication::focusWidget(); }, 2000);
  }
  ASSERT_TRUE(typing) << "the word-ideas window did not get the keyboard";
  const auto type = [](QKeyCombination key) {
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
  };

  type(Qt::ControlModifier | Qt::Key_Minus);
  ASSERT_TRUE(WaitFor([&] { return app.WordIdeasWindows().size() == 2; })) << "Ctrl+- opened no word-ideas window";
  // The new one takes the keyboard; the user turns back to the first.
  WordIdeas& second = *app.WordIdeasWindows().back();
  EXPECT_TRUE(WaitFor([&] { return HasTheKeyboard(second); })) << "the new word-ideas window has no keyboard";
  RequestActivation(ideas);
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &ideas && QApplication::focusWidget(); }));
  SpecialCharPaletteService* palette = Seam::Find<SpecialCharPaletteService>();
  ASSERT_NE(palette, nullptr);
  type(Qt::ControlModifier | Qt::Key_0);
  EXPECT_TRUE(WaitFor([palette] { return palette->IsVisible(); })) << "Ctrl+0 did not show the palette";
  // A document command goes to the document window the floating windows are over.
  type(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S);
  ASSERT_EQ(saveDialogs.Requests().size(), 1u) << "Ctrl+Shift+S asked nothing";
  ASSERT_NE(saveDialogs.Requests().front().Parent, nullptr);
  EXPECT_EQ(saveDialogs.Requests().front().Parent->window(), &front);
  // A key the focused field takes for itself stays with it.
  QLineEdit* field = ideas.PatternField();
  field->setText(QStringLiteral("c?t"));
  field->setFocus();
  type(Qt::ControlModifier | Qt::Key_A);
  EXPECT_EQ(field->selectedText(), QStringLiteral("c?t")) << "Ctrl+A did not select the field's text";
  const size_t windows = app.MainWindows().size();
  type(Qt::ControlModifier | Qt::Key_N);
  EXPECT_EQ(app.MainWindows().size(), windows + 1) << "Ctrl+N opened no document window";
  palette->ToggleVisible();
}

TEST_F(WindowLayersX11Test, EveryDialogOpensClearOfThePaletteWherePlaced) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  MainWindow& window = FramedWindow();
  Activate(window);
  QWidget* palette = ShowPalette();
  ASSERT_NE(palette, nullptr) << "the palette did not come up";
  MessageDialog question;
  question.Message = QStringLiteral("A question of the document.");
  QRect asked;
  WhileModalIsUp([&] { Dialogs::ShowSheet(question, &window); },
                 [&asked](QWidget& shown) { asked = shown.frameGeometry(); });
  ASSERT_FALSE(asked.isEmpty());
  // The user moves the palette where the next dialogs would open; it goes back at the end,
  // where the program placed it, for the windows of the other tests.
  const QPoint placed = palette->pos();
  const QRect palettePlace(asked.center(), palette->frameGeometry().size());
  ASSERT_TRUE(WaitFor([&] {
    if (palette->frameGeometry().topLeft() == palettePlace.topLeft()) return true;
    palette->move(palettePlace.topLeft());
    return false;
  }));
  const auto clearOfThePalette = [palette](QWidget& shown) {
    const QRect frame = FrameOnScreen(shown);
    const QRect paletteFrame = FrameOnScreen(*palette);
    EXPECT_FALSE(frame.intersects(paletteFrame))
        << shown.windowTitle().toStdString() << " opened under the palette: " << frame.x() << "," << frame.y() << " "
        << frame.width() << "x" << frame.height() << ", the palette at " << paletteFrame.x() << ","
        << paletteFrame.y() << " " << paletteFrame.width() << "x" << paletteFrame.height();
  };
  WhileModalIsUp([&] { Dialogs::ShowSheet(question, &window); }, clearOfThePalette);
  SaveDialogRequest saveAs;
  saveAs.Parent = &window;
  saveAs.Title = QStringLiteral("Save As");
  saveAs.SuggestedName = QStringLiteral("Untitled.wlz");
  saveAs.InitialFolder = documents.path();
  QtSaveDialogs fileDialogs;
  WhileModalIsUp([&] { fileDialogs.AskWhereToSave(saveAs); }, clearOfThePalette);
  OpenDialogRequest open;
  open.Title = QStringLiteral("Open");
  open.InitialLocation = documents.path();
  QtOpenDialogs openDialogs;
  WhileModalIsUp([&] { openDialogs.AskWhichFileToOpen(open); }, clearOfThePalette);
  ExportDialogs exportDialogs;
  WhileModalIsUp([&] { exportDialogs.ShowExportDialog(window, 0); }, clearOfThePalette);
  ASSERT_TRUE(WaitFor([&] {
    if (palette->pos() == placed) return true;
    palette->move(placed);
    return false;
  }));
  TogglePalette();
}

// Moves the palette's frame there as the user drags it: true once the window manager has it there.
bool MovePalette(QWidget& palette, QPoint frameTopLeft) {
  return WaitFor([&] {
    if (palette.frameGeometry().topLeft() == frameTopLeft) return true;
    palette.move(frameTopLeft);
    return false;
  });
}

TEST_F(WindowLayersX11Test, PreferencesOpenClearOfAMovedPalette) {
  MainWindow& window = FramedWindow();
  Activate(window);
  QWidget* palette = ShowPalette();
  ASSERT_NE(palette, nullptr) << "the palette did not come up";
  const QPoint placed = palette->frameGeometry().topLeft();
  // Preferences, shown and framed, where the program and the window manager put it.
  const auto showPreferences = [] {
    PrefsWindow::Get().Show(0);
    PrefsWindow* prefs = PrefsWindow::Current();
    EXPECT_TRUE(prefs && WaitFor([prefs] { return Framed(*prefs); })) << "Preferences did not come up";
    WindowManagerProbe::Get().CaughtUp();
    return prefs;
  };
  PrefsWindow* first = showPreferences();
  ASSERT_NE(first, nullptr);
  const QRect opened = FrameOnScreen(*first);
  first->CancelButton().click();
  ASSERT_TRUE(WaitFor([] { return PrefsWindow::Current() == nullptr || !PrefsWindow::Current()->isVisible(); }));
  const QSize paletteSize = palette->frameGeometry().size();
  const struct {
    const char* where;
    QPoint palette;  // the top left corner of the palette's frame
  } cases[] = {
      {"over its right edge", QPoint(opened.right() - 15, opened.center().y() - paletteSize.height() / 2)},
      {"over its top left corner", opened.topLeft() - QPoint(paletteSize.width() / 2, paletteSize.height() / 2)},
      {"over its middle", opened.center() - QPoint(paletteSize.width() / 2, paletteSize.height() / 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(MovePalette(*palette, c.palette)) << Described(palette);
    WindowManagerProbe::Get().CaughtUp();
    PrefsWindow* prefs = showPreferences();
    ASSERT_NE(prefs, nullptr);
    const QRect frame = FrameOnScreen(*prefs);
    const QRect paletteFrame = FrameOnScreen(*palette);
    EXPECT_FALSE(frame.intersects(paletteFrame))
        << "Preferences opened under the palette: " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << ", the palette at " << paletteFrame.x() << "," << paletteFrame.y() << " "
        << paletteFrame.width() << "x" << paletteFrame.height();
    EXPECT_TRUE(prefs->screen()->availableGeometry().contains(frame)) << "Preferences opened off the screen";
    prefs->CancelButton().click();
    ASSERT_TRUE(WaitFor([] { return PrefsWindow::Current() == nullptr || !PrefsWindow::Current()->isVisible(); }));
  }
  ASSERT_TRUE(MovePalette(*palette, placed));
  TogglePalette();
}

TEST_F(WindowLayersX11Test, WordIdeasWindowsOpenOverNoDocumentWindowsBars) {
  MainWindow& window = FramedWindow();
  ASSERT_TRUE(PlaceDocumentWindow(window, QPoint(200, 300)));
  // The first window where the next one, 50 down and 100 right, would cover the menu bar.
  app.ShowNewWordIdeasWindow();
  WordIdeas& first = *app.WordIdeasWindows().back();
  ASSERT_TRUE(WaitFor([&first] { return Framed(first); }));
  const QRect menuBar(window.menuBar()->mapToGlobal(QPoint(0, 0)), window.menuBar()->size());
  const QPoint firstPlace = menuBar.topLeft() + QPoint(-60, -45);
  ASSERT_TRUE(WaitFor([&] {
    if (first.geometry().topLeft() == firstPlace) return true;
    first.move(firstPlace - (first.geometry().topLeft() - first.frameGeometry().topLeft()));
    return false;
  }));
  const auto coversABar = [](const QWidget& shown) {
    for (const QRect& bar : WindowLayers::DocumentBars())
      if (bar.intersects(shown.frameGeometry())) return true;
    return false;
  };
  app.ShowNewWordIdeasWindow();
  WordIdeas& second = *app.WordIdeasWindows().back();
  ASSERT_TRUE(WaitFor([&second] { return Framed(second); }));
  EXPECT_FALSE(coversABar(second)) << "the second word-ideas window opened at " << second.x() << "," << second.y();

  // Asked for off the screen, the usage help is moved into view clear of the bars and of the
  // word-ideas windows.
  const QRect screen = second.screen()->availableGeometry();
  WordSuggestHelp& help = *app.ShowWordIdeasUsageHelp(second.x(), screen.bottom() - 20);
  ASSERT_TRUE(WaitFor([&help] { return Framed(help); }));
  EXPECT_FALSE(coversABar(help)) << "the usage help opened at " << help.x() << "," << help.y();
  for (const WordIdeas* ideas : {&first, &second})
    EXPECT_FALSE(help.frameGeometry().intersects(ideas->frameGeometry()))
        << "the usage help opened over a word-ideas window at " << help.x() << "," << help.y();
}

// --- Documents opened while something else is up, and the titles of windows

// A text property of the window as the window manager reads it (a title, say).
QByteArray TextProperty(const QWidget& window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  QByteArray text;
  if (XGetWindowProperty(XDisplay(), window.winId(), XInternAtom(XDisplay(), name, False), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 8)
    text = QByteArray(reinterpret_cast<const char*>(data), int(count));
  if (data) XFree(data);
  return text;
}

// The document window that shows the file, if one does.
MainWindow* WindowOf(App& app, const QFileInfo& file) {
  for (MainWindow* window : app.MainWindows())
    if (window->GetProjectFolder() && window->GetProjectFolder()->absoluteFilePath() == file.absoluteFilePath())
      return window;
  return nullptr;
}

TEST_F(WindowLayersX11Test, ADocumentHandedOverWhileASheetIsUpIsOnTheScreenOnceItCloses) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  MainWindow& front = FramedWindow();
  // A document of the user's: the one handed over gets a window of its own.
  front.SetDirtyFlag(true);
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  ASSERT_TRUE(WaitFor([&info] { return Framed(info); }));
  Activate(front);
  MessageDialog sheet;
  sheet.Message = QStringLiteral("A sheet of the front document, as Export is.");
  // The window was lost in most tries, not in all.
  for (int attempt = 0; attempt < 4; ++attempt) {
    SCOPED_TRACE(attempt);
    const QFileInfo file = SavedDocument(QStringLiteral("handed over %1.wlz").arg(attempt));
    WhileModalIsUp([&] { Dialogs::ShowSheet(sheet, &front); },
                   [&](QWidget&) { app.HandleLaterStart({file.absoluteFilePath()}); });
    MainWindow* opened = WindowOf(app, file);
    ASSERT_NE(opened, nullptr) << "the document was not opened";
    EXPECT_TRUE(WaitFor([opened] { return Framed(*opened) && Mapped(*opened); }))
        << "the document handed over is not on the screen" << Described(opened);
    delete opened;
  }
}

TEST_F(WindowLayersX11Test, AQuestionAskedWhileADocumentIsReadStandsOverThatDocumentAndNamesIt) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  MainWindow& front = FramedWindow();
  front.SetDirtyFlag(true);
  Activate(front);
  QFile starting(Resources::Path("Wordloom New.wlz"));
  ASSERT_TRUE(starting.open(QIODevice::ReadOnly));
  QByteArray text = starting.readAll();
  ASSERT_TRUE(text.contains("<HintLetterLimit>-1<"));
  text.replace("<HintLetterLimit>-1<", "<HintLetterLimit>-5<");
  QFile document(documents.filePath(QStringLiteral("numbers.wlz")));
  ASSERT_TRUE(document.open(QIODevice::WriteOnly));
  document.write(text);
  document.close();
  const QFileInfo file(document.fileName());
  WhileModalIsUp([&] { app.HandleOpen(file); },
                 [&](QWidget& question) {
                   EXPECT_TRUE(question.windowTitle().contains(file.fileName())) << question.windowTitle().toStdString();
                   MainWindow* opened = WindowOf(app, file);
                   ASSERT_NE(opened, nullptr) << "the document is not in its window while it is asked about";
                   EXPECT_EQ(question.parentWidget() ? question.parentWidget()->window() : nullptr, opened);
                   EXPECT_TRUE(WaitFor([&] {
                     return Framed(*opened) && Mapped(*opened) && StackedAbove(*opened, front) &&
                            StackedAbove(question, *opened);
                   })) << "the question does not stand over its document" << Described(opened) << Described(&front);
                   EXPECT_TRUE(opened->frameGeometry().contains(question.frameGeometry().center()))
                       << Described(&question) << Described(opened);
                 });
}

TEST_F(WindowLayersX11Test, TheAboutBoxHasABlankTitleBar) {
  QPointer<AboutBox> about = new AboutBox();
  about->show();
  ASSERT_TRUE(WaitFor([&about] { return Framed(*about); }));
  for (const char* property : {"_NET_WM_NAME", "WM_NAME"})
    EXPECT_TRUE(TextProperty(*about, property).trimmed().isEmpty())
        << property << " reads \"" << TextProperty(*about, property).toStdString() << "\"";
  EXPECT_NE(AskedFrame(*about).decorations & kDecorTitle, 0u) << "the title bar with its close box is there";
  about->close();
}

// Where the window's inside is on the screen, as the X server has it.
QPoint InsidePosition(const QWidget& window) {
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(XDisplay(), window.winId(), DefaultRootWindow(XDisplay()), 0, 0, &x, &y, &child);
  return {x, y};
}

// Moves the window until the X server has its inside at the place.
bool PlaceInside(QWidget& window, QPoint place) {
  return WaitFor([&] {
    if (InsidePosition(window) == place) return true;
    window.move(place - (window.geometry().topLeft() - window.frameGeometry().topLeft()));
    return false;
  });
}

void WarpPointer(QPoint to) {
  XWarpPointer(XDisplay(), 0, DefaultRootWindow(XDisplay()), 0, 0, 0, 0, to.x(), to.y());
  XFlush(XDisplay());
}

// How often the window manager changed its stacking order while it answered a few requests of
// a probe window in turn, the program's event loop running between them. A program that
// restacks its windows whenever the window manager restacked them keeps the order changing in
// every turn; a settled desktop changes it in none.
int StackingChangesOverTurns(int turns) {
  WindowManagerProbe& probe = WindowManagerProbe::Get();
  const int before = probe.StackingChanges();
  for (int turn = 0; turn < turns; ++turn)
    if (!probe.CaughtUp()) return -1;
  return probe.StackingChanges() - before;
}

// A sheet of the program's own kind, which hides the floating windows while the pointer is over it.
class Sheet : public UberWindow {
 public:
  explicit Sheet(QWidget& window) : UberWindow(&window, Qt::Sheet) {
    setWindowModality(Qt::WindowModal);
    resize(420, 300);
  }
};

TEST_F(WindowLayersX11Test, FloatingWindowsComeBackWhereTheyWereWhenTheSheetThePointerWasOverIsLeftOrCloses) {
  MainWindow& window = FramedWindow();
  Activate(window);
  const auto [info, ideas, framed] = ShowFloaters();
  ASSERT_TRUE(framed);
  const std::vector<std::pair<QWidget*, QPoint>> places = {{&ideas, QPoint(700, 300)}, {&info, QPoint(100, 560)}};
  for (const auto& [floater, place] : places)
    ASSERT_TRUE(PlaceInside(*floater, place)) << floater->windowTitle().toStdString() << Described(floater);
  const auto where = [&places] {
    std::string found;
    for (const auto& [floater, place] : places)
      found += " " + floater->windowTitle().toStdString() + " at " + std::to_string(InsidePosition(*floater).x()) +
               "," + std::to_string(InsidePosition(*floater).y()) + (Mapped(*floater) ? "" : " (not on screen)") +
               " (the program has it at " + std::to_string(floater->geometry().x()) + "," +
               std::to_string(floater->geometry().y()) + ")";
    return found;
  };

  for (const bool closedUnderThePointer : {false, true}) {
    const std::string way = closedUnderThePointer ? "closed under the pointer" : "left";
    auto sheet = std::make_unique<Sheet>(window);
    sheet->show();
    // Clear of the floating windows, which would take the pointer.
    ASSERT_TRUE(WaitFor([&sheet] { return Framed(*sheet); }) && PlaceInside(*sheet, QPoint(1300, 900)))
        << Described(sheet.get());
    WarpPointer(InsidePosition(*sheet) + QPoint(sheet->width() / 2, sheet->height() / 2));
    ASSERT_TRUE(WaitFor([&] { return !Mapped(info) && !Mapped(ideas); }))
        << "the pointer over the sheet hid no floating window:" << where();
    if (closedUnderThePointer)
      sheet->reject();
    else
      WarpPointer(QPoint(DisplayWidth(XDisplay(), 0) - 1, DisplayHeight(XDisplay(), 0) - 1));
    EXPECT_TRUE(WaitFor([&] {
      return std::ranges::all_of(places, [](const auto& placed) {
        return Mapped(*placed.first) && InsidePosition(*placed.first) == placed.second;
      });
    })) << "the sheet " << way << ", the floating windows are elsewhere:" << where();
    sheet->reject();
  }
}

TEST_F(WindowLayersX11Test, TheMaskEditorsReplaceQuestionIsInFrontWithTheKeyboardAndTheOrderSettles) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  ScriptedSaveDialogs saveDialogs(documents.path());
  MainWindow& window = FramedWindow();
  const auto [info, ideas, framed] = ShowFloaters();
  ASSERT_TRUE(framed);
  Activate(window);
  window.ShowPuzzleMaskEditor();
  auto* editor = window.findChild<PuzzleMaskEditor*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(WaitFor([editor] { return Framed(*editor); }));
  // The user names an existing mask without its ".txt".
  QFile existing(documents.filePath(QStringLiteral("Mask.txt")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  saveDialogs.WillChoose(documents.filePath(QStringLiteral("Mask")));
  WhileModalIsUp([editor] { editor->SaveMask().click(); },
                 [&](QWidget& question) {
                   EXPECT_TRUE(WaitFor([&] {
                     return std::ranges::all_of(VisibleFloaters(), [&](QWidget* floater) {
                       return StackedAbove(question, *floater);
                     });
                   })) << "the question is under a floating window" << Described(&question) << Described(editor);
                   EXPECT_TRUE(WaitFor([&] {
                     return ActiveWindow() == question.winId() && QApplication::activeWindow() == &question;
                   })) << "the question has no keyboard";
                   // A turn for what the question's opening asked of the window manager still, then none.
                   StackingChangesOverTurns(1);
                   EXPECT_EQ(StackingChangesOverTurns(5), 0) << "the windows are restacked over and over";
                 });
  // The user goes on typing where the question was asked.
  EXPECT_TRUE(WaitFor([&] {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && ActiveWindow() == active->winId();
  })) << "no window of the program has the keyboard after the question";
  StackingChangesOverTurns(1);
  EXPECT_EQ(StackingChangesOverTurns(5), 0) << "the windows are restacked over and over after the question";
}

// --- Where the usage help and the mask editor open, and the window a document handed over takes

// The usage help, once shown.
WordSuggestHelp* UsageHelp() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<WordSuggestHelp*>(window); help && help->isVisible()) return help;
  return nullptr;
}

// The title bar, menu bar and tool bars of the document window, as the user sees them.
std::vector<QRect> DocumentBarsOf(const MainWindow& window) {
  const QRect frame = window.frameGeometry();
  std::vector<QRect> bars = {QRect(frame.left(), frame.top(), frame.width(), window.geometry().top() - frame.top())};
  for (const QWidget* bar : window.findChildren<QWidget*>())
    if (bar->isVisible() && (qobject_cast<const QMenuBar*>(bar) || qobject_cast<const QToolBar*>(bar)))
      bars.emplace_back(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  return bars;
}

// The gap between two rectangles that do not overlap, across and down together.
int Gap(const QRect& a, const QRect& b) {
  const int across = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
  const int down = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
  return across + down;
}

TEST_F(WindowLayersX11Test, TheUsageHelpOpensBelowOrBesideItsWordIdeasWindowAndClearOfThePalette) {
  MainWindow& window = FramedWindow();
  Activate(window);
  QWidget* palette = ShowPalette();
  ASSERT_NE(palette, nullptr) << "the palette did not come up";
  app.ShowNewWordIdeasWindow();
  WordIdeas& ideas = *app.WordIdeasWindows().back();
  ASSERT_TRUE(WaitFor([&ideas] { return Framed(ideas); }));
  const QRect screen = ideas.screen()->availableGeometry();
  struct Case {
    const char* where;
    QPoint place;  // of the word-ideas window's inside
    bool roomBelow;
  };
  const Case cases[] = {
      {"high on the right", QPoint(screen.right() - 900, screen.top() + 400), true},
      {"low on the left", QPoint(screen.left(), screen.bottom() - 450), false},
      {"low on the right", QPoint(screen.right() - 400, screen.bottom() - 450), false},
      {"low under the palette", QPoint(palette->frameGeometry().left(), screen.bottom() - 450), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(PlaceInside(ideas, c.place) && WaitFor([&] { return ideas.geometry().topLeft() == c.place; }))
        << Described(&ideas);
    // The user clicks the window's "Usage Help" link.
    ideas.UsageHelpLink_Action();
    WordSuggestHelp* help = nullptr;
    ASSERT_TRUE(WaitFor([&help] {
      help = UsageHelp();
      return help != nullptr && Framed(*help) && InsidePosition(*help) == help->geometry().topLeft() &&
             help->frameGeometry() != help->geometry();
    })) << "the usage help is not where the program put it" << Described(help);
    const QRect shown = help->frameGeometry();
    const std::string where = " at " + std::to_string(shown.x()) + "," + std::to_string(shown.y()) + " " +
                              std::to_string(shown.width()) + "x" + std::to_string(shown.height());
    // Where its window's link asks for it: its left edge at the window's, 20 below the window.
    const QPoint asked(ideas.geometry().left(), ideas.geometry().top() + ideas.height() + 20);
    const QRect askedFrame = shown.translated(asked - help->geometry().topLeft());
    const bool roomBelow =
        screen.contains(QRect(asked, help->size())) && !askedFrame.intersects(palette->frameGeometry());
    ASSERT_EQ(roomBelow, c.roomBelow) << "the word-ideas window is not placed as the case needs" << where;
    EXPECT_FALSE(shown.intersects(ideas.frameGeometry())) << "the usage help covers its word-ideas window" << where;
    if (roomBelow) {
      // There, or as much lower as keeps the frames apart (a frame's border and title bar can be
      // taller than the 20 pixels between), give or take the frame the program takes a frame to be.
      EXPECT_EQ(help->geometry().left(), asked.x()) << where;
      EXPECT_LE(std::abs(shown.top() - std::max(askedFrame.top(), ideas.frameGeometry().bottom() + 1)), 10)
          << "the usage help is not below its word-ideas window" << where;
    } else {
      EXPECT_LT(Gap(shown, ideas.frameGeometry()), 30) << "the usage help is not beside its word-ideas window" << where;
    }
    EXPECT_TRUE(screen.contains(FrameOnScreen(*help))) << "the usage help's frame is off the screen" << where;
    EXPECT_FALSE(shown.intersects(palette->frameGeometry())) << "the usage help is under the palette" << where;
    for (const QRect& bar : DocumentBarsOf(window))
      EXPECT_FALSE(shown.intersects(bar)) << "the usage help covers a bar of the document window" << where;
  }
  TogglePalette();
}

TEST_F(WindowLayersX11Test, TheMaskEditorOpensBelowItsDocumentWindowsBarsWithTheKeyboard) {
  MainWindow& window = FramedWindow();
  // A document window with room below its bars for the editor.
  ASSERT_TRUE(PlaceDocumentWindow(window, QPoint(300, 200)));
  Activate(window);
  window.ShowPuzzleMaskEditor();
  auto* editor = window.findChild<PuzzleMaskEditor*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(WaitFor([editor] {
    return Framed(*editor) && InsidePosition(*editor) == editor->geometry().topLeft() &&
           editor->frameGeometry() != editor->geometry();
  })) << Described(editor);
  const QRect shown = editor->frameGeometry();
  const std::string where = " at " + std::to_string(shown.x()) + "," + std::to_string(shown.y());
  int barsBottom = 0;
  for (const QRect& bar : DocumentBarsOf(window)) {
    EXPECT_FALSE(shown.intersects(bar)) << "the mask editor covers a bar of its document window at " << bar.x() << ","
                                        << bar.y() << ", the editor" << where;
    barsBottom = std::max(barsBottom, bar.bottom());
  }
  EXPECT_LE(shown.top() - barsBottom, 10) << "the mask editor is not just below the bars" << where;
  EXPECT_LE(std::abs(editor->geometry().center().x() - window.geometry().center().x()), 1)
      << "the mask editor is not centred across its document window" << where;
  EXPECT_TRUE(WaitFor([editor] { return ActiveWindow() == editor->winId() && QApplication::activeWindow() == editor; }))
      << "the mask editor has no keyboard";
}

TEST_F(WindowLayersX11Test, ADocumentHandedOverWhileExportIsUpOnAnUntouchedWindowGetsAWindowOfItsOwn) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  MainWindow& untitled = FramedWindow();
  ASSERT_FALSE(untitled.GetDirtyFlag());
  ASSERT_FALSE(untitled.GetProjectFolder());
  Activate(untitled);
  const QFileInfo file = SavedDocument(QStringLiteral("other.wlz"));
  MainWindow* opened = nullptr;
  ExportDialogs exportDialogs;
  WhileModalIsUp([&] { exportDialogs.ShowExportDialog(untitled, 0); },
                 [&](QWidget& exportDialog) {
                   app.HandleLaterStart({file.absoluteFilePath()});
                   opened = WindowOf(app, file);
                   ASSERT_NE(opened, nullptr) << "the document was not opened";
                   EXPECT_NE(opened, &untitled) << "the window with Export up took the document";
                   EXPECT_FALSE(untitled.GetProjectFolder());
                   EXPECT_EQ(WindowLayers::DocumentWindowOf(exportDialog), &untitled);
                   EXPECT_TRUE(WaitFor([opened] { return Framed(*opened) && Mapped(*opened); }))
                       << "the document handed over is not on the screen" << Described(opened);
                 });
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(Mapped(*opened) && Mapped(untitled));
  delete opened;
}

// Types as the user does, on the X server's keyboard (xdotool, through the XTEST extension): the
// keys go to the window the server gives them to, not to a widget the test picks.
void TypeOnTheKeyboard(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(xdotool.waitForFinished(kPatience)) << "xdotool did not run (is it installed?)";
  ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// Where a document handed over by a later start of the program opens, and which window has the
// keyboard, in each situation the later start can find the program in; and, once the user has
// turned to the question and answered it, where the keyboard goes.
class HandOverTest : public WindowLayersX11Test {
 public:
  // The windows a row looks at: the question (null for none), the window the user asked it from.
  using WhileUp = std::function<void(QWidget* question, QWidget& askedFrom)>;
  // Puts the situation up with the user's document `asker` active, hands `document` over as
  // the situation has it, and runs `whileUp`, which answers the question.
  using Situation = void (HandOverTest::*)(MainWindow& asker, const QFileInfo& document, const WhileUp& whileUp);

  void Idle(MainWindow& asker, const QFileInfo& document, const WhileUp& whileUp) {
    app.HandleLaterStart({document.absoluteFilePath()});
    whileUp(nullptr, asker);
  }

  // The program's windows do nothing for a while (a long step) when the later start comes: its
  // listener takes the document at once, and the windows open it once they are free.
  void Busy(MainWindow& asker, const QFileInfo& document, const WhileUp& whileUp) {
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("wordloom-test"));
    ASSERT_TRUE(app.ListenForLaterStarts(name));
    std::future<InstanceServer::HandOver> later = std::async(
        std::launch::async, [&] { return InstanceServer::Forward(name, {document.absoluteFilePath()}); });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(later.get(), InstanceServer::HandOver::Taken);
    EXPECT_TRUE(WaitFor([&] { return WindowOf(app, document) != nullptr; })) << "the document was not opened";
    whileUp(nullptr, asker);
  }

  void MessageAboutTheProgram(MainWindow& asker, const QFileInfo& document, const WhileUp& whileUp) {
    MessageDialog message;
    message.Message = QStringLiteral("A message about the whole program.");
    WhileModalIsUp([&] { Dialogs::ShowModal(message); },
                   [&](QWidget& question) {
                     app.HandleLaterStart({document.absoluteFilePath()});
                     whileUp(&question, asker);
                   });
  }

  // Make Puzzle with no answers asks over its window.
  void QuestionAboutAWindow(MainWindow& asker, const QFileInfo& document, const WhileUp& whileUp) {
    WhileModalIsUp([&] { asker.MakePuzzle(); },
                   [&](QWidget& question) {
                     app.HandleLaterStart({document.absoluteFilePath()});
                     whileUp(&question, asker);
                   });
  }

  // Save As onto a file that exists: the save dialog's own box asks whether to replace it. The
  // user says No, then cancels the save dialog.
  void SaveAsReplace(MainWindow& asker, const QFileInfo& document, const WhileUp& whileUp) {
    const QFileInfo existing = SavedDocument(QStringLiteral("already there.wlz"));
    int seen = 0;
    QTimer choose;
    choose.setInterval(10);
    QObject::connect(&choose, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      if (seen++ == 0) {
        dialog->selectFile(existing.absoluteFilePath());
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
      } else {
        choose.stop();
        dialog->reject();
      }
    });
    choose.start();
    WhileModalIsUp([&] { asker._FileSaveAs_Action(); },
                   [&](QWidget& question) {
                     app.HandleLaterStart({document.absoluteFilePath()});
                     // The save dialog goes at once after the box: the keyboard is to end where
                     // Save As was chosen.
                     whileUp(&question, asker);
                   },
                   [](QWidget& modal) { return qobject_cast<QMessageBox*>(&modal) != nullptr; });
    EXPECT_EQ(seen, 2) << "the save dialog did not ask whether to replace the file";
    EXPECT_FALSE(asker.GetProjectFolder()) << "saved although the user said No";
  }

  // A pattern Word Ideas cannot take: its message stands over Word Ideas, above the documents.
  void WordIdeasMessage(MainWindow&, const QFileInfo& document, const WhileUp& whileUp) {
    app.ShowNewWordIdeasWindow();
    WordIdeas& ideas = *app.WordIdeasWindows().back();
    ASSERT_TRUE(WaitFor([&ideas] { return Framed(ideas) && HasTheKeyboard(ideas); }));
    ideas.PatternField()->setText(QStringLiteral("a* b* c*"));
    WhileModalIsUp([&ideas] { ideas.SuggestButton()->click(); },
                   [&](QWidget& message) {
                     app.HandleLaterStart({document.absoluteFilePath()});
                     whileUp(&message, ideas);
                   });
  }

  // The running program is stopped: the later start cannot hand the document over, says so and
  // asks whether to wait; the user quits it.
  void ProgramStopped(MainWindow& asker, const QFileInfo& document, const WhileUp& whileUp) {
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("wordloom-test"));
    // The program's lock, held, and its socket, which takes connections and never answers.
    const int lock = ::open(QFile::encodeName(name + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    QLocalServer stopped;
    ASSERT_TRUE(stopped.listen(name));
    WhileModalIsUp([&] { EXPECT_TRUE(app.HandOverOrStart(name, {document.absoluteFilePath()}, 100, 300)); },
                   [&](QWidget& question) {
                     auto* box = qobject_cast<QMessageBox*>(&question);
                     EXPECT_TRUE(box && box->text().contains(QStringLiteral("does not answer")));
                     whileUp(&question, asker);
                   });
    ::close(lock);
  }
};

// Which window is meant.
enum class Who { HandedOver, Question, AskedFrom };

struct HandOverCase {
  const char* situation;
  HandOverTest::Situation put;
  // Whether the document reaches the program.
  bool handedOver;
  // While the question is up (or at once, with none): the window in front with the keyboard.
  Who inFront;
  // The question stands with a floating window above every document window, the one handed
  // over too.
  bool questionFloats;
  // Once the user has turned to the question and answered it.
  Who keyboardAfter;
};

TEST_F(HandOverTest, EachSituationPutsTheDocumentAndTheKeyboardWhereTheUserExpects) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  const HandOverCase cases[] = {
      {"idle", &HandOverTest::Idle, true, Who::HandedOver, false, Who::HandedOver},
      {"busy", &HandOverTest::Busy, true, Who::HandedOver, false, Who::HandedOver},
      // It holds the whole program, the document handed over included.
      {"message about the program", &HandOverTest::MessageAboutTheProgram, true, Who::Question, false, Who::AskedFrom},
      {"question about a window", &HandOverTest::QuestionAboutAWindow, true, Who::HandedOver, false, Who::AskedFrom},
      {"Save As's replace box", &HandOverTest::SaveAsReplace, true, Who::HandedOver, false, Who::AskedFrom},
      {"Word Ideas' message", &HandOverTest::WordIdeasMessage, true, Who::HandedOver, true, Who::AskedFrom},
      // Nothing is handed over: the later start's question has the front.
      {"program stopped", &HandOverTest::ProgramStopped, false, Who::Question, false, Who::AskedFrom},
  };
  for (const HandOverCase& row : cases) {
    SCOPED_TRACE(row.situation);
    MainWindow& asker = FramedWindow();
    // A document of the user's: the one handed over gets a window of its own.
    asker.SetDirtyFlag(true);
    Activate(asker);
    const QFileInfo document = SavedDocument(QStringLiteral("handed over.wlz"));
    MainWindow* opened = nullptr;
    QPointer<QWidget> askedFrom;
    const auto inFrontWithTheKeyboard = [&](QWidget* question) {
      if (row.inFront == Who::Question)
        return question != nullptr && HasTheKeyboard(*question) && (opened == nullptr || StackedAbove(*question, *opened));
      return opened != nullptr && Framed(*opened) && HasTheKeyboard(*opened) && StackedAbove(*opened, asker) &&
             (question == nullptr || row.questionFloats || StackedAbove(*opened, *question));
    };
    (this->*row.put)(asker, document, [&](QWidget* question, QWidget& from) {
      askedFrom = &from;
      opened = WindowOf(app, document);
      if (row.handedOver) {
        ASSERT_NE(opened, nullptr) << "the document was not opened";
        EXPECT_NE(opened, &asker);
      } else {
        EXPECT_EQ(opened, nullptr) << "the later start opened the document itself";
      }
      EXPECT_TRUE(WaitFor([&] { return inFrontWithTheKeyboard(question); }))
          << "not in front with the keyboard" << Described(opened) << Described(question) << Described(&asker);
      // And it stays so once the window manager has done all it was asked.
      WindowManagerProbe::Get().CaughtUp();
      QCoreApplication::processEvents();
      WindowManagerProbe::Get().CaughtUp();
      EXPECT_TRUE(inFrontWithTheKeyboard(question))
          << "the front went elsewhere" << Described(opened) << Described(question);
      if (question == nullptr) return;
      // The user turns to the question and answers it from the keyboard: Escape, for Cancel, No
      // or the one button there is.
      RequestActivation(*question);
      EXPECT_TRUE(WaitFor([&] { return HasTheKeyboard(*question); }));
      TypeOnTheKeyboard({QStringLiteral("key"), QStringLiteral("Escape")});
      EXPECT_TRUE(WaitFor([&] { return !question->isVisible(); })) << "Escape did not answer the question";
    });
    QWidget* after = row.keyboardAfter == Who::HandedOver ? opened : askedFrom.data();
    if (after != nullptr) {
      const bool floats = after->windowType() == Qt::Tool;
      EXPECT_TRUE(WaitFor([&] {
        return HasTheKeyboard(*after) && (floats || opened == nullptr || after == opened || StackedAbove(*after, *opened));
      })) << "the keyboard is not back where it belongs" << Described(after) << Described(opened)
          << "; active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    } else {
      ADD_FAILURE() << "no window to have the keyboard";
    }
    for (WordIdeas* ideas : app.WordIdeasWindows()) ideas->close();
    delete opened;
    asker.SetDirtyFlag(false);
    delete &asker;
    QFile::remove(document.absoluteFilePath());
  }
}

TEST_F(WindowLayersX11Test, WordIdeasOpenedByItsShortcutTakesTheKeysTypedNext) {
  MainWindow& window = FramedWindow();
  Activate(window);
  // The user was typing a clue.
  auto* clue = dynamic_cast<QWidget*>(&window.ClueEdit(0));
  ASSERT_NE(clue, nullptr);
  clue->setFocus();
  const size_t open = app.WordIdeasWindows().size();
  // The pattern typed at once, before the window manager can have given the new window the keyboard.
  TypeOnTheKeyboard({"key", "ctrl+minus"});
  TypeOnTheKeyboard({"type", "--delay", "10", "c?t"});
  ASSERT_TRUE(WaitFor([&] { return app.WordIdeasWindows().size() == open + 1; })) << "Ctrl+- opened no word-ideas window";
  WordIdeas& ideas = *app.WordIdeasWindows().back();
  EXPECT_TRUE(WaitFor([&] { return ideas.PatternField()->text() == QStringLiteral("c?t"); }))
      << "the pattern field holds \"" << ideas.PatternField()->text().toStdString() << "\"";
  // The window manager's grant, heard by the program, and the pattern field with the focus.
  EXPECT_TRUE(WaitFor([&] { return HasTheKeyboard(ideas) && ideas.PatternField()->hasFocus(); }))
      << "the word-ideas window has no keyboard; active: " << ActiveWindow() << Described(&ideas);
  // Typed on once it has the keyboard.
  TypeOnTheKeyboard({"type", "--delay", "10", "s"});
  EXPECT_TRUE(WaitFor([&] { return ideas.PatternField()->text() == QStringLiteral("c?ts"); }))
      << "the pattern field holds \"" << ideas.PatternField()->text().toStdString() << "\"";
  EXPECT_EQ(window.ClueEdit(0).GetText(0), QString()) << "keys went to the document's clue";
  EXPECT_FALSE(window.GetDirtyFlag()) << "keys went to the document";
}

// Whether the program told the window manager where the window goes (its own or a user's place),
// rather than leaving the place to it.
bool PositionStated(const QWidget& window) {
  XSizeHints hints{};
  long supplied = 0;
  return XGetWMNormalHints(XDisplay(), window.winId(), &hints, &supplied) != 0 &&
         (hints.flags & (USPosition | PPosition)) != 0;
}

TEST_F(WindowLayersX11Test, PuzzleInfoAndWordIdeasOpenFreshOnTheScreenClearOfTheDocumentWindowsBars) {
  MainWindow& window = FramedWindow();
  // The document window at the top left of the screen, where a window manager left to itself
  // may put a new window.
  const QRect screen = window.screen()->availableGeometry();
  const QPoint corner = screen.topLeft() + (window.geometry().topLeft() - window.frameGeometry().topLeft());
  ASSERT_TRUE(PlaceDocumentWindow(window, corner)) << Described(&window);
  Activate(window);
  ASSERT_EQ(PuzzleInfoWindow::Current(), nullptr);
  ASSERT_TRUE(app.WordIdeasWindows().empty());
  const Floaters floaters = ShowFloaters();
  ASSERT_TRUE(floaters.framed) << Described(&floaters.info) << Described(&floaters.ideas);
  for (const QWidget* floater : {static_cast<const QWidget*>(&floaters.info), static_cast<const QWidget*>(&floaters.ideas)}) {
    SCOPED_TRACE(floater->windowTitle().toStdString());
    // Where the program put it, as the window manager framed it and the program heard.
    EXPECT_TRUE(WaitFor([floater] {
      return InsidePosition(*floater) == floater->geometry().topLeft() && floater->frameGeometry() != floater->geometry();
    })) << Described(floater);
    EXPECT_TRUE(PositionStated(*floater)) << "the program left the place to the window manager";
    const QRect shown = floater->frameGeometry();
    const std::string where = " at " + std::to_string(shown.x()) + "," + std::to_string(shown.y()) + " " +
                              std::to_string(shown.width()) + "x" + std::to_string(shown.height());
    EXPECT_TRUE(screen.contains(shown)) << "off the screen" << where;
    for (const QRect& bar : DocumentBarsOf(window))
      EXPECT_FALSE(shown.intersects(bar)) << "over a bar of the document window at " << bar.x() << "," << bar.y()
                                          << " " << bar.width() << "x" << bar.height() << where;
  }
  EXPECT_FALSE(floaters.info.frameGeometry().intersects(floaters.ideas.frameGeometry()))
      << "Word Ideas opened over Puzzle Info";
}

std::string WorkArea() {
  std::string text = " work area:";
  for (unsigned long v : Property(DefaultRootWindow(XDisplay()), "_NET_WORKAREA", XA_CARDINAL)) text += " " + std::to_string(v);
  return text;
}

// A panel that reserves strips along the screen's four edges, leaving the usable area given:
// to the program, as a change to a smaller screen mode (Xvfb keeps its size). Window managers
// take no strip wider than half the screen, so the area is kept in the middle.
class ReservingPanel {
 public:
  explicit ReservingPanel(const QRect& usable) {
    Display* x = XDisplay();
    const long width = DisplayWidth(x, 0), height = DisplayHeight(x, 0);
    mWindow = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    const Atom dock = XInternAtom(x, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(x, mWindow, XInternAtom(x, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    const long strut[12] = {usable.left(), width - 1 - usable.right(), usable.top(), height - 1 - usable.bottom(),
                            0, height - 1, 0, height - 1, 0, width - 1, 0, width - 1};
    XChangeProperty(x, mWindow, XInternAtom(x, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(x, mWindow, XInternAtom(x, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(x, mWindow);
    XFlush(x);
  }
  ~ReservingPanel() {
    XDestroyWindow(XDisplay(), mWindow);
    XFlush(XDisplay());
  }

 private:
  Window mWindow;
};

TEST_F(WindowLayersX11Test, AfterTheScreenShrinksEveryWindowOfTheProgramIsBackInsideIt) {
  MainWindow& window = FramedWindow();
  ASSERT_TRUE(PlaceDocumentWindow(window, QPoint(600, 500)));
  const Floaters floaters = ShowFloaters();
  ASSERT_TRUE(floaters.framed);
  QWidget* palette = ShowPalette();
  ASSERT_NE(palette, nullptr) << "the palette did not come up";
  const QPoint placed = palette->frameGeometry().topLeft();
  const QRect usable(688, 516, 1024, 768);
  // Each window where the smaller screen leaves it partly or wholly off it.
  ASSERT_TRUE(MovePalette(*palette, QPoint(1600, 1200)));
  ASSERT_TRUE(WaitFor([&] {
    if (floaters.ideas.frameGeometry().topLeft() == QPoint(1500, 300)) return true;
    floaters.ideas.move(QPoint(1500, 300));
    return false;
  }));
  WindowManagerProbe::Get().CaughtUp();
  // Where the user left them, for when the screen has room for them again.
  const std::vector<std::pair<const QWidget*, QPoint>> leftAt = {
      {&window, FrameOnScreen(window).topLeft()}, {&floaters.ideas, FrameOnScreen(floaters.ideas).topLeft()}};
  const auto inside = [&usable](const QWidget& shown) { return usable.contains(FrameOnScreen(shown)); };
  {
    ReservingPanel panel(usable);
    ASSERT_TRUE(WaitFor([&] { return window.screen()->availableGeometry() == usable; }))
        << "the window manager did not reserve the panel's strips" << WorkArea();
    for (const QWidget* shown : std::initializer_list<const QWidget*>{&window, &floaters.info, &floaters.ideas, palette})
      EXPECT_TRUE(WaitFor([&] { return inside(*shown); }))
          << shown->windowTitle().toStdString() << " stayed off the smaller screen" << Described(shown);
    // The palette hidden, and left off the screen meanwhile; shown again, it is back inside.
    TogglePalette();
    ASSERT_TRUE(WaitFor([palette] { return !palette->isVisible(); }));
    palette->move(QPoint(1900, 1400));
    TogglePalette();
    EXPECT_TRUE(WaitFor([&] { return Framed(*palette) && inside(*palette); }))
        << "the palette came back off the screen" << Described(palette);
  }
  ASSERT_TRUE(WaitFor([&] { return window.screen()->availableGeometry() != usable; }));
  for (const auto& [shown, place] : leftAt)
    EXPECT_TRUE(WaitFor([shown, place] { return (FrameOnScreen(*shown).topLeft() - place).manhattanLength() <= 4; }))
        << shown->windowTitle().toStdString() << " did not go back where it was" << Described(shown);
  ASSERT_TRUE(MovePalette(*palette, placed));
  TogglePalette();
}

// The least a frame of that extent, anywhere between start and end, can overlap the span.
int LeastOverlap(int extent, int start, int end, int spanStart, int spanEnd) {
  int least = extent;
  for (int at = start; at + extent <= end; ++at)
    least = std::min(least, std::max(0, std::min(at + extent, spanEnd) - std::max(at, spanStart)));
  return least;
}

TEST_F(WindowLayersX11Test, DialogsOnAScreenWithNoRoomBesideAPaletteAtItsMiddleCoverTheLeastOfIt) {
  MainWindow& window = FramedWindow();
  Activate(window);
  QWidget* palette = ShowPalette();
  ASSERT_NE(palette, nullptr) << "the palette did not come up";
  const QPoint placed = palette->frameGeometry().topLeft();
  const QRect usable(688, 516, 1024, 768);
  auto panel = std::make_unique<ReservingPanel>(usable);
  ASSERT_TRUE(WaitFor([&] { return window.screen()->availableGeometry() == usable; }))
      << "the window manager did not reserve the panel's strips";
  const QSize paletteSize = palette->frameGeometry().size();
  ASSERT_TRUE(MovePalette(*palette, usable.center() - QPoint(paletteSize.width() / 2, paletteSize.height() / 2)));
  WindowManagerProbe::Get().CaughtUp();
  const auto coversTheLeast = [&](QWidget& shown) {
    const QRect frame = FrameOnScreen(shown);
    const QRect paletteFrame = FrameOnScreen(*palette);
    const QRect covered = frame.intersected(paletteFrame);
    const int coveredArea = covered.isEmpty() ? 0 : covered.width() * covered.height();
    const int least = LeastOverlap(frame.width(), usable.left(), usable.right() + 1, paletteFrame.left(),
                                   paletteFrame.right() + 1) *
                      LeastOverlap(frame.height(), usable.top(), usable.bottom() + 1, paletteFrame.top(),
                                   paletteFrame.bottom() + 1);
    const std::string where = " at " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
                              std::to_string(frame.width()) + "x" + std::to_string(frame.height());
    // Give or take the few pixels by which the frame the program takes a frame to be may differ.
    EXPECT_LE(coveredArea, least + 4 * (paletteFrame.width() + paletteFrame.height()))
        << shown.windowTitle().toStdString() << " covers " << coveredArea << " px² of the palette, " << least
        << " at least" << where;
    EXPECT_TRUE(usable.contains(frame)) << shown.windowTitle().toStdString() << " is off the screen" << where;
  };
  ExportDialogs exportDialogs;
  WhileModalIsUp([&] { exportDialogs.ShowExportDialog(window, 0); }, coversTheLeast);
  PrefsWindow::Get().Show(0);
  PrefsWindow* prefs = PrefsWindow::Current();
  ASSERT_TRUE(prefs && WaitFor([prefs] { return Framed(*prefs); })) << "Preferences did not come up";
  WindowManagerProbe::Get().CaughtUp();
  coversTheLeast(*prefs);
  prefs->CancelButton().click();
  ASSERT_TRUE(WaitFor([] { return PrefsWindow::Current() == nullptr || !PrefsWindow::Current()->isVisible(); }));
  panel.reset();
  ASSERT_TRUE(WaitFor([&] { return window.screen()->availableGeometry() != usable; }));
  ASSERT_TRUE(MovePalette(*palette, placed));
  TogglePalette();
}

// On an area lower than a document window's least size with its frame, the window cannot fit:
// it is kept to the area's height, and where it is placed and then made smaller as it shows, its
// title bar, by which the user drags it, must still start inside the area, for the first window
// and for one cascading from it.
TEST_F(WindowLayersX11Test, NewDocumentWindowsOnAnAreaLowerThanTheirLeastSizeOpenWithTheTitleBarInIt) {
  const QRect usable(688, 650, 1024, 500);
  auto panel = std::make_unique<ReservingPanel>(usable);
  ASSERT_TRUE(WaitFor([&usable] { return QGuiApplication::primaryScreen()->availableGeometry() == usable; }))
      << "the window manager did not reserve the panel's strips" << WorkArea();
  for (const char* which : {"the first window", "the window cascading from it"}) {
    MainWindow& window = FramedWindow();
    WindowManagerProbe::Get().CaughtUp();
    const QRect frame = FrameOnScreen(window);
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), InsidePosition(window).y() - frame.top()));
    EXPECT_FALSE(titleBar.isEmpty()) << which << " has no title bar" << Described(&window);
    EXPECT_TRUE(usable.contains(titleBar)) << which << "'s title bar, at " << titleBar.x() << "," << titleBar.y()
                                           << ", is off the area" << Described(&window) << WorkArea();
  }
  panel.reset();
  ASSERT_TRUE(WaitFor([&usable] { return QGuiApplication::primaryScreen()->availableGeometry() != usable; }));
}

// At the 18-point font of a user with low vision on a 1440x900 screen, Word Ideas and Puzzle Info
// open beside the document wholly inside the usable area, their frames' bottoms above its edge,
// and Export, wider than the document and centred over it, with its frame's left edge inside.
TEST_F(WindowLayersX11Test, AtALargeFontNewFloatingWindowsOpenWhollyInsideTheScreen) {
  const QRect usable(0, 0, 1440, 900);
  auto panel = std::make_unique<ReservingPanel>(usable);
  ASSERT_TRUE(WaitFor([&usable] { return QGuiApplication::primaryScreen()->availableGeometry() == usable; }))
      << "the window manager did not reserve the panel's strips" << WorkArea();
  MainWindow& window = FramedWindow();
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(18);
  QApplication::setFont(large);
  ExportDialogs exportDialogs;
  WhileModalIsUp([&] { exportDialogs.ShowExportDialog(window, 1); }, [&usable](QWidget& shown) {
    EXPECT_TRUE(usable.contains(FrameOnScreen(shown))) << Described(&shown) << WorkArea();
  });
  const Floaters floaters = ShowFloaters();
  EXPECT_TRUE(floaters.framed);
  WindowManagerProbe::Get().CaughtUp();
  for (const QWidget* window : {static_cast<const QWidget*>(&floaters.ideas), static_cast<const QWidget*>(&floaters.info)})
    EXPECT_TRUE(usable.contains(FrameOnScreen(*window))) << Described(window) << WorkArea();
  floaters.ideas.close();
  floaters.info.close();
  QApplication::setFont(before);
  panel.reset();
  ASSERT_TRUE(WaitFor([&usable] { return QGuiApplication::primaryScreen()->availableGeometry() != usable; }));
}

// The program's first document window, opened before the window manager has framed any of its
// windows, on a usable area of the size WORDLOOM_TEST_FIRST_WINDOW gives in pixels ("1440x900",
// or "1440x900@18" for a desktop font of 18 points), at the scale of the run: its frame lies
// wholly inside, its title bar too (at 18 points it used to start above the top) and its bottom
// edge (under metacity at a scale of 1.5, with a title bar taller than the one assumed before any
// window is framed, it used to end past the bottom). Only CTest's first-window entries run it,
// each in a program of its own.
TEST_F(WindowLayersX11Test, TheFirstDocumentWindowOpensWhollyInsideTheUsableArea) {
  const QString wanted = qEnvironmentVariable("WORDLOOM_TEST_FIRST_WINDOW");
  if (wanted.isEmpty()) GTEST_SKIP() << "not a first-window run";
  ASSERT_TRUE(app.MainWindows().empty()) << "a document window was opened before";
  const QStringList parts = wanted.split(QLatin1Char('@'));
  const QStringList size = parts[0].split(QLatin1Char('x'));
  ASSERT_EQ(size.size(), 2) << wanted.toStdString();
  // In the middle of the display, its corner on whole points at a scale of 1.5 too.
  const QRect usable(516, 516, size[0].toInt(), size[1].toInt());
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  const QRect usablePoints(QPoint(qRound(usable.left() / ratio), qRound(usable.top() / ratio)),
                           QPoint(int((usable.right() + 1) / ratio) - 1, int((usable.bottom() + 1) / ratio) - 1));
  auto panel = std::make_unique<ReservingPanel>(usable);
  // Give or take the pixel a scale of 1.5 rounds off.
  ASSERT_TRUE(WaitFor([&] {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return (available.topLeft() - usablePoints.topLeft()).manhattanLength() <= 1 &&
           (available.bottomRight() - usablePoints.bottomRight()).manhattanLength() <= 2;
  })) << "the window manager did not reserve the panel's strips" << WorkArea();
  const QFont before = QApplication::font();
  if (parts.size() == 2) {
    QFont large = before;
    large.setPointSize(parts[1].toInt());
    QApplication::setFont(large);
  }
  MainWindow& window = FramedWindow();
  // Once the program has heard of the frame and done what it does with it.
  WindowManagerProbe::Get().CaughtUp();
  EXPECT_TRUE(WaitFor([&] { return usable.contains(FrameOnScreen(window)); }, 3000))
      << wanted.toStdString() << Described(&window) << WorkArea();
  QApplication::setFont(before);
  panel.reset();
}

// A message Word Ideas gives about its pattern belongs to that window, not to the whole program:
// a document handed over meanwhile is not held under it.
TEST_F(WindowLayersX11Test, WordIdeasMessagesBelongToTheirWindow) {
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  FramedWindow();
  app.ShowNewWordIdeasWindow();
  WordIdeas& ideas = *app.WordIdeasWindows().back();
  ASSERT_TRUE(WaitFor([&ideas] { return Framed(ideas); }));
  ideas.PatternField()->setText(QStringLiteral("a* b* c*"));
  WhileModalIsUp([&ideas] { ideas.SuggestButton()->click(); }, [&ideas](QWidget& message) {
    const std::vector<unsigned long> owner = Property(message.winId(), "WM_TRANSIENT_FOR", XA_WINDOW);
    EXPECT_EQ(owner, std::vector<unsigned long>{static_cast<unsigned long>(ideas.winId())}) << Described(&message);
  });
}

// The right-hand one of the two monitors the test display is split into (WORDLOOM_TEST_MONITORS);
// null where the display is one screen.
QScreen* RightHandMonitor() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() != 2) return nullptr;
  return screens[0]->geometry().left() > screens[1]->geometry().left() ? screens[0] : screens[1];
}

// Whether the window is on the screen, mapped, and wholly on that monitor.
::testing::AssertionResult ShownOn(const QWidget& window, const QScreen& monitor) {
  if (!WaitFor([&] { return Framed(window) && Mapped(window) && monitor.geometry().contains(FrameOnScreen(window)); }))
    return ::testing::AssertionFailure() << window.windowTitle().toStdString() << " not shown on "
                                         << monitor.name().toStdString() << Described(&window);
  return ::testing::AssertionSuccess();
}

// A user of two monitors works on the one that is not the main one: the program's questions show
// there, over the window they are about, and the windows it opens meanwhile open there too.
TEST_F(WindowLayersX11Test, OnTheRightHandMonitorQuestionsAndNewWindowsShowThere) {
  QScreen* right = RightHandMonitor();
  if (right == nullptr) GTEST_SKIP() << "the display is one screen";
  ASSERT_NE(right, QGuiApplication::primaryScreen()) << "the main monitor is to be the left-hand one";
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  MainWindow& window = FramedWindow();
  ASSERT_TRUE(PlaceDocumentWindow(window, right->availableGeometry().topLeft() + QPoint(40, 60))) << Described(&window);
  Activate(window);
  window.SetDirtyFlag(true);
  WhileModalIsUp([&window] { window.close(); }, [right](QWidget& question) {
    EXPECT_TRUE(ShownOn(question, *right));
    EXPECT_GT(question.width(), 100) << Described(&question);
  });
  ASSERT_TRUE(window.isVisible());
  window.SetDirtyFlag(false);

  MainWindow& next = NewWindow();
  EXPECT_TRUE(ShownOn(next, *right)) << "a new document window";
  Activate(window);
  const Floaters floaters = ShowFloaters();
  EXPECT_TRUE(ShownOn(floaters.info, *right));
  EXPECT_TRUE(ShownOn(floaters.ideas, *right));
  if (QWidget* palette = ShowPalette()) {
    EXPECT_TRUE(ShownOn(*palette, *right));
    TogglePalette();
  } else {
    ADD_FAILURE() << "the palette did not come up";
  }
  PrefsWindow::Get().Show(0);
  PrefsWindow* prefs = PrefsWindow::Current();
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(ShownOn(*prefs, *right));
  prefs->CancelButton().click();
  ASSERT_TRUE(WaitFor([] { return PrefsWindow::Current() == nullptr || !PrefsWindow::Current()->isVisible(); }));
}

}  // namespace

int main(int argc, char** argv) {
  UseTheTestEnvironment();
  // A row for a window manager this machine lacks is skipped, and says why.
  if (QStandardPaths::findExecutable(QString::fromLocal8Bit(WindowManager())).isEmpty()) {
    fprintf(stderr, "window layer tests: skipped: the window manager %s is not installed\n", WindowManager());
    return kSkipped;
  }
  VirtualDesktop desktop(WindowManager());
  const std::string problem = desktop.Start();
  if (!problem.empty()) {
    fprintf(stderr, "window layer tests: %s\n", problem.c_str());
    return 1;
  }
  // Two monitors side by side on the one X screen, the left-hand one the main one, as RandR
  // states them to the program before it starts.
  const char* monitors = getenv("WORDLOOM_TEST_MONITORS");
  if (monitors && std::string(monitors) == "2" &&
      std::system("xrandr --setmonitor '*left' 1200/320x1800/480+0+0 screen >/dev/null && "
                  "xrandr --setmonitor right 1200/320x1800/480+1200+0 none >/dev/null") != 0) {
    fprintf(stderr, "window layer tests: xrandr did not split the display into two monitors\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  App app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "desktop/services/WindowHints.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tq::desktop {

namespace {

// The Motif window manager hints: flags, functions, decorations, input mode
// and status, as 32-bit items.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimise = 1u << 3;
constexpr std::uint32_t kFunctionMaximise = 1u << 4;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kDecorMinimise = 1u << 5;
constexpr std::uint32_t kDecorMaximise = 1u << 6;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Keeps the window's Motif hints, and gives the resize function as well
// once the window manager shows that it maximises only windows it may
// resize.
class MotifHints final : public QObject, public QAbstractNativeEventFilter {
 public:
  MotifHints(QWidget* window, xcb_connection_t* connection)
      : QObject(window),
        connection_(connection),
        window_(static_cast<xcb_window_t>(window->winId())),
        hints_(Atom(connection, "_MOTIF_WM_HINTS")),
        allowedActions_(Atom(connection, "_NET_WM_ALLOWED_ACTIONS")),
        maximiseAcross_(Atom(connection, "_NET_WM_ACTION_MAXIMIZE_HORZ")),
        maximiseDown_(Atom(connection, "_NET_WM_ACTION_MAXIMIZE_VERT")) {
    setObjectName(kName);
    qGuiApp->installNativeEventFilter(this);
  }

  static constexpr char kName[] = "MotifHints";

  void Write() {
    if (hints_ == XCB_ATOM_NONE) return;
    const std::array<std::uint32_t, 5> hints = {
        kHintsFunctions | kHintsDecorations,
        kFunctionMove | kFunctionMinimise | kFunctionMaximise | kFunctionClose | (resizeToo_ ? kFunctionResize : 0),
        kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimise | kDecorMaximise, 0, 0};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, hints_, hints_, 32, hints.size(), hints.data());
    xcb_flush(connection_);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (resizeToo_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == window_ && notify->atom == allowedActions_ && !MayMaximise()) {
      resizeToo_ = true;
      Write();
    }
    return false;  // Qt still sees every event
  }

 private:
  // True too while the window manager says nothing of the allowed actions
  // (none does before it manages the window; some never do).
  bool MayMaximise() const {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window_, allowedActions_, XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) == 0) return true;
    const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
      if (actions[i] == maximiseAcross_ || actions[i] == maximiseDown_) return true;
    return false;
  }

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t hints_, allowedActions_, maximiseAcross_, maximiseDown_;
  bool resizeToo_ = false;
};

}  // namespace

void AllowMaximiseButNotResize(QWidget* window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers to the X11 interface too, without a
  // connection.
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // The same keeper on every showing of the window.
  auto* hints = static_cast<MotifHints*>(
      window->findChild<QObject*>(QLatin1String(MotifHints::kName), Qt::FindDirectChildrenOnly));
  if (hints == nullptr) hints = new MotifHints(window, connection);
  hints->Write();
}

}  // namespace tq::desktop

/*
 * Writes one X11 property on the window, listing the functions and decorations the window manager
 * is to offer, with resizing in neither list. Without an xcb connection it returns having changed
 * nothing.
 */
#include "WindowHints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The Motif window manager hints: flags, functions, decorations, input mode
// and status, as 32-bit items.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
// Bit 1 would be resizing; bit 0 would mean all functions and turn the listed bits into
// exceptions.
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimise = 1u << 3;
constexpr std::uint32_t kFunctionMaximise = 1u << 4;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kDecorMinimise = 1u << 5;
constexpr std::uint32_t kDecorMaximise = 1u << 6;

}  // namespace

void AllowMaximiseButNotResize(QWidget* window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers to the X11 interface too, without a
  // connection.
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  constexpr char kName[] = "_MOTIF_WM_HINTS";
  // The length leaves out the terminating zero: 15 bytes. The 0 before it has the server create a
  // missing atom; the reply is ours to free.
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (atom == nullptr) return;
  // Comes to 3, 60 and 122; the first marks the next two as valid.
  const std::array<std::uint32_t, 5> hints = {
      kHintsFunctions | kHintsDecorations,
      kFunctionMove | kFunctionMinimise | kFunctionMaximise | kFunctionClose,
      kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimise | kDecorMaximise, 0, 0};
  // The atom is both property name and type; the length counts 32-bit items, not bytes.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom->atom,
                      atom->atom, 32, hints.size(), hints.data());
  xcb_flush(connection);
  std::free(atom);
}

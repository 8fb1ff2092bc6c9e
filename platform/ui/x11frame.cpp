// The progress window's frame on X11: Qt asks the window manager for no close box only by
// asking for no function at all, which the Motif hints read as "every function". The window
// asks itself, before it is mapped, for moving alone, with a border and a title.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/ui/frame.h"

namespace {

constexpr std::uint32_t kHintsFunctions = 1, kHintsDecorations = 2;
constexpr std::uint32_t kFuncMove = 4;
constexpr std::uint32_t kDecorBorder = 2, kDecorTitle = 8;

}  // namespace

void AskForNoCloseBox(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !window.testAttribute(Qt::WA_WState_Created)) return;
  constexpr const char* kName = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(kName)), kName), nullptr);
  if (!atom) return;
  const std::array<std::uint32_t, 5> hints = {kHintsFunctions | kHintsDecorations, kFuncMove,
                                              kDecorBorder | kDecorTitle, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom->atom, atom->atom, 32, hints.size(), hints.data());
  std::free(atom);
  xcb_flush(c);
}

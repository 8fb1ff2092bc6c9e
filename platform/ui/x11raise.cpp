// Finding and raising a process's top-level window on X11.
//
// With a window manager, the client windows are those with WM_STATE Normal or Iconic, found at
// or below the top-level windows (a manager's frame holds the client); the manager is asked to
// activate one with _NET_ACTIVE_WINDOW. Without one, the clients are the mapped top-level
// windows that are not override-redirect (menus and tooltips are); one is raised and given the
// input focus. A manager counts as running only when the window _NET_SUPPORTING_WM_CHECK names
// exists and names itself: a manager that has ended leaves the root property behind.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/ui/launchhost.h"

namespace {

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TReply<T> Owned(T* p) {
  return TReply<T>(p, &std::free);
}

constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

struct TAtoms {
  xcb_atom_t wmState, pid, active, wmCheck;
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto r = Owned(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The first 32-bit value of a property; none when W or the property is missing (an error of a
// request with a reply is dropped by xcb, it never reaches Qt's event queue).
std::optional<std::uint32_t> First32(xcb_get_property_reply_t* r) {
  if (!r || r->format != 32 || xcb_get_property_value_length(r) < 4) return std::nullopt;
  return *static_cast<std::uint32_t*>(xcb_get_property_value(r));
}

std::optional<std::uint32_t> Property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop,
                                        xcb_atom_t type) {
  auto r = Owned(xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 1), nullptr));
  return First32(r.get());
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t w) {
  auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
  if (!tree) return {};
  const xcb_window_t* kids = xcb_query_tree_children(tree.get());
  return {kids, kids + xcb_query_tree_children_length(tree.get())};
}

bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root, const TAtoms& a) {
  const auto check = Property32(c, root, a.wmCheck, XCB_ATOM_WINDOW);
  return check && *check != 0 && Property32(c, *check, a.wmCheck, XCB_ATOM_WINDOW) == check;
}

struct TClient {
  xcb_window_t window = 0;
  std::uint32_t state = 0;  // WM_STATE
};

// The client window among Level or below it (through a window manager's frames), or none. All
// the WM_STATE requests of one level go out before the first reply is read.
std::optional<TClient> FindClient(xcb_connection_t* c, const std::vector<xcb_window_t>& level,
                                  const TAtoms& a, int depth) {
  std::vector<xcb_get_property_cookie_t> cookies;
  cookies.reserve(level.size());
  for (xcb_window_t w : level)
    cookies.push_back(xcb_get_property(c, 0, w, a.wmState, a.wmState, 0, 1));
  std::optional<TClient> found;
  for (std::size_t i = 0; i < level.size(); ++i) {
    auto r = Owned(xcb_get_property_reply(c, cookies[i], nullptr));
    if (found) continue;  // the remaining replies are still read, and freed
    if (const auto state = First32(r.get())) found = TClient{level[i], *state};
  }
  if (found || depth == 0) return found;
  for (xcb_window_t w : level)
    if (auto below = FindClient(c, Children(c, w), a, depth - 1)) return below;
  return std::nullopt;
}

// Without a window manager: W itself when it is mapped and not override-redirect.
bool IsPlainClient(xcb_connection_t* c, xcb_window_t w) {
  auto attr = Owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
  return attr && attr->map_state == XCB_MAP_STATE_VIEWABLE && !attr->override_redirect &&
         attr->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

void AskManagerToActivate(xcb_connection_t* c, xcb_window_t root, const TClient& client,
                          const TAtoms& a) {
  // Mapping an iconic window is the ICCCM request to make it normal again; managers that do
  // not restore an iconic window on _NET_ACTIVE_WINDOW alone still do this.
  if (client.state == kIconicState) xcb_map_window(c, client.window);
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = client.window;
  ev.type = a.active;
  ev.data.data32[0] = 2;  // the request comes from a pager-like tool, not the window's owner
  ev.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

void RaiseAndFocus(xcb_connection_t* c, xcb_window_t w) {
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  // Checked, so that an error (the window went meanwhile) is dropped here and not reported
  // by Qt as one of its own.
  std::free(xcb_request_check(
      c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME)));
  xcb_flush(c);
}

}  // namespace

bool RaiseWindowOf(const std::vector<pid_t>& pids) {
  if (pids.empty() || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  const TAtoms a{Atom(c, "WM_STATE"), Atom(c, "_NET_WM_PID"), Atom(c, "_NET_ACTIVE_WINDOW"),
                 Atom(c, "_NET_SUPPORTING_WM_CHECK")};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const bool managed = WindowManagerRuns(c, root, a);
  const auto ours = [&](xcb_window_t w) {
    const auto pid = Property32(c, w, a.pid, XCB_ATOM_CARDINAL);
    return pid && std::find(pids.begin(), pids.end(), static_cast<pid_t>(*pid)) != pids.end();
  };
  const std::vector<xcb_window_t> tops = Children(c, root);
  // Topmost first (the server lists bottom to top), so the window the user saw last is raised.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if (managed) {
      const auto client = FindClient(c, {*it}, a, 3);
      if (!client || (client->state != kNormalState && client->state != kIconicState) ||
          !ours(client->window))
        continue;
      AskManagerToActivate(c, root, *client, a);
      return true;
    }
    if (!IsPlainClient(c, *it) || !ours(*it)) continue;
    RaiseAndFocus(c, *it);
    return true;
  }
  return false;
}

#pragma once
// TXProbe: the test's own connection to the X server, apart from Qt's and from the code under
// test: finds windows by title, reads the active window, the focus and the stacking order, and
// plays the user (iconifying, activating another window).

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TXProbe {
 public:
  explicit TXProbe(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(c_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    wmState_ = Atom("WM_STATE");
    active_ = Atom("_NET_ACTIVE_WINDOW");
    changeState_ = Atom("WM_CHANGE_STATE");
  }
  ~TXProbe() { xcb_disconnect(c_); }
  TXProbe(const TXProbe&) = delete;
  TXProbe& operator=(const TXProbe&) = delete;

  bool Ok() const { return root_ != 0; }

  // The window (at most three levels below the root) whose WM_NAME is Title; 0 when none.
  xcb_window_t Titled(const std::string& title) { return Titled(root_, title, 3); }

  xcb_window_t ActiveWindow() { return Property32(root_, active_, XCB_ATOM_WINDOW).value_or(0); }
  xcb_window_t Focus() {
    Reply<xcb_get_input_focus_reply_t> r(
        xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    return r ? r->focus : 0;
  }
  // WM_STATE: 1 normal, 3 iconic; none when the window has none.
  std::optional<std::uint32_t> WmState(xcb_window_t w) { return Property32(w, wmState_, wmState_); }

  // The child of the root that holds W (W itself, or a window manager's frame).
  xcb_window_t TopLevelOf(xcb_window_t w) {
    while (w != 0) {
      Reply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr));
      if (!t) return 0;
      if (t->parent == root_) return w;
      w = t->parent;
    }
    return 0;
  }
  bool Viewable(xcb_window_t w) {
    Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  }
  // Whether the top-level window holding A is stacked above the one holding B.
  bool Above(xcb_window_t a, xcb_window_t b) {
    const xcb_window_t ta = TopLevelOf(a), tb = TopLevelOf(b);
    Reply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
    if (!t || !ta || !tb) return false;
    const xcb_window_t* kids = xcb_query_tree_children(t.get());
    const int n = xcb_query_tree_children_length(t.get());
    const auto at = [&](xcb_window_t w) { return std::find(kids, kids + n, w) - kids; };
    return at(ta) > at(tb);  // the server lists bottom to top
  }

  // What a user does: iconify W through the window manager (ICCCM WM_CHANGE_STATE).
  void Iconify(xcb_window_t w) { SendToRoot(w, changeState_, 3); }
  // What a pager does: ask the window manager to activate W.
  void Activate(xcb_window_t w) { SendToRoot(w, active_, 2); }
  // Without a window manager: put W on top and give it the focus.
  void RaiseAndFocus(xcb_window_t w) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    Sync();
  }

  // The 32-bit values of W's property Property, of any type (the window manager's
  // _NET_WM_ALLOWED_ACTIONS, a client's _MOTIF_WM_HINTS).
  std::vector<std::uint32_t> Values32(xcb_window_t w, const char* property) {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr));
    if (!r || r->format != 32) return {};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    return {v, v + xcb_get_property_value_length(r.get()) / 4};
  }
  // The names of the atoms in W's atom-list property Property.
  std::vector<std::string> AtomNames(xcb_window_t w, const char* property) {
    std::vector<std::string> names;
    for (const std::uint32_t atom : Values32(w, property)) {
      Reply<xcb_get_atom_name_reply_t> a(
          xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, atom), nullptr));
      if (a)
        names.emplace_back(xcb_get_atom_name_name(a.get()),
                           static_cast<std::size_t>(xcb_get_atom_name_name_length(a.get())));
    }
    return names;
  }

 private:
  template <class T>
  struct Reply : std::unique_ptr<T, decltype(&std::free)> {
    explicit Reply(T* p) : std::unique_ptr<T, decltype(&std::free)>(p, &std::free) {}
  };

  xcb_atom_t Atom(const char* name) {
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : 0;
  }

  std::optional<std::uint32_t> Property32(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, prop, type, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return std::nullopt;
    return *static_cast<std::uint32_t*>(xcb_get_property_value(r.get()));
  }

  xcb_window_t Titled(xcb_window_t w, const std::string& title, int depth) {
    Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256), nullptr));
    if (name && name->format == 8 &&
        std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(name.get()))) == title)
      return w;
    if (depth == 0) return 0;
    Reply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr));
    if (!t) return 0;
    const xcb_window_t* kids = xcb_query_tree_children(t.get());
    for (int i = 0; i < xcb_query_tree_children_length(t.get()); ++i)
      if (xcb_window_t found = Titled(kids[i], title, depth - 1)) return found;
    return 0;
  }

  void SendToRoot(xcb_window_t w, xcb_atom_t type, std::uint32_t first) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = type;
    ev.data.data32[0] = first;
    xcb_send_event(c_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    Sync();
  }

  // Waits until the server has handled everything sent so far.
  void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  xcb_atom_t wmState_ = 0, active_ = 0, changeState_ = 0;
};

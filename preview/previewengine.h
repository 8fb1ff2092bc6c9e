#pragma once
// The browser engine behind the preview pane, as the pane sees it. The engine module
// (zendrel-preview.so) makes it; nothing else of the module is known to the program, and the
// module knows nothing of the program but this header. Host paths are the host's bytes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

// One file a page may load from the disk: its real host path and the type it is served as.
struct TServedFile {
  std::string path;
  std::string contentType;
};

// What the engine asks of the program. Every callback runs on the GUI thread.
struct TPreviewHost {
  // The file that a request for HostPath reads: a regular file in the site's folders; nothing
  // when the page may not read it.
  std::function<std::optional<TServedFile>(const std::string& hostPath)> ServeFile;
  // A click on the rendered page, on an element whose tag starts on that line (0 is the first);
  // Interactive when the page takes input there itself (a form control, a link, an editable
  // part), so that the keyboard should stay with it.
  std::function<void(int line, bool interactive)> GoToLine;
  // A link followed in the rendered page to a local file (its host path and "#" part).
  std::function<void(const std::string& hostPath, const std::string& fragment)> OpenLocal;
  // A link followed to an outside address.
  std::function<void(const std::string& url)> OpenOutside;
  // How many outside addresses of the page shown were not fetched, so far.
  std::function<void(int count)> OutsideBlocked;
  // The page set last is rendered on the screen.
  std::function<void()> Rendered;
};

// A page to show: its text as in memory, never its file.
struct TPreviewText {
  std::string file;      // host path of the page's file; its folder is the base of its links
  std::string text;      // the page's bytes
  bool utf8 = false;     // decoded as UTF-8, else as Windows-1252
  std::string fragment;  // the place to show first in a page newly shown, without "#"
  int caretLine = 0;     // the line of the editor's caret, shown in a page newly shown
};

class IPreviewEngine {
 public:
  virtual ~IPreviewEngine() = default;
  // The engine's view, a child of the parent the engine was made with.
  virtual QWidget* View() = 0;
  // Shows Page. The same file as before is rendered again in place, keeping the scroll
  // position; another file is shown from its top (or Fragment, or the caret's line).
  virtual void ShowPage(const TPreviewText& page) = 0;
  // Shows an empty view.
  virtual void ShowNothing() = 0;
  // Brings the element that holds the line into view, when it is not in view already.
  virtual void ScrollToLine(int line) = 0;
  // Whether outside addresses in a page are fetched; the page is rendered again.
  virtual void SetOutsideAccess(bool allowed) = 0;
  // Runs Script in the preview's own script world (the page's scripts cannot see it) and hands
  // its result as text; for tests and the bench.
  virtual void Evaluate(const std::string& script,
                        std::function<void(const std::string&)> done) = 0;
};

// The module's factory: an engine in Parent, or null with Error saying why.
using TCreatePreviewEngine = IPreviewEngine* (*)(QWidget* parent, const TPreviewHost& host,
                                                 std::string* error);
inline constexpr const char* kCreatePreviewEngineSymbol = "ZendrelCreatePreviewEngine";

#pragma once
// The error guard. Qt's libraries carry no unwind tables, so no exception may travel through a
// Qt frame: every handler connected to a signal or event runs inside Guarded, which catches
// and shows the application's standard error box; the program goes on.

#include <QApplication>
#include <concepts>
#include <string_view>
#include <utility>

// The application's standard error box: a warning box with the error's text.
void ShowException(std::string_view text) noexcept;

// Runs F; an exception it raises reaches the standard error box.
template <class F>
void Guarded(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("Unknown error");
  }
}

// Wraps a handler so that calling it runs it inside Guarded: connect(..., Guard([&]{ ... })).
// The wrapper takes exactly the arguments F takes, so a signal may pass more than F uses.
template <class F>
auto Guard(F f) {
  return [f = std::move(f)](auto&&... args) requires std::invocable<const F&, decltype(args)...> {
    Guarded([&] { f(std::forward<decltype(args)>(args)...); });
  };
}

// Runs an optional callback (a std::function that may be empty) inside the guard.
template <class Fn, class... Args>
void Fire(const Fn& fn, Args&&... args) noexcept {
  if (fn) Guarded([&] { fn(std::forward<Args>(args)...); });
}

// The application object: its notify catches what a handler let through, as a last resort.
class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Lets every pending event be handled (repaints included) and returns.
void ProcessMessages();

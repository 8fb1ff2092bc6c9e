#pragma once
// TFormHolder: how a window or a subsystem holds each of its forms. The form is made the first
// time it is asked for, set up once, and then lives as long as its holder: shown and hidden,
// never made again. Owner is the window the form belongs to (its parent), or null for a form
// with a window of its own, as the dialogs centred on the screen are.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

template <class T>
class TFormHolder {
 public:
  explicit TFormHolder(QWidget* owner, std::function<void(T&)> setUp = {})
      : owner_(owner), setUp_(std::move(setUp)) {}
  ~TFormHolder() { delete form_.data(); }
  TFormHolder(const TFormHolder&) = delete;
  TFormHolder& operator=(const TFormHolder&) = delete;

  // The form, made now when this is the first time it is asked for.
  T& operator()() {
    if (!form_) {
      form_ = new T(owner_);
      if (setUp_) setUp_(*form_);
    }
    return *form_;
  }

  // The form once it was made, else null: for what has nothing to do while it was never asked
  // for.
  T* Made() const { return form_.data(); }

 private:
  QWidget* owner_;
  std::function<void(T&)> setUp_;
  QPointer<T> form_;  // null again should the owner free it first
};

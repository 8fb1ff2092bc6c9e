#pragma once
// The program's main window as the program makes it, with every subsystem wired in
// (program/Zendrel.h), held as a test holds a window.

#include <memory>

#include "program/Zendrel.h"

// The program's window held as a test holds a window: "form->" reaches the main window itself,
// Program() the whole with its subsystems; reset() frees it all.
class TTestWindow {
 public:
  void Make(const char* exeName) { zendrel_ = std::make_unique<TZendrel>(exeName); }
  void reset() { zendrel_.reset(); }
  TZendrelForm* get() const { return zendrel_ ? &zendrel_->Form : nullptr; }
  TZendrelForm* operator->() const { return get(); }
  TZendrelForm& operator*() const { return zendrel_->Form; }
  explicit operator bool() const { return zendrel_ != nullptr; }
  TZendrel& Program() const { return *zendrel_; }

 private:
  std::unique_ptr<TZendrel> zendrel_;
};

// The main of every Qt test binary: the offscreen platform unless another is set, the
// application object, the scripted modal driver, and a watchdog that fails a test whose real
// modal window nobody answered within a few seconds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>

#include "platform/ui/guard.h"
#include "tests/uisupport/scripted.h"

namespace {

TScriptedModal* g_script = nullptr;

// Closes a modal window that stays open too long, and fails the running test.
class TModalWatchdog : public QObject {
 public:
  TModalWatchdog() {
    timer_.setInterval(200);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
    timer_.start();
  }

 private:
  void Check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != seen_) {
      seen_ = modal;
      since_ = std::chrono::steady_clock::now();
      return;
    }
    if (!modal || std::chrono::steady_clock::now() - since_ < std::chrono::seconds(5)) return;
    ADD_FAILURE() << "A modal window nobody answered: " << modal->windowTitle().toStdString()
                  << " (" << modal->metaObject()->className() << ")";
    modal->close();
    seen_ = nullptr;
  }
  QTimer timer_;
  QWidget* seen_ = nullptr;
  std::chrono::steady_clock::time_point since_;
};

// Gives every test a fresh script, and fails a test that left script answers unused.
class TScriptListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { g_script->Reset(); }
  void OnTestEnd(const testing::TestInfo&) override {
    const std::string left = g_script->Reset();
    if (!left.empty()) ADD_FAILURE() << "The script was not used up: " << left;
  }
};

}  // namespace

TScriptedModal& Script() {
  return *g_script;
}

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  TApplication app(argc, argv);
  TScriptedModal script;
  g_script = &script;
  InstallModalDriver(&script);
  TModalWatchdog watchdog;
  // Ahead of the result printer, so that a failure it adds is printed with the test.
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new TScriptListener);
  if (printer) listeners.Append(printer);
  const int rc = RUN_ALL_TESTS();
  InstallModalDriver(nullptr);
  return rc;
}

// Start-up on the first show and shut-down when the window closes.
#include <QApplication>
#include <QCloseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QThread>
#include <QTimer>

#include "app/CommandLine.h"
#include "app/Global.h"
#include "app/Main.h"
#include "app/Splash.h"
#include "model/linkitem.h"
#include "model/pro.h"
#include "platform/core/msgbox.h"
#include "platform/ui/guard.h"
#include "platform/ui/listbox.h"

namespace {

// Pages whose links one turn of the event loop judges while the window waits for input.
constexpr std::size_t kPagesPerTurn = 64;

// Judges the links of the pages that the start-up's load left for later, a few at a time, each
// time the window has nothing else to do; the pages shown, and any asked about sooner, are
// judged when first needed.
void ScanPagesWhenIdle(QObject* owner) {
  auto* turn = new QTimer(owner);
  QObject::connect(turn, &QTimer::timeout, turn, [turn] {
    bool more = false;
    Guarded([&more] { more = Project && Project->ScanWaitingPages(kPagesPerTurn) > 0; });
    if (!more) turn->deleteLater();
  });
  turn->start(0);
}

}  // namespace

void TZendrelForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (started_) return;
  started_ = true;
  Guarded([this] { FormShow(); });
}

void TZendrelForm::FormShow() {
  Global = new TGlobal("Zendrel", kZendrelVersion, qApp, exeName_, this);
  ReplaceProject();
  TabSet1->setCurrentIndex(0);
  Notebook1->setCurrentIndex(0);
  ShowProjectCaption();
  Global->LoadSettings();
  RestorePagesWidth();
  CreateLinkGlyphs();
  ShowUserLabel();
  if (!Global->LastProject.empty()) {
    const ShortString last = Global->LastProject;  // Load changes LastProject as it goes
    // The window shows the page list and the home page first; the other pages' links are
    // judged once it is up.
    Project->Load(last, true);
    Project->RefreshPageList();
    Project->ShowHomePage();
    ShowUserLabel();
    ShowProjectCaption();
    ScanPagesWhenIdle(this);
  }
  if (OnStarted) OnStarted();
  if (SplashScreen) SplashScreen->hide();
}

bool TZendrelForm::FormClose() {
  if (MessageBox(TMsgKind::Confirm, TMsgButtons::YesNo, "Exit Zendrel ?") != TMsgResult::Yes)
    return false;
  FreeRunObjects(true);
  return true;
}

void TZendrelForm::FreeRunObjects(bool saveSettings) {
  if (!started_ || !Global) return;
  LinkBox->Clear();  // its entries point into the link pictures
  FreeLinkGlyphs();
  delete Project;
  Project = nullptr;
  if (saveSettings) Global->SaveAndFree();
  delete Global;
  Global = nullptr;
}

// Closing asks to save a changed project, then "Exit Zendrel ?"; both must allow it.
void TZendrelForm::closeEvent(QCloseEvent* e) {
  // Disabled while an outside program has the page: closing now would write the pane over
  // the file that program is changing and free the launcher that waits for it.
  if (!isEnabled()) {
    e->ignore();
    return;
  }
  bool allowed = false;
  Guarded([&] {
    if (!Global) {  // the start-up never ran or failed: nothing to ask about
      allowed = true;
      return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    allowed = canClose && FormClose();
  });
  if (!allowed) {
    e->ignore();
    return;
  }
  e->accept();
  Terminate();
}

void TZendrelForm::Terminate() {
  terminated_ = true;
  // Without a running event loop (a test driving the window) there is nothing to leave.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

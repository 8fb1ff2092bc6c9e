// The program's entry run as it runs for a user, with a scripted user who ends it the way
// ZENDREL_TEST_END says: "close" (the window's close box, then Yes to "Exit Zendrel ?") or
// "exit" (Project > Exit). The test that starts it looks at what it printed and left behind.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/Main.h"
#include "program/Program.h"

namespace {

void AnswerExitQuestion() {
  auto* poll = new QTimer(qApp);
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->text() != QStringLiteral("Exit Zendrel ?")) return;
    poll->stop();
    box->button(QMessageBox::Yes)->click();
  });
  poll->start();
}

void EndTheProgram() {
  if (qgetenv("ZENDREL_TEST_END") == "exit") return ZendrelForm->z_pro_Exit->trigger();
  AnswerExitQuestion();
  ZendrelForm->close();
}

// Waits for the main window as the user does, then ends the program.
void ScriptTheUser() {
  auto* wait = new QTimer(qApp);
  wait->setInterval(20);
  QObject::connect(wait, &QTimer::timeout, [wait] {
    if (!ZendrelForm || !ZendrelForm->isVisible()) return;
    wait->stop();
    EndTheProgram();
  });
  QMetaObject::invokeMethod(wait, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ScriptTheUser)

int main(int argc, char** argv) {
  return ZendrelMain(argc, argv);
}

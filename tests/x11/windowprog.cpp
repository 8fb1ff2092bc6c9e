// The outside program of the X11 tests: a top-level window titled with its argument, shown until
// the process is ended. Qt sets _NET_WM_PID on it. Like many real programs it has other windows
// of its own stacked above that one, which are not what a user means by its window: one shown
// and hidden again, and a tooltip-like popup (override-redirect).
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString title = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("windowprog");
  QWidget main;
  main.setWindowTitle(title);
  main.resize(200, 120);
  main.show();
  QWidget hidden;
  hidden.setWindowTitle(title + " hidden");
  QWidget popup(nullptr, Qt::ToolTip);
  popup.setWindowTitle(title + " popup");
  popup.setGeometry(20, 20, 60, 30);
  QTimer::singleShot(0, [&] {
    hidden.show();
    hidden.hide();
    popup.show();
  });
  return QApplication::exec();
}

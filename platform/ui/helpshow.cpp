// The help viewer's entry points: the help file read, the window shown at a topic, and the
// window kept usable beside a modal dialog.
#include <QApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QWindow>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/msgbox.h"
#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpviewer.h"

namespace {

void Complain(const std::string& what, const std::string& path) {
  MessageBox(TMsgKind::Warning, TMsgButtons::Ok, what + "\r\n" + path);
}

// The help file's text; nothing, after saying why, when it cannot be read or holds no topic.
std::optional<std::string> ReadHelpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Complain("Cannot open the help file", path);
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Complain("Cannot read the help file", path);
    return std::nullopt;
  }
  if (IndexHelp(text).topics.empty()) {
    Complain("The help file holds no topics", path);
    return std::nullopt;
  }
  return text;
}

// Help asked for from a modal dialog would stand behind the dialog, deaf to the keyboard and
// mouse until the dialog closed. It follows the dialog instead: as its transient it takes input
// while the dialog waits, and it stays on top as the dialog does, so the dialog cannot cover
// it. When the dialog closes the help window stands alone again.
void Follow(QWindow& help, QDialog* dialog) {
  help.setTransientParent(dialog ? dialog->windowHandle() : nullptr);
  help.setFlag(Qt::WindowStaysOnTopHint,
               dialog && dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void FollowModalDialog(THelpWindow& w) {
  w.winId();  // makes the native window, whose transient parent is set
  QWindow* help = w.windowHandle();
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  Follow(*help, dialog);
  if (dialog)
    QObject::connect(dialog, &QDialog::finished, &w, Guard([help] { Follow(*help, nullptr); }),
                     Qt::SingleShotConnection);
}

// Shows Text's heading Id, or its contents when it has none such.
void Present(std::string text, const std::string& id) {
  THelpWindow& w = THelpWindow::Instance();
  const std::string& app = ApplicationTitle();
  w.setWindowTitle(app.empty() ? QStringLiteral("Help") : FromAnsi(app) + QStringLiteral(" Help"));
  w.Open(std::move(text));
  if (!w.Go(id)) w.Go(w.Index().topics.front().id());
  FollowModalDialog(w);
  if (!w.isVisible()) {
    PlaceBesideMainWindow(w);                    // once moved by the user, it stays there
    w.Browser().setFocus(Qt::OtherFocusReason);  // the keys scroll the topic and go to its links
  }
  w.show();
  w.raise();
  w.activateWindow();
  w.ScrollToCurrent();  // the window has its size now
}

}  // namespace

void ShowHelpContents(const std::string& helpFileHostPath) {
  if (auto text = ReadHelpFile(helpFileHostPath)) Present(std::move(*text), {});
}

void ShowHelpTopic(const std::string& helpFileHostPath, const std::string& id) {
  if (auto text = ReadHelpFile(helpFileHostPath)) Present(std::move(*text), id);
}

void ShowHelpContext(const std::string& helpFileHostPath, int context) {
  auto text = ReadHelpFile(helpFileHostPath);
  if (!text) return;
  const THelpIndex index = IndexHelp(*text);
  const THelpTopic* topic = index.FindContext(context);
  if (!topic) {
    Complain("There is no help topic for context " + std::to_string(context) + " in",
             helpFileHostPath);
    return;
  }
  const std::string id = topic->id();
  Present(std::move(*text), id);
}

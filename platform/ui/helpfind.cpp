// Find in the help window: a bar under the text that searches the topic shown, then the topics
// after it, round to where it started; each letter typed finds the first place that matches.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include "platform/ui/guard.h"
#include "platform/ui/helpviewer.h"

namespace {

QToolButton* BarButton(const char* text, QStyle::StandardPixmap icon, const char* tip) {
  auto* b = new QToolButton;
  b->setText(QString::fromLatin1(text));
  b->setIcon(b->style()->standardIcon(icon));
  b->setToolTip(QString::fromLatin1(tip));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

QWidget* THelpWindow::MakeFindBar() {
  findBar_ = new QWidget;
  findBar_->setObjectName(QStringLiteral("HelpFindBar"));
  auto* label = new QLabel(QStringLiteral("Fin&d:"));
  findEdit_ = new QLineEdit;
  findEdit_->setObjectName(QStringLiteral("HelpFindEdit"));
  findEdit_->setPlaceholderText(QStringLiteral("a word or words of the help"));
  findEdit_->setClearButtonEnabled(true);
  label->setBuddy(findEdit_);
  QToolButton* next =
      BarButton("&Next", QStyle::SP_ArrowDown, "The next place that holds it (Enter, F3)");
  QToolButton* previous = BarButton("&Previous", QStyle::SP_ArrowUp,
                                    "The place before that holds it (Shift+Enter, Shift+F3)");
  QToolButton* close = BarButton("", QStyle::SP_TitleBarCloseButton, "Close the find bar (Escape)");
  findStatus_ = new QLabel;
  auto* row = new QHBoxLayout(findBar_);
  row->setContentsMargins(0, 2, 0, 0);
  row->addWidget(label);
  row->addWidget(findEdit_, 1);
  row->addWidget(next);
  row->addWidget(previous);
  row->addWidget(findStatus_);
  row->addWidget(close);
  findBar_->hide();

  connect(findEdit_, &QLineEdit::textEdited, this, Guard([this] {
            // Typing finds from the start of the place found so far, so the match grows.
            QTextCursor at = text_->textCursor();
            at.setPosition(at.selectionStart());
            text_->setTextCursor(at);
            FindNext();
          }));
  connect(findEdit_, &QLineEdit::returnPressed, this, Guard([this] { FindNext(); }));
  connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return), findEdit_, nullptr, nullptr,
                        Qt::WidgetShortcut),
          &QShortcut::activated, this, Guard([this] { FindNext(true); }));
  connect(next, &QToolButton::clicked, this, Guard([this] { FindNext(); }));
  connect(previous, &QToolButton::clicked, this, Guard([this] { FindNext(true); }));
  connect(close, &QToolButton::clicked, this, Guard([this] { Escape(); }));
  return findBar_;
}

void THelpWindow::ShowFind() {
  findBar_->show();
  findEdit_->setFocus(Qt::ShortcutFocusReason);
  findEdit_->selectAll();
}

// Escape closes the find bar first, then the window.
void THelpWindow::Escape() {
  if (!findBar_->isVisible()) {
    close();
    return;
  }
  findBar_->hide();
  findStatus_->clear();
  text_->setFocus(Qt::OtherFocusReason);
}

const QString& THelpWindow::PlainText(std::size_t topic) {
  if (plain_[topic].isEmpty()) {
    QTextDocument doc;
    doc.setMarkdown(QString::fromStdString(index_.topics[topic].markdown));
    plain_[topic] = doc.toPlainText();
  }
  return plain_[topic];
}

// Selects the first place (or the last, backwards) of What in the topic shown, after (or
// before) the browser's selection or from the topic's edge.
bool THelpWindow::FindIn(std::size_t topic, const QString& what, bool backwards, bool fromEdge) {
  if (topic != shown_) Go(index_.topics[topic].id());
  QTextCursor from = text_->textCursor();
  if (fromEdge) {
    from = QTextCursor(text_->document());
    if (backwards) from.movePosition(QTextCursor::End);
  }
  const QTextCursor hit = text_->document()->find(
      what, from, backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags());
  if (hit.isNull()) return false;
  text_->setTextCursor(hit);
  text_->ensureCursorVisible();
  return true;
}

bool THelpWindow::FindNext(bool backwards) {
  const QString what = findEdit_->text();
  if (!findBar_->isVisible()) ShowFind();
  findStatus_->clear();
  if (what.isEmpty() || !anyShown_) return false;
  if (FindIn(shown_, what, backwards, false)) return true;
  const std::size_t n = index_.topics.size(), start = shown_;
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t t = backwards ? (start + n - k) % n : (start + k) % n;
    if (PlainText(t).contains(what, Qt::CaseInsensitive) && FindIn(t, what, backwards, true))
      return true;
  }
  findStatus_->setText(QStringLiteral("Not found"));
  return false;
}

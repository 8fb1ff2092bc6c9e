// The help window: its buttons, the contents tree, the topic shown and the way between topics.
// Find is in helpfind.cpp, the entry points in helpshow.cpp.
#include "platform/ui/helpviewer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/guard.h"

// Turns null by itself when the window is deleted, so Existing never returns a dangling pointer.
QPointer<THelpWindow> THelpWindow::instance_;

namespace {

QString Utf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QToolButton* ToolButton(const char* text, QStyle::StandardPixmap icon, const char* tip) {
  auto* b = new QToolButton;
  b->setText(QString::fromLatin1(text));
  b->setIcon(QApplication::style()->standardIcon(icon));
  b->setToolTip(QString::fromLatin1(tip));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setAutoRaise(true);
  return b;
}

// A QShortcut works by default in its whole window, so f runs wherever in the help window the
// focus is.
void Shortcut(QWidget* window, const QKeySequence& keys, std::function<void()> f) {
  QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window, Guard(std::move(f)));
}

void DeleteHelpWindow() {
  delete THelpWindow::Existing();
}

}  // namespace

THelpWindow& THelpWindow::Instance() {
  if (!instance_) {
    instance_ = new THelpWindow;
    // The window has no parent to delete it, and a widget must not outlive the QApplication; post
    // routines run while that is being destroyed.
    qAddPostRoutine(DeleteHelpWindow);
  }
  return *instance_;
}

THelpWindow* THelpWindow::Existing() {
  return instance_.data();
}

// The buttons, tree and browser start without a parent; the button row, splitter and layout below
// adopt them, and so the window owns them.
THelpWindow::THelpWindow()
    : contents_(
          ToolButton("&Contents", QStyle::SP_DirHomeIcon, "The contents of the help (Alt+Home)")),
      back_(ToolButton("&Back", QStyle::SP_ArrowBack, "The place shown before (Alt+Left)")),
      forward_(ToolButton("F&orward", QStyle::SP_ArrowForward,
                          "Forward again to the place left by Back (Alt+Right)")),
      find_(ToolButton("&Find...", QStyle::SP_FileDialogContentsView,
                       "Find a word anywhere in the help (Ctrl+F)")),
      tree_(new QTreeWidget),
      text_(new QTextBrowser) {
  setObjectName(QStringLiteral("HelpWindow"));
  resize(760, 540);
  tree_->setObjectName(QStringLiteral("HelpTopics"));
  tree_->setHeaderHidden(true);
  tree_->setToolTip(QStringLiteral("The topics of the help and their sections"));
  text_->setObjectName(QStringLiteral("HelpText"));
  // The browser would otherwise follow links itself, past Go and the history. It still emits
  // anchorClicked.
  text_->setOpenLinks(false);
  text_->document()->setDocumentMargin(10);
  auto* split = new QSplitter;
  split->addWidget(tree_);
  split->addWidget(text_);
  // The text takes the extra width when the window grows; the tree keeps its own.
  split->setStretchFactor(1, 1);
  split->setSizes({230, 530});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->addWidget(MakeButtons());
  layout->addWidget(split, 1);
  layout->addWidget(MakeFindBar());
  setTabOrder(tree_, text_);
  connect(text_, &QTextBrowser::anchorClicked, this,
          Guard([this](const QUrl& url) { LinkClicked(url); }));
  // Comes from the mouse and the keyboard alike. FillTree and SelectInTree block this signal, so
  // their own changes to the tree do not lead back into Go.
  connect(tree_, &QTreeWidget::currentItemChanged, this, Guard([this](QTreeWidgetItem* item) {
            if (item) Go(item->data(0, Qt::UserRole).toString().toStdString());
          }));
  Shortcut(this, QKeySequence::Back, [this] { Back(); });
  Shortcut(this, QKeySequence::Forward, [this] { Forward(); });
  Shortcut(this, QKeySequence(Qt::ALT | Qt::Key_Home), [this] { Go(index_.topics.front().id()); });
  Shortcut(this, QKeySequence::Find, [this] { ShowFind(); });
  Shortcut(this, QKeySequence::FindNext, [this] { FindNext(); });
  Shortcut(this, QKeySequence::FindPrevious, [this] { FindNext(true); });
  Shortcut(this, QKeySequence(Qt::Key_Escape), [this] { Escape(); });
}

QWidget* THelpWindow::MakeButtons() {
  auto* row = new QWidget;
  auto* buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  for (QToolButton* b : {contents_, back_, forward_, find_}) buttons->addWidget(b);
  buttons->addStretch();
  connect(contents_, &QToolButton::clicked, this, Guard([this] {
            if (!index_.topics.empty()) Go(index_.topics.front().id());
          }));
  connect(back_, &QToolButton::clicked, this, Guard([this] { Back(); }));
  connect(forward_, &QToolButton::clicked, this, Guard([this] { Forward(); }));
  connect(find_, &QToolButton::clicked, this, Guard([this] { ShowFind(); }));
  return row;
}

bool THelpWindow::Open(std::string text) {
  if (anyShown_ && text == source_) return true;
  // Built apart from index_, so that a text without topics returns false and leaves the help
  // shown, and its history, untouched.
  THelpIndex index = IndexHelp(text);
  if (index.topics.empty()) return false;
  source_ = std::move(text);
  index_ = std::move(index);
  // One empty string for each topic, which drops the texts kept from the old file.
  plain_.assign(index_.topics.size(), QString());
  backStack_.clear();
  forwardStack_.clear();
  currentId_.clear();
  // Makes the next Show render its topic even if the number equals the old shown_, and keeps Go
  // from storing a place of the old text.
  anyShown_ = false;
  FillTree();
  return true;
}

// The topics, each with its sections (the second level) below it.
void THelpWindow::FillTree() {
  // Clearing and filling can change the current item, which would call Go in the middle of the
  // rebuild.
  const QSignalBlocker block(tree_);
  tree_->clear();
  for (const THelpTopic& t : index_.topics) {
    // Top-level rows follow the order of index_.topics; SelectInTree finds a topic's row by its
    // number.
    auto* item = new QTreeWidgetItem(tree_, {Utf8(t.title())});
    item->setData(0, Qt::UserRole, Utf8(t.id()));
    for (const THelpHeading& h : t.headings)
      if (h.level == 2)
        (new QTreeWidgetItem(item, {Utf8(h.title)}))->setData(0, Qt::UserRole, Utf8(h.id));
  }
}

bool THelpWindow::Go(const std::string& id) {
  // Tested before the history is touched, so an unknown id changes nothing.
  if (!index_.TopicOf(id)) return false;
  // The first Go after Open has no place to remember, and going to the current id again just
  // scrolls back to its heading. Going from "a" to "b" stores "a" with its scroll position and
  // drops what Forward held.
  if (anyShown_ && id != currentId_) {
    backStack_.push_back(Here());
    forwardStack_.clear();
  }
  Show({id, -1});
  return true;
}

void THelpWindow::Back() {
  if (backStack_.empty()) return;
  // Here reads the current id and scroll bar, so it must run before Show changes both.
  forwardStack_.push_back(Here());
  // A copy, since pop_back destroys the entry.
  const TPlace place = backStack_.back();
  backStack_.pop_back();
  Show(place);
}

// Mirrors Back. Both call Show and not Go, which would clear the forward stack.
void THelpWindow::Forward() {
  if (forwardStack_.empty()) return;
  backStack_.push_back(Here());
  const TPlace place = forwardStack_.back();
  forwardStack_.pop_back();
  Show(place);
}

std::string THelpWindow::CurrentTopic() const {
  return anyShown_ ? index_.topics[shown_].id() : std::string();
}

THelpWindow::TPlace THelpWindow::Here() const {
  return {currentId_, text_->verticalScrollBar()->value()};
}

std::size_t THelpWindow::TopicNumber(const std::string& id) const {
  const THelpTopic* t = index_.TopicOf(id);
  // TopicOf points into index_.topics, so the distance from its start is the topic's number: the
  // third topic gives 2. An unknown id gives 0, the contents.
  return t ? static_cast<std::size_t>(t - index_.topics.data()) : 0;
}

void THelpWindow::Show(const TPlace& place) {
  const std::size_t topic = TopicNumber(place.id);
  // A move between sections of one topic just scrolls; the text is not rendered again.
  if (!anyShown_ || topic != shown_) ShowTopic(topic);
  // Set before ScrollToCurrent, which reads it.
  currentId_ = place.id;
  if (place.scroll >= 0)
    text_->verticalScrollBar()->setValue(place.scroll);
  else
    ScrollToCurrent();
  SelectInTree(place.id);
  // Right only because the callers change both stacks before they call Show.
  back_->setEnabled(!backStack_.empty());
  forward_->setEnabled(!forwardStack_.empty());
}

void THelpWindow::ShowTopic(std::size_t topic) {
  const THelpTopic& t = index_.topics[topic];
  text_->setMarkdown(Utf8(t.markdown));
  // setMarkdown builds the document anew and the names are lost with the old one, so this follows
  // each rendering.
  NameHeadings(t);
  shown_ = topic;
  anyShown_ = true;
}

// Qt's Markdown gives headings no names: each heading block takes its id, in order, so that
// links to sections find them.
void THelpWindow::NameHeadings(const THelpTopic& topic) {
  // Blocks and headings are paired by order alone: a heading that just one of Qt and the indexer
  // recognised would shift the names after it.
  std::size_t next = 0;
  for (QTextBlock b = text_->document()->begin(); b.isValid() && next < topic.headings.size();
       b = b.next()) {
    if (b.blockFormat().headingLevel() == 0) continue;
    QTextCursor c(b);
    // Selects the heading's text, so that the merge below adds the anchor to it and keeps its
    // look.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat name;
    name.setAnchor(true);
    name.setAnchorNames({Utf8(topic.headings[next++].id)});
    c.mergeCharFormat(name);
  }
}

void THelpWindow::ScrollToCurrent() {
  if (!anyShown_) return;
  // The topic's own heading means the very top, with the margin above it.
  if (currentId_ == index_.topics[shown_].id())
    text_->verticalScrollBar()->setValue(0);
  else
    text_->scrollToAnchor(Utf8(currentId_));
}

// The tree shows the section gone to, else its topic.
void THelpWindow::SelectInTree(const std::string& id) {
  // setCurrentItem would otherwise call Go with the item's id. For a level-3 heading, which has no
  // row, that is the topic's id: the reader would be thrown back to the top and the history would
  // gain an entry.
  const QSignalBlocker block(tree_);
  const QString want = Utf8(id);
  QTreeWidgetItem* topic = tree_->topLevelItem(static_cast<int>(shown_));
  if (!topic) return;
  // Stays the choice when no child has the id, as for the topic itself or a heading below level 2.
  QTreeWidgetItem* item = topic;
  for (int i = 0; i < topic->childCount(); ++i)
    if (topic->child(i)->data(0, Qt::UserRole).toString() == want) item = topic->child(i);
  // Only ever opened: closing others would move the rows under the pointer that chose it.
  topic->setExpanded(true);
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
}

void THelpWindow::LinkClicked(const QUrl& url) {
  // "#id" has neither scheme nor path. A web address, a link to another file and an id that Go
  // refuses all end in the beep.
  if (url.scheme().isEmpty() && url.path().isEmpty() && Go(url.fragment().toStdString())) return;
  QApplication::beep();
}

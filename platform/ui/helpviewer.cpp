#include "platform/ui/helpviewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "platform/core/msgbox.h"
#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"

// --- The parser ----------------------------------------------------------------------------------

const THelpTopic* THelpFile::Find(std::string_view id) const {
  for (const THelpTopic& t : topics)
    if (t.id == id) return &t;
  return nullptr;
}

const THelpTopic* THelpFile::FindContext(int context) const {
  if (context < 0) return nullptr;
  for (const THelpTopic& t : topics)
    if (t.context == context) return &t;
  return nullptr;
}

namespace {

constexpr std::string_view kTopicMark = "@topic ";

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

std::string_view NextWord(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::size_t end = std::min(rest.find(' '), rest.size());
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return word;
}

// The context word: "-" gives -1; digits 0..65535 give their value; anything else -2.
int ParseContext(std::string_view word) {
  if (word == "-") return -1;
  if (word.empty() || word.size() > 5) return -2;
  int v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return -2;
    v = v * 10 + (c - '0');
  }
  return v <= 65535 ? v : -2;
}

// Adds plain text to a paragraph, joining it to plain text that ends the paragraph.
void AddPlain(std::vector<THelpSpan>& spans, std::string_view text) {
  if (text.empty()) return;
  if (!spans.empty() && spans.back().link.empty())
    spans.back().text.append(text);
  else
    spans.push_back({std::string(text), {}});
}

// Splits one line into plain text and [[id]] / [[id|text]] links, appended to Spans.
bool SplitSpans(std::string_view text, std::vector<THelpSpan>& spans, std::string& error) {
  while (!text.empty()) {
    const std::size_t open = text.find("[[");
    AddPlain(spans, text.substr(0, open));
    if (open == std::string_view::npos) return true;
    const std::size_t close = text.find("]]", open + 2);
    if (close == std::string_view::npos) {
      error = "unterminated link";
      return false;
    }
    const std::string_view inner = text.substr(open + 2, close - open - 2);
    const std::size_t bar = inner.find('|');
    const std::string_view id = inner.substr(0, bar);
    if (id.empty()) {
      error = "link without a topic";
      return false;
    }
    const std::string_view shown =
        bar == std::string_view::npos ? std::string_view() : inner.substr(bar + 1);
    spans.push_back({std::string(shown), std::string(id)});
    text.remove_prefix(close + 2);
  }
  return true;
}

class TParser {
 public:
  THelpParseResult Run(std::string_view text);

 private:
  bool Line(std::string_view line);
  bool TopicLine(std::string_view rest);
  void EndParagraph();
  bool Fail(std::string message) {
    result_.error = std::move(message);
    result_.errorLine = line_;
    return false;
  }
  bool ResolveLinks();

  THelpParseResult result_;
  std::unordered_set<std::string> ids_;
  std::unordered_set<int> contexts_;
  THelpParagraph para_;
  bool open_ = false;  // a paragraph is being read
  int line_ = 0;
  std::vector<int> linkLines_;  // the line of each link, in order, for error reports
};

THelpParseResult TParser::Run(std::string_view text) {
  while (!text.empty()) {
    const std::size_t nl = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(std::min(nl + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_;
    if (!Line(line)) return std::move(result_);
  }
  ++line_;
  EndParagraph();
  if (!result_.file.Find("contents")) {
    Fail("no contents topic");
    return std::move(result_);
  }
  ResolveLinks();
  return std::move(result_);
}

bool TParser::Line(std::string_view line) {
  if (!line.empty() && line.front() == ';') return true;
  const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
  if (blank || line.starts_with(kTopicMark)) EndParagraph();
  if (blank) return true;
  if (line.starts_with(kTopicMark)) return TopicLine(line.substr(kTopicMark.size()));
  if (result_.file.topics.empty()) return Fail("text before the first topic");
  if (line.starts_with("- ")) {
    EndParagraph();
    para_.item = true;
    line.remove_prefix(2);
  }
  if (open_) AddPlain(para_.spans, " ");
  open_ = true;
  const std::size_t before = para_.spans.size();
  std::string error;
  if (!SplitSpans(line, para_.spans, error)) return Fail(error);
  for (std::size_t i = before; i < para_.spans.size(); ++i)
    if (!para_.spans[i].link.empty()) linkLines_.push_back(line_);
  return true;
}

bool TParser::TopicLine(std::string_view rest) {
  const std::string_view id = NextWord(rest);
  const int context = ParseContext(NextWord(rest));
  if (id.empty() || !std::all_of(id.begin(), id.end(), IsIdChar)) return Fail("bad topic id");
  if (context == -2) return Fail("bad context number");
  if (rest.empty()) return Fail("topic without a title");
  if (!ids_.insert(std::string(id)).second) return Fail("duplicate topic id");
  if (context >= 0 && !contexts_.insert(context).second) return Fail("duplicate context");
  result_.file.topics.push_back({std::string(id), context, std::string(rest), {}});
  return true;
}

void TParser::EndParagraph() {
  if (!open_) return;
  result_.file.topics.back().body.push_back(std::move(para_));
  para_ = {};
  open_ = false;
}

bool TParser::ResolveLinks() {
  std::size_t n = 0;
  for (THelpTopic& t : result_.file.topics)
    for (THelpParagraph& p : t.body)
      for (THelpSpan& s : p.spans) {
        if (s.link.empty()) continue;
        const THelpTopic* target = result_.file.Find(s.link);
        line_ = linkLines_[n++];
        if (!target) return Fail("link to an unknown topic: " + s.link);
        if (s.text.empty()) s.text = target->title;
      }
  return true;
}

}  // namespace

THelpParseResult ParseHelpFile(std::string_view text) {
  return TParser().Run(text);
}

// --- The window ----------------------------------------------------------------------------------

QPointer<THelpWindow> THelpWindow::instance_;

namespace {

const QString kTopicScheme = QStringLiteral("topic");

QString Html(const std::string& bytes) {
  return FromAnsi(bytes).toHtmlEscaped();
}

QString TopicHtml(const THelpTopic& topic) {
  QString html = QStringLiteral("<h2>%1</h2>").arg(Html(topic.title));
  bool inList = false;
  for (const THelpParagraph& p : topic.body) {
    if (p.item != inList) html += p.item ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
    inList = p.item;
    QString text;
    for (const THelpSpan& s : p.spans)
      text += s.link.empty() ? Html(s.text)
                             : QStringLiteral("<a href=\"%1:%2\">%3</a>")
                                   .arg(kTopicScheme, Html(s.link), Html(s.text));
    html += (p.item ? QStringLiteral("<li>%1</li>") : QStringLiteral("<p>%1</p>")).arg(text);
  }
  if (inList) html += QStringLiteral("</ul>");
  return html;
}

void DeleteHelpWindow() {
  delete THelpWindow::Existing();
}

}  // namespace

THelpWindow& THelpWindow::Instance() {
  if (!instance_) {
    instance_ = new THelpWindow;
    qAddPostRoutine(DeleteHelpWindow);
  }
  return *instance_;
}

THelpWindow* THelpWindow::Existing() {
  return instance_.data();
}

THelpWindow::THelpWindow()
    : list_(new QListWidget),
      text_(new QTextBrowser),
      back_(new QPushButton(QStringLiteral("&Back"))),
      contents_(new QPushButton(QStringLiteral("&Contents"))) {
  setObjectName(QStringLiteral("HelpWindow"));
  const std::string& app = ApplicationTitle();
  setWindowTitle(app.empty() ? QStringLiteral("Help") : FromAnsi(app) + QStringLiteral(" Help"));
  resize(680, 460);
  text_->setOpenLinks(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_);
  buttons->addWidget(back_);
  buttons->addStretch();
  auto* split = new QSplitter;
  split->addWidget(list_);
  split->addWidget(text_);
  split->setSizes({210, 470});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(split);
  // Escape closes the window, as it closes the program's dialogs.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  connect(back_, &QPushButton::clicked, this, Guard([this] { Back(); }));
  connect(contents_, &QPushButton::clicked, this, Guard([this] { Go("contents"); }));
  connect(text_, &QTextBrowser::anchorClicked, this,
          Guard([this](const QUrl& url) { LinkClicked(url); }));
  connect(list_, &QListWidget::currentRowChanged, this, Guard([this](int row) {
            if (row >= 0 && static_cast<std::size_t>(row) < file_.topics.size())
              Go(file_.topics[static_cast<std::size_t>(row)].id);
          }));
}

void THelpWindow::Open(THelpFile file, const std::string& id) {
  file_ = std::move(file);
  history_.clear();
  current_.clear();
  const QSignalBlocker block(list_);
  list_->clear();
  for (const THelpTopic& t : file_.topics) list_->addItem(FromAnsi(t.title));
  Show(id);
}

void THelpWindow::Go(const std::string& id) {
  if (id == current_ || !file_.Find(id)) return;
  if (!current_.empty()) history_.push_back(current_);
  Show(id);
}

void THelpWindow::Back() {
  if (history_.empty()) return;
  const std::string id = history_.back();
  history_.pop_back();
  Show(id);
}

void THelpWindow::Show(const std::string& id) {
  const THelpTopic* topic = file_.Find(id);
  if (!topic) return;
  current_ = id;
  text_->setHtml(TopicHtml(*topic));
  const QSignalBlocker block(list_);
  list_->setCurrentRow(static_cast<int>(topic - file_.topics.data()));
  back_->setEnabled(!history_.empty());
}

void THelpWindow::LinkClicked(const QUrl& url) {
  if (url.scheme() == kTopicScheme) Go(url.path().toStdString());
}

// --- Entry points --------------------------------------------------------------------------------

namespace {

void Complain(const std::string& what, const std::string& path) {
  MessageBox(TMsgKind::Warning, TMsgButtons::Ok, what + "\r\n" + path);
}

// Reads and parses the file; reports and gives false when that fails.
bool LoadHelpFile(const std::string& path, THelpFile& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Complain("Cannot open the help file", path);
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Complain("Cannot read the help file", path);
    return false;
  }
  THelpParseResult parsed = ParseHelpFile(text);
  if (!parsed.ok()) {
    Complain("The help file is damaged (line " + std::to_string(parsed.errorLine) + ": " +
                 parsed.error + ")",
             path);
    return false;
  }
  out = std::move(parsed.file);
  return true;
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

void Present(THelpFile file, const std::string& id) {
  THelpWindow& w = THelpWindow::Instance();
  w.Open(std::move(file), id);
  FollowModalDialog(w);
  if (!w.isVisible()) PlaceBesideMainWindow(w);  // once moved by the user, it stays there
  w.show();
  w.raise();
  w.activateWindow();
}

}  // namespace

void ShowHelpContents(const std::string& helpFileHostPath) {
  THelpFile file;
  if (LoadHelpFile(helpFileHostPath, file)) Present(std::move(file), "contents");
}

void ShowHelpTopic(const std::string& helpFileHostPath, const std::string& id) {
  THelpFile file;
  if (!LoadHelpFile(helpFileHostPath, file)) return;
  const std::string shown = file.Find(id) ? id : "contents";
  Present(std::move(file), shown);
}

void ShowHelpContext(const std::string& helpFileHostPath, int context) {
  THelpFile file;
  if (!LoadHelpFile(helpFileHostPath, file)) return;
  const THelpTopic* topic = file.FindContext(context);
  if (!topic) {
    Complain("There is no help topic for context " + std::to_string(context) + " in",
             helpFileHostPath);
    return;
  }
  const std::string id = topic->id;
  Present(std::move(file), id);
}

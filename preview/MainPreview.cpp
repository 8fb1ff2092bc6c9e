// The live preview in the main window (PreviewCommands.h).
#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/Global.h"
#include "app/Main.h"
#include "app/speedbutton.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"
#include "platform/ui/execute.h"
#include "platform/ui/guard.h"
#include "platform/ui/launchhost.h"
#include "platform/ui/memo.h"
#include "preview/PreviewCommands.h"
#include "preview/PreviewPane.h"
#include "preview/previewicon.h"
#include "preview/previewsplitter.h"

namespace {

constexpr std::string_view kSection = "Preview";
constexpr int kTypingPauseMs = 100;
constexpr int kMinEditorWidth = 100;

// Puts Widget just after Anchor in the box layout that holds Anchor.
void PlaceAfter(QWidget* anchor, QWidget* widget) {
  for (QBoxLayout* box : anchor->parentWidget()->findChildren<QBoxLayout*>()) {
    if (const int i = box->indexOf(anchor); i >= 0) {
      box->insertWidget(i + 1, widget);
      return;
    }
  }
}

long long ReadSetting(std::string_view key, long long def) {
  if (!Global || !Global->IniFile) return def;
  const ShortString s = Global->IniFile->ReadString(kSection, key, std::to_string(def));
  try {
    return std::stoll(s.str());
  } catch (const std::exception&) {
    return def;
  }
}

void WriteSetting(std::string_view key, long long value) {
  if (Global && Global->IniFile) Global->IniFile->WriteInteger(kSection, key, value);
}

// The host path of a local link's target; a "/X|/..." path of a FILE:/// address with a drive
// letter is that drive's.
std::string LinkTargetOf(const std::string& hostPath) {
  if (hostPath.size() > 3 && hostPath[2] == '|' && hostPath[3] == '/') {
    std::string dos = hostPath.substr(1, 1) + ":" + hostPath.substr(3);
    std::replace(dos.begin(), dos.end(), '/', '\\');
    if (std::string host = HostPathOf(dos); !host.empty()) return host;
  }
  return hostPath;
}

}  // namespace

TPreviewCommands::TPreviewCommands(TZendrelForm& form) : form_(form) {
  MakeControls();
  typing_.setSingleShot(true);
  typing_.setInterval(kTypingPauseMs);
  connect(&typing_, &QTimer::timeout, this, Guard([this] { Push(); }));
  connect(form.Memo1, &QPlainTextEdit::textChanged, this, [this] {
    textChanged_ = true;
    Poke();
  });
  connect(form.Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] { Poke(); });
  connect(z_view_preview, &QAction::triggered, this, Guard([this](bool open) { SetOpen(open); }));
  connect(PreviewBtn, &QToolButton::clicked, this, Guard([this](bool open) { SetOpen(open); }));
  connect(z_view_outside, &QAction::triggered, this,
          Guard([this](bool allowed) { SetOutside(allowed); }));
  form.OnStarted = [this] { Restore(); };
}

TPreviewCommands::~TPreviewCommands() = default;

int TPreviewCommands::CaretLine() const {
  return form_.Memo1->textCursor().blockNumber();
}

void TPreviewCommands::Poke() {
  if (!open_ || poked_) return;
  poked_ = true;
  QTimer::singleShot(0, this, Guard([this] { Check(); }));
}

void TPreviewCommands::Check() {
  poked_ = false;
  if (!open_) return;
  const int line = CaretLine();
  if (ShownFile() != shownFile_)
    Push();
  else if (textChanged_)
    typing_.start();
  else if (line != caretLine_)
    pane_->SetCaretLine(line);
  caretLine_ = line;
  textChanged_ = false;
}

std::string TPreviewCommands::ShownFile() const {
  if (!Project || Project->CurFile().empty() || !form_.Memo1->isEnabled()) return {};
  return HostPathOf(Project->CurFile().view());
}

std::vector<std::string> TPreviewCommands::SiteFolders() const {
  std::vector<std::string> folders;
  for (SmallInt i = 0; Project && i < Project->PageCount(); ++i) {
    const std::string folder =
        HostPathOf(ExtractFilePath(Project->PageAt(static_cast<std::size_t>(i)).FileName()).view());
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  return folders;
}

void TPreviewCommands::Push() {
  typing_.stop();
  shownFile_ = ShownFile();
  caretLine_ = CaretLine();
  textChanged_ = false;
  if (shownFile_.empty()) return pane_->ClearPage();
  TPreviewText page{shownFile_, form_.Memo1->GetText(), form_.Memo1->IsUtf8(), {}, caretLine_};
  if (fragmentFile_ == shownFile_) page.fragment = std::exchange(fragment_, {});
  fragmentFile_.clear();
  pane_->SetSiteFolders(SiteFolders());
  pane_->SetPage(std::move(page));
}

void TPreviewCommands::SetOpen(bool open) {
  if (open && !pane_) MakePane();
  open_ = open;
  z_view_preview->setChecked(open);
  PreviewBtn->setChecked(open);
  WriteSetting("Open", open ? 1 : 0);
  if (!pane_) return;
  const bool hadFocus = pane_->isAncestorOf(QApplication::focusWidget());
  pane_->setVisible(open);
  if (!open) {
    if (hadFocus && form_.Memo1->isEnabled()) form_.Memo1->setFocus(Qt::OtherFocusReason);
    return;
  }
  ApplyWidth();
  shownFile_.assign(1, '\n');  // no file is named so: the page is pushed afresh
  Check();
}

// The editor pane and the preview side by side, where the editor pane stood.
void TPreviewCommands::MakePane() {
  QWidget* area = form_.Memo1->parentWidget();
  splitter_ = new TPreviewSplitter(area);
  splitter_->setObjectName(QStringLiteral("PreviewSplitter"));
  splitter_->setGeometry(form_.Memo1->geometry());
  if (auto* outer = qobject_cast<QSplitter*>(area))
    outer->insertWidget(outer->indexOf(form_.Memo1), splitter_);
  else if (area->layout())
    area->layout()->replaceWidget(form_.Memo1, splitter_);
  splitter_->addWidget(form_.Memo1);
  pane_ = new TPreviewPane(splitter_);
  splitter_->addWidget(pane_);
  splitter_->handle(1)->installEventFilter(this);  // a drag's end keeps the width
  form_.Memo1->setMinimumWidth(kMinEditorWidth);
  form_.EditorPlace = splitter_;
  pane_->OnGoToLine = [this](int line, bool interactive) { GoToLine(line, interactive); };
  pane_->OnOpenPage = [this](const std::string& f, const std::string& h) { OpenPage(f, h); };
  pane_->OnOpenOutside = [this](const std::string& url) { OpenOutside(url); };
  pane_->OnAllowOutside = [this] { SetOutside(true); };
  pane_->SetOutsideAccess(z_view_outside->isChecked());
  splitter_->show();
  form_.PlaceClientViews();
}

void TPreviewCommands::ApplyWidth() {
  splitter_->SetPreviewWidth(width_);
}

bool TPreviewCommands::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && pane_ && watched == splitter_->handle(1)) {
    splitter_->KeepWidths();
    width_ = pane_->width();
    Guarded([this] { WriteSetting("Width", width_); });
  }
  return QObject::eventFilter(watched, e);
}

void TPreviewCommands::SetOutside(bool allowed) {
  z_view_outside->setChecked(allowed);
  WriteSetting("Outside Content", allowed ? 1 : 0);
  if (pane_) pane_->SetOutsideAccess(allowed);
}

void TPreviewCommands::Restore() {
  z_view_outside->setChecked(ReadSetting("Outside Content", 0) != 0);
  width_ = static_cast<int>(std::clamp(ReadSetting("Width", 0), 0LL, 100000LL));
  if (ReadSetting("Open", 0) != 0) SetOpen(true);
}

void TPreviewCommands::GoToLine(int line, bool interactive) {
  const QTextBlock block = form_.Memo1->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  form_.Memo1->setTextCursor(QTextCursor(block));
  form_.Memo1->ensureCursorVisible();
  caretLine_ = line;  // the preview shows it already
  if (!interactive && form_.Memo1->isEnabled()) form_.Memo1->setFocus(Qt::MouseFocusReason);
}

void TPreviewCommands::OpenPage(const std::string& hostFile, const std::string& fragment) {
  if (!Project) return;
  const std::string target = LinkTargetOf(hostFile);
  const std::optional<ShortString> dos = DosPathOf(target);
  const THTMPage* page = dos ? Project->PageOfPath(dos->view()) : nullptr;
  if (!page) {
    const std::string shown = dos ? dos->str() : target;
    const bool exists = dos && FileExists(dos->view());
    MessageBox(TMsgKind::Information, TMsgButtons::Ok,
               (exists ? "Not a page of this project:\r\n" : "File not found:\r\n") + shown);
    return;
  }
  const ShortString title = Project->TitleOfFile(page->FileName().view());
  if (title.empty() || title == Project->CurTitle()) return;
  fragmentFile_ = HostPathOf(page->FileName().view());
  fragment_ = fragment;
  Project->GoToPage(title);
  form_.SelectShownPage();
}

// A browser that runs already opens the address itself, as browsers do when started again.
void TPreviewCommands::OpenOutside(const std::string& url) {
  if (!Global) return;
  const ShortString program = Global->PageViewer->GetProgramName();
  if (!ProgramExists(program.view())) return ShowMsg(20007, "");
  const std::string host = HostProgramOf(program.view());
  const Word code = CheckProgramFile(host);
  if (code < kInstanceStarted ||
      !QProcess::startDetached(QFile::decodeName(host.c_str()), {QString::fromStdString(url)})) {
    const Word shown = code < kInstanceStarted ? code : Word{kErrFileNotFound};
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               StartErrorText(shown, program.str() + " " + url));
  }
}

// The View menu before Options, and the button after Test current page.
void TPreviewCommands::MakeControls() {
  z_view = new QMenu(QStringLiteral("&View"), &form_);
  z_view->setObjectName(QStringLiteral("z_view"));
  form_.menuBar()->insertMenu(form_.z_opt->menuAction(), z_view);
  z_view_preview = z_view->addAction(QStringLiteral("&Preview"));
  z_view_preview->setObjectName(QStringLiteral("z_view_preview"));
  z_view_preview->setCheckable(true);
  z_view_preview->setShortcut(QKeySequence(Qt::Key_F12));
  z_view_preview->setIcon(PreviewIcon());
  z_view_outside = z_view->addAction(QStringLiteral("Load &Outside Content"));
  z_view_outside->setObjectName(QStringLiteral("z_view_outside"));
  z_view_outside->setCheckable(true);
  z_view_outside->setToolTip(
      QStringLiteral("The preview fetches pictures, styles and scripts from other hosts"));

  PreviewBtn = MakeSpeedButton(form_.Panel1, "PreviewBtn", "Preview");
  PreviewBtn->setIcon(PreviewIcon());
  PreviewBtn->setCheckable(true);
  PreviewBtn->setEnabled(true);
  PlaceAfter(form_.TestBtn, PreviewBtn);
}

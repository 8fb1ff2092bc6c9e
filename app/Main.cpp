#include "app/Main.h"

#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

#include "app/About.h"
#include "app/LinkReport.h"
#include "app/panelsplitter.h"
#include "model/linkitem.h"
#include "model/pro.h"
#include "platform/ui/finddlg.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "resources/pictures.h"

TZendrelForm* ZendrelForm = nullptr;

namespace {

// Arial of Pixels pixels, or the nearest sans-serif font of this machine.
QFont SansFont(int pixels) {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  return f;
}

// The narrowest the splitter leaves the lists or the editor pane.
constexpr int kMinPanes = 24;

QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(name));
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  return p;
}

}  // namespace

TZendrelForm::TZendrelForm(const ShortString& exeName, QWidget* parent)
    : QMainWindow(parent),
      FindDialog1(this, [this](TFindDialog& d) { SetUpFindDialog(d); }),
      ReplaceDialog1(this, [this](TReplaceDialog& d) { SetUpReplaceDialog(d); }),
      LinkReport(this, [this](TLinkReportForm& r) { SetUpLinkReport(r); }),
      exeName_(exeName) {
  setObjectName(QStringLiteral("ZendrelForm"));
  setWindowTitle(QStringLiteral("Zendrel V1.0"));
  setWindowIcon(ProgramIcon());
  setFont(SansFont(12));
  resize(640, 480);
  CreateViews();
  CreateMenus();
  CreateProjectDialogs();
  ConnectHandlers();
  WireEditCommands();
  WirePageCommands();
  WireCheckCommands();
  InstallProgramHelp();
  SetMainWindow(this);
}

void TZendrelForm::FixMinimumSize() {
  ensurePolished();
  layout()->activate();
}

// The Exit command ends the program without the close event: what the start-up made is freed
// here, and "Last Project" is not written.
TZendrelForm::~TZendrelForm() {
  SetMainWindow(nullptr);
  FreeRunObjects(false);
}

// Top to bottom: the toolbar panel, the header, the page and link lists beside the editor pane,
// and the empty bottom panel.
void TZendrelForm::CreateViews() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel1 = MakePanel(client, "Panel1");
  Panel1->setFixedHeight(57);
  CreateToolbar();
  column->addWidget(Panel1);

  Header1 = new THeader(client);
  Header1->setObjectName(QStringLiteral("Header1"));
  Header1->setFixedHeight(25);
  Header1->AddSection("Pages", 128);
  Header1->AddSection(TPro::kEmptyTitle, 64);
  column->addWidget(Header1);

  // The left panel and the editor pane are placed by hand, as aligned controls are: the panel
  // keeps its width, the editor takes what is left, down to nothing.
  ClientArea = new QWidget(client);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->installEventFilter(this);  // its size places the panel and the editor pane
  Panel3 = MakePanel(ClientArea, "Panel3");
  Panel3->setFrameStyle(QFrame::NoFrame);
  Panel3->resize(129, Panel3->height());
  PageListBox = new TListBox(Panel3, QStringLiteral("PageListBox"));
  PageListBox->SetItemHeight(15);
  PageListBox->SetAutomaticDrag(true);
  LinkBox = new TListBox(Panel3, QStringLiteral("LinkBox"));
  LinkBox->SetOwnerDrawVariable(true);
  for (TListBox* list : {PageListBox, LinkBox})
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A title or link cut off by the narrow lists shows whole under the pointer; a link's text
  // stands after its picture.
  PageListBox->SetEntryHints(4);
  LinkBox->SetEntryHints(kLinkGlyphHeight + 4);

  // The splitter keeps a few pixels of the panel's edge free for the editor pane, down to a
  // thin strip of the pane.
  Splitter1 = new TPanelSplitter(ClientArea);
  Splitter1->OnMoved = [this](int width) {
    SetPagesWidth(
        std::clamp(width, kMinPanes, std::max(kMinPanes, ClientArea->width() - kMinPanes)));
  };
  Splitter1->OnReleased = [this] { SavePagesWidth(); };
  Splitter1->PlaceAt(Panel3->width(), 0);
  pagesWidthSave_ = new QTimer(this);
  pagesWidthSave_->setSingleShot(true);
  pagesWidthSave_->setInterval(400);
  connect(pagesWidthSave_, &QTimer::timeout, this, Guard([this] { SavePagesWidth(); }));

  Memo1 = new TMemo(ClientArea);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFont(SansFont(13));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->SetHideSelection(false);
  Memo1->installEventFilter(this);  // its size drives the lists' layout
  EditorPlace = Memo1;
  ClientArea->setMinimumHeight(Memo1->minimumSizeHint().height());
  column->addWidget(ClientArea, 1);

  Panel2 = MakePanel(client, "Panel2");
  Panel2->setFixedHeight(25);
  column->addWidget(Panel2);

  setTabOrder(PageListBox, LinkBox);
  setTabOrder(LinkBox, Memo1);
}

void TZendrelForm::ConnectHandlers() {
  Header1->OnSized = [this](int section, int width) { Header1Sized(section, width); };
  connect(TabSet1, &QTabBar::currentChanged, this, Guard([this](int i) { TabSet1Change(i); }));

  PageListBox->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    PageListBoxMouseDown();
  };
  PageListBox->OnKeySelect = [this] { PageListBoxKeyDown(); };
  PageListBox->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    PageListBoxMouseUp();
  };
  // The keyboard stays in the list while the user moves through it; any other key gives it to
  // the editor pane.
  PageListBox->OnKeyUp = [this](int& key, Qt::KeyboardModifiers) {
    if (!TListBox::MovesThroughEntries(key)) PageListBoxKeyUp();
  };
  PageListBox->OnDragOver = [this](QObject* source, QPoint, bool& accept) {
    PageBoxDragOvr(source, accept);
  };
  PageListBox->OnDragDrop = [this](QObject* source, QPoint p) { PageListBoxDragDrop(source, p); };

  LinkBox->OnClick = [this] { LinkBoxClick(); };
  LinkBox->OnKeyUp = [this](int&, Qt::KeyboardModifiers) { LinkBoxKeyUp(); };
  LinkBox->OnMeasureItem = [this](int, int& height) { LinkBoxMeasureItem(height); };
  LinkBox->OnDrawItem = [this](int i, QPainter& canvas, const QRect& rect, bool) {
    LinkBoxDrawItem(i, canvas, rect);
  };
}

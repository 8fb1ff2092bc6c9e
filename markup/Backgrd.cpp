/*
 * Turns a choice of background image and colours into a record of changes and the text of a BODY
 * tag. The caller fills PageFile and PageBody before each show; FormShow then clears Result and
 * loads the colours and the image box from them. While the dialog is open, the colour buttons and
 * the default button note in Result what becomes of each colour and repaint the sample. OK adds
 * the image and the final colours, builds BodyTag from Result and closes.
 */
#include "markup/Backgrd.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

#include "markup/dlgparts.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "text/paths.h"

namespace {

// Red sits in the lowest byte, then green, then blue: 0x00CCFF gives red 255, green 204, blue 0,
// which a page writes as #FFCC00.
QColor ColorOf(TColorRef c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// A colour as a page writes it ("#FFCC00", "#fc0", "ffcc00", "wheat"); Fallback when there is
// none or it names no colour.
TColorRef ColorFrom(const std::optional<std::string>& value, TColorRef fallback) {
  if (!value) return fallback;
  QString s = QString::fromLatin1(*value).trimmed();
  static const QRegularExpression bareHex(QStringLiteral("^([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
  // QColor reads hex digits only after a "#", so bare ones get it here: "fc0" becomes "#fc0" and
  // ends as 0x00CCFF. A name such as "wheat" does not match and goes through as it is.
  if (bareHex.match(s).hasMatch()) s.prepend(QLatin1Char('#'));
  const QColor c = QColor::fromString(s);
  if (!c.isValid()) return fallback;
  return static_cast<TColorRef>(c.red()) | (static_cast<TColorRef>(c.green()) << 8) |
         (static_cast<TColorRef>(c.blue()) << 16);
}

}  // namespace

TBackDlg::TBackDlg(QWidget* parent)
    : QDialog(parent),
      ImageFile(*this, &PageFile),
      BBtn(MakeButton(this, "BBtn", QStringLiteral("B&ackground"))),
      TBtn(MakeButton(this, "TBtn", QStringLiteral("&Text"))),
      LBtn(MakeButton(this, "LBtn", QStringLiteral("&Links"))),
      Panel1(new QFrame(this)),
      TxtLbl(new QLabel(QStringLiteral("This is normal text"), Panel1)),
      LnkLbl(new QLabel(QStringLiteral("This is a link"), Panel1)),
      BitBtn2(MakeButton(this, "BitBtn2", QStringLiteral("&Default"))) {
  setObjectName(QStringLiteral("BackDlg"));
  setWindowTitle(QStringLiteral("Background"));
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A child widget does not fill its own background by default, so without this the palette colour
  // set in PaintSample would not show.
  Panel1->setAutoFillBackground(true);
  auto* sample = new QVBoxLayout(Panel1);
  for (QLabel* l : {TxtLbl, LnkLbl}) {
    l->setAutoFillBackground(true);
    sample->addWidget(l);
  }
  QFont underlined = LnkLbl->font();
  underlined.setUnderline(true);
  LnkLbl->setFont(underlined);

  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, QStringLiteral("Background &Image File:"), ImageFile.ImgSrc), 0,
                  0, 1, 3);
  ImageFile.AddTo(*grid, 1, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Colors"), this), 2, 0, 1, 3);
  grid->addWidget(BBtn, 3, 0);
  grid->addWidget(TBtn, 3, 1);
  grid->addWidget(LBtn, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Sample:"), this), 4, 0, 1, 3);
  grid->addWidget(Panel1, 5, 0, 1, 3);
  grid->addWidget(BitBtn2, 6, 0);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  AddOkCancel(*this, *column, OKBtn, CancelBtn, false);
  OKBtn->setDefault(true);
  SetDialogFrame(*this);
  connect(BBtn, &QPushButton::clicked, this, Guard([this] { BBtnClick(); }));
  connect(TBtn, &QPushButton::clicked, this, Guard([this] { TBtnClick(); }));
  connect(LBtn, &QPushButton::clicked, this, Guard([this] { LBtnClick(); }));
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetDefaultColors(); });
  connect(OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
  PaintSample();
}

TBackDlg::~TBackDlg() = default;

void TBackDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show comes from the window system, as when a minimised window is restored;
  // running FormShow then would throw away the user's choices.
  if (!e->spontaneous()) FormShow();
}

void TBackDlg::FormShow() {
  Result = {};
  TextColor = ColorFrom(PageBody.text, kBlack);
  LinkColor = ColorFrom(PageBody.link, kBlue);
  BackColor = ColorFrom(PageBody.back, kSilver);
  PaintSample();
  SetBoxText(*ImageFile.ImgSrc, DecodeCharRefs(PageBody.image.value_or("")));
  // Read back from the box, not taken from PageBody, so that OKBtnClick compares like with like
  // and only a later edit counts as a change.
  shownImage_ = ImageFile.ImgSrc->text();
  ImageFile.ImgSrc->setFocus(Qt::OtherFocusReason);
}

void TBackDlg::SetDefaultColors() {
  TextColor = kBlack;
  LinkColor = kBlue;
  BackColor = kSilver;
  // Clear, not Set: the attributes are to go, not to be written with the default values. A colour
  // picked afterwards turns its own entry back to Set.
  Result.text = Result.link = Result.back = TBodyChange::Clear;
  PaintSample();
}

void TBackDlg::PaintSample() {
  QPalette panel = Panel1->palette();
  panel.setColor(QPalette::Window, ColorOf(BackColor));
  Panel1->setPalette(panel);
  const std::pair<QLabel*, TColorRef> labels[] = {{TxtLbl, TextColor}, {LnkLbl, LinkColor}};
  for (const auto& [label, color] : labels) {
    QPalette p = label->palette();
    // The labels fill their own background, so each needs BackColor as well as the panel.
    p.setColor(QPalette::Window, ColorOf(BackColor));
    p.setColor(QPalette::WindowText, ColorOf(color));
    label->setPalette(p);
  }
}

// Works on the caller's colour and its entry in Result together. Cancelling leaves both as they
// were, so an earlier pick or Clear still holds; confirming the same colour again still counts as
// Set.
bool TBackDlg::PickColor(TColorRef& color, TBodyChange& change) {
  ColorDlg.Color = color;
  if (!ColorDlg.Execute()) return false;
  color = ColorDlg.Color;
  change = TBodyChange::Set;
  PaintSample();
  return true;
}

void TBackDlg::BBtnClick() {
  PickColor(BackColor, Result.back);
}

void TBackDlg::TBtnClick() {
  PickColor(TextColor, Result.text);
}

void TBackDlg::LBtnClick() {
  PickColor(LinkColor, Result.link);
}

// An image box left as it opened keeps the page's BACKGROUND as written; an emptied one takes
// it away.
void TBackDlg::OKBtnClick() {
  if (ImageFile.ImgSrc->text() != shownImage_) {
    const std::string box = BoxText(*ImageFile.ImgSrc);
    Result.image = box.empty() ? TBodyChange::Clear : TBodyChange::Set;
    Result.imageLink = LinkFromFileBox(PageFile, box);
  }
  Result.textColor = TextColor;
  Result.linkColor = LinkColor;
  Result.backColor = BackColor;
  // Built only once Result is complete, and before accept(), because the command reads Result and
  // BodyTag as soon as the dialog has closed.
  BodyTag = BuildBodyTag(Result);
  accept();
}

// The commands of the "Links" page: external and internal links, images, mail links and file
// names, through the real window and the scripted dialogs.
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include "markup/Line2.h"
#include "markup/Tag_img.h"
#include "markup/Tag_int.h"
#include "model/linkitem.h"
#include "platform/core/errors.h"
#include "platform/ui/Titledlg.h"
#include "tests/markup/tagfixture.h"

namespace {

using TLinkTags = TTagTest;

// Every picture a browser shows first, then the GIF, JPG and all-files filters.
constexpr const char* kPictureFilter =
    "Web pictures|*.gif;*.jpg;*.jpeg;*.png;*.svg;*.webp|GIF Image|*.gif|JPG Image|*.jpg|All "
    "files|*.*";

// What the user does in a link or image dialog: boxes to fill (null: left as shown) and an
// image to pick by browsing (null: none).
struct TFill {
  const char* first = nullptr;   // the address / the page title / the image box
  const char* second = nullptr;  // the link text / the alternate text
  const char* image = nullptr;   // the image box, typed
  const char* pick = nullptr;    // a DOS path chosen through the browse button
};

void Type(QLineEdit* box, const char* text) {
  if (text) box->setText(QString::fromLatin1(text));
}

TEST_F(TLinkTags, ExternalLinks) {
  struct TCase {
    const char* before;
    TFill fill;
    const char* after;
  };
  const TCase cases[] = {
      // the address left at "http://", no selection: the caret ends after the tag
      {"x ^y", {nullptr, "Home"}, "x <a href=\"http://\">Home</a>^y"},
      // the selection is the link's text: the link takes its place
      {"x {Home} y", {"http://e.org/", "Home"}, "x <a href=\"http://e.org/\">Home</a>^ y"},
      // another text: the link goes in before the selection, which stays selected
      {"x {Home} y", {"http://e.org/", "Start"}, "x <a href=\"http://e.org/\">Start</a>{Home} y"},
      {"^",
       {"u", "", nullptr, "D:\\WEB\\PICS\\A.GIF"},
       "<a href=\"u\"><img src=\"PICS/A.GIF\"></a>^"},
      {"^", {"u", "t", "D:\\ART\\B.GIF"}, "<a href=\"u\">t<img src=\"FILE:///D|/ART/B.GIF\"></a>^"},
      {"^", {"u", "t", "pics/b.gif"}, "<a href=\"u\">t<img src=\"pics/b.gif\"></a>^"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.after);
    Edit(c.before);
    std::vector<std::string> opened;
    if (c.fill.pick) Script().PickFile(c.fill.pick);
    Script().RunForm("P2LineDlg", [&](QDialog&) {
      TP2LineDlg& d = MarkupCmds().P2LineDlg();
      opened = {d.Edit1->text().toStdString(), d.Edit2->text().toStdString(),
                d.ImageFile.ImgSrc->text().toStdString()};
      Type(d.Edit1, c.fill.first);
      Type(d.Edit2, c.fill.second);
      Type(d.ImageFile.ImgSrc, c.fill.image);
      if (c.fill.pick) d.ImageFile.FileBtn->click();
      d.OKBtn->click();
    });
    MarkupCmds().Tag_extLink_Btn->click();
    EXPECT_EQ(Shown(), Marked(c.after));
    // every show starts from "http://" and empty boxes
    EXPECT_EQ(opened, (std::vector<std::string>{"http://", "", ""}));
  }
  EXPECT_TRUE(LinkBoxHolds("u"));  // the link box follows each insertion
  const auto file = std::ranges::find(Script().asked, TAskKind::File, &TAsked::kind);
  ASSERT_NE(file, Script().asked.end());
  const TFileRequest& browse = file->file;
  EXPECT_EQ(browse.filter, kPictureFilter);
  EXPECT_EQ(browse.title, "Select Image");
  EXPECT_EQ(browse.options, unsigned{ofHideReadOnly | ofPathMustExist | ofCreatePrompt});
}

TEST_F(TLinkTags, CancelInsertsNothingButTheLinkBoxFollowsTheEditor) {
  Edit("<a href=\"typed.htm\">t</a> {Home}");
  Script().RunForm("P2LineDlg", [](QDialog& f) {
    static_cast<TP2LineDlg&>(f).Edit2->setText("Home");
    static_cast<TP2LineDlg&>(f).CancelBtn->click();
  });
  MarkupCmds().Tag_extLink_Btn->click();
  EXPECT_EQ(Shown(), Marked("<a href=\"typed.htm\">t</a> {Home}"));
  EXPECT_TRUE(LinkBoxHolds("typed.htm"));
}

TEST_F(TLinkTags, InternalLinkPicksAPageByItsTitle) {
  Edit("see {Page A} here");
  std::vector<std::string> titles;
  std::string textShown;
  bool okBeforePick = true;
  Script().RunForm("Tag_int_dlg", [&](QDialog&) {
    TTag_int_dlg& d = MarkupCmds().Tag_int_dlg();
    for (int i = 0; i < d.ComboBox1->count(); ++i)
      titles.push_back(d.ComboBox1->itemText(i).toStdString());
    textShown = d.Edit1->text().toStdString();
    okBeforePick = d.OKBtn->isEnabled();
    d.ComboBox1->setCurrentIndex(1);
    d.OKBtn->click();
  });
  MarkupCmds().Tag_intLink_Btn->click();
  EXPECT_EQ(titles, (std::vector<std::string>{"Home", "Page A", "Page B"}));
  EXPECT_EQ(textShown, "Page A");  // the box opens with the selection
  EXPECT_FALSE(okBeforePick);
  EXPECT_EQ(Shown(), Marked("see <a href=\"A.HTM\">Page A</a>^ here"));

  // A page in a folder above the linked one, an image typed as a full DOS path.
  Edit("^");
  Script().RunForm("Tag_int_dlg", [&](QDialog&) {
    TTag_int_dlg& d = MarkupCmds().Tag_int_dlg();
    EXPECT_EQ(d.ComboBox1->currentIndex(), -1);  // no choice left from the last use
    d.ComboBox1->setCurrentIndex(2);
    d.ImageFile.ImgSrc->setText("D:\\WEB\\PICS\\B.GIF");
    d.OKBtn->click();
  });
  MarkupCmds().Tag_intLink_Btn->click();
  EXPECT_EQ(Shown().text, "<a href=\"B.HTM\"><img src=\"PICS/B.GIF\"></a>");
}

// In a UTF-8 page the boxes show the selection's characters, and what they give goes in as
// UTF-8: the selected word is replaced whole by its link.
TEST_F(TLinkTags, LinksInAUtf8PageAreUtf8) {
  const std::string head = "<meta charset=utf-8>";
  Edit(head + "{caf\xC3\xA9} x");
  QString shown;
  Script().RunForm("Tag_int_dlg", [&](QDialog&) {
    TTag_int_dlg& d = MarkupCmds().Tag_int_dlg();
    shown = d.Edit1->text();
    d.ComboBox1->setCurrentIndex(1);
    d.OKBtn->click();
  });
  MarkupCmds().Tag_intLink_Btn->click();
  EXPECT_EQ(shown, QString::fromUtf8("caf\u00E9"));
  EXPECT_EQ(Shown(), Marked(head + "<a href=\"A.HTM\">caf\xC3\xA9</a>^ x"));

  Edit(head + "^");
  Script().RunForm("P2LineDlg", [&](QDialog&) {
    MarkupCmds().P2LineDlg().Edit1->setText(QStringLiteral("http://e.org/"));
    MarkupCmds().P2LineDlg().Edit2->setText(QString::fromUtf8("men\u00FC \u2013 \u4E2D"));
    MarkupCmds().P2LineDlg().OKBtn->click();
  });
  MarkupCmds().Tag_extLink_Btn->click();
  EXPECT_EQ(Shown().text, head + "<a href=\"http://e.org/\">men\xC3\xBC \xE2\x80\x93 &#20013;</a>");
}

TEST_F(TLinkTags, Images) {
  struct TCase {
    TFill fill;  // image box, alternate text
    const char* width;
    const char* height;
    const char* border;
    int align;
    const char* tag;
  };
  const TCase cases[] = {
      {{nullptr, nullptr, nullptr, "D:\\WEB\\PICS\\A.GIF"},
       "",
       "",
       nullptr,
       -1,
       "<img src=\"PICS/A.GIF\" align=bottom>"},
      // image, alternate text, width and height stay; the border is "0" again
      {{}, nullptr, nullptr, nullptr, 0, "<img src=\"PICS/A.GIF\" align=top>"},
      {{"a.gif", "a b  c"},
       "10",
       "",
       "2",
       1,
       "<img src=\"a.gif\" align=middle width=10 border=2 alt=\"a b  c\">"},
      {{"pics/a.gif"},
       nullptr,
       "7",
       "",
       -1,
       "<img src=\"pics/a.gif\" align=bottom width=10 height=7 alt=\"a b  c\">"},
      {{"http://x/a.gif", ""}, "", "", nullptr, -1, "<img src=\"http://x/a.gif\" align=bottom>"},
      {{nullptr, nullptr, nullptr, "Z:\\srv\\art\\x.gif"},
       nullptr,
       nullptr,
       nullptr,
       -1,
       "<img src=\"FILE:///srv/art/x.gif\" align=bottom>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.tag);
    Edit("[{sel}]");
    std::string border;
    int align = -1;
    if (c.fill.pick) Script().PickFile(c.fill.pick);
    Script().RunForm("Tag_img_dlg", [&](QDialog&) {
      TTag_img_dlg& d = MarkupCmds().Tag_img_dlg();
      border = d.b->text().toStdString();
      align = d.align->checkedId();
      Type(d.ImageFile.ImgSrc, c.fill.first);
      Type(d.alt, c.fill.second);
      Type(d.w, c.width);
      Type(d.h, c.height);
      Type(d.b, c.border);
      if (c.align >= 0) d.align->button(c.align)->click();
      if (c.fill.pick) d.ImageFile.FileBtn->click();
      d.OKBtn->click();
    });
    MarkupCmds().Tag_img_BtnClick->click();
    const std::string tag = c.tag;
    EXPECT_EQ(Shown(), (TState{"[" + tag + "sel]", static_cast<int>(1 + tag.size()), 3}));
    EXPECT_EQ(border, "0");
    EXPECT_EQ(align, 2);
  }
  EXPECT_TRUE(LinkBoxHolds("FILE:///srv/art/x.gif"));
}

// What the user typed or picked goes into the attributes as text: quotes, "<" and "&" as
// references, so the markup stays whole, and the picture is still found by the link box.
TEST_F(TLinkTags, TypedTextsAreEscapedInTheirAttributes) {
  drive.Write("WEB\\PICS\\R&D.GIF", "GIF89a");
  Edit("^");
  Script().PickFile("D:\\WEB\\PICS\\R&D.GIF");
  Script().RunForm("Tag_img_dlg", [&](QDialog&) {
    TTag_img_dlg& d = MarkupCmds().Tag_img_dlg();
    d.alt->setText(QStringLiteral("Alt \"q\" <x>"));
    d.ImageFile.FileBtn->click();
    d.OKBtn->click();
  });
  MarkupCmds().Tag_img_BtnClick->click();
  EXPECT_EQ(form->Memo1->GetText(),
            "<img src=\"PICS/R&amp;D.GIF\" align=bottom alt=\"Alt &quot;q&quot; &lt;x>\">");
  ASSERT_EQ(form->LinkBox->Count(), 1);
  EXPECT_EQ(form->LinkBox->Text(0), "PICS/R&amp;D.GIF");
  EXPECT_EQ(form->LinkBox->ObjectAs<TLinkItem>(0), LinkGlyphs[lkImageOk]);
}

// A tag put in and taken out again with Ctrl+Z: the undone text is what the page keeps and what
// is written back when another page is shown, though the undo led back to the text last saved.
TEST_F(TLinkTags, UndoneTagIsNotKeptByThePage) {
  const std::string before = form->Memo1->GetText();
  Script().PickFile("D:\\WEB\\A.HTM");
  MarkupCmds().Tag_file_BtnClick->click();
  ASSERT_NE(form->Memo1->GetText(), before);
  QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(form->Memo1->GetText(), before);
  Project->GoToPage("Page A");
  Project->GoToPage("Home");
  EXPECT_EQ(form->Memo1->GetText(), before);
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), before);
}

TEST_F(TLinkTags, MailLinkToTheProjectUsersAddress) {
  Edit("{write to me}!");
  std::string caption, label, shown;
  Script().RunForm("PLineDlg", [&](QDialog&) {
    TPLineDlg& p = PLineDlg();
    caption = p.windowTitle().toStdString();
    label = p.Label1->text().toStdString();
    shown = p.Text();
    p.OKBtn->click();
  });
  MarkupCmds().Tag_mail_BtnClick->click();
  EXPECT_EQ(caption, "eMail Link");
  EXPECT_EQ(label, "Text for eMail link");
  EXPECT_EQ(shown, "write to me");
  EXPECT_EQ(Shown(), Marked("<a href=\"mailto:ann@example.org\">write to me</a>^!"));

  Edit("{x}");
  Script().RunForm("PLineDlg", [&](QDialog&) {
    PLineDlg().Edit1->setText("mail");
    PLineDlg().OKBtn->click();
  });
  MarkupCmds().Tag_mail_BtnClick->click();
  EXPECT_EQ(Shown(), Marked("<a href=\"mailto:ann@example.org\">mail</a>{x}"));
}

// Without an address for the project's user the mail link says so and puts nothing in.
TEST_F(TLinkTags, MailLinkWithoutAnAddressSaysSo) {
  Global->UserRec(1).Email.clear();
  Edit("{write}");
  MarkupCmds().Tag_mail_BtnClick->click();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{
                "The project's user has no e-mail address.\r\nEnter it under Options/User."});
  EXPECT_EQ(Shown(), Marked("{write}"));
  EXPECT_FALSE(form->Memo1->GetModified());
}

TEST_F(TLinkTags, FileNamesAsSeenFromThePage) {
  const std::pair<const char*, const char*> cases[] = {
      {"D:\\WEB\\PICS\\A.GIF", "\"PICS/A.GIF\""},
      {"D:\\WEB\\B.HTM", "\"B.HTM\""},
      {"D:\\ART\\C.GIF", "\"FILE:///D|/ART/C.GIF\""},
  };
  for (const auto& [file, inserted] : cases) {
    Edit("[{sel}]");
    Script().PickFile(file);
    MarkupCmds().Tag_file_BtnClick->click();
    const std::string s = inserted;
    EXPECT_EQ(Shown(), (TState{"[" + s + "sel]", static_cast<int>(1 + s.size()), 3}));
  }
  EXPECT_EQ(Script().asked.back().file.filter, kPictureFilter);
  EXPECT_EQ(Script().asked.back().file.title, "Select File");

  Edit("^<img src=\"new.gif\">");
  Script().CancelFile();
  MarkupCmds().Tag_file_BtnClick->click();
  EXPECT_EQ(Shown(), (TState{"<img src=\"new.gif\">", 0, 0}));
  EXPECT_TRUE(LinkBoxHolds("new.gif"));  // the page took the editor's text all the same
}

// A selection longer than a short string is compared and replaced whole.
TEST_F(TLinkTags, LongSelectionBecomesOneClosedLink) {
  const std::string long300(300, 'w');
  Edit("<p>{" + long300 + "}</p>");
  Script().RunForm("P2LineDlg", [&](QDialog&) {
    MarkupCmds().P2LineDlg().Edit2->setText(QString::fromStdString(long300));
    MarkupCmds().P2LineDlg().OKBtn->click();
  });
  MarkupCmds().Tag_extLink_Btn->click();
  const std::string text = Shown().text;
  EXPECT_EQ(text, "<p><a href=\"http://\">" + long300 + "</a></p>");
}

TEST_F(TLinkTags, TagThatWouldOverflowThePageLeavesItUnchanged) {
  const std::string big(TMemo::kMaxText - 30, 'x');
  Edit(TState{big, 5, 0});
  Script().RunForm("P2LineDlg", [&](QDialog&) {
    MarkupCmds().P2LineDlg().Edit2->setText(QString(40, QLatin1Char('t')));
    MarkupCmds().P2LineDlg().OKBtn->click();
  });
  MarkupCmds().Tag_extLink_Btn->click();
  EXPECT_EQ(Shown(), (TState{big, 5, 0}));
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_EQ(Script().Messages()[0], EIntOverflow().what());
}

TEST_F(TLinkTags, NothingHappensWithoutTheEditorsFocus) {
  form->LinkBox->setFocus();
  Edit("a^bc");
  for (QToolButton* b :
       {MarkupCmds().Tag_extLink_Btn, MarkupCmds().Tag_intLink_Btn, MarkupCmds().Tag_img_BtnClick,
        MarkupCmds().Tag_mail_BtnClick, MarkupCmds().Tag_file_BtnClick})
    b->click();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>(5, "Click on the editor box to set the cursor there.\r\n"));
  EXPECT_EQ(Shown(), (TState{"abc", 1, 0}));
}

TEST_F(TLinkTags, ButtonsOfTheListsAndLinksPages) {
  struct TCase {
    QToolButton* button;
    int page;
    const char* hint;
  };
  const TCase cases[] = {
      {MarkupCmds().UnOrderedListBtn, 3, "Unordered List"},
      {MarkupCmds().OrderedListBtn, 3, "Ordered List"},
      {MarkupCmds().Tag_extLink_Btn, 4, "External Link"},
      {MarkupCmds().Tag_intLink_Btn, 4, "Internal Link"},
      {MarkupCmds().Tag_img_BtnClick, 4, "Image"},
      {MarkupCmds().Tag_mail_BtnClick, 4, "Mail Link"},
      {MarkupCmds().Tag_file_BtnClick, 4, "Filename"},
      {MarkupCmds().BGround, 4, "Background"},
  };
  int previous = -1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.hint);
    EXPECT_EQ(c.button->parentWidget(), form->Notebook1->widget(c.page));
    EXPECT_EQ(c.button->toolTip().toStdString(), c.hint);
    EXPECT_FALSE(c.button->icon().isNull());
    EXPECT_TRUE(c.button->isEnabled());
    EXPECT_EQ(c.button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(c.button->size(), QSize(25, 25));
    if (c.page == 4) {  // left to right in this order
      const int at = form->Notebook1->widget(4)->layout()->indexOf(c.button);
      EXPECT_GT(at, previous);
      previous = at;
    }
  }
}

TEST_F(TLinkTags, DialogsCarryTheirCaptionsAndFrames) {
  struct TCase {
    QDialog* dialog;
    const char* caption;
    std::vector<std::string> labels;
  };
  const TCase cases[] = {
      {&MarkupCmds().P2LineDlg(), "External Link", {"URL", "Text", "Image File"}},
      {&MarkupCmds().Tag_int_dlg(), "Internal Link", {"Linked page:", "Text", "Image File:"}},
      {&MarkupCmds().Tag_img_dlg(),
       "Image File",
       {"Image File:", "Alternate Text", "Width", "Height", "Border"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.dialog->windowTitle().toStdString(), c.caption);
    EXPECT_FALSE(c.dialog->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(c.dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
    std::vector<std::string> labels;
    for (QLabel* l : c.dialog->findChildren<QLabel*>()) {
      labels.push_back(Caption(l->text()));
      EXPECT_NE(l->buddy(), nullptr) << labels.back();
    }
    EXPECT_EQ(labels, c.labels);
  }
  std::vector<std::string> items;
  for (QAbstractButton* b : MarkupCmds().Tag_img_dlg().align->buttons())
    items.push_back(Caption(b->text()));
  EXPECT_EQ(items, (std::vector<std::string>{"Top", "Middle", "Bottom"}));
  EXPECT_EQ(MarkupCmds().Tag_img_dlg().findChild<QGroupBox*>("align")->title(), "Text  Alignment");
  EXPECT_EQ(MarkupCmds().Tag_img_dlg().b->text(), "0");
}

}  // namespace

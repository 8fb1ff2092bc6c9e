// The horizontal rule, the lists and the page background, through the real window and the
// scripted dialogs.
#include <QButtonGroup>
#include <QColorDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "markup/Backgrd.h"
#include "markup/List.h"
#include "markup/Tag_hr.h"
#include "platform/core/errors.h"
#include "tests/markup/tagfixture.h"
#include "tests/uisupport/realmodal.h"

namespace {

using TBlockTags = TTagTest;

// One dialog object serves all the cases, and each case builds on what the one before left in it,
// so their order matters. The third case touches nothing and still gives left alignment and 50%.
TEST_F(TBlockTags, RulesStartFromTheLastValues) {
  struct TCase {
    std::function<void(TTag_Hr_Dlg&)> change;
    const char* tag;
  };
  // A value equal to the dialog's start value (100 percent, height 2, centred) leaves no attribute
  // in the tag, so the first case gives a bare hr.
  const TCase cases[] = {
      {[](TTag_Hr_Dlg&) {}, "<hr>"},
      {[](TTag_Hr_Dlg& d) {
         // Percent is still chosen from the start, so 50 is written as 50%.
         d.L->setText("50");
         d.align->button(0)->click();
       },
       "<hr align=left width=50%>"},
      {[](TTag_Hr_Dlg&) {}, "<hr align=left width=50%>"},
      {[](TTag_Hr_Dlg& d) {
         // The same figure 100 is left out as a percentage but written as a plain width, because
         // only 100 percent is the start value.
         d.UnitRadio->click();
         d.L->setText("100");
         d.align->button(2)->click();
       },
       "<hr align=right width=100>"},
      {[](TTag_Hr_Dlg& d) {
         // The default button drops the right alignment and the width of 100 left by the case
         // before, so only the height typed after it shows in the tag.
         d.Button1->click();
         d.H->setText("5");
       },
       "<hr size=5>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.tag);
    Edit("[{sel}]");
    // The script has to be set before the command runs: the command opens the dialog and comes
    // back only when it is closed, and the callback acts in between.
    Script().RunForm("Tag_Hr_Dlg", [&](QDialog&) {
      c.change(MarkupCmds().Tag_Hr_Dlg());
      MarkupCmds().Tag_Hr_Dlg().OKBtn->click();
    });
    MarkupCmds().Tag_hr_BtnClick();
    // The tag goes in front of the selection, which stays selected. For the bare hr tag the
    // selection start moves from 1 to 5 and its length stays 3.
    EXPECT_EQ(Shown(), Marked(std::string("[").append(c.tag).append("{sel}]")));
  }
  // The two unit buttons must exclude each other. Clicking works on the dialog even while it is
  // not shown.
  TTag_Hr_Dlg& d = MarkupCmds().Tag_Hr_Dlg();
  d.UnitRadio->click();
  EXPECT_FALSE(d.PercentRadio->isChecked());
  d.PercentRadio->click();
  EXPECT_FALSE(d.UnitRadio->isChecked());

  // Cancel must keep the selection as well as the text, so the whole state is compared.
  Edit("[{sel}]");
  Script().RunForm("Tag_Hr_Dlg", [&](QDialog&) { MarkupCmds().Tag_Hr_Dlg().CancelBtn->click(); });
  MarkupCmds().Tag_hr_BtnClick();
  EXPECT_EQ(Shown(), Marked("[{sel}]"));
}

// The list editor's entries become Entries: cleared, then added one by one.
void Fill(TListDlg& d, const std::vector<std::string>& entries) {
  // The dialog keeps its entries from one use to the next, so without this the entries of an
  // earlier case would come first in the list.
  d.ClearBtn->click();
  for (const std::string& e : entries) {
    // An empty text is added as an entry too; it is not skipped.
    d.Edit1->setText(QString::fromStdString(e));
    d.AddBtn->click();
  }
}

TEST_F(TBlockTags, ListsGoOnLinesOfTheirOwnBelowTheCaretsLine) {
  const std::string wrapped(3000, 'w');  // one text line the pane shows over many
  struct TCase {
    QToolButton* button;
    std::vector<std::string> entries;
    std::string before;
    std::string after;
  };
  // The list goes below the line where the selection ends, and the caret ends at the selection's
  // old start: in the third case it drops to 0 while the list follows the line "bc". Line breaks
  // follow the page, so the page with bare "\n" gets "\n", and a page with no break gets "\r\n".
  // On a last line without a break, one is put before the list and none after it. Entries go in as
  // markup, not escaped.
  const TCase cases[] = {
      {MarkupCmds().UnOrderedListBtn,
       {"one", "two"},
       "<p>ab^cd</p>\r\nnext",
       "<p>ab^cd</p>\r\n<ul>\r\n  <li> one\r\n  <li> two\r\n</ul>\r\nnext"},
      {MarkupCmds().OrderedListBtn, {}, "x^", "x^\r\n<ol>\r\n</ol>"},
      {MarkupCmds().UnOrderedListBtn,
       {"<a href=\"l.htm\">l</a>"},
       "{a\r\nb}c\r\nd",
       "^a\r\nbc\r\n<ul>\r\n  <li> <a href=\"l.htm\">l</a>\r\n</ul>\r\nd"},
      {MarkupCmds().OrderedListBtn, {"1"}, "a^b\nc\n", "a^b\n<ol>\n  <li> 1\n</ol>\nc\n"},
      {MarkupCmds().OrderedListBtn,
       {"1"},
       "a^" + wrapped + "\r\nz",
       "a^" + wrapped + "\r\n<ol>\r\n  <li> 1\r\n</ol>\r\nz"},
  };
  for (const TCase& c : cases) {
    // Cut short because the last case holds a line of 3000 characters.
    SCOPED_TRACE(c.after.substr(0, 60));
    Edit(c.before);
    Script().RunForm("ListDlg", [&](QDialog&) {
      Fill(MarkupCmds().ListDlg(), c.entries);
      MarkupCmds().ListDlg().OKBtn->click();
    });
    c.button->click();
    EXPECT_EQ(Shown(), Marked(c.after));
  }
  Edit("^");
  Script().RunForm("ListDlg", [&](QDialog&) {
    Fill(MarkupCmds().ListDlg(), {"<a href=\"l.htm\">l</a>"});
    MarkupCmds().ListDlg().OKBtn->click();
  });
  MarkupCmds().UnOrderedListBtn->click();
  EXPECT_TRUE(LinkBoxHolds("l.htm"));  // entries may hold links: the link box follows
}

TEST_F(TBlockTags, ListThatWouldOverflowLeavesThePageAndNoMarker) {
  // Only 20 characters are free, while the list needs 51: 8 for the break and opening line, 12, 12
  // and 14 for the entries, 5 for the closing tag. The opening line and first entry would just
  // fit, so putting the list in piece by piece would leave a part of it behind.
  const std::string big(TMemo::kMaxText - 20, 'x');
  Edit(TState{big, 7, 3});
  Script().RunForm("ListDlg", [&](QDialog&) {
    Fill(MarkupCmds().ListDlg(), {"one", "two", "three"});
    MarkupCmds().ListDlg().OKBtn->click();
  });
  MarkupCmds().UnOrderedListBtn->click();
  EXPECT_EQ(Shown(), (TState{big, 7, 3}));
  // Comparing the whole vector also proves that the overflow is reported once and nothing else is
  // said.
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{EIntOverflow().what()});
}

TEST_F(TBlockTags, ListEditorAddsDeletesClearsAndMovesEntries) {
  TListDlg& d = MarkupCmds().ListDlg();
  Fill(d, {"one", "", "three"});
  EXPECT_EQ(d.Entries(), (std::vector<std::string>{"one", "", "three"}));
  // Adding empties the text box, ready for the next entry.
  EXPECT_TRUE(d.Edit1->text().isEmpty());

  d.ListBox1->SetItemIndex(0);
  d.SpinUp->click();  // the first cannot go up
  d.ListBox1->SetItemIndex(2);
  d.SpinDown->click();  // nor the last down
  EXPECT_EQ(d.Entries(), (std::vector<std::string>{"one", "", "three"}));
  // The refused move down left the third entry selected, so this swaps it with the empty one
  // above.
  d.SpinUp->click();
  EXPECT_EQ(d.Entries(), (std::vector<std::string>{"one", "three", ""}));
  // The selection travels with the moved entry, which is why the next click on SpinDown brings the
  // same entry back without selecting it again.
  EXPECT_EQ(d.ListBox1->ItemIndex(), 1);
  d.SpinDown->click();
  EXPECT_EQ(d.Entries(), (std::vector<std::string>{"one", "", "three"}));
  EXPECT_EQ(d.ListBox1->ItemIndex(), 2);

  d.DelBtn->click();  // the last: the new last is selected
  EXPECT_EQ(d.Entries(), (std::vector<std::string>{"one", ""}));
  EXPECT_EQ(d.ListBox1->ItemIndex(), 1);
  d.ListBox1->SetItemIndex(0);
  d.DelBtn->click();  // the entry now in its place is selected
  EXPECT_EQ(d.Entries(), (std::vector<std::string>{""}));
  EXPECT_EQ(d.ListBox1->ItemIndex(), 0);

  // Enter in the text box adds; the last seven entries stay in view.
  d.ClearBtn->click();
  EXPECT_TRUE(d.Entries().empty());
  // The dialog is really shown here, since the check of the visible rows needs a list that has
  // been laid out.
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  for (int i = 0; i < 10; ++i) {
    d.Edit1->setText(QString::number(i));
    QTest::keyClick(d.Edit1, Qt::Key_Return);
  }
  EXPECT_EQ(d.Entries().size(), 10u);
  // With ten entries, row 3 at the top means that rows 3 to 9 are the seven in view.
  EXPECT_EQ(d.ListBox1->indexAt(QPoint(2, 2)).row(), 3);
  d.hide();
}

// Every button and box of the list editor has an access key of its own: Enter adds an entry,
// so OK is reached with Alt+O (the keys themselves in tests/x11/test_mainkeys.cpp).
TEST_F(TBlockTags, ListEditorButtonsHaveAccessKeysOfTheirOwn) {
  const TListDlg& d = MarkupCmds().ListDlg();
  std::vector<QString> keys;
  // Buttons without a text are passed over and do not count among the seven. For "&OK" the
  // mnemonic is Alt+O; a caption without a mark gives an empty key, which is collected all the
  // same and fails below.
  for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
    if (!b->text().isEmpty()) keys.push_back(QKeySequence::mnemonic(b->text()).toString());
  // A label's access key works only through its buddy, the control that gets the focus, so labels
  // without one are left out.
  for (const QLabel* l : d.findChildren<QLabel*>())
    if (l->buddy()) keys.push_back(QKeySequence::mnemonic(l->text()).toString());
  EXPECT_EQ(keys.size(), 7u);  // Add, Delete, Clear, OK, Cancel, Help and Text
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_FALSE(keys[i].isEmpty()) << i;
    // Comparing with the earlier keys only checks each pair once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(keys[i], keys[j]) << keys[i].toStdString();
  }
  EXPECT_EQ(d.OKBtn->text(), "&OK");
}

// Cancel gives up the insertion but not the entries typed, so the second run, which only presses
// OK, still inserts "kept".
TEST_F(TBlockTags, ListEntriesStayFromOneUseToTheNext) {
  Edit("a^");
  Script().RunForm("ListDlg", [&](QDialog&) {
    Fill(MarkupCmds().ListDlg(), {"kept"});
    MarkupCmds().ListDlg().CancelBtn->click();
  });
  MarkupCmds().OrderedListBtn->click();
  EXPECT_EQ(Shown(), Marked("a^"));
  Script().RunForm("ListDlg", [&](QDialog&) { MarkupCmds().ListDlg().OKBtn->click(); });
  MarkupCmds().OrderedListBtn->click();
  EXPECT_EQ(Shown(), Marked("a^\r\n<ol>\r\n  <li> kept\r\n</ol>"));
}

// What the user does in the background dialog: colours picked for the background, text and
// links (0xFFFFFFFF: not picked), an image chosen by browsing or typed, the Default button.
struct TBackChoice {
  // Colours hold red in the lowest byte and blue in the third: 0x0080FF is written to the page as
  // #FF8000. The mark for "not picked" has its top byte set and so matches no colour used here.
  TColorRef back = 0xFFFFFFFF, text = 0xFFFFFFFF, link = 0xFFFFFFFF;
  const char* pick = nullptr;
  // Null leaves the image box as it opened, while an empty string clears it and so removes the
  // BACKGROUND attribute.
  const char* typed = nullptr;
  bool defaults = false;
};

// The dialog opens at the page's image and colours; only what the user changed or cleared
// changes, everything else of the BODY tag stays as the page wrote it.
TEST_F(TBlockTags, BackgroundRewritesTheBodyTag) {
  // Its attribute is longer than 255 characters and stands on a line of its own, to show that the
  // value is kept whole while the line breaks between the attributes become single spaces.
  const std::string long300(300, 'x');
  const TColorRef none = 0xFFFFFFFF;
  struct TCase {
    const char* name;
    std::string before;
    TBackChoice choice;
    std::string after;
    // A colour the page does not give is shown as silver, black or blue. Names and values without
    // "#" are read too: wheat opens as 0xB3DEF5 and 00f as 0xFF0000.
    std::vector<TColorRef> opened;  // background, text, link as the dialog shows them
    const char* image = "";         // the image box as it opens
  };
  // A rewritten tag gets its name in capitals and the new attributes first, in the order
  // BACKGROUND, TEXT, LINK, BGCOLOR; those kept follow with their own spelling and quotes. When
  // nothing changes, the tag is not rewritten at all and stays in lower case.
  const TCase cases[] = {
      {"untouched",
       "<html><body bgcolor=\"#ffffff\">\r\nx^</body>",
       {},
       "<html><body bgcolor=\"#ffffff\">\r\nx^</body>",
       {0xFFFFFF, kBlack, kBlue}},
      {"image and link on a page with colours",
       "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" onload=\"x()\">^",
       {none, none, 0x0080FF, nullptr, "PICS/LOGO.PNG"},
       "<BODY BACKGROUND=\"PICS/LOGO.PNG\" LINK=\"#FF8000\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" "
       "onload=\"x()\">^",
       {0xFFFFFF, kBlack, kBlue}},
      {"colours",
       "<BODY>^",
       {0xCCFFFF, 0x0000FF, 0x00FF00},
       "<BODY TEXT=\"#FF0000\" LINK=\"#00FF00\" BGCOLOR=\"#FFFFCC\">^",
       {kSilver, kBlack, kBlue}},
      {"default clears the colours only",
       "^<body onload=\"go()\" bgcolor=red class='c' text='#000' background=b.gif>",
       {.defaults = true},
       "^<BODY onload=\"go()\" class='c' background=b.gif>",
       {0x0000FF, kBlack, kBlue},
       "b.gif"},
      {"emptied image box",
       "<body background=\"a&amp;b.gif\" link=00f>",
       {.typed = ""},
       "<BODY link=00f>",
       {kSilver, kBlack, 0xFF0000},
       "a&b.gif"},
      {"long over lines",
       "<body\r\nonload=\"" + long300 + "\"\r\nlink=\"#00f\">^",
       {0xCCFFFF},
       "<BODY BGCOLOR=\"#FFFFCC\" onload=\"" + long300 + "\" link=\"#00f\">^",
       {kSilver, kBlack, 0xFF0000}},
      {"picked image",
       "<body text=wheat>",
       {.pick = "D:\\WEB\\PICS\\BG.GIF"},
       "<BODY BACKGROUND=\"PICS/BG.GIF\" text=wheat>",
       {kSilver, 0xB3DEF5, kBlue}},
      {"typed image",
       "<body>",
       {.typed = "bg.gif"},
       "<BODY BACKGROUND=\"bg.gif\">",
       {kSilver, kBlack, kBlue}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Edit(c.before);
    // The answers are used up in the order they are given here, so it must match the order of the
    // button clicks in the callback: background, text, links.
    for (TColorRef col : {c.choice.back, c.choice.text, c.choice.link})
      if (col != none) Script().PickColor(col);
    if (c.choice.pick) Script().PickFile(c.choice.pick);
    std::vector<TColorRef> shownColors;
    std::string shownImage;
    Script().RunForm("BackDlg", [&](QDialog&) {
      TBackDlg& d = MarkupCmds().BackDlg();
      // Read before any button is clicked, as the clicks below change these very values.
      shownColors = {d.BackColor, d.TextColor, d.LinkColor};
      shownImage = d.ImageFile.ImgSrc->text().toStdString();
      if (c.choice.back != none) d.BBtn->click();
      if (c.choice.text != none) d.TBtn->click();
      if (c.choice.link != none) d.LBtn->click();
      if (c.choice.defaults) d.BitBtn2->click();
      if (c.choice.pick) d.ImageFile.FileBtn->click();
      // Tests for null only, so the empty string of the "emptied image box" case gets through and
      // clears the box.
      if (c.choice.typed) d.ImageFile.ImgSrc->setText(c.choice.typed);
      d.OKBtn->click();
    });
    MarkupCmds().BGround->click();
    EXPECT_EQ(Shown(), Marked(c.after));
    // Pressing OK without a change must not mark the page as modified.
    EXPECT_EQ(form->Memo1->GetModified(), c.before != c.after);
    EXPECT_EQ(shownColors, c.opened);
    EXPECT_EQ(shownImage, c.image);
  }
  // Each colour dialog opens at the colour shown for it.
  std::vector<TColorRef> offered;
  // The script's record runs over all the cases, so this list joins the colour dialogs of the
  // whole loop.
  for (const TAsked& a : Script().asked)
    if (a.kind == TAskKind::Color) offered.push_back(a.color);
  // Five dialogs were opened: blue for the link of the second case, silver, black and blue for the
  // "colours" case, and silver for the background of the long tag.
  EXPECT_EQ(offered, (std::vector<TColorRef>{kBlue, kSilver, kBlack, kBlue, kSilver}));
  EXPECT_TRUE(LinkBoxHolds("bg.gif"));

  // The change is saved like an edit.
  ASSERT_TRUE(Project->SaveCurrentPage());
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), "<BODY BACKGROUND=\"bg.gif\">");
}

TEST_F(TBlockTags, BackgroundLeavesAPageWithoutBodyTagAndCancelAlone) {
  // True presses OK on a page without a BODY tag, false presses Cancel on a page that has one.
  for (const bool ok : {true, false}) {
    Edit(ok ? "<html>no body^</html>" : "<body>^");
    Script().RunForm("BackDlg", [&](QDialog&) {
      ok ? MarkupCmds().BackDlg().OKBtn->click() : MarkupCmds().BackDlg().CancelBtn->click();
    });
    MarkupCmds().BGround->click();
    EXPECT_EQ(Shown(), Marked(ok ? "<html>no body^</html>" : "<body>^"));
    EXPECT_FALSE(form->Memo1->GetModified());
  }
}

TEST_F(TBlockTags, BackgroundDefaultButtonResetsTheColoursOnly) {
  // The dialog is used directly, without the command that would load a page's values, so the
  // colours begin at the defaults.
  TBackDlg& d = MarkupCmds().BackDlg();
  Script().PickColor(0x123456);
  d.TBtn->click();
  d.ImageFile.ImgSrc->setText("a.gif");
  Script().CancelColor();
  d.LBtn->click();  // a cancelled choice changes nothing
  EXPECT_EQ(d.TextColor, 0x123456u);
  EXPECT_EQ(d.LinkColor, kBlue);
  // The sample label shows the picked colour at once. 0x123456 has red 0x56, green 0x34 and blue
  // 0x12.
  EXPECT_EQ(d.TxtLbl->palette().color(QPalette::WindowText), QColor(0x56, 0x34, 0x12));
  d.BitBtn2->click();
  EXPECT_EQ(d.TextColor, kBlack);
  EXPECT_EQ(d.TxtLbl->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(d.LnkLbl->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(d.ImageFile.ImgSrc->text(), "a.gif");
}

TEST_F(TBlockTags, DialogsCarryTheirCaptionsAndFrames) {
  struct TCase {
    QDialog* dialog;
    const char* caption;
    std::vector<std::string> texts;  // labels, group titles and buttons, in the order made
  };
  const TCase cases[] = {
      {&MarkupCmds().Tag_Hr_Dlg(),
       "Horizontal Rule",
       {"Dimensions", "Length", "Height", "Percent", "Units", "Alignment", "Left", "Center",
        "Right", "Default", "OK", "Cancel", "Help"}},
      {&MarkupCmds().ListDlg(),
       "List Editor",
       {"Add", "Delete", "Clear", "Text", "OK", "Cancel", "Help"}},
      {&MarkupCmds().BackDlg(),
       "Background",
       {"This is normal text", "This is a link", "Background Image File:", "Colors",
        "Sample:", "Browse...", "Background", "Text", "Links", "Default", "OK", "Cancel", "Help"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.dialog->windowTitle().toStdString(), c.caption);
    EXPECT_FALSE(c.dialog->windowFlags() & Qt::WindowMinMaxButtonsHint);
    // With this constraint the layout holds the dialog at its preferred size, so the user cannot
    // resize it.
    EXPECT_EQ(c.dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
    std::vector<std::string> texts;
    // The search goes down through nested group boxes and panels. A label, a group box and a
    // button are unrelated classes, so no object is listed twice.
    for (QObject* o : c.dialog->findChildren<QObject*>()) {
      if (auto* l = qobject_cast<QLabel*>(o)) texts.push_back(Caption(l->text()));
      if (auto* g = qobject_cast<QGroupBox*>(o)) texts.push_back(Caption(g->title()));
      if (auto* b = qobject_cast<QAbstractButton*>(o); b && !b->text().isEmpty())
        texts.push_back(Caption(b->text()));
    }
    // Sorting makes the order of the captions irrelevant, but a missing, extra or doubled one
    // still fails.
    std::vector<std::string> sorted = texts, expected = c.texts;
    std::ranges::sort(sorted);
    std::ranges::sort(expected);
    EXPECT_EQ(sorted, expected);
  }
  TTag_Hr_Dlg& hr = MarkupCmds().Tag_Hr_Dlg();
  EXPECT_EQ(hr.L->text(), "100");
  EXPECT_EQ(hr.H->text(), "2");
  EXPECT_TRUE(hr.PercentRadio->isChecked());
  // Alignment button 1 is the centre; 0 is left and 2 is right.
  EXPECT_EQ(hr.align->checkedId(), 1);
  // Enter in the text box adds an entry because this is the default button.
  EXPECT_TRUE(MarkupCmds().ListDlg().AddBtn->isDefault());
}

// Without a page no command opens its dialog: the edit guard says why.
TEST(TBlockTagsWithoutPage, CommandsStopAtTheEditGuard) {
  // Declared before the program, so the drive is destroyed after it.
  TTestDrive drive;
  TZendrel zendrel("D:\\PRG\\zendrel");
  zendrel.Form.show();
  using M = TMarkupCommands;
  // The handlers are called directly as member functions, so the guard inside each one is tested,
  // whatever state its button is in.
  const std::vector<void (M::*)()> commands = {
      &M::Tag_hr_BtnClick,       &M::OrderedListBtnClick,    &M::UnOrderedListBtnClick,
      &M::BGroundClick,          &M::Tag_extLink_BtnClick,   &M::Tag_intLink_BtnClick,
      &M::Tag_img_BtnClickClick, &M::Tag_mail_BtnClickClick, &M::Tag_file_BtnClickClick,
  };
  for (auto command : commands) (zendrel.Markup.*command)();
  // One message for each command, and no more.
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>(commands.size(),
                                     "Load a project or select Page/New or Page/Add\r\n"));
  EXPECT_EQ(zendrel.Form.Memo1->GetText(), "");
}

// The real colour dialog gives the colour in the Windows layout, and the real modal run of a
// tag dialog shows it with its frame.
TEST_F(TBlockTags, RealColourDialogAndRealModalRun) {
  // This driver is a local object, so the scripted one must be installed again before the test
  // ends.
  TQtModalDriver real;
  InstallModalDriver(&real);
  // Has to be set before the click, which does not return until the dialog is closed.
  WhenModalOpens([](QWidget* w) {
    auto* dlg = qobject_cast<QColorDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->setCurrentColor(QColor(255, 255, 204));
    // Queued, so the dialog is accepted from its own event loop after this callback has returned.
    QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
  });
  MarkupCmds().BackDlg().BBtn->click();
  TColorRef chosen = MarkupCmds().BackDlg().BackColor;

  QString title;
  bool fixed = false;
  WhenModalOpens([&](QWidget* w) {
    title = w->windowTitle();
    // Equal smallest and largest sizes mean that the window cannot be resized.
    fixed = w->minimumSize() == w->maximumSize();
    QMetaObject::invokeMethod(MarkupCmds().Tag_Hr_Dlg().OKBtn, "click", Qt::QueuedConnection);
  });
  Edit("^");
  MarkupCmds().Tag_hr_BtnClick();
  // Put back before the checks.
  InstallModalDriver(&Script());
  // Red 255, green 255 and blue 204 (0xCC) give 0xCCFFFF, with blue in the higher byte.
  EXPECT_EQ(chosen, 0xCCFFFFu);
  EXPECT_EQ(title, "Horizontal Rule");
  EXPECT_TRUE(fixed);
  EXPECT_EQ(Shown(), Marked("<hr>^"));
}

// The real file dialog of the browse buttons, titled as its own, lists every picture a browser
// shows (in any letter case) under its first filter and gives a DOS path, written into the box
// as seen from the page.
TEST_F(TBlockTags, RealImageFileDialog) {
  // The text file is there to show that the first filter leaves it out.
  for (const char* name : {"WEB\\PICS\\BG.GIF", "WEB\\PICS\\LOGO.PNG", "WEB\\PICS\\a.webp",
                           "WEB\\PICS\\b.Jpeg", "WEB\\PICS\\note.txt"})
    drive.Write(name, "x");
  TQtModalDriver real;
  InstallModalDriver(&real);
  QStringList filters;
  QString title;
  QStringList listed;
  WhenModalOpens([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    filters = dlg->nameFilters();
    title = dlg->windowTitle();
    dlg->setDirectory(QString::fromStdString(drive.Host("WEB/PICS").string()));
    // Finds the list by the object name it has in Qt's own file dialog.
    auto* view = dlg->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    // The dialog's model reads the folder in the background, so the rows are not there at once.
    // All rows are then listed, so a fifth file would show up in the comparison.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 4; }));
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
      listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
    // The order is case-sensitive, with capitals before small letters, as the expected list below
    // has it.
    listed.sort();
    ChooseInFileDialog(*dlg, QString::fromStdString(drive.Host("WEB/PICS/BG.GIF").string()));
  });
  // The dialog is not opened by its command here, so the page that the image path is made relative
  // to has to be set by hand.
  MarkupCmds().BackDlg().PageFile = "D:\\WEB\\INDEX.HTM";
  MarkupCmds().BackDlg().ImageFile.FileBtn->click();
  InstallModalDriver(&Script());
  EXPECT_EQ(filters, (QStringList{"Web pictures (*.gif *.jpg *.jpeg *.png *.svg *.webp)",
                                  "GIF Image (*.gif)", "JPG Image (*.jpg)", "All files (*.*)"}));
  EXPECT_EQ(title, "Select Image");
  EXPECT_EQ(listed, (QStringList{"BG.GIF", "LOGO.PNG", "a.webp", "b.Jpeg"}));
  EXPECT_EQ(MarkupCmds().BackDlg().ImageFile.ImgSrc->text(), "PICS/BG.GIF");
}

}  // namespace

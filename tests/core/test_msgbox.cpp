#include <gtest/gtest.h>

#include "platform/core/msgbox.h"
#include "tests/support/msgrecorder.h"

TEST(MessageBox, ShowMsgIsTheTableTextALineBreakAndExtra) {
  TMsgRecorder rec;
  ShowMsg(20002, "D:\\WEB\\A.HTM");
  ShowMsg(20005, "");
  ASSERT_EQ(rec.messages.size(), 2u);
  EXPECT_EQ(rec.messages[0].text, "Could not read or create page\r\nD:\\WEB\\A.HTM");
  EXPECT_EQ(rec.messages[0].kind, TMsgKind::Plain);
  EXPECT_EQ(rec.messages[0].buttons, TMsgButtons::Ok);
  EXPECT_EQ(rec.messages[1].text, "No page selected\r\n");
}

TEST(MessageBox, ShowMsgTextIsAShortString) {
  TMsgRecorder rec;
  ShowMsg(20005, std::string(300, 'x'));
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0].text.size(), 255u);
}

TEST(MessageBox, HookAnswersAndBeeps) {
  {
    TMsgRecorder rec;
    rec.answers = {TMsgResult::Yes, TMsgResult::Cancel};
    EXPECT_EQ(MessageBox(TMsgKind::Confirm, TMsgButtons::YesNo, "Exit?"), TMsgResult::Yes);
    EXPECT_EQ(MessageBox(TMsgKind::Confirm, TMsgButtons::YesNoCancel, "Save?"), TMsgResult::Cancel);
    Beep();
    Beep();
    EXPECT_EQ(rec.beeps, 2);
    EXPECT_EQ(rec.messages[1].kind, TMsgKind::Confirm);
  }
  // Without a hook nothing is shown and the answer is the one that changes nothing.
  EXPECT_EQ(MessageBox(TMsgKind::Plain, TMsgButtons::Ok, "x"), TMsgResult::Ok);
  EXPECT_EQ(MessageBox(TMsgKind::Confirm, TMsgButtons::YesNo, "x"), TMsgResult::No);
  EXPECT_EQ(MessageBox(TMsgKind::Confirm, TMsgButtons::YesNoCancel, "x"), TMsgResult::Cancel);
  Beep();
}

TEST(MessageBox, ApplicationTitle) {
  SetApplicationTitle("Zendrel");
  EXPECT_EQ(ApplicationTitle(), "Zendrel");
}

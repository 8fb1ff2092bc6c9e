#include <gtest/gtest.h>

#include "platform/core/strtable.h"

TEST(StringTable, EveryGroupAndTheGaps) {
  struct Case {
    int id;
    const char* text;
  } cases[] = {
      {20001, "Click on the editor box to set the cursor there."},
      {20002, "Could not read or create page"},
      {20003, "Load a project or select Page/New or Page/Add"},
      {20004, "PubWiz not defined or invalid; Select Options/Programs"},
      {20005, "No page selected"},
      {20006, "No editor defined or invalid; Select Options/Programs"},
      {20007, "No web browser defined or invalid; Select Options/Programs"},
      {20008, "Duplicate filename! (exists in two different directories):"},
      {30000, "Headers"},
      {30001, "<h1>"},
      {30012, "</h6>"},
      {30020, "Blocks and Paragraphs"},
      {30021, "<p>"},
      {30040, "Divers"},
      {30041, "<!--"},
      {30042, "-->"},
      {30043, "<br>"},
      {30100, "Typographics"},
      {30101, "<strong>"},
      {30110, "</cite>"},
      {30117, "<samp>"},
      {30121, "<center>"},
      {30122, "</center>"},
      // Gaps: no entry gives the empty text.
      {0, ""},
      {20000, ""},
      {20009, ""},
      {30013, ""},
      {30022, ""},  // <p> has no closing text
      {30044, ""},  // nor has <br>
      {30099, ""},
      {30123, ""},
      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadStr(c.id), c.text) << c.id;
}

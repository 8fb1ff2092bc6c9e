#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/strlist.h"

namespace {

TStringList Make(std::initializer_list<const char*> items) {
  TStringList l;
  for (const char* s : items) l.Add(s);
  return l;
}

std::string Join(const TStringList& l) {
  std::string r;
  for (const ShortString& s : l) r += s.str() + ",";
  return r;
}

}  // namespace

TEST(StringList, MoveActsAsAListBoxDrag) {
  struct Case {
    std::size_t from, to;
    const char* after;
  } cases[] = {
      {0, 3, "b,c,d,a,"}, {3, 0, "d,a,b,c,"}, {1, 2, "a,c,b,d,"},
      {2, 1, "a,c,b,d,"}, {2, 2, "a,b,c,d,"},
  };
  for (const Case& c : cases) {
    TStringList l = Make({"a", "b", "c", "d"});
    l.Move(c.from, c.to);
    EXPECT_EQ(Join(l), c.after) << c.from << "->" << c.to;
  }
}

TEST(StringList, InsertDeleteExchange) {
  TStringList l = Make({"a", "b"});
  l.Insert(0, "x");
  l.Insert(3, "y");  // at Count: appends
  l.Insert(2, "m");
  EXPECT_EQ(Join(l), "x,a,m,b,y,");
  l.Delete(0);
  l.Delete(3);
  EXPECT_EQ(Join(l), "a,m,b,");
  l.Exchange(0, 2);
  EXPECT_EQ(Join(l), "b,m,a,");
}

TEST(StringList, IndexOutsideTheListRaises) {
  TStringList l = Make({"a", "b"});
  EXPECT_THROW(l.Insert(3, "x"), EListError);
  EXPECT_THROW(l.Delete(2), EListError);
  EXPECT_THROW(l.Move(0, 2), EListError);
  EXPECT_THROW(l.Move(5, 0), EListError);
  EXPECT_THROW(l.Exchange(1, 2), EListError);
  EXPECT_THROW((void)l[2], EListError);
  EXPECT_EQ(Join(l), "a,b,");  // left as it was
}

TEST(StringList, IndexOfIgnoresOnlyTheCaseOfAToZ) {
  TStringList l = Make({"Home", "\xC4pfel", "home", "Links"});
  EXPECT_EQ(l.IndexOf("HOME"), 0);  // the first of two equal entries
  EXPECT_EQ(l.IndexOf("links"), 3);
  EXPECT_EQ(l.IndexOf("\xC4PFEL"), 1);
  EXPECT_EQ(l.IndexOf("\xE4pfel"), -1);  // a-umlaut is not folded
  EXPECT_EQ(l.IndexOf("Hom"), -1);
  EXPECT_EQ(TStringList().IndexOf(""), -1);
}

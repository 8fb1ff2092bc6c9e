// List box entries, owner-drawn rows, mouse and key events, dragging; the header bar.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <vector>

#include "platform/core/errors.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "tests/uisupport/scripted.h"

namespace {

struct TShownList {
  explicit TShownList(const char* name) : list(nullptr, name) {
    list.resize(150, 200);
    for (const char* t : {"Home", "News", "Links\xE9"}) list.Add(t, &objects[list.Count()]);
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  QPoint RowCentre(int i) const { return list.visualItemRect(list.item(i)).center(); }
  int objects[3] = {};
  TListBox list;
};

}  // namespace

TEST(ListBox, EntriesCarryTextAndObject) {
  TShownList s("PageListBox");
  TListBox& l = s.list;
  EXPECT_EQ(l.Name(), "PageListBox");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Text(2), "Links\xE9");
  EXPECT_EQ(l.ObjectAs<int>(1), &s.objects[1]);
  EXPECT_EQ(l.ItemIndex(), -1);
  l.SetItemIndex(1);
  EXPECT_EQ(l.ItemIndex(), 1);
  l.SetItemIndex(-1);
  EXPECT_EQ(l.ItemIndex(), -1);

  l.Move(0, 2);
  EXPECT_EQ(l.Text(0), "News");
  EXPECT_EQ(l.Text(1), "Links\xE9");
  EXPECT_EQ(l.Text(2), "Home");
  EXPECT_EQ(l.Object(2), &s.objects[0]);
  EXPECT_THROW(l.Text(3), EZenError);
  EXPECT_THROW(l.Move(0, 3), EZenError);

  EXPECT_EQ(l.ItemAtPos(s.RowCentre(1), true), 1);
  const QPoint below(5, l.visualItemRect(l.item(2)).bottom() + 20);
  EXPECT_EQ(l.ItemAtPos(below, true), -1);
  EXPECT_EQ(l.ItemAtPos(below, false), 3);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(ListBox, OwnerDrawnRowsOfVariableHeight) {
  TShownList s("LinkBox");
  TListBox& l = s.list;
  EXPECT_EQ(l.visualItemRect(l.item(0)).height(), 15);
  std::vector<int> proposed;
  l.OnMeasureItem = [&](int index, int& h) {
    proposed.push_back(h);
    h = index == 1 ? 40 : 26;
  };
  struct Drawn {
    int index;
    QRect rect;
    bool selected;
    QColor brush;
  };
  std::vector<Drawn> drawn;
  l.OnDrawItem = [&](int index, QPainter& c, const QRect& r, bool selected) {
    drawn.push_back({index, r, selected, c.brush().color()});
    c.fillRect(r, c.brush());
  };
  l.SetOwnerDrawVariable(true);
  l.SetItemIndex(1);
  l.grab();
  ASSERT_FALSE(proposed.empty());
  EXPECT_EQ(proposed.front(), 15);
  EXPECT_EQ(l.visualItemRect(l.item(0)).height(), 26);
  EXPECT_EQ(l.visualItemRect(l.item(1)).height(), 40);
  ASSERT_GE(drawn.size(), 3u);
  for (const Drawn& d : drawn) {
    EXPECT_EQ(d.selected, d.index == 1);
    EXPECT_EQ(d.rect, l.visualItemRect(l.item(d.index)));
    EXPECT_EQ(d.brush, l.palette().color(d.selected ? QPalette::Highlight : QPalette::Base));
  }
}

// A batch appended at once must leave the list as the same entries added one by one: texts,
// objects, order, no selection, and every row measured by the owner-draw handler.
TEST(ListBox, AddEntriesMatchesAddingOneByOne) {
  int objects[4] = {};
  const std::vector<TListBox::TEntry> batch = {
      {"News", &objects[1]}, {"Links\xE9", &objects[2]}, {"", nullptr}, {"Last", &objects[3]}};
  TListBox single(nullptr, "Single");
  TListBox bulk(nullptr, "Bulk");
  std::vector<int> measured[2];
  int which = 0;
  for (TListBox* l : {&single, &bulk}) {
    std::vector<int>& rows = measured[which++];
    l->resize(150, 200);
    l->OnMeasureItem = [&rows](int index, int& h) {
      rows.push_back(index);
      h = 26;
    };
    l->SetOwnerDrawVariable(true);
    l->Add("Home", &objects[0]);  // the batch goes after existing entries
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l));
    l->setFocus();
  }
  for (const TListBox::TEntry& e : batch) single.Add(e.text, e.object);
  EXPECT_EQ(bulk.AddEntries(batch), 1);
  EXPECT_EQ(bulk.AddEntries({}), 5);
  single.grab();
  bulk.grab();

  ASSERT_EQ(bulk.Count(), 5);
  ASSERT_EQ(single.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bulk.Text(i), single.Text(i)) << i;
    EXPECT_EQ(bulk.Object(i), single.Object(i)) << i;
    EXPECT_EQ(bulk.visualItemRect(bulk.item(i)), single.visualItemRect(single.item(i))) << i;
  }
  EXPECT_EQ(bulk.Text(2), "Links\xE9");
  EXPECT_EQ(bulk.Object(4), &objects[3]);
  EXPECT_EQ(bulk.Object(3), nullptr);
  EXPECT_EQ(bulk.visualItemRect(bulk.item(4)).height(), 26);
  EXPECT_EQ(bulk.ItemIndex(), -1);
  EXPECT_EQ(bulk.currentRow(), single.currentRow());
  for (int row = 0; row < 5; ++row)
    EXPECT_NE(std::find(measured[1].begin(), measured[1].end(), row), measured[1].end()) << row;
}

TEST(ListBox, MouseEventsAndTheAutomaticDragModeRelease) {
  for (bool autoDrag : {false, true}) {
    TShownList s("PageListBox");
    TListBox& l = s.list;
    l.SetAutomaticDrag(autoDrag);
    std::vector<std::string> events;
    l.OnClick = [&] { events.push_back("click"); };
    l.OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
      events.push_back("down " + std::to_string(l.ItemIndex()));
    };
    l.OnMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { events.push_back("up"); };
    QTest::mousePress(l.viewport(), Qt::LeftButton, {}, s.RowCentre(2));
    const std::vector<std::string> afterPress = events;
    QTest::mouseRelease(l.viewport(), Qt::LeftButton, {}, s.RowCentre(2));
    if (autoDrag) {
      EXPECT_EQ(afterPress, (std::vector<std::string>{"click", "down 2", "up"}));
      EXPECT_EQ(events, afterPress);
    } else {
      EXPECT_EQ(afterPress, (std::vector<std::string>{"click", "down 2"}));
      EXPECT_EQ(events, (std::vector<std::string>{"click", "down 2", "up"}));
    }
  }
}

TEST(ListBox, KeyDownRunsBeforeTheListMoves) {
  TShownList s("PageListBox");
  TListBox& l = s.list;
  l.setFocus();
  l.SetItemIndex(0);
  std::vector<std::string> events;
  l.OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
    events.push_back("down at " + std::to_string(l.ItemIndex()));
    if (key == Qt::Key_End) key = 0;
  };
  l.OnClick = [&] { events.push_back("click at " + std::to_string(l.ItemIndex())); };
  l.OnKeyUp = [&](int&, Qt::KeyboardModifiers) { events.push_back("up"); };
  QTest::keyClick(&l, Qt::Key_Down);
  QTest::keyClick(&l, Qt::Key_End);  // swallowed by the handler
  EXPECT_EQ(events, (std::vector<std::string>{"down at 0", "click at 1", "up", "down at 1", "up"}));
  EXPECT_EQ(l.ItemIndex(), 1);
}

// OnKeySelect follows a key that moved the selection, at the entry it moved to; a key that
// moved nothing (Up on the first entry, a swallowed key) raises none.
TEST(ListBox, KeySelectRunsAfterTheListMoved) {
  TShownList s("PageListBox");
  TListBox& l = s.list;
  l.setFocus();
  l.SetItemIndex(0);
  std::vector<std::string> events;
  l.OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Home) key = 0;
  };
  l.OnClick = [&] { events.push_back("click at " + std::to_string(l.ItemIndex())); };
  l.OnKeySelect = [&] { events.push_back("select at " + std::to_string(l.ItemIndex())); };
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_End, Qt::Key_Home})
    QTest::keyClick(&l, key);
  EXPECT_EQ(events,
            (std::vector<std::string>{"click at 1", "select at 1", "click at 2", "select at 2"}));
  EXPECT_EQ(l.ItemIndex(), 2);
}

TEST(ListBox, PressAndMoveDragsWithTheListAsSource) {
  TShownList s("PageListBox");
  TListBox& l = s.list;
  l.SetAutomaticDrag(true);
  TListBox other(nullptr, "LinkBox");
  QObject* seenSource = nullptr;
  std::vector<int> drops;
  l.OnDragOver = [&](QObject* source, QPoint, bool& accept) {
    seenSource = source;
    accept = source && source->objectName() == "PageListBox";
  };
  l.OnDragDrop = [&](QObject*, QPoint p) { drops.push_back(l.ItemAtPos(p, false)); };
  int loops = 0;
  TListBox::SetDragLoop([&](TListBox& source) {
    ++loops;
    const QPoint target = s.RowCentre(2);
    if (l.DragOverAt(&source, target)) l.DropAt(&source, target);
    EXPECT_FALSE(l.DragOverAt(&other, target));
  });
  QTest::mousePress(l.viewport(), Qt::LeftButton, {}, s.RowCentre(0));
  QMouseEvent move(QEvent::MouseMove, s.RowCentre(0) + QPoint(0, 30),
                   l.viewport()->mapToGlobal(s.RowCentre(0) + QPoint(0, 30)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(l.viewport(), &move);
  QTest::mouseRelease(l.viewport(), Qt::LeftButton, {}, s.RowCentre(1));
  TListBox::SetDragLoop(nullptr);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(seenSource, &other);
  EXPECT_EQ(drops, std::vector<int>{2});
  EXPECT_EQ(l.ItemIndex(), 0);  // the drag did not drag the selection along

  TListBox plain(nullptr, "PageListBox");
  EXPECT_FALSE(plain.DragOverAt(&l, {}));  // no handler: refused
}

TEST(ListBox, HandlerErrorReachesTheErrorBoxAndTheListGoesOn) {
  TShownList s("LinkBox");
  int clicks = 0;
  s.list.OnClick = [&] {
    ++clicks;
    throw EZenError("List index out of bounds (7)");
  };
  QTest::mouseClick(s.list.viewport(), Qt::LeftButton, {}, s.RowCentre(0));
  QTest::mouseClick(s.list.viewport(), Qt::LeftButton, {}, s.RowCentre(1));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(s.list.ItemIndex(), 1);
  ASSERT_EQ(Script().asked.size(), 2u);
  EXPECT_EQ(Script().asked[0].text, "List index out of bounds (7)");
  EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Warning);
}

TEST(Header, SectionsAndTheSizedEventOfAUserDrag) {
  THeader h;
  h.AddSection("Pages", 128);
  h.AddSection("<empty>", 64);
  h.resize(400, 25);
  h.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
  std::vector<std::pair<int, int>> sized;
  h.OnSized = [&](int section, int width) { sized.emplace_back(section, width); };
  EXPECT_EQ(h.SectionCount(), 2);
  EXPECT_EQ(h.SectionText(1), "<empty>");
  h.SetSectionText(1, "Home\xE9");
  EXPECT_EQ(h.SectionText(1), "Home\xE9");
  h.SetSectionWidth(1, 80);
  EXPECT_EQ(h.SectionWidth(1), 80);
  EXPECT_TRUE(sized.empty());

  QTest::mousePress(h.viewport(), Qt::LeftButton, {}, QPoint(127, 12));
  QMouseEvent move(QEvent::MouseMove, QPoint(200, 12), h.viewport()->mapToGlobal(QPoint(200, 12)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h.viewport(), &move);
  QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, QPoint(200, 12));
  ASSERT_FALSE(sized.empty());
  EXPECT_EQ(sized.back(), std::make_pair(0, 201));
  EXPECT_EQ(h.SectionWidth(0), 201);
}

// The live preview with the real browser engine, in the main window on a private X server: it
// follows typing without saving, keeps its scroll position, follows the caret, puts the caret on
// a clicked element's line, follows a link to another page, serves only the site's files, and
// reaches nothing but loopback: outside host names all lead to a loopback server here, which
// must see no connection until outside content is allowed. The binary has its own main, on the
// xcb platform.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "platform/ui/modal.h"
#include "preview/PreviewPane.h"
#include "preview/enginemodule.h"
#include "tests/app/testwindow.h"
#include "tests/support/testdrive.h"
#include "tests/x11/x11main.h"

#if defined(__SANITIZE_ADDRESS__)
// The browser engine's libraries are not built with the sanitizer: they free some of their own
// objects with a size other than the one they made them with, and keep objects (theirs, the
// font and graphics libraries') until the process ends. Neither is this program's fault; the
// preview's own code is checked for both by the tests with an engine of their own.
extern "C" const char* __asan_default_options() {
  return "new_delete_type_mismatch=0:detect_leaks=0";
}
#endif

namespace {

// Counts every connection made to it, keeps what it was sent (a request's host, or the name a
// TLS greeting asks for) and answers each request with 404.
class TCountingServer {
 public:
  TCountingServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        ++connections;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          received += s->readAll().toStdString();
          s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        });
      }
    });
  }
  quint16 Port() const { return server_.serverPort(); }
  bool WasAsked(const std::string& host) const { return received.find(host) != std::string::npos; }
  int connections = 0;
  std::string received;

 private:
  QTcpServer server_;
};

TCountingServer* g_outside = nullptr;

std::string Page(const std::string& body, const std::string& head = "") {
  return "<HTML><HEAD><TITLE>T</TITLE>" + head + "</HEAD>\r\n<BODY>\r\n" + body +
         "\r\n</BODY></HTML>\r\n";
}

std::string LongBody() {
  std::string body;
  for (int i = 0; i < 200; ++i)
    body += "<P id=\"p" + std::to_string(i) + "\">Paragraph " + std::to_string(i) + "</P>\r\n";
  return body;
}

class TX11Preview : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!g_server) return;
    g_outside = new TCountingServer;
    const std::string rules =
        "--host-resolver-rules=\"MAP * 127.0.0.1:" + std::to_string(g_outside->Port()) + "\"";
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", rules.c_str(), 1);
    TPreviewPane::SetEngineFactory(
        [](QWidget* parent, const TPreviewHost& host, std::string& error) -> IPreviewEngine* {
          const TCreatePreviewEngine create =
              LoadPreviewEngineFrom(QStringLiteral(ZENDREL_PREVIEW_MODULE), error);
          return create ? create(parent, host, &error) : nullptr;
        });
  }

  void SetUp() override {
    if (!g_server) GTEST_SKIP() << g_noServer;
    InstallModalDriver(&modal);
  }

  void TearDown() override {
    form.reset();
    InstallModalDriver(nullptr);
  }

  // The site: INDEX.HTM (Home), A.HTM, and a picture; the window started on it, the preview
  // open and its first page drawn.
  void Start(const std::string& home, const std::string& settings = "") {
    drive.Write("WEB\\INDEX.HTM", home);
    drive.Write("WEB\\A.HTM", Page("<P id=\"a\">Page A</P>"));
    drive.Write("WEB\\SITE.ZPJ", "1\r\nD:\\WEB\\INDEX.HTM\r\nD:\\WEB\\A.HTM\r\n");
    drive.Write("PRG\\zendrel.INI", "[Main]\r\nLast Project=D:\\WEB\\SITE.ZPJ\r\n" + settings);
    form.Make("D:\\PRG\\zendrel");
    form->resize(900, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Preview().z_view_preview->trigger();
    ASSERT_TRUE(Preview().PreviewPane());
    ASSERT_TRUE(Preview().PreviewPane()->Engine()) << Preview().PreviewPane()->Problem();
    Preview().PreviewPane()->OnRendered = [this] { ++rendered; };
    ASSERT_TRUE(WaitUntil([this] { return rendered > 0; }));
  }

  // The result of Script in the preview's own script world.
  std::string Eval(const std::string& script) {
    std::optional<std::string> result;
    Preview().PreviewPane()->Engine()->Evaluate(script, [&](const std::string& r) { result = r; });
    EXPECT_TRUE(WaitUntil([&] { return result.has_value(); })) << script;
    return result.value_or("");
  }

  bool WaitForEval(const std::string& script, const std::string& wanted, int ms = 10000) {
    return WaitUntil([&] { return Eval(script) == wanted; }, ms);
  }

  void CaretToLine(int line) {
    form->Memo1->setTextCursor(QTextCursor(form->Memo1->document()->findBlockByNumber(line)));
  }

  void Type(const char* text) {
    form->Memo1->setFocus();
    QTest::keyClicks(form->Memo1, QString::fromLatin1(text));
  }

  // A real click of the mouse on the middle of the element with that id.
  void ClickElement(const std::string& id) {
    const std::string js = "(function(){var r=document.getElementById('" + id +
                           "').getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
                           "Math.round(r.top+r.height/2);})()";
    const QStringList xy = QString::fromStdString(Eval(js)).split(',');
    ASSERT_EQ(xy.size(), 2);
    QWidget* view = Preview().PreviewPane()->Engine()->View();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
  }

  TPreviewCommands& Preview() const { return form.Program().Preview; }

  TTestDrive drive;
  TQtModalDriver modal;
  TTestWindow form;
  int rendered = 0;
};

TEST_F(TX11Preview, FollowsTypingWithoutSaving) {
  Start(Page("<P id=\"first\">one</P>"));
  EXPECT_EQ(Eval("document.getElementById('first').textContent"), "one");
  form->Memo1->moveCursor(QTextCursor::End);
  Type("<H2 id=\"typed\">typed</H2>");
  const auto typed = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitForEval("String(!!document.getElementById('typed'))", "true", 3000));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - typed);
  EXPECT_LT(ms.count(), 1500) << "the preview took " << ms.count() << " ms to follow";
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), Page("<P id=\"first\">one</P>"));
  EXPECT_TRUE(form->Memo1->GetModified());
  // The page's own text never carries the line marks.
  EXPECT_EQ(form->Memo1->GetText().find("data-zendrel-line"), std::string::npos);
}

TEST_F(TX11Preview, KeepsItsScrollPositionAcrossUpdates) {
  Start(Page(LongBody()));
  ASSERT_TRUE(WaitForEval("window.scrollTo(0, 1500); String(window.scrollY)", "1500"));
  const int before = rendered;
  Type("x");
  ASSERT_TRUE(WaitUntil([&] { return rendered > before; }));
  EXPECT_TRUE(WaitForEval("String(window.scrollY)", "1500", 2000))
      << Eval("String(window.scrollY)");
  EXPECT_NE(Eval("document.body.textContent").find('x'), std::string::npos);
}

TEST_F(TX11Preview, FollowsTheCaretAndAClickPutsTheCaretThere) {
  Start(Page(LongBody()));
  EXPECT_EQ(Eval("String(window.scrollY)"), "0");
  CaretToLine(150);  // paragraph 148 starts on that line
  ASSERT_TRUE(WaitUntil([&] { return Eval("String(window.scrollY > 1000)") == "true"; }));
  const std::string shown = Eval(
      "(function(){var r=document.getElementById('p148').getBoundingClientRect();"
      "return String(r.top >= 0 && r.bottom <= window.innerHeight);})()");
  EXPECT_EQ(shown, "true");

  ClickElement("p150");

  QTest::qWait(500);
  ASSERT_TRUE(WaitUntil([&] { return form->Memo1->textCursor().blockNumber() == 152; }));
  EXPECT_EQ(form->Memo1->textCursor().positionInBlock(), 0);
}

TEST_F(TX11Preview, ALinkMakesTheOtherPageCurrent) {
  Start(Page("<P><A id=\"toA\" HREF=\"a.htm\">to A</A></P>"));
  ClickElement("toA");
  ASSERT_TRUE(WaitUntil([] { return Project->CurFile() == "D:\\WEB\\A.HTM"; }))
      << Project->CurFile().str();
  EXPECT_TRUE(WaitForEval("location.pathname.endsWith('/A.HTM') ? 'A' : location.pathname", "A"));
  EXPECT_EQ(Eval("document.getElementById('a').textContent"), "Page A");
}

TEST_F(TX11Preview, ServesOnlyTheSitesFiles) {
  drive.Write("WEB\\PICS\\DOT.SVG",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"></svg>");
  drive.Write("WEB\\DATA.TXT", "site data");
  drive.Write("OTHER\\SECRET.TXT", "secret");
  const std::string script =
      "<SCRIPT>function get(u){var x=new XMLHttpRequest();try{x.open('GET',u,false);x.send();"
      "return x.status==200?x.responseText:'failed';}catch(e){return 'failed';}}"
      "document.body.dataset.site=get('DATA.TXT');"
      "document.body.dataset.secret=get('../OTHER/SECRET.TXT');"
      "document.body.dataset.file=get('file:///etc/hostname');</SCRIPT>";
  Start(Page("<IMG id=\"pic\" SRC=\"pics/dot.svg\">" + script));
  EXPECT_TRUE(WaitForEval("String(document.getElementById('pic').naturalWidth)", "40"));
  EXPECT_EQ(Eval("document.body.dataset.site"), "site data");
  EXPECT_EQ(Eval("document.body.dataset.secret"), "failed");
  EXPECT_EQ(Eval("document.body.dataset.file"), "failed");
}

TEST_F(TX11Preview, ReachesNothingOutsideUnlessAllowed) {
  const std::string head =
      "<LINK rel=\"preconnect\" href=\"http://preconnect.example/\">"
      "<LINK rel=\"dns-prefetch\" href=\"//prefetch.example\">"
      "<LINK rel=\"stylesheet\" href=\"https://css.example/s.css\">"
      "<SCRIPT src=\"http://js.example/a.js\"></SCRIPT>";
  const std::string body =
      "<IMG SRC=\"http://pictures.example/x.png\"><IFRAME SRC=\"http://frame.example/\"></IFRAME>"
      "<SCRIPT>fetch('http://fetch.example/f').catch(function(){});"
      "try{new WebSocket('ws://socket.example/');}catch(e){}</SCRIPT>";
  g_outside->connections = 0;
  Start(Page(body, head));
  QTest::qWait(1000);  // whatever the engine would send has been sent by now
  EXPECT_EQ(g_outside->connections, 0);
  auto* notice = Preview().PreviewPane()->findChild<QWidget*>(QStringLiteral("PreviewNotice"));
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isVisible());

  Preview().z_view_outside->trigger();  // the test's server is reached once they are allowed
  EXPECT_TRUE(WaitUntil([] { return g_outside->connections > 0; }));
  EXPECT_FALSE(notice->isVisible());
}

// A protocol-relative address is an outside address like any other: counted, not fetched, and
// fetched (as https) once outside content is allowed.
TEST_F(TX11Preview, CountsAndBlocksProtocolRelativeAddresses) {
  g_outside->connections = 0;
  g_outside->received.clear();
  Start(Page("<IMG SRC=\"https://pictures.example/x.png\"><IMG SRC=\"//cdn.example/y.png\">"));
  auto* notice = Preview().PreviewPane()->findChild<QWidget*>(QStringLiteral("PreviewNotice"));
  ASSERT_TRUE(notice);
  auto* text = notice->findChild<QLabel*>();
  ASSERT_TRUE(text);
  EXPECT_TRUE(WaitUntil([&] {
    return text->text() == QStringLiteral("2 outside addresses of this page were not fetched.");
  })) << text->text().toStdString();
  QTest::qWait(1000);
  EXPECT_EQ(g_outside->connections, 0);

  Preview().z_view_outside->trigger();
  EXPECT_TRUE(WaitUntil([] { return g_outside->WasAsked("cdn.example"); }));
  EXPECT_TRUE(g_outside->WasAsked("pictures.example"));
}

// Every rendering takes the site's files as they are on the disk now: after typing, after a
// change of page and back, and after the preview was closed and opened again.
TEST_F(TX11Preview, TakesThePicturesAndStylesAsTheyAreOnTheDiskNow) {
  const auto files = [this](int width, int margin) {
    drive.Write("WEB\\PICS\\LOGO.SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                                           std::to_string(width) + "\" height=\"30\"></svg>");
    drive.Write("WEB\\S.CSS", "body { margin-left: " + std::to_string(margin) + "px }");
  };
  const std::string shown =
      "document.getElementById('pic').naturalWidth + ',' + getComputedStyle(document.body)"
      ".marginLeft";
  files(40, 11);
  Start(
      "<HTML><HEAD><TITLE>Home</TITLE><LINK rel=\"stylesheet\" href=\"s.css\"></HEAD>\r\n"
      "<BODY><IMG id=\"pic\" SRC=\"pics/logo.svg\"></BODY></HTML>\r\n");
  ASSERT_TRUE(WaitForEval(shown, "40,11px")) << Eval(shown);

  files(50, 12);
  form->Memo1->moveCursor(QTextCursor::End);
  Type(" ");
  EXPECT_TRUE(WaitForEval(shown, "50,12px")) << "after typing: " << Eval(shown);

  files(60, 13);
  Project->GoToPage("T");
  ASSERT_TRUE(WaitForEval("String(!!document.getElementById('a'))", "true"));
  Project->GoToPage("Home");
  EXPECT_TRUE(WaitForEval(shown, "60,13px")) << "after a change of page: " << Eval(shown);

  files(70, 14);
  Preview().z_view_preview->trigger();
  Preview().z_view_preview->trigger();
  EXPECT_TRUE(WaitForEval(shown, "70,14px")) << "after opening again: " << Eval(shown);
}

// The editor pane is the main work area: a narrower window takes the preview's width first, and
// a wider one gives the preview its own width back, which the settings keep as it was.
TEST_F(TX11Preview, ANarrowerWindowNarrowsThePreviewFirst) {
  Start(Page("<P>text</P>"), "[Preview]\r\nWidth=470\r\n");
  QWidget* pane = Preview().PreviewPane();
  form->resize(1280, 700);
  ASSERT_TRUE(WaitUntil([&] { return form->width() == 1280; }));
  Preview().z_view_preview->trigger();
  Preview().z_view_preview->trigger();
  ASSERT_TRUE(WaitUntil([&] { return pane->isVisible() && pane->width() == 470; }))
      << pane->width();
  const int editorBefore = form->Memo1->width();

  form->resize(1180, 700);
  ASSERT_TRUE(WaitUntil([&] { return form->width() == 1180 && pane->width() < 470; }))
      << pane->width();
  EXPECT_EQ(pane->width(), 370);
  EXPECT_EQ(form->Memo1->width(), editorBefore);

  form->resize(700, 600);
  ASSERT_TRUE(WaitUntil([&] { return form->width() == 700; }));
  EXPECT_GT(form->Memo1->width(), pane->width() + 50);
  EXPECT_GE(pane->width(), 200);

  form->resize(1280, 700);
  EXPECT_TRUE(WaitUntil([&] { return pane->width() == 470; })) << pane->width();
  EXPECT_NE(drive.Read("PRG\\zendrel.INI").find("Width=470"), std::string::npos);
}

// Tab moves between the editor pane, the page list and the link box and passes the preview by;
// a click on a part of the rendered page that takes input still gives it the keys.
TEST_F(TX11Preview, TabPassesThePreviewBy) {
  Start(Page("<INPUT id=\"field\">" + LongBody()));
  QWidget* preview = Preview().PreviewPane();
  const auto inPreview = [preview] {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == preview || preview->isAncestorOf(focus));
  };
  form->activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }));
  for (const Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier}) {
    form->LinkBox->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form->LinkBox; }));
    std::set<QWidget*> reached;
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, shift);
      EXPECT_FALSE(inPreview()) << "Tab " << i << " went into the preview";
      reached.insert(QApplication::focusWidget());
    }
    EXPECT_TRUE(reached.count(form->Memo1) && reached.count(form->PageListBox) &&
                reached.count(form->LinkBox));
  }

  ClickElement("field");
  EXPECT_TRUE(WaitUntil(inPreview));
}

}  // namespace

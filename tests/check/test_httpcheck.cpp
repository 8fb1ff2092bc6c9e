// The check of outside addresses against web servers of the tests' own on 127.0.0.1: what each
// kind of answer (or its lack) is reported as, the limit per host, the time limit, stopping,
// and each address asked once with the answers kept for a day.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "check/httpcheck.h"
#include "check/outsidecheck.h"
#include "tests/check/webserver.h"
#include "tests/support/testdrive.h"

namespace {

using namespace checkservers;
using namespace std::chrono_literals;
using V = TAddressAnswer::TVerdict;

class HttpCheck : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    NoProxies();
    web = new TWebServer();
  }
  static void TearDownTestSuite() {
    delete web;
    web = nullptr;
  }

  // The answer's text, prefixed "note: " for a moved address and "ok: " for a good one.
  static std::string Told(const std::optional<TAddressAnswer>& answer) {
    if (!answer) return "not checked";
    const char* prefix = answer->verdict == V::Moved ? "note: "
                         : answer->verdict == V::Ok  ? "ok: "
                                                     : "";
    return prefix + AnswerText(*answer);
  }

  static inline TWebServer* web = nullptr;
};

TEST_F(HttpCheck, EachAnswerIsToldAsItCame) {
  const std::string base = web->Url("");
  const int refusing = FreePort();
  const std::string named = "http://www.zendrel.test:" + std::to_string(web->Port()) + "/ok.html";
  const struct {
    std::string address;
    std::string want;
  } cases[] = {
      {web->Url("/ok.html"), "ok: HTTP 200 OK"},
      {web->Url("/missing.html"), "HTTP 404 Not Found"},
      {web->Url("/old"), "note: moved permanently (301) to " + base + "/ok.html"},
      {web->Url("/temp"), "note: redirected (302) to " + base + "/ok.html"},
      {web->Url("/gone-after"), "HTTP 404 Not Found after a redirect to " + base + "/missing.html"},
      {web->Url("/loop"), "too many redirects after a redirect to " + base + "/loop"},
      {web->Url("/headless"), "ok: HTTP 200 OK"},
      {"http://127.0.0.1:" + std::to_string(refusing) + "/", "connection refused"},
      {named, "ok: HTTP 200 OK"},
  };
  std::vector<std::string> addresses;
  for (const auto& c : cases) addresses.push_back(c.address);
  THttpCheckOptions options;
  options.resolve = {"www.zendrel.test:" + std::to_string(web->Port()) + ":127.0.0.1"};
  const auto answers = CheckAddresses(addresses, options);
  ASSERT_EQ(answers.size(), addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i)
    EXPECT_EQ(Told(answers[i]), cases[i].want) << cases[i].address;
  // HEAD first; GET only where HEAD was refused.
  const std::vector<std::string> requests = web->Requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "HEAD /headless"), 1);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /headless"), 1);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /ok.html"), 0);
}

// A server that takes the connection and never answers: each address ends at its time limit,
// and no more requests than the limit per host run at once.
TEST_F(HttpCheck, SlowServerTimesOutWithinTheLimitPerHost) {
  TSilentServer silent;
  std::vector<std::string> addresses;
  for (int i = 0; i < 6; ++i) addresses.push_back(silent.Url("/slow" + std::to_string(i)));
  THttpCheckOptions options;
  options.perHost = 2;
  options.timeout = 300ms;
  std::vector<std::size_t> progress;
  const auto started = std::chrono::steady_clock::now();
  const auto answers = CheckAddresses(addresses, options, [&](std::size_t done, std::size_t all) {
    EXPECT_EQ(all, 6u);
    progress.push_back(done);
  });
  const auto took = std::chrono::steady_clock::now() - started;
  for (const auto& answer : answers) EXPECT_EQ(Told(answer), "no answer within 0.3 s");
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(silent.Taken(), 6u);
  EXPECT_EQ(silent.MostAtOnce(), 2u);
  EXPECT_GE(took, 900ms);  // three rounds of two
  EXPECT_LT(took, 5s);
}

TEST_F(HttpCheck, StoppingEndsTheCheckSoon) {
  TSilentServer silent;
  std::atomic<bool> stop{false};
  THttpCheckOptions options;
  options.timeout = 60s;
  std::thread stopper([&] {
    std::this_thread::sleep_for(200ms);
    stop = true;
  });
  const auto started = std::chrono::steady_clock::now();
  const auto answers = CheckAddresses({silent.Url("/a"), silent.Url("/b"), web->Url("/ok.html")},
                                      options, {}, &stop);
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_FALSE(answers[0]);
  EXPECT_FALSE(answers[1]);
  EXPECT_EQ(Told(answers[2]), "ok: HTTP 200 OK");
}

TEST_F(HttpCheck, CertificateThatDoesNotVerify) {
  TWebServer tls(true);
  const auto answers = CheckAddresses({tls.Url("/ok.html")}, {});
  ASSERT_TRUE(answers[0]);
  EXPECT_EQ(answers[0]->verdict, V::Broken);
  EXPECT_TRUE(AnswerText(*answers[0]).starts_with("certificate not trusted (")) << Told(answers[0]);
}

// The name is asked in a network of the test's own that holds only a loopback: the query cannot
// leave the machine, and finds nothing.
TEST_F(HttpCheck, HostThatDoesNotResolve) {
  std::string why;
  const std::optional<std::string> told = WithoutNetwork(
      [] {
        THttpCheckOptions options;
        options.timeout = 5s;
        return Told(CheckAddresses({"http://nohost.zendrel.test/"}, options)[0]);
      },
      why);
  if (!told) GTEST_SKIP() << why;
  EXPECT_EQ(*told, "no such host");
}

// Each address is asked once however often it is listed; the next check takes the answers of
// the last day from the file that keeps them, except failures to reach a server, and a fresh
// check asks again.
TEST_F(HttpCheck, EachAddressOnceAndAnswersKeptForADay) {
  TTestDrive drive;
  TOutsideCheckOptions options;
  options.keepFile = drive.Host("answers.txt").string();
  const std::string refused = "http://127.0.0.1:" + std::to_string(FreePort()) + "/";
  const std::vector<std::string> addresses = {web->Url("/bench/once"), web->Url("/bench/once"),
                                              web->Url("/missing.html?k"), refused};
  const auto requests = [&](const std::string& path) {
    const std::vector<std::string> all = web->Requests();
    return std::count_if(all.begin(), all.end(),
                         [&](const std::string& r) { return r.ends_with(" " + path); });
  };
  const TOutsideAnswers first = CheckOutside(addresses, options);
  EXPECT_EQ(first.answers.size(), 3u);
  EXPECT_EQ(first.kept, 0u);
  EXPECT_EQ(requests("/bench/once"), 1);
  EXPECT_EQ(AnswerText(first.answers.at(refused)), "connection refused");

  const TOutsideAnswers second = CheckOutside(addresses, options);
  EXPECT_EQ(second.kept, 2u);
  EXPECT_EQ(requests("/bench/once"), 1);
  EXPECT_EQ(AnswerText(second.answers.at(web->Url("/missing.html?k"))), "HTTP 404 Not Found");

  options.fresh = true;
  const TOutsideAnswers fresh = CheckOutside(addresses, options);
  EXPECT_EQ(fresh.kept, 0u);
  EXPECT_EQ(requests("/bench/once"), 2);
}

}  // namespace

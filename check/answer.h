#pragma once
// What checking one outside address found, and how it is told.

#include <cstdint>
#include <string>

struct TAddressAnswer {
  enum class TVerdict {
    Ok,      // the address answers
    Moved,   // it answers after a redirect: a note with the new address
    Broken,  // an HTTP error, or no answer at all
  };
  TVerdict verdict = TVerdict::Broken;
  long status = 0;       // the last HTTP status that came, 0 when none did
  long movedStatus = 0;  // the first redirect's status (301, 302...), 0 without one
  std::string movedTo;   // where the redirects ended
  std::string reason;    // without an HTTP answer: why ("no such host", "connection refused"...)
  std::int64_t checkedAt = 0;  // seconds since 1970

  bool operator==(const TAddressAnswer&) const = default;
};

// The report's text: "HTTP 404 Not Found", "no such host", "moved permanently (301) to ..."
// ("note: " is the caller's), "HTTP 404 Not Found after a redirect to ...".
std::string AnswerText(const TAddressAnswer& answer);

// Whether an answer is kept for a day: an answer of the server that will not change soon (a
// success, a redirect, a client error other than 408 and 429). A failure to reach the server,
// a timeout or a server error is checked again next time.
bool KeepsForADay(const TAddressAnswer& answer);

/*
 * Turns the answer found for an address into report text and decides whether that answer may be
 * reused for a day. Both public functions work only from the answer passed in and share no state.
 */
#include "check/answer.h"

#include <string_view>

namespace {

// The standard reason phrase of an HTTP status; empty for a status without one.
std::string_view ReasonPhrase(long status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 408:
      return "Request Timeout";
    case 410:
      return "Gone";
    case 429:
      return "Too Many Requests";
    case 451:
      return "Unavailable For Legal Reasons";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return {};
  }
}

std::string StatusText(long status) {
  // A status not in the table gives its number alone: 404 gives "HTTP 404 Not Found", 418 gives
  // "HTTP 418".
  std::string text = "HTTP " + std::to_string(status);
  if (const std::string_view phrase = ReasonPhrase(status); !phrase.empty())
    text.append(" ").append(phrase);
  return text;
}

}  // namespace

std::string AnswerText(const TAddressAnswer& answer) {
  using V = TAddressAnswer::TVerdict;
  // This is the first redirect's status, so a chain of 302 and then 301 is told as "redirected
  // (302)".
  const bool permanent = answer.movedStatus == 301 || answer.movedStatus == 308;
  if (answer.verdict == V::Moved)
    return std::string(permanent ? "moved permanently" : "redirected") + " (" +
           std::to_string(answer.movedStatus) + ") to " + answer.movedTo;
  if (answer.verdict == V::Ok) return StatusText(answer.status);
  // A reason goes before the status, because a failure without an HTTP answer has status 0.
  std::string text = answer.reason.empty() ? StatusText(answer.status) : answer.reason;
  if (answer.movedStatus) text += " after a redirect to " + answer.movedTo;
  return text;
}

bool KeepsForADay(const TAddressAnswer& answer) {
  if (answer.verdict != TAddressAnswer::TVerdict::Broken) return true;
  const long s = answer.status;
  // Status 0 falls outside the range, so connection failures are asked again, as is 503, while 404
  // is kept.
  return s >= 400 && s < 500 && s != 408 && s != 429;
}

/*
 * Collects a page's http: and https: links and rewrites each into the form in which it is fetched.
 * OutsideLinksOf filters the values that ForEachLinkValue reports, reads each again whole from the
 * page's text and passes it to FetchAddress, whose empty result leaves the link out.
 * DistinctAddresses then flattens the lists of several pages into one without repeats. The
 * functions share no state.
 */
#include "check/outside.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/charset.h"
#include "text/linkscan.h"

namespace {

// Only S is folded to lower case, so Prefix must be given in lower case: "http" matches "HTTP",
// but a prefix "HTTP" would match nothing.
bool StartsNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The whole value that starts at Offset: up to its closing quote, or for a value without quotes
// up to a blank; never past the ">" that ends its tag.
std::string_view WholeValueAt(std::string_view page, std::size_t offset, char quote) {
  const std::string_view rest = page.substr(offset);
  // Quote is 0 for a value without quotes. When no end is found, substr takes the rest of the
  // page.
  const std::size_t end =
      quote ? rest.find_first_of(std::string{quote, '>'}) : rest.find_first_of(" \t\r\n\f>");
  std::string_view value = rest.substr(0, end);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r' ||
                            value.back() == '\n' || value.back() == '\f'))
    value.remove_suffix(1);
  return value;
}

// The code point of a character reference ("&amp;", "&#38;", "&#x26;") at the start of S, and
// its length; 0 when none stands there.
std::size_t ReferenceAt(std::string_view s, char32_t& cp) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'}, {"&apos;", U'\''}};
  // The names include their semicolon, so "&amp" without one stays plain text.
  for (const auto& [name, c] : kNamed)
    if (StartsNoCase(s, name)) return cp = c, name.size();
  if (!s.starts_with("&#")) return 0;
  const bool hex = s.size() > 2 && (s[2] == 'x' || s[2] == 'X');
  std::size_t i = hex ? 3 : 2;
  char32_t value = 0;
  const std::size_t digits = i;
  // Eight digits at most keep Value within 32 bits; a ninth stands where the ";" must be, so the
  // reference is refused. For "&#x26;" the digits start at 3, Value becomes 2 * 16 + 6 = 38, and
  // the length returned is 6.
  for (; i < s.size() && i < digits + 8; ++i) {
    const char c = s[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    value = value * (hex ? 16u : 10u) + static_cast<char32_t>(d);
  }
  if (i == digits || i >= s.size() || s[i] != ';') return 0;
  // Zero, surrogates and numbers beyond Unicode become the replacement character, as none of them
  // may be written as UTF-8 text here.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
  cp = value;
  return i + 1;
}

// UTF-8 Text with its character references decoded and its tabs and line ends dropped.
std::string Decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    // An "&" that begins no reference gives 0 and is copied as it is. Decoding runs once over the
    // text: "&amp;lt;" gives "&lt;", not "<".
    if (const std::size_t n = text[i] == '&' ? ReferenceAt(text.substr(i), cp) : 0) {
      AppendUtf8(out, cp);
      i += n;
    } else {
      if (text[i] != '\t' && text[i] != '\r' && text[i] != '\n') out += text[i];
      ++i;
    }
  }
  return out;
}

bool NeedsEscape(unsigned char c) {
  // "%" is not among these, so an escape the page already wrote, such as "%20", is not escaped a
  // second time.
  return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>';
}

}  // namespace

std::string FetchAddress(std::string_view written, bool utf8) {
  std::string address = Decoded(utf8 ? std::string(written) : AnsiToPageText(written, true));
  if (address.starts_with("//")) address.insert(0, "https:");
  std::size_t hostAt = 0;
  if (StartsNoCase(address, "http://"))
    hostAt = 7;
  else if (StartsNoCase(address, "https://"))
    hostAt = 8;
  else
    return {};
  // hostAt - 3 leaves out the "://": 4 letters for http, 5 for https.
  std::transform(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(hostAt - 3),
                 address.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  address.resize(std::min(address.size(), address.find('#')));
  const std::size_t pathAt = std::min(address.size(), address.find_first_of("/?", hostAt));
  std::string fetched = address.substr(0, pathAt);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = pathAt; i < address.size(); ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (NeedsEscape(c)) {
      fetched += '%';
      fetched += kHex[c >> 4];
      fetched += kHex[c & 15];
    } else {
      fetched += static_cast<char>(c);
    }
  }
  return fetched;
}

std::string HostOf(std::string_view address) {
  const std::size_t scheme = address.find("://");
  std::string_view host = address.substr(scheme == std::string_view::npos ? 0 : scheme + 3);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
    host.remove_prefix(at + 1);
  std::string lower(host);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::vector<TOutsideLink> OutsideLinksOf(std::string_view page) {
  const bool utf8 = DeclaresUtf8(page);
  std::vector<TOutsideLink> links;
  ForEachLinkValue(page, [&](const TLinkValueAt& at) {
    // A quick test that also lets "httpfoo" through; FetchAddress decides.
    if (!StartsNoCase(at.value, "http") && !at.value.starts_with("//")) return;
    const std::string_view written = WholeValueAt(page, at.offset, at.quote);
    std::string address = FetchAddress(written, utf8);
    if (!address.empty())
      links.push_back({at.offset, at.line, std::string(written), std::move(address)});
  });
  return links;
}

std::vector<std::string> DistinctAddresses(const std::vector<std::vector<TOutsideLink>>& links) {
  std::vector<std::string> addresses;
  // The views point into Links, which stays unchanged here. Views into Addresses could dangle when
  // that vector grows.
  std::unordered_set<std::string_view> seen;
  for (const auto& page : links)
    for (const TOutsideLink& link : page)
      if (seen.insert(link.address).second) addresses.push_back(link.address);
  return addresses;
}

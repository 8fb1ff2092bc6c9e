#pragma once
// The outside web addresses of a site's pages: each place where a page names an http: or https:
// address (or "//host/...", which a published site reaches as https:), and the address as it is
// asked for, so that each is checked once however many pages and places name it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One place where a page names an outside web address.
struct TOutsideLink {
  std::size_t offset = 0;  // where the value starts in the page
  std::size_t line = 0;    // 1-based
  std::string written;     // as the page writes it, trimmed
  std::string address;     // as it is asked for (FetchAddress)
};

// The outside web addresses of Page where they stand, in the order of the page: the values of
// the attributes that hold links (ForEachLinkValue), read whole however long their tag is.
std::vector<TOutsideLink> OutsideLinksOf(std::string_view page);

// The address a browser asks for when a page of the given character set writes Written:
// character references decoded, tabs and line ends dropped, the "#..." part cut, the scheme in
// lower case ("//host" taking "https:"), and spaces, control and non-ASCII characters after the
// host percent-encoded as UTF-8. Empty when Written is no http: or https: address.
std::string FetchAddress(std::string_view written, bool utf8);

// The host (and port, when written) of an address, in lower case, without a user part.
std::string HostOf(std::string_view address);

// The addresses of Links (each page's links, as OutsideLinksOf gives them), each once, in the
// order of their first use.
std::vector<std::string> DistinctAddresses(const std::vector<std::vector<TOutsideLink>>& links);

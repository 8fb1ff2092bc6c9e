// Fuzzes paths and addresses: ResolveLocalPath and MakeLinkPath on arbitrary strings, the
// short-string helpers, and the round trip of a made link back to its target on well-formed
// DOS paths built from the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/paths.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Reads the input as a stream of choices.
class TChoices {
 public:
  explicit TChoices(std::string_view in) : in_(in) {}
  unsigned Next(unsigned n) {
    if (pos_ >= in_.size()) return 0;
    return static_cast<unsigned char>(in_[pos_++]) % n;
  }

 private:
  std::string_view in_;
  std::size_t pos_ = 0;
};

// A name of 1 to 8 characters that a DOS path can hold, never "." or "..".
std::string Name(TChoices& c) {
  // No "#" or "?": in a link they begin the place or the query, so no file name holds them.
  static constexpr std::string_view kChars = "AbCdXz09.-_ ~";
  std::string n;
  for (unsigned len = 1 + c.Next(8); n.size() < len;) n += kChars[c.Next(kChars.size())];
  return n.find_first_not_of('.') == std::string::npos ? n + "x" : n;
}

// A page and a target: the target shares the first few folders of the page's directory, so
// the same folder, folders below and above and other branches all come up.
void RoundTrip(std::string_view in) {
  TChoices c(in);
  static constexpr std::string_view kDrives = "CDEZ";
  const char pageDrive = kDrives[c.Next(4)];
  std::string dirs[6];
  const unsigned depth = c.Next(6);
  for (unsigned i = 0; i < depth; ++i) dirs[i] = Name(c);
  std::string page{pageDrive, ':', '\\'}, target;
  for (unsigned i = 0; i < depth; ++i) page += dirs[i] + "\\";
  page += c.Next(4) == 0 ? "" : Name(c);

  const bool sameDrive = c.Next(4) != 0;
  target = {sameDrive ? pageDrive : kDrives[c.Next(4)], ':', '\\'};
  for (unsigned i = 0, shared = c.Next(depth + 1); i < shared; ++i) target += dirs[i] + "\\";
  for (unsigned i = 0, more = c.Next(4); i < more; ++i) target += Name(c) + "\\";
  target += c.Next(4) == 0 ? "" : Name(c);

  const ShortString link = MakeLinkPath(page, target);
  Check(link.find('\\') == std::string::npos);
  Check(SameTextAZ(ResolveLocalPath(page, link).view(), target));
}

std::string_view Piece(std::string_view& in) {
  const std::size_t cut = in.find('\n');
  const std::string_view p = in.substr(0, cut);
  in = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);
  return p;
}

void Helpers(const ShortString& s, const ShortString& find, const ShortString& repl) {
  if (!find.empty() && s.find(find.view()) != std::string::npos)
    Check(TextBefore(find, s) + find.view() + TextAfter(find, s).view() == s);
  ShortString t = s;
  DeleteAll(find, t);
  Check(find.empty() || t.find(find.view()) == std::string::npos);
  t = s;
  ReplaceFirst(t, find, repl);
  t = s;
  ReplaceAllStr(t, find, repl);
  t = s;
  AddBackslash(t);  // a path of 255 characters has no room left and stays as it is
  Check((!t.empty() && t.back() == '\\') || s.size() == ShortString::kMax);
  RemoveBackslash(t);
  SwapChars(t, static_cast<std::uint8_t>(repl.size()), static_cast<std::uint8_t>(find.size()));
  Check(RightStr(s, static_cast<std::uint8_t>(find.size())).size() <= s.size());
  Check(BgrToRgb(s).size() == s.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string_view rest = in;
  const ShortString a(Piece(rest)), b(Piece(rest)), c(Piece(rest));
  Check(ResolveLocalPath(a, b).size() <= ShortString::kMax);
  Check(MakeLinkPath(a, b).size() <= ShortString::kMax);
  Helpers(a, b, c);
  RoundTrip(in);
  return 0;
}

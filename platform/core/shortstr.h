#pragma once
// ShortString: a counted string of at most 255 bytes. Every way of building or growing one
// cuts the result to 255 bytes; nothing overflows. Bytes are Windows-1252, compared as they are.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ShortString {
 public:
  static constexpr std::size_t kMax = 255;

  ShortString() = default;
  ShortString(std::string_view s) : s_(s.substr(0, kMax)) {}  // NOLINT: implicit by design
  ShortString(const char* s) : ShortString(s ? std::string_view(s) : std::string_view()) {}
  ShortString(const std::string& s) : ShortString(std::string_view(s)) {}

  const std::string& str() const { return s_; }
  std::string_view view() const { return s_; }
  const char* c_str() const { return s_.c_str(); }
  operator std::string_view() const { return s_; }  // NOLINT: implicit by design

  std::size_t size() const { return s_.size(); }
  std::size_t length() const { return s_.size(); }
  bool empty() const { return s_.empty(); }
  char operator[](std::size_t i) const { return s_[i]; }
  char& operator[](std::size_t i) { return s_[i]; }
  char back() const { return s_.back(); }
  std::size_t find(std::string_view t, std::size_t from = 0) const { return s_.find(t, from); }
  std::size_t find(char c, std::size_t from = 0) const { return s_.find(c, from); }
  std::size_t rfind(char c) const { return s_.rfind(c); }
  ShortString substr(std::size_t pos, std::size_t n = std::string::npos) const {
    return ShortString(std::string_view(s_).substr(pos, n));
  }

  ShortString& operator+=(std::string_view t) {
    s_.append(t.substr(0, kMax - s_.size()));
    return *this;
  }
  ShortString& operator+=(char c) {
    if (s_.size() < kMax) s_.push_back(c);
    return *this;
  }
  void erase(std::size_t pos, std::size_t n = std::string::npos) { s_.erase(pos, n); }
  void insert(std::size_t pos, std::string_view t) {
    s_.insert(pos, t);
    if (s_.size() > kMax) s_.resize(kMax);
  }
  void resize(std::size_t n) { s_.resize(n < kMax ? n : kMax); }
  void clear() { s_.clear(); }

  friend ShortString operator+(ShortString a, std::string_view b) { return a += b; }
  friend ShortString operator+(ShortString a, char b) { return a += b; }
  friend ShortString operator+(std::string_view a, const ShortString& b) {
    ShortString r(a);
    return r += b.view();
  }
  friend bool operator==(const ShortString& a, const ShortString& b) { return a.s_ == b.s_; }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.s_ == b; }
  friend bool operator==(const ShortString& a, const char* b) {
    return a.s_ == std::string_view(b ? b : "");
  }
  friend std::strong_ordering operator<=>(const ShortString& a, const ShortString& b) {
    return a.s_ <=> b.s_;
  }

 private:
  std::string s_;
};

// The a-to-z rule: only these 26 letters change case; every other byte stays as it is.
constexpr char UpCaseChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Upper case of a text by the a-to-z rule.
std::string UpperCaseAZ(std::string_view s);

// Equality ignoring the case of a to z only.
bool SameTextAZ(std::string_view a, std::string_view b);
// A hash of the upper case of S by the a-to-z rule (FNV-1a): texts equal by SameTextAZ have the
// same hash.
std::uint64_t FoldedHash(std::string_view s);

// True when s begins with prefix, ignoring the case of a to z.
bool StartsTextAZ(std::string_view prefix, std::string_view s);

// Decimal text of a number.
ShortString IntToStr(long long v);

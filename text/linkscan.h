#pragma once
// What a page refers to: every value of a page's text that names another file or an address,
// read as browsers read it, with the place where it stands. In a tag: HREF (of every tag but
// BASE), SRC and BACKGROUND of any tag, each URL of the SRCSET of IMG and SOURCE, DATA of
// OBJECT and POSTER of VIDEO; in stylesheets (STYLE blocks, STYLE attributes and stylesheet
// files): url(...) in its three quotings and @import. HTML and CSS comments are passed by. The
// page's BASE HREF is no reference: it is handed over apart, as it says where the others are
// read from. This one reading serves the link box, the link report, Save as and publishing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

enum class TRefKind : std::uint8_t {
  Href,        // HREF of any tag but BASE
  FrameSrc,    // SRC of a FRAME or an IFRAME
  Src,         // SRC of any other tag
  Background,  // BACKGROUND of any tag
  Srcset,      // one URL of the SRCSET of an IMG or a SOURCE
  Data,        // DATA of an OBJECT
  Poster,      // POSTER of a VIDEO
  StyleUrl,    // url(...) in CSS
  Import,      // @import "..." or @import url(...) in CSS
};

struct TLinkValueAt {
  TRefKind kind = TRefKind::Href;
  bool link = false;       // an HREF or a frame's SRC; otherwise an image or another file
  bool sheet = false;      // names a stylesheet: HREF of a LINK with rel=stylesheet, or @import
  std::string_view value;  // trimmed, as the page writes it; valid during the call only
  std::size_t offset = 0;  // where the value starts in the page
  std::size_t line = 0;    // the 1-based line holding that offset (CR LF, LF or CR end a line)
  char quote = 0;          // the quote the value stands in: '"', '\'' or 0 for none
};

// The order in which a page's references are listed for judging and publishing: backgrounds,
// then sources and every other file, then HREF values.
int RefGroup(TRefKind kind);

// Where a link value stands in its page (pages hold at most 65534 bytes): the offset and length
// of its trimmed text, and whether it is a link (TLinkValueAt::link).
struct TLinkPlace {
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
  bool link = false;
};

// The HREF of a page's first BASE tag that has one, trimmed; Found stays false without one.
struct TBaseAt {
  std::string_view value;
  std::size_t offset = 0;
  char quote = 0;
  bool found = false;
};

// A call back for each reference, not owning what it calls: cheap to pass on.
class TRefSink {
 public:
  template <typename F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, TRefSink>)
      TRefSink(F&& f)  // NOLINT: made from any callable, which outlives the call it is passed to
      : obj_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, const TLinkValueAt& at) {
          (*static_cast<std::remove_reference_t<F>*>(o))(at);
        }) {}
  void operator()(const TLinkValueAt& at) const { call_(obj_, at); }

 private:
  void* obj_;
  void (*call_)(void*, const TLinkValueAt&);
};

// Calls Visit for each reference of Page, in the order of the page (line stays 0); Base, when
// given, receives the page's BASE HREF. Anchors, when given, gets the places a link can name in
// the page ("#name"): the ID of every tag and the NAME of every A, trimmed, as views into Page.
void ForEachPageRef(std::string_view page, TRefSink visit, TBaseAt* base = nullptr,
                    std::vector<std::string_view>* anchors = nullptr);
// The references of one tag text (what stands between "<" and ">"), found at TagOffset of its
// page; a BASE tag's HREF goes to Base when it is given and has none yet.
void ForEachTagRef(std::string_view tagText, std::size_t tagOffset, TRefSink visit,
                   TBaseAt* base = nullptr);
// The references of CSS text that starts at Offset of its file or page.
void ForEachCssRef(std::string_view css, std::size_t offset, TRefSink visit);

// ForEachPageRef and ForEachCssRef with the line of each reference.
void ForEachLinkValue(std::string_view page, const std::function<void(const TLinkValueAt&)>& visit,
                      TBaseAt* base = nullptr);
void ForEachCssValue(std::string_view css, const std::function<void(const TLinkValueAt&)>& visit);

// Counts lines forward through a page: each question is at or after the one before.
class TLineCounter {
 public:
  explicit TLineCounter(std::string_view page) : page_(page) {}
  // The 1-based line holding Offset (CR LF, LF or CR end a line).
  std::size_t LineAt(std::size_t offset);

 private:
  std::size_t Next(char c, std::size_t from, std::size_t to) const;

  std::string_view page_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

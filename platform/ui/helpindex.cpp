/*
 * Splits Markdown text into topics in one pass over its lines, and looks topics up by heading id
 * or context number. IndexHelp runs a TIndexer, whose Run hands each line with its offset to Line;
 * a level-1 heading closes the topic before it and opens a new one, and the headings and context
 * lines after it go to the topic last opened. A topic's text is cut from the source by offsets
 * when it ends, so the source must outlive the run, but not the index, which owns its strings.
 */
#include "platform/ui/helpindex.h"

#include <unordered_map>

namespace {

std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The line after at most three blanks, or nothing when it is indented further (a code block).
bool Unindent(std::string_view& line) {
  // An empty or all-blank line gives npos, which min turns into the line's length: four blanks
  // count as four and are refused.
  const std::size_t blanks = std::min(line.find_first_not_of(' '), line.size());
  if (blanks > 3) return false;
  line.remove_prefix(blanks);
  return true;
}

// "```" or "~~~" opens or closes a fenced code block.
bool IsFence(std::string_view line) {
  return Unindent(line) && (line.starts_with("```") || line.starts_with("~~~"));
}

// The level of an ATX heading line (its text in Title), or 0 when the line is none.
int HeadingLevel(std::string_view line, std::string_view& title) {
  if (!Unindent(line)) return 0;
  const std::size_t level = std::min(line.find_first_not_of('#'), line.size());
  if (level < 1 || level > 6) return 0;
  line.remove_prefix(level);
  // The "#" run must end the line or be followed by a blank: "#19" is no heading, while "##" alone
  // is one with an empty title.
  if (!line.empty() && line.front() != ' ' && line.front() != '\t') return 0;
  line = Trim(line);
  // A closing run of "#" after a blank is not part of the text.
  const std::size_t end = line.find_last_not_of('#');
  // In "Title ##" the last character that is no "#" is the blank at 5, so "Title" is left; in "C#"
  // it is the "C", so the text stays whole.
  if (end != std::string_view::npos && end + 1 < line.size() &&
      (line[end] == ' ' || line[end] == '\t'))
    line = Trim(line.substr(0, end));
  else if (end == std::string_view::npos)
    line = {};
  title = line;
  return static_cast<int>(level);
}

std::string Plain(std::string_view title) {
  std::string out;
  for (const char c : title)
    if (c != '`' && c != '*') out += c;
  return out;
}

// The context number of a "<!-- context: N -->" line; -1 when the line is none.
int ContextOf(std::string_view line) {
  line = Trim(line);
  constexpr std::string_view kOpen = "<!-- context:", kClose = "-->";
  if (!line.starts_with(kOpen) || !line.ends_with(kClose)) return -1;
  const std::string_view digits =
      Trim(line.substr(kOpen.size(), line.size() - kOpen.size() - kClose.size()));
  // Five digits keep n at 99999 or below, so it cannot overflow.
  if (digits.empty() || digits.size() > 5) return -1;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

class TIndexer {
 public:
  explicit TIndexer(std::string_view text) : text_(text) {}
  THelpIndex Run();

 private:
  void Line(std::string_view line, std::size_t start);
  void EndTopic(std::size_t end);
  std::string UniqueId(std::string_view title);

  std::string_view text_;
  THelpIndex index_;
  std::unordered_map<std::string, int> seen_;  // how often each id was given
  // Offset in text_ of the heading that opened the last topic.
  std::size_t topicStart_ = 0;
  bool inFence_ = false;
};

THelpIndex TIndexer::Run() {
  std::size_t pos = 0;
  while (pos < text_.size()) {
    const std::size_t nl = std::min(text_.find('\n', pos), text_.size());
    std::string_view line = text_.substr(pos, nl - pos);
    // Trim leaves a "\r" in place, so in a CRLF file it would stay in titles and hide the "-->"
    // that ContextOf looks for.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(line, pos);
    pos = nl + 1;
  }
  // No heading follows the last topic to close it.
  EndTopic(text_.size());
  return std::move(index_);
}

void TIndexer::Line(std::string_view line, std::size_t start) {
  if (IsFence(line)) {
    inFence_ = !inFence_;
    return;
  }
  if (inFence_) return;
  std::string_view title;
  const int level = HeadingLevel(line, title);
  if (level == 1) {
    // Must come before the two steps below, as it needs the old topic's start and works on the
    // last topic in the list.
    EndTopic(start);
    topicStart_ = start;
    index_.topics.emplace_back();
  }
  if (index_.topics.empty()) return;
  THelpTopic& topic = index_.topics.back();
  if (level > 0) {
    // A topic's own heading passes here right after the topic is added, so headings is not empty
    // when id() and title() read its front.
    topic.headings.push_back({UniqueId(Plain(title)), Plain(title), level});
  } else if (const int context = ContextOf(line); context >= 0 && topic.context < 0) {
    topic.context = context;
  }
}

void TIndexer::EndTopic(std::size_t end) {
  if (index_.topics.empty() || !index_.topics.back().markdown.empty()) return;
  index_.topics.back().markdown = std::string(text_.substr(topicStart_, end - topicStart_));
}

std::string TIndexer::UniqueId(std::string_view title) {
  std::string id = HeadingId(title);
  // The count before this use: "setup" three times gives "setup", "setup-1" and "setup-2".
  const int n = seen_[id]++;
  if (n > 0) id.append("-").append(std::to_string(n));
  return id;
}

}  // namespace

std::string HeadingId(std::string_view title) {
  std::string id;
  for (const char c : Trim(title)) {
    // Where char is signed, a UTF-8 byte would compare below zero. Such bytes are kept as they
    // are.
    const auto u = static_cast<unsigned char>(c);
    if (c >= 'A' && c <= 'Z')
      id += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || u >= 0x80)
      id += c;
    else if (c == ' ')
      id += '-';
  }
  return id;
}

const THelpTopic* THelpIndex::TopicOf(std::string_view id) const {
  for (const THelpTopic& t : topics)
    for (const THelpHeading& h : t.headings)
      if (h.id == id) return &t;
  return nullptr;
}

const THelpTopic* THelpIndex::FindContext(int context) const {
  // -1 marks a topic without a number, so a search for it would find the first of those.
  if (context < 0) return nullptr;
  for (const THelpTopic& t : topics)
    if (t.context == context) return &t;
  return nullptr;
}

THelpIndex IndexHelp(std::string_view markdown) {
  return TIndexer(markdown).Run();
}

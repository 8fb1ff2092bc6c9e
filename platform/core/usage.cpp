#include "platform/core/usage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kMaxColumn = 26;  // longer labels put their text on the next line
constexpr std::size_t kFileColumn = 6;  // a file's text goes below its path

// The paragraphs of a text, split at blank lines, each with its line ends made blanks.
std::vector<std::string> Paragraphs(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find("\n\n"), text.size());
    std::string p(text.substr(0, end));
    std::replace(p.begin(), p.end(), '\n', ' ');
    out.push_back(std::move(p));
    text.remove_prefix(std::min(end + 2, text.size()));
  }
  return out;
}

// Text filled to kWidth columns; every line but the first starts with Indent blanks, and the
// first line has First columns already taken.
std::string Fill(std::string_view text, std::size_t indent, std::size_t first) {
  std::string out;
  std::size_t column = first;
  bool lineEmpty = true;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    if (!lineEmpty && column + 1 + word.size() > kWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  return out + '\n';
}

std::string Label(const TUsageOption& o) {
  std::string label(o.names);
  if (!o.arg.empty()) label.append(" ").append(o.arg);
  return label;
}

// A list under its heading: each entry two blanks, its label, and its text from one column on,
// the same for every entry: the column just past the longest label that fits in MaxColumn.
// A longer label puts its text on the next line.
template <typename Row, typename LabelOf>
void AppendList(std::string& out, std::string_view heading, std::span<const Row> rows,
                LabelOf labelOf, std::size_t maxColumn) {
  if (rows.empty()) return;
  std::size_t column = 0;
  for (const Row& r : rows)
    if (labelOf(r).size() + 4 <= maxColumn) column = std::max(column, labelOf(r).size() + 4);
  if (column == 0) column = maxColumn;
  out.append("\n").append(heading).append(":\n");
  for (const Row& r : rows) {
    const std::string label = labelOf(r);
    out.append("  ").append(label);
    if (label.size() + 4 > column)
      out.append("\n").append(column, ' ');
    else
      out.append(column - label.size() - 2, ' ');
    out += Fill(r.text, column, column);
  }
}

// --- roff ---------------------------------------------------------------------------------------

// Text as roff reads it literally, on one line: backslashes and hyphens escaped, line ends made
// blanks, and a line that would start with a control character made plain.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// "-n, --dry-run" with its argument: each name in bold, the argument in italics.
std::string RoffOption(const TUsageOption& o) {
  std::string out;
  std::string_view names = o.names;
  while (!names.empty()) {
    const std::size_t comma = std::min(names.find(", "), names.size());
    if (!out.empty()) out += ", ";
    out.append("\\fB").append(Roff(names.substr(0, comma))).append("\\fR");
    names.remove_prefix(std::min(comma + 2, names.size()));
  }
  if (!o.arg.empty()) out.append(" \\fI").append(Roff(o.arg)).append("\\fR");
  return out;
}

// "zendrel-upload(1), xdg-open(1)" as cross-references.
std::string RoffSeeAlso(std::string_view refs) {
  std::string out;
  while (!refs.empty()) {
    const std::size_t comma = std::min(refs.find(", "), refs.size());
    const std::string_view ref = refs.substr(0, comma);
    refs.remove_prefix(std::min(comma + 2, refs.size()));
    const std::size_t open = std::min(ref.find('('), ref.size());
    out.append(".BR ").append(Roff(ref.substr(0, open))).append(" ").append(ref.substr(open));
    out.append(refs.empty() ? "\n" : " ,\n");
  }
  return out;
}

// A tagged paragraph: its tag line, then its text.
void AppendTagged(std::string& out, std::string_view tag, std::string_view text) {
  out.append(".TP\n").append(tag).append("\n").append(Roff(text)).append("\n");
}

}  // namespace

std::string HelpText(const TUsage& usage) {
  std::string out = "Usage: ";
  out.append(usage.program).append(" [OPTION]...\n");
  bool first = true;
  for (const std::string& p : Paragraphs(usage.description)) {
    if (!first) out += '\n';
    out += Fill(p, 0, 0);
    first = false;
  }
  AppendList(out, "Options", usage.options, Label, kMaxColumn);
  AppendList(
      out, "Files", usage.files, [](const TUsageFile& f) { return std::string(f.path); },
      kFileColumn);
  AppendList(
      out, "Exit status", usage.exits, [](const TUsageExit& e) { return std::to_string(e.status); },
      kMaxColumn);
  return out;
}

std::string ManPage(const TUsage& usage, std::string_view version) {
  const std::string program = Roff(usage.program);
  std::string out = ".TH ";
  out.append(Upper(program)).append(" 1 \"\" \"Zendrel ").append(version);
  out.append("\" \"User Commands\"\n.SH NAME\n").append(program).append(" \\- ");
  out.append(Roff(usage.summary)).append("\n.SH SYNOPSIS\n.B ").append(program);
  out.append("\n[\\fIOPTION\\fR]...\n.SH DESCRIPTION\n");
  bool first = true;
  for (const std::string& p : Paragraphs(usage.description)) {
    if (!first) out += ".PP\n";
    out.append(Roff(p)).append("\n");
    first = false;
  }
  if (!usage.options.empty()) out += ".SH OPTIONS\n";
  for (const TUsageOption& o : usage.options) AppendTagged(out, RoffOption(o), o.text);
  if (!usage.files.empty()) out += ".SH FILES\n";
  for (const TUsageFile& f : usage.files) AppendTagged(out, ".I " + Roff(f.path), f.text);
  if (!usage.exits.empty()) out += ".SH \"EXIT STATUS\"\n";
  for (const TUsageExit& e : usage.exits)
    AppendTagged(out, ".B " + std::to_string(e.status), e.text);
  if (!usage.seeAlso.empty()) out.append(".SH \"SEE ALSO\"\n").append(RoffSeeAlso(usage.seeAlso));
  return out;
}

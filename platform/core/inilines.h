#pragma once
// The parsed text of a profile file: its lines, and an index of sections and keys found
// ignoring the case of a to z. Used by TIniFile.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TIniLines {
 public:
  // Splits Text at its line ends (CR LF, LF or CR alone), after a UTF-8 byte order mark, and
  // indexes it.
  void Parse(std::string_view text);
  // The lines joined, each ending in CR LF.
  std::string Text() const;
  void Clear();

  // The value of Key in Section, trimmed and without one pair of quotes ("..." or '...')
  // around it, into Value; false when there is none.
  bool Find(std::string_view section, std::string_view key, std::string_view& value) const;
  // Sets Key in Section to Value: an existing key's line is rewritten in place, a new key
  // goes after the last non-blank line of its section, a new section at the end of the
  // file. False when nothing changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes every section of that name with all its lines. False when there was none.
  bool Erase(std::string_view section);

 private:
  struct Section {
    std::size_t header;                                 // line of "[Name]"
    std::size_t end;                                    // one past its last line
    std::unordered_map<std::string, std::size_t> keys;  // upper-case key -> line
  };
  void Index();
  // Indexes the new key line At of Section and moves the lines after it.
  void InsertedKey(std::size_t section, std::string upperKey, std::size_t at);
  const Section* FindSection(std::string_view name) const;

  std::vector<std::string> lines_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> byName_;  // upper-case name -> first section
};

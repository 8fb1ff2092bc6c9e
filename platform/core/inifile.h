#pragma once
// TIniFile: a private profile file with the Windows rules. "[Section]" lines open sections,
// "Key=Value" lines hold values; sections and keys are found ignoring case, their order is
// kept, every write reaches the file at once (CR LF line ends), values are cut to 255. A value
// cannot carry a line break into the file: CR and LF in a written value become spaces. Files
// are read as Windows reads them: CR LF, LF or a lone CR end a line, a UTF-8 byte order mark
// is skipped, and one pair of quotes around a value is dropped.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/shortstr.h"

class TIniFile {
 public:
  // Opening creates nothing on disk; the file comes into being with the first write.
  explicit TIniFile(const ShortString& dosPath);
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const ShortString& FileName() const { return fileName_; }
  ShortString ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Writes the value and the file at once. False when the file could not be written (it is
  // then left as it was), when it exists but cannot be read (it is never overwritten blind),
  // or when a name would read back as something else (empty, holding CR, LF or a zero byte, a
  // section holding "]", a key holding "=" or beginning with "[" or ";"). Callers may ignore the
  // result, as the platform's profile functions let them.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  // The value as decimal text.
  bool WriteInteger(std::string_view section, std::string_view key, long long value);
  // Removes the section (every one of that name) and its keys; a missing one changes nothing.
  void EraseSection(std::string_view section);

  // Holds the writes that follow until EndUpdate, which writes the file once: a long list of
  // keys then costs one write instead of one each. Reads see the held writes.
  void BeginUpdate();
  // Writes what was held. False when the file could not be written (it is then left as it
  // was) or could not be read at BeginUpdate.
  bool EndUpdate();

 private:
  ShortString fileName_;
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

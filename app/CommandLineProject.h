#pragma once
// What the command line's commands share: a project named on the command line, the messages
// of the model as lines on the error stream, and the program's own file.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/core/shortstr.h"

// Messages of the model (message boxes elsewhere) go to Err as "zendrel: ..." lines while one
// lives, instead of to the hook installed before; it counts them.
class TMessagesTo {
 public:
  explicit TMessagesTo(std::ostream& err);
  ~TMessagesTo();
  TMessagesTo(const TMessagesTo&) = delete;
  TMessagesTo& operator=(const TMessagesTo&) = delete;
  std::size_t Count() const { return count_; }

 private:
  std::size_t count_ = 0;
  TMessageHook before_;
};

// A project file named on the command line, its DOS path and its lines.
struct TProjectLines {
  ShortString file;
  std::vector<ShortString> lines;
};

// Reads the project Project (a host path, or a DOS path such as "D:\WEB\SITE.ZPJ"). Nothing,
// said on Err, when it cannot be read, is larger than a project can be, or has no valid user
// line.
std::optional<TProjectLines> ReadProjectLines(const std::string& project, std::ostream& err);

// The host path of a DOS path; the DOS path itself when it has none.
std::string HostOf(const ShortString& dosPath);

// This program's file as a DOS path; nothing when its host path has none.
std::optional<ShortString> ProgramFileDosPath();

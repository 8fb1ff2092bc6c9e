#include "app/CommandLineProject.h"

#include <filesystem>
#include <ostream>
#include <string_view>

#include "model/projectfile.h"
#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"

namespace {

// A message box's text as one line of the error stream: its lines joined by ": ", or by a blank
// after a line that ends in ":" already; an empty last line dropped.
std::string OneLine(std::string text) {
  while (text.ends_with("\r\n")) text.resize(text.size() - 2);
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p)) {
    const bool colon = p > 0 && text[p - 1] == ':';
    text.replace(p, 2, colon ? " " : ": ");
  }
  return text;
}

bool IsDosPath(std::string_view path) {
  return path.size() >= 3 &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         path[1] == ':' && path[2] == '\\';
}

std::optional<ShortString> ProjectDosPath(const std::string& project) {
  if (IsDosPath(project)) return ShortString(project);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(project, ec);
  if (ec) return std::nullopt;
  return DosPathOf(absolute.string());
}

}  // namespace

TMessagesTo::TMessagesTo(std::ostream& err)
    : before_(SetMessageHook([this, &err](TMsgKind, TMsgButtons, const std::string& text) {
        err << "zendrel: " << OneLine(text) << '\n';
        ++count_;
        return TMsgResult::Ok;
      })) {}

TMessagesTo::~TMessagesTo() {
  SetMessageHook(std::move(before_));
}

std::optional<TProjectLines> ReadProjectLines(const std::string& project, std::ostream& err) {
  const std::optional<ShortString> file = ProjectDosPath(project);
  const TProjectFileText text = file ? ReadProjectFileText(file->view()) : TProjectFileText{};
  if (text.status == TProjectFileText::TooLarge) {
    err << "zendrel: project file too large: " << project << '\n';
    return std::nullopt;
  }
  if (text.status != TProjectFileText::Read) {
    err << "zendrel: could not open project: " << project << '\n';
    return std::nullopt;
  }
  TProjectLines read{*file, SplitLines(text.text)};
  if (read.lines.empty() || !ParseUserLine(read.lines[0].view())) {
    err << "zendrel: invalid project file: " << project << '\n';
    return std::nullopt;
  }
  return read;
}

std::string HostOf(const ShortString& dosPath) {
  const std::string host = HostPathOf(dosPath.view());
  return host.empty() ? dosPath.str() : host;
}

std::optional<ShortString> ProgramFileDosPath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::nullopt : DosPathOf(exe.string());
}

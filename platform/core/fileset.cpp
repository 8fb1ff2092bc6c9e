#include "platform/core/fileset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/shortstr.h"
#include "platform/core/tempfiles.h"

namespace {

// Opens the host folder Host, made first when it is missing; -1 when it cannot be.
int OpenFolder(const std::string& host) {
  if (host.empty()) return -1;
  if (mkdir(host.c_str(), 0777) != 0 && errno != EEXIST) return -1;
  return open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A fraction of a second in nanoseconds that follows the bytes: the same bytes give the same
// fraction, others almost surely another.
long FractionOf(std::string_view bytes) {
  return static_cast<long>(std::hash<std::string_view>()(bytes) % 1000000000U);
}

}  // namespace

TFileSetWriter::TFileSetWriter(std::string_view dosDir) : dosDir_(dosDir) {
  while (dosDir_.size() > 3 && dosDir_.back() == '\\') dosDir_.pop_back();
  const std::string host = HostPathOf(dosDir_);
  const std::string shown = dosDir_;
  if (dosDir_.back() != '\\') dosDir_ += '\\';
  dir_ = OpenFolder(host);
  const int listing = dir_ < 0 ? -1 : dup(dir_);
  DIR* d = listing < 0 ? nullptr : fdopendir(listing);
  if (!d) {
    if (listing >= 0) close(listing);
    if (dir_ >= 0) close(dir_);
    throw EZenError("Cannot create folder " + shown);
  }
  while (const dirent* e = readdir(d)) {
    struct stat st;
    if (IsLeftoverTemporary(e->d_name) && fstatat(dir_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode)) {
      unlinkat(dir_, e->d_name, 0);
      continue;
    }
    names_[UpperCaseAZ(e->d_name)].emplace_back(e->d_name);
  }
  closedir(d);
}

TFileSetWriter::~TFileSetWriter() {
  {
    const std::lock_guard<std::mutex> l(lock_);
    closing_ = true;
    jobs_.clear();
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
  for (const TPending& p : pending_) unlinkat(dir_, p.temp.c_str(), 0);
  close(dir_);
}

// The name itself when it is there as written, else the smallest in byte order of the entries
// equal to it ignoring case; a new name is kept as written from now on. Listed tells whether
// the folder held it.
const std::string& TFileSetWriter::NameFor(std::string_view name, bool& listed) {
  std::vector<std::string>& spellings = names_[UpperCaseAZ(name)];
  listed = !spellings.empty();
  const auto exact = std::find(spellings.begin(), spellings.end(), name);
  if (exact != spellings.end()) return *exact;
  if (spellings.empty()) return spellings.emplace_back(name);
  return *std::min_element(spellings.begin(), spellings.end());
}

void TFileSetWriter::Fail(std::string_view name) const {
  throw EFCreateError(dosDir_ + std::string(name));
}

void TFileSetWriter::ThrowIfFailed() const {
  if (!failed_.empty()) Fail(failed_);
}

void TFileSetWriter::Add(std::string_view name, std::string_view bytes,
                         std::optional<std::time_t> when) {
  if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos ||
      name == "." || name == "..")
    Fail(name);
  bool listed = false;
  const std::string& real = NameFor(name, listed);
  // A name the folder did not hold needs no look at what stands there.
  struct stat st;
  const bool there = listed && fstatat(dir_, real.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if ((there && !S_ISREG(st.st_mode)) || (there && !MayReplaceAt(dir_, real.c_str()))) Fail(name);
  constexpr std::size_t kAhead = 8;  // files waiting for the writer at most
  std::unique_lock<std::mutex> l(lock_);
  changed_.wait(l, [this] { return jobs_.size() < kAhead || !failed_.empty(); });
  ThrowIfFailed();
  jobs_.push_back({real, std::string(name), std::string(bytes), when, there});
  if (!writer_.joinable()) writer_ = std::thread([this] { Work(); });
  l.unlock();
  changed_.notify_all();
}

// The writer: each file under a new temporary name, in the order added; after a failure the
// files still waiting are dropped.
void TFileSetWriter::Work() {
  std::unique_lock<std::mutex> l(lock_);
  for (;;) {
    changed_.wait(l, [this] { return closing_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    const TJob job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    l.unlock();
    std::string temp;
    const bool ok = Write(job, temp);
    l.lock();
    busy_ = false;
    try {
      if (!ok) throw EFCreateError(job.shown);
      pending_.push_back({std::move(temp), job.name});
    } catch (const std::exception&) {  // not written, or no memory to note that it was
      if (ok) unlinkat(dir_, temp.c_str(), 0);
      failed_ = job.shown;
      jobs_.clear();
    }
    changed_.notify_all();
  }
}

bool TFileSetWriter::Write(const TJob& job, std::string& temp) const {
  const int fd = CreateTemporaryAt(dir_, temp);
  if (fd < 0) return false;
  bool ok = (!job.there || CopyModeAt(fd, dir_, job.name.c_str())) && WriteAll(fd, job.bytes);
  if (ok && job.when) {
    const timespec times[2] = {{0, UTIME_OMIT}, {*job.when, FractionOf(job.bytes)}};
    futimens(fd, times);  // a date that cannot be set is no reason to fail
  }
  ok = close(fd) == 0 && ok;
  if (!ok) unlinkat(dir_, temp.c_str(), 0);
  return ok;
}

void TFileSetWriter::Commit() {
  std::unique_lock<std::mutex> l(lock_);
  changed_.wait(l, [this] { return jobs_.empty() && !busy_; });
  if (!pending_.empty()) {
    // One flush for the whole set: every file is on the disk before any takes its name.
    if (syncfs(dir_) != 0) throw EFCreateError(dosDir_);
    std::size_t done = 0;
    for (; done < pending_.size(); ++done)
      if (renameat(dir_, pending_[done].temp.c_str(), dir_, pending_[done].name.c_str()) != 0)
        break;
    const bool renamed = done == pending_.size();
    const std::string notRenamed = renamed ? std::string() : pending_[done].name;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    if (!renamed) Fail(notRenamed);
    if (fsync(dir_) != 0) throw EFCreateError(dosDir_);
  }
  ThrowIfFailed();
}

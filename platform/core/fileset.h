#pragma once
// Writing many files into one folder so that a stop at any moment leaves each of them whole:
// every file is written under a temporary name first, all of them reach the disk with one
// flush, and only then does each take its real name, the folder flushed last. After a kill at
// any moment each real name holds its old file or its new one, complete. The temporary files of
// a writer that was killed are removed by the next one in that folder.

#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

class TFileSetWriter {
 public:
  // The folder DosDir ("D:\UPL" or "D:\UPL\"), made when it is missing. Its listing is read
  // once: the names the files take are looked up in it, and the leftover temporary files of
  // killed writers are removed. EFCreateError naming the folder when it is not there and cannot
  // be made or read.
  explicit TFileSetWriter(std::string_view dosDir);
  // Removes the temporary files that were not given their names.
  ~TFileSetWriter();
  TFileSetWriter(const TFileSetWriter&) = delete;
  TFileSetWriter& operator=(const TFileSetWriter&) = delete;

  // Writes Bytes as the next content of the file Name of the folder, under a temporary name
  // until Commit, dated When when given: that second, and within it a fraction taken from the
  // bytes, so that files of one date but other bytes differ in date too (whatever goes by size
  // and date, as the upload program's changed files do, sees a copy that changed while its
  // source did not). Name takes the spelling of the entry already there that
  // equals it ignoring the case of a to z (as DOS paths are looked up). The writing goes on
  // beside the caller, a few files behind. EFCreateError naming the file when it cannot be
  // written: something other than a plain file stands there, the file there is read-only, or the
  // disk is full (said by this call or a later one, and by Commit, for the first such file).
  void Add(std::string_view name, std::string_view bytes,
           std::optional<std::time_t> when = std::nullopt);
  // Waits for the files added, flushes every one written since the last Commit to the disk,
  // gives each its name in the order added, and flushes the folder. EFCreateError naming a file
  // that could not be written (those before it take their names) or could not take its name, or
  // the folder when a flush failed.
  void Commit();

 private:
  struct TJob {
    std::string name;   // the name it takes
    std::string shown;  // the name as asked for
    std::string bytes;
    std::optional<std::time_t> when;
    bool there = false;  // a file of that name stands in the folder
  };
  struct TPending {
    std::string temp;  // its temporary name in the folder
    std::string name;  // the name it takes
  };
  const std::string& NameFor(std::string_view name, bool& listed);
  [[noreturn]] void Fail(std::string_view name) const;
  void Work();
  bool Write(const TJob& job, std::string& temp) const;
  void ThrowIfFailed() const;

  std::string dosDir_;  // ending in "\"
  int dir_ = -1;
  // The folder's entries by their upper case (a to z): each spelling there.
  std::unordered_map<std::string, std::vector<std::string>> names_;
  // Between the caller and the writer: the files to write, whether one is being written, the
  // files written, and the first that could not be (its name as asked for).
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<TJob> jobs_;
  bool busy_ = false;
  bool closing_ = false;
  std::vector<TPending> pending_;
  std::string failed_;
  std::thread writer_;
};

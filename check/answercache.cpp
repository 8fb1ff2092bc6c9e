/*
 * Holds the answers in memory and merges them with a text file that several runs may write. Load
 * fills the map, Find and Keep work on the map alone, and Save reads the file again so that
 * entries written since Load survive. Addresses whose latest answer was not kept go into a second
 * set, which Save uses to drop their old lines; Load empties that set, so it comes before the
 * first Keep.
 */
#include "check/answercache.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kHeader = "# Zendrel: answers of outside addresses, kept for a day\n";

char VerdictLetter(TAddressAnswer::TVerdict v) {
  switch (v) {
    case TAddressAnswer::TVerdict::Ok:
      return 'O';
    case TAddressAnswer::TVerdict::Moved:
      return 'M';
    case TAddressAnswer::TVerdict::Broken:
      return 'B';
  }
  return 'B';
}

// The whole field must be a number in range: "404x", an empty field and an overflow all give
// false.
template <typename T>
bool Number(std::string_view s, T& value) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// One line of the file: the address and its answer; false for a line that is not one.
bool ParseLine(std::string_view line, std::string& address, TAddressAnswer& answer) {
  std::vector<std::string_view> fields;
  for (std::size_t from = 0; fields.size() < 7;) {
    // The first six fields end at a tab and the seventh, the address, takes the rest; a line with
    // fewer than six tabs is refused.
    const std::size_t tab = fields.size() < 6 ? line.find('\t', from) : line.size();
    if (tab == std::string_view::npos) return false;
    fields.push_back(line.substr(from, tab - from));
    from = tab + 1;
  }
  if (fields[1].size() != 1 || fields[6].empty()) return false;
  switch (fields[1][0]) {
    case 'O':
      answer.verdict = TAddressAnswer::TVerdict::Ok;
      break;
    case 'M':
      answer.verdict = TAddressAnswer::TVerdict::Moved;
      break;
    case 'B':
      answer.verdict = TAddressAnswer::TVerdict::Broken;
      break;
    default:
      return false;
  }
  if (!Number(fields[0], answer.checkedAt) || !Number(fields[2], answer.status) ||
      !Number(fields[3], answer.movedStatus))
    return false;
  answer.movedTo = fields[4];
  answer.reason = fields[5];
  address = fields[6];
  return true;
}

// A tab or line break inside a field would shift the fields or split the line when the file is
// read back.
bool Writable(std::string_view field) {
  return field.find_first_of("\t\r\n") == std::string_view::npos;
}

// The file's answers younger than a day at Now.
std::unordered_map<std::string, TAddressAnswer> ReadAnswers(const std::string& file,
                                                            std::int64_t now) {
  std::unordered_map<std::string, TAddressAnswer> answers;
  std::ifstream in(file, std::ios::binary);
  std::string line, address;
  while (std::getline(in, line)) {
    TAddressAnswer answer;
    if (line.starts_with('#') || !ParseLine(line, address, answer)) continue;
    // With Now at 100000, an answer from 13601 stays (86399 s old) and one from 13600 goes. A time
    // ahead of Now, as after the clock was set back, is dropped too.
    if (answer.checkedAt > now || now - answer.checkedAt >= TAnswerCache::kDay) continue;
    auto [it, added] = answers.try_emplace(address, answer);
    if (!added && it->second.checkedAt < answer.checkedAt) it->second = answer;
  }
  return answers;
}

}  // namespace

void TAnswerCache::Load(std::int64_t now) {
  answers_ = ReadAnswers(file_, now);
  forgotten_.clear();
}

const TAddressAnswer* TAnswerCache::Find(const std::string& address) const {
  const auto it = answers_.find(address);
  return it == answers_.end() ? nullptr : &it->second;
}

void TAnswerCache::Keep(const std::string& address, const TAddressAnswer& answer) {
  if (KeepsForADay(answer) && Writable(address) && Writable(answer.movedTo) &&
      Writable(answer.reason)) {
    answers_[address] = answer;
    forgotten_.erase(address);
  } else {
    // The older answer must go as well, or Find would still return it.
    answers_.erase(address);
    forgotten_.insert(address);
  }
}

bool TAnswerCache::Save(std::int64_t now) const {
  std::unordered_map<std::string, TAddressAnswer> all = ReadAnswers(file_, now);
  // This comes before the merge, since the file may still hold the old answers of these addresses.
  for (const std::string& address : forgotten_) all.erase(address);
  for (const auto& [address, answer] : answers_) {
    if (answer.checkedAt > now || now - answer.checkedAt >= kDay) continue;
    auto [it, added] = all.try_emplace(address, answer);
    // On equal times this run's answer wins over the file's.
    if (!added && it->second.checkedAt <= answer.checkedAt) it->second = answer;
  }
  // The process id keeps two runs from writing the same temporary file.
  const std::string temp = file_ + ".new" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << kHeader;
    for (const auto& [address, a] : all)
      out << a.checkedAt << '\t' << VerdictLetter(a.verdict) << '\t' << a.status << '\t'
          << a.movedStatus << '\t' << a.movedTo << '\t' << a.reason << '\t' << address << '\n';
    // Flushing first makes a late write error, such as a full disk, show in the stream's state
    // before the rename.
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), file_.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

#pragma once
// The answers of outside addresses kept for a day in a small text file of the program's, so
// that a site checked again soon asks the network only about what is new or failed last time.
// One line an address: the time, the answer's fields and the address, split by tabs.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "check/answer.h"

class TAnswerCache {
 public:
  static constexpr std::int64_t kDay = 24 * 60 * 60;

  // File is a host path; nothing is read or written until asked.
  explicit TAnswerCache(std::string file) : file_(std::move(file)) {}

  // Reads the file: the answers younger than a day at Now. A missing, unreadable or damaged
  // file (or line) holds nothing.
  void Load(std::int64_t now);
  // The answer kept for Address; null when none is.
  const TAddressAnswer* Find(const std::string& address) const;
  // Keeps Answer for Address when it keeps for a day (KeepsForADay); forgets an older one
  // otherwise.
  void Keep(const std::string& address, const TAddressAnswer& answer);
  // Writes the answers younger than a day at Now, together with those another run wrote to the
  // file since (the newer answer of an address wins), to a new file renamed over the old one.
  // False when it cannot be written; the old file then stays as it was.
  bool Save(std::int64_t now) const;

  std::size_t Size() const { return answers_.size(); }

 private:
  std::string file_;
  std::unordered_map<std::string, TAddressAnswer> answers_;
  std::unordered_set<std::string> forgotten_;  // checked again and not kept this time
};

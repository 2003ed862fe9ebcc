#include "platform/host/case_insensitive_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace qv {

namespace {

// Directories whose listings are kept: an element directory and a few catalogue folders.
constexpr std::size_t kKeptListings = 8;
// A change of the directory within this time of its listing may carry the same modification
// time as the listing saw (file systems store times in steps of up to 2 seconds).
constexpr std::int64_t kTimeResolutionNs = 2'000'000'000;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t modified = 0;  // the directory's modification time when it was listed
  std::int64_t listedAt = 0;
  // Names by their lower-case form, each list in name order.
  std::unordered_map<std::string, std::vector<std::string>> names;

  // Whether a change after the listing could have left the modification time as it was.
  bool MayMissChanges() const { return modified > listedAt - kTimeResolutionNs; }
};

std::optional<Listing> ListNames(const std::string& directory, const struct stat& info) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return std::nullopt;
  Listing listing;
  listing.device = info.st_dev;
  listing.inode = info.st_ino;
  listing.modified = Nanoseconds(info.st_mtim);
  listing.listedAt = Nanoseconds(now);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing.names[Lower(name)].emplace_back(name);
  }
  ::closedir(dir);
  for (auto& [lower, variants] : listing.names) std::sort(variants.begin(), variants.end());
  return listing;
}

// The first of the listed names for `name` that exists on disk (as a directory if asked).
// `stale` tells whether a listed name was gone.
std::optional<std::string> FirstExisting(const Listing& listing, const std::string& base,
                                         std::string_view name, bool directoryOnly,
                                         bool& stale) {
  stale = false;
  const auto found = listing.names.find(Lower(name));
  if (found == listing.names.end()) return std::nullopt;
  for (const std::string& candidate : found->second) {
    struct stat info;
    if (::stat((base + candidate).c_str(), &info) != 0) {
      stale = true;
      continue;
    }
    if (!directoryOnly || S_ISDIR(info.st_mode)) return candidate;
  }
  return std::nullopt;
}

class ListingCache {
 public:
  std::optional<std::string> Find(const std::string& directory, std::string_view name,
                                  bool directoryOnly) {
    const std::string path = directory.empty() ? "." : directory;
    const std::string base = path.back() == '/' ? path : path + "/";
    std::lock_guard<std::mutex> lock(mutex_);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;

    bool stale = false;
    auto kept = Kept(info);
    if (kept != listings_.end()) {
      const auto found = FirstExisting(*kept, base, name, directoryOnly, stale);
      if (found || !(stale || kept->MayMissChanges())) return found;
      listings_.erase(kept);
    }
    std::optional<Listing> fresh = ListNames(path, info);
    if (!fresh) return std::nullopt;
    listings_.push_front(std::move(*fresh));
    if (listings_.size() > kKeptListings) listings_.pop_back();
    return FirstExisting(listings_.front(), base, name, directoryOnly, stale);
  }

 private:
  // The kept listing of the directory, moved to the front, if it still describes it.
  std::list<Listing>::iterator Kept(const struct stat& info) {
    for (auto it = listings_.begin(); it != listings_.end(); ++it) {
      if (it->device != info.st_dev || it->inode != info.st_ino) continue;
      if (it->modified != Nanoseconds(info.st_mtim)) {
        listings_.erase(it);
        return listings_.end();
      }
      listings_.splice(listings_.begin(), listings_, it);
      return listings_.begin();
    }
    return listings_.end();
  }

  std::mutex mutex_;
  std::list<Listing> listings_;  // most recently used first
};

}  // namespace

std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                  std::string_view name, bool directoryOnly) {
  static ListingCache cache;
  return cache.Find(directory, name, directoryOnly);
}

}  // namespace qv

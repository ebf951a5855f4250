/*
 * Keeps byte payloads on disk, one file per entry, named after the kind and a hash of the source.
 * Store writes a header, a copy of the source and then the payload; Read walks the file in that
 * same order and checks each part before going on. Find is Read into a fresh vector. Both sides
 * build the path with BuildFolder and EntryPath, so a change to the naming or the layout must be
 * made for reading and writing together.
 */
#include "platform/io/AssetCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/sys/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[4] = {'S', 'S', 'C', '1'};
// 28 bytes: the three numbers sit at offsets 4, 12 and 20, which Read uses directly.
constexpr size_t kHeader = 4 + 3 * sizeof(uint64_t);  // magic, source size, payload size, payload hash

// The running program file's identity: a rebuild gets new entries.
const std::string& BuildName() {
  // Worked out once per run; if stat fails the name stays empty and BuildFolder then returns
  // nothing.
  static const std::string name = [] {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return std::string();
    char text[96];
    std::snprintf(text, sizeof text, "build-%llx-%llx-%llx-%llx", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(st.st_mtim.tv_sec), static_cast<unsigned long long>(st.st_mtim.tv_nsec),
                  static_cast<unsigned long long>(st.st_ino));
    return std::string(text);
  }();
  return name;
}

// Sixteen hex digits plus the terminator fill the 17 characters. Two sources may share a hash and
// so a path, which is why Read compares the stored source as well.
std::string EntryPath(const std::string& folder, std::string_view kind, std::string_view source) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(AssetCache::Hash(source.data(), source.size())));
  return folder + "/" + std::string(kind) + "-" + hex + ".bin";
}

// Lowest byte first whatever the machine's order; 0x0102 is stored as 02 01 and six zeros. GetU64
// is the exact reverse.
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

// A payload's check, eight bytes a step (payloads run to megabytes); pieces may be added one
// after another, of any size.
class Checksummer {
 public:
  // The result depends on the bytes alone, not on how they were cut: after a piece of 3 bytes, a
  // piece of 10 gives 5 to complete the word and leaves 5 pending. Read relies on this, since it
  // adds head and rest separately while Store sums the payload in one go.
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    total_ += size;
    while (size > 0 && pendingSize_ > 0) {  // first fill up a word begun by the last piece
      pending_[pendingSize_++] = *p++;
      --size;
      if (pendingSize_ == 8) {
        Word(pending_);
        pendingSize_ = 0;
      }
    }
    for (; size >= 8; p += 8, size -= 8) Word(p);
    // Fewer than 8 bytes remain here and, if there are any, pending_ is empty, so it cannot
    // overflow.
    for (; size > 0; --size) pending_[pendingSize_++] = *p++;
  }
  // Leaves the state untouched. Leftover bytes are mixed in one by one, then the total length.
  uint64_t Done() const {
    uint64_t h = h_;
    for (size_t i = 0; i < pendingSize_; ++i) h = (h ^ pending_[i]) * 1099511628211ull;
    return (h ^ total_) * 0xC4CEB9FE1A85EC53ull;
  }

 private:
  void Word(const uint8_t* p) {
    uint64_t w;
    // Copied rather than cast, since p may be unaligned.
    std::memcpy(&w, p, 8);
    h_ = (h_ ^ w) * 0xFF51AFD7ED558CCDull;
    h_ ^= h_ >> 29;
  }
  uint64_t h_ = 0x9E3779B97F4A7C15ull;
  uint64_t total_ = 0;
  uint8_t pending_[8] = {};
  size_t pendingSize_ = 0;
};

void CannotWrite(const std::string& folder, const std::string& why) {
  static std::atomic<bool> told{false};
  // exchange returns the earlier value, so just the first failure of the run is logged, whatever
  // its folder or reason.
  if (told.exchange(true)) return;
  Log::Info(Log::Line("Cache: cannot write in ", folder, " (", why, "); what it would keep is made at each start"));
}

// Folders of earlier builds are of no more use; once a run for each cache folder, before
// its first entry there.
void RemoveOtherBuilds(const std::string& root, const std::string& keep) {
  static std::set<std::string> done;
  if (!done.insert(root).second) return;
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Removes only directories whose names start with "build-"; anything else in the cache folder
    // stays.
    if (name.rfind("build-", 0) == 0 && name != keep && it->is_directory(ec)) fs::remove_all(it->path(), ec);
  }
}
}  // namespace

std::optional<std::string> AssetCache::ReadFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string bytes;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  // The size comes from seeking to the end, so a file that cannot seek yields nothing. An empty
  // file is a success and gives an empty string.
  const long size = ok ? std::ftell(f) : -1;
  ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  return bytes;
}

uint64_t AssetCache::Checksum(const void* data, size_t size) {
  Checksummer sum;
  sum.Add(data, size);
  return sum.Done();
}

// Passing the result for one piece as the seed for the next gives the same hash as both pieces
// joined; zero bytes return the seed unchanged.
uint64_t AssetCache::Hash(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint64_t h = seed;
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::string AssetCache::Folder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // An unset, empty or relative value is passed over, and HOME is held to the same test.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/stick-siege";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/stick-siege";
  return {};
}

std::string AssetCache::BuildFolder() {
  const std::string root = Folder();
  if (root.empty() || BuildName().empty()) return {};
  return root + "/" + BuildName();
}

bool AssetCache::Read(std::string_view kind, std::string_view source, void* head, size_t headSize,
                      const std::function<void*(size_t)>& body) {
  const std::string folder = BuildFolder();
  if (folder.empty()) return false;
  const std::string path = EntryPath(folder, kind, source);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  uint8_t header[kHeader];
  bool valid = std::fread(header, 1, kHeader, f) == kHeader && std::memcmp(header, kMagic, 4) == 0;
  const uint64_t sourceSize = valid ? GetU64(header + 4) : 0;
  const uint64_t payloadSize = valid ? GetU64(header + 12) : 0;
  const uint64_t payloadSum = valid ? GetU64(header + 20) : 0;
  // Two separate verdicts: `valid` turning false deletes the file at the end, while `same` being
  // false means a miss and leaves it in place.
  bool same = valid && sourceSize == source.size();
  if (same) {
    std::string stored(source.size(), '\0');
    same = std::fread(stored.data(), 1, stored.size(), f) == stored.size() && stored == source;
  }
  bool taken = false;
  // The lower bound keeps payloadSize - headSize from wrapping around; the upper one, 16 GiB,
  // stops a damaged size from reaching `body` as a huge request.
  if (same && (payloadSize < headSize || payloadSize >= (uint64_t{1} << 34))) valid = false;
  if (same && valid) {
    // The payload goes straight where the caller wants it (a surface's pixels, say).
    Checksummer sum;
    valid = headSize == 0 || std::fread(head, 1, headSize, f) == headSize;
    if (valid && headSize > 0) sum.Add(head, headSize);
    const size_t rest = static_cast<size_t>(payloadSize) - headSize;
    // `body` runs after the head has been filled, so it can use the head to choose the
    // destination. With a payload of 100 and a head of 12 it is asked for 88 bytes. It is called
    // even for 0 bytes, where null is accepted; null for more than 0 also removes the entry.
    void* into = valid ? body(rest) : nullptr;
    valid = valid && (rest == 0 || (into != nullptr && std::fread(into, 1, rest, f) == rest));
    if (valid && rest > 0) sum.Add(into, rest);
    uint8_t extra = 0;
    // A byte beyond the declared payload makes the entry invalid.
    valid = valid && std::fread(&extra, 1, 1, f) == 0;
    valid = valid && sum.Done() == payloadSum;
    taken = valid;
  }
  std::fclose(f);
  if (!valid) {
    std::error_code ec;
    fs::remove(path, ec);  // damaged: made again and stored anew by the caller
  }
  return taken;  // (a different source under the same name is left for its owner)
}

std::optional<std::vector<uint8_t>> AssetCache::Find(std::string_view kind, std::string_view source) {
  std::vector<uint8_t> payload;
  // With no head, the whole payload goes to the vector. An empty payload still counts as found.
  const bool found = Read(kind, source, nullptr, 0, [&](size_t size) -> void* {
    payload.resize(size);
    return payload.data();
  });
  if (!found) return std::nullopt;
  return payload;
}

// Failures are not reported to the caller; at most they are logged.
void AssetCache::Store(std::string_view kind, std::string_view source, const std::vector<uint8_t>& payload) {
  const std::string root = Folder();
  const std::string folder = BuildFolder();
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    CannotWrite(folder, ec.message());
    return;
  }
  RemoveOtherBuilds(root, BuildName());
  std::vector<uint8_t> head(kMagic, kMagic + 4);
  PutU64(head, source.size());
  PutU64(head, payload.size());
  PutU64(head, Checksum(payload.data(), payload.size()));
  const std::string path = EntryPath(folder, kind, source);
  static std::atomic<unsigned> counter{0};
  // The process id keeps concurrent runs apart and the counter keeps calls within one run apart,
  // so no two writers share a temporary file.
  const std::string aside = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  FILE* f = std::fopen(aside.c_str(), "wb");
  if (f == nullptr) {
    CannotWrite(folder, std::strerror(errno));
    return;
  }
  bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
  ok = ok && std::fwrite(source.data(), 1, source.size(), f) == source.size();
  ok = ok && std::fwrite(payload.data(), 1, payload.size(), f) == payload.size();
  // fclose comes first so that the file is closed even after a failed write. It also flushes the
  // buffer, so a full disk may show up only here.
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    // Both names are in the same folder, so the rename replaces an old entry in one step and a
    // reader sees either the old file or the complete new one.
    fs::rename(aside, path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(aside, ec);
    CannotWrite(folder, "the entry could not be written");
  }
}

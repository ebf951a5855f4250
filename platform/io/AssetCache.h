#pragma once
// What the game makes from its packaged files at start (rasterised sprites, synthesised
// sounds), kept in the user's cache folder so the next start reads it instead of making it
// again: $XDG_CACHE_HOME/stick-siege, else ~/.cache/stick-siege.
//
// An entry is found only for exactly the same source: the caller gives every input of the
// work (the file's bytes and the settings it was made with) and the entry keeps a copy to
// compare, so a stale entry can never be taken. Entries live in a folder of the running
// build (the program file's size, time and inode), since the code that made them is an
// input too; folders of other builds are removed when this one first writes. A damaged entry
// (short, or its payload not matching its checksum) is ignored and removed; the caller makes
// the thing again and stores it anew. A cache folder that cannot be written is logged once
// and otherwise ignored: the game works the same with an empty, full or read-only cache.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssetCache {
 public:
  // The payload stored for this source under this kind ("sprite", "sound"); nothing when
  // there is none, it is damaged, or the cache cannot be used.
  static std::optional<std::vector<uint8_t>> Find(std::string_view kind, std::string_view source);
  // The same, read in place: the payload's first headSize bytes into `head`, then the rest
  // wherever `body(restSize)` says (null refuses the entry). False when nothing was taken;
  // what was written where is then of no meaning.
  static bool Read(std::string_view kind, std::string_view source, void* head, size_t headSize,
                   const std::function<void*(size_t)>& body);
  // Keeps the payload for this source (written aside, then renamed into place).
  static void Store(std::string_view kind, std::string_view source, const std::vector<uint8_t>& payload);

  // The cache folder for this user (empty when neither variable is set) and the running
  // build's folder inside it (empty when the build cannot be told, which turns caching off).
  static std::string Folder();
  static std::string BuildFolder();

  // The whole of a file (for sources made of a file's bytes); nothing when it cannot be read.
  static std::optional<std::string> ReadFile(const std::string& path);

  // 64-bit FNV-1a: names entries after their source.
  static uint64_t Hash(const void* data, size_t size, uint64_t seed = 1469598103934665603ull);
  // A quicker 64-bit check of a payload, eight bytes a step.
  static uint64_t Checksum(const void* data, size_t size);
};

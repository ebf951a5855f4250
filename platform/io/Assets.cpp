/*
 * Finds and reads packaged files by relative path across an ordered list of root folders. Each
 * lookup first cleans the path and refuses one that could leave the roots, then tries the roots in
 * order. For files the first root that has the path wins, while listings merge the names from all
 * roots. The root list is shared by the whole process behind a mutex and is filled with the
 * built-in roots on first use unless SetRoots has supplied others.
 */
#include "platform/io/Assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/sys/Log.h"

#ifndef STICK_ASSETS_BUILD_DIR
#define STICK_ASSETS_BUILD_DIR ""
#endif
#ifndef STICK_ASSETS_SOURCE_DIR
#define STICK_ASSETS_SOURCE_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

// The mutex guards both other fields. While `ready` is false, the next CurrentRoots call fills in
// the built-in roots.
struct RootList {
  std::mutex mutex;
  std::vector<fs::path> roots;
  bool ready = false;
};

RootList& TheRoots() {
  static RootList* list = new RootList();  // never destroyed: loaders may run during exit
  return *list;
}

// Keeps the order, which is the search priority, and skips empty paths. The comparison is on text
// after normalising: "a/b/../c" matches "a/c", but symbolic links are not resolved.
void AddDistinct(std::vector<fs::path>& roots, const fs::path& root) {
  if (root.empty()) return;
  const fs::path clean = root.lexically_normal();
  for (const fs::path& known : roots)
    if (known == clean) return;
  roots.push_back(clean);
}

std::vector<fs::path> BuiltInRoots() {
  std::vector<fs::path> roots;
  // An installed game uses its own tree, even where the build it came from still exists.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A program at /usr/bin/game looks in /usr/share/stick-siege/assets. This root is added only
    // if the folder exists; the two below are added unchecked.
    const fs::path installed = exe.parent_path() / ".." / "share" / "stick-siege" / "assets";
    if (fs::is_directory(installed, ec)) AddDistinct(roots, installed);
  }
  AddDistinct(roots, STICK_ASSETS_BUILD_DIR);
  AddDistinct(roots, STICK_ASSETS_SOURCE_DIR);
  return roots;
}

// Returns a copy, so callers search the disk without holding the lock and a SetRoots call
// meanwhile cannot disturb their loop.
std::vector<fs::path> CurrentRoots() {
  RootList& list = TheRoots();
  std::lock_guard lock(list.mutex);
  if (!list.ready) {
    list.roots = BuiltInRoots();
    list.ready = true;
  }
  return list.roots;
}

// The path made relative and clean; nothing when it would leave the assets folder.
std::optional<fs::path> CleanRelative(std::string_view path) {
  // System calls end a path at a NUL, so the file opened would differ from the path checked.
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path given{std::string(path)};
  if (given.has_root_name() || given.has_root_directory()) return std::nullopt;
  fs::path clean;
  for (const fs::path& part : given) {
    if (part == "..") return std::nullopt;
    if (part.empty() || part == ".") continue;
    clean /= part;
  }
  return clean;
}

std::optional<fs::path> Checked(std::string_view path) {
  auto clean = CleanRelative(path);
  if (!clean) Log::Error(Log::Line("Assets: refused \"", path, "\": the path leaves the assets folder"));
  return clean;
}

std::optional<fs::path> FindFile(const fs::path& relative) {
  if (relative.empty()) return std::nullopt;
  for (const fs::path& root : CurrentRoots()) {
    std::error_code ec;
    // Decided file by file: a file in an earlier root hides the one with the same path in later
    // roots, while its neighbours may still come from those.
    const fs::path candidate = root / relative;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> FindFileLogged(std::string_view path) {
  const auto relative = Checked(path);
  if (!relative) return std::nullopt;
  auto found = FindFile(*relative);
  if (!found) Log::Warning(Log::Line("Assets: missing packaged file \"", path, "\""));
  return found;
}

template <class Container>
std::optional<Container> ReadWhole(std::string_view path) {
  const auto file = FindFileLogged(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Error(Log::Line("Assets: cannot open ", file->string()));
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  Container data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error(Log::Line("Assets: cannot read ", file->string()));
    return std::nullopt;
  }
  return data;
}

// The set drops names found in several roots and sorts the result: {b, a} in one root and {b, c}
// in another give a, b, c. A folder missing from some roots is normal; the warning comes only when
// no root has it.
std::vector<std::string> ListEntries(std::string_view folder, bool directories) {
  const auto relative = Checked(folder);
  if (!relative) return {};
  std::set<std::string> names;
  bool found = false;
  for (const fs::path& root : CurrentRoots()) {
    std::error_code ec;
    const fs::path dir = root / *relative;
    if (!fs::is_directory(dir, ec)) continue;
    found = true;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      // Has its own error code so that an entry whose type cannot be read is skipped without
      // ending the loop, which stops on `ec`.
      std::error_code typeEc;
      const bool match = directories ? it->is_directory(typeEc) : it->is_regular_file(typeEc);
      if (match && !typeEc) names.insert(it->path().filename().string());
    }
    if (ec) Log::Warning(Log::Line("Assets: cannot list ", dir.string(), ": ", ec.message()));
  }
  if (!found) Log::Warning(Log::Line("Assets: missing packaged folder \"", folder, "\""));
  return {names.begin(), names.end()};
}

}  // namespace

std::optional<std::string> Assets::ReadText(std::string_view path) { return ReadWhole<std::string>(path); }

std::optional<std::vector<uint8_t>> Assets::ReadBytes(std::string_view path) {
  return ReadWhole<std::vector<uint8_t>>(path);
}

// A missing file is an ordinary answer here and is not logged; a refused path still is.
bool Assets::Exists(std::string_view path) {
  const auto relative = Checked(path);
  return relative && FindFile(*relative).has_value();
}

std::optional<std::string> Assets::ResolvePath(std::string_view path) {
  const auto file = FindFileLogged(path);
  if (!file) return std::nullopt;
  std::error_code ec;
  const fs::path absolute = fs::absolute(*file, ec);
  // If the absolute path cannot be formed, the path as found is returned instead of nothing.
  return ec ? file->string() : absolute.string();
}

std::vector<std::string> Assets::List(std::string_view folder) { return ListEntries(folder, false); }

std::vector<std::string> Assets::ListDirectories(std::string_view folder) { return ListEntries(folder, true); }

void Assets::SetRoots(std::vector<std::string> roots) {
  RootList& list = TheRoots();
  std::lock_guard lock(list.mutex);
  list.roots.clear();
  for (const std::string& root : roots) AddDistinct(list.roots, root);
  // An empty list leaves `ready` false, so the next use goes back to the built-in roots.
  list.ready = !roots.empty();
}

std::vector<std::string> Assets::Roots() {
  std::vector<std::string> out;
  for (const fs::path& root : CurrentRoots()) out.push_back(root.string());
  return out;
}

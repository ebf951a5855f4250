/*
 * Keeps one notification channel and two lists, scheduled and displayed, and mirrors them in a
 * JSON file. Load replaces the state in memory with what the file holds; each change after that
 * ends in Save, which rewrites the whole file. PumpFrame moves entries whose time has come from
 * the scheduled list to the displayed one, where they stay until cancelled. Load should run before
 * the first change, since a Save without it overwrites the earlier file with the new state. There
 * is no locking, so the calls belong on one thread.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/io/JsonNesting.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"

namespace {
using Json = nlohmann::ordered_json;

// The file nests three levels deep; a far deeper one is damaged (JsonNesting says why).
constexpr size_t kMaxNesting = 64;

const char* ImportanceName(NotificationChannel::Importance importance) {
  switch (importance) {
    case NotificationChannel::Importance::Low: return "low";
    case NotificationChannel::Importance::High: return "high";
    default: return "default";
  }
}

// Reverses ImportanceName; missing or unknown text becomes Default instead of failing the load.
NotificationChannel::Importance ImportanceFrom(const std::string& text) {
  if (text == "low") return NotificationChannel::Importance::Low;
  if (text == "high") return NotificationChannel::Importance::High;
  return NotificationChannel::Importance::Default;
}

// ReadList looks up these same keys, so a key renamed here must be renamed there too.
Json ToJson(const LocalNotification& n) {
  return Json{{"id", n.id},
              {"channel", n.channelId},
              {"title", n.title},
              {"text", n.text},
              {"smallIcon", n.smallIcon},
              {"largeIcon", n.largeIcon},
              {"fireTime", n.fireTime.ToIso8601()}};
}

// A stored number that is a 32-bit integer; anything else (a fraction, a number past the
// range) is no identifier.
std::optional<int> IntOf(const Json& value) {
  // Unsigned is tested first because is_number_integer is true for unsigned values as well, and a
  // huge one would not fit int64_t. 3000000000 is past the int range and gives nothing, and so
  // does 5.0, which is stored as a real number.
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (std::in_range<int>(v)) return static_cast<int>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    if (std::in_range<int>(v)) return static_cast<int>(v);
  }
  return std::nullopt;
}

// A missing key or a value of another type gives empty text, so a damaged field does not throw.
std::string TextOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Entries that cannot be read are skipped one by one; the others are kept.
void ReadList(const Json& root, const char* key, std::vector<LocalNotification>& out, int& nextId) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (!it->is_array()) {
    Log::Warning(Log::Line("notifications.json: ", key, " is not a list; ignored"));
    return;
  }
  for (const Json& entry : *it) {
    // The contains test must come first: on a const object, operator[] with a missing key is
    // undefined.
    const std::optional<int> id = entry.is_object() && entry.contains("id") ? IntOf(entry["id"]) : std::nullopt;
    if (!id) {
      Log::Warning(Log::Line("notifications.json: an entry of ", key, " has no id; skipped"));
      continue;
    }
    const auto fire = DateTime::ParseIso8601(TextOf(entry, "fireTime"));
    if (!fire) {
      Log::Warning(Log::Line("notifications.json: an entry of ", key, " has no valid fire time; skipped"));
      continue;
    }
    LocalNotification n;
    n.id = *id;
    n.channelId = TextOf(entry, "channel");
    n.title = TextOf(entry, "title");
    n.text = TextOf(entry, "text");
    n.smallIcon = TextOf(entry, "smallIcon");
    n.largeIcon = TextOf(entry, "largeIcon");
    n.fireTime = *fire;
    // Keeps the counter above every id read, even if the stored nextId is missing or too low: with
    // nextId 3 and an entry 7 it becomes 8. At the largest int it stays put instead of
    // overflowing.
    nextId = std::max(nextId, SaturatingMath::Add(n.id, 1));
    out.push_back(std::move(n));
  }
}
}  // namespace

std::string LocalNotifications::FilePath() { return DataFolder::File("notifications.json"); }

void LocalNotifications::Load() {
  path_ = FilePath();
  // Everything is reset before the file is opened, so each early return below leaves an empty
  // scheduler that counts from 1.
  channel_.reset();
  scheduled_.clear();
  displayed_.clear();
  nextId_ = 1;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // nothing kept yet
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  if (JsonNesting::Depth(text) > kMaxNesting) {
    Log::Error("notifications.json is damaged (nested too deeply); starting with no notifications");
    return;
  }
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    Log::Error(Log::Line("notifications.json is damaged (", e.what(), "); starting with no notifications"));
    return;
  }
  if (!root.is_object()) {
    Log::Error("notifications.json is damaged (not an object); starting with no notifications");
    return;
  }
  // A channel without an id is dropped, matching RegisterChannel, which refuses one.
  if (auto it = root.find("channel"); it != root.end() && it->is_object() && !TextOf(*it, "id").empty()) {
    NotificationChannel channel;
    channel.id = TextOf(*it, "id");
    channel.name = TextOf(*it, "name");
    channel.importance = ImportanceFrom(TextOf(*it, "importance"));
    channel.description = TextOf(*it, "description");
    channel_ = channel;
  }
  if (auto it = root.find("nextId"); it != root.end()) {
    if (const std::optional<int> next = IntOf(*it)) {
      // Ids start at 1, so that none can be mistaken for the -1 that Schedule returns on failure.
      // This must be read before the lists, which can only raise it.
      nextId_ = std::max(1, *next);
    } else {
      Log::Warning("notifications.json: nextId is not a 32-bit integer; ignored");
    }
  }
  ReadList(root, "scheduled", scheduled_, nextId_);
  ReadList(root, "displayed", displayed_, nextId_);
}

void LocalNotifications::Save() const {
  // path_ is empty until Load has run; afterwards saves keep going to the file that was loaded,
  // even if the data folder changes.
  const std::string path = path_.empty() ? FilePath() : path_;
  Json root = Json::object();
  if (channel_)
    root["channel"] = Json{{"id", channel_->id},
                           {"name", channel_->name},
                           {"importance", ImportanceName(channel_->importance)},
                           {"description", channel_->description}};
  root["nextId"] = nextId_;
  root["scheduled"] = Json::array();
  for (const auto& n : scheduled_) root["scheduled"].push_back(ToJson(n));
  root["displayed"] = Json::array();
  for (const auto& n : displayed_) root["displayed"].push_back(ToJson(n));

  // Written aside and renamed over, so a crash mid-write leaves the old file whole.
  const std::string temp = path + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on it.
    out << root.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) {
      Log::Error(Log::Line("Cannot write ", temp));
      return;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) Log::Error(Log::Line("Cannot replace ", path));
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    Log::Warning("Notifications: a channel needs an id; not registered");
    return;
  }
  // There is one channel at a time. Registering the same id again updates its details without a
  // warning; entries already scheduled keep the channel id they were given.
  if (channel_ && channel_->id != channel.id)
    Log::Warning(Log::Line("Notifications: channel ", channel_->id, " replaced by ", channel.id));
  channel_ = channel;
  Save();
}

int LocalNotifications::Schedule(LocalNotification notification) {
  // The default must be filled in before the check below, which would otherwise refuse an empty
  // channelId.
  if (notification.channelId.empty() && channel_) notification.channelId = channel_->id;
  if (!channel_ || notification.channelId != channel_->id) {
    Log::Warning(Log::Line("Notifications: no channel ", notification.channelId, " is registered; \"",
                           notification.title, "\" not scheduled"));
    return -1;
  }
  // At the top of the range the counter stays there (ids are only ever logged).
  notification.id = nextId_;
  nextId_ = SaturatingMath::Add(nextId_, 1);
  Log::Info(Log::Line("Notification #", notification.id, " scheduled for ", notification.fireTime.ToIso8601(), ": ",
                      notification.title));
  scheduled_.push_back(std::move(notification));
  Save();
  // Read back from the list because notification has been moved from.
  return scheduled_.back().id;
}

void LocalNotifications::CancelDisplayed() {
  // With nothing to clear, the file is not rewritten.
  if (displayed_.empty()) return;
  displayed_.clear();
  Save();
}

void LocalNotifications::CancelAll() {
  if (displayed_.empty() && scheduled_.empty()) return;
  displayed_.clear();
  scheduled_.clear();
  Save();
}

// Cheap enough for every frame: the file is written only when something fell due, and once for the
// whole batch. Entries that came due while the game was closed are shown on the first call after
// Load.
void LocalNotifications::PumpFrame() {
  if (scheduled_.empty()) return;
  const int64_t now = Clock::NowMillis();
  std::vector<LocalNotification> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    // Compares in milliseconds after converting the local fire time; an entry due exactly now
    // counts. erase returns the next entry, so the iterator advances only in the other branch.
    if (Clock::FromLocal(it->fireTime) <= now) {
      due.push_back(std::move(*it));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  // Shows overdue entries by time, not by when they were scheduled: one for 10:00 comes before one
  // for 10:05 even if it was added later. Equal times keep their order in the list.
  std::stable_sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
    return Clock::FromLocal(a.fireTime) < Clock::FromLocal(b.fireTime);
  });
  for (auto& n : due) {
    Log::Info(Log::Line("Notification #", n.id, " shown on ", n.channelId, ": ", n.title, " - ", n.text));
    displayed_.push_back(std::move(n));
  }
  Save();
}

#pragma once
// Plays animations on tracks and poses a skeleton with them. Track 0 is the base; higher
// tracks lay over it. Each track plays one entry, optionally mixing in from the one it
// replaced, and may queue more entries after it.
//
// Reports: an event fires once each time the animation's playback passes it (also across
// a loop boundary and in large frame steps); a completion fires when a one-shot entry
// reaches its end and at the end of each loop pass. An entry replaced (SetAnimation,
// ClearTracks) before its end reports nothing more. Reports are made at the end of Update,
// after every track has moved, so listeners may set animations freely.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Event.h"
#include "platform/anim/TrackEntry.h"

class Animation;
class Skeleton;
class SkeletonData;

class AnimationState {
 public:
  using CompleteListener = std::function<void(TrackEntry&)>;
  using EventListener = std::function<void(TrackEntry&, const Event&)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Scales every track (the skeleton's own time scale multiplies this one); 0 freezes.
  float timeScale = 1;

  // Replaces what the track plays. Null (logged) when the animation does not exist.
  TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
  TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
  // Queues after the track's last entry. A delay of 0 or less counts from that entry's end
  // (so 0 starts right at its end and -0.2 overlaps it by 0.2 s); a positive delay counts
  // from that entry's start. On an empty track the entry starts after `delay` seconds.
  TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
  TrackEntry* AddAnimation(int track, const Animation* animation, bool loop, float delay);
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  // Stops every track; the skeleton keeps its pose.
  void ClearTracks();
  void ClearTrack(int track);

  // Advances time and makes the reports.
  void Update(float deltaSeconds);
  // Poses the skeleton from every track; false when no track plays.
  bool Apply(Skeleton& skeleton) const;

  int AddCompleteListener(CompleteListener listener);
  int AddEventListener(EventListener listener);
  // Only for the event of that name.
  int AddEventListener(const std::string& eventName, EventListener listener);
  void RemoveListener(int id);

  const SkeletonData& data() const { return *data_; }

 private:
  struct Report {
    std::shared_ptr<TrackEntry> entry;
    const struct EventKey* event = nullptr;  // null: a completion
  };

  std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* animation, bool loop) const;
  void Dispose(const std::shared_ptr<TrackEntry>& entry);
  void CollectReports(const std::shared_ptr<TrackEntry>& entry, float to);
  void ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha) const;
  void Deliver();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Report> reports_;
  std::vector<std::pair<int, CompleteListener>> completeListeners_;
  std::vector<std::pair<int, EventListener>> eventListeners_;
  int nextListenerId_ = 1;
  bool delivering_ = false;
};

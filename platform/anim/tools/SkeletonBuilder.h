#pragma once
// Builds one skeleton file. Bones and attachments are given in the set-up pose's skeleton
// space (where things are on the character standing there), and the builder works out the
// bone-local values the file stores. Animation values are offsets from the set-up pose.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct V {
  double x = 0, y = 0;
  constexpr V operator+(V o) const { return {x + o.x, y + o.y}; }
  constexpr V operator-(V o) const { return {x - o.x, y - o.y}; }
  constexpr V operator*(double s) const { return {x * s, y * s}; }
};

// A point at `length` along a direction of `degrees`.
V Polar(double length, double degrees);

enum class Ease { Linear, Stepped, Smooth };

struct Key1 {
  double t, v;
  Ease ease = Ease::Smooth;
};
struct Key2 {
  double t, x, y;
  Ease ease = Ease::Smooth;
};
struct TintKey {
  double t;
  std::string color;
  Ease ease = Ease::Linear;
};

class AnimBuilder {
 public:
  AnimBuilder(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}
  const std::string& name() const { return name_; }
  double duration() const { return duration_; }

  AnimBuilder& Rotate(const std::string& bone, std::vector<Key1> keys);
  AnimBuilder& Translate(const std::string& bone, std::vector<Key2> keys);  // parent's space
  AnimBuilder& Scale(const std::string& bone, std::vector<Key2> keys);
  AnimBuilder& Attachment(const std::string& slot, std::vector<std::pair<double, std::optional<std::string>>> keys);
  AnimBuilder& Color(const std::string& slot, std::vector<TintKey> keys);
  AnimBuilder& Event(double t, const std::string& name);
  bool HasEvent(const std::string& name) const;

  nlohmann::ordered_json ToJson() const;

 private:
  nlohmann::ordered_json PairKeys(const std::vector<Key2>& keys, const std::string& what) const;
  struct BoneTrack {
    std::string bone;
    nlohmann::ordered_json rotate, translate, scale;
  };
  struct SlotTrack {
    std::string slot;
    nlohmann::ordered_json attachment, color;
  };
  BoneTrack& Track(const std::string& bone);
  SlotTrack& Slots(const std::string& slot);
  std::string name_;
  double duration_;
  std::vector<BoneTrack> bones_;
  std::vector<SlotTrack> slots_;
  std::vector<std::pair<double, std::string>> events_;
};

class SkeletonBuilder {
 public:
  explicit SkeletonBuilder(std::string name);

  // A bone placed by its set-up pose in skeleton space. `localRotation` forces the stored
  // rotation (same direction, another turn count: -270 for 90).
  void Bone(const std::string& name, const std::string& parent, V position, double rotation, double length = 0,
            std::optional<double> localRotation = std::nullopt);
  bool HasBone(const std::string& name) const;
  V BonePosition(const std::string& name) const;
  double BoneRotation(const std::string& name) const;
  double BoneLength(const std::string& name) const;
  // A point at `along` of a bone's length (0 start, 1 end), in skeleton space.
  V AlongBone(const std::string& name, double along) const;

  // Slots in draw order, back to front.
  void Slot(const std::string& name, const std::string& bone, const std::string& attachment = "",
            const std::string& color = "");
  bool HasSlot(const std::string& name) const;
  std::string SlotBone(const std::string& slot) const;

  // Attachments in set-up skeleton space, put into a skin ("default" or a part skin).
  void Stroke(const std::string& skin, const std::string& slot, const std::string& name, V from, V to,
              double thickness, const std::string& color, const std::string& outline = "", double outlineWidth = 0);
  void Circle(const std::string& skin, const std::string& slot, const std::string& name, V center, double radius,
              const std::string& color, const std::string& outline = "", double outlineWidth = 0);
  void Shape(const std::string& skin, const std::string& slot, const std::string& name, std::vector<V> points,
             const std::string& color, const std::string& outline = "", double outlineWidth = 0);
  void Sprite(const std::string& skin, const std::string& slot, const std::string& name, const std::string& sprite,
              V center, double rotation, double scale = 1, const std::string& color = "");
  // The same with its own scale along (x) and across (y) the sprite.
  void Sprite(const std::string& skin, const std::string& slot, const std::string& name, const std::string& sprite,
              V center, double rotation, V scale, const std::string& color = "");
  void Box(const std::string& skin, const std::string& slot, const std::string& name, std::vector<V> points);
  // A skin with no entries (the "none" parts).
  void EmptySkin(const std::string& skin);
  bool HasSkin(const std::string& skin) const;

  void Event(const std::string& name);
  AnimBuilder& Animation(const std::string& name, double duration);
  AnimBuilder* FindAnimation(const std::string& name);
  void Mix(double defaultSeconds, std::vector<std::tuple<std::string, std::string, double>> pairs = {});
  void Ragdoll(const std::string& start, std::vector<std::string> stop);

  const std::string& name() const { return name_; }
  nlohmann::ordered_json ToJson() const;

 private:
  struct BoneInfo {
    std::string name, parent;
    V position;
    double rotation, length;
    double localX, localY, localRotation;
  };
  const BoneInfo& Find(const std::string& name) const;
  // Skeleton-space point into a bone's space (set-up pose).
  V ToLocal(const std::string& bone, V p) const;
  double ToLocalRotation(const std::string& bone, double rotation) const;
  nlohmann::ordered_json& Entry(const std::string& skin, const std::string& slot, const std::string& name,
                                const char* type);

  std::string name_;
  std::vector<BoneInfo> bones_;
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> slots_;  // name, bone, attachment, colour
  std::vector<std::pair<std::string, std::vector<nlohmann::ordered_json>>> skins_;
  std::vector<std::string> events_;
  std::vector<AnimBuilder> animations_;
  double defaultMix_ = 0;
  std::vector<std::tuple<std::string, std::string, double>> mixes_;
  std::string ragdollStart_;
  std::vector<std::string> ragdollStop_;
};

// Rounds for the file (4 decimals, no negative zero).
double Round4(double v);

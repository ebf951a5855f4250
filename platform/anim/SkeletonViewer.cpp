/*
 * Builds a scene that shows one skeleton playing one animation. Register stores a builder under
 * the scene's name; when it runs, Build splits the animation spec, makes the camera, the ground
 * line and the character, dresses the character through Showcase and frames it by its bones. Check
 * looks up the same names without building anything and returns the reason they cannot be shown.
 */
#include "platform/anim/SkeletonViewer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sys/Log.h"

namespace {
// The look shown: the parts named after the animation ("idle+hat/eq3+wp/eq28"), and for
// every other part family the first part that is not "none".
std::shared_ptr<Skin> Showcase(const SkeletonData& data, const std::vector<std::string>& asked) {
  auto skin = std::make_shared<Skin>("Viewer Skin");
  std::vector<std::string> families;
  for (const auto& s : data.skins) {
    const std::string& n = s->name();
    const size_t slash = n.find('/');
    if (slash == std::string::npos) continue;
    // The family keeps its slash: "hat/eq3" gives "hat/", so the prefix tests below cannot match a
    // longer family such as "hats/". Skins without a slash belong to no family and are passed
    // over.
    const std::string family = n.substr(0, slash + 1);
    if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
  }
  for (const std::string& family : families) {
    std::string chosen;
    // There is no break, so the last request for a family wins: "hat/eq3" followed by "hat/eq5"
    // wears "hat/eq5".
    for (const std::string& a : asked)
      if (a.rfind(family, 0) == 0) chosen = a;
    if (chosen.empty()) {
      for (const auto& s : data.skins) {
        // Only this fallback passes over "none" and empty skins; a "none" part asked for by name
        // is still used, which leaves that family bare.
        if (s->name().rfind(family, 0) == 0 && s->name() != family + "none" && !s->empty()) {
          chosen = s->name();
          break;
        }
      }
    }
    if (const Skin* part = data.FindSkin(chosen)) {
      skin->AddSkin(*part);
    } else if (!chosen.empty()) {
      // Nothing is logged when chosen is empty: the family then has only "none" or empty skins,
      // which is no error.
      Log::Error(Log::Line("Skeleton '", data.name, "' has no skin '", chosen, "'"));
    }
  }
  return skin;
}

// "idle+hat/eq3+flip": the animation, then the parts and marks after it.
std::vector<std::string> SpecParts(const std::string& animationSpec) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The loop has no condition because it ends inside, after pushing the piece behind the last
  // plus. "idle+hat/eq3+flip" gives "idle", "hat/eq3" and "flip", and an empty spec gives one
  // empty piece, so callers can take front() without a check.
  for (size_t plus = animationSpec.find('+');; plus = animationSpec.find('+', start)) {
    parts.push_back(animationSpec.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return parts;
}

void Build(const std::string& skeletonName, const std::string& animationSpec) {
  std::vector<std::string> parts = SpecParts(animationSpec);
  const std::string animationName = parts.front();
  parts.erase(parts.begin());
  // "+flip" shows the character mirrored, the way the game turns soldiers toward the hero.
  const bool flip = std::find(parts.begin(), parts.end(), "flip") != parts.end();
  std::erase(parts, std::string("flip"));
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = Camera::kMainTag;
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = Color::FromBytes(232, 236, 226);

  GameObject* ground = GameObject::Create("Ground");
  auto* line = ground->AddComponent<ShapeRenderer>();
  line->AddLine({-40, 0}, {40, 0}, 0.04f, Color::FromBytes(120, 132, 110));

  GameObject* go = GameObject::Create(skeletonName);
  auto* s = go->AddComponent<SkeletonAnimation>();
  s->sortingOrder = 1;
  s->skeletonName = skeletonName;
  s->loop = true;
  std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Get(skeletonName);
  // The camera and the ground line exist by now, so a skeleton that fails to load still leaves a
  // scene to look at, without a character.
  if (!data) return;
  std::string anim = animationName;
  // With no animation asked for, "idle" is preferred and the first in the data is the fallback; a
  // skeleton without animations keeps an empty name.
  if (anim.empty() && !data->animations.empty()) anim = data->FindAnimation("idle") ? "idle" : data->animations[0]->name();
  if (!anim.empty() && data->FindAnimation(anim) == nullptr) {
    Log::Error(Log::Line("Skeleton '", skeletonName, "' has no animation '", anim, "'; showing the set-up pose"));
    anim.clear();
  }
  s->animationName = anim;
  if (!s->skeleton()) return;
  s->skeleton()->SetSkin(Showcase(*data, parts));
  if (flip) s->skeleton()->scaleX = -1;
  // Comes after SetSkin, so the slots are reset with the composed skin already in place.
  s->skeleton()->SetSlotsToSetupPose();
  s->ApplyNow();

  // Frame the set-up pose (not the animation's first frame): the bones' extent, with room.
  Skeleton sk(data);
  // Starting from zero keeps the origin inside the extent, and with it the height of the ground
  // line, even when all bones lie above it.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const Bone& b : sk.bones()) {
    // Both ends of the bone count, since the tip of a last bone is no other bone's origin.
    const Vec2 p0 = b.worldPosition(), p1 = b.LocalToSkeleton({b.data().length, 0});
    minX = std::min({minX, p0.x, p1.x});
    maxX = std::max({maxX, p0.x, p1.x});
    minY = std::min({minY, p0.y, p1.y});
    maxY = std::max({maxY, p0.y, p1.y});
  }
  // The size is half the height shown. Bones from y = 0 to 3 give 1.5 + 1 = 2.5, so 5 units are
  // visible with one spare above and below; the minimum of 1 keeps a flat skeleton from shrinking
  // the view further. Width affects only the centring.
  const float height = std::max(maxY - minY, 1.0f);
  camera->orthographicSize = height * 0.5f + 1.0f;
  cameraObject->transform()->SetPosition({(minX + maxX) * 0.5f, (minY + maxY) * 0.5f});
}
}  // namespace

// The builder captures copies of both strings, because it runs after this call has returned.
bool SkeletonViewer::Register(const std::string& skeletonName, const std::string& animationName) {
  // Registered whatever the name: a bad one shows an empty scene and the log says why.
  SceneManager::Register(kSceneName, [skeletonName, animationName] { Build(skeletonName, animationName); });
  if (SkeletonDataCache::IsValidName(skeletonName)) return true;
  Log::Error(Log::Line("--skeleton: '", skeletonName, "' is not a skeleton name"));
  return false;
}

std::string SkeletonViewer::Check(const std::string& skeletonName, const std::string& animationName) {
  if (!SkeletonDataCache::IsValidName(skeletonName)) return "'" + skeletonName + "' is not a skeleton name";
  const std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Get(skeletonName);
  if (!data) return "no skeleton named '" + skeletonName + "'";
  // Only the piece before the first plus is checked; parts and "flip" do not affect the answer.
  const std::string animation = SpecParts(animationName).front();
  if (!animation.empty() && data->FindAnimation(animation) == nullptr)
    return "the skeleton '" + skeletonName + "' has no animation '" + animation + "'";
  return {};
}

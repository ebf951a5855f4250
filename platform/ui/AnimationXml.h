#pragma once
// Reads clips and state machines from XML (layouts and assets/anim/*.xml); see
// assets/layouts/FORMAT.md. Problems are added to `errors` with the file and line; what can
// be read is kept.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"
#include "platform/ui/XmlSource.h"

class AnimationXml {
 public:
  using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;
  using ControllerLookup = std::function<std::shared_ptr<const AnimatorController>(const std::string&)>;

  // A <clip> element, or any element holding <track> and <event> children (an inline clip
  // of a state).
  static std::shared_ptr<AnimationClip> ParseClip(const pugi::xml_node& node, const XmlSource& src,
                                                  std::vector<std::string>& errors);
  // A <controller> or <animator> element with <state> and <transition> children; clips named
  // by states are found with `clips`. An <animator controller="name"> with no states of its
  // own gets that shared controller from `controllers`.
  static std::shared_ptr<const AnimatorController> ParseController(const pugi::xml_node& node, const XmlSource& src,
                                                                   const ClipLookup& clips,
                                                                   const ControllerLookup& controllers,
                                                                   std::vector<std::string>& errors);
};

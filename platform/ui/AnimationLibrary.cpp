/*
 * Loads the XML files listed under anim on the first lookup, stores clips and controllers in two
 * maps by name, and answers lookups with shared pointers, null for an unknown name. In each file
 * clips are parsed before controllers, which find the clips and controllers they refer to through
 * lookups in the maps filled so far. A later definition replaces an earlier one of the same name,
 * and a bad file or element is passed over without stopping the load.
 */
#include "platform/ui/AnimationLibrary.h"

#include <map>
#include <vector>

#include "platform/io/Assets.h"
#include "platform/io/Xml.h"
#include "platform/sys/Log.h"
#include "platform/ui/AnimationXml.h"

namespace {
struct Library {
  bool loaded = false;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};

Library& L() {
  static Library lib;
  return lib;
}

void LoadAll() {
  Library& lib = L();
  if (lib.loaded) return;
  // Set before the work, so a load that finds nothing is not repeated on every lookup; Reload
  // clears it.
  lib.loaded = true;
  for (const std::string& file : Assets::List("anim")) {
    // The length test comes first because size() - 4 would wrap around for shorter names.
    if (file.size() < 4 || file.substr(file.size() - 4) != ".xml") continue;
    const std::string path = "anim/" + file;
    const auto text = Assets::ReadText(path);
    if (!text) continue;
    pugi::xml_document doc;
    std::string error;
    if (!Xml::Parse(*text, doc, path, &error)) continue;  // logged by the parser
    const XmlSource src(path, *text);
    // Collected per file and logged at its end. An entry with errors is still stored as long as it
    // has a name.
    std::vector<std::string> errors;
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "animations") {
      Log::Error(path + ": the root element must be <animations>");
      continue;
    }
    // Clips first, so controllers of the same file can name them.
    for (pugi::xml_node n : root.children("clip")) {
      auto clip = AnimationXml::ParseClip(n, src, errors);
      if (clip->name.empty()) errors.push_back(src.Where(n) + ": a clip needs a name");
      else lib.clips[clip->name] = clip;
    }
    // Sees this file's clips and those of files listed earlier, but not those of files still to
    // come.
    auto clips = [&](const std::string& name) -> std::shared_ptr<const AnimationClip> {
      auto it = lib.clips.find(name);
      return it != lib.clips.end() ? it->second : nullptr;
    };
    // A controller is found only if it was stored before this one, so within a file the one
    // referred to must stand first.
    auto controllers = [&](const std::string& name) -> std::shared_ptr<const AnimatorController> {
      auto it = lib.controllers.find(name);
      return it != lib.controllers.end() ? it->second : nullptr;
    };
    for (pugi::xml_node n : root.children("controller")) {
      auto ctrl = AnimationXml::ParseController(n, src, clips, controllers, errors);
      if (ctrl->name.empty()) errors.push_back(src.Where(n) + ": a controller needs a name");
      else lib.controllers[ctrl->name] = ctrl;
    }
    for (pugi::xml_node n : root.children())
      if (n.type() == pugi::node_element && std::string(n.name()) != "clip" && std::string(n.name()) != "controller")
        errors.push_back(src.Where(n) + ": unknown element <" + n.name() + ">");
    for (const std::string& e : errors) Log::Error(e);
  }
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
  LoadAll();
  auto& clips = L().clips;
  auto it = clips.find(name);
  return it != clips.end() ? it->second : nullptr;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) {
  LoadAll();
  auto& c = L().controllers;
  auto it = c.find(name);
  return it != c.end() ? it->second : nullptr;
}

// Drops both maps and the loaded flag, so the next lookup reads the files again. Clips and
// controllers already handed out live on through their shared pointers, so holders keep the old
// data until they look it up again.
void AnimationLibrary::Reload() { L() = Library{}; }

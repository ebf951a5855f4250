/*
 * Keeps a table from layout name to controller type and attach function, and turns a layout into a
 * live screen. Build serves both loading and checking: it loads the layout, attaches the
 * controller to its root and binds it, all within one creation batch. RoleOf classifies a layout
 * file from its XML alone; Check weighs that against the table before it tries a build.
 */
#include "platform/ui/Screens.h"

#include <cstring>
#include <map>

#include "platform/core/CreationBatch.h"
#include "platform/core/ObjectLifetime.h"
#include "platform/io/Xml.h"
#include "platform/sys/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiValues.h"

namespace {
struct Entry {
  std::string typeName;
  ScreenController* (*attach)(GameObject&) = nullptr;
};

// A static inside the function is created on first use, so Add also works during the static
// initialisation of another source file. The map's ordering is what sorts RegisteredLayouts.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}
}  // namespace

void Screens::Add(const std::string& layout, const std::string& typeName, Attacher attach) {
  // try_emplace leaves an existing entry as it was, so the first controller keeps the layout. The
  // same type name again passes silently.
  auto [it, added] = Registry().try_emplace(layout, Entry{typeName, attach});
  if (!added && it->second.typeName != typeName)
    Log::Error("Screens: layout '" + layout + "' already has the controller " + it->second.typeName + "; " +
               typeName + " is not registered");
}

bool Screens::IsRegistered(const std::string& layout) { return Registry().count(layout) != 0; }

std::vector<std::string> Screens::RegisteredLayouts() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Registry()) names.push_back(name);
  return names;
}

std::string Screens::ControllerOf(const std::string& layout) {
  const auto it = Registry().find(layout);
  return it != Registry().end() ? it->second.typeName : "";
}

ScreenController* Screens::Build(const std::string& layout, Transform* parent, Attacher attach,
                                 std::vector<std::string>* problems) {
  ScreenController* screen = nullptr;
  {
    // The layout and its controller wake together, after Bind.
    CreationBatch batch;
    std::vector<std::string> layoutErrors;
    GameObject* root = LayoutLoader::Load(layout, parent, &layoutErrors);
    if (root == nullptr) {
      Log::Error("Screen '" + layout + "': no layout to show; it works unseen");
      root = GameObject::Create(layout, parent);
      screen = attach(*root);
      screen->MarkUnbound(layout);
    } else {
      screen = attach(*root);
      screen->BindLayout(layout);
    }
    // Done while the batch is still open, so a screen that starts closed is already inactive when
    // the batch ends.
    if (!screen->OpenWhenLoaded()) root->SetActive(false);
    if (problems != nullptr) {
      problems->insert(problems->end(), layoutErrors.begin(), layoutErrors.end());
      problems->insert(problems->end(), screen->bindErrors().begin(), screen->bindErrors().end());
    }
  }
  // The batch above has ended, so being in one here means that a caller holds it; the layout pass
  // is then skipped.
  if (!ObjectLifetime::InBatch()) UiSystem::UpdateLayoutNow();
  return screen;
}

Screens::Role Screens::RoleOf(const std::string& layout) {
  if (!LayoutLoader::IsValidName(layout)) return Role::Unreadable;
  pugi::xml_document doc;
  if (!Xml::ParseAsset("layouts/" + layout + ".xml", doc)) return Role::Unreadable;
  const pugi::xml_node root = doc.document_element();
  // The mark is read before the element's name, so a root of another name marked false is
  // NotAScreen. A true mark still needs the root to be named layout.
  if (const pugi::xml_attribute mark = root.attribute("screen"); !mark.empty()) {
    const auto isScreen = UiValues::Flag(mark.value());
    if (!isScreen) return Role::Unreadable;
    if (!*isScreen) return Role::NotAScreen;
  }
  return std::strcmp(root.name(), "layout") == 0 ? Role::Screen : Role::Unreadable;
}

std::vector<std::string> Screens::Check(const std::string& layout) {
  const auto it = Registry().find(layout);
  const bool registered = it != Registry().end();
  switch (RoleOf(layout)) {
    case Role::Unreadable:
      return {"layouts/" + layout + ".xml: missing, unreadable, or neither a <layout> nor marked screen=\"false\""};
    case Role::NotAScreen:
      if (!registered) return {};
      return {"layouts/" + layout + ".xml is marked screen=\"false\" but " + it->second.typeName +
              " is registered for it"};
    case Role::Screen:
      break;
  }
  if (!registered)
    return {"layouts/" + layout + ".xml is a screen without a registered controller (Screens::Register)"};
  std::vector<std::string> problems;
  GameObject* holder = GameObject::Create("ScreenCheck");
  holder->SetActive(false);
  Build(layout, holder->transform(), it->second.attach, &problems);
  // Build has copied the messages into problems by now, so they outlive the screen.
  Object::DestroyImmediate(holder);
  return problems;
}

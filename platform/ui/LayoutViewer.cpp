/*
 * Puts one named layout on show by itself and works out which packaged layouts count as screens.
 * Build makes the camera, loads the layout as a scene root, and adds a canvas above it only when
 * that root carries none. ScreenNames turns the file names of the layouts folder into layout names
 * and keeps those whose role is Screen.
 */
#include "platform/ui/LayoutViewer.h"

#include "platform/core/GameObject.h"
#include "platform/io/Assets.h"
#include "platform/render/Camera.h"
#include "platform/sys/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screens.h"
#include "platform/ui/UiTheme.h"

GameObject* LayoutViewer::Build(const std::string& layoutName) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = UiTheme::NamedColor("panelDark").value_or(Color::Black());

  GameObject* root = LayoutLoader::Load(layoutName, nullptr);
  if (root == nullptr) {
    Log::Error("--layout " + layoutName + ": nothing to show");
    return nullptr;
  }
  if (root->GetComponent<Canvas>() != nullptr) return root;
  // The caller still gets the layout's own root, not this wrapper, so widget paths start at the
  // same object in both cases.
  GameObject* canvasObject = GameObject::Create("LayoutViewer");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  root->transform()->SetParent(canvasObject->transform(), false);
  return root;
}

std::vector<std::string> LayoutViewer::ScreenNames() {
  constexpr std::string_view kSuffix = ".xml";
  std::vector<std::string> names;
  for (const std::string& file : Assets::List("layouts")) {
    // The `<=` also drops a file called just ".xml", which would leave an empty name.
    if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) continue;
    const std::string name = file.substr(0, file.size() - kSuffix.size());
    if (Screens::RoleOf(name) == Screens::Role::Screen) names.push_back(name);
  }
  return names;
}

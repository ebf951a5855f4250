#pragma once
// Screen layouts are XML files under assets/layouts/, one per screen (format:
// assets/layouts/FORMAT.md). Load builds the layout's objects under `parent` (or as a scene
// root) and returns the root object; controllers then find their widgets by path.
//
// Problems are logged with the file, line and widget, and the loader carries on with
// defaults; a missing or unreadable file gives null. Objects are built in one creation batch,
// so their components wake together.
#include <string>
#include <vector>

class GameObject;
class Transform;

class LayoutLoader {
 public:
  static GameObject* Load(const std::string& name, Transform* parent = nullptr,
                          std::vector<std::string>* errors = nullptr);
  // The same from a text (tests, tools); `name` is used in messages.
  static GameObject* LoadText(const std::string& name, const std::string& xml, Transform* parent = nullptr,
                              std::vector<std::string>* errors = nullptr);
  // A widget below `root` by its path of names ("Top/btnPlay"); a missing one is logged as an
  // error naming the layout and the widget, and gives null.
  static GameObject* Find(const GameObject* root, const std::string& path);
  // The name of the layout an object belongs to (the nearest loaded root above it).
  static std::string LayoutNameOf(const GameObject* object);
  // Layout names are plain file names: letters, digits, '_' and '-'.
  static bool IsValidName(const std::string& name);
};

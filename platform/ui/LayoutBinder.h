#pragma once
// Binds a controller to its widgets: every lookup that fails is recorded and logged as an
// error naming the layout and the widget, so a screen can check ok() once after binding.
//
//   LayoutBinder bind(root);
//   txtGold = bind.Get<Text>("Top/TxtGold");
//   btnPlay = bind.Object("btnPlay");
//   if (!bind.ok()) ...
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeName.h"
#include "platform/sys/Log.h"
#include "platform/ui/LayoutLoader.h"

class LayoutBinder {
 public:
  explicit LayoutBinder(const GameObject* root) : root_(root) {}

  GameObject* Object(const std::string& path) {
    if (root_ == nullptr) {
      Fail("no layout root to find '" + path + "' in");
      return nullptr;
    }
    Transform* t = root_->transform()->Find(path);
    if (t == nullptr) {
      Fail("Layout '" + LayoutLoader::LayoutNameOf(root_) + "': no widget '" + path + "'");
      return nullptr;
    }
    return t->gameObject();
  }

  template <class T>
  T* Get(const std::string& path) {
    GameObject* go = Object(path);
    if (go == nullptr) return nullptr;
    T* c = go->GetComponent<T>();
    if (c == nullptr)
      Fail("Layout '" + LayoutLoader::LayoutNameOf(root_) + "': widget '" + path + "' has no " +
           std::string(TypeName<T>()));
    return c;
  }

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Fail(const std::string& message) {
    Log::Error(message);
    errors_.push_back(message);
  }

  const GameObject* root_;
  std::vector<std::string> errors_;
};

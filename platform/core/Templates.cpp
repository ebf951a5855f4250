/*
 * Owns the templates in a name-ordered map of unique_ptrs, so an address handed out by Register,
 * Find or InFolder survives later registrations.
 */
#include "platform/core/Templates.h"

#include <map>
#include <memory>

namespace {
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
  return registry;
}
}  // namespace

const Template& Templates::Register(std::string name, Template::Factory factory) {
  auto& reg = Registry();
  auto it = reg.find(name);
  if (it != reg.end()) {
    // Keep the object (pools may key on it); swap in the new factory.
    *it->second = Template(name, std::move(factory));
    return *it->second;
  }
  auto t = std::make_unique<Template>(name, std::move(factory));
  // Taken before the move, which leaves t null while the object stays where it is.
  const Template& ref = *t;
  reg.emplace(std::move(name), std::move(t));
  return ref;
}

const Template* Templates::Find(std::string_view name) {
  auto& reg = Registry();
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : it->second.get();
}

std::vector<const Template*> Templates::InFolder(std::string_view folder) {
  std::vector<const Template*> out;
  std::string prefix(folder);
  // The slash keeps "Effect" from matching "Effects/Dash"; an empty folder leaves the prefix empty
  // and lists all templates.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (auto& [name, t] : Registry()) {
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(t.get());
  }
  return out;
}

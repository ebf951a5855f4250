#pragma once
// Registry of named templates, so data and scenes can refer to templates by name and
// folders of templates can be listed ("Effect/DashEnd" and the like).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Template.h"

class Templates {
 public:
  // Registers (or replaces) a template; the returned reference stays valid for the run.
  static const Template& Register(std::string name, Template::Factory factory);
  static const Template* Find(std::string_view name);
  // Templates whose name starts with folder + "/".
  static std::vector<const Template*> InFolder(std::string_view folder);
};

#pragma once
// The templates the configuration hub spawns itself: flying debris and the floating text.
class Template;

class HubTemplates {
 public:
  static const Template& Cloneable();
  static const Template& FlyText();
};

#pragma once
// A parsed file's name and text, so errors can say where: "layouts/shop.xml:42".
#include <pugixml.hpp>

#include <string>

class XmlSource {
 public:
  XmlSource(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }
  int LineOf(const pugi::xml_node& node) const;
  std::string Where(const pugi::xml_node& node) const { return name_ + ":" + std::to_string(LineOf(node)); }

 private:
  std::string name_;
  std::string text_;
};

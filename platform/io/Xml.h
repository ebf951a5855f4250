#pragma once
// XML documents for the loaders (localisation tables, screen layouts), on pugixml.
#include <pugixml.hpp>

#include <string>
#include <string_view>

class Xml {
 public:
  // Parses a text (one root element); on failure logs "<source>: XML error at line L, column C: <reason>",
  // leaves the document empty and returns false. The message is also given in *error.
  static bool Parse(std::string_view text, pugi::xml_document& doc, std::string_view source,
                    std::string* error = nullptr);
  // Reads a packaged file (Assets) and parses it; a missing file is a failure too.
  static bool ParseAsset(std::string_view path, pugi::xml_document& doc, std::string* error = nullptr);
};

/*
 * Turns XML text into a pugixml document, and any parse failure into one message that names line
 * and column. ParseAsset fetches the text and hands it to Parse, where a syntax error and a second
 * root share one exit: place worked out, message logged, document reset.
 */
#include "platform/io/Xml.h"

#include <algorithm>

#include "platform/io/Assets.h"
#include "platform/sys/Log.h"

namespace {
// pugixml reports a byte offset; people read lines and columns.
void LineAndColumn(std::string_view text, ptrdiff_t offset, size_t& line, size_t& column) {
  const size_t end = std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
  line = 1;
  column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}
}  // namespace

bool Xml::Parse(std::string_view text, pugi::xml_document& doc, std::string_view source, std::string* error) {
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  ptrdiff_t offset = result.offset;
  std::string reason = result.description();
  if (result) {
    // pugixml takes several top-level elements; a document has one root.
    pugi::xml_node extra = doc.document_element().next_sibling();
    while (extra && extra.type() != pugi::node_element) extra = extra.next_sibling();
    // Comments after the root were skipped above; only a second element is refused.
    if (!extra) {
      if (error != nullptr) error->clear();
      return true;
    }
    offset = extra.offset_debug();
    reason = "more than one root element";
  }
  size_t line = 0;
  size_t column = 0;
  LineAndColumn(text, offset, line, column);
  const std::string message = Log::Line(source, ": XML error at line ", line, ", column ", column, ": ", reason);
  Log::Error(message);
  // Drops the tree pugixml had already built when a second root is the failure.
  doc.reset();
  if (error != nullptr) *error = message;
  return false;
}

bool Xml::ParseAsset(std::string_view path, pugi::xml_document& doc, std::string* error) {
  const auto text = Assets::ReadText(path);
  if (!text) {
    doc.reset();
    if (error != nullptr) *error = Log::Line(path, ": missing packaged file");
    return false;
  }
  return Parse(*text, doc, path, error);
}

/*
 * Turns a node's byte offset into a 1-based line number, or 0 when it has none.
 */
#include "platform/ui/XmlSource.h"

#include <algorithm>

int XmlSource::LineOf(const pugi::xml_node& node) const {
  const ptrdiff_t offset = node.offset_debug();
  if (offset < 0 || static_cast<size_t>(offset) > text_.size()) return 0;
  return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + offset, '\n'));
}

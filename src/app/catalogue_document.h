#pragma once

#include <pugixml.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The update catalogue as the run reads it: an XML document searched by element
// name without regard to case, with texts handed out as Windows-1251.

// Replaces the document's content with the parsed bytes. A document that declares
// an 8-bit encoding (windows-1251) is converted to UTF-8 first; UTF-8 and UTF-16
// documents are read as they are. Empty input leaves the document empty. Throws
// VantrelError with the parser's message when the bytes are not well-formed XML.
void LoadCatalogue(pugi::xml_document& document, std::string_view bytes);

// Depth-first search below `parent` (children in document order, each child's
// subtree before the next child) for the first element named `name`, ignoring
// case. `parent` itself never matches. An empty node when there is none.
pugi::xml_node FindElement(pugi::xml_node parent, std::string_view name);

// An element found with FindAllElements and, for each of the part names asked
// for, the first element of that name below it (FindElement's answer for it),
// or an empty node.
struct ElementWithParts {
  pugi::xml_node element;
  std::vector<pugi::xml_node> parts;  // in the order of the part names
};

// Every element named `name` below `parent`, in document order, nested ones
// too, each with its parts. One walk over the tree finds them all, so elements
// nested in each other cost no more than elements side by side.
std::vector<ElementWithParts> FindAllElements(pugi::xml_node parent, std::string_view name,
                                              std::span<const std::string_view> part_names);

// The element's text with character references decoded, as Windows-1251.
std::string ElementText(pugi::xml_node element);

// The element's text read as a whole decimal integer (leading blanks and a sign
// allowed). Throws VantrelError when it is not one.
int ElementInteger(pugi::xml_node element);

// The number of child nodes that carry content: elements and non-blank text.
// Comments and the blanks between elements are not kept by the parser.
int ContentChildCount(pugi::xml_node element);

}  // namespace vantrel

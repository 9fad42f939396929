#include "app/catalogue_document.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

// The encoding named in the XML declaration, or empty when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, 5) != "<?xml") return {};
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string_view::npos || declaration[at] != '=') return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  const size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return {};
  return AnsiUpperCase(declaration.substr(at + 1, end - at - 1));
}

// Element names of the catalogue are ASCII; letter case does not matter.
bool SameName(const char* a, std::string_view b) {
  size_t i = 0;
  for (; a[i] != '\0'; ++i) {
    if (i >= b.size()) return false;
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return i == b.size();
}

// The node after `node` below `root` in depth-first order, or none. Walking the
// tree by its links keeps the stack flat however deep a catalogue nests.
pugi::xml_node NextBelow(pugi::xml_node node, pugi::xml_node root) {
  if (pugi::xml_node child = node.first_child()) return child;
  for (; node && node != root; node = node.parent()) {
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
  }
  return {};
}

bool IsElementNamed(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && SameName(node.name(), name);
}

bool IsUnicodeEncoding(const std::string& encoding) {
  return encoding.empty() || encoding.rfind("UTF-", 0) == 0 || encoding.rfind("UCS-", 0) == 0;
}

}  // namespace

void LoadCatalogue(pugi::xml_document& document, std::string_view bytes) {
  document.reset();
  if (bytes.empty()) return;
  const std::string encoding = DeclaredEncoding(bytes);
  pugi::xml_parse_result result;
  if (IsUnicodeEncoding(encoding)) {
    result = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  } else {
    // pugixml reads only Unicode and Latin-1; the catalogue's 8-bit text is
    // Windows-1251 whatever else the declaration names.
    const std::string utf8 = AnsiToUtf8(bytes);
    result = document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  }
  if (!result) {
    document.reset();
    throw VantrelError(std::string(result.description()) + " at offset " + std::to_string(result.offset));
  }
}

pugi::xml_node FindElement(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node node = NextBelow(parent, parent); node; node = NextBelow(node, parent)) {
    if (IsElementNamed(node, name)) return node;
  }
  return {};
}

std::vector<ElementWithParts> FindAllElements(pugi::xml_node parent, std::string_view name,
                                              std::span<const std::string_view> part_names) {
  // Nodes are numbered in depth-first order, so the subtree of a found
  // element is the range of numbers from its own (exclusive) to `ends`.
  std::vector<ElementWithParts> found;
  std::vector<std::size_t> begins, ends;
  std::vector<std::vector<std::pair<std::size_t, pugi::xml_node>>> matches(part_names.size());
  std::vector<std::pair<std::size_t, int>> open;  // found elements whose subtree goes on, with their depth
  std::size_t number = 0;
  int depth = 1;
  for (pugi::xml_node node = parent.first_child(); node;) {
    ++number;
    for (; !open.empty() && open.back().second >= depth; open.pop_back()) ends[open.back().first] = number;
    if (node.type() == pugi::node_element) {
      for (std::size_t part = 0; part < part_names.size(); ++part)
        if (SameName(node.name(), part_names[part])) matches[part].emplace_back(number, node);
      if (SameName(node.name(), name)) {
        open.emplace_back(found.size(), depth);
        found.push_back({node, std::vector<pugi::xml_node>(part_names.size())});
        begins.push_back(number);
        ends.push_back(0);
      }
    }
    // The next node in depth-first order, by the tree's links: the stack stays
    // flat however deep a catalogue nests.
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      ++depth;
      continue;
    }
    for (; node != parent && !node.next_sibling(); node = node.parent()) --depth;
    node = node == parent ? pugi::xml_node() : node.next_sibling();
  }
  for (const auto& still_open : open) ends[still_open.first] = number + 1;

  // Both lists are in depth-first order: one cursor per part name walks each
  // list of matches once for all found elements.
  for (std::size_t part = 0; part < part_names.size(); ++part) {
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
      while (cursor < matches[part].size() && matches[part][cursor].first <= begins[i]) ++cursor;
      if (cursor < matches[part].size() && matches[part][cursor].first < ends[i])
        found[i].parts[part] = matches[part][cursor].second;
    }
  }
  return found;
}

std::string ElementText(pugi::xml_node element) { return Utf8ToAnsi(element.text().get()); }

int ElementInteger(pugi::xml_node element) {
  const std::string text = element.text().get();
  const char* start = text.c_str();
  while (*start == ' ' || *start == '\t') ++start;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  const bool whole = *start != '\0' && end != start && *end == '\0';
  if (!whole || errno == ERANGE || value < INT_MIN || value > INT_MAX)
    throw VantrelError("'" + Utf8ToAnsi(text) + "' is not a valid integer value");
  return static_cast<int>(value);
}

int ContentChildCount(pugi::xml_node element) {
  int count = 0;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element || child.type() == pugi::node_pcdata ||
        child.type() == pugi::node_cdata)
      ++count;
  }
  return count;
}

}  // namespace vantrel

#include "app/catalogue_document.h"

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

TEST(CatalogueDocument, ReadsUtf8AndWindows1251AlikeAsWindows1251Text) {
  const std::string name_utf8 = "Счетоводство & ДДС";
  const std::string utf8_doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><name>" +
                               std::string("Счетоводство &amp; ДДС") + "</name></r>";
  const std::string ansi_doc = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r><name>" +
                               Utf8ToAnsi("Счетоводство &#38; ДДС") + "</name></r>";
  for (const std::string& bytes : {utf8_doc, ansi_doc}) {
    pugi::xml_document document;
    LoadCatalogue(document, bytes);
    EXPECT_EQ(ElementText(FindElement(document.document_element(), "NAME")), Utf8ToAnsi(name_utf8));
  }
}

TEST(CatalogueDocument, MalformedXmlThrowsAndLeavesTheDocumentEmpty) {
  pugi::xml_document document;
  LoadCatalogue(document, "<r><a/></r>");
  EXPECT_THROW(LoadCatalogue(document, "<r><a></r>"), VantrelError);
  EXPECT_FALSE(document.document_element());
  LoadCatalogue(document, "");
  EXPECT_FALSE(document.document_element());
}

TEST(CatalogueDocument, LookupIsDepthFirstCaseInsensitiveAndSkipsTheRoot) {
  pugi::xml_document document;
  LoadCatalogue(document,
                "<Name><product><changes><NAME>inner</NAME></changes><name>outer</name></product>"
                "<product><x><product>nested</product></x></product></Name>");
  const pugi::xml_node root = document.document_element();
  EXPECT_EQ(ElementText(FindElement(root, "name")), "inner");
  EXPECT_FALSE(FindElement(root, "missing"));
  const auto products = FindAllElements(root, "PRODUCT");
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(ElementText(products[2]), "nested");
}

// A catalogue comes from the network or a package: nesting as deep as its size
// allows must not exhaust the stack of the lookups.
TEST(CatalogueDocument, LookupsSurviveNestingAsDeepAsADownloadAllows) {
  constexpr int kDepth = 1'000'000;
  std::string bytes;
  bytes.reserve(kDepth * 7 + 16);
  for (int i = 0; i < kDepth; ++i) bytes += "<a>";
  bytes += "<b/>";
  for (int i = 0; i < kDepth; ++i) bytes += "</a>";
  pugi::xml_document document;
  LoadCatalogue(document, bytes);
  EXPECT_TRUE(FindElement(document, "B"));
  EXPECT_FALSE(FindElement(document, "missing"));
  EXPECT_EQ(FindAllElements(document, "a").size(), static_cast<size_t>(kDepth));
}

TEST(CatalogueDocument, IntegersAreWholeNumbersOnly) {
  struct Case { const char* text; bool valid; int value; };
  for (const Case& c : {Case{"12", true, 12}, Case{" -3", true, -3}, Case{"+7", true, 7},
                        Case{"", false, 0}, Case{"1.5", false, 0}, Case{"9x", false, 0},
                        Case{"99999999999", false, 0}}) {
    pugi::xml_document document;
    document.append_child("v").text().set(c.text);
    if (c.valid) {
      EXPECT_EQ(ElementInteger(document.first_child()), c.value) << c.text;
    } else {
      EXPECT_THROW(ElementInteger(document.first_child()), VantrelError) << c.text;
    }
  }
}

TEST(CatalogueDocument, CommentsAndIndentationDoNotCountAsChildren) {
  pugi::xml_document document;
  LoadCatalogue(document, "<p>\n  <!-- note -->\n  <a/>\n  <b/>\n  text\n</p>");
  EXPECT_EQ(ContentChildCount(document.document_element()), 3);
}

}  // namespace
}  // namespace vantrel

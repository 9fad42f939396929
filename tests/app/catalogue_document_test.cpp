/*
 * Tests the loading of catalogue XML into a pugixml document and the lookups made on it. Most
 * cases pass literal XML through LoadCatalogue and then query the tree with FindElement,
 * FindAllElements, ElementText or ContentChildCount. The lookups are held to one order, depth
 * first as the elements open in the text, and to ignoring letter case. Failures are expected as
 * VantrelError.
 */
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
  // The text is converted to the encoding its declaration names. The ampersand is a numeric
  // reference here and a named one above, and both must come out as a plain &.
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
  // A good document goes in first, so the check after the failed load shows that the old content
  // was dropped and not merely that nothing was added.
  LoadCatalogue(document, "<r><a/></r>");
  EXPECT_THROW(LoadCatalogue(document, "<r><a></r>"), VantrelError);
  EXPECT_FALSE(document.document_element());
  // Empty input is no error: it gives a document without a root element.
  LoadCatalogue(document, "");
  EXPECT_FALSE(document.document_element());
}

TEST(CatalogueDocument, LookupIsDepthFirstCaseInsensitiveAndSkipsTheRoot) {
  pugi::xml_document document;
  LoadCatalogue(document,
                "<Name><product><changes><NAME>inner</NAME></changes><name>outer</name></product>"
                "<product><x><product>nested</product></x></product></Name>");
  // The root is itself called Name, so a search that included its starting element would return
  // the root instead of "inner".
  const pugi::xml_node root = document.document_element();
  EXPECT_EQ(ElementText(FindElement(root, "name")), "inner");
  EXPECT_FALSE(FindElement(root, "missing"));
  const auto products = FindAllElements(root, "PRODUCT", {});
  // Two products are children of the root and the third lies inside the second, so a match does
  // not stop the search below it.
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(ElementText(products[2].element), "nested");
}

// The parts found with the elements in one walk are what a lookup below each
// of them finds, however the elements nest and whatever follows them.
TEST(CatalogueDocument, PartsFoundInOneWalkAreWhatLookupsBelowEachElementFind) {
  pugi::xml_document document;
  LoadCatalogue(document,
                "<r><id>root's</id>"
                "<product><product><ID>1</ID><product><name>n3</name></product></product><Name>n1</Name>"
                "<changes><x/><name>in changes</name></changes></product>"
                "<product/><product><a><b><id>deep</id></b></a><name>n6</name><id>late</id></product>"
                "<name>after</name><product><product><product/></product><id>outer</id></product></r>");
  constexpr std::string_view kParts[] = {"id", "name", "changes", "missing"};
  const auto products = FindAllElements(document.document_element(), "product", kParts);
  // Counted by opening tags: 0 holds 1, which holds 2; 3 is empty; 4 stands alone; 5 holds 6,
  // which holds 7.
  ASSERT_EQ(products.size(), 8u);
  for (size_t i = 0; i < products.size(); ++i) {
    ASSERT_EQ(products[i].parts.size(), std::size(kParts));
    for (size_t part = 0; part < std::size(kParts); ++part)
      EXPECT_EQ(products[i].parts[part], FindElement(products[i].element, kParts[part])) << i << " " << kParts[part];
  }
  EXPECT_EQ(ElementText(products[0].parts[0]), "1");
  // n3 sits two products deeper than n1 but opens earlier, so depth first takes it.
  EXPECT_EQ(ElementText(products[0].parts[1]), "n3");
  EXPECT_EQ(ElementText(products[4].parts[0]), "deep");
  EXPECT_EQ(ElementText(products[5].parts[0]), "outer");
  // The id "outer" comes after product 6 has closed, so it belongs to 5 and not to 6.
  EXPECT_FALSE(products[6].parts[0]);
  EXPECT_FALSE(products[3].parts[1]);
}

// A catalogue comes from the network or a package: nesting as deep as its size
// allows must not exhaust the stack of the lookups.
TEST(CatalogueDocument, LookupsSurviveNestingAsDeepAsADownloadAllows) {
  constexpr int kDepth = 1'000'000;
  std::string bytes;
  // Each level takes 7 characters, 3 to open and 4 to close; the 16 leave room for the inner
  // element.
  bytes.reserve(kDepth * 7 + 16);
  for (int i = 0; i < kDepth; ++i) bytes += "<a>";
  bytes += "<b/>";
  for (int i = 0; i < kDepth; ++i) bytes += "</a>";
  pugi::xml_document document;
  LoadCatalogue(document, bytes);
  EXPECT_TRUE(FindElement(document, "B"));
  EXPECT_FALSE(FindElement(document, "missing"));
  constexpr std::string_view kParts[] = {"b"};
  const auto found = FindAllElements(document, "a", kParts);
  ASSERT_EQ(found.size(), static_cast<size_t>(kDepth));
  // The outermost and the innermost element must both find the single b at the bottom.
  EXPECT_TRUE(found.front().parts[0] && found.back().parts[0]);
}

// A leading blank and a sign are accepted. Empty text, a fraction, trailing letters and a number
// too large for int must throw rather than give a partial value.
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
  // The three are a, b and the run of text; the comment and the whitespace between elements add
  // nothing.
  EXPECT_EQ(ContentChildCount(document.document_element()), 3);
}

}  // namespace
}  // namespace vantrel

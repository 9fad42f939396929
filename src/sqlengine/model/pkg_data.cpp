/*
 * Builds the statements that create, alter, recreate and drop a Firebird package and its body from
 * the stored header and body texts. Statements that carry such a text share one helper, which
 * returns an empty string when the text is empty, so callers must expect an empty statement.
 */
#include "sqlengine/model/pkg_data.h"

namespace vantrel::sqlengine {
namespace {

// Empty for an empty source: a package without a body.
std::string PackageText(std::string_view verb, const std::string& quoted_name, const std::string& source) {
  if (source.empty()) return {};
  return std::string(verb) + quoted_name + " AS\r\n" + source;
}

}  // namespace

std::string TPkgData::GetCreateDDL() const { return PackageText("CREATE PACKAGE ", QuoteIdent(Name()), Source); }

std::vector<std::string> InvalidBodyPackageDDL(const std::string& quoted_name, const std::string& header) {
  // The order matters: the empty body has to match the header it is created under, and only the
  // ALTER that follows makes it invalid.
  return {"CREATE PACKAGE " + quoted_name + " AS\r\nBEGIN END", "CREATE PACKAGE BODY " + quoted_name + " AS\r\nBEGIN END",
          "ALTER PACKAGE " + quoted_name + " AS\r\n" + header};
}

std::vector<std::string> TPkgData::GetCreateStatements() const {
  // With an empty Source the flag is ignored, and the list holds one empty string rather than no
  // elements.
  if (KeepsInvalidBody && !Source.empty()) return InvalidBodyPackageDDL(QuoteIdent(Name()), Source);
  return {GetCreateDDL()};
}

std::string TPkgData::GetAlterDDL() const { return PackageText("ALTER PACKAGE ", QuoteIdent(Name()), Source); }

std::string TPkgData::GetBodyDDL() const { return PackageText("CREATE PACKAGE BODY ", QuoteIdent(Name()), BodySource); }

std::string TPkgData::GetRecreateBodyDDL() const {
  return PackageText("RECREATE PACKAGE BODY ", QuoteIdent(Name()), BodySource);
}

std::string TPkgData::GetDropBodyDDL() const { return "DROP PACKAGE BODY " + QuoteIdent(Name()); }

std::string TPkgData::GetDropDDL() const { return "DROP PACKAGE " + QuoteIdent(Name()); }

}  // namespace vantrel::sqlengine

/*
 * Compares two states of a domain or column and writes an ALTER statement for each part that
 * differs; equal states give an empty list. Domains and plain columns share AlterFieldParts, which
 * puts the caller's head before each clause. The head carries the new state's name, so the server
 * must already know the object by that name when the statements run.
 */
#include "sqlengine/model/alter_ddl.h"

#include "sqlengine/model/dmn_data.h"
#include "sqlengine/model/fld_data.h"
#include "sqlengine/model/tbl_data.h"

namespace vantrel::sqlengine {
namespace {

// Type, default and nullability of `to` where they differ from `from`, each
// as `head` followed by its clause.
void AlterFieldParts(const std::string& head, const TFldData& from, const TFldData& to,
                     std::vector<std::string>& ddl) {
  // Types are compared as written, so a change in any part of the text, such as VARCHAR(40) to
  // VARCHAR(60), gives one TYPE statement.
  if (from.GetTypeText() != to.GetTypeText()) ddl.push_back(head + " TYPE " + to.GetTypeText());
  if (from.DefaultText != to.DefaultText) {
    // The server keeps the word DEFAULT as written with the value.
    ddl.push_back(to.DefaultText.empty() ? head + " DROP DEFAULT"
                                         : head + " SET " + to.DefaultWord + " " + to.GetDefaultLiteral());
  }
  if (from.Nullable != to.Nullable) ddl.push_back(head + (to.Nullable ? " DROP NOT NULL" : " SET NOT NULL"));
}

std::string ColumnHead(const TTblData& table, const TFldData& field) {
  return "ALTER TABLE " + table.QuoteIdent(table.Name()) + " ALTER " + field.QuoteIdent(field.Name());
}

}  // namespace

std::vector<std::string> DomainAlterDDL(const TDmnData& was, const TDmnData& now) {
  const std::string head = "ALTER DOMAIN " + now.QuoteIdent(now.Name());
  const TFldData& from = was.BaseField();
  const TFldData& to = now.BaseField();
  std::vector<std::string> ddl;
  AlterFieldParts(head, from, to, ddl);
  if (from.CheckText != to.CheckText) {
    // A domain has room for one check, so the old one must go before the new one is added: a
    // changed check gives two statements, an added or removed one gives a single statement.
    if (!from.CheckText.empty()) ddl.push_back(head + " DROP CONSTRAINT");
    if (!to.CheckText.empty()) ddl.push_back(now.GetAddCheckDDL());
  }
  return ddl;
}

std::vector<std::string> ColumnAlterDDL(const TTblData& table, const TFldData& was, const TFldData& now) {
  const std::string head = ColumnHead(table, now);
  std::vector<std::string> ddl;
  // A computed column takes its type from its expression and has no default of its own, so those
  // parts are not compared.
  if (!now.Source.empty()) {
    if (was.Source != now.Source) ddl.push_back(head + " COMPUTED BY " + now.Source);
  } else {
    AlterFieldParts(head, was, now, ddl);
  }
  return ddl;
}

std::string ColumnPositionDDL(const TTblData& table, const TFldData& field, int position) {
  return ColumnHead(table, field) + " POSITION " + std::to_string(position);
}

}  // namespace vantrel::sqlengine

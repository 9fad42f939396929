#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sqlengine/model/object_kinds.h"

namespace vantrel::sqlengine {

class TCustomObjs;
class TDbObj;

// One end of a dependency link. Each link is a pair: one record in the user's
// `DependsOn` naming the used object, one in the used object's `UsedBy` naming
// the user. A link never owns its target.
class TDependObj {
 public:
  std::string Name;       // the linked object's name
  std::string FieldName;  // always empty for links made by AddDependency
  TDbObj* Target = nullptr;
  std::uint8_t Kind = kKindDependency;  // the linked object's kind once linked
  int Line = 0;                         // parser position at the reference
  int Column = 0;

  std::string GetDisplayName() const;
};

using TDependList = std::vector<std::unique_ptr<TDependObj>>;

// A database object that a script defines. The model (`Objs`) gives the server
// kind, dialect and version that its texts are written for; an object without a
// model writes names as they are.
//
// Lifetime: an object belongs to its model's lists, to its owning object (a
// column to its table), or to the model's keep list; links from other objects
// may point to it, so it must not outlive its model nor be freed while linked
// objects still use it except through the model. Freeing a single object
// removes the link records that point to it; freeing a whole model does not
// need to.
class TDbObj {
 public:
  explicit TDbObj(TCustomObjs* objs, std::uint8_t kind = kKindUnclassified);
  virtual ~TDbObj();
  TDbObj(const TDbObj&) = delete;
  TDbObj& operator=(const TDbObj&) = delete;

  TCustomObjs* Objs() const { return objs_; }
  // The model's server kind; 0 without a model.
  std::uint8_t ServerType() const;

  const std::string& Name() const { return FName; }
  // Names are stored upper-cased in a MSSQL model with case-insensitive identifiers.
  void SetName(std::string_view name);

  std::string Description;
  std::string Source;  // body of a routine, trigger or view; expression of a computed column
  std::uint8_t Kind;
  // The order the model filed its objects in, as the server made them (a view
  // after the views it selects from; the server's own names of unnamed
  // constraints count up in it); 0 while unfiled. ALTER keeps the place.
  int CreationOrder = 0;

  // Texts and links that many objects never have are kept aside, so that they
  // cost those objects one pointer.
  const std::string& Schema() const;  // qualifier of the other database kinds
  void SetSchema(std::string schema) { Rare().Schema = std::move(schema); }
  const std::string& OwnerName() const;  // owner in the ASA and PostgreSQL texts
  void SetOwnerName(std::string owner) { Rare().OwnerName = std::move(owner); }
  // Stands for the name of an object that has none (a constraint read from a
  // database, say).
  const std::string& DisplayText() const;
  void SetDisplayText(std::string text) { Rare().DisplayText = std::move(text); }

  const TDependList& UsedBy() const;
  const TDependList& DependsOn() const;
  // Whether a link from this object to `used` exists.
  bool DependsOnObject(const TDbObj* used) const;

  virtual std::string GetDisplayName() const;
  virtual std::string GetCreateDDL() const { return {}; }
  virtual std::string GetCreateText() const { return GetCreateDDL(); }
  virtual std::string GetDropDDL() const;
  virtual std::string GetAlterDDL() const;
  virtual std::string GetCommentText(std::string_view text) const;
  virtual std::string QuoteIdent(std::string_view name) const;
  virtual std::string GetDescriptionDDL() const;
  virtual std::string GetKey() const;
  // The class name that drop comments and model messages show.
  virtual const char* ClassName() const { return "TDbObj"; }

  std::string GetQualifiedName() const;

 protected:
  // The model's dialect for the texts (1 while a key is rendered); 3 without a model.
  int TextDialect() const;
  // `name` as this model stores names: upper-cased for MSSQL with
  // case-insensitive identifiers, else unchanged.
  std::string StoredName(std::string_view name) const;

 private:
  friend class TCustomObjs;

  void Unlink();
  void AddDependsOnLink(std::unique_ptr<TDependObj> link);
  void AddUsedByLink(std::unique_ptr<TDependObj> link);

  struct RareParts {
    std::string Schema;
    std::string OwnerName;
    std::string DisplayText;
    TDependList UsedBy;
    TDependList DependsOn;
    // Targets of DependsOn once it is long, so a body with thousands of
    // references stays linear.
    std::unique_ptr<std::unordered_set<const TDbObj*>> depends_on_index;
  };

  RareParts& Rare();
  const RareParts& RareOrNone() const;

  TCustomObjs* objs_;
  std::string FName;
  std::unique_ptr<RareParts> rare_;  // made on first use
};

// Line break of every generated text.
inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace vantrel::sqlengine

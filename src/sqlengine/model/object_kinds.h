#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::sqlengine {

// The `Kind` codes of model objects. A constraint's code follows its type.
inline constexpr std::uint8_t kKindDomain = 100;
inline constexpr std::uint8_t kKindTable = 101;
inline constexpr std::uint8_t kKindField = 102;  // column, view column or routine parameter
inline constexpr std::uint8_t kKindView = 103;
inline constexpr std::uint8_t kKindIndex = 104;
inline constexpr std::uint8_t kKindProcedure = 105;
inline constexpr std::uint8_t kKindTrigger = 106;
inline constexpr std::uint8_t kKindGenerator = 107;
inline constexpr std::uint8_t kKindException = 108;
inline constexpr std::uint8_t kKindUdf = 109;  // external function
inline constexpr std::uint8_t kKindRole = 110;
inline constexpr std::uint8_t kKindGrant = 111;
inline constexpr std::uint8_t kKindDependency = 112;
inline constexpr std::uint8_t kKindPrimaryKey = 113;
inline constexpr std::uint8_t kKindForeignKey = 114;
inline constexpr std::uint8_t kKindUnique = 115;
inline constexpr std::uint8_t kKindCheck = 116;
inline constexpr std::uint8_t kKindRule = 117;
inline constexpr std::uint8_t kKindDefault = 118;
inline constexpr std::uint8_t kKindConstraintType5 = 119;
inline constexpr std::uint8_t kKindPackage = 120;
inline constexpr std::uint8_t kKindUntypedConstraint = 121;
inline constexpr std::uint8_t kKindConstraintType7 = 122;
inline constexpr std::uint8_t kKindFunction = 123;  // PSQL function
inline constexpr std::uint8_t kKindUnclassified = 150;

// What the engine knows of one kind of object that statements name: the one
// place each kind's words and system table are written down. Empty texts: the
// kind has no such statement or no description of its own.
struct ObjectKindRow {
  std::uint8_t kind;               // kKind...
  std::uint8_t obj_type;           // the ObjType (ot...) of its statements
  std::string_view describe_word;  // DESCRIBE <word> name
  std::string_view comment_word;   // COMMENT ON <word> name
  std::string_view system_table;   // the system table that holds its description
  std::string_view name_column;    // the column of that table that holds its name
};

// The row of a model kind, or of a statement object type; null for kinds and
// types that the table does not list.
const ObjectKindRow* FindKindRow(std::uint8_t kind);
const ObjectKindRow* FindObjTypeRow(std::uint8_t obj_type);

// The statement object type (otTable ...) of a model object of kind `kind`;
// otNone for kinds that statements do not name.
std::uint8_t ObjTypeOfKind(std::uint8_t kind);

}  // namespace vantrel::sqlengine

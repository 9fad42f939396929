#pragma once

#include <cstdint>
#include <string>

#include "sqlengine/model/db_obj.h"

namespace vantrel::sqlengine {

// A generator (sequence).
class TGnrData : public TDbObj {
 public:
  explicit TGnrData(TCustomObjs* objs) : TDbObj(objs, TObjectKind::Generator) {}

  std::int64_t Value = 0;  // set by SET GENERATOR
  // Firebird 3's START WITH (also RESTART WITH) and INCREMENT [BY].
  std::int64_t StartValue = 0;
  std::int64_t Increment = 1;

  // With START WITH and INCREMENT where they are not the defaults, on a
  // server that knows them.
  std::string GetCreateDDL() const override;
  // ALTER SEQUENCE ... INCREMENT BY (Firebird 3), which leaves the value and
  // the start alone.
  std::string GetIncrementDDL() const;
  // A block that gives the generator its StartValue and Increment (Firebird
  // 3) and keeps its value: RESTART WITH sets the value too, so the value read
  // before is set again. The restart commits on its own, so that the script's
  // transaction holds no change of the generator that another would wait for.
  std::string GetStartDDL() const;
  // InterBase 4 to 6 have no DROP GENERATOR: a comment and a system-table DELETE.
  std::string GetDropDDL() const override;
  const char* ClassName() const override { return "TGnrData"; }
};

}  // namespace vantrel::sqlengine

#pragma once

#include <string>

namespace vantrel {

// The company databases of the installation (dsetVers): one row per database with
// its module type and version. Catalogue evaluation walks it from the first row
// again for every product, so an implementation keeps the rows it has read.
class CompanyList {
 public:
  virtual ~CompanyList() = default;

  virtual void First() = 0;
  virtual bool Eof() const = 0;
  virtual void Next() = 0;

  // Columns of the current row.
  virtual int ModuleType() const = 0;       // MODULETYPE
  virtual std::string Version() const = 0;  // VER1, Windows-1251; empty when null
};

}  // namespace vantrel

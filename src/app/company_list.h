#pragma once

#include <string>

namespace vantrel {

namespace fb {
class Dataset;
}

// The company databases of the installation (dsetVers): one row per database with
// its module type, version and connection string. Catalogue evaluation walks it
// from the first row again for every product, so an implementation keeps the
// rows it has read.
class CompanyList {
 public:
  virtual ~CompanyList() = default;

  virtual void First() = 0;
  virtual bool Eof() const = 0;
  virtual void Next() = 0;

  // Columns of the current row.
  virtual int ModuleType() const = 0;         // MODULETYPE
  virtual std::string Version() const = 0;    // VER1, Windows-1251; empty when null
  virtual std::string Directory() const = 0;  // DIRECTORY, the connection string; empty when null
};

// Whether the current row of `companies` is a database that the package of
// `module_type` `target_version` runs on: one of that module, older than the
// package.
bool PackageRunsOn(const CompanyList& companies, int module_type, const std::string& target_version);

// The company databases as the open system database query gives them. The
// dataset keeps the rows it has fetched, so First() does not ask the server
// again. The dataset stays owned by the caller and must stay open.
class DatasetCompanyList final : public CompanyList {
 public:
  explicit DatasetCompanyList(fb::Dataset& dataset) : dataset_(dataset) {}

  void First() override;
  bool Eof() const override;
  void Next() override;
  int ModuleType() const override;
  std::string Version() const override;
  std::string Directory() const override;

 private:
  fb::Dataset& dataset_;
};

}  // namespace vantrel

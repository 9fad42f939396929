#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/company_list.h"

namespace vantrel::testing {

// Company databases given as (module type, version) rows; catalogue evaluation
// never looks at their connection strings.
class InMemoryCompanyList final : public CompanyList {
 public:
  using Row = std::pair<int, std::string>;

  InMemoryCompanyList() = default;
  explicit InMemoryCompanyList(std::vector<Row> rows) : rows_(std::move(rows)) {}

  void First() override { current_ = 0; }
  bool Eof() const override { return current_ >= rows_.size(); }
  void Next() override { ++current_; }
  int ModuleType() const override { return rows_.at(current_).first; }
  std::string Version() const override { return rows_.at(current_).second; }
  std::string Directory() const override { return {}; }

 private:
  std::vector<Row> rows_;
  std::size_t current_ = 0;
};

}  // namespace vantrel::testing

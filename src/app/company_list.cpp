/*
 * Presents dataset rows as a company list: First and Next move the dataset's cursor, and the
 * getters read the row it stands on, so Eof has to be checked before them.
 */
#include "app/company_list.h"

#include "platform/firebird/dataset.h"
#include "support/text/versions.h"

namespace vantrel {

void DatasetCompanyList::First() { dataset_.First(); }

bool DatasetCompanyList::Eof() const { return dataset_.Eof(); }

void DatasetCompanyList::Next() { dataset_.Next(); }

int DatasetCompanyList::ModuleType() const {
  return static_cast<int>(dataset_.FieldByName("MODULETYPE").AsInteger());
}

std::string DatasetCompanyList::Version() const { return dataset_.FieldByName("VER1").AsString(); }

std::string DatasetCompanyList::Directory() const { return dataset_.FieldByName("DIRECTORY").AsString(); }

// Judges the current row only and leaves the cursor alone; an equal or newer installed version
// gives false.
bool PackageRunsOn(const CompanyList& companies, int module_type, const std::string& target_version) {
  return companies.ModuleType() == module_type && CompareVersions(companies.Version(), target_version) == -1;
}

}  // namespace vantrel

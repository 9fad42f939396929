#include "app/company_list.h"

#include "platform/firebird/dataset.h"

namespace vantrel {

void DatasetCompanyList::First() { dataset_.First(); }

bool DatasetCompanyList::Eof() const { return dataset_.Eof(); }

void DatasetCompanyList::Next() { dataset_.Next(); }

int DatasetCompanyList::ModuleType() const {
  return static_cast<int>(dataset_.FieldByName("MODULETYPE").AsInteger());
}

std::string DatasetCompanyList::Version() const { return dataset_.FieldByName("VER1").AsString(); }

std::string DatasetCompanyList::Directory() const { return dataset_.FieldByName("DIRECTORY").AsString(); }

}  // namespace vantrel

#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// A member of an update package by its stored path. Packages are made on
// Windows and here alike, so "\" and "/" both separate folders; the run works
// with "/" only.
struct PackageMember {
  std::string stored_path;  // as the archive lists it
  std::string name;         // the stored path with every "\" turned into "/"
  std::string upper;        // `name` upper-cased: members are compared by this
  std::string extension;    // of `upper`, from its last "." on when no "/" or ":"
                            // follows that "."; empty otherwise
};

PackageMember DescribeMember(std::string stored_path);

// The first module type whose executable `upper` names exactly, with no folder
// before it; -1 when there is none.
int ModuleOfMember(std::string_view upper);

// Whether the run takes the member to company databases: the statement
// lists BEFORESQL.TXT and AFTERSQL.TXT, and ".SQL" scripts.
bool RunsOnCompanyDatabases(const PackageMember& member);

// Whether `name` ("/" between folders) would lead out of the folder it is put
// under: a ".." part anywhere, a leading "/" or a drive ("C:") in front.
bool LeadsOutOfFolder(std::string_view name);

}  // namespace vantrel

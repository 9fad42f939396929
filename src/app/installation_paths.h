#pragma once

#include <string>

namespace vantrel {

// Path checks shared by discovery, package processing and the database update,
// which all look at files of an installation written for Windows.

// True for an existing regular file; false for an empty path. Never throws.
bool IsFile(const std::string& path);

// `folder` with a "/" at the end; an empty folder stays empty.
std::string WithTrailingDelimiter(std::string folder);

// `name` in `folder` (which ends with "/") whatever its letter case; folder +
// name when there is no such file.
std::string FileInFolder(const std::string& folder, const std::string& name);

// A database host that is this machine: its paths can be checked here.
bool IsThisMachine(const std::string& host);

}  // namespace vantrel

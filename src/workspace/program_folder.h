#pragma once
// The folder that holds the running program file: databases, Street and Phone.cfg live there.

#include <string>

namespace abonix {

// The folder of the running executable, ending in "/".
std::string ProgramFolder();

// The folder part of a program path, up to and including its last "/"; empty when it has none.
std::string FolderOfPath(const std::string& path);

}  // namespace abonix

/*
 * Chooses the folder the program works in and where its settings file lies. The working folder is
 * a folder given on the command line, else a program folder that already holds .Phn files or
 * Phone.cfg, else the XDG user data folder. Settings go beside the data unless the data is in the
 * user data folder, in which case they go to the XDG configuration folder. WithSlash ends folders
 * in '/' so they join and compare as text. MakeFolders creates a chosen folder afterwards.
 */
#include "workspace/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "catalogue/folder.h"
#include "text/io_error.h"

namespace abonix {
namespace {

std::string WithSlash(std::string folder) {
  // An empty folder means the current directory.
  if (folder.empty()) folder = "./";
  if (folder.back() != '/') folder.push_back('/');
  return folder;
}

std::string HomeFromUserDatabase() {
  // The buffer is a fixed 16 KiB. Any failure, or no entry for the user, gives an empty string,
  // which HomeFolder turns into "/".
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found ||
      !found->pw_dir)
    return std::string();
  return found->pw_dir;
}

// The home folder, ending in "/": $HOME, else the user database's, else the root.
std::string HomeFolder(const DataHome& env) {
  // An empty HOME counts as unset.
  std::string home = env.home && env.home[0] ? env.home : HomeFromUserDatabase();
  if (home.empty()) home = "/";
  return WithSlash(home);
}

}  // namespace

DataHome DataHomeFromEnvironment() {
  return {std::getenv("XDG_DATA_HOME"), std::getenv("HOME")};
}

bool HoldsProgramData(const std::string& folder) {
  try {
    for (const std::string& name : ListRegularFiles(folder))
      if (EndsWithIgnoringCase(name, ".Phn") || SameNameIgnoringCase(name, "Phone.cfg"))
        return true;
  } catch (const IoError&) {
    // An unreadable program folder is a system one: not a portable copy.
  }
  return false;
}

std::string UserDataFolder(const DataHome& env) {
  // Relative values are to be ignored, as the base directory rules say.
  if (env.xdg_data_home && env.xdg_data_home[0] == '/')
    return WithSlash(env.xdg_data_home) + "abonix/";
  return HomeFolder(env) + ".local/share/abonix/";
}

std::string ChooseDataFolder(const std::string& program_folder, bool folder_given,
                             const std::string& given_folder, const DataHome& env) {
  if (folder_given) return WithSlash(given_folder);
  if (!program_folder.empty() && HoldsProgramData(program_folder)) return program_folder;
  return UserDataFolder(env);
}

std::string PreferencesPath(const std::string& data_folder, const DataHome& env,
                            const char* xdg_config_home, const std::string& name) {
  // The data folder is compared as text after only a trailing slash is added, so settings leave it
  // only when it is written exactly as UserDataFolder writes it.
  if (WithSlash(data_folder) != UserDataFolder(env)) return WithSlash(data_folder) + name;
  if (xdg_config_home && xdg_config_home[0] == '/')
    return WithSlash(xdg_config_home) + "abonix/" + name;
  return HomeFolder(env) + ".config/abonix/" + name;
}

void MakeFolders(const std::string& folder) {
  std::string path;
  std::size_t from = 0;
  // Each prefix up to a slash is handled in turn. "/a/b/" yields "" (skipped), "/a" and "/a/b".
  while (from < folder.size()) {
    std::size_t slash = folder.find('/', from);
    if (slash == std::string::npos) slash = folder.size();
    path = folder.substr(0, slash);
    from = slash + 1;
    // Skipped are an empty prefix from a leading slash, prefixes ending in '/' from doubled
    // slashes, and "." components.
    if (path.empty() || path.back() == '/' || path.ends_with("/.")) continue;
    if (::mkdir(path.c_str(), 0700) == 0) continue;
    // An existing path is accepted only if it is a folder. A file there throws ENOTDIR. Existing
    // folders keep their own mode.
    if (errno != EEXIST) throw IoError(path, errno);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw IoError(path, errno);
    if (!S_ISDIR(st.st_mode)) throw IoError(path, ENOTDIR);
  }
}

}  // namespace abonix

#pragma once
// Which folder the program works in. A portable copy keeps its databases and Phone.cfg beside the
// program file; an installed program, whose own folder is a system one it may not write, works in
// the user's data folder instead.

#include <string>

namespace abonix {

// Where the user's data folder lies, from the environment (either may be null or empty).
struct DataHome {
  const char* xdg_data_home = nullptr;
  const char* home = nullptr;
};

// The environment's values.
DataHome DataHomeFromEnvironment();

// Whether folder holds a database ("*.Phn") or a Phone.cfg, letter case ignored. A folder that
// cannot be listed holds neither.
bool HoldsProgramData(const std::string& folder);

// The user's data folder of the program: $XDG_DATA_HOME/abonix/ when that is an absolute path,
// else $HOME/.local/share/abonix/ (the home folder from the user database when HOME is empty).
// Ends in "/".
std::string UserDataFolder(const DataHome& env);

// The working folder, ending in "/": the folder given on the command line when there is one
// (folder_given), else the program file's folder when it holds program data, else the user's data
// folder. Nothing is created here.
std::string ChooseDataFolder(const std::string& program_folder, bool folder_given,
                             const std::string& given_folder, const DataHome& env);

// Where the program's own settings file lies (name is its file name): beside the data in a portable
// copy or a folder named on the command line; in the user's configuration folder
// ($XDG_CONFIG_HOME/abonix/ when that is an absolute path, else $HOME/.config/abonix/) when the
// program works in the user's data folder, as an installed program does.
std::string PreferencesPath(const std::string& data_folder, const DataHome& env,
                            const char* xdg_config_home, const std::string& name);

// Creates folder and its missing parents (mode 0700 for what is created here, as the data folders
// of other users' programs are). IoError when that fails or a part is not a folder.
void MakeFolders(const std::string& folder);

}  // namespace abonix

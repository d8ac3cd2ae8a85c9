// Where the program finds its files: the installation folder (the folder of
// the executable) for the fixed files, and the folder where the settings
// file, the default data file and the species table are read and written.
#pragma once

#include <QString>

#include "base/program_files.h"

namespace rys {

// Organisation and application under which the "Ver" value is kept
// (on Windows the key Software\Tessaly\QUIM-Rys of the current user).
inline constexpr const char* SettingsOrganisation = "Tessaly";
inline constexpr const char* SettingsApplication = "QUIM-Rys";

struct ProgramFolders {
    QString install;  // folder of the executable: icon, cursor, help, load pictures
    QString data;     // settings file, default data file, species table
};

// True when a file can be created in the folder (tried, then removed).
bool FolderWritable(const QString& folder);

// The data folder for an installation folder: the installation folder itself
// when it is writable; otherwise `userFolder` (created when missing), into
// which the installation folder's copies of the three written files are
// copied once, when the user folder does not hold them yet.
ProgramFolders ResolveFolders(const QString& installFolder, bool installWritable, const QString& userFolder);

// The same for the running program: the folder of the executable, probed for
// writing, with the per-user application data folder as the fallback.
ProgramFolders ResolveProgramFolders(const QString& installFolder);

// Path of a file in a folder.
QString FileIn(const QString& folder, const char* name);

// Writes the string value "Ver" = `versionText`; false when it could not be
// stored.
[[nodiscard]] bool WriteVersionValue(const QString& versionText);

// The "Ver" value as stored (empty when none).
QString ReadVersionValue();

} // namespace rys

// Where the program finds its files: the installation folder (the folder of
// the executable) for the fixed files, and the folder where the settings
// file, the default data file and the species table are read and written.
//
// The rule: the installation folder keeps them when it is writable (a copy
// run from its own folder). An installed copy (Program Files, /usr) cannot
// be written by its user; then they live in the user's application data
// folder, and the first start there takes the installation folder's copies
// as its first values. The files keep their names and layouts either way.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "app/qt/file_messages.h"
#include "base/program_files.h"

namespace rys {

// Organisation and application under which the "Ver" value is kept
// (on Windows the key Software\Tessaly\QUIM-Rys of the current user).
inline constexpr const char* SettingsOrganisation = "Tessaly";
inline constexpr const char* SettingsApplication = "QUIM-Rys";

struct ProgramFolders {
    QString install;  // folder of the executable: icon, cursor, help, load pictures
    QString data;     // settings file, default data file, species table
    // Where the job dialogs start while no job folder is known: the
    // installation folder when it holds the data, else the user's documents
    // folder (the home folder when there is none).
    QString jobs;
};

// A file of the installation folder that could not be carried into the
// user's data folder: its copy there could not be read (Read) or the user's
// copy could not be written (Write).
struct SeedFailure {
    FileAction action = FileAction::Write;
    std::string path;     // UTF-8, the file that could not be read or written
    std::string problem;  // what went wrong, with the system's reason
};

struct [[nodiscard]] ResolvedFolders {
    ProgramFolders folders;
    std::vector<SeedFailure> failures;  // each one to be told; the start goes on
};

// True when a file can be created in the folder (tried, then removed).
bool FolderWritable(const QString& folder);

// The folders for an installation folder: the installation folder is its own
// data folder when it is writable (or no user folder is known); otherwise
// the data folder is `userFolder`, created when missing, into which each of
// the three files the program writes is copied from the installation folder
// when the installation folder has it and the user folder does not yet.
// A user's own file is never replaced.
ResolvedFolders ResolveFolders(const QString& installFolder, bool installWritable, const QString& userFolder);

// The same for the running program: the installation folder probed for
// writing, with the per-user application data folder
// (QStandardPaths::AppDataLocation) as the other place.
ResolvedFolders ResolveProgramFolders(const QString& installFolder);

// Path of a file in a folder.
QString FileIn(const QString& folder, const char* name);

// Writes the string value "Ver" = `versionText`; false when it could not be
// stored.
[[nodiscard]] bool WriteVersionValue(const QString& versionText);

// The "Ver" value as stored (empty when none).
QString ReadVersionValue();

} // namespace rys

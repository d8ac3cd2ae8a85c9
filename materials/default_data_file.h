// The default data record's built-in values and its file "QuimRys.Def".
#pragma once

#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "base/version.h"
#include "materials/default_data.h"

namespace rys {

// Replaces what is missing (zero or empty) in `data` by the built-in values,
// in the order of the record's rules. `versionNumber` is the program's.
void FillDefaults(DefaultData& data, int16_t versionNumber);

// A record holding every built-in value (DefVersion 0).
DefaultData BuiltInDefaults();

// The bytes of the record as the file holds them: little-endian, no padding,
// strings as a 2-byte byte length and code page 932 text. 184 bytes plus the
// byte lengths of the eight species names and the report title.
std::string DefaultDataBytes(const DefaultData& data);

enum class DefaultsStatus {
    Ok,          // a whole record was read
    NotFound,    // there is no file: the record was completed by the built-in values
    Unreadable,  // the file could not be read: the record was completed by the built-in values
    Short,       // the file ends inside the record: read as far as it goes, the rest built in
};
// `problem`: what went wrong, with the system's reason where it gave one.
using DefaultsResult = Result<DefaultsStatus>;

// Reads the record from `file`. A complete record is taken as it is. A file
// shorter than one record is read as far as it goes into an empty record and
// the rest filled by FillDefaults; a string running past the end never reads
// out of bounds. A missing or unreadable file leaves `data` as it was,
// completed by FillDefaults (an empty record becomes the built-in values).
DefaultsResult ReadDefaults(DefaultData& data, const std::filesystem::path& file,
                            int16_t versionNumber = VersionNumber);

// Where LoadRunDefaults found the default data.
enum class DefaultsSource { NamedFile, ProgramFolder, BuiltIn };

// The default data of a run without the main window (the batch tool): from
// `namedFile` when it is not empty, which must then hold a whole record (the
// result of ReadDefaults otherwise); else from "QuimRys.Def" in
// `programFolder` when that file exists, read as the program reads it at
// start-up (a short or unreadable file completed by FillDefaults, Ok); else
// the built-in values (Ok).
DefaultsResult LoadRunDefaults(DefaultData& data, const std::filesystem::path& namedFile,
                               const std::filesystem::path& programFolder, DefaultsSource* source = nullptr);

// Sets DefVersion = versionNumber and replaces `file` with the record (temporary
// file and rename).
SaveResult WriteDefaults(DefaultData& data, const std::filesystem::path& file, int16_t versionNumber);

} // namespace rys

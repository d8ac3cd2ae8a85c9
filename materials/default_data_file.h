// The default data record's built-in values and its file "QuimRys.Def".
#pragma once

#include <filesystem>
#include <string>

#include "app/file_io.h"
#include "materials/default_data.h"

namespace rys {

// Replaces what is missing (zero or empty) in `data` by the built-in values,
// in the order of the record's rules. `versionNumber` is the program's.
void FillDefaults(DefaultData& data, int16_t versionNumber);

// A record holding every built-in value.
DefaultData BuiltInDefaults();

// Reads the record from `file`. A file shorter than one record is read as far
// as it goes and the rest filled by FillDefaults; a string running past the
// end never reads out of bounds. Returns false (and sets `problem` when given)
// when the file is missing, unreadable, or shorter than a record; `data` then
// holds what could be read, completed by FillDefaults.
bool ReadDefaults(DefaultData& data, const std::filesystem::path& file, std::string* problem = nullptr);

// Sets DefVersion = versionNumber and replaces `file` with the record (temporary
// file and rename).
SaveStatus WriteDefaults(DefaultData& data, const std::filesystem::path& file, int16_t versionNumber);

} // namespace rys

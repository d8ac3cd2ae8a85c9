// The program's own options that the settings file "QUIMRys.INI" has no
// place for, kept beside it in "QUIMRys.options.json" so that the settings
// file keeps its layout for every program that reads it:
//
//   {"format": "QUIM-Rys program options", "version": 1,
//    "report": {"spanAppendix": false}}
//
// A missing file, or a missing key, is the option's default.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "base/result.h"

namespace rys {

struct ProgramOptions {
    // The report's appendix of the moment, shear and deflection along each
    // member's span ("出力設定").
    bool spanAppendix = false;

    bool operator==(const ProgramOptions&) const = default;
};

enum class ProgramOptionsStatus {
    Ok,
    NotFound,    // no file: the defaults
    Unreadable,  // the file could not be read
    Damaged,     // not a file of these options, or a value of the wrong kind
};
using ProgramOptionsResult = Result<ProgramOptionsStatus>;

// The file's text for the options, and the other way round: `options` takes
// the text's values, and is left at the defaults unless the text is sound.
std::string EncodeProgramOptions(const ProgramOptions& options);
ProgramOptionsResult DecodeProgramOptions(std::string_view text, ProgramOptions& options);

// Reads the file into `options` (the defaults unless it is read whole).
ProgramOptionsResult ReadProgramOptions(ProgramOptions& options, const std::filesystem::path& file);

// Replaces the file safely.
SaveResult WriteProgramOptions(const ProgramOptions& options, const std::filesystem::path& file);

} // namespace rys

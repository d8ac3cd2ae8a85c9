// The job data file (".Rys"): a plain little-endian dump of FileHeader,
// JobInfo, the 50 member slots and the 50 factor blocks, with the repairs and
// the after-effects of reading and writing a job.
#pragma once

#include <string>
#include <string_view>

#include "model/job.h"

namespace rys {

enum class JobFileStatus {
    Ok,       // the whole job was read or written
    NewJob,   // JobPath is "新規データ": nothing was touched, no file, no state
    Damaged,  // read, but the file is damaged (see ReadJob); the job was replaced
    Failed,   // nothing was read or written; the job in memory is as it was
};

struct JobFileResult {
    JobFileStatus status = JobFileStatus::Ok;
    std::string problem;  // short English description when Damaged or Failed

    // True when the job in memory now holds the file's content (Ok or Damaged).
    bool Replaced() const { return status == JobFileStatus::Ok || status == JobFileStatus::Damaged; }
};

// Reads the job file at job.JobPath and replaces FileHeader, JobInfo, Beams
// and Factors with its content, then applies the old-file repair (FileVersion
// of 2 or less: duration factors from ShortTerm), the Fsys repair (below
// 0.000001 becomes 1.0), the units from UnitMode, and the after-effects:
// JobDirty = InputDirty = 0, DataDir = `dataDir` (the folder chosen in the
// file dialog, or the installation folder), and the overrides of member 1's
// class from member 1's Fbo, Fso and Eo.
//
// The file is decoded into a copy and committed only when it can be read:
//  - Failed: the file is missing, unreadable, larger than any job file can
//    be, or does not carry the product tag "QUIM-Rys" (a file cut inside its
//    header has none). The job, its working state and DataDir are untouched.
//  - Damaged: the file is a job file but ends before the last factor block,
//    or holds a MemberCount outside 0..50 or a LoadCount outside 0..20. What
//    is there is read; fields past the end keep their cleared values (empty
//    strings and zeros, factor blocks included), counts are clamped into
//    their ranges, and the repairs and after-effects run as for a sound file.
//    `problem` says what was wrong. The caller should tell the user.
JobFileResult ReadJob(Job& job, std::string_view dataDir);

// Writes the whole job to job.JobPath, always 50 member slots and 50 factor
// blocks, after setting ProductTag = "QUIM-Rys" and FileVersion = "206". The
// bytes go to a temporary file in the same folder that replaces the job file
// only when complete, so a failed save leaves the previous file intact. On
// success the after-effects run (JobDirty = InputDirty = 0, DataDir =
// `dataDir`, overrides from member 1); on failure (Failed) they do not, so
// JobDirty keeps its value.
JobFileResult WriteJob(Job& job, std::string_view dataDir);

// Reads only the FileHeader of the file at `path` (UTF-8) into job.Header
// (cleared first) and tells whether its ProductTag is exactly "QUIM-Rys". A
// missing file reads as an empty header; no file is ever created.
bool IsJobFile(Job& job, std::string_view path);

// The bytes of the job file for the job as it is in memory (no tag or
// version set). Used by WriteJob; exposed for tests and tools.
std::string EncodeJob(const Job& job);

// Size limit of a job file: 50 slots of two strings of 65535 bytes each,
// plus the header blocks, comfortably rounded up.
inline constexpr size_t MaxJobFileBytes = 8u << 20;

} // namespace rys

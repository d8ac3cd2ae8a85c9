// Opening and saving a job: the job data file (".Rys") read into the job or
// written from it, with what a read or a write leaves behind in the working
// state. The bytes and the records they hold are app/job_codec.h.
#pragma once

#include <string>
#include <string_view>

#include "app/job_codec.h"
#include "model/job.h"

namespace rys {

// Reads the job file at job.JobPath. The file is decoded into a copy
// (DecodeJob: the records, the checks and the repairs) and committed only
// when it reads as a job file; then the units follow from UnitMode (0..3;
// any other value leaves them) and the after-effects run: JobDirty =
// InputDirty = 0, DataDir = `dataDir` (the folder chosen in the file dialog,
// or the installation folder), and the overrides of member 1's class from
// member 1's Fbo, Fso and Eo.
//  - Ok: a sound file replaced the job.
//  - Damaged: the file is a job file but damaged (see DecodeJob); the job was
//    replaced with what it holds and the after-effects ran as for a sound
//    file. `problem` says what was wrong; the caller should tell the user.
//  - Failed: the file is missing, unreadable, larger than any job file can
//    be, or not a job file. The job, its working state and DataDir are
//    untouched.
//  - NewJob: JobPath is "新規データ"; nothing happened.
JobFileResult ReadJob(Job& job, std::string_view dataDir);

// Writes the whole job to job.JobPath after setting ProductTag = "QUIM-Rys"
// and FileVersion = "206". The bytes go to a temporary file in the same
// folder that replaces the job file only when complete, so a failed save
// leaves the previous file intact. On success (Ok) the after-effects run as
// for a read; on failure (Failed, `problem` with the system's reason) they do
// not and the header is as it was, so JobDirty keeps its value. NewJob as
// for ReadJob.
JobFileResult WriteJob(Job& job, std::string_view dataDir);

// Reads only the FileHeader of the file at `path` (UTF-8) into job.Header
// (cleared first) and tells whether its ProductTag is exactly "QUIM-Rys". A
// missing or unreadable file reads as an empty header; no file is ever
// created.
[[nodiscard]] bool IsJobFile(Job& job, std::string_view path);

// Where the bytes of a job file that was read damaged are kept before its
// first overwrite, so that the part that could not be read is not lost: the
// job's name with "_原本" before the extension ("cut.Rys" -> "cut_原本.Rys"),
// numbered "_原本(2)" and on when that name is taken. The name is no longer
// than the longer of the job's name and 64 bytes (the job's name is cut
// between characters where needed), so it fits wherever the job's fits.
// Paths are UTF-8.
std::string DamagedOriginalPath(std::string_view jobPath);

// Size limit of a job file: 50 slots of two strings of 65535 bytes each,
// plus the header blocks, comfortably rounded up.
inline constexpr size_t MaxJobFileBytes = 8u << 20;

} // namespace rys

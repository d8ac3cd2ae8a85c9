// The job's load cases in a side file of the program's own, beside the job
// file: "JOB.Rys" keeps them in "JOB.cases.json". The job file itself keeps
// its bytes, so every program that reads job files still reads it; a job
// without load cases has no side file.
//
//   {"format": "QUIM-Rys load cases", "version": 1,
//    "snowArea": "ordinary" | "heavy", "longTermSnowFactor": 0.7,
//    "members": [{"name": "G1", "rows": 3, "cases": ["G", "P", "S"],
//                 "checkCombinations": false}, ...]}
//
// One entry a member 1..MemberCount; "cases" holds one of "", "G", "P", "S"
// a load row. A side file belongs to its job file when it holds as many
// members, each with the job's member name and row count.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "model/job.h"

namespace rys {

enum class LoadCaseFileStatus {
    Absent,     // no side file: the job has no load cases
    Read,       // the side file's cases are the job's
    Mismatch,   // the side file belongs to another state of the job: not used
    Damaged,    // not a side file of this program, or not whole: not used
    Unreadable, // the file could not be read: not used
    Written,    // written (or, for a job without cases, a stale one removed)
    Failed,     // could not be written or removed
};

struct [[nodiscard]] LoadCaseFileResult : Result<LoadCaseFileStatus> {
    // True when the user should be told (the job's cases were not taken, or not saved).
    bool Tell() const {
        return status == LoadCaseFileStatus::Mismatch || status == LoadCaseFileStatus::Damaged ||
               status == LoadCaseFileStatus::Unreadable || status == LoadCaseFileStatus::Failed;
    }
};

// "JOB.cases.json" beside "JOB.Rys".
std::filesystem::path LoadCaseFilePath(std::string_view jobPath);

// Clears the job's load cases and snow settings to those of a job without a
// side file.
void ClearLoadCases(Job& job);

// The side file's text for the job's cases, and the other way round: reads
// `text` into the job's cases (cleared first; left cleared unless Read).
std::string EncodeLoadCases(const Job& job);
LoadCaseFileResult DecodeLoadCases(std::string_view text, Job& job);

// Reads the side file of job.JobPath into the job's cases; without one, or
// when it is not used, the job has none.
LoadCaseFileResult ReadLoadCases(Job& job);

// Writes the side file of job.JobPath safely; a job without load cases
// (HasLoadCases) removes a side file that is there, so that it cannot be
// taken for the job's later.
LoadCaseFileResult WriteLoadCases(const Job& job);

} // namespace rys

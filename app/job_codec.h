// The job data file's bytes and the records they hold: FileHeader, JobInfo,
// the 50 member slots and the 50 factor blocks as a plain little-endian dump,
// the checks that find a file damaged and the repairs a read applies. Bytes
// in, records out and back; no files and no working state (the open and save
// steps of app/job_file.h do those).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/load_case_file.h"
#include "base/result.h"
#include "model/job.h"

namespace rys {

enum class JobFileStatus {
    Ok,       // the whole job was read or written
    NewJob,   // JobPath is "新規データ": nothing was touched, no file, no state
    Damaged,  // read, but the file is damaged; the job was replaced with what it holds
    Failed,   // nothing was read or written; the job in memory is as it was
};

// `problem`: a short English description when Damaged or Failed.
struct [[nodiscard]] JobFileResult : Result<JobFileStatus> {
    JobFileResult() = default;
    JobFileResult(Result<JobFileStatus> r) : Result<JobFileStatus>(std::move(r)) {}  // NOLINT: {{status, problem}}
    // True when the job in memory now holds the file's content (Ok or Damaged).
    bool Replaced() const { return status == JobFileStatus::Ok || status == JobFileStatus::Damaged; }
    // How the job's side file of load cases was read or written with it
    // (job_file.h); Absent when the job file was not read or written.
    LoadCaseFileStatus loadCaseStatus = LoadCaseFileStatus::Absent;
    std::string loadCaseProblem;
};

// The records a job file holds.
struct JobRecords {
    FileHeader Header;
    JobInfo Info;
    std::array<BeamRecord, MaxMembers> Beams;
    std::array<BeamFactors, MaxMembers> Factors;
};

// The bytes of the job file for the job's records as they are in memory (no
// tag or version set): always 50 member slots and 50 factor blocks.
std::string EncodeJob(const Job& job);

// The records of a job file's bytes, as the program takes them.
struct [[nodiscard]] DecodedJob {
    // Failed: the bytes do not carry the product tag "QUIM-Rys" (a file cut
    // inside its header has none); `records` is then of no use.
    // Damaged: the bytes end before the last factor block, or hold a
    // MemberCount outside 0..50 or a LoadCount outside 0..20. What is there is
    // decoded; fields past the end keep their cleared values (empty strings
    // and zeros, factor blocks included) and counts are clamped into their
    // ranges. `problem` says what was wrong.
    JobFileResult result;
    // Decoded, then repaired as every read repairs: a FileVersion of 2 or
    // less sets the duration factors of members 1..MemberCount from their
    // ShortTerm flag (0: 1.0, 1: 2.0), and an Fsys below 0.000001 of those
    // members becomes 1.0.
    JobRecords records;
};
DecodedJob DecodeJob(std::string_view bytes);

// The FileHeader at the start of `bytes`; empty texts where they do not reach.
FileHeader DecodeJobHeader(std::string_view bytes);

} // namespace rys

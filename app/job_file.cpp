/*
 * Moves a job between memory and its files, and picks names for set-aside copies of damaged ones.
 * Reading goes from the whole file to decoded records, then commits them to the job, sets units
 * and working state, and last takes the load cases, which need the committed members. Saving
 * writes the job file first and its load cases second, and resets the working state only after
 * both succeed.
 */
#include "app/job_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "base/file_io.h"
#include "base/version.h"
#include "model/units.h"

namespace rys {

namespace {

JobFileResult Outcome(JobFileStatus status, std::string problem = {}) { return {{status, std::move(problem)}}; }

// Replaces only the four record blocks; JobPath, the dirty flags and the class overrides stay. The
// slots arrive with LoadCase and CheckCombinations, which the codec does not decode, so
// ReadLoadCases has to run afterwards to set them.
void Commit(Job& job, JobRecords&& records) {
    job.Header = std::move(records.Header);
    job.Info = std::move(records.Info);
    job.Beams = std::move(records.Beams);
    job.Factors = records.Factors;
}

// What a read or a write leaves behind, in this order.
void AfterEffects(Job& job, std::string_view dataDir) {
    job.JobDirty = 0;
    job.InputDirty = 0;
    job.DataDir = std::string(dataDir);
    const BeamRecord& first = job.Beam(1);
    const int c = first.SpeciesClass;
    // Classes count from 1 and the arrays from 0, so class 2 fills index 1. A class outside the
    // range, such as the 0 of a cleared slot, leaves the overrides alone.
    if (c >= 1 && c <= SpeciesClassCount) {
        job.ClassFbo[c - 1] = first.Fbo;
        job.ClassFso[c - 1] = first.Fso;
        job.ClassEo[c - 1] = first.Eo;
    }
}

} // namespace

JobFileResult ReadJob(Job& job, std::string_view dataDir) {
    if (job.JobPath == NewJobPath) return Outcome(JobFileStatus::NewJob);
    ReadOutcome file = ReadWholeFile(PathFromUtf8(job.JobPath), MaxJobFileBytes);
    if (!file.ok()) return Outcome(JobFileStatus::Failed, file.problem);

    DecodedJob decoded = DecodeJob(file.bytes);
    // Damaged passes this test and is committed; Failed leaves here, before the job has been
    // changed.
    if (!decoded.result.Replaced()) return decoded.result;
    Commit(job, std::move(decoded.records));
    SplitUnitCode(job, job.Info.UnitMode);
    AfterEffects(job, dataDir);
    JobFileResult result = decoded.result;
    // The side file is matched against the names and row counts just committed. Its status is
    // reported beside the job's and does not turn an Ok read into a failure.
    LoadCaseFileResult cases = ReadLoadCases(job);
    result.loadCaseStatus = cases.status;
    result.loadCaseProblem = std::move(cases.problem);
    return result;
}

JobFileResult WriteJob(Job& job, std::string_view dataDir) {
    if (job.JobPath == NewJobPath) return Outcome(JobFileStatus::NewJob);
    const FileHeader previous = job.Header;
    job.Header.ProductTag = ProductTagText;
    job.Header.FileVersion = VersionText;
    SaveResult saved = WriteFileAtomically(PathFromUtf8(job.JobPath), EncodeJob(job));
    if (!saved.ok()) {
        job.Header = previous;
        return Outcome(JobFileStatus::Failed, std::move(saved.problem));
    }
    // The load cases follow the job file; when they cannot, the save failed
    // and the job stays changed, so that it is saved again.
    LoadCaseFileResult cases = WriteLoadCases(job);
    // Written also covers a job without load cases, whose side file is absent or was just removed.
    if (cases.status != LoadCaseFileStatus::Written) {
        JobFileResult failed = Outcome(JobFileStatus::Failed, "荷重ケースファイル " +
                                                                  PathToUtf8(LoadCaseFilePath(job.JobPath).filename()) +
                                                                  " を保存できませんでした: " + cases.problem);
        failed.loadCaseStatus = cases.status;
        failed.loadCaseProblem = std::move(cases.problem);
        return failed;
    }
    AfterEffects(job, dataDir);
    JobFileResult result = Outcome(JobFileStatus::Ok);
    result.loadCaseStatus = cases.status;
    return result;
}

std::string DamagedOriginalPath(std::string_view jobPath) {
    namespace fs = std::filesystem;
    const fs::path job = PathFromUtf8(jobPath);
    const std::string name = PathToUtf8(job.filename());
    const std::string extension = PathToUtf8(job.extension());
    const std::string stem = name.substr(0, name.size() - extension.size());
    // A 70-byte name with a 4-byte extension gets room 70, and the 7-byte mark "_原本" leaves 59 of
    // its 66 stem bytes; "cut.Rys" gets room 64 and keeps its whole stem.
    const size_t room = std::max<size_t>(name.size(), 64);
    for (int n = 1; n < 1000; ++n) {
        const std::string mark = n == 1 ? "_原本" : "_原本(" + std::to_string(n) + ")";
        size_t keep = std::min(stem.size(), room > mark.size() + extension.size() ? room - mark.size() - extension.size() : 0);
        // Cut between characters: never before a UTF-8 continuation byte.
        while (keep > 0 && keep < stem.size() && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
        const fs::path candidate = job.parent_path() / PathFromUtf8(stem.substr(0, keep) + mark + extension);
        std::error_code ec;
        // Links are not followed, so a link whose target is gone still counts as a taken name.
        if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found) return PathToUtf8(candidate);
    }
    return PathToUtf8(job.parent_path() / PathFromUtf8(stem + "_原本" + extension));
}

bool IsJobFile(Job& job, std::string_view path) {
    job.Header = FileHeader{};
    std::error_code ec;
    const std::filesystem::path p = PathFromUtf8(path);
    if (path.empty() || !std::filesystem::is_regular_file(p, ec)) return false;
    // The header is two strings of at most 65535 bytes each.
    std::string bytes(2 * (2 + 0xFFFF), '\0');
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A shorter file ends the read early, but gcount still holds the bytes that arrived; cutting
    // the buffer to them keeps its zero padding from being decoded as header fields.
    bytes.resize(static_cast<size_t>(in.gcount()));
    job.Header = DecodeJobHeader(bytes);
    return job.Header.ProductTag == ProductTagText;
}

} // namespace rys

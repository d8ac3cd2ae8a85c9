// The recovery file of a running program: the job as it stands, written by
// the safe save a moment after every change, so that a program that did not
// end leaves it for the next start. Each running program has its own,
// named after its process and guarded by a lock file, in the user's
// application-data folder; it is removed when the job is saved or discarded
// and when the program ends normally.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/job_codec.h"
#include "base/file_io.h"
#include "model/job.h"

namespace rys {

// The folder of the recovery files: "recovery" in the user's application-data
// folder.
QString RecoveryFolder();

class RecoveryFile {
public:
    explicit RecoveryFile(QString folder = RecoveryFolder());
    ~RecoveryFile();  // the normal end: the file goes
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // The job's records and its file name, by the safe save.
    [[nodiscard]] SaveResult Write(const Job& job);
    // Nothing to recover (saved, discarded): the file goes.
    void Remove();
    QString Path() const { return jobFile_; }

    // What a program that did not end left: its job and the job's file name.
    struct Left {
        QString jobFile;
        std::string jobPath;  // the name the job had ("新規データ" for a new one)
    };
    // The recovery files of the folder whose program is no longer running,
    // newest first.
    static std::vector<Left> FindLeft(const QString& folder = RecoveryFolder());
    // Reads what was left into `job`, under its old file name; a file that
    // cannot be read changes nothing and is left alone.
    static JobFileResult Restore(const Left& left, Job& job);
    // Removes what was left.
    static void Discard(const Left& left);

private:
    QString folder_;
    QString jobFile_;  // <folder>/<process>.Rys, with .path and .lock beside it
    std::unique_ptr<QLockFile> lock_;
};

} // namespace rys

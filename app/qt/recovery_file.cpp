/*
 * Keeps a copy of the current job on disk and finds copies that ended programs left behind. Each
 * copy shares one base name between the job, a .path file with the job's own name and a .lock
 * file. Write takes the lock at its first call and holds it until Remove; FindLeft tries the same
 * lock to pass over copies still in use. What it finds can go to Restore, which deletes nothing,
 * or to Discard.
 */
#include "app/qt/recovery_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "app/job_codec.h"
#include "app/job_file.h"
#include "base/paths.h"
#include "base/version.h"

namespace rys {

namespace {

// Cuts the four characters of ".Rys", so "12-345.Rys" gives "12-345.path"; the name must end in
// that extension.
QString PathFileOf(const QString& jobFile) { return jobFile.chopped(4) + QStringLiteral(".path"); }
QString LockFileOf(const QString& jobFile) { return jobFile.chopped(4) + QStringLiteral(".lock"); }

} // namespace

QString RecoveryFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("recovery"));
}

RecoveryFile::RecoveryFile(QString folder) : folder_(std::move(folder)) {
    const QString name = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    jobFile_ = QDir(folder_).filePath(name + QStringLiteral(".Rys"));
}

RecoveryFile::~RecoveryFile() { Remove(); }

SaveResult RecoveryFile::Write(const Job& job) {
    if (!lock_) {
        QDir().mkpath(folder_);
        lock_ = std::make_unique<QLockFile>(LockFileOf(jobFile_));
        // With 0 the lock does not expire by age, however long the program runs; Qt still takes
        // over one whose process has ended.
        lock_->setStaleLockTime(0);
        if (!lock_->tryLock(0)) {
            lock_.reset();
            return {SaveStatus::CannotCreate, "the recovery file is locked"};
        }
    }
    // The name is written before the job, so a new job file does not appear without it.
    const SaveResult named = WriteFileAtomically(PathFromUtf8(PathFileOf(jobFile_).toStdString()), job.JobPath);
    if (!named.ok()) return named;
    // The job as its file would be written: with the program's header.
    auto stamped = std::make_unique<Job>(job);
    stamped->Header.ProductTag = ProductTagText;
    stamped->Header.FileVersion = VersionText;
    return WriteFileAtomically(PathFromUtf8(jobFile_.toStdString()), EncodeJob(*stamped));
}

void RecoveryFile::Remove() {
    // Write stores nothing before it holds the lock, so without one there is nothing of this
    // object's to delete.
    if (!lock_) return;
    QFile::remove(jobFile_);
    QFile::remove(PathFileOf(jobFile_));
    lock_->unlock();
    lock_.reset();
}

std::vector<RecoveryFile::Left> RecoveryFile::FindLeft(const QString& folder) {
    std::vector<std::pair<QDateTime, Left>> found;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.Rys")}, QDir::Files)) {
        const QString jobFile = file.absoluteFilePath();
        // A running program holds its lock; that of one that did not end is stale.
        QLockFile lock(LockFileOf(jobFile));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;
        lock.unlock();
        const ReadOutcome path = ReadWholeFile(PathFromUtf8(PathFileOf(jobFile).toStdString()), 64 * 1024);
        // Without a readable .path file the job is still offered, as a new one.
        found.push_back({file.lastModified(), {jobFile, path.ok() ? path.bytes : std::string(NewJobPath)}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Left> left;
    for (auto& [when, l] : found) left.push_back(std::move(l));
    return left;
}

JobFileResult RecoveryFile::Restore(const Left& left, Job& job) {
    // The read goes into a copy that carries the recovery file's path for ReadJob; `job` is
    // replaced only after success, with its old name put back.
    auto read = std::make_unique<Job>(job);
    read->JobPath = left.jobFile.toStdString();
    JobFileResult r = ReadJob(*read, read->DataDir);
    if (!r.Replaced()) return r;
    read->JobPath = left.jobPath;
    job = std::move(*read);
    return r;
}

void RecoveryFile::Discard(const Left& left) {
    QFile::remove(left.jobFile);
    QFile::remove(PathFileOf(left.jobFile));
    QFile::remove(LockFileOf(left.jobFile));
}

} // namespace rys

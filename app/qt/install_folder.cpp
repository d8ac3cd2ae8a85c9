/*
 * Decides which folders hold the program's data and jobs, and keeps a version string in QSettings.
 * ResolveProgramFolders probes the installation folder and passes the outcome to ResolveFolders,
 * which either uses that folder for everything or switches to the user's folder and copies missing
 * files into it. A failed copy is added to the result and the loop goes on, so the remaining files
 * still get their turn.
 */
#include "app/qt/install_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "base/file_io.h"

namespace rys {

bool FolderWritable(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    // Qt replaces the XXXXXX with a unique ending, so the probe does not touch a file already
    // there.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quimrys-probe-XXXXXX")));
    return probe.open();  // removed again when `probe` goes out of scope
}

QString FileIn(const QString& folder, const char* name) {
    return QDir(folder).filePath(QString::fromUtf8(name));
}

ResolvedFolders ResolveFolders(const QString& installFolder, bool installWritable, const QString& userFolder) {
    ResolvedFolders r{{installFolder, installFolder, installFolder}, {}};
    if (installWritable || userFolder.isEmpty()) return r;
    r.folders.data = userFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    r.folders.jobs = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    // A folder that cannot be made shows in the copies that then fail, and
    // in every later write there.
    QDir().mkpath(userFolder);
    for (const char* name : {files::Settings, files::DefaultData, files::SpeciesTable}) {
        const QString target = FileIn(userFolder, name);
        const QString seed = FileIn(installFolder, name);
        // An existing target is kept whatever it holds, and a seed the installation folder lacks
        // is no failure.
        if (QFileInfo::exists(target) || !QFileInfo::exists(seed)) continue;
        const std::string seedPath = seed.toStdString(), targetPath = target.toStdString();
        const ReadOutcome read = ReadWholeFile(PathFromUtf8(seedPath));
        if (!read.ok()) {
            r.failures.push_back({FileAction::Read, seedPath, read.problem});
            continue;
        }
        // Written whole or not at all: a half copy would pass for the
        // user's own file at every later start.
        const SaveResult saved = WriteFileAtomically(PathFromUtf8(targetPath), read.bytes);
        if (!saved.ok()) r.failures.push_back({FileAction::Write, targetPath, saved.problem});
    }
    return r;
}

ResolvedFolders ResolveProgramFolders(const QString& installFolder) {
    return ResolveFolders(installFolder, FolderWritable(installFolder),
                          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

bool WriteVersionValue(const QString& versionText) {
    QSettings settings(QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication));
    settings.setValue(QStringLiteral("Ver"), versionText);
    // setValue may only cache the value; sync writes it out now, so that the status below covers
    // the actual store.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString ReadVersionValue() {
    QSettings settings(QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication));
    return settings.value(QStringLiteral("Ver")).toString();
}

} // namespace rys

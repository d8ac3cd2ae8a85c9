#include "app/qt/install_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace rys {

bool FolderWritable(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quimrys-probe-XXXXXX")));
    return probe.open();  // removed again when `probe` goes out of scope
}

QString FileIn(const QString& folder, const char* name) {
    return QDir(folder).filePath(QString::fromUtf8(name));
}

ProgramFolders ResolveFolders(const QString& installFolder, bool installWritable, const QString& userFolder) {
    ProgramFolders f{installFolder, installFolder};
    if (installWritable || userFolder.isEmpty()) return f;
    if (!QDir().mkpath(userFolder)) return f;
    f.data = userFolder;
    for (const char* name : {files::Settings, files::DefaultData, files::SpeciesTable}) {
        const QString target = FileIn(userFolder, name);
        const QString seed = FileIn(installFolder, name);
        if (!QFileInfo::exists(target) && QFileInfo(seed).isFile()) {
            QFile::copy(seed, target);
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    return f;
}

ProgramFolders ResolveProgramFolders(const QString& installFolder) {
    return ResolveFolders(installFolder, FolderWritable(installFolder),
                          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

bool WriteVersionValue(const QString& versionText) {
    QSettings settings(QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication));
    settings.setValue(QStringLiteral("Ver"), versionText);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString ReadVersionValue() {
    QSettings settings(QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication));
    return settings.value(QStringLiteral("Ver")).toString();
}

} // namespace rys

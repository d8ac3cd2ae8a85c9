/*
 * Loads the icon, the pointer and Qt's Japanese texts from disk. The installation folder is one
 * shared value that SetInstallFolder must fill before ProgramIcon or HandCursor runs, because both
 * build their file path from it on each call and cache nothing. InstallQtJapaneseTexts takes its
 * folder as a parameter instead.
 */
#include "app/qt/window_look.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>

#include <memory>

#include "app/qt/install_folder.h"

namespace rys {

namespace {
QString& Folder() {
    static QString folder;
    return folder;
}
} // namespace

void SetInstallFolder(const QString& folder) { Folder() = folder; }
QString InstallFolder() { return Folder(); }

QIcon ProgramIcon() {
    const QString path = FileIn(Folder(), files::Icon);
    if (!QFileInfo(path).isFile()) return QIcon();
    QIcon icon(path);
    // A file that exists but holds no readable image gives no sizes; it becomes the null icon that
    // ApplyWindowIcon skips.
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

QCursor HandCursor() {
    const QString path = FileIn(Folder(), files::Cursor);
    if (QFileInfo(path).isFile()) {
        // A cursor file is an icon file whose directory entry holds the hot spot.
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            // The 6-byte file header and the first 8 bytes of the first directory entry: the type
            // at offset 2 (2 for a cursor), the hot spot at 10 and 12.
            const QByteArray head = f.read(14);
            QImageReader reader(path, "ico");
            const QImage image = reader.read();
            if (!image.isNull() && head.size() == 14 && head[2] == 2) {
                // Through uchar, as a negative char would spoil the result: the bytes 05 01 give 5
                // + 256 = 261.
                const int hx = uchar(head[10]) | (uchar(head[11]) << 8);
                const int hy = uchar(head[12]) | (uchar(head[13]) << 8);
                return QCursor(QPixmap::fromImage(image), hx, hy);
            }
        }
    }
    return QCursor(Qt::PointingHandCursor);
}

bool InstallQtJapaneseTexts(const QString& installFolder) {
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    for (const QString& folder : {QDir(installFolder).filePath(QStringLiteral("translations")),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.release());  // the application keeps it
            return true;
        }
    }
    return false;
}

void ApplyWindowIcon(QWidget* window) {
    if (!window) return;
    const QIcon icon = ProgramIcon();
    if (!icon.isNull()) window->setWindowIcon(icon);
}

void ApplyCommonLook(QWidget* window) {
    if (!window) return;
    ApplyWindowIcon(window);
    const QCursor hand = HandCursor();
    for (QPushButton* b : window->findChildren<QPushButton*>()) b->setCursor(hand);
}

} // namespace rys

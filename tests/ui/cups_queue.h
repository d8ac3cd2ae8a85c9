// A real print queue for the printing tests: a CUPS scheduler of the test's
// own (private folders and socket, stopped at the end) with a PDF printer
// (cups-pdf). The queue's filters turn the glyphs into pictures, so a printed
// file has no text to read; the document the queue received (kept in its
// spool folder) has. Without root, cupsd or cups-pdf the queue does not start
// and says why.
//
// The socket reaches every CUPS client of the process through CUPS_SERVER,
// which must be set before the first one: call UseOwnCupsScheduler() at the
// start of main().
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

#include "preview_helpers.h"

class PrivateCupsQueue {
public:
    static inline const QString Printer = QStringLiteral("QuimRysPDF");

    // The folder of the scheduler of this process.
    static QString Folder() {
        static const QString folder =
            QDir::temp().filePath(QStringLiteral("quimrys-cups-%1").arg(QCoreApplication::applicationPid()));
        return folder;
    }

    ~PrivateCupsQueue() { Stop(); }

    // Starts the scheduler and adds the PDF printer as the default one; empty
    // when the queue is up, else why it is not.
    QString Start() {
        started_ = QDateTime::currentDateTime().addSecs(-1);
        for (const QString& folder : OutputFolders())
            if (!QFileInfo::exists(folder)) madeFolders_ << folder;
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin"});
        if (geteuid() != 0) return QStringLiteral("a private CUPS scheduler with the cups-pdf backend needs root");
        if (cupsd.isEmpty()) return QStringLiteral("cupsd is not installed (Debian package cups)");
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral("the cups-pdf backend is not installed (Debian package printer-driver-cups-pdf)");

        // Folders of the scheduler, owned by the user it runs its filters as.
        QDir dir(Folder());
        dir.removeRecursively();
        for (const char* sub : {"root/ppd", "spool/tmp", "cache", "state", "log"}) dir.mkpath(QString::fromUtf8(sub));
        const passwd* lp = getpwnam("lp");
        if (!lp) return QStringLiteral("there is no user lp for the scheduler");
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
            if (chown(QFile::encodeName(dir.filePath(QString::fromUtf8(sub))).constData(), lp->pw_uid, lp->pw_gid) != 0)
                qWarning("chown %s failed", sub);
        QFile::setPermissions(dir.filePath(QStringLiteral("spool/tmp")), QFileDevice::Permissions(0x7777));
        const QString d = dir.absolutePath();
        if (!WriteText(dir.filePath(QStringLiteral("cups-files.conf")),
                       QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                      "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                      "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                      "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n"
                                      "SystemGroup root\nSandboxing Relaxed\n")
                           .arg(d)) ||
            !WriteText(dir.filePath(QStringLiteral("cupsd.conf")),
                       QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                      "PreserveJobFiles Yes\nDefaultAuthType None\n<Location />\n  Order allow,deny\n"
                                      "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                                      "    Order deny,allow\n  </Limit>\n</Policy>\n")
                           .arg(d)))
            return QStringLiteral("the scheduler's configuration could not be written in ") + d;
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                             QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
        if (!cupsd_.waitForStarted(10000)) return QStringLiteral("cupsd could not start: ") + cupsd_.errorString();
        QString output;
        bool up = false;
        for (int i = 0; i < 100 && !up; ++i) {
            QTest::qWait(100);
            up = Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &output) &&
                 output.contains(QLatin1String("is running"));
            if (cupsd_.state() == QProcess::NotRunning) break;
        }
        if (!up) return QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(cupsd_.readAll()).trimmed();
        if (!Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), Printer, QStringLiteral("-E"), QStringLiteral("-v"),
                                             QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                             QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")},
                 &output))
            return QStringLiteral("the PDF printer could not be added: ") + output.trimmed();
        if (!Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), Printer}))
            return QStringLiteral("the PDF printer could not be made the default");
        return {};
    }

    // Stops the scheduler and removes its folder, the printed files and the
    // output folders the backend had to make.
    void Stop() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished(5000);
            }
        }
        QDir(Folder()).removeRecursively();
        for (const QString& file : printed_) QFile::remove(file);
        printed_.clear();
        for (const QString& folder : madeFolders_) QDir().rmdir(folder);  // only when empty
        madeFolders_.clear();
    }

    // The printed file whose name holds `token`, once it has `pages` pages.
    // The wait follows the queue, not the clock: as long as the queue holds
    // a job (waiting, or in its filters, however slow a loaded machine makes
    // them) the file may still come. Empty when the scheduler or the printer
    // stopped, or when the file has not come 15 s after the queue was empty
    // (the backend writes it before the job counts as done).
    QString WaitForPrintedFile(const QString& token, int pages) {
        QElapsedTimer sinceEmpty;
        for (;;) {
            for (const QString& folder : OutputFolders()) {
                QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    const QFileInfo file(it.next());
                    if (!file.fileName().contains(token) || file.lastModified() < started_) continue;
                    if (!printed_.contains(file.absoluteFilePath())) printed_ << file.absoluteFilePath();
                    if (PdfPageCount(file.absoluteFilePath()) == pages) return file.absoluteFilePath();
                }
            }
            if (cupsd_.state() == QProcess::NotRunning) return Gave(QStringLiteral("the scheduler has stopped"));
            QString printer;
            if (Run(QStringLiteral("lpstat"), {QStringLiteral("-p"), Printer}, &printer) &&
                printer.contains(QLatin1String("disabled")))
                return Gave(QStringLiteral("the printer has stopped: ") + printer.trimmed());
            QString jobs;
            const bool holdsJobs =
                Run(QStringLiteral("lpstat"), {QStringLiteral("-o"), Printer}, &jobs) && !jobs.trimmed().isEmpty();
            if (holdsJobs) sinceEmpty.invalidate();
            else if (!sinceEmpty.isValid()) sinceEmpty.start();
            else if (sinceEmpty.elapsed() > 15000) return Gave(QStringLiteral("the queue is empty, and no file came"));
            QTest::qWait(200);
        }
    }

    // The document of job `id` (1, 2 ... in the order printed) as the queue
    // received it.
    static QString SpooledJob(int id) {
        return QDir(Folder()).filePath(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
    }

private:
    // Nothing, after saying why the wait gave up, with the end of the
    // scheduler's error log.
    static QString Gave(const QString& why) {
        QFile log(QDir(Folder()).filePath(QStringLiteral("log/error_log")));
        const QByteArray tail = log.open(QIODevice::ReadOnly) ? log.readAll().right(2000) : QByteArray();
        qWarning("%s\n%s", qPrintable(why), tail.constData());
        return {};
    }

    static bool WriteText(const QString& path, const QString& text) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
    }

    // Where cups-pdf puts the files of the current user: its "Out" setting
    // with ${HOME} and ${USER} filled in.
    static QStringList OutputFolders() {
        const passwd* user = getpwuid(getuid());
        const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
        const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly)) {
            for (const QString& line : QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'))) {
                const QString t = line.trimmed();
                if (t.startsWith(QLatin1String("Out "))) out = t.mid(4).trimmed();
            }
        }
        out.replace(QLatin1String("${HOME}"), home).replace(QLatin1String("${USER}"), name);
        return {out, QStringLiteral("/var/spool/cups-pdf")};
    }

    static bool Run(const QString& program, const QStringList& args, QString* output = nullptr) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (output) *output = QString::fromLocal8Bit(p.readAll());
        return ok;
    }

    QProcess cupsd_;
    QDateTime started_;
    QStringList madeFolders_;
    QStringList printed_;
};

// Hands this process's scheduler socket to the CUPS clients; before the
// application starts.
inline void UseOwnCupsScheduler() {
    qputenv("CUPS_SERVER", QFile::encodeName(PrivateCupsQueue::Folder() + QStringLiteral("/cups.sock")));
}

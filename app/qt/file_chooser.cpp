/*
 * Answers requests for a file name with a modal QFileDialog, or with another chooser set in its
 * place. Opening and saving share one Run and differ only by the accept mode. CurrentFileChooser
 * looks up the installed pointer at each call, so a change made by SetFileChooser takes effect at
 * the next request.
 */
#include "app/qt/file_chooser.h"

#include <QDir>
#include <QFileDialog>

namespace rys {

namespace {

class DialogFileChooser : public FileChooser {
public:
    std::optional<QString> ChooseOpenFile(QWidget* owner, const FileRequest& request) override {
        return Run(owner, request, QFileDialog::AcceptOpen);
    }
    std::optional<QString> ChooseSaveFile(QWidget* owner, const FileRequest& request) override {
        return Run(owner, request, QFileDialog::AcceptSave);
    }

private:
    static std::optional<QString> Run(QWidget* owner, const FileRequest& request, QFileDialog::AcceptMode mode) {
        QFileDialog dialog(owner, request.title, request.folder, request.filter);
        dialog.setObjectName(QStringLiteral("FileDialog"));
        dialog.setAcceptMode(mode);
        // AnyFile lets a save name a file that does not exist yet.
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.proposedName.isEmpty()) dialog.selectFile(QDir(request.folder).filePath(request.proposedName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

// Returns a reference to the pointer itself so that SetFileChooser can assign through it; null
// selects the platform's dialog.
FileChooser*& Installed() {
    static FileChooser* chooser = nullptr;
    return chooser;
}

} // namespace

FileChooser& CurrentFileChooser() {
    static DialogFileChooser platform;
    FileChooser* chooser = Installed();
    return chooser ? *chooser : platform;
}

void SetFileChooser(FileChooser* chooser) { Installed() = chooser; }

} // namespace rys

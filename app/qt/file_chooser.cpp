#include "app/qt/file_chooser.h"

#include <QDir>
#include <QFileDialog>

namespace rys {

namespace {

class DialogFileChooser : public FileChooser {
public:
    std::optional<QString> ChooseSaveFile(QWidget* owner, const SaveFileRequest& request) override {
        QFileDialog dialog(owner, request.title, request.folder, request.filter);
        dialog.setObjectName(QStringLiteral("FileDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.proposedName.isEmpty()) dialog.selectFile(QDir(request.folder).filePath(request.proposedName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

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

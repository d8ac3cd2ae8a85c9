// The file dialogs of the windows behind a small interface, so that a test
// can answer them: the windows ask CurrentFileChooser(), which is the
// platform's file dialog unless a test has set its own.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace rys {

// What a file dialog shows.
struct FileRequest {
    QString title;
    QString folder;         // initial folder
    QString proposedName;   // file name offered, without folder
    QString filter;         // Qt filter text: "PDF(*.pdf);;すべてのﾌｧｲﾙ(*.*)"
    QString defaultSuffix;  // added when the user types a name without one: "pdf"
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen existing file, or no value when the user cancelled.
    virtual std::optional<QString> ChooseOpenFile(QWidget* owner, const FileRequest& request) = 0;
    // The chosen path, or no value when the user cancelled. The dialog does
    // not ask about an existing file; the caller does.
    virtual std::optional<QString> ChooseSaveFile(QWidget* owner, const FileRequest& request) = 0;
};

// The chooser in use: the one set by SetFileChooser, else the platform's
// file dialog.
FileChooser& CurrentFileChooser();

// Replaces the chooser (nullptr: the platform's dialog again). The caller
// keeps ownership and must reset it before the chooser goes away.
void SetFileChooser(FileChooser* chooser);

} // namespace rys

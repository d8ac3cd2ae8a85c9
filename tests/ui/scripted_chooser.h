// A file chooser for window tests: answers the open and save dialogs with
// the paths it was given, in turn (no path left, or an empty one: cancel),
// and notes what each dialog was asked. Installed while it lives.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/qt/file_chooser.h"

struct AskedDialog {
    bool save = false;
    rys::FileRequest request;
};

class ScriptedChooser : public rys::FileChooser {
public:
    ScriptedChooser() { rys::SetFileChooser(this); }
    ~ScriptedChooser() override { rys::SetFileChooser(nullptr); }
    ScriptedChooser(const ScriptedChooser&) = delete;
    ScriptedChooser& operator=(const ScriptedChooser&) = delete;

    QStringList answers;
    QList<AskedDialog> asked;

    std::optional<QString> ChooseOpenFile(QWidget*, const rys::FileRequest& request) override {
        return Answer(false, request);
    }
    std::optional<QString> ChooseSaveFile(QWidget*, const rys::FileRequest& request) override {
        return Answer(true, request);
    }

private:
    std::optional<QString> Answer(bool save, const rys::FileRequest& request) {
        asked.append({save, request});
        const QString path = answers.isEmpty() ? QString() : answers.takeFirst();
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

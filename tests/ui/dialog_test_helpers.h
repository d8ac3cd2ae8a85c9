// What the dialog tests share: a species table with every built-in name, a
// file's bytes, a dialog shown and active for typing, and typing of any
// character.
#pragma once

#include <QApplication>
#include <QFile>
#include <QString>
#include <QWidget>
#include <QtTest>

#include "file_bytes.h"
#include "materials/species.h"

// The table holding the built-in names of every class.
inline rys::SpeciesNameTable BuiltInSpeciesTable() {
    rys::SpeciesNameTable t;
    for (int c = 1; c <= rys::SpeciesClassCount; ++c) {
        const auto names = rys::BuiltInSpeciesNames(c);
        t.Count[c - 1] = int32_t(names.size());
        for (size_t j = 0; j < names.size(); ++j) t.Names[c - 1][j] = names[j];
    }
    return t;
}

// Makes `window` the active window, for the keys and the focus (the offscreen
// platform does not reactivate the window a message box came from).
inline void Reactivate(QWidget* window) {
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) qWarning("window not active");
}

// Shows a dialog without its modality, so that the only modal window is a
// message box, and makes it active.
inline void ShowActive(QWidget* dialog) {
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    Reactivate(dialog);
}

// Types `text` as the keyboard does, one character a key, into whichever
// widget has the focus (`start` when none has), also characters outside
// Latin-1, which QTest::keyClicks cannot send.
inline void TypeKeys(QWidget* start, const QString& text) {
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Finding the controls of a window under test by their control names; the
// form a path takes in the texts the windows show.
#pragma once

#include <QAction>
#include <QDir>
#include <QList>
#include <QStringList>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QtGlobal>

// A control of the window by its control name ("Text7_1"); the test run
// stops when it is missing.
template <typename T>
T* Child(const QWidget& window, const char* name) {
    T* w = window.findChild<T*>(QString::fromUtf8(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

// A path (Qt's "/" separators) as the windows show it to the user: with the
// platform's separators ("\" on Windows).
inline QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// The menus of the menu bar, in order.
inline QList<QMenu*> Menus(const QMainWindow& window) {
    QList<QMenu*> menus;
    for (QAction* a : window.menuBar()->actions())
        if (a->menu()) menus << a->menu();
    return menus;
}

// The object names of the controls of `window` that a screen reader could
// not name: input fields, buttons, option and check boxes, lists, grids and
// tab strips without an accessible name. Controls without an object name are
// the inner parts of Qt's own widgets and are passed over.
inline QStringList ControlsWithoutAccessibleName(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = w->inherits("QLineEdit") || w->inherits("QAbstractButton") || w->inherits("QComboBox") ||
                             w->inherits("QAbstractItemView") || w->inherits("QTabWidget");
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        if (w->accessibleName().isEmpty()) unnamed << w->objectName();
    }
    return unnamed;
}

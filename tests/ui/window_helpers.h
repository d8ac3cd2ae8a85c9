// Finding the controls of a window under test by their control names.
#pragma once

#include <QAction>
#include <QList>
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

// The menus of the menu bar, in order.
inline QList<QMenu*> Menus(const QMainWindow& window) {
    QList<QMenu*> menus;
    for (QAction* a : window.menuBar()->actions())
        if (a->menu()) menus << a->menu();
    return menus;
}

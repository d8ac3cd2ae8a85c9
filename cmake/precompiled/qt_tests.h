// The window tests' headers, compiled once for all of them
// (cmake/PrecompiledHeaders.cmake). <QtTest> alone brings in the whole of
// QtCore: most of a test source's compile time before.
#pragma once

#include "qt_widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QListWidgetItem>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>
#include <QtTest>

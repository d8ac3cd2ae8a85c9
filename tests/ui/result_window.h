// What the result window of one member (ResultView_One) shows, read from its
// labels, and what it shows for a calculation result: the frame caption and
// the four values and limits, row after row.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "ui/dialogs/result_view_texts.h"
#include "window_helpers.h"

struct ShownResult {
    QString caption;
    QStringList values, limits;
};

inline ShownResult ReadResultWindow(QWidget* w) {
    ShownResult r;
    r.caption = Child<QGroupBox>(*w, "Frame1")->title();
    for (int i = 0; i < 4; ++i) {
        r.values << Child<QLabel>(*w, QStringLiteral("LabelValue_%1").arg(i).toUtf8())->text();
        r.limits << Child<QLabel>(*w, QStringLiteral("LabelLimit_%1").arg(i).toUtf8())->text();
    }
    return r;
}

// The window's texts for the composed `texts`.
inline ShownResult ShownTexts(const rys::ResultViewTexts& texts) {
    ShownResult r;
    r.caption = QString::fromStdString(texts.frameCaption);
    for (int i = 0; i < 4; ++i) {
        r.values << QString::fromStdString(texts.values[i]);
        r.limits << QString::fromStdString(texts.limits[i]);
    }
    return r;
}

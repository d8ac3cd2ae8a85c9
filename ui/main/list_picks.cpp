#include "ui/main/list_picks.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

namespace rys {

ListPicks::ListPicks(QListWidget* list) : QObject(list), list_(list) {
    list->viewport()->installEventFilter(this);
    // A key moves the selection: reported once the key is handled. A click
    // moves it on the press: reported at the release.
    connect(list, &QListWidget::currentRowChanged, this, [this] {
        if (!pressed_) QTimer::singleShot(0, this, &ListPicks::Report);
    });
}

bool ListPicks::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressed_ = true;
        break;
    case QEvent::MouseButtonRelease:
        if (pressed_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pressed_ = false;
            QTimer::singleShot(0, this, &ListPicks::Report);
        }
        break;
    default:
        break;
    }
    return false;
}

void ListPicks::Report() {
    const int row = list_->currentRow();
    if (row >= 0) emit picked(row);
}

} // namespace rys

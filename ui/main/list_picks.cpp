#include "ui/main/list_picks.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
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
    const QListWidgetItem* item = list_->item(row);
    if (!item) return;
    // A line made current without being selected is no pick: the list does
    // that to a list without a selection when it takes the focus by a key
    // or when its window is activated (and so do Ctrl with an arrow key or a
    // click). The list keeps having no selection.
    if (!item->isSelected()) {
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(-1);
        return;
    }
    emit picked(row);
}

} // namespace rys

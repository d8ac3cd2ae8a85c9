// The user's picks in a list box: a line clicked (also the line already
// selected, as a list box reports every click) or reached with the keys.
// Each pick is reported once, after the list has handled the click or key,
// so that a handler may show a message and select another line itself.
// Selections made by the program are not reported, nor is the line the list
// makes current (unselected) when it takes the focus without a selection.
#pragma once

#include <QObject>

class QListWidget;

namespace rys {

class ListPicks : public QObject {
    Q_OBJECT
public:
    explicit ListPicks(QListWidget* list);

signals:
    void picked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Report();

    QListWidget* list_;
    bool pressed_ = false;  // a click in the list is under way
};

} // namespace rys

// Answers the real modal boxes of the windows under test: waits for
// QApplication::activeModalWidget(), notes what it shows and clicks a button.
//
// Every watch ends with the test function (and data row) that set it: one
// left unanswered must not answer, or close, a window of the next test. A
// watch for the next modal window skips the one shown when it was set (the
// dialog whose question it is to answer), and a window is made the active
// one before a test acts on it, so that keys typed go to it and not to the
// window that was active before, however late a loaded machine activates it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The test function and data row a watch was set in.
class WatchScope {
public:
    WatchScope() : test_(Current()) {}
    bool Ended() const { return Current() != test_; }

private:
    static QByteArray Current() {
        return QByteArray(QTest::currentTestFunction()) + '/' + QByteArray(QTest::currentDataTag());
    }
    QByteArray test_;
};

// Makes the modal window `w` the active one, so that it has the keyboard.
inline void ActivateModal(QWidget* w) {
    if (QApplication::activeWindow() == w) return;
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w, 2000)) qWarning("modal window %s not active", qPrintable(w->objectName()));
}

struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QStringList buttons;          // captions of the enabled and disabled buttons
    QStringList disabledButtons;
    bool hasIcon = false;
};

// What the modal window `w` shows, and its button captioned `caption` (null
// when it has none).
inline SeenBox Inspect(QWidget* w, const QString& caption, QAbstractButton** target) {
    SeenBox seen;
    seen.seen = true;
    seen.title = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        seen.text = box->text();
        seen.hasIcon = box->icon() != QMessageBox::NoIcon;
    } else {
        for (auto* l : w->findChildren<QLabel*>()) seen.text += l->text() + QLatin1Char('\n');
    }
    *target = nullptr;
    for (auto* b : w->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty()) continue;
        seen.buttons << b->text();
        if (!b->isEnabled()) seen.disabledButtons << b->text();
        if (b->text() == caption) *target = b;
    }
    return seen;
}

// Clicks `target` when it can be clicked; otherwise closes the window.
inline void Answer(QWidget* w, QAbstractButton* target) {
    if (target && target->isEnabled())
        target->click();
    else
        w->close();
}

// Answers the next modal windows one after the other: the first with
// captions[0], the one that follows it with captions[1], and so on, noting
// each into the returned list. The watch ends when every caption was used or
// after `timeoutMs`.
inline std::shared_ptr<QList<SeenBox>> AnswerModalsInTurn(const QStringList& captions, int timeoutMs = 5000) {
    auto seen = std::make_shared<QList<SeenBox>>();
    auto* timer = new QTimer(qApp);  // a watch left running ends with the application
    auto elapsed = std::make_shared<int>(0);
    auto last = std::make_shared<QPointer<QWidget>>(QApplication::activeModalWidget());
    const WatchScope scope;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 10;
        QWidget* w = QApplication::activeModalWidget();
        const bool done = seen->size() >= captions.size();
        if (done || *elapsed > timeoutMs || scope.Ended()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (!w || w == last->data()) return;
        *last = w;
        QAbstractButton* target = nullptr;
        seen->append(Inspect(w, captions[seen->size()], &target));
        if (seen->size() >= captions.size()) {
            timer->stop();
            timer->deleteLater();
        }
        Answer(w, target);
    });
    timer->start();
    return seen;
}

// Clicks the button captioned `caption` on the next modal window and notes
// what it showed into `*seen`. The watch ends after `timeoutMs` at the latest.
inline std::shared_ptr<SeenBox> AnswerNextModal(const QString& caption, int timeoutMs = 5000) {
    auto seen = std::make_shared<SeenBox>();
    auto* timer = new QTimer(qApp);  // a watch left running ends with the application
    auto elapsed = std::make_shared<int>(0);
    const QPointer<QWidget> shown = QApplication::activeModalWidget();
    const WatchScope scope;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 10;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == shown.data() || scope.Ended()) {
            if (*elapsed > timeoutMs || scope.Ended()) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        QAbstractButton* target = nullptr;
        *seen = Inspect(w, caption, &target);
        timer->stop();
        timer->deleteLater();
        Answer(w, target);
    });
    timer->start();
    return seen;
}

// Runs `act` on the next modal window once it is shown (`act` answers it),
// and notes its object name.
inline std::shared_ptr<QString> OnNextModal(std::function<void(QWidget*)> act, int timeoutMs = 5000) {
    auto name = std::make_shared<QString>();
    auto* timer = new QTimer(qApp);  // a watch left running ends with the application
    auto elapsed = std::make_shared<int>(0);
    const QPointer<QWidget> shown = QApplication::activeModalWidget();
    const WatchScope scope;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 10;
        QWidget* w = QApplication::activeModalWidget();
        if (w == shown.data()) w = nullptr;
        if (!w && *elapsed <= timeoutMs && !scope.Ended()) return;
        timer->stop();
        timer->deleteLater();
        if (!w || scope.Ended()) return;
        *name = w->objectName();
        ActivateModal(w);
        act(w);
    });
    timer->start();
    return name;
}

// Answers the real modal boxes of the windows under test: waits for
// QApplication::activeModalWidget(), notes what it shows and clicks a button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QStringList buttons;          // captions of the enabled and disabled buttons
    QStringList disabledButtons;
    bool hasIcon = false;
};

// Clicks the button captioned `caption` on the next modal window and notes
// what it showed into `*seen`. The watch ends after `timeoutMs` at the latest.
inline std::shared_ptr<SeenBox> AnswerNextModal(const QString& caption, int timeoutMs = 5000) {
    auto seen = std::make_shared<SeenBox>();
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, caption, elapsed, timeoutMs] {
        *elapsed += 10;
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            if (*elapsed > timeoutMs) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        seen->seen = true;
        seen->title = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            seen->text = box->text();
            seen->hasIcon = box->icon() != QMessageBox::NoIcon;
        } else {
            for (auto* l : w->findChildren<QLabel*>()) seen->text += l->text() + QLatin1Char('\n');
        }
        QAbstractButton* target = nullptr;
        for (auto* b : w->findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty()) continue;
            seen->buttons << b->text();
            if (!b->isEnabled()) seen->disabledButtons << b->text();
            if (b->text() == caption) target = b;
        }
        timer->stop();
        timer->deleteLater();
        if (target && target->isEnabled())
            target->click();
        else
            w->close();
    });
    timer->start();
    return seen;
}

// The moment a start-up is over: the first paint of its main window. Both
// programs of the start-up yardstick end there, telling the time of that
// paint and their resident set on one line of standard output:
//
//   first_paint_ns=<CLOCK_MONOTONIC> rss_kib=<resident set>
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

#include "monotonic_clock.h"

namespace rys::bench {

inline long ResidentKiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Watches `window` for its first paint event; once the paint has been
// flushed (the event loop's next turn) it writes the line and ends the
// process at once: what comes after the first paint is not start-up.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [] {
                const long long at = MonotonicNs();
                std::printf("first_paint_ns=%lld rss_kib=%ld\n", at, ResidentKiB());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace rys::bench

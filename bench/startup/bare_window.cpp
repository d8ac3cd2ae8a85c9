// The yardstick's bare Qt program: an empty QMainWindow of 800 × 600, shown.
#include <QApplication>
#include <QMainWindow>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    new rys::bench::FirstPaint(&window);
    window.show();
    return app.exec();
}

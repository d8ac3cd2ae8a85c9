// The yardstick's floor: the bare Qt program with one line of Japanese text,
// an 800 × 600 QMainWindow whose central widget is a label in the installed
// Japanese gothic. What it costs over the bare window is what any window that
// shows Japanese text pays before its first paint: opening the font
// database, loading the font, shaping and drawing the glyphs.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    auto* label = new QLabel(QString::fromUtf8("木造梁桁断面算定"));
    label->setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    window.setCentralWidget(label);
    new rys::bench::FirstPaint(&window);
    window.show();
    return app.exec();
}

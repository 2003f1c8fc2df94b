// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the program's idle figure: a bare window of the main window's
// size whose one 250 ms timer keeps a time-of-day label current, as the
// cheapest clock display Qt allows.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(494, 300);
    QLabel clock(&window);
    clock.setGeometry(300, 100, 80, 20);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &clock, [&clock] {
        clock.setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    });
    timer.start(250);
    window.show();
    return QApplication::exec();
}

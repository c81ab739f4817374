// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt Charts alone costs to open: a main window of the lab's size holding a chart view
// with an empty chart, the yardstick of the lab's first frame in lab_bench.sh.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto* view = new QChartView(new QChart);
    view->setRenderHint(QPainter::Antialiasing);
    window.setCentralWidget(view);
    window.resize(1100, 640);
    window.show();
    return QApplication::exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt alone costs: a window of the program's size and place with its five timers,
// whose handlers do nothing. The plain fill gives it a first painted frame to wait for.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <array>

namespace {

// 0x00BBGGRR 0x00663300: a colour the program's scene does not use.
const QColor fill(0x00, 0x33, 0x66);

class BaselineWindow : public QWidget {
public:
    BaselineWindow()
    {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("calido baseline"));
        setGeometry(461, 137, 682, 451);
        setFixedSize(682, 451);
        setAttribute(Qt::WA_OpaquePaintEvent);
        constexpr std::array intervalsMs{100, 1000, 3000, 100, 3000};
        for (std::size_t i = 0; i < intervalsMs.size(); ++i) {
            m_timers[i].setInterval(intervalsMs[i]);
            connect(&m_timers[i], &QTimer::timeout, this, [] {});
            m_timers[i].start();
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), fill);
    }

private:
    std::array<QTimer, 5> m_timers;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    BaselineWindow window;
    window.show();
    return application.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window of files as calidometer-lab builds on it, timed from the start of the process: when
// the chart first shows rows, when it shows all of them, the longest time the event loop did
// not get round to a 5 ms timer while the files loaded (on the clock, and in CPU time of the
// thread, which other programs on a busy machine do not stretch), and the peak memory.
// Usage: plot_window_probe FILE...   (prints one line of figures, then quits)
#include "plot/chart_window.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/watched_file.h"

#include <QApplication>
#include <QChartView>
#include <QLineSeries>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process, so the figures include loading the
// libraries and making the application object.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double sinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis; the start time is field 22.
    std::size_t at = text.rfind(')') + 2;
    for (int field = 3; field < 22; ++field)
        at = text.find(' ', at) + 1;
    const double startTicks = std::stod(text.substr(at));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class Probe : public QObject {
public:
    explicit Probe(ChartWindow& window)
        : m_window(window)
    {
        window.chartView().viewport()->installEventFilter(this);
        m_tick.setInterval(5);
        connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
        m_tick.start();
        m_sinceTick.start();
        m_tickCpuMs = threadCpuMs();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { painted(); }); // after the paint is done
        return QObject::eventFilter(watched, event);
    }

private:
    bool loading() const
    {
        const auto& files = m_window.files();
        return std::any_of(files.begin(), files.end(), [](const WatchedFile* file) { return file->loading(); });
    }

    void painted()
    {
        if (m_firstMs < 0 && m_window.chart().series(0, Quantity::Temperature)->count() > 0)
            m_firstMs = sinceProcessStart();
        if (m_firstMs >= 0 && !loading()) {
            std::printf("first_drawn_ms %.0f all_drawn_ms %.0f longest_stall_ms %lld longest_stall_cpu_ms %.0f "
                        "max_rss_kib %ld\n",
                        m_firstMs, sinceProcessStart(), m_longestStall, m_longestStallCpu, peakKib());
            QApplication::quit();
        }
    }

    void tick()
    {
        m_longestStall = std::max(m_longestStall, m_sinceTick.restart());
        const double cpu = threadCpuMs();
        m_longestStallCpu = std::max(m_longestStallCpu, cpu - m_tickCpuMs);
        m_tickCpuMs = cpu;
    }

    static long peakKib()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    ChartWindow& m_window;
    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    qint64 m_longestStall = 0;
    double m_tickCpuMs = 0;
    double m_longestStallCpu = 0;
    double m_firstMs = -1;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ChartWindow window;
    window.resize(1024, 640);
    Probe probe(window);
    window.addFiles(QApplication::arguments().mid(1));
    window.show();
    return QApplication::exec();
}

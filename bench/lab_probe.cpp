// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's window as calidometer-lab opens it, run at ×60 or paused after a short run, and
// measured over a span of seconds once the window has settled: the CPU the whole process
// used, how often it woke up, the minutes the run stepped and whether the run's timer or any
// other timer of the window is active at the end.
// Usage: lab_probe running|paused SECONDS   (prints one line of figures, then quits)
#include "lab/lab_window.h"
#include "lab/translation.h"
#include "locale/decimal_separator.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/resource.h>

namespace {

// The run goes for this long before the span measured, so the first paint and the chart's
// first layouts are not counted.
constexpr int settleMs = 3000;

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Voluntary context switches of all threads: each is a sleep the process woke from.
long wakeups()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// The window's timers that are running, by class of their owner, for the paused figure.
QString activeTimers(LabWindow& window)
{
    QStringList active;
    if (window.engine().running())
        active << QStringLiteral("run");
    for (const QTimer* timer : window.findChildren<QTimer*>())
        if (timer->isActive())
            active << QString::fromLatin1(timer->parent()->metaObject()->className());
    return active.isEmpty() ? QStringLiteral("none") : active.join(QLatin1Char(','));
}

struct Sample {
    double cpuMs = 0;
    long wakeups = 0;
    long minute = 0;
};

Sample sample(LabWindow& window)
{
    return {processCpuMs(), wakeups(), window.engine().minute()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "running") != 0 && std::strcmp(argv[1], "paused") != 0)) {
        std::fprintf(stderr, "usage: %s running|paused SECONDS\n", argv[0]);
        return 2;
    }
    const bool keepRunning = std::strcmp(argv[1], "running") == 0;
    const int spanMs = std::atoi(argv[2]) * 1000;
    QApplication application(argc, argv);
    installLabTranslation(QLocale(), &application);
    LabWindow window(userDecimalSeparator());
    window.show();
    window.engine().setSpeed(Speed::Times60);
    window.engine().setRunning(true);

    Sample start;
    QTimer::singleShot(settleMs, &window, [&] {
        if (!keepRunning)
            window.engine().setRunning(false);
        start = sample(window);
    });
    QTimer::singleShot(settleMs + spanMs, &window, [&] {
        const Sample end = sample(window);
        const double seconds = spanMs / 1000.0;
        std::printf("cpu_ms %.1f cpu_percent %.3f wakeups_per_s %.1f minutes_stepped %ld "
                    "run_timer %s active_timers %s\n",
                    end.cpuMs - start.cpuMs, (end.cpuMs - start.cpuMs) / (seconds * 10.0),
                    static_cast<double>(end.wakeups - start.wakeups) / seconds, end.minute - start.minute,
                    window.engine().running() ? "active" : "stopped", qPrintable(activeTimers(window)));
        QApplication::quit();
    });
    return QApplication::exec();
}

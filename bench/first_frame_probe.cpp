// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports how many milliseconds passed until the screen showed a
// given colour at a given place: the time to its first painted frame.
// Usage: calido_first_frame X Y RRGGBB TIMEOUT_MS PROGRAM [ARGUMENTS...]
// Prints the milliseconds and ends the program; exits 1 when the colour never came.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A screen grab of one pixel is a single round trip to the X server; a pause between
// grabs leaves the program being timed most of the CPU.
constexpr auto pollPause = std::chrono::milliseconds(2);

QRgb screenPixel(QScreen& screen, int x, int y)
{
    return screen.grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0) & 0x00FFFFFF;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s X Y RRGGBB TIMEOUT_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const auto wanted = static_cast<QRgb>(std::strtoul(argv[3], nullptr, 16));
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[4]));
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QScreen& screen = *QGuiApplication::primaryScreen();

    pid_t child = 0;
    const Clock::time_point started = Clock::now();
    if (posix_spawn(&child, argv[5], nullptr, nullptr, argv + 5, environ) != 0) {
        std::perror(argv[5]);
        return 2;
    }
    bool seen = false;
    while (!seen && Clock::now() - started < timeout) {
        seen = screenPixel(screen, x, y) == wanted;
        // The frame appears in another process; looking again at once would only burn a core.
        if (!seen)
            std::this_thread::sleep_for(pollPause);
    }
    const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - started);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!seen) {
        std::fprintf(stderr, "no #%06x at (%d, %d) within %s ms\n", wanted, x, y, argv[4]);
        return 1;
    }
    std::printf("%.1f\n", elapsed.count());
    return 0;
}

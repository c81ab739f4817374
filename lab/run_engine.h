// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "core/scenario.h"
#include "core/scheduled_run.h"
#include "run/run.h"
#include "run/trend.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

// How fast the run goes: simulated minutes per real second, or as fast as the machine can.
enum class Speed { Times1, Times10, Times60, Times600, Fastest };

// The lab's run of the room: the state, the inputs, the scenario playing at its minutes and
// the speed. Only the calls below change it; nothing in the window's life (activation,
// dialogs, other windows) does. Paused, no timer runs.
class RunEngine : public QObject {
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock; the real one unless a test gives its own.
    using Clock = std::function<qint64()>;
    // Minutes stepped in one turn of the event loop when running as fast as possible: a
    // simulated day, a fraction of a millisecond, so the window answers between them.
    static constexpr long FastestBatch = 1440;
    static constexpr qint64 ShowMilliseconds = 100;

    explicit RunEngine(QObject* parent = nullptr, Clock clock = {});

    const RoomState& state() const { return m_scheduled.state(); }
    // Ticks since the run started: a reset, Reset all or a scenario loaded.
    long minute() const { return m_scheduled.minute(); }
    bool running() const { return m_timer.isActive(); }
    // The scenario's run has reached its end: it does not run on.
    bool finished() const;
    Speed speed() const { return m_speed; }
    const Scenario& scenario() const { return m_scenario; }
    // The room against the minute before; none before the first minute since Reset all or a
    // scenario loaded. Reset counters keeps the room, so its trend stays.
    Trend trend() const;
    // The run since it started: its start, every change made since, the daily ones and its
    // length so far. Simulated again, it gives the same rows.
    RoomRun run() const;

    void setRunning(bool running);
    void toggleRunning() { setRunning(!running()); }
    void stepOnce();
    void setSpeed(Speed speed);
    // Runs on until the run reaches `minute`, and pauses there; nothing: no such pause.
    void setPauseAt(std::optional<long> minute);
    std::optional<long> pauseAt() const { return m_pauseAt; }
    // As the window's RESET: clock, energy and CO2 back to their start, the room kept; the
    // scenario's changes play again from 0:00.
    void resetCounters();
    // The start state: room 20 °C, every input as at start (or as the scenario starts it).
    void resetAll();
    // A setting made by the user, taking effect at the next tick.
    void setInput(Setting setting);
    // Pauses and starts the scenario's run from the start state.
    void loadScenario(const Scenario& scenario);
    // Steps the minutes the clock says are due at this speed; the timer calls it.
    void catchUp();

signals:
    void minuteStepped(const RoomState& state, long minute);
    // After a batch of minutes or any change of the state: the readouts follow.
    void stateChanged();
    // The inputs changed other than through setInput: a scheduled change or a reset.
    void inputsChanged();
    void runningChanged(bool running);
    // A single minute the user stepped.
    void stepped();
    void speedChanged(Speed speed);
    // A new run starts at minute 0; what was drawn of the old one goes.
    void restarted();

private:
    void restart(const RoomState& start);
    void step();
    void rebase();

    Clock m_clock;
    QTimer m_timer;
    Scenario m_scenario;
    RoomState m_start;
    ScheduledRun m_scheduled;
    std::vector<Change> m_userChanges;
    Speed m_speed = Speed::Times1;
    qint64 m_baseTime = 0;
    qint64 m_lastShown = 0;
    long m_baseMinute = 0;
    std::optional<long> m_pauseAt;
    long double m_previousRoom = 0;
    bool m_hasPrevious = false;
};

// Minutes per real second; 0 for as fast as possible.
long minutesPerSecond(Speed speed);

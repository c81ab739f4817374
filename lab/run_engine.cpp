// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/run_engine.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace {

RunEngine::Clock realClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

// ×1 and ×10 tick once a minute, as the window's clock does; faster speeds step the minutes
// due four or ten times a second, as often as the eye follows the readouts: every tick
// repaints the panel, which is most of what a running lab costs.
int intervalOf(Speed speed)
{
    switch (speed) {
    case Speed::Times1:
        return 1000;
    case Speed::Times10:
        return 100;
    case Speed::Times60:
        return 250;
    case Speed::Times600:
        return 100;
    case Speed::Fastest:
        break;
    }
    return 0;
}

} // namespace

long minutesPerSecond(Speed speed)
{
    switch (speed) {
    case Speed::Times1:
        return 1;
    case Speed::Times10:
        return 10;
    case Speed::Times60:
        return 60;
    case Speed::Times600:
        return 600;
    case Speed::Fastest:
        break;
    }
    return 0;
}

RunEngine::RunEngine(QObject* parent, Clock clock)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : realClock())
    , m_scheduled(RoomState{}, {}, {})
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalOf(m_speed));
    connect(&m_timer, &QTimer::timeout, this, &RunEngine::catchUp);
}

RoomRun RunEngine::run() const
{
    RoomRun run;
    run.start = m_start;
    run.changes = m_scenario.changes;
    // A user's change at a minute comes after the scheduled ones, as its click did.
    run.changes.insert(run.changes.end(), m_userChanges.begin(), m_userChanges.end());
    std::stable_sort(run.changes.begin(), run.changes.end(),
                     [](const Change& a, const Change& b) { return a.minute < b.minute; });
    run.daily = m_scenario.daily;
    run.minutes = minute();
    return run;
}

Trend RunEngine::trend() const
{
    return m_hasPrevious ? trendOf(m_previousRoom, state().RoomTemp) : Trend::None;
}

void RunEngine::setRunning(bool running)
{
    if (running == this->running() || (running && finished()))
        return;
    if (running) {
        rebase();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    emit runningChanged(running);
}

void RunEngine::stepOnce()
{
    if (finished())
        return;
    step();
    rebase();
    emit stateChanged();
    emit stepped();
}

void RunEngine::setSpeed(Speed speed)
{
    if (speed == m_speed)
        return;
    m_speed = speed;
    m_timer.setInterval(intervalOf(speed));
    rebase();
    emit speedChanged(speed);
}

void RunEngine::setPauseAt(std::optional<long> minute)
{
    m_pauseAt = minute && *minute > this->minute() ? minute : std::nullopt;
}

void RunEngine::resetCounters()
{
    RoomState state = m_scheduled.state();
    state.Co2PerDay = 0;
    state.SimMinute = 0;
    state.SimHour = 0;
    state.EnergyKWh = RoomState::CounterStart;
    restart(state);
}

void RunEngine::resetAll()
{
    m_hasPrevious = false;
    restart(runOf(m_scenario).start);
}

void RunEngine::setInput(Setting setting)
{
    applySetting(m_scheduled.state(), setting);
    m_userChanges.push_back({minute(), setting});
    emit stateChanged();
}

void RunEngine::loadScenario(const Scenario& scenario)
{
    setRunning(false);
    m_scenario = scenario;
    resetAll();
}

void RunEngine::catchUp()
{
    long due = FastestBatch;
    if (const long rate = minutesPerSecond(m_speed)) {
        // Rounded to the nearest minute, so a tick a little early still steps its minute.
        const double elapsed = static_cast<double>(m_clock() - m_baseTime) / 1000.0;
        due = m_baseMinute + std::lround(elapsed * static_cast<double>(rate)) - minute();
    }
    const auto pauseDue = [this] { return m_pauseAt && minute() >= *m_pauseAt; };
    for (long i = 0; i < due && !finished() && !pauseDue(); ++i)
        step();
    const bool pauseReached = pauseDue();
    if (pauseReached)
        m_pauseAt.reset();
    if (finished() || pauseReached)
        setRunning(false);
    // As fast as possible, the readouts follow ten times a second: more is not read, and
    // painting them after every batch would take more time than the run.
    const qint64 now = m_clock();
    if (m_speed != Speed::Fastest || !running() || now - m_lastShown >= ShowMilliseconds) {
        m_lastShown = now;
        emit stateChanged();
    }
}

void RunEngine::restart(const RoomState& start)
{
    m_pauseAt.reset();
    m_start = start;
    m_scheduled = ScheduledRun(start, m_scenario.changes, m_scenario.daily);
    m_userChanges.clear();
    rebase();
    emit restarted();
    emit inputsChanged();
    emit stateChanged();
}

void RunEngine::step()
{
    const bool inputsMayChange = !m_scenario.changes.empty() || !m_scenario.daily.empty();
    RoomState before;
    if (inputsMayChange)
        before = m_scheduled.state();
    m_previousRoom = m_scheduled.state().RoomTemp;
    m_hasPrevious = true;
    m_scheduled.step([this](const RoomState& state, long minute, bool) {
        emit minuteStepped(state, minute);
        return true;
    });
    if (inputsMayChange && std::ranges::any_of(inputRules(), [&](const InputRule& rule) {
            return positionOf(before, rule.input) != positionOf(m_scheduled.state(), rule.input);
        }))
        emit inputsChanged();
}

void RunEngine::rebase()
{
    m_baseTime = m_clock();
    m_baseMinute = minute();
}

bool RunEngine::finished() const
{
    return m_scenario.minutes && minute() >= *m_scenario.minutes;
}

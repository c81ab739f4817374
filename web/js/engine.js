// SPDX-License-Identifier: GPL-3.0-or-later
// The page's run of the room: the model's run, the speed and the clock that drives it.
// Paused, nothing is scheduled: no timer and no animation frame.
// Simulated minutes per real second for ×1, ×10, ×60 and ×600; fastest has none.
export const MinutesPerSecond = [1, 10, 60, 600, 0];
export const Fastest = 4;
// The screen follows the run at most this often, which keeps ×60 cheap.
const ShowMilliseconds = 100;
// At the fastest speed a turn steps for this long, so the page still answers between turns.
const FastestSliceMilliseconds = 12;

export class RunEngine extends EventTarget {
    constructor(model, now = () => performance.now()) {
        super();
        this.model = model;
        this.now = now;
        this.speed = 0;
        this.running = false;
        this.pauseAt = null;
        this.timer = null;
        this.lastShown = 0;
        // Told of every minute: take(run) after it, restart(run) when a run starts at 0:00.
        this.observers = [];
    }

    // A new run from a scenario's text ('' for the default run), paused at 0:00.
    load(run, scenarioText) {
        this.setRunning(false);
        this.run?.delete?.();
        this.run = run;
        this.scenarioText = scenarioText;
        this.pauseAt = null;
        this.restart();
    }

    restart() {
        for (const observer of this.observers)
            observer.restart(this.run);
        this.emit('restarted');
        this.emit('state');
    }

    get minute() {
        return this.run.minute();
    }

    get finished() {
        return this.run.finished();
    }

    setSpeed(speed) {
        if (speed === this.speed)
            return;
        this.speed = speed;
        this.rebase();
        this.emit('speed');
    }

    setRunning(running) {
        if (running && this.finished)
            running = false;
        if (running === this.running)
            return;
        this.running = running;
        if (running) {
            this.rebase();
            this.schedule();
        } else {
            clearTimeout(this.timer);
            this.timer = null;
            this.pauseAt = null;
        }
        this.emit('running');
    }

    // Runs on and pauses when the run reaches `minute`.
    runUntil(minute) {
        if (minute <= this.minute || this.finished)
            return false;
        this.setRunning(true);
        this.pauseAt = minute;
        return true;
    }

    stepOnce() {
        if (this.running || this.finished)
            return;
        this.advance(1);
        this.emit('state');
    }

    set(name, position) {
        this.run.set(name, position);
        this.take();
        this.emit('state');
    }

    // The room is kept; the clock, energy and CO2 start again, and so do the chart and table.
    resetCounters() {
        this.run.resetCounters();
        this.restart();
    }

    resetAll() {
        this.setRunning(false);
        this.run.resetAll();
        this.restart();
    }

    // Minutes stepped one by one, each recorded, so the chart and the table see every one.
    advance(minutes) {
        let stepped = 0;
        while (stepped < minutes && !this.finished) {
            this.run.advance(1);
            this.take();
            ++stepped;
            if (this.pauseAt !== null && this.minute >= this.pauseAt)
                break;
        }
        return stepped;
    }

    take() {
        for (const observer of this.observers)
            observer.take(this.run);
    }

    rebase() {
        this.baseTime = this.now();
        this.baseMinute = this.minute;
    }

    schedule() {
        const speed = MinutesPerSecond[this.speed];
        const wait = speed === 0 ? 0 : Math.max(ShowMilliseconds, 1000 / speed);
        this.timer = setTimeout(() => this.tick(), wait);
    }

    tick() {
        this.timer = null;
        if (this.speed === Fastest) {
            const end = this.now() + FastestSliceMilliseconds;
            while (this.now() < end && this.advance(60) === 60)
                ;
        } else {
            const due = this.baseMinute + Math.floor((this.now() - this.baseTime) * MinutesPerSecond[this.speed] / 1000);
            this.advance(due - this.minute);
        }
        const reachedPause = this.pauseAt !== null && this.minute >= this.pauseAt;
        if (reachedPause || this.finished) {
            this.setRunning(false);
        } else {
            this.schedule();
        }
        this.show();
    }

    show() {
        this.emit('state');
    }

    emit(type) {
        this.dispatchEvent(new Event(type));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The page's run of the room: the model's run, the speed and the clock that drives it.
// Paused, nothing is scheduled: no timer and no animation frame.
import { RUN_ROW_FIELDS } from '../model.js';

// Simulated minutes per real second for ×1, ×10, ×60 and ×600; fastest has none.
export const MinutesPerSecond = [1, 10, 60, 600, 0];
export const Fastest = 4;
// A turn of the timer at most this often; the screen follows at the same pace.
const TurnMilliseconds = 250;
// At the fastest speed a turn steps for this long, so the page still answers between turns.
const FastestSliceMilliseconds = 60;
// Minutes asked of the model at once at the fastest speed: a simulated day.
const FastestBatch = 1440;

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
        this.run = null;
        this.scenarioText = '';
        // Told of every run that starts (restart(run)) and of every batch of minutes
        // stepped (take(rows, run), the model's rows of those minutes).
        this.observers = [];
    }

    // A new run from a scenario's text ('' for the default run), paused at 0:00. Throws the
    // model's ScenarioError for a bad scenario and keeps the run it had.
    load(scenarioText) {
        const run = this.model.newRun(scenarioText);
        this.setRunning(false);
        this.run?.delete();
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
        return this.run.minute;
    }

    get finished() {
        return this.run.finished;
    }

    setSpeed(speed) {
        if (speed === this.speed)
            return;
        this.speed = speed;
        this.rebase();
        this.emit('speed');
    }

    setRunning(running) {
        const wanted = running && !this.finished;
        if (wanted === this.running)
            return;
        this.running = wanted;
        if (wanted) {
            this.rebase();
            this.schedule();
        } else {
            clearTimeout(this.timer);
            this.timer = null;
            this.pauseAt = null;
        }
        this.emit('running');
    }

    // Runs on and pauses when the run reaches `minute`; false when it is no later than now.
    runUntil(minute) {
        if (minute <= this.minute || this.finished)
            return false;
        this.setRunning(true);
        this.pauseAt = minute;
        this.emit('running');
        return true;
    }

    stepOnce() {
        if (this.running || this.finished)
            return;
        this.advance(1);
        this.emit('stepped');
        this.emit('state');
    }

    set(name, position) {
        this.run.set(name, position);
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

    // Up to `minutes` minutes, never past a pause asked for; the minutes actually stepped.
    advance(minutes) {
        const limit = this.pauseAt === null ? minutes : Math.min(minutes, this.pauseAt - this.minute);
        if (limit <= 0)
            return 0;
        const rows = this.run.advance(limit);
        for (const observer of this.observers)
            observer.take(rows, this.run);
        return rows.length / RUN_ROW_FIELDS.length;
    }

    rebase() {
        this.baseTime = this.now();
        this.baseMinute = this.run ? this.minute : 0;
    }

    schedule() {
        const speed = MinutesPerSecond[this.speed];
        const wait = speed === 0 ? 0 : Math.max(TurnMilliseconds, 1000 / speed);
        this.timer = setTimeout(() => this.turn(), wait);
    }

    turn() {
        this.timer = null;
        if (this.speed === Fastest) {
            const end = this.now() + FastestSliceMilliseconds;
            while (this.now() < end && this.advance(FastestBatch) === FastestBatch)
                ;
        } else {
            const elapsed = this.now() - this.baseTime;
            this.advance(this.baseMinute + Math.floor(elapsed * MinutesPerSecond[this.speed] / 1000) - this.minute);
        }
        const paused = this.pauseAt !== null && this.minute >= this.pauseAt;
        if (paused || this.finished)
            this.setRunning(false);
        else
            this.schedule();
        // The fastest speed turns every few milliseconds; the screen follows it ten times a
        // second, which is what an eye can read and what keeps the drawing from the run's time.
        const now = this.now();
        if (!this.running || now - this.lastShown >= TurnMilliseconds) {
            this.lastShown = now;
            this.emit('state');
        }
    }

    emit(type) {
        this.dispatchEvent(new Event(type));
    }
}

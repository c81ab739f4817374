// SPDX-License-Identifier: GPL-3.0-or-later
// The run's values minute by minute for the chart, in growing typed arrays: a simulated
// year is half a million minutes, which plain arrays of numbers would hold at many times
// the memory. Index i is minute i of the run.
export const Columns = ['room', 'setpoint', 'outside', 'energy', 'heating', 'loss', 'sun', 'co2'];

export class Recorder {
    constructor() {
        this.capacity = 0;
        this.length = 0;
        this.columns = {};
        this.grow(2048);
    }

    grow(capacity) {
        for (const name of Columns) {
            const bigger = new Float64Array(capacity);
            if (this.columns[name])
                bigger.set(this.columns[name].subarray(0, this.length));
            this.columns[name] = bigger;
        }
        this.capacity = capacity;
    }

    restart(run) {
        this.length = 0;
        this.take(run);
    }

    // The values after the run's latest minute; a second take at the same minute (an input
    // changed while paused) replaces the first.
    take(run) {
        const index = run.minute();
        if (index >= this.capacity)
            this.grow(Math.max(this.capacity * 2, index + 1));
        const values = run.values();
        for (let i = 0; i < Columns.length; ++i)
            this.columns[Columns[i]][index] = values[i];
        this.length = index + 1;
    }

    // The values so far, as views that share the arrays' memory.
    view(name) {
        return this.columns[name].subarray(0, this.length);
    }

    // A copy that a kept run holds while this one goes on.
    copy() {
        const kept = new Recorder();
        kept.grow(Math.max(1, this.length));
        for (const name of Columns)
            kept.columns[name].set(this.view(name));
        kept.length = this.length;
        return kept;
    }
}

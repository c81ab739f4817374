// SPDX-License-Identifier: GPL-3.0-or-later
// The run's values minute by minute for the chart, in growing typed arrays: a simulated
// year is half a million minutes, which plain arrays of numbers would hold at many times
// the memory. Index i is minute i of the run.
import { RUN_ROW_FIELDS } from '../model.js';

// The chart's quantities and the fields of the model's rows they come from.
const Fields = {
    room: 'room', setpoint: 'setpoint', outside: 'outside', energy: 'energyKWh', heating: 'heatingKW',
    loss: 'lossKW', sun: 'sunKW', co2: 'co2PerDay',
};
export const Columns = Object.keys(Fields);
const Offsets = Columns.map(name => RUN_ROW_FIELDS.indexOf(Fields[name]));
const MinuteOffset = RUN_ROW_FIELDS.indexOf('minute');
// The inputs whose changes the chart marks.
export const Inputs = ['setpoint', 'outside', 'u-value', 'heating', 'sun'];
const InputOffsets = Inputs.map(name => RUN_ROW_FIELDS.indexOf(name));
const Width = RUN_ROW_FIELDS.length;

export class Recorder {
    constructor() {
        this.capacity = 0;
        this.length = 0;
        this.changes = [];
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

    // The run's start as its readouts show it: the model gives rows only for minutes stepped.
    restart(run) {
        this.length = 0;
        // {minute, input, position}: where an input changed, by a scenario's line or a user.
        this.changes = [];
        this.positions = Inputs.map(name => run.position(name));
        const values = Columns.map(name => {
            // Both count whole degrees, so their positions are their values.
            if (name === 'setpoint' || name === 'outside')
                return run.position(name);
            return Number(run.reading(name));
        });
        this.put(run.minute, values);
    }

    // Copied out at once: the rows are a view of the module's memory.
    take(rows) {
        const last = rows.length === 0 ? -1 : rows[rows.length - Width + MinuteOffset];
        if (last >= this.capacity)
            this.grow(Math.max(this.capacity * 2, last + 1));
        const targets = Columns.map(name => this.columns[name]);
        for (let row = 0; row < rows.length; row += Width) {
            const minute = rows[row + MinuteOffset];
            for (let i = 0; i < targets.length; ++i)
                targets[i][minute] = rows[row + Offsets[i]];
            this.noteChanges(rows, row, minute);
        }
        if (last >= 0)
            this.length = last + 1;
    }

    noteChanges(rows, row, minute) {
        for (let i = 0; i < Inputs.length; ++i) {
            const position = rows[row + InputOffsets[i]];
            if (position !== this.positions[i]) {
                this.positions[i] = position;
                this.changes.push({ minute, input: Inputs[i], position });
            }
        }
    }

    put(minute, values) {
        if (minute >= this.capacity)
            this.grow(Math.max(this.capacity * 2, minute + 1));
        for (let i = 0; i < Columns.length; ++i)
            this.columns[Columns[i]][minute] = values[i];
        this.length = minute + 1;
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
        kept.changes = [...this.changes];
        return kept;
    }

    // The latest values, by name.
    latest(name) {
        return this.length === 0 ? 0 : this.columns[name][this.length - 1];
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
/**
 * The room model of calidometer-sim and the lab, compiled to WebAssembly: the one interface
 * the web page and the node tests use. A plain ES module, in node and in browsers alike; it
 * loads calido.wasm from beside itself.
 *
 *   import { loadModel } from './model.js';
 *   const model = await loadModel();
 *   const run = model.newRun('outside=-5\nhours 24\n');
 *   const rows = run.advance(1440).slice(); // keep a copy: the view is the module's memory
 *   model.write('outside=-5\n', 'table', 60, ',');
 *
 * Numbers and texts are the core's, so what the module writes is byte for byte what
 * calidometer-sim writes for the same scenario.
 *
 * @typedef {object} InputRule                 an input the user sets, as core/inputs.h has it
 * @property {string} name                     'setpoint', 'outside', 'u-value', 'heating', 'sun'
 * @property {string} description              'room setpoint'
 * @property {string} unit                     ASCII, as the files have it ('degrees C'); '' for a switch
 * @property {string} shownUnit                beside a value on screen ('°C'); '' for a switch
 * @property {number} lowest                   spinner position (the U-value counts tenths)
 * @property {number} highest
 * @property {number} positionsPerUnit         value = position / positionsPerUnit
 * @property {number} startPosition
 * @property {boolean} isSwitch                0 off, 1 on
 *
 * @typedef {object} ReadingRule               a readout, as core/readings.h has it
 * @property {string} name                     'room', 'heating', 'loss', 'sun', 'energy', 'co2'
 * @property {string} column                   the simulator's column title, 'Room (deg C)'
 * @property {string} unit                     '°C', 'kW', 'kWh', 'kg/day'
 * @property {number} decimals
 *
 * @typedef {object} ScenarioProblem           what readScenario found wrong
 * @property {number} line                     from 1
 * @property {number} column                   from 1, where the wrong word starts
 * @property {string} message
 *
 * @typedef {object} MeasurePlan               when the measurement table takes a row
 * @property {number|null} every               minutes, or null
 * @property {number[]} at                     minutes since the start, in time order
 * @property {string[]} columns                reading names; none: the table's own choice
 *
 * @typedef {object} MeasuredRow
 * @property {number} minute                   of the run
 * @property {string} clock                    'H:MM' of the room's clock
 * @property {string[]} cells                  the readings' digits as the readouts show them
 *
 * @typedef {object} FileReading               what the charts' reader made of a file
 * @property {'empty'|'record'|'table'|'unknown'} format  'empty': not even a first line
 * @property {Float64Array} rows               per row, FILE_ROW_FIELDS.length numbers in that
 *                                             order; NaN for what a record file lacks
 * @property {number} malformedCount
 * @property {number[]} malformedLines         the first 100, from 1
 * @property {string} malformedText            '2 malformed lines skipped: lines 4 and 7', or ''
 * @property {string} unknownHeader            the first line, when the format is 'unknown'
 * @property {number} restarts                 how often a row went back in time (rows before dropped)
 *   The lab's words for them (plot/watched_file.cpp): 'NAME: not a record file or table (line 1
 *   reads "UNKNOWN_HEADER")', 'NAME: empty, not even a header line', 'NAME: no rows yet', and
 *   'NAME: N rows, MALFORMED_TEXT' beside a chart that shows the rows.
 *
 * Model (what loadModel() resolves to):
 *   inputs: InputRule[]; readings: ReadingRule[]; frostWarningBelow: number (°C)
 *   checkScenario(text) -> {ok: true} | {ok: false, line, column, message}
 *   measurePlan(text) -> MeasurePlan of a scenario (throws as newRun does)
 *   newRun(text = '') -> Run; '' is the lab's run at start, a day long
 *   write(text, format, every = 1, separator = '.') -> string
 *       format 'record' | 'table' | 'csv': calidometer-sim --scenario FILE --format FORMAT
 *       --every EVERY --decimal-separator SEPARATOR (every: table and csv only; csv is
 *       always '.')
 *   measurements(text, every = 1, separator = '.') -> {header: string[], rows: MeasuredRow[]}
 *       calidometer-sim --format measurements: at the scenario's measure times, or every
 *       `every` minutes; its columns, or room, energy and CO2
 *   readFile(text) -> FileReading
 *   A bad scenario makes newRun, measurePlan, write and measurements throw a
 *   ScenarioError (an Error with line, column and message of its own).
 *
 * Run (the lab's run engine, without its clock: the page decides how many minutes to step):
 *   minute                        ticks since the run started (a reset or Reset all starts anew)
 *   finished                      the scenario's length is reached; advance steps no further
 *   trend                         'none' | 'rising' | 'steady' | 'falling': the room against
 *                                 the model's minute before; 'none' before the first minute
 *   frost                         the room below frostWarningBelow
 *   advance(n) -> Float64Array    steps up to n minutes; per minute stepped RUN_ROW_FIELDS.length
 *                                 numbers. A view into the module's memory, good until the
 *                                 next call into the model: copy what is kept
 *   position(name) -> number      an input's spinner position or switch state (0, 1)
 *   set(name, position)           a user's setting, from the next minute on; kept in the run,
 *                                 so scenarioText and write reproduce it. RangeError outside
 *                                 the input's positions
 *   reading(name, separator = '.') -> '19.9': the readout's digits, without the unit
 *   clock() -> 'H:MM'             the room's clock, as the lab's readout shows it before ' h'
 *   resetCounters()               clock, energy and CO2 back to the start, the room kept,
 *                                 the scenario's changes play again from 0:00
 *   resetAll()                    the scenario's start state, room 20 °C
 *   scenarioText() -> string      the scenario that reproduces the run so far; a change made at
 *                                 the minute the run stands at, or scheduled later, is left out:
 *                                 it reaches no step (and calidometer-sim refuses such a change).
 *                                 After resetCounters the room it starts from is not 20 °C, which
 *                                 a scenario cannot say: then only write() gives the run's rows
 *   write(format, every = 1, separator = '.') -> string: that scenario's run as write() gives it
 *   measure(plan, separator = '.') the measurement table follows `plan` (its columns, or
 *                                 room, energy and CO2): the rows of the run so far are
 *                                 taken again, and advance takes the later ones. A new run's
 *                                 table starts as the lab's: at the scenario's measure times
 *                                 and columns, or every hour, '.' as separator
 *   measuredRows(from = 0) -> MeasuredRow[]  the table's rows from index `from` on
 *   delete()                      frees the run's memory in the module at once; a run the
 *                                 page drops is freed when the garbage collector gets to it
 */

/** The numbers of one minute in Run.advance's rows, in this order. */
export const RUN_ROW_FIELDS = Object.freeze([
    'minute', 'hours', 'room', 'heatingKW', 'lossKW', 'sunKW', 'energyKWh', 'co2PerDay',
    'setpoint', 'outside', 'u-value', 'heating', 'sun',
]);

/** The numbers of one row in readFile's rows, in this order. */
export const FILE_ROW_FIELDS = Object.freeze(['hours', 'room', 'energy', 'co2', 'heating', 'loss', 'sun']);

const TRENDS = ['none', 'rising', 'steady', 'falling'];
const FORMATS = {record: 0, table: 1, csv: 2};

/** A scenario the core would not read: where, and why. */
export class ScenarioError extends Error {
    constructor({line, column, message}) {
        super(message);
        this.name = 'ScenarioError';
        this.line = line;
        this.column = column;
    }
}

/**
 * Loads and starts the module.
 * @param {{url?: URL|string}} [options] where calido.wasm is; beside model.js unless given
 * @returns {Promise<Model>}
 */
export async function loadModel(options = {}) {
    const url = new URL(options.url ?? 'calido.wasm', import.meta.url);
    let exports = null;
    const {instance} = await WebAssembly.instantiate(await wasmBytes(url), systemCalls(() => exports.memory));
    exports = instance.exports;
    exports._initialize();
    return new Model(exports);
}

async function wasmBytes(url) {
    if (url.protocol === 'file:' && typeof process !== 'undefined' && process.versions?.node) {
        const {readFile} = await import('node:fs/promises');
        return readFile(url);
    }
    const response = await fetch(url);
    if (!response.ok)
        throw new Error(`${url}: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
}

// The few system calls the C library's stdio and abort make. The model writes no files:
// only a failure message goes to standard error.
function systemCalls(memory) {
    const bytesOf = (at, length) => new Uint8Array(memory().buffer, at, length);
    return {
        env: {emscripten_notify_memory_growth() {}},
        wasi_snapshot_preview1: {
            proc_exit(code) {
                throw new Error(`the model stopped with exit status ${code}`);
            },
            fd_close: () => 0,
            fd_seek: () => 70, // ESPIPE: nothing to seek
            fd_write(fd, vectors, count, written) {
                const view = new DataView(memory().buffer);
                let text = '';
                let total = 0;
                for (let i = 0; i < count; ++i) {
                    const at = view.getUint32(vectors + 8 * i, true);
                    const length = view.getUint32(vectors + 8 * i + 4, true);
                    text += new TextDecoder().decode(bytesOf(at, length));
                    total += length;
                }
                console.error(text);
                new DataView(memory().buffer).setUint32(written, total, true);
                return 0;
            },
        },
    };
}

class Model {
    constructor(wasm) {
        this._wasm = wasm;
        wasm.calido_info();
        const info = JSON.parse(this._reply());
        this.inputs = Object.freeze(info.inputs.map(Object.freeze));
        this.readings = Object.freeze(info.readings.map(Object.freeze));
        this.frostWarningBelow = info.frostWarningBelow;
    }

    checkScenario(text) {
        if (this._withText(text, (at, length) => this._wasm.calido_check_scenario(at, length)))
            return {ok: true};
        return {ok: false, ...JSON.parse(this._reply())};
    }

    measurePlan(text) {
        this._scenarioCall(text, (at, length) => this._wasm.calido_measure_plan(at, length));
        return JSON.parse(this._reply());
    }

    newRun(text = '') {
        return new Run(this, this._scenarioCall(text, (at, length) => this._wasm.calido_run_new(at, length)));
    }

    write(text, format, every = 1, separator = '.') {
        const code = formatCode(format);
        const every_ = minutes(every);
        const separator_ = separatorCode(separator);
        this._scenarioCall(text, (at, length) => this._wasm.calido_write(at, length, code, every_, separator_));
        return this._reply();
    }

    measurements(text, every = 1, separator = '.') {
        const every_ = minutes(every);
        const separator_ = separatorCode(separator);
        this._scenarioCall(text, (at, length) => this._wasm.calido_measurements(at, length, every_, separator_));
        return JSON.parse(this._reply());
    }

    /** @param {string|ArrayBuffer|Uint8Array} file the file's bytes, or its text */
    readFile(file) {
        const bytes = typeof file === 'string' ? new TextEncoder().encode(file) : new Uint8Array(file);
        const count = this._withBytes(bytes, (at, length) => this._wasm.calido_read_file(at, length));
        const findings = JSON.parse(this._reply());
        const numbers = count * FILE_ROW_FIELDS.length;
        findings.rows = new Float64Array(this._wasm.memory.buffer, this._wasm.calido_file_rows(), numbers).slice();
        return findings;
    }

    _reply() {
        const at = this._wasm.calido_reply_data();
        const length = this._wasm.calido_reply_length();
        return new TextDecoder().decode(new Uint8Array(this._wasm.memory.buffer, at, length));
    }

    // Calls `call` with the bytes of `bytes` in the module's memory, freed after.
    _withBytes(bytes, call) {
        const at = this._wasm.malloc(Math.max(bytes.length, 1));
        new Uint8Array(this._wasm.memory.buffer, at, bytes.length).set(bytes);
        try {
            return call(at, bytes.length);
        } finally {
            this._wasm.free(at);
        }
    }

    _withText(text, call) {
        if (typeof text !== 'string')
            throw new TypeError('a scenario is text');
        return this._withBytes(new TextEncoder().encode(text), call);
    }

    // A call that reads a scenario: a bad one throws the core's finding as a ScenarioError.
    _scenarioCall(text, call) {
        const result = this._withText(text, call);
        if (!result)
            throw new ScenarioError(JSON.parse(this._reply()));
        return result;
    }

    _inputIndex(name) {
        const index = this.inputs.findIndex(input => input.name === name);
        if (index < 0)
            throw new RangeError(`no input '${name}': ${this.inputs.map(input => input.name).join(', ')}`);
        return index;
    }

    _readingIndex(name) {
        const index = this.readings.findIndex(reading => reading.name === name);
        if (index < 0)
            throw new RangeError(`no reading '${name}': ${this.readings.map(reading => reading.name).join(', ')}`);
        return index;
    }
}

// A run in the module's memory outlives its JavaScript object unless freed.
const unclaimedRuns = new FinalizationRegistry(({wasm, handle}) => wasm.calido_run_delete(handle));

class Run {
    constructor(model, handle) {
        this._model = model;
        this._wasm = model._wasm;
        this._handle = handle;
        unclaimedRuns.register(this, {wasm: this._wasm, handle}, this);
    }

    get minute() {
        return this._wasm.calido_run_minute(this._live());
    }

    get finished() {
        return this._wasm.calido_run_finished(this._live()) === 1;
    }

    get trend() {
        return TRENDS[this._wasm.calido_run_trend(this._live())];
    }

    get frost() {
        return this._wasm.calido_run_frost(this._live()) === 1;
    }

    advance(n) {
        const count = this._wasm.calido_run_advance(this._live(), minutes(n, 0));
        const at = this._wasm.calido_run_rows(this._handle);
        return new Float64Array(this._wasm.memory.buffer, at, count * RUN_ROW_FIELDS.length);
    }

    position(name) {
        return this._wasm.calido_run_position(this._live(), this._model._inputIndex(name));
    }

    set(name, position) {
        const index = this._model._inputIndex(name);
        const {lowest, highest} = this._model.inputs[index];
        if (!Number.isInteger(position) || position < lowest || position > highest)
            throw new RangeError(`${name}: position ${position} is outside ${lowest} to ${highest}`);
        this._wasm.calido_run_set(this._live(), index, position);
    }

    reading(name, separator = '.') {
        this._wasm.calido_run_reading(this._live(), this._model._readingIndex(name), separatorCode(separator));
        return this._model._reply();
    }

    clock() {
        this._wasm.calido_run_clock(this._live());
        return this._model._reply();
    }

    resetCounters() {
        this._wasm.calido_run_reset_counters(this._live());
    }

    resetAll() {
        this._wasm.calido_run_reset_all(this._live());
    }

    scenarioText() {
        this._wasm.calido_run_scenario_text(this._live());
        return this._model._reply();
    }

    write(format, every = 1, separator = '.') {
        this._wasm.calido_run_write(this._live(), formatCode(format), minutes(every), separatorCode(separator));
        return this._model._reply();
    }

    measure(plan, separator = '.') {
        const lines = [];
        if (plan.every)
            lines.push(`measure every ${clockText(minutes(plan.every))}`);
        if (plan.at?.length)
            lines.push(`measure at ${plan.at.map(minute => clockText(minutes(minute, 0))).join(' ')}`);
        if (plan.columns?.length)
            lines.push(`measure columns ${plan.columns.join(' ')}`);
        const code = separatorCode(separator);
        this._model._scenarioCall(lines.join('\n'),
                                  (at, length) => this._wasm.calido_run_measure(this._live(), at, length, code));
    }

    measuredRows(from = 0) {
        this._wasm.calido_run_measured_rows(this._live(), minutes(from, 0));
        return JSON.parse(this._model._reply());
    }

    delete() {
        if (this._handle) {
            unclaimedRuns.unregister(this);
            this._wasm.calido_run_delete(this._handle);
        }
        this._handle = 0;
    }

    _live() {
        if (!this._handle)
            throw new Error('the run was deleted');
        return this._handle;
    }
}

function formatCode(format) {
    if (!(format in FORMATS))
        throw new RangeError(`format '${format}' is not record, table or csv`);
    return FORMATS[format];
}

function separatorCode(separator) {
    if (separator !== '.' && separator !== ',')
        throw new RangeError(`decimal separator '${separator}' is neither . nor ,`);
    return separator.charCodeAt(0);
}

// A whole number of minutes from `least` on, as the module's C `long` takes it.
function minutes(value, least = 1) {
    if (!Number.isInteger(value) || value < least || value > 0x7fffffff)
        throw new RangeError(`${value} is not a whole number of minutes from ${least}`);
    return value;
}

function clockText(minute) {
    return `${Math.floor(minute / 60)}:${String(minute % 60).padStart(2, '0')}`;
}

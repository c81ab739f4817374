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
 *   scenarioText() -> string      the scenario that reproduces the run so far
 *   write(format, every = 1, separator = '.') -> string: that scenario's run as write() gives it
 *   measure(plan, separator = '.') the measurement table follows `plan` (its columns, or
 *                                 room, energy and CO2): the rows of the run so far are
 *                                 taken again, and advance takes the later ones
 *   measuredRows(from = 0) -> MeasuredRow[]  the table's rows from index `from` on
 *   delete()                      frees the run's memory in the module; a run is not
 *                                 collected by the garbage collector, so call it once done
 */

/** The numbers of one minute in Run.advance's rows, in this order. */
export const RUN_ROW_FIELDS = Object.freeze([
    'minute', 'hours', 'room', 'heatingKW', 'lossKW', 'sunKW', 'energyKWh', 'co2PerDay',
    'setpoint', 'outside', 'u-value', 'heating', 'sun',
]);

/** The numbers of one row in readFile's rows, in this order. */
export const FILE_ROW_FIELDS = Object.freeze(['hours', 'room', 'energy', 'co2', 'heating', 'loss', 'sun']);

// SPDX-License-Identifier: GPL-3.0-or-later
// What the web module makes of bad input: a scenario it cannot read is reported where the
// simulator reports it, in the same words; a damaged file gives the charts' reader's findings.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {model, simulated} from './support.mjs';

// Where and why calidometer-sim refuses the scenario: "calidometer-sim: FILE:LINE:COLUMN: message".
function simulatorFinding(scenario) {
    try {
        simulated(scenario, ['--format', 'table']);
    } catch (error) {
        const [, line, column, message] = /:(\d+):(\d+): (.*)\n/.exec(error.message);
        return {line: Number(line), column: Number(column), message};
    }
    assert.fail(`the simulator took\n${scenario}`);
}

describe('a scenario the core cannot read', () => {
    const cases = [
        {name: 'an unknown input', text: 'hours 2\nwindow=open\n'},
        {name: 'a value outside the spinner', text: '# cold\noutside=-21\n'},
        {name: 'a U-value between its steps', text: 'u-value=0.35\n'},
        {name: 'a length that is no number', text: 'hours two\n'},
        {name: 'changes out of time order', text: 'at 5:00 sun=on\nat 4:59 sun=off\n'},
        {name: 'a daily time past midnight', text: 'daily 24:00 heating=off\n'},
        {name: 'a reading the table does not know', text: 'measure columns room wind\n'},
        {name: 'a word after the entry, in UTF-8', text: 'setpoint=20 °C\n'},
    ];
    for (const {name, text} of cases) {
        test(name, () => {
            const finding = simulatorFinding(text);
            assert.deepEqual(model.checkScenario(text), {ok: false, ...finding});
            for (const call of [() => model.newRun(text), () => model.write(text, 'record'),
                                () => model.measurements(text), () => model.measurePlan(text)]) {
                assert.throws(call, error => error.name === 'ScenarioError' && error.line === finding.line
                                  && error.column === finding.column && error.message === finding.message);
            }
        });
    }

    test('a good one passes, and the measure plan reads as written', () => {
        const text = 'hours 24\nmeasure every 4:00\nmeasure at 1:30 30:00\nmeasure columns energy co2\n';
        assert.deepEqual(model.checkScenario(text), {ok: true});
        assert.deepEqual(model.measurePlan(text), {every: 240, at: [90, 1800], columns: ['energy', 'co2']});
    });

    test('options the simulator would refuse are refused', () => {
        assert.throws(() => model.write('', 'pdf'), RangeError);
        assert.throws(() => model.write('', 'table', 0), RangeError);
        assert.throws(() => model.write('', 'table', 1, ';'), RangeError);
    });
});

describe('the charts reader, on files the page opens', () => {
    const record = simulated('hours 3\n', ['--format', 'record', '--decimal-separator', ',']);
    const recordLines = record.split('\r\n');
    const withLines = (lines, at, ...added) => [...lines.slice(0, at), ...added, ...lines.slice(at)].join('\r\n');
    const cases = [
        {
            name: 'a record with a damaged line and one cut short',
            file: withLines(recordLines, 3, '0,75;20,1;x;8,0;', '1,25;19'),
            format: 'record', rows: recordLines.length - 2, malformedLines: [4, 5],
            malformedText: '2 malformed lines skipped: lines 4 and 5',
        },
        {
            name: 'a record written twice over itself: the second run counts',
            file: record + recordLines.slice(1).join('\r\n'),
            format: 'record', rows: recordLines.length - 2, restarts: 1,
        },
        {name: 'no header the reader knows', file: 'Zeit;Temp\r\n1;2\r\n', format: 'unknown', unknownHeader: 'Zeit;Temp'},
        {name: 'nothing at all', file: '', format: 'empty', rows: 0},
        {name: 'a byte-order mark and LF line ends', file: '\uFEFF' + recordLines.join('\n'), format: 'record',
         rows: recordLines.length - 2},
    ];
    for (const {name, file, format, rows = 0, malformedLines = [], malformedText = '', unknownHeader = '',
                restarts = 0} of cases) {
        test(name, () => {
            const found = model.readFile(file);
            assert.deepEqual({...found, rows: found.rows.length / 7},
                             {format, rows, malformedCount: malformedLines.length, malformedLines, malformedText,
                              unknownHeader, restarts});
        });
    }

    test('a table gives every column, a record leaves the powers out', () => {
        const table = simulated('outside=-2\nsun=on\nhours 2\n', ['--format', 'table', '--every', '60',
                                                                 '--decimal-separator', ',']);
        const found = model.readFile(new TextEncoder().encode(table));
        assert.equal(found.format, 'table');
        const expected = table.trim().split('\r\n').slice(2).map(line => line.split(';').slice(1).map(cell =>
            Number(cell.replace(',', '.'))));
        // The table's order: hours, room, heating, loss, sun, energy, co2; the reader's: hours, room, energy, co2, heating, loss, sun.
        const reordered = expected.map(([hours, room, heating, loss, sun, energy, co2]) =>
            [hours, room, energy, co2, heating, loss, sun]);
        assert.deepEqual(Array.from(found.rows), reordered.flat());
        const fromRecord = model.readFile(record);
        assert.ok(Number.isNaN(fromRecord.rows[4]) && Number.isNaN(fromRecord.rows[6]));
    });
});

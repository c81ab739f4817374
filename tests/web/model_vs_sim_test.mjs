// SPDX-License-Identifier: GPL-3.0-or-later
// The web module writes what calidometer-sim writes for the same scenario, byte for byte:
// the worksheets' scenarios, the inputs at their limits, daily changes, a few hundred random
// scenarios, and a run the page drives minute by minute through advance and set.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {assertSameText, model, randomScenario, seededRandom, simulated, simulatorOptions, valueText, wholeBetween,
        worksheetScenarios} from './support.mjs';

function assertSameAsSimulator(scenario, format, every, separator) {
    assertSameText(model.write(scenario, format, every, separator),
                   simulated(scenario, simulatorOptions(format, every, separator)),
                   `${format} every ${every} '${separator}'`);
}

const limits = (which) => model.inputs.map(input => `${input.name}=${valueText(input, input[which])}`).join('\n');

const fixedScenarios = [
    ...worksheetScenarios(),
    {name: 'the lab at start', text: ''},
    {name: 'every input at its lowest', text: `${limits('lowest')}\nhours 48\n`},
    {name: 'every input at its highest', text: `${limits('highest')}\nhours 48\n`},
    {
        name: 'from the highest to the lowest and back',
        text: `${limits('highest')}\nhours 30\n`
            + limits('lowest').split('\n').map(line => `at 6:00 ${line}`).join('\n') + '\n'
            + limits('highest').split('\n').map(line => `at 18:00 ${line}`).join('\n') + '\n',
    },
    {
        name: 'daily changes, one at midnight, and a change the same minute as a daily one',
        text: 'outside=-10\nhours 96\ndaily 0:00 heating=off\ndaily 7:30 heating=on\ndaily 12:00 sun=on\n'
            + 'daily 16:45 sun=off\ndaily 23:59 setpoint=15\nat 31:30 setpoint=25\nat 55:30 heating=off\n',
    },
    {name: 'frost: the heating off in the cold', text: 'outside=-20\nu-value=6.0\nheating=off\nhours 24\n'},
];

describe('the module writes what calidometer-sim writes', () => {
    for (const {name, text} of fixedScenarios) {
        test(name, () => {
            assertSameAsSimulator(text, 'record', 1, ',');
            assertSameAsSimulator(text, 'table', 1, '.');
            assertSameAsSimulator(text, 'table', 37, ',');
            assertSameAsSimulator(text, 'csv', 1, '.');
        });
    }

    test('300 random scenarios, each in one format', () => {
        const random = seededRandom(20261218);
        const formats = ['record', 'table', 'csv'];
        for (let i = 0; i < 300; ++i) {
            const scenario = randomScenario(random);
            const format = formats[i % formats.length];
            const every = wholeBetween(random, 1, 90);
            const separator = random() < 0.5 ? '.' : ',';
            assert.doesNotThrow(() => assertSameAsSimulator(scenario, format, every, separator),
                                `scenario ${i}:\n${scenario}`);
        }
    });
});

describe('the measurement table', () => {
    const asText = ({header, rows}) =>
        [header, ...rows.map(row => [row.clock, ...row.cells])].map(cells => cells.join(';') + '\r\n').join('');

    test('of a scenario is what calidometer-sim --format measurements writes', () => {
        const withPlans = worksheetScenarios().filter(({text}) => text.includes('measure'));
        assert.ok(withPlans.length > 0, 'some worksheet names its measure times');
        const cases = [...withPlans, {name: 'no plan, a row every 45 minutes', text: 'hours 12\n', every: 45}];
        for (const {name, text, every = 1} of cases) {
            for (const separator of ['.', ',']) {
                const expected = simulated(text, ['--format', 'measurements', '--every', String(every),
                                                  '--decimal-separator', separator]);
                assert.equal(asText(model.measurements(text, every, separator)), expected, `${name} '${separator}'`);
            }
        }
    });

    test('of a new run starts as the lab\'s: at the scenario\'s times, or every hour', () => {
        for (const scenario of ['hours 24\nat 8:00 sun=on\nmeasure every 4:00\nmeasure columns energy co2\n',
                                'outside=-7\nhours 5\n']) {
            const run = model.newRun(scenario);
            run.advance(1440);
            assert.deepEqual(run.measuredRows(), model.measurements(scenario, 60).rows, scenario);
            run.delete();
        }
    });

    test('filled live takes the rows the whole run gives, across a change of plan', () => {
        const scenario = 'outside=-3\nhours 30\nat 7:00 sun=on\ndaily 20:00 setpoint=16\n';
        const run = model.newRun(scenario);
        run.advance(125);
        const plan = {every: 50, at: [7, 333, 1201], columns: ['co2', 'room', 'sun']};
        run.measure(plan, ',');
        for (const batch of [1, 199, 1000, 5000])
            run.advance(batch);
        const lines = `measure every 0:50\nmeasure at 0:07 5:33 20:01\nmeasure columns co2 room sun\n`;
        assert.deepEqual(run.measuredRows(), model.measurements(scenario + lines, 1, ',').rows);
        assert.deepEqual(run.measuredRows(3), run.measuredRows().slice(3));
        run.delete();
    });
});

describe('a run driven by advance and set', () => {
    // Random settings between random batches of minutes, as a student clicks while it runs.
    function drivenRun(random) {
        const run = model.newRun(randomScenario(random, 72));
        while (!run.finished) {
            run.advance(wholeBetween(random, 1, 400));
            for (let clicks = wholeBetween(random, 0, 3); clicks > 0; --clicks) {
                const input = model.inputs[wholeBetween(random, 0, model.inputs.length - 1)];
                run.set(input.name, wholeBetween(random, input.lowest, input.highest));
            }
        }
        return run;
    }

    test('writes what calidometer-sim writes for the scenario it gives', () => {
        const random = seededRandom(7);
        for (let i = 0; i < 30; ++i) {
            const run = drivenRun(random);
            const scenario = run.scenarioText();
            for (const [format, every, separator] of [['record', 1, ','], ['table', 15, '.'], ['csv', 1, '.']])
                assertSameText(run.write(format, every, separator),
                               simulated(scenario, simulatorOptions(format, every, separator)),
                               `${format} of run ${i}:\n${scenario}`);
            run.delete();
        }
    });

    test('steps the minutes whose rows the simulator writes, and stops at the end of the scenario', () => {
        const scenario = 'outside=2\nhours 5\nat 1:00 sun=on\nat 2:30 u-value=0.4\n';
        const run = model.newRun(scenario);
        const rows = [run.advance(100).slice(), run.advance(1000).slice()];
        assert.equal(run.minute, 300);
        assert.ok(run.finished);
        assert.equal(run.advance(10).length, 0, 'no minute past the end');
        assert.deepEqual(rows.map(part => part.length / 13), [100, 200]);
        const csv = simulated(scenario, ['--format', 'csv']).trim().split('\n').slice(2).map(line => line.split(',').map(Number));
        const stepped = [...rows[0], ...rows[1]];
        csv.forEach(([minute, hours, setpoint, outside, uValue, heating, sun, room, heatingKW, lossKW, sunKW, energy, co2], i) => {
            const row = stepped.slice(13 * i, 13 * i + 13);
            assert.deepEqual(row.slice(0, 2), [minute, hours], `minute ${minute}`);
            assert.deepEqual(row.slice(8), [setpoint, outside, Math.round(uValue * 10), heating, sun], `inputs at ${minute}`);
            [room, heatingKW, lossKW, sunKW, energy, co2].forEach((value, k) =>
                assert.ok(Math.abs(row[2 + k] - value) <= 1e-12 * Math.max(1, Math.abs(value)),
                          `${['room', 'heating', 'loss', 'sun', 'energy', 'co2'][k]} at minute ${minute}: ${row[2 + k]} vs ${value}`));
        });
        run.delete();
    });

    test('a setting takes effect at the next minute, and the readouts follow the table', () => {
        const run = model.newRun('hours 2\n');
        run.advance(30);
        run.set('outside', -20);
        assert.equal(run.position('outside'), -20);
        run.advance(30);
        const table = simulated(run.scenarioText(), ['--format', 'table', '--decimal-separator', ','])
            .trim().split('\r\n').at(-1).split(';');
        assert.equal(run.clock(), '1:00');
        assert.equal(table[0], '1:00');
        assert.equal(run.reading('room', ','), table[2].slice(0, -1), 'the readout has one decimal, the table two');
        assert.match(run.scenarioText(), /^at 0:30 outside=-20$/m);
        assert.throws(() => run.set('outside', 37), RangeError);
        assert.throws(() => run.set('window', 1), RangeError);
        run.delete();
        assert.throws(() => run.minute, /deleted/);
    });
});

// SPDX-License-Identifier: GPL-3.0-or-later
// A run the page steps as the lab's run engine steps it: the trend against the model's
// minute before, the frost warning, and the two resets.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {model, simulated} from './support.mjs';

// The room of every minute as the simulator's CSV has it: the shortest text of the exact value.
function roomTexts(scenario) {
    return simulated(scenario, ['--format', 'csv']).trim().split('\n').slice(1).map(line => line.split(',')[7]);
}

function trendBetween(before, after) {
    if (before === after)
        return 'steady';
    return Number(after) > Number(before) ? 'rising' : 'falling';
}

describe('the trend', () => {
    const cases = [
        {name: 'warming from outside', scenario: 'outside=36\nheating=off\nhours 1\n'},
        {name: 'cooling with the heating off', scenario: 'outside=-20\nheating=off\nhours 1\n'},
        {name: 'no heat flows', scenario: 'outside=20\nheating=off\nhours 1\n'},
        {name: 'the thermostat at work', scenario: 'outside=0\nhours 1\n'},
    ];
    for (const {name, scenario} of cases) {
        test(name, () => {
            const rooms = roomTexts(scenario);
            const run = model.newRun(scenario);
            assert.equal(run.trend, 'none', 'nothing before the first minute');
            for (let minute = 1; minute < rooms.length; ++minute) {
                run.advance(1);
                assert.equal(run.trend, trendBetween(rooms[minute - 1], rooms[minute]), `minute ${minute}`);
            }
            run.delete();
        });
    }

    test('seen over a batch of minutes, it is the last minute\'s', () => {
        const scenario = 'outside=0\nhours 2\n';
        const rooms = roomTexts(scenario);
        const run = model.newRun(scenario);
        run.advance(77);
        assert.equal(run.trend, trendBetween(rooms[76], rooms[77]));
        run.delete();
    });
});

test('the frost warning comes with the first minute below 3 °C', () => {
    const scenario = 'outside=-20\nu-value=6.0\nheating=off\nhours 12\n';
    const firstCold = roomTexts(scenario).findIndex(room => Number(room) < 3);
    assert.ok(firstCold > 1, 'the room does freeze in this run');
    const run = model.newRun(scenario);
    run.advance(firstCold - 1);
    assert.equal(run.frost, false);
    run.advance(1);
    assert.equal(run.frost, true);
    run.delete();
});

describe('the resets', () => {
    const scenario = 'outside=-5\nsun=on\nhours 5\nat 1:00 sun=off\n';

    test('Reset counters: clock, energy and CO2 anew, the room and its trend kept, the scenario again from 0:00', () => {
        const run = model.newRun(scenario);
        run.advance(90);
        run.set('setpoint', 23);
        const before = {room: run.reading('room'), trend: run.trend};
        run.resetCounters();
        assert.deepEqual({minute: run.minute, clock: run.clock(), energy: run.reading('energy'), co2: run.reading('co2')},
                         {minute: 0, clock: '0:00', energy: '0.00', co2: '0.0'});
        assert.deepEqual({room: run.reading('room'), trend: run.trend}, before);
        assert.equal(run.position('setpoint'), 23, 'the settings stay');
        assert.equal(run.position('sun'), 0);
        run.advance(60);
        assert.equal(run.position('sun'), 0, 'at 1:00 sun=off plays again');
        assert.equal(run.clock(), '1:00');
        assert.doesNotMatch(run.scenarioText(), /^at .*setpoint/m, 'the user\'s change went into the start');
        run.delete();
    });

    test('Reset all: the scenario\'s start, no trend, the user\'s changes gone', () => {
        const run = model.newRun(scenario);
        run.advance(30);
        run.set('outside', 30);
        run.advance(30);
        run.resetAll();
        assert.deepEqual({minute: run.minute, trend: run.trend, room: run.reading('room'), outside: run.position('outside'),
                          sun: run.position('sun')},
                         {minute: 0, trend: 'none', room: '20.0', outside: -5, sun: 1});
        run.advance(300);
        assert.equal(run.write('table', 60), model.write(scenario, 'table', 60));
        run.delete();
    });
});

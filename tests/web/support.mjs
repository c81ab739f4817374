// SPDX-License-Identifier: GPL-3.0-or-later
// What the web module's tests share: the module, calidometer-sim to compare with, and
// scenarios made up at random from a fixed seed.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after} from 'node:test';
import {pathToFileURL} from 'node:url';

const simulator = process.env.CALIDO_SIM;
const modelPath = process.env.CALIDO_MODEL;
const sourceDir = process.env.CALIDO_SOURCE_DIR;
if (!simulator || !modelPath || !sourceDir)
    throw new Error('CALIDO_SIM, CALIDO_MODEL and CALIDO_SOURCE_DIR name the simulator, model.js and the sources');

const {loadModel} = await import(pathToFileURL(modelPath));
export const model = await loadModel();

const scratch = mkdtempSync(join(tmpdir(), 'calido-web-'));
after(() => rmSync(scratch, {recursive: true, force: true}));

/** What `calidometer-sim --scenario FILE` writes with these options, as a string. */
export function simulated(scenario, options) {
    const file = join(scratch, 'scenario.txt');
    writeFileSync(file, scenario);
    const result = spawnSync(simulator, ['--scenario', file, ...options],
                             {encoding: 'utf8', maxBuffer: 1 << 30});
    if (result.status !== 0)
        throw new Error(`calidometer-sim ${options.join(' ')}: ${result.stderr}`);
    return result.stdout;
}

/** The simulator's options for the module's write(format, every, separator). */
export function simulatorOptions(format, every, separator) {
    const options = ['--format', format];
    if (format !== 'record')
        options.push('--every', String(every));
    if (format !== 'csv')
        options.push('--decimal-separator', separator);
    return options;
}

/** Every scenario file the worksheets use, by name. */
export function worksheetScenarios() {
    const folder = join(sourceDir, 'docs', 'scenarios');
    return readdirSync(folder).filter(name => name.endsWith('.txt')).sort()
        .map(name => ({name, text: readFileSync(join(folder, name), 'utf8')}));
}

/** A generator of numbers in [0, 1) that gives the same ones for the same seed (mulberry32). */
export function seededRandom(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

export function wholeBetween(random, lowest, highest) {
    return lowest + Math.floor(random() * (highest - lowest + 1));
}

/** A position as a scenario line spells it: 20, -5, 0.3, on. */
export function valueText(input, position) {
    if (input.isSwitch)
        return position ? 'on' : 'off';
    return input.positionsPerUnit === 1 ? String(position) : (position / input.positionsPerUnit).toFixed(1);
}

export function clockText(minute) {
    return `${Math.floor(minute / 60)}:${String(minute % 60).padStart(2, '0')}`;
}

function randomAssignment(random) {
    const input = model.inputs[wholeBetween(random, 0, model.inputs.length - 1)];
    return `${input.name}=${valueText(input, wholeBetween(random, input.lowest, input.highest))}`;
}

function randomTimes(random, count, end) {
    return Array.from({length: count}, () => wholeBetween(random, 0, end - 1)).sort((a, b) => a - b);
}

/** A scenario of up to `hours` hours: some start settings, changes, daily changes. */
export function randomScenario(random, hours = 24) {
    const lines = [];
    for (const input of model.inputs) {
        if (random() < 0.7)
            lines.push(`${input.name}=${valueText(input, wholeBetween(random, input.lowest, input.highest))}`);
    }
    const minutes = wholeBetween(random, 1, hours * 60);
    lines.push(`hours ${minutes / 60}`);
    for (const minute of randomTimes(random, wholeBetween(random, 0, 6), minutes))
        lines.push(`at ${clockText(minute)} ${randomAssignment(random)}`);
    for (const minute of randomTimes(random, wholeBetween(random, 0, 3), 24 * 60))
        lines.push(`daily ${clockText(minute)} ${randomAssignment(random)}`);
    return lines.join('\n') + '\n';
}

/** Equal texts; on a difference the first line that differs, which says more than two walls of digits. */
export function assertSameText(ours, theirs, what) {
    if (ours === theirs)
        return;
    const oursLines = ours.split('\n');
    const theirLines = theirs.split('\n');
    const line = oursLines.findIndex((text, i) => text !== theirLines[i]);
    assert.equal(oursLines[line], theirLines[line], `${what}, line ${line + 1}`);
    assert.equal(ours.length, theirs.length, `${what}: the same lines, but not the same text`);
}

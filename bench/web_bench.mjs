#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// The web module against calidometer-sim, side by side in one run: a simulated year written
// as the record and as the table every minute, and a year stepped as the page steps it
// (Run.advance). Prints the best CPU time (user + system) of five runs of each, the simulator's
// as /usr/bin/time reads it and the module's as node counts its own, so other work on the
// machine changes them little; the ratios; and the module's size as served gzipped. Exits 1
// when the module takes more than ten times the simulator's time for the year or is larger
// than 100 KB gzipped.
// Usage: web_bench.mjs SIMULATOR MODEL_JS
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const [simulator, modelPath] = process.argv.slice(2);
if (!simulator || !modelPath) {
    console.error('usage: web_bench.mjs SIMULATOR MODEL_JS');
    process.exit(2);
}
const {loadModel} = await import(pathToFileURL(modelPath));
const model = await loadModel();
const year = 'outside=-2\nhours 8760\ndaily 7:00 sun=on\ndaily 17:00 sun=off\n';
const work = mkdtempSync(join(tmpdir(), 'calido-web-bench-'));
const scenarioFile = join(work, 'year.txt');
writeFileSync(scenarioFile, year);

// Milliseconds of CPU time of the fastest of five runs.
function best(run) {
    let fastest = Infinity;
    for (let i = 0; i < 5; ++i)
        fastest = Math.min(fastest, run());
    return fastest;
}

function inModule(work) {
    return () => {
        const start = process.cpuUsage();
        work();
        const used = process.cpuUsage(start);
        return (used.user + used.system) / 1000;
    };
}

function simulate(format) {
    const options = ['--scenario', scenarioFile, '--format', format, '--decimal-separator', '.'];
    const result = spawnSync('/usr/bin/time', ['-f', '%U %S', simulator, ...options, '--output', join(work, 'out')],
                             {encoding: 'utf8'});
    if (result.status !== 0)
        throw new Error(`calidometer-sim: ${result.stderr}`);
    const [user, system] = result.stderr.trim().split('\n').at(-1).split(' ').map(Number);
    return (user + system) * 1000;
}

const rows = [];
let missed = false;
for (const format of ['record', 'table']) {
    simulate(format);
    if (model.write(year, format, 1, '.') !== readFileSync(join(work, 'out'), 'utf8'))
        throw new Error(`${format}: the module's bytes differ from the simulator's`);
    const native = best(() => simulate(format));
    const web = best(inModule(() => model.write(year, format, 1, '.')));
    rows.push([`a year, ${format === 'table' ? 'table every minute' : 'record'}`, native, web]);
}
const stepped = best(inModule(() => {
    const run = model.newRun(year);
    run.advance(525600);
    run.delete();
}));
rows.push(['a year stepped (advance), against the record', rows[0][1], stepped]);
rmSync(work, {recursive: true, force: true});

for (const [name, native, web] of rows) {
    const ratio = web / native;
    const target = name.includes('table') ? '' : ratio <= 10 ? '  (target <= 10: met)' : '  (target <= 10: MISSED)';
    missed ||= target.includes('MISSED');
    console.log(`${name.padEnd(46)} simulator ${native.toFixed(0).padStart(5)} ms  module ${web.toFixed(0).padStart(5)} ms CPU  ratio ${ratio.toFixed(1)}${target}`);
}
const wasm = readFileSync(join(dirname(modelPath), 'calido.wasm'));
const js = readFileSync(modelPath);
const gzipped = gzipSync(wasm, {level: 9}).length + gzipSync(js, {level: 9}).length;
const fits = gzipped <= 100 * 1024;
missed ||= !fits;
console.log(`module size: calido.wasm ${wasm.length} B, model.js ${js.length} B; gzipped together ${gzipped} B`
            + ` (target <= 102400 B: ${fits ? 'met' : 'MISSED'})`);
process.exit(missed ? 1 : 0);

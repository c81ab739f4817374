// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the run, the kept runs and the opened files, drawn by uPlot. Every series is
// indexed by the minute of its run, so all share one time axis; a series shorter than the
// axis, or with holes, simply has no points there (uPlot skips undefined values).
import uPlot from '../lib/uPlot.esm.js';
import { Axes, Curves, curveOf } from './curves.js';
import { Fastest } from './engine.js';
import { fixed, t, texts } from './i18n.js';

const RedrawMilliseconds = 250;
const FastestRedrawMilliseconds = 1000;
const KeptAlpha = 'a0';

export class Chart extends EventTarget {
    constructor(engine, recorder, rules, thermostatBand) {
        super();
        this.engine = engine;
        this.rules = rules;
        this.recorder = recorder;
        this.thermostatBand = thermostatBand;
        this.holder = document.getElementById('chart');
        this.summary = document.getElementById('chart-summary');
        this.shown = new Set();
        this.overlays = [];
        this.zoomed = false;
        this.lastDrawn = 0;
        this.pending = null;
        this.hours = new Float64Array(0);
        this.plot = null;
        new ResizeObserver(() => this.resize()).observe(this.holder);
        document.getElementById('reset-zoom').addEventListener('click', () => this.resetZoom());
        engine.addEventListener('state', () => this.requestDraw());
        engine.addEventListener('restarted', () => {
            this.zoomed = false;
            this.draw();
        });
    }

    setCurves(names) {
        this.shown = new Set(names);
        this.rebuild();
        this.dispatchEvent(new Event('curves'));
    }

    // A finished run or a file drawn beside the live run: {label, length, columns: {name: values}}.
    addOverlay(overlay) {
        this.overlays.push(overlay);
        this.rebuild();
    }

    curveLabel(name) {
        if (name === 'setpoint')
            return t('setpointLine');
        if (name === 'outside')
            return t('outsideLine');
        return texts().curveNames[name];
    }

    // The series of one run: its shown curves in their colours and styles.
    seriesOf(label, kept) {
        return Curves.filter(curve => this.shown.has(curve.name)).map(curve => ({
            label: `${label}: ${this.curveLabel(curve.name)}`,
            scale: curve.axis,
            stroke: kept ? curve.colour + KeptAlpha : curve.colour,
            width: kept ? curve.width * 0.75 : curve.width,
            dash: kept && curve.dash.length === 0 ? [4, 2] : curve.dash,
            spanGaps: true,
            points: { show: false },
            value: (u, value) => (value == null ? '–' : fixed(value, curve.axis === 'energy' ? 2 : 1)),
            curve: curve.name,
        }));
    }

    axes() {
        const used = new Set([...this.shown].map(name => curveOf(name).axis));
        const number = decimals => (u, values) => values.map(value => fixed(value, decimals));
        const axes = [{
            label: `${t('time')} (${t('hours')})`,
            values: (u, values) => values.map(value => fixed(value, value % 1 === 0 ? 0 : 1)),
        }];
        for (const axis of Axes.filter(axis => used.has(axis.name))) {
            axes.push({
                scale: axis.name, side: axis.side, stroke: axis.colour, label: texts().axisTitles[axis.name],
                grid: { show: axis.name === 'temperature' }, ticks: { stroke: axis.colour },
                values: number(axis.name === 'energy' ? 2 : 1), size: 60,
            });
        }
        return axes;
    }

    options() {
        const series = [{ label: `${t('time')} (${t('hours')})`, value: (u, value) => (value == null ? '–' : fixed(value, 2)) }];
        series.push(...this.seriesOf(t('thisRun'), false));
        for (const overlay of this.overlays)
            series.push(...this.seriesOf(overlay.label, true));
        const scales = { x: { time: false } };
        for (const axis of Axes)
            scales[axis.name] = { auto: true };
        return {
            ...this.size(), series, scales, axes: this.axes(),
            legend: { live: true }, cursor: { drag: { x: true, y: false } },
            hooks: {
                setSelect: [() => { this.zoomed = true; }],
                drawAxes: [u => this.drawBand(u)],
                draw: [u => this.drawChanges(u)],
            },
        };
    }

    rebuild() {
        this.plot?.destroy();
        this.plot = new uPlot(this.options(), this.data(), this.holder);
        this.plot.root.setAttribute('aria-hidden', 'true');
        this.plot.over.addEventListener('dblclick', () => this.resetZoom());
        this.showSummary();
    }

    data() {
        const length = Math.max(this.recorder.length, ...this.overlays.map(overlay => overlay.length));
        if (this.hours.length < length) {
            this.hours = new Float64Array(Math.max(length, this.hours.length * 2, 2048));
            for (let i = 0; i < this.hours.length; ++i)
                this.hours[i] = i / 60;
        }
        const data = [this.hours.subarray(0, length)];
        const names = Curves.filter(curve => this.shown.has(curve.name)).map(curve => curve.name);
        data.push(...names.map(name => this.recorder.view(name)));
        for (const overlay of this.overlays)
            data.push(...names.map(name => overlay.columns[name] ?? []));
        return data;
    }

    // At once when the last drawing is old enough, so it shares the run's frame; otherwise
    // when it is old enough, which also draws the last minutes after a pause.
    requestDraw() {
        if (this.pending !== null)
            return;
        // At the fastest speed a drawing of the whole run costs more than the minutes between
        // two: once a second shows it growing and leaves the time to the run.
        const fastest = this.engine.running && this.engine.speed === Fastest;
        const every = fastest ? FastestRedrawMilliseconds : RedrawMilliseconds;
        const wait = this.lastDrawn + every - performance.now();
        // The run's timer fires a little early or late: a drawing nearly due goes with it.
        if (wait <= every / 5) {
            this.draw();
            return;
        }
        this.pending = setTimeout(() => {
            this.pending = null;
            this.draw();
        }, wait);
    }

    draw() {
        if (!this.plot)
            return;
        this.lastDrawn = performance.now();
        this.plot.setData(this.data(), !this.zoomed);
        this.showSummary();
    }

    resetZoom() {
        this.zoomed = false;
        this.draw();
    }

    // Half as high as wide, within what a phone and a projector can show.
    size() {
        const width = Math.max(280, this.holder.clientWidth);
        return { width, height: Math.round(Math.min(560, Math.max(240, width * 0.5))) };
    }

    resize() {
        if (this.plot && this.holder.clientWidth > 0)
            this.plot.setSize(this.size());
    }

    // The thermostat's band around the setpoint, under the curves.
    drawBand(u) {
        if (!this.shown.has('setpoint') || !u.scales.temperature || this.recorder.length === 0)
            return;
        const setpoint = this.recorder.view('setpoint');
        const context = u.ctx;
        const step = Math.max(1, Math.floor(setpoint.length / u.bbox.width));
        context.save();
        context.fillStyle = '#cc79a733';
        context.beginPath();
        for (let i = 0; i < setpoint.length; i += step)
            context.lineTo(u.valToPos(i / 60, 'x', true), u.valToPos(setpoint[i] + this.thermostatBand, 'temperature', true));
        for (let i = setpoint.length - 1; i >= 0; i -= step)
            context.lineTo(u.valToPos(i / 60, 'x', true), u.valToPos(setpoint[i] - this.thermostatBand, 'temperature', true));
        context.closePath();
        context.fill();
        context.restore();
    }

    // The scenario's changes as marks on the time axis with their text.
    drawChanges(u) {
        const context = u.ctx;
        context.save();
        context.fillStyle = context.strokeStyle = '#009e73';
        context.font = `${Math.round(12 * devicePixelRatio)}px sans-serif`;
        const top = u.bbox.top;
        for (const change of this.recorder.changes) {
            const x = u.valToPos(change.minute / 60, 'x', true);
            if (x < u.bbox.left || x > u.bbox.left + u.bbox.width)
                continue;
            context.beginPath();
            context.moveTo(x, top);
            context.lineTo(x - 6, top + 10);
            context.lineTo(x + 6, top + 10);
            context.fill();
            context.fillText(this.changeText(change), x + 8, top + 10);
        }
        context.restore();
    }

    // "Sun on", "Outside 5 °C": the control and its new value as the inputs show them.
    changeText(change) {
        const names = { setpoint: 'setpoint', outside: 'outside', 'u-value': 'uValue', heating: 'heating', sun: 'sun' };
        const name = t(names[change.input]);
        if (change.input === 'heating' || change.input === 'sun')
            return `${name} ${change.position !== 0 ? t('on') : t('off')}`;
        const rule = this.rules.find(input => input.name === change.input);
        const decimals = rule.positionsPerUnit === 1 ? 0 : 1;
        return `${name} ${fixed(change.position / rule.positionsPerUnit, decimals)} ${rule.shownUnit}`;
    }

    showSummary() {
        const length = this.recorder.length;
        if (length < 2) {
            this.summary.textContent = t('chartEmpty');
            return;
        }
        const room = this.recorder.view('room');
        let lowest = room[0];
        let highest = room[0];
        for (const value of room) {
            lowest = Math.min(lowest, value);
            highest = Math.max(highest, value);
        }
        const energy = this.recorder.view('energy');
        this.summary.textContent = t('chartSummary', this.engine.run.clock(), fixed(room[0], 1),
            fixed(room[length - 1], 1), fixed(lowest, 1), fixed(highest, 1), fixed(energy[length - 1], 2));
    }
}

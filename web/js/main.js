// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: the model, the run and every part of the page, wired as the lab wires
// its window.
import { loadModel } from '../model.js';
import { chooseLanguage, languages, setLanguage, t } from './i18n.js';
import { RunEngine } from './engine.js';
import { Recorder } from './recorder.js';
import { Controls } from './controls.js';
import { ReadoutPanel } from './readouts.js';
import { House } from './house.js';
import { Chart } from './chart.js';
import { DefaultCurves } from './curves.js';
import { Measurements } from './measurements.js';
import { Scenarios } from './scenarios.js';
import { Files } from './files.js';
import { Status, minuteOf } from './status.js';
import { loadSetting, saveSetting } from './settings.js';
import { CurveChoice } from './curve_choice.js';
import { listenToKeys } from './keys.js';

// The thermostat keeps the room this many K either side of the setpoint; the chart shades it.
const ThermostatBandHalfWidth = 0.2;

class Page {
    constructor(model) {
        this.engine = new RunEngine(model);
        this.recorder = new Recorder();
        this.engine.observers.push(this.recorder);
        this.kept = 0;
        this.status = new Status(this.engine);
        this.controls = new Controls(this.engine, model.inputs, {
            toggleRunning: () => this.toggleRunning(),
            resetAll: () => this.mayDiscardRun() && this.engine.resetAll(),
            keepRun: () => this.keepRun(),
            runUntil: text => this.runUntil(text),
        });
        this.readouts = new ReadoutPanel(this.engine, model);
        this.house = new House(this.engine, model);
        this.chart = new Chart(this.engine, this.recorder, model.inputs, ThermostatBandHalfWidth);
        this.curves = new CurveChoice(this.chart);
        this.measurements = new Measurements(this.engine);
        this.scenarios = new Scenarios(this.engine, this.chart, this.measurements, this);
        this.files = new Files(this.engine, this.chart, this);
        this.engine.addEventListener('restarted', () => { this.engine.saved = false; });
        this.engine.load('');
        this.chart.setCurves(DefaultCurves);
        this.makeLanguageChoice();
        this.makeTextSize();
        listenToKeys(this);
    }

    say(text) {
        this.status.say(text);
    }

    toggleRunning() {
        if (!this.engine.running && this.engine.finished) {
            if (window.confirm(t('startOver', this.engine.run.clock())))
                this.engine.resetAll();
            return;
        }
        this.engine.setRunning(!this.engine.running);
    }

    runUntil(text) {
        const minute = minuteOf(text);
        if (minute === null || !this.engine.runUntil(minute))
            this.say(t('runUntilBad'));
    }

    keepRun() {
        this.kept += 1;
        const copy = this.recorder.copy();
        const columns = {};
        for (const name of Object.keys(copy.columns))
            columns[name] = copy.view(name);
        this.chart.addOverlay({ label: t('keptRun', this.kept), length: copy.length, columns });
        this.say(t('kept', this.engine.run.clock()));
    }

    // A run of more than its first minute that was not saved is asked about before it goes.
    mayDiscardRun() {
        if (this.engine.minute === 0 || this.engine.saved)
            return true;
        return window.confirm(t('unsaved', this.engine.run.clock()));
    }

    makeLanguageChoice() {
        const choice = document.getElementById('language');
        for (const { code, name } of languages()) {
            const option = new Option(name, code);
            // Each language named in its own, and spoken so.
            option.lang = code;
            choice.append(option);
        }
        choice.value = document.documentElement.lang;
        choice.addEventListener('change', () => {
            setLanguage(choice.value, true);
            this.retext();
        });
    }

    makeTextSize() {
        const button = document.getElementById('larger-text');
        const apply = larger => {
            document.documentElement.classList.toggle('larger', larger);
            button.setAttribute('aria-checked', String(larger));
        };
        apply(loadSetting('largerText', 'false') === 'true');
        button.addEventListener('click', () => {
            const larger = button.getAttribute('aria-checked') !== 'true';
            apply(larger);
            saveSetting('largerText', larger);
        });
    }

    // Every text of the page in the chosen language.
    retext() {
        for (const element of document.querySelectorAll('[data-text]'))
            element.textContent = t(element.dataset.text);
        for (const element of document.querySelectorAll('[data-tip]'))
            element.title = t(element.dataset.tip);
        for (const element of document.querySelectorAll('[data-placeholder]'))
            element.placeholder = t(element.dataset.placeholder);
        document.title = t('title');
        this.controls.retext();
        this.readouts.retext();
        this.measurements.retext();
        this.scenarios.retext();
        this.files.retext();
        this.curves.retext();
        this.chart.rebuild();
        this.status.sayRun();
    }
}

async function start() {
    setLanguage(chooseLanguage(), false);
    let model;
    try {
        model = await loadModel();
    } catch (error) {
        document.getElementById('status').textContent = t('noModel', error.message);
        return;
    }
    const page = new Page(model);
    page.retext();
    page.say(t('paused'));
    await page.scenarios.loadWorksheets();
    if (location.hash)
        page.scenarios.openLink(location.hash);
    document.body.dataset.ready = 'true';
    // When a first run became possible, for the speed figures.
    performance.mark('calidometer-ready');
    if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
        navigator.serviceWorker.register('sw.js').catch(() => {});
    // The page's parts, for the browser's console and the tests.
    window.calidometer = page;
}

start();

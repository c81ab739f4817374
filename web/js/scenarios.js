// SPDX-License-Identifier: GPL-3.0-or-later
// Scenarios: the worksheets' in the sheets' order, files opened and saved, and the share
// link, whose address carries the scenario, the chart's curves and the table's times.
import { t, texts } from './i18n.js';
import { download } from './download.js';
import { Curves } from './curves.js';
import { Intervals } from './measurements.js';

export class Scenarios {
    constructor(engine, chart, measurements, page) {
        this.engine = engine;
        this.chart = chart;
        this.measurements = measurements;
        this.page = page;
        this.sheets = [];
        this.menu = document.getElementById('worksheet');
        this.menu.addEventListener('change', () => this.openWorksheet(Number(this.menu.value)));
        const picker = document.getElementById('scenario-file');
        document.getElementById('open-scenario').addEventListener('click', () => picker.click());
        picker.addEventListener('change', async () => {
            const file = picker.files[0];
            picker.value = '';
            if (file)
                this.open(await file.text(), file.name, file.name);
        });
        document.getElementById('save-scenario').addEventListener('click', () => this.save());
        document.getElementById('share').addEventListener('click', () => this.share());
    }

    // The worksheets' list with their titles, which the build reads from the scenario files.
    async loadWorksheets() {
        const answer = await fetch('scenarios/index.json');
        this.sheets = await answer.json();
        this.retext();
    }

    retext() {
        const chosen = this.menu.value;
        this.menu.replaceChildren(new Option(t('chooseWorksheet'), ''));
        this.sheets.forEach((sheet, index) => this.menu.append(new Option(this.titleOf(sheet), String(index))));
        this.menu.value = chosen;
    }

    titleOf(sheet) {
        return sheet.titles[texts().language] ?? sheet.title;
    }

    async openWorksheet(index) {
        const sheet = this.sheets[index];
        if (!sheet || !this.page.mayDiscardRun())
            return;
        const text = await (await fetch(`scenarios/${sheet.file}`)).text();
        this.open(text, this.titleOf(sheet), this.titleOf(sheet));
    }

    // A scenario from a worksheet, a file or a link; a bad one leaves the run as it was.
    open(text, name, title) {
        const check = this.engine.model.checkScenario(text);
        if (!check.ok) {
            this.page.say(t('badScenario', name, t('scenarioProblem', check.line, check.column, check.message)));
            return false;
        }
        this.engine.load(text);
        this.measurements.title = title;
        this.measurements.followScenario();
        this.measurements.rebuild();
        this.page.say(t('scenarioLoaded', name));
        return true;
    }

    save() {
        download(this.engine.run.scenarioText(), 'scenario.txt', 'text/plain');
        this.page.say(t('scenarioSaved', 'scenario.txt'));
    }

    // Everything after '#': a browser never sends it to the server. The set-up is the scenario
    // as loaded with the inputs as they stand now, the same for every student who opens it.
    link() {
        const interval = this.measurements.interval === null ? 'scenario' : String(this.measurements.interval);
        const run = this.engine.run;
        const settings = this.engine.model.inputs.map(input => `${input.name}:${run.position(input.name)}`);
        const fields = new URLSearchParams({
            scenario: this.engine.scenarioText,
            set: settings.join(','),
            curves: [...this.chart.shown].join(','),
            measure: interval,
            columns: this.measurements.columns.join(','),
        });
        return `${location.origin}${location.pathname}#${fields.toString()}`;
    }

    async share() {
        const address = this.link();
        history.replaceState(null, '', address);
        try {
            await navigator.clipboard.writeText(address);
            this.page.say(t('shareCopied'));
        } catch {
            // A browser that keeps the clipboard to itself still shows the link.
            this.page.say(t('shareInAddress'));
        }
    }

    // The set-up a link carries; false, with the reason said, when it cannot be used.
    openLink(hash) {
        const fields = new URLSearchParams(hash.replace(/^#/, ''));
        if (!fields.has('scenario'))
            return true;
        const problem = this.linkProblem(fields);
        if (problem) {
            this.page.say(t('badLink', problem));
            return false;
        }
        this.open(fields.get('scenario'), t('shareLink'), '');
        for (const [name, position] of this.settingsOf(fields))
            this.engine.set(name, position);
        if (fields.has('curves'))
            this.chart.setCurves(fields.get('curves').split(',').filter(Boolean));
        const measure = fields.get('measure');
        const interval = measure === null || measure === 'scenario' ? this.measurements.interval : Number(measure);
        const columns = fields.has('columns') ? fields.get('columns').split(',').filter(Boolean) : this.measurements.columns;
        this.measurements.setChoice(interval, columns);
        return true;
    }

    // "outside:1,sun:1" as [name, position] pairs; null when one is no input's or out of its range.
    settingsOf(fields) {
        const pairs = (fields.get('set') ?? '').split(',').filter(Boolean).map(pair => pair.split(':'));
        const inputs = this.engine.model.inputs;
        const fits = ([name, position]) => inputs.some(input => input.name === name
            && /^-?\d+$/.test(position ?? '') && position >= input.lowest && position <= input.highest);
        return pairs.every(fits) ? pairs.map(([name, position]) => [name, Number(position)]) : null;
    }

    linkProblem(fields) {
        const check = this.engine.model.checkScenario(fields.get('scenario'));
        if (!check.ok)
            return t('scenarioProblem', check.line, check.column, check.message);
        if (this.settingsOf(fields) === null)
            return t('linkSettings', fields.get('set'));
        const known = new Set(Curves.map(curve => curve.name));
        const curves = (fields.get('curves') ?? '').split(',').filter(Boolean);
        if (curves.some(name => !known.has(name)))
            return t('linkCurves', fields.get('curves'));
        const measure = fields.get('measure');
        if (measure !== null && measure !== 'scenario' && !Intervals.includes(Number(measure)))
            return t('linkMeasure', measure);
        const columns = (fields.get('columns') ?? '').split(',').filter(Boolean);
        if (columns.some(name => !(name in texts().columnTitles)))
            return t('linkMeasure', fields.get('columns'));
        return '';
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement table a worksheet asks for, filled as the run goes at every speed: a row
// at each interval or at the scenario's times, the readings as the readouts show them. A
// changed plan, column choice or language takes the rows of the run so far again from the
// model, so they are the rows the table would have taken.
import { decimalSeparator, t, texts } from './i18n.js';
import { download } from './download.js';

const ReadingNames = ['room', 'heating', 'loss', 'sun', 'energy', 'co2'];
// Minutes between rows; null: the scenario's times.
export const Intervals = [15, 60, 240, 1440, null];
export const DefaultColumns = ['room', 'energy', 'co2'];
const ShowMilliseconds = 1000;
const RowsShown = 500;

export class Measurements {
    constructor(engine) {
        this.engine = engine;
        this.columns = [...DefaultColumns];
        this.interval = 60;
        this.rows = [];
        this.title = '';
        this.table = document.getElementById('measurements');
        this.intervalChoice = document.getElementById('interval');
        this.columnBoxes = new Map();
        this.makeControls();
        document.getElementById('copy-table').addEventListener('click', () => this.copy());
        document.getElementById('save-csv').addEventListener('click', () => this.saveCsv());
        document.getElementById('print').addEventListener('click', () => this.print());
        this.shownAt = 0;
        this.shownFrom = 0;
        this.showAll = false;
        this.allButton = document.getElementById('all-rows');
        this.allButton.addEventListener('click', () => this.showAllRows());
        engine.observers.push(this);
        engine.addEventListener('state', () => this.show());
        engine.addEventListener('running', () => this.show());
    }

    makeControls() {
        for (const minutes of Intervals) {
            const option = document.createElement('option');
            option.value = minutes === null ? 'scenario' : String(minutes);
            this.intervalChoice.append(option);
        }
        this.intervalChoice.addEventListener('change', () => {
            const value = this.intervalChoice.value;
            this.interval = value === 'scenario' ? null : Number(value);
            this.rebuild();
        });
        const box = document.getElementById('columns');
        for (const name of ReadingNames) {
            const label = document.createElement('label');
            const input = document.createElement('input');
            input.type = 'checkbox';
            input.addEventListener('change', () => {
                this.columns = ReadingNames.filter(reading => this.columnBoxes.get(reading).input.checked);
                this.rebuild();
            });
            const text = document.createElement('span');
            label.append(input, text);
            box.append(label);
            this.columnBoxes.set(name, { input, text });
        }
    }

    retext() {
        [...this.intervalChoice.options].forEach((option, index) => {
            option.textContent = texts().intervals[index];
        });
        for (const [name, box] of this.columnBoxes)
            box.text.textContent = texts().columnTitles[name];
        this.rebuild();
    }

    plan() {
        if (this.interval !== null)
            return { every: this.interval, at: [], columns: this.columns };
        const named = this.scenarioPlan();
        return { every: named.every, at: named.at, columns: this.columns };
    }

    scenarioPlan() {
        return this.engine.model.measurePlan(this.engine.scenarioText);
    }

    // A scenario that names its times or columns sets the table up as its sheet asks.
    followScenario() {
        const named = this.scenarioPlan();
        const hasTimes = named.every !== null || named.at.length > 0;
        this.intervalChoice.querySelector('option[value="scenario"]').disabled = !hasTimes;
        this.interval = hasTimes ? null : 60;
        this.intervalChoice.value = hasTimes ? 'scenario' : '60';
        this.columns = named.columns.length > 0 ? [...named.columns] : [...DefaultColumns];
    }

    setChoice(interval, columns) {
        this.interval = interval;
        this.intervalChoice.value = interval === null ? 'scenario' : String(interval);
        this.columns = ReadingNames.filter(name => columns.includes(name));
        this.rebuild();
    }

    restart() {
        this.showAll = false;
        this.rebuild();
    }

    // The model takes the rows as it steps; only the new ones are asked for. They reach the
    // table at most once a second while the run goes: a year's table laid out anew at every
    // turn of the fastest speed would take more time than the run.
    take(rows, run) {
        this.rows.push(...run.measuredRows(this.rows.length));
    }

    // The table holds the latest rows; a year's thousands would take longer to lay out than
    // the run takes. All of them are a click away, and in the copy, the CSV and the print.
    show() {
        const now = performance.now();
        if (this.engine.running && now - this.shownAt < ShowMilliseconds)
            return;
        const body = this.table.tBodies[0];
        const first = this.showAll ? 0 : Math.max(0, this.rows.length - RowsShown);
        if (body.rows.length === this.rows.length - first && this.shownFrom === first)
            return;
        this.shownAt = now;
        const added = document.createDocumentFragment();
        const keep = this.shownFrom === first ? body.rows.length : 0;
        for (const row of this.rows.slice(first + keep))
            this.addRow(added, row);
        if (keep === 0)
            body.replaceChildren(added);
        else
            body.append(added);
        this.shownFrom = first;
        this.allButton.hidden = first === 0;
        this.allButton.textContent = t('allRows', this.rows.length);
    }

    showAllRows() {
        this.showAll = true;
        this.shownAt = 0;
        this.show();
    }

    rebuild() {
        for (const [name, box] of this.columnBoxes)
            box.input.checked = this.columns.includes(name);
        this.intervalChoice.value = this.interval === null ? 'scenario' : String(this.interval);
        const run = this.engine.run;
        run.measure(this.plan(), decimalSeparator());
        this.rows = run.measuredRows(0);
        const head = this.table.tHead;
        head.replaceChildren();
        const line = head.insertRow();
        for (const title of this.header()) {
            const cell = document.createElement('th');
            cell.scope = 'col';
            cell.textContent = title;
            line.append(cell);
        }
        this.table.tBodies[0].replaceChildren();
        this.shownFrom = 0;
        this.show();
    }

    addRow(parent, row) {
        const line = document.createElement('tr');
        for (const text of [row.clock, ...row.cells])
            line.insertCell().textContent = text;
        parent.append(line);
    }

    header() {
        return [t('timeColumn'), ...this.columns.map(name => texts().columnTitles[name])];
    }

    // The header and the rows, cells between `separator`, each line ended as spreadsheets expect.
    text(separator) {
        const lines = [this.header(), ...this.rows.map(row => [row.clock, ...row.cells])];
        return lines.map(cells => cells.join(separator) + '\r\n').join('');
    }

    async copy() {
        let said = t('copied');
        try {
            await navigator.clipboard.writeText(this.text('\t'));
        } catch {
            said = t('notCopied');
        }
        this.engine.dispatchEvent(new CustomEvent('notice', { detail: said }));
    }

    // The byte-order mark tells spreadsheets the file is UTF-8, so "°C" survives.
    saveCsv() {
        download(`\ufeff${this.text(';')}`, 'measurements.csv', 'text/csv');
    }

    print() {
        document.getElementById('print-title').textContent = this.title || t('measurements');
        const name = document.getElementById('student').value.trim();
        document.getElementById('print-name').textContent = `${t('nameLine')} ${name || '_______________________________'}`;
        window.print();
    }
}

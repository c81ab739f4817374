// SPDX-License-Identifier: GPL-3.0-or-later
// Files: the run saved as the simulator writes it, and record files and tables opened by
// the picker or dropped on the chart, read by the model's reader and drawn beside the run.
import { FILE_ROW_FIELDS } from '../model.js';
import { decimalSeparator, t, texts } from './i18n.js';
import { download } from './download.js';

const Formats = [['record', 'run.txt', 'text/plain'], ['table', 'run.csv', 'text/csv'], ['csv', 'run.csv', 'text/csv']];
// The reader's fields that the chart draws, by the chart's names, which are the same.
const FileCurves = ['room', 'energy', 'co2', 'heating', 'loss', 'sun'];

export class Files {
    constructor(engine, chart, page) {
        this.engine = engine;
        this.chart = chart;
        this.page = page;
        this.saveChoice = document.getElementById('save-run');
        this.saveChoice.addEventListener('change', () => {
            const chosen = Formats.find(([format]) => format === this.saveChoice.value);
            this.saveChoice.value = '';
            if (chosen)
                this.saveRun(...chosen);
        });
        const picker = document.getElementById('data-files');
        document.getElementById('open-files').addEventListener('click', () => picker.click());
        picker.addEventListener('change', async () => {
            const files = [...picker.files];
            picker.value = '';
            await this.openAll(files);
        });
        const target = document.getElementById('chart');
        target.addEventListener('dragover', event => {
            event.preventDefault();
            target.classList.add('dragging');
        });
        target.addEventListener('dragleave', () => target.classList.remove('dragging'));
        target.addEventListener('drop', async event => {
            event.preventDefault();
            target.classList.remove('dragging');
            await this.openAll([...event.dataTransfer.files]);
        });
    }

    retext() {
        this.saveChoice.replaceChildren(new Option(t('saveRun'), ''));
        for (const [format] of Formats)
            this.saveChoice.append(new Option(texts().saveRunFormats[format], format));
    }

    // Byte for byte what calidometer-sim writes for the run's scenario.
    saveRun(format, name, type) {
        download(this.engine.run.write(format, 1, decimalSeparator()), name, type);
        this.engine.saved = true;
        this.page.say(t('runSaved', name));
    }

    async openAll(files) {
        const said = [];
        for (const file of files)
            said.push(this.open(file.name, await file.arrayBuffer()));
        this.page.say(said.join(' '));
    }

    // What the lab says of a file: its rows, or why it draws none.
    open(name, bytes) {
        const reading = this.engine.model.readFile(bytes);
        if (reading.format === 'empty')
            return t('fileEmpty', name);
        if (reading.format === 'unknown')
            return t('fileUnknown', name, reading.unknownHeader);
        const overlay = overlayOf(name, reading.rows);
        const count = reading.rows.length / FILE_ROW_FIELDS.length;
        if (count > 0)
            this.chart.addOverlay(overlay);
        let said = count === 0 ? t('fileNoRows', name) : count === 1 ? t('fileOneRow', name) : t('fileRows', name, count);
        if (reading.malformedText)
            said += `, ${reading.malformedText}`;
        return said;
    }
}

// The file's rows on the chart's minute axis; between its rows the curves have no points.
function overlayOf(name, rows) {
    const width = FILE_ROW_FIELDS.length;
    const hoursAt = FILE_ROW_FIELDS.indexOf('hours');
    const columns = {};
    for (const curve of FileCurves)
        columns[curve] = [];
    let length = 0;
    for (let row = 0; row < rows.length; row += width) {
        const minute = Math.round(rows[row + hoursAt] * 60);
        for (const curve of FileCurves) {
            const value = rows[row + FILE_ROW_FIELDS.indexOf(curve)];
            if (!Number.isNaN(value))
                columns[curve][minute] = value;
        }
        length = Math.max(length, minute + 1);
    }
    return { label: name, length, columns };
}

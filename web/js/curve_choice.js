// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's curves chosen by check boxes: the defaults at first, the others on demand.
import { Curves } from './curves.js';

export class CurveChoice {
    constructor(chart) {
        this.chart = chart;
        this.boxes = new Map();
        const holder = document.getElementById('curves');
        for (const curve of Curves) {
            const label = document.createElement('label');
            const input = document.createElement('input');
            input.type = 'checkbox';
            input.addEventListener('change', () => {
                chart.setCurves(Curves.filter(item => this.boxes.get(item.name).input.checked).map(item => item.name));
            });
            const swatch = document.createElement('span');
            swatch.setAttribute('aria-hidden', 'true');
            swatch.style.cssText = `display:inline-block;width:1.6rem;border-top:3px ${curve.dash.length ? 'dashed' : 'solid'} ${curve.colour}`;
            const text = document.createElement('span');
            label.append(input, swatch, text);
            holder.append(label);
            this.boxes.set(curve.name, { input, text });
        }
        chart.addEventListener('curves', () => this.show());
    }

    show() {
        for (const [name, box] of this.boxes)
            box.input.checked = this.chart.shown.has(name);
    }

    retext() {
        for (const [name, box] of this.boxes)
            box.text.textContent = this.chart.curveLabel(name);
        this.show();
    }
}

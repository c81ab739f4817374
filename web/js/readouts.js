// SPDX-License-Identifier: GPL-3.0-or-later
// The readouts as the lab shows them, the frost warning and the heat balance with its numbers.
import { decimalSeparator, t } from './i18n.js';

// [caption key, model reading, unit]; the time is the run's clock.
const Readouts = [
    ['room', 'room', '°C'],
    ['heatingPower', 'heating', 'kW'],
    ['heatLoss', 'loss', 'kW'],
    ['solarGain', 'sun', 'kW'],
    ['time', null, 'h'],
    ['energy', 'energy', 'kWh'],
    ['co2', 'co2', null],
];

// The balance's bars share one scale in every run, the heater's greatest output.
const GreatestHeatingKW = 16;

export class ReadoutPanel {
    constructor(engine, model) {
        this.engine = engine;
        this.model = model;
        this.list = document.getElementById('readouts');
        this.frost = document.getElementById('frost');
        this.balance = document.getElementById('balance');
        this.rows = Readouts.map(([key, reading, unit]) => {
            const caption = document.createElement('dt');
            caption.id = `readout-${key}-caption`;
            const value = document.createElement('dd');
            value.id = `readout-${key}`;
            value.tabIndex = 0;
            value.setAttribute('aria-labelledby', `${caption.id} ${value.id}`);
            this.list.append(caption, value);
            return { key, reading, unit, caption, value };
        });
        this.bars = ['heatingIn', 'sunIn', 'lossOut'].map((key, index) => {
            const name = document.createElement('span');
            const track = document.createElement('div');
            track.className = 'track';
            const fill = document.createElement('div');
            fill.className = 'fill';
            fill.style.background = ['var(--heating)', 'var(--sun)', 'var(--loss)'][index];
            track.append(fill);
            const value = document.createElement('span');
            value.className = 'value';
            this.balance.append(name, track, value);
            return { key, name, fill, value };
        });
        this.frostShown = false;
        engine.addEventListener('state', () => this.show());
    }

    retext() {
        for (const row of this.rows)
            row.caption.textContent = t(row.key);
        for (const bar of this.bars)
            bar.name.textContent = t(bar.key);
        this.frostShown = false;
        this.frost.textContent = '';
        this.show();
    }

    readingText(reading, unit) {
        const digits = this.engine.run.reading(reading, decimalSeparator());
        return `${digits} ${unit ?? t('kgPerDay')}`;
    }

    trendText() {
        const trend = this.engine.run.trend;
        return trend === 'none' ? '' : ` ${t(trend)}`;
    }

    show() {
        const run = this.engine.run;
        for (const row of this.rows) {
            let text = row.reading === null ? `${run.clock()} ${row.unit}` : this.readingText(row.reading, row.unit);
            if (row.reading === 'room')
                text += this.trendText();
            if (row.value.textContent !== text)
                row.value.textContent = text;
        }
        this.showFrost(run.frost);
        this.showBalance();
    }

    // Said once as the room falls below the mark, gone as soon as it is above it again.
    showFrost(frost) {
        if (frost === this.frostShown)
            return;
        this.frostShown = frost;
        this.frost.textContent = frost ? t('frost', this.model.frostWarningBelow) : '';
    }

    showBalance() {
        const run = this.engine.run;
        const values = ['heating', 'sun', 'loss'].map(name => this.readingText(name, 'kW'));
        this.bars.forEach((bar, index) => {
            const kw = Math.abs(Number(run.reading(['heating', 'sun', 'loss'][index])));
            bar.fill.style.width = `${Math.min(100, kw / GreatestHeatingKW * 100)}%`;
            bar.value.textContent = values[index];
        });
        this.balance.setAttribute('aria-label', `${t('heatBalance')}: ${t('balanceText', ...values)}`);
    }
}

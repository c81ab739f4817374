// SPDX-License-Identifier: GPL-3.0-or-later
// A spin button of the model's positions: the value in the page's number format with its
// unit, for the eye and for a screen reader; arrow keys, Page keys, Home and End, and two
// buttons large enough for a finger.
import { fixed, t } from './i18n.js';

export class Spinner {
    constructor(rule, labelId, onChange) {
        this.rule = rule;
        this.position = rule.startPosition;
        this.onChange = onChange;
        this.element = document.createElement('div');
        this.element.className = 'spin';
        this.less = this.button('−', -1);
        this.value = document.createElement('div');
        this.value.className = 'spin-value';
        this.value.id = `${rule.name}-value`;
        this.value.tabIndex = 0;
        this.value.setAttribute('role', 'spinbutton');
        this.value.setAttribute('aria-labelledby', labelId);
        this.value.addEventListener('keydown', event => this.key(event));
        this.more = this.button('+', 1);
        this.element.append(this.less, this.value, this.more);
        this.show();
    }

    button(text, direction) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text;
        // The value itself is the control a screen reader works; the buttons are for pointers.
        button.tabIndex = -1;
        button.setAttribute('aria-hidden', 'true');
        button.addEventListener('click', () => this.moveTo(this.position + direction));
        return button;
    }

    key(event) {
        const steps = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1, PageUp: 10, PageDown: -10 };
        let target = null;
        if (event.key in steps)
            target = this.position + steps[event.key];
        else if (event.key === 'Home')
            target = this.rule.lowest;
        else if (event.key === 'End')
            target = this.rule.highest;
        if (target === null)
            return;
        event.preventDefault();
        this.moveTo(target);
    }

    moveTo(position) {
        const clamped = Math.min(this.rule.highest, Math.max(this.rule.lowest, position));
        if (clamped === this.position)
            return;
        this.position = clamped;
        this.show();
        this.onChange(clamped);
    }

    // From the run, when a scenario or a reset changed it: no change is reported back.
    setPosition(position) {
        if (position === this.position)
            return;
        this.position = position;
        this.show();
    }

    text(position) {
        return fixed(position / this.rule.positionsPerUnit, this.rule.positionsPerUnit === 1 ? 0 : 1);
    }

    show() {
        const shown = `${this.text(this.position)} ${this.rule.shownUnit}`;
        this.value.textContent = shown;
        this.value.setAttribute('aria-valuenow', String(this.position / this.rule.positionsPerUnit));
        this.value.setAttribute('aria-valuemin', String(this.rule.lowest / this.rule.positionsPerUnit));
        this.value.setAttribute('aria-valuemax', String(this.rule.highest / this.rule.positionsPerUnit));
        this.value.setAttribute('aria-valuetext', shown);
        this.less.disabled = this.position <= this.rule.lowest;
        this.more.disabled = this.position >= this.rule.highest;
    }

    // "Room setpoint: 15 to 25 °C in steps of 1", in the page's language.
    retitle(description) {
        const rule = this.rule;
        this.value.title = t('rangeTip', description, this.text(rule.lowest), this.text(rule.highest), rule.shownUnit,
                             this.text(1));
        this.show();
    }
}

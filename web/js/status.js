// SPDX-License-Identifier: GPL-3.0-or-later
// The status line: what the run did, said by a screen reader as a polite status.
import { t, texts } from './i18n.js';

export class Status {
    constructor(engine) {
        this.engine = engine;
        this.line = document.getElementById('status');
        engine.addEventListener('running', () => this.sayRun());
        engine.addEventListener('stepped', () => this.say(`${engine.run.clock()} h`));
        engine.addEventListener('notice', event => this.say(event.detail));
    }

    say(text) {
        this.line.textContent = text;
    }

    speedName() {
        return texts().speeds[this.engine.speed];
    }

    sayRun() {
        const engine = this.engine;
        const clock = engine.run.clock();
        if (engine.running && engine.pauseAt !== null)
            this.say(t('runningUntil', this.speedName(), clockOf(engine.pauseAt)));
        else if (engine.running)
            this.say(t('runningAt', this.speedName()));
        else if (engine.finished)
            this.say(t('ended', clock));
        else
            this.say(t('pausedAt', clock));
    }
}

// "24:00": minutes of the run as the Run until field takes them.
export function clockOf(minute) {
    return `${Math.floor(minute / 60)}:${String(minute % 60).padStart(2, '0')}`;
}

// "24:00" as minutes; null for anything else.
export function minuteOf(text) {
    const match = /^(\d{1,7}):([0-5]\d)$/.exec(text);
    return match ? Number(match[1]) * 60 + Number(match[2]) : null;
}

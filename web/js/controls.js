// SPDX-License-Identifier: GPL-3.0-or-later
// The run's controls as the lab has them: the spinners and switches of the model's inputs,
// Run/Pause, Step, the resets, Keep run, Run until and the speeds.
import { t, texts } from './i18n.js';
import { Spinner } from './spinner.js';

// The model's input names and their words in the page's texts.
const InputTexts = {
    setpoint: ['setpoint', 'setpointTip'],
    outside: ['outside', 'outsideTip'],
    'u-value': ['uValue', 'uValueTip'],
    heating: ['heating', null],
    sun: ['sun', null],
};

export class Controls {
    constructor(engine, rules, actions) {
        this.engine = engine;
        this.actions = actions;
        this.spinners = new Map();
        this.switches = new Map();
        this.labels = [];
        const inputs = document.getElementById('inputs');
        const switchRow = document.createElement('div');
        switchRow.className = 'switches';
        for (const rule of rules) {
            if (rule.isSwitch)
                switchRow.append(this.makeSwitch(rule));
            else
                inputs.append(this.makeSpinner(rule));
        }
        inputs.append(switchRow);
        this.runButton = document.getElementById('run');
        this.runButton.addEventListener('click', () => actions.toggleRunning());
        document.getElementById('step').addEventListener('click', () => engine.stepOnce());
        document.getElementById('reset-counters').addEventListener('click', () => engine.resetCounters());
        document.getElementById('reset-all').addEventListener('click', () => actions.resetAll());
        document.getElementById('keep-run').addEventListener('click', () => actions.keepRun());
        document.getElementById('until-form').addEventListener('submit', event => {
            event.preventDefault();
            actions.runUntil(document.getElementById('until').value.trim());
        });
        this.makeSpeeds();
        engine.addEventListener('running', () => this.showRunning());
        engine.addEventListener('speed', () => this.showSpeed());
        engine.addEventListener('restarted', () => this.showInputs());
        engine.addEventListener('state', () => this.showInputs());
    }

    makeSpinner(rule) {
        const row = document.createElement('div');
        row.className = 'input-row';
        const label = document.createElement('span');
        label.id = `${rule.name}-label`;
        this.labels.push([label, InputTexts[rule.name][0]]);
        const spinner = new Spinner(rule, label.id, position => this.engine.set(rule.name, position));
        this.spinners.set(rule.name, spinner);
        row.append(label, spinner.element);
        return row;
    }

    makeSwitch(rule) {
        const button = document.createElement('button');
        button.type = 'button';
        button.id = `${rule.name}-switch`;
        button.setAttribute('role', 'switch');
        button.addEventListener('click', () => {
            const on = button.getAttribute('aria-checked') !== 'true';
            button.setAttribute('aria-checked', String(on));
            this.engine.set(rule.name, on ? 1 : 0);
        });
        this.labels.push([button, InputTexts[rule.name][0]]);
        this.switches.set(rule.name, button);
        return button;
    }

    makeSpeeds() {
        const box = document.getElementById('speeds');
        this.speedInputs = [];
        this.speedLabels = [];
        for (let speed = 0; speed < 5; ++speed) {
            const label = document.createElement('label');
            const input = document.createElement('input');
            input.type = 'radio';
            input.name = 'speed';
            input.value = String(speed);
            input.addEventListener('change', () => this.engine.setSpeed(speed));
            const text = document.createElement('span');
            label.append(input, text);
            box.append(label);
            this.speedInputs.push(input);
            this.speedLabels.push(label);
        }
        this.showSpeed();
    }

    retext() {
        for (const [element, key] of this.labels)
            element.textContent = t(key);
        for (const [name, spinner] of this.spinners)
            spinner.retitle(t(InputTexts[name][1]));
        this.speedLabels.forEach((label, speed) => {
            label.lastChild.textContent = texts().speeds[speed];
            label.title = texts().speedTips[speed];
        });
        this.showRunning();
    }

    showRunning() {
        const running = this.engine.running;
        this.runButton.textContent = running ? t('pause') : t('run');
        this.runButton.setAttribute('aria-pressed', String(running));
    }

    showSpeed() {
        this.speedInputs[this.engine.speed].checked = true;
    }

    showInputs() {
        const run = this.engine.run;
        for (const [name, spinner] of this.spinners)
            spinner.setPosition(run.position(name));
        for (const [name, button] of this.switches)
            button.setAttribute('aria-checked', String(run.position(name) !== 0));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The house in its scene, drawn from the model's readings: the heating burning while it
// delivers power, the sun while it shines, heat leaving through walls and roof in arrows as
// wide as the loss, and frost on the windows below the frost mark.
import { decimalSeparator, t } from './i18n.js';

const Svg = 'http://www.w3.org/2000/svg';
// The loss at which the arrows are widest: the heater's greatest output.
const GreatestLossKW = 16;

const Scene = `
<svg viewBox="0 0 400 250" xmlns="${Svg}" aria-hidden="true" focusable="false">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7db9e8"/><stop offset="1" stop-color="#d8ecfa"/>
    </linearGradient>
  </defs>
  <rect id="sky-back" width="400" height="250" fill="url(#sky)"/>
  <g id="sun-disc" transform="translate(330 55)">
    <circle r="26" fill="#f7c600"/>
    <g stroke="#f7c600" stroke-width="4" stroke-linecap="round">
      <line x1="0" y1="-34" x2="0" y2="-44"/><line x1="0" y1="34" x2="0" y2="44"/>
      <line x1="-34" y1="0" x2="-44" y2="0"/><line x1="34" y1="0" x2="44" y2="0"/>
      <line x1="24" y1="24" x2="31" y2="31"/><line x1="-24" y1="-24" x2="-31" y2="-31"/>
      <line x1="24" y1="-24" x2="31" y2="-31"/><line x1="-24" y1="24" x2="-31" y2="31"/>
    </g>
  </g>
  <g id="sun-rays" stroke="#f7c600" stroke-width="3" stroke-dasharray="6 5">
    <line x1="300" y1="80" x2="240" y2="125"/><line x1="310" y1="90" x2="262" y2="150"/>
  </g>
  <rect y="195" width="400" height="55" fill="#6fae4a"/>
  <path d="M0 200 Q 60 188 120 198 T 250 196 T 400 198 V 250 H 0 Z" fill="#5f9c3d"/>
  <rect x="140" y="40" width="18" height="50" fill="#8c3b2b"/>
  <g id="smoke" fill="#9aa3ad" opacity=".8">
    <circle cx="149" cy="30" r="7"/><circle cx="156" cy="17" r="9"/><circle cx="166" cy="4" r="11"/>
  </g>
  <polygon points="105,110 200,45 295,110" fill="#a8432f" stroke="#6d2a1e" stroke-width="2"/>
  <rect x="120" y="110" width="160" height="90" fill="#f1e3c8" stroke="#6d2a1e" stroke-width="2"/>
  <g id="windows" fill="#cfe8ff" stroke="#6d2a1e" stroke-width="2">
    <rect x="135" y="125" width="40" height="32"/><rect x="225" y="125" width="40" height="32"/>
  </g>
  <g id="frost-glass" fill="none" stroke="#fff" stroke-width="1.6" stroke-linecap="round">
    <path d="M145 141 h20 M155 131 v20 M148 134 l14 14 M162 134 l-14 14"/>
    <path d="M235 141 h20 M245 131 v20 M238 134 l14 14 M252 134 l-14 14"/>
  </g>
  <rect x="185" y="150" width="30" height="50" fill="#7a4a2a"/>
  <g id="stove" transform="translate(200 188)">
    <path id="flame" d="M0 -22 C 8 -12 10 -6 6 0 H -6 C -10 -6 -8 -12 0 -22 Z" fill="#ff7a00" stroke="#d55e00"/>
  </g>
  <g id="loss-arrows" fill="#0072b2">
    <path id="loss-left" d="M118 150 L 70 150"/>
    <path id="loss-right" d="M282 150 L 330 150"/>
    <path id="loss-roof" d="M200 42 L 200 2"/>
  </g>
  <g id="frost-sign" transform="translate(20 20)">
    <rect width="120" height="34" rx="6" fill="#b3261e"/>
    <text x="60" y="23" fill="#fff" font-size="16" font-weight="bold" text-anchor="middle">❄ 3 °C</text>
  </g>
</svg>`;

export class House {
    constructor(engine, model) {
        this.engine = engine;
        this.holder = document.getElementById('house');
        this.holder.setAttribute('role', 'img');
        this.holder.innerHTML = Scene;
        const part = id => this.holder.querySelector(`#${id}`);
        this.parts = {
            sun: part('sun-disc'), rays: part('sun-rays'), smoke: part('smoke'), flame: part('stove'),
            frostGlass: part('frost-glass'), frostSign: part('frost-sign'), arrows: part('loss-arrows'),
            windows: part('windows'), sky: part('sky-back'),
        };
        this.parts.frostSign.querySelector('text').textContent = `❄ < ${model.frostWarningBelow} °C`;
        this.arrowHeads();
        engine.addEventListener('state', () => this.show());
    }

    // Each loss path gets a head; the stroke width then carries the loss.
    arrowHeads() {
        for (const path of this.parts.arrows.querySelectorAll('path')) {
            path.setAttribute('stroke', '#0072b2');
            path.setAttribute('marker-end', 'url(#loss-head)');
        }
        const defs = this.holder.querySelector('defs');
        const marker = document.createElementNS(Svg, 'marker');
        for (const [name, value] of Object.entries({ id: 'loss-head', viewBox: '0 0 10 10', refX: '5', refY: '5',
            markerWidth: '3', markerHeight: '3', orient: 'auto-start-reverse' }))
            marker.setAttribute(name, value);
        const head = document.createElementNS(Svg, 'path');
        head.setAttribute('d', 'M0 0 L10 5 L0 10 Z');
        head.setAttribute('fill', '#0072b2');
        marker.append(head);
        defs.append(marker);
    }

    show() {
        const run = this.engine.run;
        const heating = Number(run.reading('heating'));
        const sun = Number(run.reading('sun'));
        const loss = Number(run.reading('loss'));
        const frost = run.frost;
        const visible = (element, shown) => element.setAttribute('visibility', shown ? 'visible' : 'hidden');
        visible(this.parts.flame, heating > 0);
        visible(this.parts.smoke, heating > 0);
        visible(this.parts.sun, sun > 0);
        visible(this.parts.rays, sun > 0);
        visible(this.parts.frostGlass, frost);
        visible(this.parts.frostSign, frost);
        this.parts.sky.setAttribute('opacity', sun > 0 ? '1' : '0.65');
        // Heat flowing in from a warmer outside turns the arrows round.
        const width = Math.min(1, Math.abs(loss) / GreatestLossKW) * 14;
        this.parts.arrows.setAttribute('visibility', width > 0.05 ? 'visible' : 'hidden');
        for (const path of this.parts.arrows.querySelectorAll('path')) {
            path.setAttribute('stroke-width', String(Math.max(1.5, width)));
            path.setAttribute('marker-end', loss >= 0 ? 'url(#loss-head)' : '');
            path.setAttribute('marker-start', loss < 0 ? 'url(#loss-head)' : '');
        }
        this.holder.setAttribute('aria-label', t('houseText', run.clock(),
            heating > 0 ? t('on') : t('off'), sun > 0 ? t('on') : t('off'),
            `${run.reading('loss', decimalSeparator())} kW`));
    }
}

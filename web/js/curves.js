// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's curves: each quantity with its colour, its line style and its axis, so that
// curves stay apart in colour and in pattern on a projector and in a black-and-white print.
// The colours are Okabe and Ito's, told apart with the common colour blindnesses.
export const Curves = [
    { name: 'room', axis: 'temperature', colour: '#0072b2', dash: [], width: 2.5 },
    { name: 'setpoint', axis: 'temperature', colour: '#cc79a7', dash: [8, 4], width: 1.5 },
    { name: 'outside', axis: 'temperature', colour: '#56b4e9', dash: [2, 3], width: 1.5 },
    { name: 'energy', axis: 'energy', colour: '#d55e00', dash: [10, 5], width: 2 },
    { name: 'heating', axis: 'power', colour: '#009e73', dash: [2, 3], width: 2 },
    { name: 'loss', axis: 'power', colour: '#8c6800', dash: [10, 3, 2, 3, 2, 3], width: 2 },
    { name: 'sun', axis: 'power', colour: '#e69f00', dash: [6, 2, 1, 2, 1, 2], width: 2 },
    { name: 'co2', axis: 'co2', colour: '#000000', dash: [10, 4, 2, 4], width: 2 },
];

// The axes, each in the colour of its first curve; CO2 on the right with the other rates.
export const Axes = [
    { name: 'temperature', side: 3, colour: '#0072b2' },
    { name: 'energy', side: 1, colour: '#d55e00' },
    { name: 'power', side: 1, colour: '#009e73' },
    { name: 'co2', side: 1, colour: '#000000' },
];

// Shown at first: the room with the thermostat's band and the outside, and the energy.
export const DefaultCurves = ['room', 'setpoint', 'outside', 'energy'];

export function curveOf(name) {
    return Curves.find(curve => curve.name === name);
}

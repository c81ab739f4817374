// SPDX-License-Identifier: GPL-3.0-or-later
import en from '../i18n/en.js';
import de from '../i18n/de.js';
import { loadSetting, saveSetting } from './settings.js';

const Languages = { en, de };
let current = en;

// The saved choice first, then the browser's first language we have, then English.
export function chooseLanguage() {
    const saved = loadSetting('language', '');
    if (Languages[saved])
        return saved;
    for (const tag of navigator.languages ?? [navigator.language]) {
        const base = String(tag).toLowerCase().split('-')[0];
        if (Languages[base])
            return base;
    }
    return 'en';
}

export function setLanguage(code, remember) {
    current = Languages[code] ?? en;
    document.documentElement.lang = current.language;
    if (remember)
        saveSetting('language', current.language);
}

export function languages() {
    return Object.values(Languages).map(texts => ({ code: texts.language, name: texts.languageName }));
}

export function texts() {
    return current;
}

// "Scenario {0} loaded": the arguments in their places.
export function t(key, ...args) {
    const text = current[key];
    if (typeof text !== 'string')
        throw new Error(`no text "${key}"`);
    return text.replace(/\{(\d)\}/g, (_, index) => String(args[Number(index)]));
}

// The decimal separator follows the page's language, not the machine's.
export function decimalSeparator() {
    return current.language === 'de' ? ',' : '.';
}

export function fixed(value, decimals) {
    const text = Number(value).toFixed(decimals);
    return decimalSeparator() === ',' ? text.replace('.', ',') : text;
}

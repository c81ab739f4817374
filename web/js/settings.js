// SPDX-License-Identifier: GPL-3.0-or-later
// The page's settings, in this browser's local storage only. A browser that refuses storage
// (private mode, a policy) still runs the page, with the defaults.
const Prefix = 'calidometer.';

export function loadSetting(name, fallback) {
    try {
        const value = window.localStorage.getItem(Prefix + name);
        return value === null ? fallback : value;
    } catch {
        return fallback;
    }
}

export function saveSetting(name, value) {
    try {
        window.localStorage.setItem(Prefix + name, String(value));
    } catch {
        // Kept for this visit only.
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's keys: Space runs and pauses, the period steps one minute. On a button, a switch
// or a field the key is that control's own, as everywhere else; on a spin button, whose
// value Space cannot change, it runs and pauses too.
const OwnKeys = new Set(['BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'A', 'SUMMARY']);

export function listenToKeys(page) {
    document.addEventListener('keydown', event => {
        if (event.ctrlKey || event.altKey || event.metaKey || OwnKeys.has(event.target.tagName))
            return;
        if (event.key === ' ') {
            event.preventDefault();
            page.toggleRunning();
        } else if (event.key === '.') {
            event.preventDefault();
            page.engine.stepOnce();
        }
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's keys: Space runs and pauses, the period steps one minute. On a button, a switch
// or a field the key is that control's own, as everywhere else; on a spin button, whose
// value Space cannot change, and on the speeds, chosen by arrow keys, it runs and pauses too.
const OwnKeys = new Set(['BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'A', 'SUMMARY']);

export function listenToKeys(page) {
    document.addEventListener('keydown', event => {
        const own = OwnKeys.has(event.target.tagName) && event.target.type !== 'radio';
        if (event.ctrlKey || event.altKey || event.metaKey || own)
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

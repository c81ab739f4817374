// SPDX-License-Identifier: GPL-3.0-or-later
// Hands text to the browser as a file to save; nothing leaves the device.
export function download(text, name, type) {
    const blob = new Blob([text], { type: `${type};charset=utf-8` });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

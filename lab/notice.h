// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A line of text that a screen reader speaks when it appears, without the focus moving: a
// notification in the accessibility tree. Saying a text again shows it anew, so the same
// words are spoken again too.
class Notice : public QLabel {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent = nullptr);

    void say(const QString& text);
    void clear();
};

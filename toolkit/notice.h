// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace tk {

// A message beside a control that leaves the window alone: a tool-tip window that never
// takes the activation or the keyboard focus, so no activation handler runs and the
// user's input goes on where it was. It stays until the user clicks or presses a key, so a
// user who looked away still finds it.
class Notice : public QLabel {
public:
    explicit Notice(QWidget& anchor);

    // Shows the text to the right of the anchor, replacing any earlier one.
    void showText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget& m_anchor;
};

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"
#include "toolkit/handler.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace tk {

class Form;

// Multi-line text that wraps long lines and has no scroll bars.
class Memo : public QPlainTextEdit {
public:
    Memo(Form& form, QWidget* parent);

    void setLines(const QStringList& lines);
    QStringList lines() const;
    void setBackgroundColor(Color color);
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }
    // Hiding hands what lay beneath back to the form's repaint pass.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form& m_form;
    Handler m_onClick;
};

} // namespace tk

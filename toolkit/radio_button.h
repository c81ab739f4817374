// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/handler.h"

#include <QRadioButton>
#include <vector>

namespace tk {

class Form;
class RadioButton;

// All radio buttons of a form. Qt's auto-exclusivity is off: the group is ours, so the
// button that loses the mark runs its handler before the one that gains it. The group is one
// tab stop, its checked button: since moving the focus onto a button checks it, Tab must
// never land on another one, or leaving the group would change the run.
class RadioGroup {
public:
    void add(RadioButton* button) { m_buttons.push_back(button); }
    const std::vector<RadioButton*>& buttons() const { return m_buttons; }

private:
    std::vector<RadioButton*> m_buttons;
};

class RadioButton : public QRadioButton {
public:
    RadioButton(Form& form, RadioGroup& group, const QString& caption, QWidget* parent);

    bool hasCheckMark() const { return isChecked(); }
    // A change runs the handler once, after the new state is in place; checking clears
    // the mark of every other button of the group first. No change, no handler.
    void setCheckMark(bool checked);
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }

protected:
    void nextCheckState() override;
    void checkStateSet() override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Form& m_form;
    RadioGroup& m_group;
    Handler m_onClick;
};

} // namespace tk

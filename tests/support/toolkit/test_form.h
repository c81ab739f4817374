// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"
#include "toolkit/form.h"

#include <QSize>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small form with labels, a picture, child controls and timers, built from its own
// stored layout.
// Its handlers append to a log that outlives the form, so a test can assert which
// handlers ran, in which order, and what state each one saw.
class TestForm : public tk::Form {
public:
    static constexpr std::string_view className = "TTestForm";
    // What the paint handler fills the surface with before the first change.
    static constexpr tk::Color initialSceneColor = 0x00C0C0C0;
    // Image1's picture: wider than its control and shorter, its left columns transparent,
    // the rest opaque in one colour.
    static constexpr QSize pictureSize{24, 16};
    static constexpr int pictureClearColumns = 6;
    static constexpr tk::Color pictureColor = 0x0000A000;

    explicit TestForm(std::vector<std::string>& log);

    // The paint handler fills the whole surface with this colour (pen and brush alike).
    void setSceneColor(tk::Color color) { m_sceneColor = color; }
    // When set, Button1's handler throws std::runtime_error with this text.
    void setButtonError(std::string message) { m_buttonError = std::move(message); }

    void formCreate();
    void formActivate();
    void formDestroy();
    void paint();
    void label1Click();
    void label3Click();
    void image1Click();
    void button1Click();
    void upDown1Click();
    void radioButton1Click();
    void radioButton2Click();
    void radioButton3Click();
    void checkBox1Click();
    void memo1Click();
    void timer1Timer();
    void timer2Timer();

private:
    std::vector<std::string>& m_log;
    tk::Color m_sceneColor = initialSceneColor;
    std::string m_buttonError;
};

// Registers the stored layout of TestForm; the test program's main calls it once.
void registerTestForm();

// Lets queued repaint passes and window-system events run.
void settle();

// Shows the form and waits until the window system has shown it.
void showAndSettle(tk::Form& form);

// A fresh TestForm, shown, with what its start-up logged cleared away.
class ShownFormTest : public testing::Test {
protected:
    void SetUp() override;

    template <class T>
    T& control(std::string_view name)
    {
        return m_form->control<T>(name);
    }

    std::vector<std::string> m_log;
    tk::FormPtr<TestForm> m_form = tk::createForm<TestForm>(m_log);
};

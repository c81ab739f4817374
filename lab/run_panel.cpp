// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/run_panel.h"

#include "core/file_formats.h"
#include "core/model_step.h"
#include "core/number_format.h"
#include "core/readings.h"
#include "lab/balance_bars.h"
#include "lab/notice.h"
#include "lab/run_engine.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace {

std::size_t indexOf(Input input)
{
    return static_cast<std::size_t>(input);
}

QString inputLabel(Input input)
{
    switch (input) {
    case Input::Setpoint:
        return RunPanel::tr("&Setpoint");
    case Input::Outside:
        return RunPanel::tr("&Outside");
    case Input::UValue:
        return RunPanel::tr("&U-value");
    case Input::Heating:
        return RunPanel::tr("Heat&ing");
    case Input::Sun:
        return RunPanel::tr("Su&n");
    }
    return {};
}

QString inputDescription(Input input)
{
    switch (input) {
    case Input::Setpoint:
        return RunPanel::tr("Room setpoint");
    case Input::Outside:
        return RunPanel::tr("Outside temperature");
    case Input::UValue:
        return RunPanel::tr("U-value of the walls");
    case Input::Heating:
        return RunPanel::tr("Heating switch");
    case Input::Sun:
        return RunPanel::tr("Sun switch");
    }
    return {};
}

// "Room setpoint: 15 to 25 °C in steps of 1", in the user's language and number format.
QString inputTip(const InputRule& rule, char decimalSeparator)
{
    if (rule.isSwitch)
        return inputDescription(rule.input);
    const int decimals = rule.positionsPerUnit == 1 ? 0 : 1;
    const auto value = [&](int position) {
        return QString::fromStdString(formatFixed(inputValue(rule.input, position), decimals, decimalSeparator));
    };
    return RunPanel::tr("%1: %2 to %3 %4 in steps of %5")
        .arg(inputDescription(rule.input), value(rule.lowest), value(rule.highest),
             QString::fromUtf8(rule.shownUnit.data(), static_cast<qsizetype>(rule.shownUnit.size())), value(1));
}

// " °C": a unit as it follows a value.
QString suffix(std::string_view unit)
{
    return QLatin1Char(' ') + QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
}

} // namespace

RunPanel::RunPanel(RunEngine& engine, char decimalSeparator, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_decimalSeparator(decimalSeparator)
    , m_captions{tr("Room"), tr("Heating power"), tr("Heat loss"), tr("Solar gain"),
                 tr("Time"), tr("Energy"),        tr("CO2")}
    , m_run(new QPushButton(tr("&Run"), this))
    , m_step(new QPushButton(tr("S&tep one minute"), this))
    , m_speeds(new QButtonGroup(this))
    , m_resetCounters(new QPushButton(tr("Reset &counters"), this))
    , m_resetAll(new QPushButton(tr("Reset &all"), this))
    , m_keepRun(new QPushButton(tr("&Keep run"), this))
    , m_runUntil(new QLineEdit(this))
    , m_balance(new BalanceBars(this))
    , m_frost(new Notice(this))
{
    auto* inputs = new QGroupBox(tr("Inputs"), this);
    auto* inputForm = new QFormLayout(inputs);
    for (const InputRule& rule : inputRules()) {
        QWidget* control = inputControl(rule);
        m_inputs[indexOf(rule.input)] = control;
        if (rule.isSwitch)
            inputForm->addRow(control);
        else
            inputForm->addRow(inputLabel(rule.input), control);
    }

    auto* controls = new QGroupBox(tr("Run"), this);
    auto* controlGrid = new QVBoxLayout(controls);
    m_run->setCheckable(true);
    m_run->setToolTip(tr("Run or pause (Space)"));
    m_step->setToolTip(tr("One simulated minute (.)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(m_step);
    controlGrid->addLayout(buttons);
    auto* resets = new QHBoxLayout;
    resets->addWidget(m_resetCounters);
    resets->addWidget(m_resetAll);
    controlGrid->addLayout(resets);
    controlGrid->addWidget(m_keepRun);
    auto* until = new QHBoxLayout;
    auto* untilLabel = new QLabel(tr("Run unti&l"), controls);
    untilLabel->setBuddy(m_runUntil);
    m_runUntil->setPlaceholderText(tr("H:MM"));
    m_runUntil->setToolTip(tr("Type a time such as 24:00 and press Enter: the run goes on and pauses there"));
    m_runUntil->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,7}:[0-5][0-9]")), m_runUntil));
    connect(m_runUntil, &QLineEdit::returnPressed, this, &RunPanel::runUntil);
    until->addWidget(untilLabel);
    until->addWidget(m_runUntil);
    controlGrid->addLayout(until);

    auto* readouts = new QGroupBox(tr("Readouts"), this);
    auto* readoutForm = new QFormLayout(readouts);
    m_frost->setObjectName(QStringLiteral("frostWarning"));
    m_frost->setWordWrap(true);
    m_frost->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: #b3261e; font-weight: bold; padding: 4px; }"));
    readoutForm->addRow(m_frost);
    for (std::size_t i = 0; i < m_readouts.size(); ++i) {
        m_readouts[i] = new QLabel(readouts);
        m_readouts[i]->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        m_readouts[i]->setFocusPolicy(Qt::TabFocus);
        readoutForm->addRow(m_captions[i], m_readouts[i]);
        // The readout's name carries its caption with the value, so a screen reader that
        // also read the caption as its label would say it twice.
        qobject_cast<QLabel*>(readoutForm->labelForField(m_readouts[i]))->setBuddy(nullptr);
    }
    readoutForm->addRow(m_balance);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputs);
    layout->addWidget(controls);
    layout->addWidget(speedChoice());
    layout->addWidget(readouts);
    layout->addStretch();

    auto* space = new QShortcut(Qt::Key_Space, this, [this] { requestRunning(!m_engine.running()); });
    space->setContext(Qt::WindowShortcut);
    auto* period = new QShortcut(Qt::Key_Period, this, [this] { m_engine.stepOnce(); });
    period->setContext(Qt::WindowShortcut);
    // Toggled, not clicked: a screen reader's or switch access's Toggle action changes the
    // button's state without a click, and the run must follow it all the same.
    connect(m_run, &QPushButton::toggled, this, &RunPanel::requestRunning);
    connect(m_step, &QPushButton::clicked, &m_engine, &RunEngine::stepOnce);
    connect(m_speeds, &QButtonGroup::idClicked, this,
            [this](int speed) { m_engine.setSpeed(static_cast<Speed>(speed)); });
    connect(m_resetCounters, &QPushButton::clicked, &m_engine, &RunEngine::resetCounters);
    connect(m_resetAll, &QPushButton::clicked, this, &RunPanel::resetAllAsked);
    connect(&m_engine, &RunEngine::runningChanged, this, [this](bool running) {
        const QSignalBlocker quiet(m_run);
        m_run->setChecked(running);
        m_run->setText(running ? tr("&Pause") : tr("&Run"));
    });
    connect(&m_engine, &RunEngine::speedChanged, this,
            [this](Speed speed) { m_speeds->button(static_cast<int>(speed))->setChecked(true); });
    connect(&m_engine, &RunEngine::inputsChanged, this, &RunPanel::showInputs);
    connect(&m_engine, &RunEngine::stateChanged, this, &RunPanel::showReadouts);
    m_speeds->button(static_cast<int>(m_engine.speed()))->setChecked(true);
    // The speeds are chosen by arrow keys, so Space there runs and pauses as elsewhere.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QRadioButton*>(button))
            button->installEventFilter(this);
    }
    for (QDoubleSpinBox* spin : findChildren<QDoubleSpinBox*>())
        spin->installEventFilter(this);
    setTabOrder();
    showInputs();
    showReadouts();
}

// As they stand from top to bottom; the buttons made first would otherwise come first.
void RunPanel::setTabOrder()
{
    std::vector<QWidget*> order(m_inputs.begin(), m_inputs.end());
    order.insert(order.end(), {m_run, m_step});
    for (QAbstractButton* speed : m_speeds->buttons())
        order.push_back(speed);
    order.insert(order.end(), {m_resetCounters, m_resetAll, m_keepRun, m_runUntil});
    order.insert(order.end(), m_readouts.begin(), m_readouts.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Space on a focused switch or button is that control's own, as everywhere else; the run's
// Space works from the other controls. A spinner would take it as text and blank its value:
// there it runs and pauses too.
bool RunPanel::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space
        || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    if (qobject_cast<QDoubleSpinBox*>(watched))
        return true;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return false;
}

void RunPanel::runUntil()
{
    const auto minute = readClock(m_runUntil->text().toStdString());
    if (!minute || *minute <= m_engine.minute())
        return;
    m_engine.setPauseAt(*minute);
    requestRunning(true);
}

// A finished run does not start again by itself: the button stays up and whoever owns the
// run is asked.
void RunPanel::requestRunning(bool running)
{
    if (running && m_engine.finished()) {
        const QSignalBlocker quiet(m_run);
        m_run->setChecked(false);
        emit startOverAsked();
        return;
    }
    m_engine.setRunning(running);
    const QSignalBlocker quiet(m_run);
    m_run->setChecked(m_engine.running());
}

// Radio buttons rather than a combo box: a screen reader says each choice and its state as
// arrow keys move through them, which it does not for Qt's combo box.
QWidget* RunPanel::speedChoice()
{
    auto* box = new QGroupBox(tr("Spee&d"), this);
    auto* row = new QHBoxLayout(box);
    const std::array<std::pair<QString, QString>, 5> speeds{{
        {tr("×1"), tr("One simulated minute a second, as the window runs")},
        {tr("×10"), tr("Ten simulated minutes a second")},
        {tr("×60"), tr("One simulated hour a second")},
        {tr("×600"), tr("Ten simulated hours a second")},
        {tr("Fastest"), tr("As fast as the computer can")},
    }};
    for (std::size_t speed = 0; speed < speeds.size(); ++speed) {
        auto* button = new QRadioButton(speeds[speed].first, box);
        button->setToolTip(speeds[speed].second);
        m_speeds->addButton(button, static_cast<int>(speed));
        row->addWidget(button);
    }
    row->addStretch();
    return box;
}

QAbstractButton* RunPanel::speedButton(Speed speed) const
{
    return m_speeds->button(static_cast<int>(speed));
}

QDoubleSpinBox* RunPanel::spinner(Input input) const
{
    return qobject_cast<QDoubleSpinBox*>(m_inputs[indexOf(input)]);
}

QCheckBox* RunPanel::switchOf(Input input) const
{
    return qobject_cast<QCheckBox*>(m_inputs[indexOf(input)]);
}

QWidget* RunPanel::inputControl(const InputRule& rule)
{
    if (rule.isSwitch) {
        auto* box = new QCheckBox(inputLabel(rule.input), this);
        box->setToolTip(inputTip(rule, m_decimalSeparator));
        connect(box, &QCheckBox::toggled, this, [this, input = rule.input](bool on) {
            m_engine.setInput({input, on ? 1 : 0});
        });
        return box;
    }
    auto* spin = new QDoubleSpinBox(this);
    const double perUnit = rule.positionsPerUnit;
    spin->setDecimals(rule.positionsPerUnit > 1 ? 1 : 0);
    spin->setRange(rule.lowest / perUnit, rule.highest / perUnit);
    spin->setSingleStep(1 / perUnit);
    spin->setSuffix(suffix(rule.shownUnit));
    spin->setLocale(QLocale(m_decimalSeparator == ',' ? QLocale::German : QLocale::C));
    spin->setToolTip(inputTip(rule, m_decimalSeparator));
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, input = rule.input, perUnit](double value) {
        m_engine.setInput({input, static_cast<int>(std::lround(value * perUnit))});
    });
    return spin;
}

void RunPanel::showInputs()
{
    for (const InputRule& rule : inputRules()) {
        const int position = positionOf(m_engine.state(), rule.input);
        QWidget* control = m_inputs[indexOf(rule.input)];
        const QSignalBlocker quiet(control);
        if (rule.isSwitch)
            switchOf(rule.input)->setChecked(position != 0);
        else
            spinner(rule.input)->setValue(position / static_cast<double>(rule.positionsPerUnit));
    }
}

QString RunPanel::fixed(long double value, int decimals) const
{
    return QString::fromStdString(formatFixed(value, decimals, m_decimalSeparator));
}

// " ↑ rising": the trend as it follows the room's value; nothing before the first minute.
QString RunPanel::trendText(Trend trend)
{
    switch (trend) {
    case Trend::None:
        break;
    case Trend::Rising:
        return QLatin1Char(' ') + tr("↑ rising");
    case Trend::Steady:
        return QLatin1Char(' ') + tr("→ steady");
    case Trend::Falling:
        return QLatin1Char(' ') + tr("↓ falling");
    }
    return {};
}

// A reading as the readouts show it, "9.7 kg/day"; the one unit with a word in it is the
// user's language.
QString RunPanel::reading(const RoomState& state, Reading reading) const
{
    const QString unit = reading == Reading::Co2 ? QLatin1Char(' ') + tr("kg/day") : suffix(ruleOf(reading).unit);
    return QString::fromStdString(readingText(state, reading, m_decimalSeparator)) + unit;
}

// As the window's readouts, with the room's trend over the last minute and the clock as H:MM.
void RunPanel::showReadouts()
{
    const RoomState& state = m_engine.state();
    setReadout(Room, reading(state, Reading::Room) + trendText(m_engine.trend()));
    setReadout(Heating, reading(state, Reading::Heating));
    setReadout(Loss, reading(state, Reading::Loss));
    setReadout(Sun, reading(state, Reading::Sun));
    const auto clockMinute = static_cast<long>(state.SimHour * 60 + state.SimMinute);
    setReadout(Time, QString::fromStdString(clockText(clockMinute)) + QStringLiteral(" h"));
    setReadout(Energy, reading(state, Reading::Energy));
    setReadout(Co2, reading(state, Reading::Co2));
    showFrost(state.RoomTemp < FrostWarningBelow);
    m_balance->setBalance(static_cast<double>(state.HeatingPowerKW),
                          static_cast<double>(readingValue(state, Reading::Sun)), static_cast<double>(state.HeatLossKW),
                          m_decimalSeparator);
}

// Said once as the room falls below the mark, and gone as soon as it is above it again.
void RunPanel::showFrost(bool frost)
{
    if (frost && m_frost->isHidden())
        m_frost->say(tr("Frost warning: the room is below %1 °C").arg(fixed(FrostWarningBelow, 0)));
    else if (!frost && !m_frost->isHidden())
        m_frost->clear();
}

// The value is in the accessible name too, with a change event, so a screen reader says it.
void RunPanel::setReadout(Readout readout, const QString& text)
{
    QLabel* label = m_readouts[readout];
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleName(m_captions[readout] + QStringLiteral(": ") + text);
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/readings.h"
#include "lab/run_engine.h"

#include <QWidget>

#include <array>

class BalanceBars;
class Notice;
class QCheckBox;
class QAbstractButton;
class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The controls of the run and its readouts, in standard widgets: the three spinners with the
// window's ranges and steps, the two switches, Run/Pause (Space), Step (period), the speeds,
// the two resets, and the readouts in the window's number formats.
class RunPanel : public QWidget {
    Q_OBJECT
public:
    RunPanel(RunEngine& engine, char decimalSeparator, QWidget* parent = nullptr);

    QDoubleSpinBox* spinner(Input input) const;
    QCheckBox* switchOf(Input input) const;
    QPushButton* runButton() const { return m_run; }
    QPushButton* stepButton() const { return m_step; }
    QPushButton* resetCountersButton() const { return m_resetCounters; }
    QPushButton* resetAllButton() const { return m_resetAll; }
    QPushButton* keepRunButton() const { return m_keepRun; }
    // H:MM, Enter: runs until the run reaches that time.
    QLineEdit* runUntilField() const { return m_runUntil; }
    QAbstractButton* speedButton(Speed speed) const;
    QLabel* readout(int index) const { return m_readouts.at(static_cast<std::size_t>(index)); }
    // Shown, and spoken, while the room is below the frost mark.
    const Notice* frostWarning() const { return m_frost; }

    // The readouts, in their order.
    enum Readout { Room, Heating, Loss, Sun, Time, Energy, Co2, ReadoutCount };

signals:
    // Run was asked for at the end of the scenario's run.
    void startOverAsked();
    // Reset all was asked for; whoever owns the run decides whether its minutes may go.
    void resetAllAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* inputControl(const InputRule& rule);
    QWidget* speedChoice();
    void setTabOrder();
    void requestRunning(bool running);
    void runUntil();
    void showFrost(bool frost);
    void showInputs();
    void showReadouts();
    void setReadout(Readout readout, const QString& text);
    QString fixed(long double value, int decimals) const;
    static QString trendText(Trend trend);
    QString reading(const RoomState& state, Reading reading) const;

    RunEngine& m_engine;
    char m_decimalSeparator;
    std::array<QWidget*, 5> m_inputs{};
    std::array<QLabel*, ReadoutCount> m_readouts{};
    std::array<QString, ReadoutCount> m_captions;
    QPushButton* m_run;
    QPushButton* m_step;
    QButtonGroup* m_speeds;
    QPushButton* m_resetCounters;
    QPushButton* m_resetAll;
    QPushButton* m_keepRun;
    QLineEdit* m_runUntil;
    BalanceBars* m_balance;
    Notice* m_frost;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inputs.h"
#include "core/random_source.h"
#include "core/room_state.h"
#include "record/record_file.h"
#include "toolkit/check_box.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/notice.h"
#include "toolkit/picture.h"
#include "toolkit/push_button.h"
#include "toolkit/radio_button.h"
#include "toolkit/timer.h"
#include "toolkit/up_down.h"
#include "window/scene_animation.h"

#include <QGroupBox>
#include <QPointer>
#include <QString>

// Registers the stored layout of TForm1; must run before the first TForm1 is built.
void registerForm1Layout();

// The program's one window. Every control comes from the stored layout
// (form1_layout.cpp); the handlers are defined in files of this folder named after their subject.
class TForm1 : public tk::Form {
public:
    // decimalSeparator: the user's, read once at program start.
    explicit TForm1(char decimalSeparator);

    RoomState& state() { return m_state; }
    // Whether RECORD is writing rows into the record file now.
    bool recording() const { return m_recordFile.recording(); }
    SceneAnimation& animation() { return m_animation; }
    RandomSource& random() { return m_random; }

    // Window lifecycle (lifecycle.cpp)
    void FormCreate();

    // Simulation tick and run controls (simulation_tick.cpp, run_controls.cpp)
    void Timer2Timer();
    void UpDown1Click();
    void UpDown2Click();
    void UpDown3Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();

    // Scene painting, animations and switches (scene_painting.cpp, heat_loss_animation.cpp,
    // heating_animation.cpp, switches.cpp)
    void Aufbau();
    void Timer1Timer();
    void Timer4Timer();
    void Button5Click();
    void Label18Click();
    void Button4Click();
    void Label22Click();

    // Recording (recording.cpp)
    void CheckBox1Click();

    // Quit, help, memo and title (auxiliary_handlers.cpp)
    void Button3Click();
    void Label11Click();
    void Memo2onclick();
    void Timer5Timer();

    tk::Label& Label18;
    tk::Label& Label1;
    tk::Label& Label3;
    tk::Label& Label4;
    tk::Label& Label5;
    tk::Label& Label6;
    tk::Label& Label7;
    tk::Label& Label8;
    tk::Label& Label9;
    tk::Label& Label10;
    tk::Label& Label11;
    tk::Label& Label12;
    tk::Label& Label13;
    tk::Label& Label14;
    tk::Label& Label15;
    tk::Label& Label16;
    tk::Label& Label17;
    tk::Label& Label19;
    tk::Label& Label20;
    tk::Picture& Image1;
    tk::Picture& Image2;
    tk::Picture& Image3;
    tk::Picture& Image4;
    tk::Picture& Image5;
    tk::Picture& Image6;
    tk::Label& Label2;
    tk::Picture& Image7;
    tk::Label& Label21;
    tk::Label& Label22;
    tk::Label& Label23;
    tk::Label& Label25;
    tk::Label& Label26;
    tk::Picture& Image8;
    tk::Picture& Image9;
    tk::Label& Label27;
    tk::Picture& Image10;
    QGroupBox& GroupBox1;
    tk::PushButton& Button3;
    tk::PushButton& Button4;
    tk::UpDown& UpDown1;
    tk::UpDown& UpDown2;
    tk::UpDown& UpDown3;
    tk::PushButton& Button5;
    tk::RadioButton& RadioButton1;
    tk::RadioButton& RadioButton2;
    tk::RadioButton& RadioButton3;
    tk::Memo& Memo1;
    tk::Memo& Memo2;
    tk::CheckBox& CheckBox1;
    tk::Timer& Timer1;
    tk::Timer& Timer2;
    tk::Timer& Timer3;
    tk::Timer& Timer4;
    tk::Timer& Timer5;

    // The names the handlers use for the controls they work with.
    tk::Label& roomTemperature = Label1;
    tk::Label& co2Rate = Label2;
    tk::Label& solarGain = Label3;
    tk::Label& setpointReadout = Label5;
    tk::Label& outsideReadout = Label6;
    tk::Label& uValueReadout = Label7;
    tk::Label& heatingState = Label8;
    tk::Label& simulatedTime = Label15;
    tk::Label& energyUsed = Label16;
    tk::Label& heatingPower = Label19;
    tk::Label& heatLoss = Label20;
    tk::Label& frostWarning = Label21;
    tk::Picture& fallingArrow = Image8;
    tk::Picture& risingArrow = Image9;
    tk::UpDown& setpointSpinner = UpDown1;
    tk::UpDown& outsideSpinner = UpDown2;
    tk::UpDown& uValueSpinner = UpDown3;
    tk::RadioButton& startButton = RadioButton1;
    tk::RadioButton& stopButton = RadioButton2;
    tk::RadioButton& resetButton = RadioButton3;
    tk::CheckBox& recordBox = CheckBox1;

private:
    QString general(long double value) const;
    // Narrows the spinner to its input's range and gives the value of its position.
    long double spinnerValue(tk::UpDown& spinner, Input input);
    QString fixed(long double value, int decimals) const;
    void showEnergyLossAndPower();
    void showCo2();
    void drawSpeck();
    void drawSunDisc();
    void drawSunRays();
    void drawLeftLamp();
    void drawRightLamp();
    void paintChimneyOver();
    void writeRecordRow();
    void reportRecordFailure(const RecordFailure& failure);
    void showRunningTick(bool rowDue);
    // The state in words for screen readers, for what a sighted user sees in the scene.
    bool roomRising() const;
    QString roomInWords() const;
    void describeScene();
    void showSwitchStates();
    void addUValueTableKeys();
    void openUValueTableByKey();
    void closeUValueTableByKey();

    const char m_decimalSeparator;
    RoomState m_state;
    RecordFile m_recordFile;
    RandomSource m_random;
    SceneAnimation m_animation;
    const QString m_recordHint;
    const QString m_recordDescription;
    tk::Notice m_recordNotice;
    // Where the keyboard was before Alt+U opened the U-value table.
    QPointer<QWidget> m_focusBeforeTable;
};

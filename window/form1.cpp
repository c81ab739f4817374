// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include "core/number_format.h"

// Binds the window's control references to the controls of the stored layout, then sets up what
// depends on them. Each name has to match the layout's, and the type given has to fit the control.
// Members are initialised in the order form1.h declares them, whatever the order here: m_state has
// to stay declared before m_recordFile, and CheckBox1 before the three members that take its texts
// or the box itself. The hint and the description are const, so they keep the texts the box had at
// the start. general() and fixed() later use the separator stored here.
TForm1::TForm1(char decimalSeparator)
    : tk::Form("TForm1")
    , Label18(control<tk::Label>("Label18"))
    , Label1(control<tk::Label>("Label1"))
    , Label3(control<tk::Label>("Label3"))
    , Label4(control<tk::Label>("Label4"))
    , Label5(control<tk::Label>("Label5"))
    , Label6(control<tk::Label>("Label6"))
    , Label7(control<tk::Label>("Label7"))
    , Label8(control<tk::Label>("Label8"))
    , Label9(control<tk::Label>("Label9"))
    , Label10(control<tk::Label>("Label10"))
    , Label11(control<tk::Label>("Label11"))
    , Label12(control<tk::Label>("Label12"))
    , Label13(control<tk::Label>("Label13"))
    , Label14(control<tk::Label>("Label14"))
    , Label15(control<tk::Label>("Label15"))
    , Label16(control<tk::Label>("Label16"))
    , Label17(control<tk::Label>("Label17"))
    , Label19(control<tk::Label>("Label19"))
    , Label20(control<tk::Label>("Label20"))
    , Image1(control<tk::Picture>("Image1"))
    , Image2(control<tk::Picture>("Image2"))
    , Image3(control<tk::Picture>("Image3"))
    , Image4(control<tk::Picture>("Image4"))
    , Image5(control<tk::Picture>("Image5"))
    , Image6(control<tk::Picture>("Image6"))
    , Label2(control<tk::Label>("Label2"))
    , Image7(control<tk::Picture>("Image7"))
    , Label21(control<tk::Label>("Label21"))
    , Label22(control<tk::Label>("Label22"))
    , Label23(control<tk::Label>("Label23"))
    , Label25(control<tk::Label>("Label25"))
    , Label26(control<tk::Label>("Label26"))
    , Image8(control<tk::Picture>("Image8"))
    , Image9(control<tk::Picture>("Image9"))
    , Label27(control<tk::Label>("Label27"))
    , Image10(control<tk::Picture>("Image10"))
    , GroupBox1(control<QGroupBox>("GroupBox1"))
    , Button3(control<tk::PushButton>("Button3"))
    , Button4(control<tk::PushButton>("Button4"))
    , UpDown1(control<tk::UpDown>("UpDown1"))
    , UpDown2(control<tk::UpDown>("UpDown2"))
    , UpDown3(control<tk::UpDown>("UpDown3"))
    , Button5(control<tk::PushButton>("Button5"))
    , RadioButton1(control<tk::RadioButton>("RadioButton1"))
    , RadioButton2(control<tk::RadioButton>("RadioButton2"))
    , RadioButton3(control<tk::RadioButton>("RadioButton3"))
    , Memo1(control<tk::Memo>("Memo1"))
    , Memo2(control<tk::Memo>("Memo2"))
    , CheckBox1(control<tk::CheckBox>("CheckBox1"))
    , Timer1(control<tk::Timer>("Timer1"))
    , Timer2(control<tk::Timer>("Timer2"))
    , Timer3(control<tk::Timer>("Timer3"))
    , Timer4(control<tk::Timer>("Timer4"))
    , Timer5(control<tk::Timer>("Timer5"))
    , m_decimalSeparator(decimalSeparator)
    , m_recordFile(m_state, decimalSeparator)
    , m_recordHint(CheckBox1.toolTip())
    , m_recordDescription(CheckBox1.accessibleDescription())
    , m_recordNotice(CheckBox1)
{
    showSwitchStates();
    // Needs Memo2 bound already, as the Escape shortcut is made a child of it.
    addUValueTableKeys();
}

// Takes the core's formatter and the separator stored at the start, not Qt's locale, so a handler
// passes only the value.
QString TForm1::general(long double value) const
{
    return QString::fromStdString(formatGeneral(value, m_decimalSeparator));
}

// Like general(), but the caller sets the number of decimals, so a readout can keep its width
// behind the separator as the value changes.
QString TForm1::fixed(long double value, int decimals) const
{
    return QString::fromStdString(formatFixed(value, decimals, m_decimalSeparator));
}

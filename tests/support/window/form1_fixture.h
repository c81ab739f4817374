// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/form1.h"

#include <QDir>
#include <QPoint>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh main window built the way the program builds it, shown offscreen and painted
// once, in a temporary working directory (where "tl.txt" goes). Nothing here runs the
// event loop: tests call handlers directly and run repaint passes with repaintNow(), so
// the window's live timers cannot interleave.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the window with another decimal separator.
    void recreate(char decimalSeparator);

    TForm1& form() { return *m_form; }
    RoomState& state() { return m_form->state(); }
    // The surface pixel as 0x00BBGGRR, comparable with the colours handlers draw with.
    tk::Color pixel(int x, int y) const;
    // A left click at window coordinates, through Qt's event delivery and our hit-testing.
    void clickAt(QPoint point);
    QString workDir() const { return m_dir.path(); }
    // "tl.txt" in the working directory, and its bytes as they are on disk now.
    QString recordPath() const;
    QByteArray recordBytes() const;
    bool recordFileIsOpen() const;

private:
    void create(char decimalSeparator);

    QTemporaryDir m_dir;
    QString m_previousDir;
    tk::FormPtr<TForm1> m_form;
};

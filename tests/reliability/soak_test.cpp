// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/gui/modal_answerer.h"
#include "tests/support/reliability/record_rows.h"
#include "tests/support/reliability/room_invariants.h"
#include "tests/support/window/form1_fixture.h"

#include <QCoreApplication>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int soakTicks = 100'000;
// Every repaint pass runs Aufbau with its 1 ms sleep, so one pass per few hundred ticks.
constexpr int ticksPerRepaint = 300;
constexpr int warmUpTicks = 10'000;
// Growth allowed after the warm-up; some 100 KiB are seen. Qt keeps filling its caches (the
// style's pixmaps, glyphs) as new states and texts come up, and glibc keeps freed memory
// for reuse. A leak of 12 bytes a tick would exceed it over the 90,000 ticks measured.
constexpr long residentSlackBytes = 1 << 20;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed blocks in a quarantine of up to 256 MiB, so the resident size
// grows by design there; LeakSanitizer checks for leaks in that build instead.
constexpr bool residentSizeIsMeaningful = false;
#else
constexpr bool residentSizeIsMeaningful = true;
#endif

// Resident anonymous memory, where a leak would show: resident minus file-backed pages,
// which grow as code and fonts are first touched after the warm-up.
long privateResidentBytes()
{
    long size = 0;
    long resident = 0;
    long fileBacked = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    const bool read = std::fscanf(statm, "%ld %ld %ld", &size, &resident, &fileBacked) == 3;
    std::fclose(statm);
    return read ? (resident - fileBacked) * sysconf(_SC_PAGESIZE) : 0;
}

// The time field of the row written after `minutes` running minutes, a multiple of 30.
std::string hoursField(int minutes)
{
    return std::to_string(minutes / 60) + (minutes % 60 == 30 ? ".50" : ".00");
}

class SoakTest : public Form1Test {
protected:
    // What a user might do between two ticks: spinner clicks, a switch, a run control.
    // Returns whether the clock was reset.
    bool changeSomething()
    {
        switch (std::uniform_int_distribution(0, 8)(m_random)) {
        case 0:
            spinnerClick(form().UpDown1);
            return false;
        case 1:
            spinnerClick(form().UpDown2);
            return false;
        case 2:
            spinnerClick(form().UpDown3);
            return false;
        case 3:
            form().Button5.click();
            return false;
        case 4:
            form().Button4.click();
            return false;
        case 5:
            form().RadioButton1.setCheckMark(true);
            return false;
        case 6:
            form().RadioButton2.setCheckMark(true);
            return false;
        default:
            form().RadioButton3.setCheckMark(true);
            return true;
        }
    }

    bool drawChange() { return std::bernoulli_distribution(0.05)(m_random); }

private:
    // Clicked or held: a run of clicks one way, so that the parameters reach the ends of
    // their ranges, where the heater's power is clamped.
    void spinnerClick(tk::UpDown& upDown)
    {
        const bool up = std::bernoulli_distribution(0.5)(m_random);
        const int clicks = std::uniform_int_distribution(1, 40)(m_random);
        for (int click = 0; click < clicks; ++click)
            upDown.click(up ? tk::UpDownButton::Up : tk::UpDownButton::Down);
    }

    std::mt19937 m_random{20261217};
};

TEST_F(SoakTest, HundredThousandTicksKeepModelClockFileAndMemorySound)
{
    ModalAnswerer answerer(ModalAnswerer::randomly(0.0, 1));
    form().CheckBox1.setCheckMark(true);
    ASSERT_TRUE(form().recording());

    std::vector<std::string> expectedTimes{"0.00"};
    int minutes = 0; // running minutes since the start or the last reset, counted here
    long warmResident = 0;
    for (int tick = 1; tick <= soakTicks; ++tick) {
        if (drawChange() && changeSomething())
            minutes = 0;
        const bool running = !state().Stopped;
        form().Timer2Timer();
        if (running && ++minutes % 30 == 0)
            expectedTimes.push_back(hoursField(minutes));
        ASSERT_TRUE(roomIsSound(state())) << "after tick " << tick;
        ASSERT_EQ(state().SimHour * 60 + state().SimMinute, minutes) << "after tick " << tick;
        ASSERT_TRUE(form().recording()) << "after tick " << tick;
        if (tick % ticksPerRepaint == 0) {
            form().repaintNow();
            QCoreApplication::sendPostedEvents();
        }
        if (tick == warmUpTicks)
            warmResident = privateResidentBytes();
    }
    const long endResident = privateResidentBytes();

    form().CheckBox1.setCheckMark(false);
    EXPECT_TRUE(answerer.texts().isEmpty()) << answerer.texts().join(u'\n').toStdString();
    // The seed must have let the clock run long enough for many rows.
    ASSERT_GT(expectedTimes.size(), 1000U);
    const RecordRows rows = readRecordRows(recordBytes());
    ASSERT_EQ(rows.error, "");
    EXPECT_EQ(rows.times, expectedTimes);
    if (residentSizeIsMeaningful) {
        EXPECT_LE(endResident - warmResident, residentSlackBytes)
            << "resident " << warmResident << " bytes after the warm-up, " << endResident << " at the end";
    }
}

} // namespace

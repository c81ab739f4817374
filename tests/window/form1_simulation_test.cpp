// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window/form1_fixture.h"

#include "core/random_source.h"
#include "tests/support/case_name.h"
#include "tests/support/window/scene_palette.h"

#include <QImage>
#include <QPalette>
#include <QRect>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace {

using caseName::PrintTo;

class Form1SimulationTest : public Form1Test {
protected:
    // Calls the handler directly, so that each call is exactly one simulated minute. No waiting
    // for the timer's interval is needed, and it does not matter whether Timer2 is enabled.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            form().Timer2Timer();
    }

    QColor quitTextColour() { return form().Button3.palette().color(QPalette::ButtonText); }
};

TEST_F(Form1SimulationTest, FirstTickShowsCo2OfTheFirstStepThenZero)
{
    // These checks make the later ones meaningful: the text of the quit button is not red yet and
    // both arrows are visible, so the tick has to change the colour and hide one arrow.
    ASSERT_NE(quitTextColour(), tk::toQColor(tk::clRed));
    ASSERT_TRUE(form().Image8.isVisible());
    ASSERT_TRUE(form().Image9.isVisible());

    tick();
    // The first step divides by the start value of ElapsedHours, 0.000001 h:
    // 0.000001 * 24 / 0.000001 * 0.242 * 5/3 = 9.68 kg/day.
    EXPECT_EQ(form().Label2.caption(), QStringLiteral("CO2: 9.7 kg/day"));
    EXPECT_EQ(form().Label15.caption(), QStringLiteral("0:01 h"));
    // 20 - 1000 W / 72906 = 19.986
    EXPECT_EQ(form().Label1.caption(), QStringLiteral("20.0"));
    // The readout starts on clGray; the tick gives it the colour of the surrounding face.
    EXPECT_EQ(form().Label1.color(), tk::clBtnFace);
    EXPECT_EQ(form().Label5.caption(), QStringLiteral("20"));
    EXPECT_EQ(form().Label16.caption(), QStringLiteral("0.00 kWh"));
    EXPECT_EQ(form().Label20.caption(), QStringLiteral("1.0 kW"));
    EXPECT_EQ(form().Label19.caption(), QStringLiteral("0.0 kW"));
    // The room falls from 20 to 19.986, which the readout still rounds to 20.0. The arrow follows
    // the value itself and therefore already shows the falling side.
    EXPECT_TRUE(form().Image8.isVisible());
    EXPECT_FALSE(form().Image9.isVisible());
    EXPECT_EQ(quitTextColour(), tk::toQColor(tk::clRed));

    tick();
    // ElapsedHours is now one minute, 1/60 h, instead of the tiny start value. With no heating to
    // add energy the same formula gives 0.000001 * 24 * 60 * 0.242 * 5/3, about 0.0006, which
    // rounds to 0.0.
    EXPECT_EQ(form().Label2.caption(), QStringLiteral("CO2: 0.0 kg/day"));
    EXPECT_EQ(form().Label15.caption(), QStringLiteral("0:02 h"));
}

TEST_F(Form1SimulationTest, ReadoutsUseTheDecimalComma)
{
    recreate(',');
    tick();
    EXPECT_EQ(form().Label1.caption(), QStringLiteral("20,0"));
    EXPECT_EQ(form().Label16.caption(), QStringLiteral("0,00 kWh"));
    EXPECT_EQ(form().Label20.caption(), QStringLiteral("1,0 kW"));
    EXPECT_EQ(form().Label2.caption(), QStringLiteral("CO2: 9,7 kg/day"));
}

struct TrendCase {
    const char* name;
    bool sunOn;
    bool heatingOn;
    long double outsideTemp;
    int direction; // of the room temperature in the step: -1 falls, 0 stays, 1 rises
};

class Form1SimulationTrendTest : public Form1SimulationTest, public testing::WithParamInterface<TrendCase> {};

TEST_P(Form1SimulationTrendTest, ArrowFollowsTheRoomTemperature)
{
    const TrendCase& c = GetParam();
    state().SunOn = c.sunOn;
    state().HeatingOn = c.heatingOn;
    state().OutsideTemp = c.outsideTemp;

    tick();
    // The difference of the two comparisons is the sign of the change from 20: 1 - 0 for a warmer
    // room, 0 - 1 for a colder one and 0 - 0 if nothing moved. It is asserted first, so that a
    // case whose model does not move as named fails here and not at the arrows.
    ASSERT_EQ((state().RoomTemp > 20) - (state().RoomTemp < 20), c.direction);
    EXPECT_EQ(form().Image9.isVisible(), c.direction > 0);
    // A room that stays at the same temperature counts with the falling ones, so exactly one of
    // the two arrows shows after a tick.
    EXPECT_EQ(form().Image8.isVisible(), c.direction <= 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1SimulationTrendTest,
                         testing::Values(TrendCase{"CoolingRoomShowsBlueArrow", false, true, 10.0L, -1},
                                         // Outside as warm as the room and no heat source: the step leaves 20 exactly.
                                         TrendCase{"EqualTemperaturesShowBlueArrow", false, false, 20.0L, 0},
                                         TrendCase{"RisingRoomShowsRedArrow", true, false, 20.0L, 1}),
                         caseName::FromParam());

struct ClockCase {
    const char* name;
    int hour;
    int minute;
    const char* caption;
    long double elapsedHours;
};

class Form1SimulationClockTest : public Form1SimulationTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(Form1SimulationClockTest, RunningTickAdvancesTheClockByOneMinute)
{
    const ClockCase& c = GetParam();
    // The case sets the time before the tick, its caption and elapsedHours the time after it:
    // 26:44 becomes 26:45, which is 26 + 45/60 = 26.75 hours.
    state().SimHour = c.hour;
    state().SimMinute = c.minute;

    tick();
    EXPECT_EQ(form().Label15.caption(), QString::fromLatin1(c.caption));
    // Only the hour and the minute were set above, so the elapsed hours must be worked out from
    // the clock and not summed up tick by tick. Values such as 1/60 have no exact binary form;
    // after the cast to double the comparison allows for the last few bits.
    EXPECT_DOUBLE_EQ(static_cast<double>(state().ElapsedHours), static_cast<double>(c.elapsedHours));
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1SimulationClockTest,
                         testing::Values(ClockCase{"FirstMinute", 0, 0, "0:01 h", 1.0L / 60},
                                         ClockCase{"NinthMinuteKeepsLeadingZero", 0, 8, "0:09 h", 9.0L / 60},
                                         ClockCase{"TenthMinuteDropsLeadingZero", 0, 9, "0:10 h", 10.0L / 60},
                                         ClockCase{"FullHour", 0, 59, "1:00 h", 1.0L},
                                         ClockCase{"TwentyFourHoursDoNotWrap", 23, 59, "24:00 h", 24.0L},
                                         ClockCase{"PastTwentyFourHours", 24, 0, "24:01 h", 24.0L + 1.0L / 60},
                                         ClockCase{"LateHour", 26, 44, "26:45 h", 26.75L}),
                         caseName::FromParam());

TEST_F(Form1SimulationTest, FullHourWritesARowWhileRecording)
{
    form().CheckBox1.setCheckMark(true);
    ASSERT_TRUE(form().recording());
    // Two ticks from here cross the full hour. The first stops at 0:59 and must not write a row;
    // one written there would appear as an extra line in the bytes compared below.
    state().SimMinute = 58;

    tick();
    EXPECT_EQ(form().Label15.caption(), QStringLiteral("0:59 h"));
    tick();
    EXPECT_EQ(form().Label15.caption(), QStringLiteral("1:00 h"));
    // Recording ends before the file is read, so the bytes are those of a finished recording. The
    // row at 0.00 comes from its start, the row at 1.00 from the second tick.
    form().CheckBox1.setCheckMark(false);

    // Two steps from 20 °C with 1000 W loss and no heating: 19.986, then 19.973.
    EXPECT_EQ(recordBytes(),
              QByteArray("Zeit;Innentemp;Arbeit;CO2\r\n"
                         "0.00;20.00;0.00;0.00;\r\n"
                         "1.00;19.97;0.00;0.00;\r\n"));
}

TEST_F(Form1SimulationTest, StoppedTickRewritesOnlyEnergyLossAndPower)
{
    form().RadioButton2.setCheckMark(true);
    ASSERT_TRUE(state().Stopped);
    form().CheckBox1.setCheckMark(true);
    // Everything a running tick would act on: a row due at 0:30, power for specks, the sun.
    state().SimMinute = 29;
    state().HeatingPower = 1800;
    state().SunOn = true;
    state().EnergyKWh = 2.5L;
    state().HeatLossKW = 1.26L;
    state().HeatingPowerKW = 1.8L;
    // A deep copy, so that later drawing on the form's surface cannot change the picture it is
    // compared with.
    const QImage surface = form().surface().copy();
    const QString clock = form().Label15.caption();
    const QString room = form().Label1.caption();
    const QString co2 = form().Label2.caption();
    const QString setpoint = form().Label5.caption();
    const QString sun = form().Label3.caption();
    const auto roomColour = form().Label1.color();

    tick(3);
    EXPECT_EQ(form().Label16.caption(), QStringLiteral("2.50 kWh"));
    EXPECT_EQ(form().Label20.caption(), QStringLiteral("1.3 kW"));
    EXPECT_EQ(form().Label19.caption(), QStringLiteral("1.8 kW"));
    // The colour of the quit button is set by a stopped tick too, besides the three readouts
    // above.
    EXPECT_EQ(quitTextColour(), tk::toQColor(tk::clRed));

    EXPECT_EQ(form().Label15.caption(), clock);
    EXPECT_EQ(form().Label1.caption(), room);
    EXPECT_EQ(form().Label1.color(), roomColour);
    EXPECT_EQ(form().Label2.caption(), co2);
    EXPECT_EQ(form().Label5.caption(), setpoint);
    EXPECT_EQ(form().Label3.caption(), sun);
    EXPECT_TRUE(form().Label3.isVisible());
    EXPECT_TRUE(form().Image8.isVisible());
    // Both arrows are still visible as at the start; a running tick would have hidden one of them.
    EXPECT_TRUE(form().Image9.isVisible());
    EXPECT_EQ(state().SimMinute, 29);
    EXPECT_EQ(state().RoomTemp, 20);
    EXPECT_TRUE(form().surface() == surface) << "a stopped tick drew on the scene";

    EXPECT_TRUE(form().CheckBox1.hasCheckMark());
    form().CheckBox1.setCheckMark(false);
    // Three ticks have passed with the clock at 0:29, and the file holds just its heading and the
    // row written when recording began.
    EXPECT_EQ(recordBytes(), QByteArray("Zeit;Innentemp;Arbeit;CO2\r\n0.00;20.00;0.00;0.00;\r\n"));
}

using PixelChanges = std::map<std::pair<int, int>, tk::Color>;

// Pixels that differ between two surfaces, outside the sun's disc and rays, which every
// running tick redraws.
PixelChanges changesOutsideTheSun(const QImage& before, const QImage& after)
{
    const QRect sun(QPoint(50, 20), QPoint(150, 130));
    PixelChanges changes;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // QRgb has red in its high colour byte, tk::Color in its low one, so the channels are
            // put together anew: pure red becomes 0x0000FF. Without this the colours could not be
            // compared with those of the palette.
            const QRgb rgb = after.pixel(x, y);
            if (rgb != before.pixel(x, y) && !sun.contains(x, y))
                changes[{x, y}] = static_cast<tk::Color>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
        }
    }
    return changes;
}

struct SpeckCase {
    const char* name;
    long double heatingPower;
    bool specks;
};

class Form1SimulationSpeckTest : public Form1SimulationTest, public testing::WithParamInterface<SpeckCase> {};

TEST_P(Form1SimulationSpeckTest, HeatingPowerAddsOneSpeckPerTick)
{
    const SpeckCase& c = GetParam();
    constexpr std::uint32_t seed = 2;
    // A second generator with the same seed foretells the numbers that the tick will draw. This
    // works only while the tick asks for x first and y second, with the same limits and with no
    // other draw before them.
    RandomSource twin;
    twin.seed(seed);
    const int x0 = twin.next(590);
    const int y0 = twin.next(150);
    // The rectangle of 7 by 4 pixels holds the speck's farthest pixel at offset (6, 3). The sun's
    // area is taken five pixels larger on each side than the one changesOutsideTheSun ignores, so
    // that no part of the speck can be hidden there.
    ASSERT_FALSE(QRect(QPoint(45, 15), QPoint(155, 135)).intersects(QRect(x0, y0, 7, 4)))
        << "pick another seed: the speck would lie under the sun";
    // Seeded only now, after the window has been created and painted, so that numbers drawn
    // earlier cannot shift the sequence.
    form().random().seed(seed);
    // The room stands inside the thermostat's band, so the step keeps this power.
    state().HeatingPower = c.heatingPower;
    const QImage before = form().surface().copy();

    tick();
    PixelChanges expected;
    // A speck is three single pixels in three colours. Without power the map stays empty, and the
    // tick must then change nothing outside the sun. The case of 0.001 shows that even a very
    // small power is enough.
    if (c.specks) {
        expected[{x0 + 5, y0 + 2}] = palette::white;
        expected[{x0 + 6, y0 + 3}] = palette::red;
        expected[{x0 + 2, y0 + 2}] = palette::magenta;
    }
    EXPECT_EQ(changesOutsideTheSun(before, form().surface()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1SimulationSpeckTest,
                         testing::Values(SpeckCase{"PowerInsideTheBand", 1800.0L, true},
                                         SpeckCase{"TinyPower", 0.001L, true}, SpeckCase{"NoPower", 0.0L, false}),
                         caseName::FromParam());

struct SunCase {
    const char* name;
    bool sunOn;
    int lossAnimStep;
    tk::Color disc;
    tk::Color rays;
};

class Form1SimulationSunTest : public Form1SimulationTest, public testing::WithParamInterface<SunCase> {};

TEST_P(Form1SimulationSunTest, TickDrawsTheSunAsSwitched)
{
    const SunCase& c = GetParam();
    state().SunOn = c.sunOn;
    // The parity of this step decides the colour of the rays while the sun is on: yellow for the
    // odd step 1, navy for the even step 2. With the sun off they are navy on step 1 as well.
    form().animation().LossAnimStep = c.lossAnimStep;

    tick();
    EXPECT_EQ(pixel(80, 50), c.disc);
    // The first point of each ray, all just outside the disc.
    EXPECT_EQ(pixel(105, 80), c.rays);
    EXPECT_EQ(pixel(95, 80), c.rays);
    EXPECT_EQ(pixel(110, 71), c.rays);
    EXPECT_EQ(form().Label3.isVisible(), c.sunOn);
    if (c.sunOn) {
        EXPECT_EQ(form().Label3.caption(), QStringLiteral("0.5 kW"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form1SimulationSunTest,
    testing::Values(SunCase{"SunOnOddStepLightsTheRays", true, 1, palette::yellow, palette::yellow},
                    SunCase{"SunOnEvenStepDarkensTheRays", true, 2, palette::yellow, palette::navy},
                    SunCase{"SunOffShowsGreyDisc", false, 1, palette::grey, palette::navy}),
    caseName::FromParam());

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// What a mouse user sees does not depend on the language of the accessible texts: the
// window and its quit question, in English and under a German locale, pixel for pixel as
// the screenshots taken before those texts were translated.
#include "tests/accessibility/form1_language_fixture.h"

#include "tests/support/case_name.h"
#include "tests/support/gui/modal_answerer.h"
#include "tests/support/toolkit/toolkit_pixels.h"

#include <QImage>
#include <QMessageBox>
#include <functional>
#include <tuple>

namespace {

using caseName::PrintTo;

QImage atStart(TForm1& form)
{
    return form.grab().toImage();
}

// Calls the timer handlers directly instead of waiting, so the picture depends on a fixed number
// of calls and not on elapsed time.
QImage sunAfterThreeSeconds(TForm1& form)
{
    // Seeded before the click, so that whatever the form draws from this generator repeats from
    // run to run.
    form.random().seed(7);
    form.Label22Click();
    for (int second = 0; second < 3; ++second) {
        form.Timer2Timer();
        // Ten calls for each one of Timer2Timer, 30 against 3 by the end.
        for (int i = 0; i < 10; ++i)
            form.Timer4Timer();
        form.repaintNow();
    }
    return form.grab().toImage();
}

QImage frostWarning(TForm1& form)
{
    form.state().RoomTemp = 2.9L;
    form.Timer4Timer();
    form.repaintNow();
    return form.grab().toImage();
}

// The box is grabbed inside the answerer, while it is still open, and then answered with Cancel.
// If no message box comes up, the returned image stays null.
QImage quitQuestion(TForm1& form)
{
    QImage box;
    const ModalAnswerer answerer([&box](QMessageBox& shown) {
        box = shown.grab().toImage();
        return ModalAnswerer::clicking(QMessageBox::Cancel)(shown);
    });
    form.Button3Click();
    return box;
}

struct Scene {
    const char* name; // of its screenshot
    std::function<QImage(TForm1&)> grab;
};

class Form1ScreenshotTest : public Form1LanguageTest,
                            public testing::WithParamInterface<std::tuple<Scene, Language>> {};

TEST_P(Form1ScreenshotTest, LooksAsBefore)
{
    const auto& [scene, language] = GetParam();
    buildIn(language);
    // The language is not part of the path: startEnglish and startGerman are both held to
    // start.png.
    const QString path = QStringLiteral(CALIDO_SCREENS_DIR "/") + QString::fromUtf8(scene.name) + ".png";
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << path.toStdString();
    const QImage seen = scene.grab(form());
    // Both sides go to RGB32 first, so a PNG loaded in another pixel format does not count as
    // different. An empty string means no difference was found.
    EXPECT_EQ(
        firstDifference(seen.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32)),
        "");
}

INSTANTIATE_TEST_SUITE_P(Window, Form1ScreenshotTest,
                         testing::Combine(testing::Values(Scene{"start", atStart}, Scene{"sun", sunAfterThreeSeconds},
                                                          Scene{"frost", frostWarning}, Scene{"quit", quitQuestion}),
                                          testing::Values(Language::English, Language::German)),
                         [](const testing::TestParamInfo<std::tuple<Scene, Language>>& info) {
                             return std::get<0>(info.param).name + languageName(std::get<1>(info.param));
                         });

} // namespace

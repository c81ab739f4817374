// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessible texts in one language, the user's: English as written, German
// from the embedded translation. Every name keeps the words its control shows, so that a
// voice-control user can say what they see.
#include "tests/accessibility/form1_language_fixture.h"

#include "tests/support/case_name.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>
#include <map>

namespace {

using caseName::PrintTo;

// After the first tick, with the first paint's and the first step's values.
class Form1AccessibleLanguageTest : public Form1LanguageTest {
protected:
    // The window is built in its language first; the tick then needs form() to be that window.
    void buildAndTick(Language language)
    {
        buildIn(language);
        form().Timer2Timer();
    }
};

// For real widgets, which Qt looks up itself; the painted labels hand out their entry through
// accessibleInterface() instead.
QAccessibleInterface* accessibleOf(QWidget& widget)
{
    return QAccessible::queryAccessibleInterface(&widget);
}

// The words a caption shows: without the accelerator's ampersand and the padding, and
// without marks that stand alone ("FROSTGEFAHR !").
QStringList visibleWords(QString caption)
{
    // The caption is a parameter by value because remove() edits it in place. Skipping empty parts
    // drops the padding spaces at both ends and between words.
    QStringList words = caption.remove(QLatin1Char('&')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A word stays if it holds at least one letter, digit or underscore, so "20.0" and "°C" are
    // kept while a lone "!" goes.
    words.removeIf([](const QString& word) { return !word.contains(QRegularExpression(QStringLiteral("\\w"))); });
    return words;
}

struct VisibleCase {
    const char* name;
    // Brings the control on screen where needed and gives its entry in the tree.
    std::function<QAccessibleInterface*(TForm1&)> control;
    // Read from the live control and not written down in the table, so a changed caption is
    // compared with the name at once.
    std::function<QString(TForm1&)> caption;
};

// Each case is paired with a language, and every pair gets its own fixture and window.
class Form1VisibleWordsTest : public Form1AccessibleLanguageTest,
                              public testing::WithParamInterface<std::tuple<VisibleCase, Language>> {};

TEST_P(Form1VisibleWordsTest, NameHoldsTheWordsTheControlShows)
{
    const auto& [visible, language] = GetParam();
    buildAndTick(language);
    // Must run before the caption is read: for the solar gain and the frost warning this call
    // changes the window so that the label is shown.
    QAccessibleInterface* control = visible.control(form());
    ASSERT_NE(control, nullptr);
    const QString name = control->text(QAccessible::Name);
    const QStringList words = visibleWords(visible.caption(form()));
    // With no words the loop below would check nothing and the test would pass empty.
    ASSERT_FALSE(words.isEmpty());
    // The words may stand anywhere in the name and in any order, but their case must match:
    // "inside" is found in "inside: room setpoint".
    for (const QString& word : words)
        EXPECT_TRUE(name.contains(word)) << name.toStdString() << " lacks \"" << word.toStdString() << '"';
}

QString captionOf(const tk::Label& label)
{
    return label.caption();
}

// The spinners have no words on their face, so they are compared with the label beside them: the
// setpoint spinner must hold the caption of Label9. Combine runs every case once in each language.
INSTANTIATE_TEST_SUITE_P(
    Window, Form1VisibleWordsTest,
    testing::Combine(
        testing::Values(VisibleCase{"RoomTemperature", [](TForm1& f) { return f.Label1.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label1); }},
                        VisibleCase{"HeatingState", [](TForm1& f) { return f.Label8.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label8); }},
                        VisibleCase{"Clock", [](TForm1& f) { return f.Label15.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label15); }},
                        VisibleCase{"Energy", [](TForm1& f) { return f.Label16.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label16); }},
                        VisibleCase{"HeatingPower", [](TForm1& f) { return f.Label19.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label19); }},
                        VisibleCase{"HeatLoss", [](TForm1& f) { return f.Label20.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label20); }},
                        VisibleCase{"Co2", [](TForm1& f) { return f.Label2.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label2); }},
                        VisibleCase{"SolarGain",
                                    [](TForm1& f) {
                                        // The sun goes on first and a tick follows, because the
                                        // label is brought up by the tick and not by the click.
                                        f.Label22Click();
                                        f.Timer2Timer();
                                        return f.Label3.accessibleInterface();
                                    },
                                    [](TForm1& f) { return captionOf(f.Label3); }},
                        VisibleCase{"FrostWarning",
                                    [](TForm1& f) {
                                        // Just under the 3 °C limit, so the next Timer4Timer shows
                                        // the warning.
                                        f.state().RoomTemp = 2.9L;
                                        f.Timer4Timer();
                                        return f.Label21.accessibleInterface();
                                    },
                                    [](TForm1& f) { return captionOf(f.Label21); }},
                        VisibleCase{"InsideCaption", [](TForm1& f) { return f.Label9.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label9); }},
                        VisibleCase{"UValueCaption", [](TForm1& f) { return f.Label11.accessibleInterface(); },
                                    [](TForm1& f) { return captionOf(f.Label11); }},
                        VisibleCase{"SetpointSpinner", [](TForm1& f) { return accessibleOf(f.UpDown1); },
                                    [](TForm1& f) { return captionOf(f.Label9); }},
                        VisibleCase{"OutsideSpinner", [](TForm1& f) { return accessibleOf(f.UpDown2); },
                                    [](TForm1& f) { return captionOf(f.Label10); }},
                        VisibleCase{"UValueSpinner", [](TForm1& f) { return accessibleOf(f.UpDown3); },
                                    [](TForm1& f) { return captionOf(f.Label11); }},
                        VisibleCase{"HeatingButton", [](TForm1& f) { return accessibleOf(f.Button5); },
                                    [](TForm1& f) { return f.Button5.text(); }},
                        VisibleCase{"SunButton", [](TForm1& f) { return accessibleOf(f.Button4); },
                                    [](TForm1& f) { return f.Button4.text(); }},
                        VisibleCase{"Quit", [](TForm1& f) { return accessibleOf(f.Button3); },
                                    [](TForm1& f) { return f.Button3.text(); }},
                        VisibleCase{"Start", [](TForm1& f) { return accessibleOf(f.RadioButton1); },
                                    [](TForm1& f) { return f.RadioButton1.text(); }},
                        VisibleCase{"Reset", [](TForm1& f) { return accessibleOf(f.RadioButton3); },
                                    [](TForm1& f) { return f.RadioButton3.text(); }},
                        VisibleCase{"Record", [](TForm1& f) { return accessibleOf(f.CheckBox1); },
                                    [](TForm1& f) { return f.CheckBox1.text(); }},
                        VisibleCase{"Group", [](TForm1& f) { return accessibleOf(f.GroupBox1); },
                                    [](TForm1& f) { return f.GroupBox1.title(); }}),
        testing::Values(Language::English, Language::German)),
    [](const testing::TestParamInfo<std::tuple<VisibleCase, Language>>& info) {
        // The language is appended to the case's name because both languages run the same cases,
        // and test names within a suite must be unique.
        return std::string(std::get<0>(info.param).name) + languageName(std::get<1>(info.param));
    });

// Both texts sit in one case, so an English wording changed in the code has its German counterpart
// next to it here.
struct SpokenCase {
    const char* name;
    std::function<QAccessibleInterface*(TForm1&)> control;
    // Chooses which text of the entry is compared; the room temperature appears twice in the
    // table, once for its name and once for its description.
    QAccessible::Text kind;
    const char* english;
    const char* german;
};

class Form1SpokenTextTest : public Form1AccessibleLanguageTest,
                            public testing::WithParamInterface<std::tuple<SpokenCase, Language>> {};

TEST_P(Form1SpokenTextTest, TextIsInTheUsersLanguage)
{
    const auto& [spoken, language] = GetParam();
    buildAndTick(language);
    QAccessibleInterface* control = spoken.control(form());
    ASSERT_NE(control, nullptr);
    // The whole text is compared, so a wording changed in the window must be changed here and in
    // the translation. The strings are UTF-8 because of the degree sign and the umlauts.
    EXPECT_EQ(control->text(spoken.kind),
              QString::fromUtf8(language == Language::German ? spoken.german : spoken.english));
}

// German names keep the words on the control: "inside" stays in front of "Sollwert der
// Raumtemperatur". The number keeps its point in both languages, so the words change with the
// language here and the decimal separator does not.
INSTANTIATE_TEST_SUITE_P(
    Window, Form1SpokenTextTest,
    testing::Combine(
        testing::Values(
            SpokenCase{"RoomTemperature", [](TForm1& f) { return f.Label1.accessibleInterface(); }, QAccessible::Name,
                       "Room temperature 20.0 °C, falling", "Raumtemperatur 20.0 °C, fallend"},
            SpokenCase{"RoomTemperatureDescription", [](TForm1& f) { return f.Label1.accessibleInterface(); },
                       QAccessible::Description, "actual room temperature", "Istwert der Raumtemperatur"},
            SpokenCase{"SetpointSpinner", [](TForm1& f) { return accessibleOf(f.UpDown1); }, QAccessible::Name,
                       "inside: room setpoint", "inside: Sollwert der Raumtemperatur"},
            SpokenCase{"HeatingButton", [](TForm1& f) { return accessibleOf(f.Button5); }, QAccessible::Name,
                       "0/I: heating ON/OFF", "0/I: Heizung EIN/AUS"},
            SpokenCase{"FrostWarning",
                       [](TForm1& f) {
                           // The warning has to be brought up first, and its name differs in order
                           // too: German starts with the word the label shows, English ends with
                           // it.
                           f.state().RoomTemp = 2.9L;
                           f.Timer4Timer();
                           return f.Label21.accessibleInterface();
                       },
                       QAccessible::Name, "Frost warning: room below 3 °C, FROSTGEFAHR",
                       "FROSTGEFAHR: Raum unter 3 °C"},
            SpokenCase{"RecordDescription", [](TForm1& f) { return accessibleOf(f.CheckBox1); },
                       QAccessible::Description, "Data are saved in \"tl.txt\".",
                       "Daten werden in \"tl.txt\" gespeichert."},
            SpokenCase{"Window", [](TForm1& f) { return accessibleOf(f); }, QAccessible::Description,
                       "Heating on and idle, sun off, room 20.0 °C and falling, simulation running",
                       "Heizung an und Brenner ruht, Sonne aus, Raum 20.0 °C und fallend, Simulation läuft"}),
        testing::Values(Language::English, Language::German)),
    [](const testing::TestParamInfo<std::tuple<SpokenCase, Language>>& info) {
        return std::string(std::get<0>(info.param).name) + languageName(std::get<1>(info.param));
    });

class Form1RecordFailureTest : public Form1AccessibleLanguageTest, public testing::WithParamInterface<Language> {};

// The check box's description keeps the last failure, told in the same language as the rest.
TEST_P(Form1RecordFailureTest, DescriptionTellsTheFailureInTheUsersLanguage)
{
    buildAndTick(GetParam());
    QAccessibleInterface* record = accessibleOf(form().CheckBox1);
    // Kept to show that the failure is added to the description and does not replace it.
    const QString before = record->text(QAccessible::Description);
    // A directory under the recording's file name makes opening that file for writing fail,
    // without any change of permissions.
    ASSERT_TRUE(QDir(workDir()).mkdir(QStringLiteral("tl.txt")));
    form().CheckBox1.setCheckMark(true);
    // The failed start must leave the recording off even though the box was just checked.
    ASSERT_FALSE(form().recording());
    const QString after = record->text(QAccessible::Description);
    // A blank line separates the lasting description from the message, so the first part can still
    // be told apart.
    EXPECT_TRUE(after.startsWith(before + QStringLiteral("\n\n"))) << after.toStdString();
    // The path comes from the fixture and is the same in both languages; only the words around it
    // are translated.
    EXPECT_TRUE(after.contains(recordPath())) << after.toStdString();
    // The last sentence tells the outcome, and it is the part that shows which language the
    // message is in.
    EXPECT_TRUE(after.endsWith(GetParam() == Language::German ? QStringLiteral("Die Aufzeichnung ist aus.")
                                                              : QStringLiteral("Recording is off.")))
        << after.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, Form1RecordFailureTest, testing::Values(Language::English, Language::German),
                         [](const testing::TestParamInfo<Language>& info) { return languageName(info.param); });

// The words each control shows, by its entry in the tree.
std::map<QAccessibleInterface*, QString> captionsByEntry(TForm1& form)
{
    // The window starts the map with its title, as the loops below collect only controls inside
    // it.
    std::map<QAccessibleInterface*, QString> captions{{accessibleOf(form), form.windowTitle()}};
    for (const auto& control : form.surfaceControls()) {
        // Other painted controls have no caption to read; the cast gives null for them and they
        // are passed over.
        if (const auto* label = dynamic_cast<const tk::Label*>(control.get()))
            captions[control->accessibleInterface()] = label->caption();
    }
    // findChildren() searches all levels, so buttons inside the group box are found as well. Push
    // buttons, radio buttons and check boxes share this base class.
    for (auto* button : form.findChildren<QAbstractButton*>())
        captions[accessibleOf(*button)] = button->text();
    // A group box is not a QAbstractButton, so the loop above does not reach it.
    captions[accessibleOf(form.GroupBox1)] = form.GroupBox1.title();
    return captions;
}

// Under a German locale no English word of ours is left in a name or a description, once
// the words the control shows are taken out.
TEST_F(Form1AccessibleLanguageTest, GermanWindowSpeaksNoEnglishOfItsOwn)
{
    buildAndTick(Language::German);
    // Sun and frost together bring up labels that a plain first tick leaves hidden, so their texts
    // are checked too.
    form().Label22Click();
    state().RoomTemp = 2.9L;
    form().Timer4Timer();
    form().Timer2Timer();
    // The word boundaries keep short words from matching inside German ones: "on" is not found in
    // "Simulation". The list holds words that would show an untranslated text, in any case of
    // letters.
    const QRegularExpression english(
        QStringLiteral("\\b(the|of|on|off|and|below|room|temperature|heating|switch|rising|falling|setpoint|sun|"
                       "walls|press|close|saved|notes|table|power|loss|energy|time|gain|emission|warning|trend|"
                       "insulation|recording|simulated|actual)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Not const, because the lookup below uses operator[], which adds an empty caption for an
    // entry that has none, such as a spinner. Then no word is taken out of its text.
    auto captions = captionsByEntry(form());
    QAccessibleInterface* window = accessibleOf(form());
    std::vector<QAccessibleInterface*> entries{window};
    for (int i = 0; i < window->childCount(); ++i)
        entries.push_back(window->child(i));
    // Guards the loop below: with an almost empty tree it would find no English and pass.
    ASSERT_GT(entries.size(), 20u);
    for (QAccessibleInterface* entry : entries) {
        QString spoken = entry->text(QAccessible::Name) + QLatin1Char(' ') + entry->text(QAccessible::Description);
        // Looks around the word for word characters instead of using \b, which fails next to
        // punctuation: after "CO2:" and before a space there is no word boundary. escape() keeps
        // the word's own signs from acting as a pattern.
        for (const QString& word : visibleWords(captions[entry]))
            spoken.remove(
                QRegularExpression(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word))));
        EXPECT_FALSE(spoken.contains(english)) << spoken.toStdString();
    }
}

// The messages of a Qt Linguist file that are not translated for good: unfinished, vanished
// or obsolete, or empty.
QStringList untranslated(const QString& tsPath, int& messages)
{
    QFile file(tsPath);
    // The failure is returned as an entry of the list, so a caller that expects an empty list
    // fails with the path in its message.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + tsPath};
    QStringList open;
    QString source;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // The source stands before its translation within a message, so it is remembered here
            // to name the message if its translation turns out to be open.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Adds to the caller's count and never resets it, so the caller has to start from
            // zero.
            ++messages;
            // Taken before the text is read, because readElementText() moves on to the end tag,
            // where the attributes are gone.
            const bool pending = xml.attributes().hasAttribute(QStringLiteral("type"));
            // The text is read whether or not the message is pending. By default the call accepts
            // text alone, so a translation with nested elements raises an error, which is reported
            // after the loop.
            if (xml.readElementText().isEmpty() || pending)
                open << source;
        }
    }
    // A broken file ends the loop like a complete one; without this entry the part not read would
    // go unnoticed.
    if (xml.hasError())
        open << xml.errorString();
    return open;
}

// The macro must expand to a string literal, as it is joined with the rest of the path at compile
// time.
const QString committedTs = QStringLiteral(CALIDO_SOURCE_DIR "/window/translations/calidometer_de.ts");

// The committed file as it is, and as lupdate leaves it after reading the sources: a text
// added in the code and not yet translated shows up as unfinished there.
TEST(TranslationFileTest, EveryTextOfTheWindowHasItsGermanTranslation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString updated = dir.filePath(QStringLiteral("calidometer_de.ts"));
    // lupdate rewrites the file it is given, so it works on a copy and the source tree stays as it
    // is.
    ASSERT_TRUE(QFile::copy(committedTs, updated));
    QProcess lupdate;
    // Leaves source positions out and drops messages whose text is gone from the code, so the copy
    // holds only what the window uses now.
    lupdate.start(QStringLiteral(CALIDO_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                   QStringLiteral(CALIDO_SOURCE_DIR "/window"), QStringLiteral("-ts"), updated});
    // Waits up to 60 seconds; the call also returns false if the program could not be started.
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    for (const QString& path : {committedTs, updated}) {
        // Starts at zero for each file, as the function only adds to it.
        int messages = 0;
        const QStringList open = untranslated(path, messages);
        EXPECT_TRUE(open.isEmpty()) << path.toStdString() << ": " << open.join(QStringLiteral(" | ")).toStdString();
        // An empty or wrongly read file has no open messages either, so the count must show that
        // there was something to check.
        EXPECT_GT(messages, 40) << path.toStdString();
    }
}

} // namespace

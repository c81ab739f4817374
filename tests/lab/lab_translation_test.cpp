// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/change_markers.h"
#include "lab/lab_window.h"
#include "lab/live_chart.h"
#include "lab/measurement_panel.h"
#include "lab/run_panel.h"
#include "lab/translation.h"
#include "plot/data_table.h"
#include "plot/image_size_dialog.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/range_dialog.h"
#include "tests/lab/modal_answers.h"

#include <QAbstractButton>
#include <QAbstractSeries>
#include <QAction>
#include <QCategoryAxis>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

struct Message {
    QString source;
    QString translation;
    // "unfinished", "vanished" or "obsolete"; empty once translated for good.
    QString state;
};

std::vector<Message> messagesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            messages.push_back({xml.readElementText(), {}, {}});
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            messages.back().state = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%[0-9]"));
    QStringList found;
    for (const auto& match : pattern.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// Every text translated, with the same placeholders and a shortcut letter where the
// English has one.
TEST(LabGerman, EveryTextIsTranslatedWithItsPlaceholdersAndShortcutLetter)
{
    const auto messages = messagesOf(QStringLiteral(CALIDO_LAB_TS_DE));
    ASSERT_GT(messages.size(), 50u);
    for (const Message& message : messages) {
        const std::string source = message.source.toStdString();
        EXPECT_TRUE(message.state.isEmpty()) << message.state.toStdString() << ": " << source;
        EXPECT_FALSE(message.translation.isEmpty()) << source;
        EXPECT_EQ(placeholders(message.translation), placeholders(message.source)) << source;
        EXPECT_EQ(message.translation.count(QLatin1Char('&')), message.source.count(QLatin1Char('&'))) << source;
    }
}

// lupdate reads the sources the lab is built from, the chart window's among them, into a copy
// of the committed file: a text added in the code without its German one shows up there as
// unfinished, a text taken out as vanished.
TEST(LabGerman, EveryTextInTheSourcesHasItsGermanOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString updated = dir.filePath(QStringLiteral("calidometer-lab_de.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALIDO_LAB_TS_DE), updated));
    // The copy keeps the permissions of a source tree that may be read-only.
    ASSERT_TRUE(QFile::setPermissions(updated, QFile::permissions(updated) | QFileDevice::WriteOwner));
    QProcess lupdate;
    lupdate.start(QStringLiteral(CALIDO_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-I"),
                   QStringLiteral(CALIDO_SOURCE_DIR), QStringLiteral("@" CALIDO_LAB_TEXT_SOURCES),
                   QStringLiteral("-ts"), updated});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const auto messages = messagesOf(updated);
    ASSERT_GT(messages.size(), 100u);
    for (const Message& message : messages) {
        const std::string source = message.source.toStdString();
        EXPECT_TRUE(message.state.isEmpty()) << message.state.toStdString() << ": " << source;
        EXPECT_FALSE(message.translation.isEmpty()) << source;
    }
}

// A control of the chart window the lab is built on, or a dialog it opens, by what it shows.
struct ChartText {
    const char* name;
    std::function<QString(LabWindow&)> shown;
    const char* english;
    const char* german;
};

std::function<QString(LabWindow&)> menuTitle(const char* name)
{
    return [name](LabWindow& window) {
        const auto* menu = window.findChild<QMenu*>(QLatin1String(name));
        return menu ? menu->title() : QStringLiteral("no menu ") + QLatin1String(name);
    };
}

std::function<QString(LabWindow&)> actionText(const char* name)
{
    return [name](LabWindow& window) {
        const auto* action = window.findChild<QAction*>(QLatin1String(name));
        return action ? action->text() : QStringLiteral("no action ") + QLatin1String(name);
    };
}

const ChartText chartTexts[] = {
    {"FileMenu", menuTitle("fileMenu"), "&File", "&Datei"},
    {"OpenFiles", actionText("openAction"), "Open &Files…", "&Dateien öffnen…"},
    {"AddFiles", actionText("addAction"), "A&dd Files…", "Dateien &hinzufügen…"},
    {"ExportImage", actionText("saveImageAction"), "&Export Image…", "Bild &exportieren…"},
    {"Quit", actionText("quitAction"), "&Quit", "&Beenden"},
    {"OpenScenario", actionText("openScenarioAction"), "&Open Scenario…", "Szenario ö&ffnen…"},
    {"EditMenu", menuTitle("editMenu"), "&Edit", "&Bearbeiten"},
    {"ViewMenu", menuTitle("viewMenu"), "&View", "&Ansicht"},
    {"RoomTemperature", actionText("temperatureAction"), "Room &temperature", "&Raumtemperatur"},
    {"FollowFiles", actionText("followAction"), "&Follow Files", "Dateien &verfolgen"},
    {"DataTable", actionText("dataTableAction"), "Data T&able…", "Daten&tabelle…"},
    {"DataTableDialog", [](LabWindow& w) { return DataTableDialog(w.chart(), &w).windowTitle(); }, "Data table",
     "Datentabelle"},
    {"RangeDialog", [](LabWindow& w) { return RangeDialog(w.chart(), &w).windowTitle(); }, "Axis Ranges",
     "Achsenbereiche"},
    {"ImageSizeDialog", [](LabWindow& w) { return ImageSizeDialog(QSize(640, 480), &w).windowTitle(); }, "Image Size",
     "Bildgröße"},
};

TEST(LabGerman, TheChartWindowsMenusAndDialogsFollowTheLocale)
{
    auto owner = std::make_unique<QObject>();
    ASSERT_TRUE(installLabTranslation(QLocale(QLocale::German, QLocale::Germany), owner.get()));
    {
        LabWindow german('.');
        for (const ChartText& text : chartTexts)
            EXPECT_EQ(text.shown(german).toStdString(), text.german) << text.name;
    }
    owner.reset();
    LabWindow english('.');
    for (const ChartText& text : chartTexts)
        EXPECT_EQ(text.shown(english).toStdString(), text.english) << text.name;
}

struct QuantityTexts {
    Quantity quantity;
    const char* axisTitle; // of the axis it is drawn on
    const char* legendName;
};

// Each quantity's words wherever the chart shows them: the axis, the legend, the data
// table's header and the Axis Ranges dialog's row name the same things the same way.
void expectQuantityTexts(LabWindow& window, const std::vector<QuantityTexts>& wanted)
{
    PlotChart& chart = window.chart();
    const RangeDialog ranges(chart, &window);
    QStringList rangeRows;
    for (const QLabel* label : ranges.findChildren<QLabel*>())
        rangeRows.append(label->text());
    for (const QuantityTexts& texts : wanted) {
        // The table has a column for each quantity shown, and the chart shows two units at most.
        chart.setQuantityShown(texts.quantity, true);
        const DataTableModel table(chart);
        QStringList headers;
        for (int column = 0; column < table.columnCount(); ++column)
            headers.append(table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        const std::string name = texts.legendName;
        EXPECT_EQ(chart.axis(texts.quantity)->titleText().toStdString(), texts.axisTitle) << name;
        EXPECT_EQ(chart.quantityKey(texts.quantity)->name().toStdString(), texts.legendName);
        EXPECT_TRUE(rangeRows.contains(QString::fromUtf8(texts.axisTitle))) << name << " in the Axis Ranges dialog";
        EXPECT_TRUE(headers.contains(QString::fromUtf8(texts.legendName))) << name << " in the data table";
    }
}

TEST(LabGerman, EveryQuantityIsNamedAlikeOnTheChartInItsTableAndDialogs)
{
    const std::vector<QuantityTexts> english{
        {Quantity::Temperature, "Room temperature (°C)", "room °C"}, {Quantity::Energy, "Energy (kWh)", "energy kWh"},
        {Quantity::HeatingPower, "Power (kW)", "heating kW"},        {Quantity::Co2, "CO2 rate (kg/day)", "CO2 kg/day"},
        {Quantity::HeatLoss, "Power (kW)", "heat loss kW"},          {Quantity::Sun, "Power (kW)", "sun kW"},
    };
    const std::vector<QuantityTexts> german{
        {Quantity::Temperature, "Raumtemperatur (°C)", "Raum °C"},
        {Quantity::Energy, "Energie (kWh)", "Energie kWh"},
        {Quantity::HeatingPower, "Leistung (kW)", "Heizung kW"},
        {Quantity::Co2, "CO2-Ausstoß (kg/Tag)", "CO2 kg/Tag"},
        {Quantity::HeatLoss, "Leistung (kW)", "Wärmeverlust kW"},
        {Quantity::Sun, "Leistung (kW)", "Sonne kW"},
    };
    {
        LabWindow window('.');
        expectQuantityTexts(window, english);
        EXPECT_EQ(window.chart().timeAxis()->titleText(), QStringLiteral("Simulated time (h:mm)"));
    }
    auto owner = std::make_unique<QObject>();
    ASSERT_TRUE(installLabTranslation(QLocale(QLocale::German, QLocale::Germany), owner.get()));
    LabWindow window('.');
    expectQuantityTexts(window, german);
    EXPECT_EQ(window.chart().timeAxis()->titleText(), QStringLiteral("Simulierte Zeit (h:mm)"));
}

// The letter after the ampersand, in lower case; none where the text has none.
QChar shortcutLetter(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i; // a literal ampersand
    }
    return {};
}

void expectDistinctShortcutLetters(const QStringList& texts, const std::string& where)
{
    std::map<char16_t, QString> taken;
    for (const QString& text : texts) {
        const QChar letter = shortcutLetter(text);
        if (letter.isNull())
            continue;
        const auto [first, fresh] = taken.emplace(letter.unicode(), text);
        EXPECT_TRUE(fresh) << where << ": \"" << text.toStdString() << "\" and \"" << first->second.toStdString()
                           << "\" share Alt+" << QString(letter).toStdString();
    }
}

// Within each menu, and among the menu bar and the controls beside the chart, one Alt+letter
// reaches one thing.
void expectDistinctShortcutLetters(LabWindow& window)
{
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        QStringList items;
        for (const QAction* action : menu->actions())
            items.append(action->text());
        expectDistinctShortcutLetters(items, menu->title().toStdString());
    }
    QStringList topLevel;
    for (const QAction* action : window.menuBar()->actions())
        topLevel.append(action->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        topLevel.append(button->text());
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy())
            topLevel.append(label->text());
    }
    expectDistinctShortcutLetters(topLevel, "the window");
}

TEST(LabGerman, EachShortcutLetterReachesOneThing)
{
    LabWindow english('.');
    expectDistinctShortcutLetters(english);
    auto owner = std::make_unique<QObject>();
    ASSERT_TRUE(installLabTranslation(QLocale(QLocale::German, QLocale::Germany), owner.get()));
    LabWindow german('.');
    expectDistinctShortcutLetters(german);
}

TEST(LabGerman, AGermanLocaleGivesTheGermanWindow)
{
    auto owner = std::make_unique<QObject>();
    ASSERT_TRUE(installLabTranslation(QLocale(QLocale::German, QLocale::Germany), owner.get()));
    LabWindow german('.');
    EXPECT_EQ(german.windowTitle(), QStringLiteral("Calidometer Labor"));
    EXPECT_EQ(german.panel().runButton()->text(), QStringLiteral("Star&t"));
    EXPECT_EQ(german.panel().spinner(Input::Setpoint)->toolTip(),
              QStringLiteral("Raumsollwert: 15 bis 25 °C in Schritten von 1"));
    // Qt's own buttons too, as the question before a run is lost shows them.
    QMessageBox question(QMessageBox::Warning, {}, {}, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(question.button(QMessageBox::Save)->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(question.button(QMessageBox::Discard)->text(), QStringLiteral("Verwerfen"));
    EXPECT_EQ(question.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    owner.reset();
    LabWindow english('.');
    EXPECT_EQ(english.panel().runButton()->text(), QStringLiteral("&Run"));
    EXPECT_EQ(english.panel().spinner(Input::UValue)->toolTip(),
              QStringLiteral("U-value of the walls: 0.1 to 6.0 W/(m²·K) in steps of 0.1"));
}

// The words of a text, three letters or more, as a reader meets them.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{3,}"));
    QStringList words;
    for (const QRegularExpressionMatch& match : word.globalMatch(QString(text).remove(QLatin1Char('&'))))
        words.append(match.captured().toLower());
    return words;
}

// Every text a widget and the widgets in it show or give a screen reader: captions, buttons,
// group titles, tooltips, placeholders, choices and table headers.
QStringList widgetTexts(QWidget& top)
{
    QStringList texts{top.windowTitle()};
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(&top);
    for (QWidget* widget : widgets) {
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        if (auto* choice = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < choice->count(); ++i)
                texts << choice->itemText(i);
        }
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->horizontalHeaderItem(column)->text();
        }
    }
    for (const QAction* action : top.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    return texts;
}

// The window's texts, the worksheets' titles in its menu and the chart's spoken name and
// summary among them, and the chart's axes and legend.
QStringList textsOf(LabWindow& window)
{
    QStringList texts = widgetTexts(window);
    for (const QAbstractAxis* axis : window.chart().axes())
        texts << axis->titleText();
    for (const QAbstractSeries* series : static_cast<QChart&>(window.chart()).series())
        texts << series->name();
    texts << window.liveChart().changeMarkers().texts();
    return texts;
}

struct DialogOpener {
    const char* name;
    std::function<void(LabWindow&)> open;
    // Answers a dialog that comes before the one to read.
    std::function<void(QWidget*)> answerFirst = {};
};

// The texts of the dialog the opener brings up, as it stands open; then closed as Cancel
// would.
QStringList textsOfDialog(const DialogOpener& opener, LabWindow& window)
{
    QStringList texts;
    bool seen = false;
    const auto collect = [&texts, &seen] {
        whenModal([&texts, &seen](QWidget* modal) {
            texts = widgetTexts(*modal);
            seen = true;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (QAbstractButton* cancel = box ? box->button(QMessageBox::Cancel) : nullptr)
                cancel->click();
            else
                static_cast<QDialog*>(modal)->reject();
        });
    };
    // One poll at a time, so that the first dialog's answer cannot go to the second.
    if (opener.answerFirst) {
        whenModal([&opener, collect](QWidget* modal) {
            opener.answerFirst(modal);
            collect();
        });
    } else {
        collect();
    }
    opener.open(window);
    // A box opened without its own event loop closes once the poll finds it.
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen; }, 5000));
    return texts;
}

QPushButton* panelButton(LabWindow& window, const char* english)
{
    const QString text = QCoreApplication::translate("MeasurementPanel", english);
    for (QPushButton* button : window.measurements().findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << english;
    return nullptr;
}

void trigger(LabWindow& window, const char* action)
{
    window.findChild<QAction*>(QLatin1String(action))->trigger();
}

// Each dialog and question the lab opens, as a user brings it up.
const DialogOpener dialogOpeners[] = {
    {"OpenScenario", [](LabWindow& w) { trigger(w, "openScenarioAction"); }},
    {"SaveScenario", [](LabWindow& w) { trigger(w, "saveScenarioAction"); }},
    {"SaveRun", [](LabWindow& w) { trigger(w, "saveRunAction"); }},
    {"OpenFiles", [](LabWindow& w) { trigger(w, "openAction"); }},
    {"AddFiles", [](LabWindow& w) { trigger(w, "addAction"); }},
    {"ExportImage", [](LabWindow& w) { trigger(w, "saveImageAction"); }},
    {"AxisRanges", [](LabWindow& w) { trigger(w, "axisRangesAction"); }},
    {"DataTable", [](LabWindow& w) { trigger(w, "dataTableAction"); }},
    {"About", [](LabWindow& w) { trigger(w, "aboutAction"); }},
    {"MeasurementsAsCsv", [](LabWindow& w) { panelButton(w, "Save CSV…")->click(); }},
    {"MeasurementsAsPdf", [](LabWindow& w) { panelButton(w, "Save PDF…")->click(); }},
    {"MeasurementsPrinted", [](LabWindow& w) { panelButton(w, "Print…")->click(); }},
    {"ReplaceTheRun",
     [](LabWindow& w) {
         w.engine().stepOnce();
         trigger(w, "openScenarioAction");
     }},
    {"QuitWithTheRunUnsaved",
     [](LabWindow& w) {
         w.engine().stepOnce();
         w.close();
     }},
    {"StartOver", [](LabWindow& w) { emit w.panel().startOverAsked(); }},
    // The save fails: the box that says why.
    {"SaveFailed", [](LabWindow& w) { trigger(w, "saveScenarioAction"); },
     [](QWidget* modal) {
         auto* dialog = qobject_cast<QFileDialog*>(modal);
         ASSERT_NE(dialog, nullptr) << "a " << modal->metaObject()->className() << " instead of a file dialog";
         // A folder that is not there; the file dialog then opens where it did before.
         static const QTemporaryDir scratch;
         dialog->selectFile(scratch.filePath(QStringLiteral("gone/scenario.txt")));
         static_cast<QDialog*>(dialog)->accept();
     }},
};

// Qt's own words in its file dialogs and boxes, which its German translation replaces.
const char* const QtsEnglishWords[] = {"look", "cancel", "save", "open", "files", "type", "detail", "folder"};

// No word of ours stays English: the English words are those of the sources that no German
// text uses, so names both languages share ("CO2", "Name", "PDF") pass; Qt's own dialogs
// and buttons are German too.
TEST(LabGerman, NoWordOfOursStaysEnglish)
{
    QSet<QString> english;
    QSet<QString> german;
    for (const Message& message : messagesOf(QStringLiteral(CALIDO_LAB_TS_DE))) {
        for (const QString& word : wordsOf(message.source))
            english.insert(word);
        for (const QString& word : wordsOf(message.translation))
            german.insert(word);
    }
    // The worksheets' titles are ours too, kept in their scenario files.
    const QDir scenarios(QStringLiteral(CALIDO_SCENARIOS));
    for (const QString& name : scenarios.entryList({QStringLiteral("worksheet-*.txt")})) {
        QFile file(scenarios.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const auto scenario = std::get<Scenario>(readScenario(file.readAll().toStdString()));
        for (const QString& word : wordsOf(QString::fromStdString(titleIn(scenario, ""))))
            english.insert(word);
        for (const QString& word : wordsOf(QString::fromStdString(titleIn(scenario, "de"))))
            german.insert(word);
    }
    english.subtract(german);
    for (const char* word : QtsEnglishWords)
        english.insert(QLatin1String(word));
    auto owner = std::make_unique<QObject>();
    const QLocale germany(QLocale::German, QLocale::Germany);
    ASSERT_TRUE(installLabTranslation(germany, owner.get()));
    // The worksheets' and lesson sheets' menus list those of the user's language.
    QLocale::setDefault(germany);
    LabWindow window(',');
    emit window.findChild<QMenu*>(QStringLiteral("helpMenu"))->aboutToShow();
    // A kept run and the changes' texts on the chart.
    QTemporaryDir directory;
    const QString scenario = directory.filePath(QStringLiteral("changes.txt"));
    QFile file(scenario);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("at 0:10 setpoint=16\nat 0:20 sun=on\nat 0:30 heating=off\nat 0:40 outside=-5\nat 0:50 u-value=0.3\n");
    file.close();
    ASSERT_EQ(window.openScenario(scenario), QString());
    for (int minute = 0; minute < 60; ++minute)
        window.engine().stepOnce();
    window.liveChart().redraw();
    window.panel().keepRunButton()->click();
    ASSERT_EQ(window.liveChart().changeMarkers().texts().size(), 5);
    std::vector<std::pair<std::string, QStringList>> shown{{"the window", textsOf(window)}};
    for (const DialogOpener& opener : dialogOpeners) {
        LabWindow fresh(',');
        shown.emplace_back(opener.name, textsOfDialog(opener, fresh));
        EXPECT_GT(shown.back().second.size(), 1) << opener.name << " showed nothing";
    }
    ImageSizeDialog imageSize(QSize(640, 480), &window);
    shown.emplace_back("ImageSize", widgetTexts(imageSize));
    QLocale::setDefault(QLocale::c());
    // Paths are the user's: the folder a file dialog opens in, the file a failure names.
    static const QRegularExpression path(QStringLiteral("(^|\\s)/\\S*"));
    for (const auto& [where, texts] : shown) {
        for (const QString& text : texts) {
            for (const QString& word : wordsOf(QString(text).remove(path)))
                EXPECT_FALSE(english.contains(word))
                    << where << ": \"" << word.toStdString() << "\" in \"" << text.toStdString() << "\"";
        }
    }
}

// The command line's help is read before the window exists; it speaks the window's language.
TEST(LabGerman, HelpFollowsTheLocale)
{
    for (const auto& [locale, line] : {std::pair{"de_DE.UTF-8", "Diese Szenariodatei laden, angehalten."},
                                       std::pair{"C.UTF-8", "Load this scenario file, paused."}}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        QProcess lab;
        lab.setProcessEnvironment(environment);
        lab.start(QStringLiteral(CALIDO_LAB_PATH), {QStringLiteral("--help")});
        ASSERT_TRUE(lab.waitForFinished(20000));
        EXPECT_EQ(lab.exitCode(), 0) << locale;
        EXPECT_TRUE(QString::fromUtf8(lab.readAllStandardOutput()).contains(QString::fromUtf8(line))) << locale;
    }
}

TEST(LabGerman, AnotherLocaleKeepsEnglish)
{
    auto owner = std::make_unique<QObject>();
    EXPECT_FALSE(installLabTranslation(QLocale(QLocale::Finnish, QLocale::Finland), owner.get()));
    LabWindow window('.');
    EXPECT_EQ(window.panel().runButton()->text(), QStringLiteral("&Run"));
}

} // namespace

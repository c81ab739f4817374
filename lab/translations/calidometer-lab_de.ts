<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BalanceBars</name>
    <message>
        <source>Heat balance</source>
        <translation>Wärmebilanz</translation>
    </message>
    <message>
        <source>Heating in %1, sun in %2, loss out %3</source>
        <translation>Heizung hinein %1, Sonne hinein %2, Verlust hinaus %3</translation>
    </message>
    <message>
        <source>Heating in</source>
        <translation>Heizung hinein</translation>
    </message>
    <message>
        <source>Sun in</source>
        <translation>Sonne hinein</translation>
    </message>
    <message>
        <source>Loss out</source>
        <translation>Verlust hinaus</translation>
    </message>
</context>
<context>
    <name>ChartTexts</name>
    <message>
        <source>setpoint</source>
        <translation>Sollwert</translation>
    </message>
    <message>
        <source>outside</source>
        <translation>außen</translation>
    </message>
    <message>
        <source>U-value</source>
        <translation>U-Wert</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>Heizung</translation>
    </message>
    <message>
        <source>sun</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Kept %1: %2 %3, U %4</source>
        <translation>Behalten %1: %2 %3, U %4</translation>
    </message>
</context>
<context>
    <name>ChartWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;Files…</source>
        <translation>&amp;Dateien öffnen…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>A&amp;dd Files…</source>
        <translation>Dateien &amp;hinzufügen…</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>&amp;Export Image…</source>
        <translation>Bild &amp;exportieren…</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Re&amp;load Files</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Copy Image</source>
        <translation>Bild &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Room &amp;temperature</source>
        <translation>&amp;Raumtemperatur</translation>
    </message>
    <message>
        <source>&amp;Energy</source>
        <translation>&amp;Energie</translation>
    </message>
    <message>
        <source>Heating &amp;power</source>
        <translation>&amp;Heizleistung</translation>
    </message>
    <message>
        <source>C&amp;O2 rate</source>
        <translation>C&amp;O2-Ausstoß</translation>
    </message>
    <message>
        <source>Heat &amp;loss (tables)</source>
        <translation>&amp;Wärmeverlust (Tabellen)</translation>
    </message>
    <message>
        <source>&amp;Sun (tables)</source>
        <translation>&amp;Sonne (Tabellen)</translation>
    </message>
    <message>
        <source>&amp;Follow Files</source>
        <translation>Dateien &amp;verfolgen</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Axis &amp;Ranges…</source>
        <translation>&amp;Achsenbereiche…</translation>
    </message>
    <message>
        <source>Data T&amp;able…</source>
        <translation>Daten&amp;tabelle…</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Cannot save</source>
        <translation>Speichern nicht möglich</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Chart copied</source>
        <translation>Diagramm kopiert</translation>
    </message>
</context>
<context>
    <name>DataTableDialog</name>
    <message>
        <source>Data table</source>
        <translation>Datentabelle</translation>
    </message>
    <message>
        <source>The values of the curves shown, row by row, in the time range shown</source>
        <translation>Die Werte der gezeigten Kurven, Zeile für Zeile, im gezeigten Zeitbereich</translation>
    </message>
</context>
<context>
    <name>DataTableModel</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Time (h:mm)</source>
        <translation>Zeit (h:mm)</translation>
    </message>
</context>
<context>
    <name>ImageSizeDialog</name>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>Hö&amp;he:</translation>
    </message>
    <message>
        <source>Each side %1 to %2 pixels.</source>
        <translation>Jede Seite %1 bis %2 Pixel.</translation>
    </message>
</context>
<context>
    <name>KeptRunsMenu</name>
    <message>
        <source>Re&amp;move Kept Run</source>
        <translation>Behaltenen Lauf e&amp;ntfernen</translation>
    </message>
    <message>
        <source>Remove “%1”</source>
        <translation>„%1“ entfernen</translation>
    </message>
</context>
<context>
    <name>LabWindow</name>
    <message>
        <source>Calidometer Lab</source>
        <translation>Calidometer Labor</translation>
    </message>
    <message>
        <source>Paused. Run with Space, step a minute with the period key.</source>
        <translation>Angehalten. Start mit der Leertaste, eine Minute weiter mit der Punkttaste.</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Worksheets</source>
        <translation>&amp;Arbeitsblätter</translation>
    </message>
    <message>
        <source>&amp;Lesson sheets</source>
        <translation>&amp;Blätter zum Drucken</translation>
    </message>
    <message>
        <source>%1 – teacher sheet</source>
        <translation>%1 – Lehrerblatt</translation>
    </message>
    <message>
        <source>%1 – student sheet</source>
        <translation>%1 – Schülerblatt</translation>
    </message>
    <message>
        <source>%1 – Calidometer Lab</source>
        <translation>%1 – Calidometer Labor</translation>
    </message>
    <message>
        <source>Open scenario</source>
        <translation>Szenario öffnen</translation>
    </message>
    <message>
        <source>Scenario files (*.txt);;All files (*)</source>
        <translation>Szenariodateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save scenario</source>
        <translation>Szenario speichern</translation>
    </message>
    <message>
        <source>Record file, as the window writes it (*.txt)</source>
        <translation>Aufzeichnung, wie das Fenster sie schreibt (*.txt)</translation>
    </message>
    <message>
        <source>Table for spreadsheets (*.csv)</source>
        <translation>Tabelle für Tabellenkalkulationen (*.csv)</translation>
    </message>
    <message>
        <source>CSV for scripts (*.csv)</source>
        <translation>CSV für Skripte (*.csv)</translation>
    </message>
    <message>
        <source>Save run</source>
        <translation>Lauf speichern</translation>
    </message>
    <message>
        <source>&amp;Open Scenario…</source>
        <translation>Szenario ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Save Scenario…</source>
        <translation>Szenario &amp;speichern…</translation>
    </message>
    <message>
        <source>Save &amp;Run As…</source>
        <translation>&amp;Lauf speichern unter…</translation>
    </message>
    <message>
        <source>&amp;About Calidometer Lab</source>
        <translation>&amp;Info zu Calidometer Labor</translation>
    </message>
    <message>
        <source>About Calidometer Lab</source>
        <translation>Über Calidometer Labor</translation>
    </message>
    <message>
        <source>Calidometer Lab %1
The room of Calidometer run live, with charts of its runs, record files and tables.
GPL-3.0-or-later</source>
        <translation>Calidometer Labor %1
Der Raum von Calidometer live simuliert, mit Diagrammen seiner Läufe, Aufzeichnungen und Tabellen.
GPL-3.0-or-later</translation>
    </message>
    <message>
        <source>Scenario %1 loaded; paused at 0:00 h.</source>
        <translation>Szenario %1 geladen; angehalten bei 0:00 h.</translation>
    </message>
    <message>
        <source>Run saved to %1</source>
        <translation>Lauf gespeichert unter %1</translation>
    </message>
    <message>
        <source>Scenario files (*.txt)</source>
        <translation>Szenariodateien (*.txt)</translation>
    </message>
    <message>
        <source>Scenario saved to %1</source>
        <translation>Szenario gespeichert unter %1</translation>
    </message>
    <message>
        <source>The kept run will be gone.</source>
        <translation>Der behaltene Lauf geht verloren.</translation>
    </message>
    <message>
        <source>The run of %1 h has not been saved.</source>
        <translation>Der Lauf von %1 h ist nicht gespeichert.</translation>
    </message>
    <message>
        <source>Save the run before the lab closes?</source>
        <translation>Den Lauf speichern, bevor das Labor schließt?</translation>
    </message>
    <message>
        <source>Save the run before a new one starts?</source>
        <translation>Den Lauf speichern, bevor ein neuer beginnt?</translation>
    </message>
    <message>
        <source>The run has reached the end of its scenario at %1 h.</source>
        <translation>Der Lauf hat bei %1 h das Ende seines Szenarios erreicht.</translation>
    </message>
    <message>
        <source>Start it over from 0:00 h?</source>
        <translation>Von 0:00 h an neu starten?</translation>
    </message>
    <message>
        <source>&amp;Start over</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>Running at %1. Pause with Space.</source>
        <translation>Läuft mit %1. Anhalten mit der Leertaste.</translation>
    </message>
    <message>
        <source>The run ended at %1 h, the end of its scenario. Save it with Ctrl+Shift+S.</source>
        <translation>Der Lauf endete bei %1 h, am Ende seines Szenarios. Speichern mit Strg+Umschalt+S.</translation>
    </message>
    <message>
        <source>Paused at %1 h. Run with Space, step a minute with the period key.</source>
        <translation>Angehalten bei %1 h. Start mit der Leertaste, eine Minute weiter mit der Punkttaste.</translation>
    </message>
    <message>
        <source>%1 h, room %2</source>
        <translation>%1 h, Raum %2</translation>
    </message>
    <message>
        <source>Running at %1 until %2 h.</source>
        <translation>Läuft mit %1 bis %2 h.</translation>
    </message>
    <message>
        <source>Ctrl+=</source>
        <translation>Ctrl+=</translation>
    </message>
    <message>
        <source>Lar&amp;ger Text</source>
        <translation>Text &amp;größer</translation>
    </message>
    <message>
        <source>Smaller Te&amp;xt</source>
        <translation>Text &amp;kleiner</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>Voll&amp;bild</translation>
    </message>
    <message>
        <source>Run of %1 h kept as “%2”: it stays on the chart beside the next one.</source>
        <translation>Lauf von %1 h als „%2“ behalten: Er bleibt im Diagramm neben dem nächsten.</translation>
    </message>
    <message>
        <source>The kept runs of another worksheet will be gone.</source>
        <translation>Die behaltenen Läufe eines anderen Arbeitsblatts werden entfernt.</translation>
    </message>
    <message>
        <source>Anal&amp;ysis</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Compare U-values…</source>
        <translation>U-Werte &amp;vergleichen…</translation>
    </message>
</context>
<context>
    <name>LiveChart</name>
    <message>
        <source>This run</source>
        <translation>Dieser Lauf</translation>
    </message>
    <message>
        <source>Setpoint</source>
        <translation>Sollwert</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Außen</translation>
    </message>
    <message>
        <source>Scheduled change</source>
        <translation>Geplante Änderung</translation>
    </message>
</context>
<context>
    <name>MeasurementPanel</name>
    <message>
        <source>Room (°C)</source>
        <translation>Raum (°C)</translation>
    </message>
    <message>
        <source>Heating power (kW)</source>
        <translation>Heizleistung (kW)</translation>
    </message>
    <message>
        <source>Heat loss (kW)</source>
        <translation>Wärmeverlust (kW)</translation>
    </message>
    <message>
        <source>Solar gain (kW)</source>
        <translation>Sonnengewinn (kW)</translation>
    </message>
    <message>
        <source>Energy (kWh)</source>
        <translation>Energie (kWh)</translation>
    </message>
    <message>
        <source>CO₂ (kg/day)</source>
        <translation>CO₂ (kg/Tag)</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <source>&amp;Measure</source>
        <translation>Mess&amp;werte</translation>
    </message>
    <message>
        <source>every 15 min</source>
        <translation>alle 15 min</translation>
    </message>
    <message>
        <source>every hour</source>
        <translation>jede Stunde</translation>
    </message>
    <message>
        <source>every 4 hours</source>
        <translation>alle 4 Stunden</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>jeden Tag</translation>
    </message>
    <message>
        <source>at the scenario&apos;s times</source>
        <translation>zu den Zeiten des Szenarios</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>for the printout</source>
        <translation>für den Ausdruck</translation>
    </message>
    <message>
        <source>Copy table</source>
        <translation>Tabelle kopieren</translation>
    </message>
    <message>
        <source>Copy the table; it pastes into a spreadsheet as numbers</source>
        <translation>Die Tabelle kopieren; in einer Tabellenkalkulation wird sie als Zahlen eingefügt</translation>
    </message>
    <message>
        <source>Save CSV…</source>
        <translation>Als CSV speichern…</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>Als PDF speichern…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Time (h:mm)</source>
        <translation>Zeit (h:mm)</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>the PDF could not be written there</source>
        <translation>das PDF ließ sich dort nicht schreiben</translation>
    </message>
    <message>
        <source>Save measurements</source>
        <translation>Messwerte speichern</translation>
    </message>
    <message>
        <source>Table for spreadsheets (*.csv)</source>
        <translation>Tabelle für Tabellenkalkulationen (*.csv)</translation>
    </message>
    <message>
        <source>Save measurements as PDF</source>
        <translation>Messwerte als PDF speichern</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>PlotChart</name>
    <message>
        <source>Simulated time (days)</source>
        <translation>Simulierte Zeit (Tage)</translation>
    </message>
    <message>
        <source>Simulated time (h:mm)</source>
        <translation>Simulierte Zeit (h:mm)</translation>
    </message>
    <message>
        <source>Mean heating power (kW = ΔkWh / Δh)</source>
        <translation>Mittlere Heizleistung (kW = ΔkWh / Δh)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>cannot write the PDF</source>
        <translation>das PDF kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Calidometer chart</source>
        <translation>Calidometer-Diagramm</translation>
    </message>
    <message>
        <source>cannot write the SVG</source>
        <translation>das SVG kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>unknown image type &quot;%1&quot; (PNG, SVG or PDF)</source>
        <translation>unbekannter Bildtyp „%1“ (PNG, SVG oder PDF)</translation>
    </message>
    <message>
        <source>cannot encode the PNG</source>
        <translation>das PNG kann nicht kodiert werden</translation>
    </message>
    <message>
        <source>Records and tables (*.txt *.csv);;All files (*)</source>
        <translation>Aufzeichnungen und Tabellen (*.txt *.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)</source>
        <translation>PNG-Bild (*.png);;SVG-Zeichnung (*.svg);;PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the list of files that cannot be shown</source>
        <translation>Liste der Dateien schließen, die sich nicht zeigen lassen</translation>
    </message>
    <message>
        <source>Open a record file or a table with File → Open Files (Ctrl+Shift+O)</source>
        <translation>Eine Aufzeichnung oder Tabelle öffnen mit Datei → Dateien öffnen (Ctrl+Shift+O)</translation>
    </message>
    <message>
        <source>%1: no rows yet</source>
        <translation>%1: noch keine Zeilen</translation>
    </message>
    <message>
        <source>%1: room %2 to %3 °C, energy at the end %4 kWh, %5</source>
        <translation>%1: Raum %2 bis %3 °C, Energie am Ende %4 kWh, %5</translation>
    </message>
    <message>
        <source>Chart, no file open</source>
        <translation>Diagramm, keine Datei geöffnet</translation>
    </message>
    <message>
        <source>Chart of 1 run</source>
        <translation>Diagramm mit 1 Lauf</translation>
    </message>
    <message>
        <source>Chart of %1 runs</source>
        <translation>Diagramm mit %1 Läufen</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
</context>
<context>
    <name>Quantity</name>
    <message>
        <source>room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Room temperature (°C)</source>
        <translation>Raumtemperatur (°C)</translation>
    </message>
    <message>
        <source>energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Energy (kWh)</source>
        <translation>Energie (kWh)</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>Heizung</translation>
    </message>
    <message>
        <source>Power (kW)</source>
        <translation>Leistung (kW)</translation>
    </message>
    <message>
        <source>CO2</source>
        <translation>CO2</translation>
    </message>
    <message>
        <source>CO2 rate (kg/day)</source>
        <translation>CO2-Ausstoß (kg/Tag)</translation>
    </message>
    <message>
        <source>heat loss</source>
        <translation>Wärmeverlust</translation>
    </message>
    <message>
        <source>sun</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>kg/day</source>
        <translation>kg/Tag</translation>
    </message>
</context>
<context>
    <name>RangeDialog</name>
    <message>
        <source>Time (h)</source>
        <translation>Zeit (h)</translation>
    </message>
    <message>
        <source>Axis Ranges</source>
        <translation>Achsenbereiche</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Untergrenze</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Obergrenze</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatisch</translation>
    </message>
    <message>
        <source>: automatic</source>
        <translation>: automatisch</translation>
    </message>
    <message>
        <source>: low end</source>
        <translation>: Untergrenze</translation>
    </message>
    <message>
        <source>: high end</source>
        <translation>: Obergrenze</translation>
    </message>
    <message>
        <source>%1: the low and the high end must be numbers, the low end below the high end.</source>
        <translation>%1: Unter- und Obergrenze müssen Zahlen sein, die Untergrenze kleiner als die Obergrenze.</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Liste leeren</translation>
    </message>
</context>
<context>
    <name>RunPanel</name>
    <message>
        <source>&amp;Setpoint</source>
        <translation>&amp;Sollwert</translation>
    </message>
    <message>
        <source>&amp;Outside</source>
        <translation>Auße&amp;ntemperatur</translation>
    </message>
    <message>
        <source>&amp;U-value</source>
        <translation>&amp;U-Wert</translation>
    </message>
    <message>
        <source>Su&amp;n</source>
        <translation>S&amp;onne</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Heating power</source>
        <translation>Heizleistung</translation>
    </message>
    <message>
        <source>Heat loss</source>
        <translation>Wärmeverlust</translation>
    </message>
    <message>
        <source>Solar gain</source>
        <translation>Sonnengewinn</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>CO2</source>
        <translation>CO2</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>Star&amp;t</translation>
    </message>
    <message>
        <source>S&amp;tep one minute</source>
        <translation>Eine &amp;Minute weiter</translation>
    </message>
    <message>
        <source>Reset &amp;counters</source>
        <translation>&amp;Zähler zurücksetzen</translation>
    </message>
    <message>
        <source>Reset &amp;all</source>
        <translation>Alles zu&amp;rücksetzen</translation>
    </message>
    <message>
        <source>&amp;Keep run</source>
        <translation>Lauf beha&amp;lten</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Eingaben</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Run or pause (Space)</source>
        <translation>Starten oder anhalten (Leertaste)</translation>
    </message>
    <message>
        <source>One simulated minute (.)</source>
        <translation>Eine simulierte Minute (.)</translation>
    </message>
    <message>
        <source>×10</source>
        <translation>×10</translation>
    </message>
    <message>
        <source>×60</source>
        <translation>×60</translation>
    </message>
    <message>
        <source>×600</source>
        <translation>×600</translation>
    </message>
    <message>
        <source>Readouts</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>↑ rising</source>
        <translation>↑ steigend</translation>
    </message>
    <message>
        <source>↓ falling</source>
        <translation>↓ fallend</translation>
    </message>
    <message>
        <source>→ steady</source>
        <translation>→ gleichbleibend</translation>
    </message>
    <message>
        <source>Heat&amp;ing</source>
        <translation>H&amp;eizung</translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation>&amp;Geschwindigkeit</translation>
    </message>
    <message>
        <source>×1</source>
        <translation>×1</translation>
    </message>
    <message>
        <source>One simulated minute a second, as the window runs</source>
        <translation>Eine simulierte Minute je Sekunde, wie im Fenster</translation>
    </message>
    <message>
        <source>Ten simulated minutes a second</source>
        <translation>Zehn simulierte Minuten je Sekunde</translation>
    </message>
    <message>
        <source>One simulated hour a second</source>
        <translation>Eine simulierte Stunde je Sekunde</translation>
    </message>
    <message>
        <source>Ten simulated hours a second</source>
        <translation>Zehn simulierte Stunden je Sekunde</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Maximal</translation>
    </message>
    <message>
        <source>As fast as the computer can</source>
        <translation>So schnell der Rechner kann</translation>
    </message>
    <message>
        <source>Frost warning: the room is below %1 °C</source>
        <translation>Frostwarnung: Der Raum ist unter %1 °C</translation>
    </message>
    <message>
        <source>Run unti&amp;l</source>
        <translation>Lau&amp;fen bis</translation>
    </message>
    <message>
        <source>H:MM</source>
        <translation>H:MM</translation>
    </message>
    <message>
        <source>Type a time such as 24:00 and press Enter: the run goes on and pauses there</source>
        <translation>Eine Zeit wie 24:00 eingeben und Enter drücken: Der Lauf geht weiter und hält dort an</translation>
    </message>
    <message>
        <source>kg/day</source>
        <translation>kg/Tag</translation>
    </message>
    <message>
        <source>Room setpoint</source>
        <translation>Raumsollwert</translation>
    </message>
    <message>
        <source>Outside temperature</source>
        <translation>Außentemperatur</translation>
    </message>
    <message>
        <source>U-value of the walls</source>
        <translation>U-Wert der Wände</translation>
    </message>
    <message>
        <source>Heating switch</source>
        <translation>Schalter der Heizung</translation>
    </message>
    <message>
        <source>Sun switch</source>
        <translation>Schalter der Sonne</translation>
    </message>
    <message>
        <source>%1: %2 to %3 %4 in steps of %5</source>
        <translation>%1: %2 bis %3 %4 in Schritten von %5</translation>
    </message>
</context>
<context>
    <name>SweepDialog</name>
    <message>
        <source>Hours (h)</source>
        <translation>Stunden (h)</translation>
    </message>
    <message>
        <source>Energy (kWh)</source>
        <translation>Energie (kWh)</translation>
    </message>
    <message>
        <source>Mean heating power (kW)</source>
        <translation>Mittlere Heizleistung (kW)</translation>
    </message>
    <message>
        <source>CO₂ rate at the end (kg/day)</source>
        <translation>CO₂-Ausstoß am Ende (kg/Tag)</translation>
    </message>
    <message>
        <source>Lowest room temperature (°C)</source>
        <translation>Niedrigste Raumtemperatur (°C)</translation>
    </message>
    <message>
        <source>Highest room temperature (°C)</source>
        <translation>Höchste Raumtemperatur (°C)</translation>
    </message>
    <message>
        <source>Hours below the setpoint band (h)</source>
        <translation>Stunden unter dem Sollwertband (h)</translation>
    </message>
    <message>
        <source>Hours below 3 °C (h)</source>
        <translation>Stunden unter 3 °C (h)</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Compare U-values</source>
        <translation>U-Werte vergleichen</translation>
    </message>
    <message>
        <source>Runs by U-value</source>
        <translation>Läufe nach U-Wert</translation>
    </message>
    <message>
        <source>U-value &amp;from</source>
        <translation>U-Wert &amp;von</translation>
    </message>
    <message>
        <source>U-value &amp;to</source>
        <translation>U-Wert &amp;bis</translation>
    </message>
    <message>
        <source>in &amp;steps of</source>
        <translation>in &amp;Schritten von</translation>
    </message>
    <message>
        <source>&amp;Price per kWh</source>
        <translation>&amp;Preis pro kWh</translation>
    </message>
    <message>
        <source>&amp;Days of the heating season</source>
        <translation>&amp;Tage der Heizperiode</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>Ver&amp;gleichen</translation>
    </message>
    <message>
        <source>C&amp;opy table</source>
        <translation>Tabelle k&amp;opieren</translation>
    </message>
    <message>
        <source>Copy the table; it pastes into a spreadsheet as numbers</source>
        <translation>Die Tabelle kopieren; in einer Tabellenkalkulation wird sie als Zahlen eingefügt</translation>
    </message>
    <message>
        <source>U-value (W/(m²·K))</source>
        <translation>U-Wert (W/(m²·K))</translation>
    </message>
    <message>
        <source>Insulation cost</source>
        <translation>Kosten der Dämmung</translation>
    </message>
    <message>
        <source>Payback (years)</source>
        <translation>Amortisation (Jahre)</translation>
    </message>
    <message>
        <source>What this insulation costs</source>
        <translation>Was diese Dämmung kostet</translation>
    </message>
    <message>
        <source>The loaded scenario&apos;s run once for each U-value; the saving is against the highest U-value, the envelope before the insulation. Type what each insulation costs to see its payback.</source>
        <translation>Der Lauf des geladenen Szenarios einmal für jeden U-Wert; die Einsparung gilt gegenüber dem höchsten U-Wert, der Hülle vor der Dämmung. Trage ein, was jede Dämmung kostet, dann erscheint ihre Amortisationszeit.</translation>
    </message>
    <message>
        <source>Saving per year</source>
        <translation>Einsparung pro Jahr</translation>
    </message>
</context>
<context>
    <name>WatchedFile</name>
    <message>
        <source>waiting for %1</source>
        <translation>warten auf %1</translation>
    </message>
    <message>
        <source>%1 started over</source>
        <translation>%1 neu begonnen</translation>
    </message>
    <message>
        <source>%1: no rows yet</source>
        <translation>%1: noch keine Zeilen</translation>
    </message>
    <message>
        <source>%1: 1 row</source>
        <translation>%1: 1 Zeile</translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation>%1: %2 Zeilen</translation>
    </message>
    <message>
        <source>, loading, %1 %</source>
        <translation>, wird geladen, %1 %</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: not a record file or table (line 1 reads &quot;%2&quot;)</source>
        <translation>%1: keine Aufzeichnung und keine Tabelle (Zeile 1 lautet „%2“)</translation>
    </message>
    <message>
        <source>%1: empty, not even a header line</source>
        <translation>%1: leer, nicht einmal eine Kopfzeile</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Load this scenario file, paused.</source>
        <translation>Diese Szenariodatei laden, angehalten.</translation>
    </message>
    <message>
        <source>Show new rows as the files grow.</source>
        <translation>Neue Zeilen zeigen, während die Dateien wachsen.</translation>
    </message>
    <message>
        <source>Runs the Calidometer room live: speeds, single steps, scenarios and a live chart, with record files (tl.txt) and calidometer-sim tables drawn beside the run or alone into an image.

Exit status: 0 done, 1 the scenario file unreadable, no file drawn into the --output image, the image not written or no display, 2 bad usage or a wrong scenario file.</source>
        <translation>Lässt den Calidometer-Raum live laufen: Geschwindigkeiten, Einzelschritte, Szenarien und ein mitlaufendes Diagramm, dazu Aufzeichnungen (tl.txt) und Tabellen von calidometer-sim, neben dem Lauf oder allein in ein Bild gezeichnet.

Rückgabewert: 0 fertig, 1 Szenariodatei nicht lesbar, keine Datei ins --output-Bild gezeichnet, Bild nicht geschrieben oder keine Anzeige, 2 falscher Aufruf oder fehlerhafte Szenariodatei.</translation>
    </message>
    <message>
        <source>Record files (tl.txt) or calidometer-sim tables to draw.</source>
        <translation>Aufzeichnungen (tl.txt) oder Tabellen von calidometer-sim zum Zeichnen.</translation>
    </message>
    <message>
        <source>Save the chart of the files as a PNG, SVG or PDF image and exit, showing no window.</source>
        <translation>Das Diagramm der Dateien als PNG-, SVG- oder PDF-Bild speichern und ohne Fenster beenden.</translation>
    </message>
    <message>
        <source>Size of the --output image (default 1024x640).</source>
        <translation>Größe des --output-Bildes (Vorgabe 1024x640).</translation>
    </message>
    <message>
        <source>Draw the --output image in dark colours.</source>
        <translation>Das --output-Bild in dunklen Farben zeichnen.</translation>
    </message>
    <message>
        <source>Fixed axis ranges instead of fitted ones, e.g. time=0:24,temperature=15:25 (axes: time in hours, temperature, energy, power, co2).</source>
        <translation>Feste statt angepasster Achsenbereiche, z. B. time=0:24,temperature=15:25 (Achsen: time in Stunden, temperature, energy, power, co2).</translation>
    </message>
</context>
</TS>

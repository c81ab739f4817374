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
    <name>LabWindow</name>
    <message>
        <source>Calidometer Lab</source>
        <translation>Calidometer Labor</translation>
    </message>
    <message>
        <source>Chart of the run</source>
        <translation>Diagramm des Laufs</translation>
    </message>
    <message>
        <source>Paused. Run with Space, step a minute with the period key.</source>
        <translation>Angehalten. Start mit der Leertaste, eine Minute weiter mit der Punkttaste.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open scenario…</source>
        <translation>Szenario ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Save scenario…</source>
        <translation>Szenario &amp;speichern…</translation>
    </message>
    <message>
        <source>Save &amp;run as…</source>
        <translation>&amp;Lauf speichern unter…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Add record file or table…</source>
        <translation>Aufzeichnung oder Tabelle &amp;hinzufügen…</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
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
        <source>Scenario %1 loaded; paused.</source>
        <translation>Szenario %1 geladen; angehalten.</translation>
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
        <source>Add record file or table</source>
        <translation>Aufzeichnung oder Tabelle hinzufügen</translation>
    </message>
    <message>
        <source>Record files and tables (*.txt *.csv);;All files (*)</source>
        <translation>Aufzeichnungen und Tabellen (*.txt *.csv);;Alle Dateien (*)</translation>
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
    <message>
        <source>Kept run</source>
        <translation>Behaltener Lauf</translation>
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
        <translation>&amp;Außentemperatur</translation>
    </message>
    <message>
        <source>&amp;U-value</source>
        <translation>&amp;U-Wert</translation>
    </message>
    <message>
        <source>H&amp;eating</source>
        <translation>H&amp;eizung</translation>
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
        <translation>Lauf &amp;behalten</translation>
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
        <source>×1 (a minute a second)</source>
        <translation>×1 (eine Minute pro Sekunde)</translation>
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
        <source>As fast as possible</source>
        <translation>So schnell wie möglich</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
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
</context>
<context>
    <name>main</name>
    <message>
        <source>Runs the Calidometer room live: speeds, single steps, scenarios and a live chart.

Exit status: 0 done, 1 the scenario file unreadable or no display, 2 bad usage or a wrong scenario file.</source>
        <translation>Lässt den Calidometer-Raum live laufen: Geschwindigkeiten, Einzelschritte, Szenarien und ein mitlaufendes Diagramm.

Rückgabewert: 0 fertig, 1 Szenariodatei nicht lesbar oder keine Anzeige, 2 falscher Aufruf oder fehlerhafte Szenariodatei.</translation>
    </message>
    <message>
        <source>Load this scenario file, paused.</source>
        <translation>Diese Szenariodatei laden, angehalten.</translation>
    </message>
    <message>
        <source>Show new rows as the files grow.</source>
        <translation>Neue Zeilen zeigen, während die Dateien wachsen.</translation>
    </message>
    <message>
        <source>Record files (tl.txt) or calidometer-sim tables to draw beside the run.</source>
        <translation>Aufzeichnungen (tl.txt) oder Tabellen von calidometer-sim, die neben dem Lauf gezeichnet werden.</translation>
    </message>
</context>
</TS>

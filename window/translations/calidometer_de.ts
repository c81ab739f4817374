<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TForm1</name>
    <message>
        <source>%1 °C, rising</source>
        <translation>%1 °C, steigend</translation>
    </message>
    <message>
        <source>%1 °C, falling</source>
        <translation>%1 °C, fallend</translation>
    </message>
    <message>
        <source>Heating on and firing</source>
        <translation>Heizung an und Brenner in Betrieb</translation>
    </message>
    <message>
        <source>Heating on and idle</source>
        <translation>Heizung an und Brenner ruht</translation>
    </message>
    <message>
        <source>Heating off and firing</source>
        <translation>Heizung aus und Brenner in Betrieb</translation>
    </message>
    <message>
        <source>Heating off and idle</source>
        <translation>Heizung aus und Brenner ruht</translation>
    </message>
    <message>
        <source>sun on</source>
        <translation>Sonne an</translation>
    </message>
    <message>
        <source>sun off</source>
        <translation>Sonne aus</translation>
    </message>
    <message>
        <source>room %1 °C and rising</source>
        <translation>Raum %1 °C und steigend</translation>
    </message>
    <message>
        <source>room %1 °C and falling</source>
        <translation>Raum %1 °C und fallend</translation>
    </message>
    <message>
        <source>frost warning</source>
        <translation>Frostwarnung</translation>
    </message>
    <message>
        <source>simulation stopped</source>
        <translation>Simulation angehalten</translation>
    </message>
    <message>
        <source>simulation running</source>
        <translation>Simulation läuft</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>Aufzeichnung läuft</translation>
    </message>
    <message>
        <source>Heating switch on the house</source>
        <translation>Heizungsschalter am Haus</translation>
    </message>
    <message>
        <source>heating ON/OFF</source>
        <translation>Heizung EIN/AUS</translation>
    </message>
    <message>
        <source>Room temperature</source>
        <translation>Raumtemperatur</translation>
    </message>
    <message>
        <source>actual room temperature</source>
        <translation>Istwert der Raumtemperatur</translation>
    </message>
    <message>
        <source>Solar gain</source>
        <translation>Solarer Wärmegewinn</translation>
    </message>
    <message>
        <source>Room setpoint</source>
        <translation>Sollwert der Raumtemperatur</translation>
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
        <source>Heating</source>
        <translation>Heizung</translation>
    </message>
    <message>
        <source>setpoint room temperature</source>
        <translation>Sollwert der Raumtemperatur</translation>
    </message>
    <message>
        <source>setpoint outside temperature</source>
        <translation>Vorgabe der Außentemperatur</translation>
    </message>
    <message>
        <source>thermal insulation; Alt+U opens the table of U-values, Escape closes it</source>
        <translation>Wärmedämmung; Alt+U öffnet die Tabelle der U-Werte, Escape schließt sie</translation>
    </message>
    <message>
        <source>Simulated time</source>
        <translation>Simulierte Zeit</translation>
    </message>
    <message>
        <source>Heating energy</source>
        <translation>Heizenergie</translation>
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
        <source>CO2 emission</source>
        <translation>CO2-Ausstoß</translation>
    </message>
    <message>
        <source>Frost warning: room below 3 °C, FROSTGEFAHR</source>
        <translation>FROSTGEFAHR: Raum unter 3 °C</translation>
    </message>
    <message>
        <source>Sun switch</source>
        <translation>Sonnenschalter</translation>
    </message>
    <message>
        <source>sun ON/OFF</source>
        <translation>Sonne EIN/AUS</translation>
    </message>
    <message>
        <source>Temperature falling</source>
        <translation>Temperatur fällt</translation>
    </message>
    <message>
        <source>temperature trend</source>
        <translation>Tendenz der Temperatur</translation>
    </message>
    <message>
        <source>Temperature rising</source>
        <translation>Temperatur steigt</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Sun ON/OFF</source>
        <translation>Sun: Sonne EIN/AUS</translation>
    </message>
    <message>
        <source>inside: room setpoint</source>
        <translation>inside: Sollwert der Raumtemperatur</translation>
    </message>
    <message>
        <source>outside: outside temperature</source>
        <translation>outside: Außentemperatur</translation>
    </message>
    <message>
        <source>U-value: U-value of the walls</source>
        <translation>U-value: U-Wert der Wände</translation>
    </message>
    <message>
        <source>0/I: heating ON/OFF</source>
        <translation>0/I: Heizung EIN/AUS</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>U-value table</source>
        <translation>Tabelle der U-Werte</translation>
    </message>
    <message>
        <source>Click or press Escape to close</source>
        <translation>Zum Schließen klicken oder Escape drücken</translation>
    </message>
    <message>
        <source>Data are saved in &quot;tl.txt&quot;.</source>
        <translation>Daten werden in &quot;tl.txt&quot; gespeichert.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2. Recording is off.</source>
        <translation>Konnte &quot;%1&quot; nicht schreiben: %2. Die Aufzeichnung ist aus.</translation>
    </message>
</context>
</TS>

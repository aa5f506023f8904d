<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>Product Name</source>
        <translation>Produktname</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>CompanyName</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Web:</source>
        <translation>Web:</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Copyright: %1</source>
        <translation>Copyright: %1</translation>
    </message>
</context>
<context>
    <name>CalculatorEdit</name>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
</context>
<context>
    <name>CalculatorPopup</name>
    <message>
        <source>Popup Calculator</source>
        <translation>Aufklapprechner</translation>
    </message>
    <message>
        <source>Number Keys</source>
        <translation>Zifferntasten</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Cancel Operation or if no operation pending close up calculator</source>
        <translation>Rechenschritt abbrechen oder, wenn keiner offen ist, den Rechner schließen</translation>
    </message>
    <message>
        <source>CE</source>
        <translation>CE</translation>
    </message>
    <message>
        <source>Cancel last Entry</source>
        <translation>Letzte Eingabe löschen</translation>
    </message>
    <message>
        <source>Function Key</source>
        <translation>Funktionstaste</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividieren</translation>
    </message>
    <message>
        <source>MC</source>
        <translation>MC</translation>
    </message>
    <message>
        <source>Memory Clear</source>
        <translation>Speicher löschen</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>MR</source>
        <translation>MR</translation>
    </message>
    <message>
        <source>Memory Recall</source>
        <translation>Speicher abrufen</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrahieren</translation>
    </message>
    <message>
        <source>M-</source>
        <translation>M-</translation>
    </message>
    <message>
        <source>Subtract from Memory</source>
        <translation>Vom Speicher abziehen</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>M+</source>
        <translation>M+</translation>
    </message>
    <message>
        <source>Add to Memory</source>
        <translation>Zum Speicher addieren</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>00</source>
        <translation>00</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>Calculate Result and/or close up calculator</source>
        <translation>Ergebnis berechnen und/oder Rechner schließen</translation>
    </message>
    <message>
        <source>Memory Stored? Also double click to close up calculator</source>
        <translation>Etwas gespeichert? Doppelklick schließt auch den Rechner</translation>
    </message>
    <message>
        <source>Percent|Function Button Calculates Percent</source>
        <translation>Prozent|Die Funktionstaste berechnet Prozent</translation>
    </message>
    <message>
        <source>Plus/Minus|Function Button changes the Sign</source>
        <translation>Plus/Minus|Die Funktionstaste wechselt das Vorzeichen</translation>
    </message>
    <message>
        <source>Tax|Function Button performs Tax Calculation</source>
        <translation>Steuer|Die Funktionstaste berechnet die Steuer</translation>
    </message>
    <message>
        <source>Flat Buttons</source>
        <translation>Flache Tasten</translation>
    </message>
    <message>
        <source>Function Button</source>
        <translation>Funktionstaste</translation>
    </message>
    <message>
        <source>Change the operation of the Function Button</source>
        <translation>Die Wirkung der Funktionstaste ändern</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Plus/Minus</source>
        <translation>Plus/Minus</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>Steuer</translation>
    </message>
    <message>
        <source>Changes the Function Button&apos;s Operation</source>
        <translation>Ändert die Wirkung der Funktionstaste</translation>
    </message>
    <message>
        <source>Close Calculator</source>
        <translation>Rechner schließen</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
</context>
<context>
    <name>CommandBoundary</name>
    <message>
        <source>the command</source>
        <translation>den Befehl</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Writes the log LOG to the file OUT as the Export command does: comma-separated when OUT ends in &quot;.csv&quot;, tab-separated otherwise. OUT &quot;-&quot; writes tab-separated text to standard output.</source>
        <translation>Schreibt das Protokoll LOG in die Datei OUT, wie es der Befehl Exportieren tut: durch Kommas getrennt, wenn OUT auf „.csv“ endet, sonst durch Tabulatoren. OUT „-“ schreibt durch Tabulatoren getrennten Text in die Standardausgabe.</translation>
    </message>
    <message>
        <source>Prints the total time and the total cost of the log LOG as the status bar shows them, on one line, separated by a tab.</source>
        <translation>Gibt die Gesamtzeit und die Gesamtkosten des Protokolls LOG so aus, wie die Statusleiste sie zeigt: in einer Zeile, durch einen Tabulator getrennt.</translation>
    </message>
    <message>
        <source>Writes the printed report of the log LOG as the PDF file OUT.</source>
        <translation>Schreibt den Druckbericht des Protokolls LOG als PDF-Datei OUT.</translation>
    </message>
    <message>
        <source>A log to open in the window.</source>
        <translation>Ein Protokoll, das im Fenster geöffnet wird.</translation>
    </message>
    <message>
        <source>Run &quot;%1 --help&quot; for the commands and their arguments.
</source>
        <translation>„%1 --help“ zeigt die Befehle und ihre Argumente.
</translation>
    </message>
    <message>
        <source>Give %1 once.</source>
        <translation>Geben Sie %1 nur einmal an.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a date. Write it as 2026-12-17 or as %3.</source>
        <translation>%1 „%2“ ist kein Datum. Schreiben Sie es als 2026-12-17 oder als %3.</translation>
    </message>
    <message>
        <source>The day of --to, %2, is before the day of --from, %1.</source>
        <translation>Der Tag von --to, %2, liegt vor dem Tag von --from, %1.</translation>
    </message>
    <message>
        <source>--totals takes the log: tarnby --totals LOG.dat</source>
        <translation>--totals braucht das Protokoll: tarnby --totals LOG.dat</translation>
    </message>
    <message>
        <source>--export takes the log and the output file: tarnby --export LOG.dat OUT</source>
        <translation>--export braucht das Protokoll und die Ausgabedatei: tarnby --export LOG.dat OUT</translation>
    </message>
    <message>
        <source>--report takes the log and the PDF file: tarnby --report LOG.dat OUT.pdf</source>
        <translation>--report braucht das Protokoll und die PDF-Datei: tarnby --report LOG.dat OUT.pdf</translation>
    </message>
    <message>
        <source>--report writes a PDF file, not to standard output.</source>
        <translation>--report schreibt eine PDF-Datei, nicht in die Standardausgabe.</translation>
    </message>
    <message>
        <source>Prints the summary of the log LOG by PERIOD (day, week, month or year): a line per period with its events, time and cost, then the total, separated by tabs, after a heading line.</source>
        <translation>Gibt die Zusammenfassung des Protokolls LOG nach PERIOD (day, week, month oder year) aus: nach einer Überschriftszeile eine Zeile je Zeitraum mit seinen Ereignissen, seiner Zeit und seinen Kosten, dann die Summe, durch Tabulatoren getrennt.</translation>
    </message>
    <message>
        <source>With --export, --totals, --report or --summary: only the events of DATE and later. DATE is written as 2026-12-17 or in the short date format of the environment.</source>
        <translation>Mit --export, --totals, --report oder --summary: nur die Ereignisse ab DATE. DATE wird als 2026-12-17 oder im kurzen Datumsformat der Umgebung geschrieben.</translation>
    </message>
    <message>
        <source>With --export, --totals, --report or --summary: only the events of DATE and earlier.</source>
        <translation>Mit --export, --totals, --report oder --summary: nur die Ereignisse bis einschließlich DATE.</translation>
    </message>
    <message>
        <source>  tarnby [FILE]                    opens the window, with the log FILE if named
  tarnby --export LOG.dat OUT      writes the log as text for a spreadsheet
  tarnby --totals LOG.dat          prints the log&apos;s total time and total cost
  tarnby --report LOG.dat OUT.pdf  writes the log&apos;s printed report as PDF
  tarnby --summary month LOG.dat   prints the log&apos;s hours and money by month

Each command takes --from DATE --to DATE for the events of those days only,
both days named included; either may be left out.

The commands need no display and print nothing but what they are asked for.
Dates, times and money follow the regional formats of the environment (LANG,
LC_ALL, LC_TIME, LC_NUMERIC, LC_MONETARY), money with the window&apos;s decimal
places. An output file is replaced whole, and only when the command succeeds.

Exit status: 0 on success; 1 when a command fails (a log that is missing, not a
Tarnby file or unreadable, or an output that cannot be written), with the reason
on standard error; 2 for a usage error.</source>
        <translation>  tarnby [FILE]                    öffnet das Fenster, mit dem Protokoll FILE, falls
                                   angegeben
  tarnby --export LOG.dat OUT      schreibt das Protokoll als Text für eine
                                   Tabellenkalkulation
  tarnby --totals LOG.dat          gibt Gesamtzeit und Gesamtkosten des Protokolls aus
  tarnby --report LOG.dat OUT.pdf  schreibt den Druckbericht des Protokolls als PDF
  tarnby --summary month LOG.dat   gibt Stunden und Geld des Protokolls nach Monaten aus

Jeder Befehl nimmt --from DATE --to DATE für die Ereignisse nur dieser Tage,
beide genannten Tage eingeschlossen; jede der beiden Angaben kann fehlen.

Die Befehle brauchen keine Anzeige und geben nur aus, was verlangt wird.
Datum, Uhrzeit und Geldbeträge folgen den Regionaleinstellungen der Umgebung
(LANG, LC_ALL, LC_TIME, LC_NUMERIC, LC_MONETARY), Geldbeträge mit den
Dezimalstellen des Fensters. Eine Ausgabedatei wird als Ganzes ersetzt, und nur,
wenn der Befehl gelingt.

Rückgabewert: 0 bei Erfolg; 1, wenn ein Befehl scheitert (ein Protokoll fehlt,
ist keine Tarnby-Datei oder ist unlesbar, oder eine Ausgabe kann nicht geschrieben
werden), mit dem Grund in der Standardfehlerausgabe; 2 bei falschem Aufruf.</translation>
    </message>
    <message>
        <source>--from and --to go with --export, --totals, --report or --summary.</source>
        <translation>--from und --to gehören zu --export, --totals, --report oder --summary.</translation>
    </message>
    <message>
        <source>Give one of --export, --totals, --report and --summary, once.</source>
        <translation>Geben Sie genau einen der Befehle --export, --totals, --report und --summary an, einmal.</translation>
    </message>
    <message>
        <source>--summary takes day, week, month or year, then the log: tarnby --summary month LOG.dat</source>
        <translation>--summary braucht day, week, month oder year, dann das Protokoll: tarnby --summary month LOG.dat</translation>
    </message>
    <message>
        <source>--summary takes the period and the log: tarnby --summary month LOG.dat</source>
        <translation>--summary braucht den Zeitraum und das Protokoll: tarnby --summary month LOG.dat</translation>
    </message>
</context>
<context>
    <name>CustomizeToolBar</name>
    <message>
        <source>Customize Tool Bar</source>
        <translation>Werkzeugleiste anpassen</translation>
    </message>
    <message>
        <source>&amp;Add &gt;</source>
        <translation>&amp;Hinzufügen &gt;</translation>
    </message>
    <message>
        <source>&lt; &amp;Remove</source>
        <translation>&lt; &amp;Entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Show &amp;captions</source>
        <translation>&amp;Beschriftungen anzeigen</translation>
    </message>
    <message>
        <source>A&amp;vailable items:</source>
        <translation>&amp;Verfügbare Elemente:</translation>
    </message>
    <message>
        <source>&amp;Tool bar items:</source>
        <translation>Elemente der &amp;Werkzeugleiste:</translation>
    </message>
    <message>
        <source>Rese&amp;t</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>--- Separator ---</source>
        <translation>--- Trennlinie ---</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>DateRangeDialog</name>
    <message>
        <source>Choose Dates</source>
        <translation>Tage wählen</translation>
    </message>
    <message>
        <source>The list shows the events of these days, the first and the last included.</source>
        <translation>Die Liste zeigt die Ereignisse dieser Tage, den ersten und den letzten eingeschlossen.</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>The last day, %2, is before the first, %1. Please choose a last day on or after the first.</source>
        <translation>Der letzte Tag, %2, liegt vor dem ersten, %1. Bitte wählen Sie als letzten Tag den ersten oder einen späteren.</translation>
    </message>
</context>
<context>
    <name>DesktopIdleSource</name>
    <message>
        <source>This desktop does not tell programs how long it has had no input, so time away from the computer cannot be noticed.</source>
        <translation>Diese Arbeitsumgebung teilt Programmen nicht mit, wie lange keine Eingabe erfolgt ist; Abwesenheit vom Computer kann daher nicht erkannt werden.</translation>
    </message>
</context>
<context>
    <name>DocumentCommands</name>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>EditActions</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
</context>
<context>
    <name>EditEventDialog</name>
    <message>
        <source>Edit Event</source>
        <translation>Ereignis bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Datum</translation>
    </message>
    <message>
        <source>&amp;Start Time</source>
        <translation>&amp;Beginn</translation>
    </message>
    <message>
        <source>&amp;End Time</source>
        <translation>&amp;Ende</translation>
    </message>
    <message>
        <source>Hourly &amp;Rate</source>
        <translation>St&amp;undensatz</translation>
    </message>
    <message>
        <source>&amp;Comments</source>
        <translation>&amp;Kommentar</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>Event date|The day the event took place</source>
        <translation>Datum des Ereignisses|Der Tag, an dem das Ereignis stattfand</translation>
    </message>
    <message>
        <source>Event start time|The time the event started</source>
        <translation>Beginn des Ereignisses|Die Uhrzeit, zu der das Ereignis begann</translation>
    </message>
    <message>
        <source>Event end time|The time the event ended</source>
        <translation>Ende des Ereignisses|Die Uhrzeit, zu der das Ereignis endete</translation>
    </message>
    <message>
        <source> Hourly Rate|Hourly Rate - do not use a currency symbol</source>
        <translation> Stundensatz|Stundensatz – ohne Währungssymbol eingeben</translation>
    </message>
    <message>
        <source>Comments|Comments about the event, maximum 75 characters (10-15 words)</source>
        <translation>Kommentar|Kommentar zum Ereignis, höchstens 75 Zeichen (10–15 Wörter)</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>&amp;Keep “%1”</source>
        <translation>„%1“ be&amp;lassen</translation>
    </message>
    <message>
        <source>Keep the date as written|The log dates this event “%1”, which reads as no date: it stays as written unless you untick this and pick a date</source>
        <translation>Datum wie geschrieben belassen|Das Protokoll datiert dieses Ereignis auf „%1“, was sich als kein Datum lesen lässt: Es bleibt so stehen, es sei denn, Sie entfernen dieses Häkchen und wählen ein Datum</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Find events (Ctrl+F)</source>
        <translation>Ereignisse suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Find|Shows only the events that hold every word typed here, in any column</source>
        <translation>Suchen|Zeigt nur die Ereignisse, die jedes hier eingegebene Wort enthalten, in beliebiger Spalte</translation>
    </message>
    <message>
        <source>All dates</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Last week</source>
        <translation>Letzte Woche</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Letzter Monat</translation>
    </message>
    <message>
        <source>Chosen dates...</source>
        <translation>Gewählte Tage...</translation>
    </message>
    <message>
        <source>Dates|Shows only the events of these days</source>
        <translation>Tage|Zeigt nur die Ereignisse dieser Tage</translation>
    </message>
    <message>
        <source>No events match the filter.</source>
        <translation>Kein Ereignis passt zum Filter.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
</context>
<context>
    <name>HeadlessCommands</name>
    <message>
        <source>Cannot write to standard output. %1</source>
        <translation>In die Standardausgabe kann nicht geschrieben werden. %1</translation>
    </message>
    <message>
        <source>Name a command: --export, --totals, --report or --summary.</source>
        <translation>Nennen Sie einen Befehl: --export, --totals, --report oder --summary.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Tarnby Help</source>
        <translation>Tarnby-Hilfe</translation>
    </message>
    <message>
        <source>Tarnby Help - %1</source>
        <translation>Tarnby-Hilfe - %1</translation>
    </message>
</context>
<context>
    <name>LogDocument</name>
    <message>
        <source>The output file &quot;%1&quot; is the log itself; name another file.</source>
        <translation>Die Ausgabedatei „%1“ ist das Protokoll selbst; nennen Sie eine andere Datei.</translation>
    </message>
</context>
<context>
    <name>LogSummary</name>
    <message>
        <source>Week %1, %2</source>
        <translation>Woche %1, %2</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <translation>Woche vom %1</translation>
    </message>
    <message>
        <source>W%1</source>
        <translation>KW%1</translation>
    </message>
    <message>
        <source>Undated</source>
        <translation>Ohne Datum</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>The elapsed time %1 is too long to add up</source>
        <translation>Die Dauer %1 ist zu lang, um sie zu addieren</translation>
    </message>
    <message>
        <source>The total cost is too large for a money value</source>
        <translation>Die Gesamtkosten sind zu groß für einen Geldbetrag</translation>
    </message>
</context>
<context>
    <name>LogView</name>
    <message>
        <source>The Log|The Event Log - Double click to edit the event</source>
        <translation>Das Protokoll|Das Ereignisprotokoll – Doppelklick bearbeitet das Ereignis</translation>
    </message>
</context>
<context>
    <name>MainActions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>New|Creates a new Event Log</source>
        <translation>Neu|Legt ein neues Ereignisprotokoll an</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>Open|Opens an existing file</source>
        <translation>Öffnen|Öffnet eine vorhandene Datei</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save|Saves the active file</source>
        <translation>Speichern|Speichert die aktive Datei</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save As|Saves the active file with a new name</source>
        <translation>Speichern unter|Speichert die aktive Datei unter einem neuen Namen</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Export the Event Log</source>
        <translation>Das Ereignisprotokoll exportieren</translation>
    </message>
    <message>
        <source>Print Set&amp;up...</source>
        <translation>Drucker ein&amp;richten...</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Drucker einrichten</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print|Prints the current Event Log</source>
        <translation>Drucken|Druckt das aktuelle Ereignisprotokoll</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Print Preview|Shows the report as it will print</source>
        <translation>Druckvorschau|Zeigt den Bericht so, wie er gedruckt wird</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit|Quits the application</source>
        <translation>Beenden|Beendet das Programm</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo|Reverts the last action</source>
        <translation>Rückgängig|Nimmt die letzte Aktion zurück</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Redo|Makes the last action undone again</source>
        <translation>Wiederherstellen|Führt die zuletzt zurückgenommene Aktion erneut aus</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut|Cuts the selection and puts it on the Clipboard</source>
        <translation>Ausschneiden|Schneidet die Auswahl aus und legt sie in die Zwischenablage</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy|Copies the selection and puts it on the Clipboard</source>
        <translation>Kopieren|Kopiert die Auswahl in die Zwischenablage</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste|Inserts Clipboard contents</source>
        <translation>Einfügen|Fügt den Inhalt der Zwischenablage ein</translation>
    </message>
    <message>
        <source>&amp;Delete Event</source>
        <translation>Ereignis &amp;löschen</translation>
    </message>
    <message>
        <source>Delete Event|Deletes the selected events from the log</source>
        <translation>Ereignis löschen|Löscht die ausgewählten Ereignisse aus dem Protokoll</translation>
    </message>
    <message>
        <source>&amp;Add Event...</source>
        <translation>Ereignis &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Add Event|Adds an event that was not timed to the log</source>
        <translation>Ereignis hinzufügen|Fügt dem Protokoll ein Ereignis hinzu, das nicht gestoppt wurde</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Find|Shows only the events that hold some words or fall on some days</source>
        <translation>Suchen|Zeigt nur die Ereignisse, die bestimmte Wörter enthalten oder auf bestimmte Tage fallen</translation>
    </message>
    <message>
        <source>&amp;Edit Event...</source>
        <translation>Ereignis &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>Edit Event|Edits the selected event</source>
        <translation>Ereignis bearbeiten|Bearbeitet das ausgewählte Ereignis</translation>
    </message>
    <message>
        <source>Clear &amp;Log</source>
        <translation>Protokoll &amp;leeren</translation>
    </message>
    <message>
        <source>Clear the Log|Starts an empty, untitled log, as New does</source>
        <translation>Protokoll leeren|Beginnt ein leeres, unbenanntes Protokoll, wie Neu</translation>
    </message>
    <message>
        <source>C&amp;ustomize...</source>
        <translation>&amp;Anpassen...</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Inhalt der Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>About Tarnby</source>
        <translation>Über Tarnby</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Program Preferences</source>
        <translation>Einstellungen des Programms</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Summary...</source>
        <translation>&amp;Zusammenfassung...</translation>
    </message>
    <message>
        <source>Summary|Shows the hours and the money of the log by day, week, month or year</source>
        <translation>Zusammenfassung|Zeigt die Stunden und das Geld des Protokolls nach Tag, Woche, Monat oder Jahr</translation>
    </message>
</context>
<context>
    <name>MainToolBar</name>
    <message>
        <source>Tool Bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status Bar|Displays the hints; the Total Time and Total Cost</source>
        <translation>Statusleiste|Zeigt die Hinweise sowie Gesamtzeit und Gesamtkosten</translation>
    </message>
</context>
<context>
    <name>OkCancelDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Your &amp;Name</source>
        <translation>Ihr &amp;Name</translation>
    </message>
    <message>
        <source>Default Hourly &amp;Rate</source>
        <translation>&amp;Standard-Stundensatz</translation>
    </message>
    <message>
        <source>&amp;Show Hints</source>
        <translation>&amp;Kurzinfos anzeigen</translation>
    </message>
    <message>
        <source>&amp;Decimal Places</source>
        <translation>&amp;Dezimalstellen</translation>
    </message>
    <message>
        <source>Show in the system &amp;tray</source>
        <translation>Im &amp;Infobereich anzeigen</translation>
    </message>
    <message>
        <source>&amp;Keep running in the tray when the window is closed</source>
        <translation>Nach dem Schließen des Fensters im Infobereich &amp;weiterlaufen</translation>
    </message>
    <message>
        <source>Ask about time &amp;away from the computer after</source>
        <translation>Nach &amp;Abwesenheit vom Computer fragen ab</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Your Name|Your name is used when printing reports (max 50 characters)</source>
        <translation>Ihr Name|Ihr Name erscheint auf gedruckten Berichten (höchstens 50 Zeichen)</translation>
    </message>
    <message>
        <source>Default Hourly Rate</source>
        <translation>Standard-Stundensatz</translation>
    </message>
    <message>
        <source>Show Tool Tips</source>
        <translation>Kurzinfos anzeigen</translation>
    </message>
    <message>
        <source>Number of Decimal Places to be displayed|Number of Decimal Places to be displayed, maximum is 4</source>
        <translation>Anzahl der angezeigten Dezimalstellen|Anzahl der angezeigten Dezimalstellen, höchstens 4</translation>
    </message>
    <message>
        <source>Number of Decimal Places to be displayed|Number of Decimal Places to be displayed maximum is 4</source>
        <translation>Anzahl der angezeigten Dezimalstellen|Anzahl der angezeigten Dezimalstellen, höchstens 4</translation>
    </message>
    <message>
        <source>This desktop has no system tray.</source>
        <translation>Diese Arbeitsumgebung hat keinen Infobereich.</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF File (*.pdf)|*.pdf</source>
        <translation>PDF-Datei (*.pdf)|*.pdf</translation>
    </message>
</context>
<context>
    <name>RecentLogsMenu</name>
    <message>
        <source>Remove &amp;Missing Logs</source>
        <translation>&amp;Fehlende Protokolle entfernen</translation>
    </message>
    <message>
        <source>Takes the logs whose files are gone out of this list</source>
        <translation>Nimmt die Protokolle, deren Dateien nicht mehr da sind, aus dieser Liste</translation>
    </message>
    <message>
        <source>Clear Recent &amp;Logs</source>
        <translation>Liste der &amp;letzten Protokolle leeren</translation>
    </message>
    <message>
        <source>Empties this list; the logs themselves stay as they are</source>
        <translation>Leert diese Liste; die Protokolle selbst bleiben, wie sie sind</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation>An &amp;Breite anpassen</translation>
    </message>
    <message>
        <source>Fit Pa&amp;ge</source>
        <translation>An &amp;Seite anpassen</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Seite ein&amp;richten...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source> of %1 </source>
        <translation> von %1 </translation>
    </message>
    <message>
        <source> of %1… </source>
        <translation> von %1… </translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Hourly Rate %1</source>
        <translation>Stundensatz %1</translation>
    </message>
    <message>
        <source>Cost %1</source>
        <translation>Kosten %1</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>Start timing</source>
        <translation>Zeitmessung starten</translation>
    </message>
    <message>
        <source>Stop timing</source>
        <translation>Zeitmessung stoppen</translation>
    </message>
    <message>
        <source>Add Event</source>
        <translation>Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Edit Event</source>
        <translation>Ereignis bearbeiten</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Ereignis löschen</translation>
    </message>
    <message>
        <source>Delete Events</source>
        <translation>Ereignisse löschen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an hourly rate. Please type the rate as a number, such as %2</source>
        <translation>„%1“ ist kein Stundensatz. Bitte geben Sie den Satz als Zahl ein, etwa %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date. Please type a date such as %2</source>
        <translation>„%1“ ist kein Datum. Bitte geben Sie ein Datum wie %2 ein</translation>
    </message>
    <message>
        <source>This event ends the next day and lasts %1. Log it?</source>
        <translation>Dieses Ereignis endet am nächsten Tag und dauert %1. Trotzdem protokollieren?</translation>
    </message>
    <message>
        <source>Discard the timed event of %1 (%2)?</source>
        <translation>Das gemessene Ereignis von %1 (%2) verwerfen?</translation>
    </message>
    <message>
        <source>Please enter an Hourly Rate that is either a positive value or 0.00</source>
        <translation>Bitte geben Sie einen Stundensatz ein, der positiv oder 0,00 ist</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>OK to overwrite %1</source>
        <translation>%1 überschreiben?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not seem to be a valid Tarnby file</source>
        <translation>Die Datei „%1“ scheint keine gültige Tarnby-Datei zu sein</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty</source>
        <translation>Die Datei „%1“ ist leer</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; ends after its first line: the hourly rate line is missing</source>
        <translation>Die Datei „%1“ endet nach ihrer ersten Zeile: Die Zeile mit dem Stundensatz fehlt</translation>
    </message>
    <message>
        <source>Line %2 of the file &quot;%1&quot; is empty</source>
        <translation>Zeile %2 der Datei „%1“ ist leer</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; ends in the middle of the event on line %2, as if it was cut short while it was written. That event is left out</source>
        <translation>Die Datei „%1“ endet mitten im Ereignis in Zeile %2, als sei sie beim Schreiben abgebrochen worden. Dieses Ereignis wird ausgelassen</translation>
    </message>
    <message>
        <source>The event on line %2 of the file &quot;%1&quot; lacks its hourly rate or cost</source>
        <translation>Dem Ereignis in Zeile %2 der Datei „%1“ fehlt der Stundensatz oder die Kosten</translation>
    </message>
    <message>
        <source>One event in &quot;%1&quot; has an hourly rate or cost that cannot be read as a number. It is kept exactly as written and is not priced again; the totals leave out a cost that cannot be read</source>
        <translation>Ein Ereignis in „%1“ hat einen Stundensatz oder Kosten, die sich nicht als Zahl lesen lassen. Es bleibt genau so, wie es geschrieben ist, und wird nicht neu berechnet; Kosten, die sich nicht lesen lassen, fehlen in den Summen</translation>
    </message>
    <message>
        <source>%2 events in &quot;%1&quot; have an hourly rate or cost that cannot be read as a number. They are kept exactly as written and are not priced again; the totals leave out any cost that cannot be read</source>
        <translation>%2 Ereignisse in „%1“ haben einen Stundensatz oder Kosten, die sich nicht als Zahl lesen lassen. Sie bleiben genau so, wie sie geschrieben sind, und werden nicht neu berechnet; Kosten, die sich nicht lesen lassen, fehlen in den Summen</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>It is a folder</source>
        <translation>Sie ist ein Ordner</translation>
    </message>
    <message>
        <source>It is not an ordinary file but a device, pipe or socket</source>
        <translation>Sie ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket</translation>
    </message>
    <message>
        <source>It is larger than 2 GiB, the largest log Tarnby opens</source>
        <translation>Sie ist größer als 2 GiB, das größte Protokoll, das Tarnby öffnet</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>Tarnby File (*.dat)|*.dat|All Files (*.*)|*.*</source>
        <translation>Tarnby-Datei (*.dat)|*.dat|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>CSV - EXCEL (*.csv)|*.csv|Text - TABS (*.txt)|*.txt</source>
        <translation>CSV - EXCEL (*.csv)|*.csv|Text - TABULATOREN (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Names in double quotes are taken as several names, and a log is saved under one name. Please type a single name.</source>
        <translation>Namen in doppelten Anführungszeichen gelten als mehrere Namen, ein Protokoll wird aber unter einem Namen gespeichert. Bitte geben Sie einen einzigen Namen ein.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; has been changed on disk since Tarnby read or last saved it, perhaps by another program or another copy of Tarnby.

Overwrite those changes with this log?</source>
        <translation>Die Datei „%1“ wurde auf der Festplatte geändert, seit Tarnby sie gelesen oder zuletzt gespeichert hat, vielleicht von einem anderen Programm oder einem anderen Tarnby.

Diese Änderungen mit diesem Protokoll überschreiben?</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; has been changed on disk, perhaps by another program or another copy of Tarnby.

Reload it?</source>
        <translation>Die Datei „%1“ wurde auf der Festplatte geändert, vielleicht von einem anderen Programm oder einem anderen Tarnby.

Neu laden?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; has been changed on disk, perhaps by another program or another copy of Tarnby.

Reload it? The changes made here since the last save would be lost.</source>
        <translation>Die Datei „%1“ wurde auf der Festplatte geändert, vielleicht von einem anderen Programm oder einem anderen Tarnby.

Neu laden? Die Änderungen, die hier seit dem letzten Speichern gemacht wurden, gingen verloren.</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Keep This Version</source>
        <translation>Diese Version &amp;behalten</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>The file is as it was before</source>
        <translation>Die Datei ist so wie vorher</translation>
    </message>
    <message>
        <source>The file could not be put back as it was; its old content is kept in &quot;%1&quot;</source>
        <translation>Die Datei konnte nicht wiederhergestellt werden; ihr alter Inhalt liegt in „%1“</translation>
    </message>
    <message>
        <source>Cannot delete file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht gelöscht werden. %2</translation>
    </message>
    <message>
        <source>Cannot print the report to &quot;%1&quot;</source>
        <translation>Der Bericht kann nicht auf „%1“ gedruckt werden</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Gleitkommaüberlauf</translation>
    </message>
    <message>
        <source>The Popup Calculator is about to open.
To Close up the Calculator:

    Press the = (equals) sign or
    Press C when no operation is pending or
    Double click on the Memory Stored display.

&apos;Right Click&apos; on the calculator for a Menu</source>
        <translation>Der Aufklapprechner öffnet sich gleich.
So schließen Sie den Rechner:

    Drücken Sie das = (Gleichheitszeichen) oder
    drücken Sie C, wenn kein Rechenschritt offen ist, oder
    doppelklicken Sie auf die Speicheranzeige.

Ein Rechtsklick auf den Rechner öffnet ein Menü</translation>
    </message>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
    <message>
        <source>Failed to get data for &apos;%1&apos;</source>
        <translation>Daten für „%1“ konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation>Daten für „%1“ konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Cannot save the settings to &quot;%1&quot;. The file or its folder cannot be written</source>
        <translation>Die Einstellungen können nicht in „%1“ gespeichert werden. Die Datei oder ihr Ordner ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>Not enough memory to open &quot;%1&quot;</source>
        <translation>Nicht genug Speicher, um „%1“ zu öffnen</translation>
    </message>
    <message>
        <source>Not enough memory to save &quot;%1&quot;</source>
        <translation>Nicht genug Speicher, um „%1“ zu speichern</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot;…</source>
        <translation>„%1“ wird geöffnet …</translation>
    </message>
    <message>
        <source>Saving &quot;%1&quot;…</source>
        <translation>„%1“ wird gespeichert …</translation>
    </message>
    <message>
        <source>Exporting to &quot;%1&quot;…</source>
        <translation>Export nach „%1“ …</translation>
    </message>
    <message>
        <source>The list shows some of the events only. Print the rows shown or all rows?</source>
        <translation>Die Liste zeigt nur einen Teil der Ereignisse. Die angezeigten Zeilen drucken oder alle Zeilen?</translation>
    </message>
    <message>
        <source>The list shows some of the events only. Export the rows shown or all rows?</source>
        <translation>Die Liste zeigt nur einen Teil der Ereignisse. Die angezeigten Zeilen exportieren oder alle Zeilen?</translation>
    </message>
    <message>
        <source>&amp;Rows shown</source>
        <translation>&amp;Angezeigte Zeilen</translation>
    </message>
    <message>
        <source>&amp;All rows</source>
        <translation>Alle &amp;Zeilen</translation>
    </message>
    <message>
        <source>Finding the events to show…</source>
        <translation>Die anzuzeigenden Ereignisse werden gesucht …</translation>
    </message>
    <message>
        <source>Sorting the events…</source>
        <translation>Die Ereignisse werden sortiert …</translation>
    </message>
    <message>
        <source>Not enough memory to export to &quot;%1&quot;</source>
        <translation>Nicht genug Speicher für den Export nach „%1“</translation>
    </message>
    <message>
        <source>Not enough memory to carry out &quot;%1&quot;</source>
        <translation>Nicht genug Speicher, um „%1“ auszuführen</translation>
    </message>
    <message>
        <source>The computer was not running from %1 to %2 while you were timing.</source>
        <translation>Der Computer lief während der Zeitmessung von %1 bis %2 nicht.</translation>
    </message>
    <message>
        <source>You were away from the computer from %1 to %2 while you were timing.</source>
        <translation>Sie waren während der Zeitmessung von %1 bis %2 nicht am Computer.</translation>
    </message>
    <message>
        <source>&amp;Keep the time</source>
        <translation>Zeit &amp;behalten</translation>
    </message>
    <message>
        <source>&amp;End the event at %1</source>
        <translation>&amp;Ereignis um %1 beenden</translation>
    </message>
    <message>
        <source>End at %1 and &amp;start anew</source>
        <translation>Um %1 beenden und &amp;neu beginnen</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be used, so the event being timed and unsaved changes cannot be offered back if Tarnby ends unexpectedly</source>
        <translation>Der Ordner „%1“ kann nicht benutzt werden; das laufende Ereignis und ungespeicherte Änderungen können daher nicht wieder angeboten werden, wenn Tarnby unerwartet endet</translation>
    </message>
    <message>
        <source>The event being timed and unsaved changes cannot be kept in case Tarnby ends unexpectedly. %1</source>
        <translation>Das laufende Ereignis und ungespeicherte Änderungen können nicht für den Fall aufbewahrt werden, dass Tarnby unerwartet endet. %1</translation>
    </message>
    <message>
        <source>An event was still being timed when Tarnby last ended.

Started: %1
Last seen running: %2
Hourly rate: %3

Log it, resume timing it from its start, or discard it?</source>
        <translation>Als Tarnby zuletzt endete, lief noch die Zeitmessung eines Ereignisses.

Begonnen: %1
Zuletzt laufend gesehen: %2
Stundensatz: %3

Protokollieren, ab seinem Beginn weiter messen oder verwerfen?</translation>
    </message>
    <message>
        <source>&amp;Log It</source>
        <translation>&amp;Protokollieren</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>The amount %1 is too large for a money value</source>
        <translation>Der Betrag %1 ist zu groß für einen Geldbetrag</translation>
    </message>
    <message>
        <source>The amount is not a number</source>
        <translation>Der Betrag ist keine Zahl</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Restore unsaved changes to %1 from %2?</source>
        <translation>Ungespeicherte Änderungen an %1 vom %2 wiederherstellen?</translation>
    </message>
    <message>
        <source>It is a link to another file</source>
        <translation>Sie ist eine Verknüpfung auf eine andere Datei</translation>
    </message>
    <message>
        <source>It is larger than any file of its kind that Tarnby writes</source>
        <translation>Sie ist größer als jede Datei dieser Art, die Tarnby schreibt</translation>
    </message>
    <message>
        <source>The total time is too large to show</source>
        <translation>Die Gesamtzeit ist zu groß, um sie anzuzeigen</translation>
    </message>
    <message>
        <source>It does not hold what Tarnby wrote there: it is damaged or cut short</source>
        <translation>Sie enthält nicht, was Tarnby dort geschrieben hat: Sie ist beschädigt oder unvollständig</translation>
    </message>
    <message>
        <source>Too many files of the same name have been set aside already</source>
        <translation>Es wurden schon zu viele Dateien gleichen Namens beiseitegelegt</translation>
    </message>
    <message>
        <source>An event was still being timed when Tarnby last ended.

Started: %1
Away from the computer since: %4
Last seen running: %2
Hourly rate: %3

Log it up to when you left, resume timing it from its start (and be asked about the time away), or discard it?</source>
        <translation>Als Tarnby zuletzt endete, lief noch die Zeitmessung eines Ereignisses.

Begonnen: %1
Abwesend vom Computer seit: %4
Zuletzt laufend gesehen: %2
Stundensatz: %3

Bis zu Ihrem Weggang protokollieren, ab seinem Beginn weiter messen (mit einer Frage zur Abwesenheit) oder verwerfen?</translation>
    </message>
    <message>
        <source>The unsaved changes to %1 were cut short when they were kept: the last event may be incomplete, and any after it are missing. Please check the log before saving it</source>
        <translation>Die ungespeicherten Änderungen an %1 wurden beim Aufbewahren abgeschnitten: Das letzte Ereignis ist vielleicht unvollständig, und alle danach fehlen. Bitte prüfen Sie das Protokoll, bevor Sie es speichern</translation>
    </message>
    <message>
        <source>%1 runs of Tarnby ended without closing and left this work behind:

%2

Go through it one piece at a time to restore or discard each, or discard it all?</source>
        <translation>%1-mal endete Tarnby, ohne geschlossen zu werden, und hinterließ diese Arbeit:

%2

Sie Stück für Stück durchgehen, um jedes wiederherzustellen oder zu verwerfen, oder alles verwerfen?</translation>
    </message>
    <message>
        <source>An event timed from %1, last seen running %2</source>
        <translation>Ein Ereignis, gemessen ab %1, zuletzt laufend gesehen %2</translation>
    </message>
    <message>
        <source>An event timed from %1, away from the computer since %2</source>
        <translation>Ein Ereignis, gemessen ab %1, abwesend vom Computer seit %2</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 from %2</source>
        <translation>Ungespeicherte Änderungen an %1 vom %2</translation>
    </message>
    <message>
        <source>%1 (cut short)</source>
        <translation>%1 (unvollständig)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>&amp;One by One</source>
        <translation>&amp;Einzeln</translation>
    </message>
    <message>
        <source>Discard &amp;All</source>
        <translation>&amp;Alle verwerfen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
    <message>
        <source>Tarnby could not read some of what it keeps in case it ends unexpectedly, and has moved it aside:

%1</source>
        <translation>Tarnby konnte einiges von dem, was es für den Fall eines unerwarteten Endes aufbewahrt, nicht lesen und hat es beiseitegelegt:

%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2. It is now &quot;%3&quot;.</source>
        <translation>„%1“: %2. Sie liegt jetzt unter „%3“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2. It could not be moved: %3.</source>
        <translation>„%1“: %2. Sie konnte nicht verschoben werden: %3.</translation>
    </message>
    <message>
        <source>Printing the report to &quot;%1&quot;…</source>
        <translation>Der Bericht wird nach „%1“ gedruckt …</translation>
    </message>
    <message>
        <source>Bringing the amounts to %1 decimal places…</source>
        <translation>Die Beträge werden auf %1 Dezimalstellen gebracht …</translation>
    </message>
    <message>
        <source>The dates in &quot;%1&quot; read in more than one order of day, month and year. They are read as %2</source>
        <translation>Die Daten in „%1“ lassen sich in mehr als einer Reihenfolge von Tag, Monat und Jahr lesen. Sie werden als %2 gelesen</translation>
    </message>
    <message>
        <source>One event in &quot;%1&quot; is left out because its date does not read</source>
        <translation>Ein Ereignis in „%1“ wird ausgelassen, weil sein Datum nicht lesbar ist</translation>
    </message>
    <message>
        <source>%2 events in &quot;%1&quot; are left out because their dates do not read</source>
        <translation>%2 Ereignisse in „%1“ werden ausgelassen, weil ihre Daten nicht lesbar sind</translation>
    </message>
    <message>
        <source>Round the Log</source>
        <translation>Protokoll runden</translation>
    </message>
    <message>
        <source>%1 decimal places</source>
        <translation>%1 Dezimalstellen</translation>
    </message>
    <message>
        <source>1 decimal place</source>
        <translation>1 Dezimalstelle</translation>
    </message>
    <message>
        <source>Showing %1 rounds %2 hourly rates, such as %3 to %4, and changes the total from %5 to %6. Round the log?</source>
        <translation>Bei %1 werden %2 Stundensätze gerundet, etwa %3 auf %4, und die Summe ändert sich von %5 auf %6. Das Protokoll runden?</translation>
    </message>
    <message>
        <source>Showing %1 rounds 1 hourly rate, %2 to %3, and changes the total from %4 to %5. Round the log?</source>
        <translation>Bei %1 wird 1 Stundensatz gerundet, %2 auf %3, und die Summe ändert sich von %4 auf %5. Das Protokoll runden?</translation>
    </message>
    <message>
        <source>Showing %1 rounds %2 costs, such as %3 to %4, and changes the total from %5 to %6. Round the log?</source>
        <translation>Bei %1 werden %2 Kostenbeträge gerundet, etwa %3 auf %4, und die Summe ändert sich von %5 auf %6. Das Protokoll runden?</translation>
    </message>
    <message>
        <source>Showing %1 rounds 1 cost, %2 to %3, and changes the total from %4 to %5. Round the log?</source>
        <translation>Bei %1 wird 1 Kostenbetrag gerundet, %2 auf %3, und die Summe ändert sich von %4 auf %5. Das Protokoll runden?</translation>
    </message>
    <message>
        <source>The session bus does not answer; Tarnby starts without it, and leaves out what needs it, such as screen readers</source>
        <translation>Der Sitzungsbus antwortet nicht; Tarnby startet ohne ihn und lässt aus, was ihn braucht, etwa Bildschirmleser</translation>
    </message>
    <message>
        <source>... and %1 more, all listed in the details.</source>
        <translation>... und %1 weitere, alle in den Details aufgeführt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time. Please type a time such as %2 or %3.</source>
        <translation>„%1“ ist keine Uhrzeit. Bitte geben Sie eine Uhrzeit wie %2 oder %3 ein.</translation>
    </message>
    <message>
        <source>&amp;Correct</source>
        <translation>&amp;Korrigieren</translation>
    </message>
    <message>
        <source>It can only be rewritten in place, and what it holds could not first be kept in &quot;%1&quot;: %2</source>
        <translation>Sie lässt sich nur an Ort und Stelle neu schreiben, und ihr Inhalt konnte nicht zuvor in „%1“ aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>Tarnby ended while it was writing &quot;%1&quot; (%2), so the file may be incomplete. What it held before is kept in &quot;%3&quot;</source>
        <translation>Tarnby wurde beendet, während es „%1“ schrieb (%2); die Datei ist daher vielleicht unvollständig. Ihr vorheriger Inhalt liegt in „%3“</translation>
    </message>
    <message>
        <source>Put that copy back in place of the file?

Cancel asks again at the next start.</source>
        <translation>Diese Kopie anstelle der Datei zurückschreiben?

Mit „Abbrechen“ wird beim nächsten Start erneut gefragt.</translation>
    </message>
    <message>
        <source>The copy in &quot;%1&quot; may be the only whole copy of &quot;%2&quot;.

Delete it? No keeps it where it is, and Tarnby asks no more about it; Cancel asks again at the next start.</source>
        <translation>Die Kopie in „%1“ ist vielleicht die einzige vollständige Fassung von „%2“.

Löschen? Mit „Nein“ bleibt sie, wo sie ist, und Tarnby fragt nicht mehr danach; mit „Abbrechen“ wird beim nächsten Start erneut gefragt.</translation>
    </message>
    <message>
        <source>Tarnby ended while it was writing &quot;%1&quot; (%2), so the file may be incomplete. The copy of what it held before is no longer whole in &quot;%3&quot;</source>
        <translation>Tarnby wurde beendet, während es „%1“ schrieb (%2); die Datei ist daher vielleicht unvollständig. Die Kopie ihres vorherigen Inhalts in „%3“ ist nicht mehr vollständig</translation>
    </message>
    <message>
        <source>%1. Start Tarnby&apos;s window to put it back</source>
        <translation>%1. Starten Sie das Fenster von Tarnby, um ihn zurückzuschreiben</translation>
    </message>
    <message>
        <source>&amp;Put Back %1</source>
        <translation>%1 &amp;zurückholen</translation>
    </message>
</context>
<context>
    <name>SummaryChart</name>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Cost (%1)</source>
        <translation>Kosten (%1)</translation>
    </message>
</context>
<context>
    <name>SummaryModel</name>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kosten</translation>
    </message>
</context>
<context>
    <name>SummaryWindow</name>
    <message>
        <source>Summary of %1</source>
        <translation>Zusammenfassung von %1</translation>
    </message>
    <message>
        <source>&amp;Group by:</source>
        <translation>&amp;Gruppieren nach:</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Group by|Adds the events up by the day, week, month or year</source>
        <translation>Gruppieren nach|Addiert die Ereignisse nach Tag, Woche, Monat oder Jahr</translation>
    </message>
    <message>
        <source>Save &amp;Chart...</source>
        <translation>Diagramm &amp;speichern...</translation>
    </message>
    <message>
        <source>Save Chart|Saves the chart as a PNG or SVG picture</source>
        <translation>Diagramm speichern|Speichert das Diagramm als PNG- oder SVG-Bild</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Export|Writes the table as a file that a spreadsheet opens</source>
        <translation>Exportieren|Schreibt die Tabelle als Datei, die eine Tabellenkalkulation öffnet</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Als &amp;PDF speichern...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>All days</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Ab %1</translation>
    </message>
    <message>
        <source>Up to %1</source>
        <translation>Bis %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>The log holds no events.</source>
        <translation>Das Protokoll enthält keine Ereignisse.</translation>
    </message>
    <message>
        <source>No events fall on the days chosen.</source>
        <translation>Auf die gewählten Tage fällt kein Ereignis.</translation>
    </message>
    <message>
        <source>1 event whose date does not read is counted as Undated, and left out of the chart.</source>
        <translation>1 Ereignis, dessen Datum sich nicht lesen lässt, zählt als „Ohne Datum“ und fehlt im Diagramm.</translation>
    </message>
    <message>
        <source>%1 events whose dates do not read are counted as Undated, and left out of the chart.</source>
        <translation>%1 Ereignisse, deren Datum sich nicht lesen lässt, zählen als „Ohne Datum“ und fehlen im Diagramm.</translation>
    </message>
    <message>
        <source>The chart shows the latest %1 periods of %2; group by a longer period to see them all.</source>
        <translation>Das Diagramm zeigt die letzten %1 von %2 Zeiträumen; gruppieren Sie nach einem längeren Zeitraum, um alle zu sehen.</translation>
    </message>
    <message>
        <source>1 event whose time or cost does not read counts them as 0.</source>
        <translation>Bei 1 Ereignis lassen sich Zeit oder Kosten nicht lesen; sie zählen als 0.</translation>
    </message>
    <message>
        <source>%1 events whose times or costs do not read count them as 0.</source>
        <translation>Bei %1 Ereignissen lassen sich Zeit oder Kosten nicht lesen; sie zählen als 0.</translation>
    </message>
    <message>
        <source>Summary by %1</source>
        <translation>Zusammenfassung nach %1</translation>
    </message>
    <message>
        <source>%1 - Summary</source>
        <translation>%1 - Zusammenfassung</translation>
    </message>
    <message>
        <source>%1 Summary</source>
        <translation>%1 Zusammenfassung</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)|*.png|SVG Picture (*.svg)|*.svg</source>
        <translation>PNG-Bild (*.png)|*.png|SVG-Bild (*.svg)|*.svg</translation>
    </message>
    <message>
        <source>Export Summary</source>
        <translation>Zusammenfassung exportieren</translation>
    </message>
    <message>
        <source>%1, all days</source>
        <translation>%1, alle Tage</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>TarnbyVersion</name>
    <message>
        <source>Times pieces of work against an hourly rate and keeps a priced log</source>
        <translation>Misst Arbeitszeiten zu einem Stundensatz und führt ein Protokoll mit Preisen</translation>
    </message>
</context>
<context>
    <name>TimingPanel</name>
    <message>
        <source>Resize|Resize the panels</source>
        <translation>Größe ändern|Ändert die Größe der Bereiche</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>Cost:</source>
        <translation>Kosten:</translation>
    </message>
    <message>
        <source>Elapsed Cost</source>
        <translation>Bisherige Kosten</translation>
    </message>
    <message>
        <source>Hourly Rate|Enter your hourly rate for this event</source>
        <translation>Stundensatz|Geben Sie Ihren Stundensatz für dieses Ereignis ein</translation>
    </message>
    <message>
        <source>Hourly &amp;Rate</source>
        <translation>St&amp;undensatz</translation>
    </message>
</context>
<context>
    <name>TotalsPanel</name>
    <message>
        <source>Whole log:</source>
        <translation>Ganzes Protokoll:</translation>
    </message>
    <message>
        <source>Rows shown: %1  %2</source>
        <translation>Angezeigte Zeilen: %1  %2</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Show Tarnby</source>
        <translation>Tarnby &amp;anzeigen</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>Timing: %1  %2</source>
        <translation>Zeitmessung: %1  %2</translation>
    </message>
</context>
<context>
    <name>VersionInfo</name>
    <message>
        <source>Tarnby is protected by copyright law. Copying or distributing it, or any part of it, without the permission of Veldmark is not allowed.</source>
        <translation>Tarnby ist urheberrechtlich geschützt. Es ganz oder in Teilen ohne die Erlaubnis von Veldmark zu kopieren oder weiterzugeben, ist nicht gestattet.</translation>
    </message>
</context>
</TS>

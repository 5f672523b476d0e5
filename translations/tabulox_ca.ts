<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca_ES" sourcelanguage="en">
<context>
    <name>tabulox::Length</name>
    <message>
        <source>Length of Drill</source>
        <extracomment>Before the box where the learner types how many seconds a drill lasts: a short form where the whole phrase does not fit (the dialog&apos;s title says it whole).</extracomment>
        <translation>Durada</translation>
    </message>
    <message>
        <source>Seconds</source>
        <extracomment>After the box with the length of a drill: its unit.</extracomment>
        <translation>segons</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The button that stores the length and the speed and closes the dialog.</extracomment>
        <translation>D&apos;acord</translation>
    </message>
    <message>
        <source>Interval between Problems</source>
        <extracomment>The title over the slider that sets how long each problem stays on the card.</extracomment>
        <translation>Temps entre operacions</translation>
    </message>
    <message>
        <source>Fast</source>
        <extracomment>At the left end of the speed slider: problems come quickly.</extracomment>
        <translation>Curt</translation>
    </message>
    <message>
        <source>Slow</source>
        <extracomment>At the right end of the speed slider: problems come slowly.</extracomment>
        <translation>Llarg</translation>
    </message>
    <message>
        <source>Length of Drill</source>
        <comment>whole phrase</comment>
        <extracomment>The title of the dialog that sets the length of a drill and the time between problems, and the name a screen reader gives the length box: the whole phrase, however short the label before that box had to be to fit.</extracomment>
        <translation>Durada de l&apos;exercici</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>The unit of the drill&apos;s length, told with the length box.</extracomment>
        <translation>segons</translation>
    </message>
    <message>
        <source>From Fast at %1 to Slow at %2</source>
        <extracomment>The two ends of the speed slider and their positions.</extracomment>
        <translation>De curt (%1) a llarg (%2)</translation>
    </message>
    <message>
        <source>Press Space to use this speed now.</source>
        <extracomment>Told with the speed slider: the arrow keys only move it, Space makes the drill take the speed it shows at once, as a click on it does.</extracomment>
        <translation>Prem la barra espaiadora i aquest temps val ara mateix.</translation>
    </message>
</context>
<context>
    <name>tabulox::MessageBox</name>
    <message>
        <source>Time is up</source>
        <translation>S&apos;ha acabat el temps</translation>
    </message>
    <message>
        <source>Good Job you had a perfect Score!</source>
        <translation>Molt bé, ho has encertat tot!</translation>
    </message>
    <message>
        <source>Good Job!</source>
        <extracomment>The title of the message for a drill without a single mistake.</extracomment>
        <translation>Molt bé!</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <extracomment>Shown when the system&apos;s information tool cannot be found or started.</extracomment>
        <translation>Ara no es pot mostrar la informació del sistema</translation>
    </message>
    <message>
        <source>Must be 60 seconds or less.</source>
        <extracomment>Shown when the learner asks for a drill longer than 60 seconds.</extracomment>
        <translation>Com a màxim 60 segons.</translation>
    </message>
    <message>
        <source>Please enter the length of the drill as a number of seconds, from -2 to 60.</source>
        <extracomment>Shown when the length box holds no number, or one below -2.</extracomment>
        <translation>Escriu la durada de l&apos;exercici en segons, amb un nombre de -2 a 60.</translation>
    </message>
    <message>
        <source>Do you want to print?</source>
        <translation>Vols imprimir?</translation>
    </message>
    <message>
        <source>Printing...</source>
        <extracomment>The title of the question before the report is printed.</extracomment>
        <translation>Impressió...</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The button that accepts a message, as the desktop&apos;s own dialogs write it.</extracomment>
        <translation>D&apos;acord</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>The button that declines the print question, as the desktop&apos;s own dialogs write it.</extracomment>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <extracomment>The button beside OK in a message about a failed print: saves the report as a PDF file instead, after asking where.</extracomment>
        <translation>Desa com a PDF...</translation>
    </message>
</context>
<context>
    <name>tabulox::Report1</name>
    <message>
        <source>Correct</source>
        <extracomment>A verdict in the report&apos;s last column: the learner&apos;s answer was right.</extracomment>
        <translation>Bé</translation>
    </message>
    <message>
        <source>Incorrect</source>
        <extracomment>A verdict in the report&apos;s last column: the learner&apos;s answer was wrong.</extracomment>
        <translation>Malament</translation>
    </message>
    <message>
        <source>Score:</source>
        <extracomment>Before the percentage of right answers of the last finished drill.</extracomment>
        <translation>Resultat:</translation>
    </message>
    <message>
        <source>Problem</source>
        <extracomment>A column heading: the problem asked, as 6*7.</extracomment>
        <translation>Operació</translation>
    </message>
    <message>
        <source>Correct Answer</source>
        <extracomment>A column heading: the right product of the problem.</extracomment>
        <translation>Solució</translation>
    </message>
    <message>
        <source>Your Answer</source>
        <extracomment>A column heading over the learner&apos;s answer; it reaches over the verdict column beside it.</extracomment>
        <translation>La teva resposta</translation>
    </message>
    <message>
        <source>Verdict</source>
        <extracomment>The report&apos;s fourth column, which has no heading on the screen.</extracomment>
        <translation>Bé o malament</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The report window&apos;s only menu. It has no access key.</extracomment>
        <translation>Fitxer</translation>
    </message>
    <message>
        <source>Close Report</source>
        <extracomment>Closes the report window; the report is thrown away. It has no access key.</extracomment>
        <translation>Tanca l&apos;informe</translation>
    </message>
    <message>
        <source>Print</source>
        <extracomment>The toolbar button that prints the report.
----------
The tooltip of the toolbar button that prints the report.</extracomment>
        <translation>Imprimeix</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <extracomment>The report&apos;s score line as a screen reader tells it: &quot;Score: 80&quot;.</extracomment>
        <translation>Resultat: %1</translation>
    </message>
    <message>
        <source>Report</source>
        <extracomment>The report window&apos;s title.</extracomment>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <extracomment>Saves the report as a PDF file, after asking where; for a home without a printer.</extracomment>
        <translation>Desa com a PDF...</translation>
    </message>
    <message>
        <source>Save Report as PDF</source>
        <translation>Desa l&apos;informe com a PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <extracomment>The kind of file in the Save as PDF dialog; the pattern in brackets stays as it is.</extracomment>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>tabulox::Tabulox2K</name>
    <message>
        <source>Percentage Correct</source>
        <extracomment>The title over the percentage of problems answered right in this drill.</extracomment>
        <translation>Percentatge d&apos;encerts</translation>
    </message>
    <message>
        <source>Number of Incorrect Problems</source>
        <extracomment>The title over the count of problems answered wrong (or not at all) in this drill.</extracomment>
        <translation>Operacions incorrectes</translation>
    </message>
    <message>
        <source>Number of Correct Problems</source>
        <extracomment>The title over the count of problems answered right in this drill.</extracomment>
        <translation>Operacions correctes</translation>
    </message>
    <message>
        <source>First factor</source>
        <translation>Primer nombre</translation>
    </message>
    <message>
        <source>Second factor</source>
        <translation>Segon nombre</translation>
    </message>
    <message>
        <source>times</source>
        <extracomment>The multiplication sign between the two factors, as a screen reader names it.</extracomment>
        <translation>per</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Resposta</translation>
    </message>
    <message>
        <source>Correct</source>
        <extracomment>Read by a screen reader for the thumbs-up picture shown after a right answer.</extracomment>
        <translation>Bé</translation>
    </message>
    <message>
        <source>Incorrect</source>
        <extracomment>Read by a screen reader for the crossed-circle picture shown after a wrong answer.</extracomment>
        <translation>Malament</translation>
    </message>
    <message>
        <source>Time used</source>
        <extracomment>Read by a screen reader for the bar along the window&apos;s bottom edge, before how much of it is filled (&quot;Time used 40 percent&quot;): the share of the drill&apos;s time that has gone by.</extracomment>
        <translation>Temps emprat</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fitxer</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Nova partida</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <extracomment>Stops the running drill. A command, as on a button.</extracomment>
        <translation>&amp;Atura</translation>
    </message>
    <message>
        <source>Close Program</source>
        <extracomment>Ends the program. This item has no access key.</extracomment>
        <translation>Surt</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opcions</translation>
    </message>
    <message>
        <source>&amp;Set Speed</source>
        <extracomment>Opens the dialog that sets the length of a drill and the time between problems.</extracomment>
        <translation>&amp;Tria la velocitat</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Informe</translation>
    </message>
    <message>
        <source>&amp;Drill Report</source>
        <extracomment>Shows the window that lists every problem of the drill with the learner&apos;s answers.</extracomment>
        <translation>&amp;Informe de l&apos;exercici</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <extracomment>Shows the window with the program&apos;s version and who made it.</extracomment>
        <translation>&amp;Quant a Tabulox</translation>
    </message>
    <message>
        <source>Drill stopped</source>
        <extracomment>Read by a screen reader when the learner stops the drill (File, Stop, or Ctrl+S).</extracomment>
        <translation>Exercici aturat</translation>
    </message>
    <message>
        <source>%1 times %2</source>
        <extracomment>Read by a screen reader: the problem on the card, %1 and %2 the two factors (&quot;6 times 7&quot;).</extracomment>
        <translation>%1 per %2</translation>
    </message>
    <message>
        <source>Right %1</source>
        <extracomment>Read by a screen reader after a right answer: one short word, then the next problem (%1, &quot;6 times 7&quot;). No full stop: a pause would make it too long to say before the next problem.</extracomment>
        <translation>Bé %1</translation>
    </message>
    <message>
        <source>Wrong %1</source>
        <extracomment>Read by a screen reader after a wrong answer: one short word, then the next problem (%1, &quot;6 times 7&quot;). No full stop: a pause would make it too long to say before the next problem.</extracomment>
        <translation>Malament %1</translation>
    </message>
    <message>
        <source>Tabulox 2000 - Multiplication - Timed Drill</source>
        <extracomment>The main window&apos;s title. Tabulox is the program&apos;s name and stays as it is.</extracomment>
        <translation>Tabulox 2000 - Multiplicació - Exercici contra rellotge</translation>
    </message>
    <message numerus="yes">
        <source>%n right</source>
        <comment>answers</comment>
        <extracomment>Read by a screen reader after &quot;Time is up&quot;: how many problems were answered right in the drill, in the plural form the number takes (&quot;1 right&quot;, &quot;3 right&quot;).</extracomment>
        <translation>
            <numerusform>%n bé</numerusform>
            <numerusform>%n bé</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wrong</source>
        <comment>answers</comment>
        <extracomment>Read by a screen reader after &quot;Time is up&quot;: how many problems were answered wrong in the drill, in the plural form the number takes (&quot;1 wrong&quot;, &quot;3 wrong&quot;).</extracomment>
        <translation>
            <numerusform>%n malament</numerusform>
            <numerusform>%n malament</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>right and wrong answers</comment>
        <extracomment>Read by a screen reader after &quot;Time is up&quot;: the two counts, %1 the right answers (&quot;3 right&quot;) and %2 the wrong ones (&quot;1 wrong&quot;).</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>0|1|2|3|4|5|6|7|8|9|10|11|12</source>
        <comment>first factors</comment>
        <extracomment>Read by a screen reader: the first factors 0 to 12, separated by &quot;|&quot;, as a problem says each before the second (%1 in &quot;%1 times %2&quot;). Where the language says them as numbers alone, as they are here; Hungarian writes the suffix of &quot;times&quot; on them (&quot;6-szor&quot;), with &quot;%1 %2&quot;.</extracomment>
        <translation>0|1|2|3|4|5|6|7|8|9|10|11|12</translation>
    </message>
</context>
<context>
    <name>tabulox::WindowPrinter</name>
    <message>
        <source>“%1”</source>
        <extracomment>A printer&apos;s name in quotation marks, as it is set in the messages about printing.</extracomment>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>The printer %1 could not start a page, so the report was not printed. Check that the printer is switched on and ready, and try again.</source>
        <extracomment>%1 is the printer&apos;s name, already in quotation marks.</extracomment>
        <translation>La impressora %1 no ha pogut començar a imprimir, i per això l&apos;informe no s&apos;ha imprès. Comprova que la impressora estigui engegada i a punt, i torna-ho a provar.</translation>
    </message>
    <message>
        <source>The printer %1 reported an error, so the report may not have been printed. Check the printer and try again.</source>
        <extracomment>%1 is the printer&apos;s name, already in quotation marks.</extracomment>
        <translation>La impressora %1 ha avisat d&apos;un error, i potser l&apos;informe no s&apos;ha imprès. Revisa la impressora i torna-ho a provar.</translation>
    </message>
    <message>
        <source>No printer is installed, so the report cannot be printed. Add a printer in the system&apos;s printer settings and try again.</source>
        <translation>No hi ha cap impressora instal·lada, i per això no es pot imprimir l&apos;informe. Afegeix una impressora a la configuració d&apos;impressores del sistema i torna-ho a provar.</translation>
    </message>
    <message>
        <source>No default printer is chosen, so the report cannot be printed. Choose a default printer in the system&apos;s printer settings and try again.</source>
        <translation>No hi ha cap impressora predeterminada, i per això no es pot imprimir l&apos;informe. Tria una impressora predeterminada a la configuració d&apos;impressores del sistema i torna-ho a provar.</translation>
    </message>
    <message>
        <source>The printer %1 is not available: the print server does not know it. The report was not printed. Check the printer in the system&apos;s printer settings and try again.</source>
        <extracomment>%1 is the printer&apos;s name, already in quotation marks.</extracomment>
        <translation>La impressora %1 no està disponible: el servei d&apos;impressió no la coneix. L&apos;informe no s&apos;ha imprès. Revisa la impressora a la configuració d&apos;impressores del sistema i torna-ho a provar.</translation>
    </message>
    <message>
        <source>The printer %1 is not available: it does not accept jobs at the moment. The report was not printed. Check the printer in the system&apos;s printer settings and try again.</source>
        <extracomment>%1 is the printer&apos;s name, already in quotation marks.</extracomment>
        <translation>La impressora %1 no està disponible: ara no accepta treballs d&apos;impressió. L&apos;informe no s&apos;ha imprès. Revisa la impressora a la configuració d&apos;impressores del sistema i torna-ho a provar.</translation>
    </message>
    <message>
        <source>The printer %1 is not available: it is stopped. The report was not printed. Check the printer in the system&apos;s printer settings and try again.</source>
        <extracomment>%1 is the printer&apos;s name, already in quotation marks.</extracomment>
        <translation>La impressora %1 no està disponible: està aturada. L&apos;informe no s&apos;ha imprès. Revisa la impressora a la configuració d&apos;impressores del sistema i torna-ho a provar.</translation>
    </message>
    <message>
        <source>The printer %1 is not available, so the report cannot be printed. Check the system&apos;s printer settings and try again.</source>
        <extracomment>%1 is the printer&apos;s name, already in quotation marks.</extracomment>
        <translation>La impressora %1 no està disponible, i per això no es pot imprimir l&apos;informe. Revisa la configuració d&apos;impressores del sistema i torna-ho a provar.</translation>
    </message>
    <message>
        <source>A part of the program that printing needs is missing, so the report cannot be printed. Reinstall the program and try again.</source>
        <extracomment>At Print, when the program&apos;s printing library is missing or damaged: the installation is incomplete, and a printer setting would not help.</extracomment>
        <translation>Falta una part del programa que cal per imprimir, i per això no es pot imprimir l&apos;informe. Torna a instal·lar el programa i torna-ho a provar.</translation>
    </message>
    <message>
        <source>The report could not be saved as %1. Check that the folder exists and that you may save files in it, or choose another folder, and try again.</source>
        <extracomment>%1 is the file&apos;s path, already in quotation marks.</extracomment>
        <translation>No s&apos;ha pogut desar l&apos;informe com a %1. Comprova que la carpeta existeix i que hi pots desar fitxers, o tria una altra carpeta, i torna-ho a provar.</translation>
    </message>
    <message>
        <source>A part of the program that saving the report needs is missing, so the report cannot be saved. Reinstall the program and try again.</source>
        <extracomment>At Save as PDF, when the program&apos;s printing library, which also writes the PDF file, is missing or damaged: the installation is incomplete.</extracomment>
        <translation>Falta una part del programa que cal per desar l&apos;informe, i per això no es pot desar l&apos;informe. Torna a instal·lar el programa i torna-ho a provar.</translation>
    </message>
</context>
<context>
    <name>tabulox::frmAbout</name>
    <message>
        <source>Written by Edda Marrowby
Larchmere Softworks, 2000</source>
        <extracomment>The About window&apos;s credit line, on two lines: the author, then the publisher and the year. The names stay as they are.</extracomment>
        <translation>Escrit per Edda Marrowby
Larchmere Softworks, 2000</translation>
    </message>
    <message>
        <source>This edition of Tabulox drills multiplication only. Questions, ideas and wishes for the other operations are welcome: write to us at the address below.</source>
        <extracomment>A paragraph about this edition of the program, above the contact address.</extracomment>
        <translation>Amb aquesta edició de Tabulox només practiques la multiplicació. Si tens preguntes, idees o suggeriments per a les altres operacions, escriu-nos a l&apos;adreça de sota.</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The button that closes the About window.</extracomment>
        <translation>D&apos;acord</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <extracomment>The button that starts the system&apos;s information tool. The letter after &quot;&amp;&quot; is its access key.</extracomment>
        <translation>Info &amp;sistema</translation>
    </message>
    <message>
        <source>Tabulox 2000</source>
        <extracomment>The product&apos;s name, as its logo shows it.</extracomment>
        <translation>Tabulox 2000</translation>
    </message>
    <message>
        <source>Abacus</source>
        <translation>Àbac</translation>
    </message>
    <message>
        <source>Photograph</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>About Tabulox</source>
        <extracomment>The About window&apos;s title. Tabulox is the program&apos;s name and stays as it is.</extracomment>
        <translation>Quant a Tabulox</translation>
    </message>
    <message>
        <source>Version 2.2.0</source>
        <extracomment>The version of the program, in large letters.</extracomment>
        <translation>Versió 2.2.0</translation>
    </message>
</context>
<context>
    <name>tabulox::frmSplash</name>
    <message>
        <source>This  Program is designed to help teach recognition of numbers, addition, subtraction, multiplication, and division.  If you have any questions about this program or would like to know more about our offerings e-mail me.  </source>
        <extracomment>The start-up window&apos;s description, shown for three seconds; this edition itself drills multiplication only. The two spaces after some sentences need not be kept.</extracomment>
        <translation>Aquest programa t&apos;ajuda a reconèixer els nombres i a sumar, restar, multiplicar i dividir. Tens preguntes sobre el programa o vols saber què més oferim? Envia&apos;m un correu.</translation>
    </message>
    <message>
        <source>Written by Edda Marrowby and published by Larchmere Softworks.</source>
        <extracomment>The start-up window&apos;s credit line. The names of the author and the publisher stay as they are.</extracomment>
        <translation>Escrit per Edda Marrowby i publicat per Larchmere Softworks.</translation>
    </message>
    <message>
        <source>Photograph</source>
        <extracomment>Read by a screen reader for the photograph on the start-up window.</extracomment>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Version 2.2.0</source>
        <extracomment>The version of the program, in large letters.</extracomment>
        <translation>Versió 2.2.0</translation>
    </message>
</context>
</TS>

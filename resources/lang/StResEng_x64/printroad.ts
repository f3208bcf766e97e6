<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the print road: print start, job checks, hot folder. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>15</source>
        <translation>The file of the print task does not exist! It may have been deleted or renamed!</translation>
    </message>
    <message>
        <source>22</source>
        <translation>More copies than media!</translation>
    </message>
    <message>
        <source>27</source>
        <translation>Printing on several media does not support the colour strip!</translation>
    </message>
    <message>
        <source>204</source>
        <translation>Please select a print job first!</translation>
    </message>
    <message>
        <source>205</source>
        <translation>Wrong number of copies!</translation>
    </message>
    <message>
        <source>206</source>
        <translation>Skipping white and the colour strip cannot be chosen together!</translation>
    </message>
    <message>
        <source>207</source>
        <translation>The colour count of the print job differs from the heads' colour count!</translation>
    </message>
    <message>
        <source>989</source>
        <translation> medium is narrower than the image!</translation>
    </message>
    <message>
        <source>4147</source>
        <translation>The image is wider than the media!
Print anyway?</translation>
    </message>
    <message>
        <source>4152</source>
        <translation>The print file has been changed, please load it again.</translation>
    </message>
    <message>
        <source>4176</source>
        <translation>Two-station mode prints from the origin only!</translation>
    </message>
    <message>
        <source>4180</source>
        <translation>The folder already holds files. Print them automatically?
Yes: print automatically
No: turn automatic printing off (it can be turned on again in the system settings)</translation>
    </message>
    <message>
        <source>4181</source>
        <translation>Printing the file ran into a problem. Delete this file?</translation>
    </message>
    <message>
        <source>4184</source>
        <translation>Skipping white cannot be used with pass covering!</translation>
    </message>
    <message>
        <source>4185</source>
        <translation>Skipping white cannot be used when printing white!</translation>
    </message>
    <message>
        <source>4194</source>
        <translation>Resuming cannot be used when printing in reverse</translation>
    </message>
    <message>
        <source>4200</source>
        <translation>The anti-collision stop triggered during the last print. Resume the print?</translation>
    </message>
    <message>
        <source>4203</source>
        <translation>The current print mode is not supported</translation>
    </message>
    <message>
        <source>4204</source>
        <translation>The current UV lamp settings may switch the lamps off too late. Print anyway?</translation>
    </message>
    <message>
        <source>62413</source>
        <translation>The print job exceeds the width limits! The job starts at the origin: set an origin position (origin settings) that keeps the job inside the printable range.</translation>
    </message>
    <message>
        <source>62414</source>
        <translation>The print job exceeds the width limits! The job starts where the carriage stands: move the carriage, or tick “Origin” in the value pane to print from the fixed origin.</translation>
    </message>
    <message>
        <source>62660</source>
        <translation>The board did not answer with the carriage's X position: the job starts where the carriage stands, which is not known, so it was not printed. Check the connection to the board and start the job again once the board answers.</translation>
    </message>
    <message>
        <source>62661</source>
        <translation>The board did not answer with the table's Y position: the job starts where the table stands, which is not known, so it was not printed. Check the connection to the board and start the job again once the board answers.</translation>
    </message>
    <message>
        <source>62415</source>
        <translation>The job's resolution (%1) is not that of its print mode (%2): it would print at the wrong size. Choose a print mode of the job's resolution, or rip the job again at one of this printer's resolutions: %3.</translation>
    </message>
    <message>
        <source>62416</source>
        <translation>No print mode of this printer prints the job's resolution (%1) at its size. Rip or send the job again at one of this printer's resolutions: %2.</translation>
    </message>
    <message>
        <source>62421</source>
        <translation>The print mode's resolution (%1) has a line resolution that is no whole multiple of the heads' %2 lines an inch: the heads cannot lay its lines at that pitch and the job would print at the wrong height. Rip the job again at one of the resolutions this printer prints at their size: %3.</translation>
    </message>
    <message>
        <source>62430</source>
        <translation>Every task of a group prints in the group's print mode “%1”; the task “%2” cannot: %3</translation>
    </message>
    <message>
        <source>62451</source>
        <translation>This job came from the print queue: its data is not kept, so it cannot be printed again from the task list. Send the job again from the print queue.</translation>
    </message>
    <message>
        <source>62920</source>
        <translation>The print job has %1 colour planes, the heads print %2! RIP the job again with the heads' colour count.</translation>
    </message>
    <message>
        <source>62921</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>62600</source>
        <translation>The print job exceeds the length limits! The job starts at the fixed Y origin: set a Y origin position (Origin settings) that keeps the job within the table's printable length.</translation>
    </message>
    <message>
        <source>62601</source>
        <translation>The print job exceeds the length limits! The job starts where the table stands on the Y axis: hold the Down arrow (or the toolbar's Down button) to jog the table until the job fits, or tick “Y axis” in the Origin settings to print from the fixed Y origin.</translation>
    </message>
    <message>
        <source>62602</source>
        <translation>The print job exceeds the length limits! The job starts where the table stands on the Y axis: hold the Up arrow (or the toolbar's Up button) to jog the table until the job fits, or tick “Y axis” in the Origin settings to print from the fixed Y origin.</translation>
    </message>
    <message>
        <source>62610</source>
        <translation>The board did not answer with its X travel: the job was checked against the print range of the settings only.</translation>
    </message>
    <message>
        <source>62611</source>
        <translation>The board did not answer with its X travel: after the print the carriage stays where it is and does not go to its parking position.</translation>
    </message>
    <message>
        <source>62495</source>
        <translation>This horizontal test, on four head groups of 8 or 10 channels, prints the reference scales first and the white heads' scales a feed of WhiteHeadVerPos rows later: it needs the white heads behind the colour heads (WhiteHeadVerPos 0 or more). On this layout the white heads stand ahead of them (WhiteHeadVerPos below 0), which would feed the media backwards, so the test is not printed.</translation>
    </message>
    <message>
        <source>62496</source>
        <translation>The test pattern does not suit this head layout: after pass %1 it would feed the media back %2 nozzle rows.</translation>
    </message>
    <message>
        <source>62540</source>
        <translation>Purge error!  --- 0x6D</translation>
    </message>
    <message>
        <source>62620</source>
        <translation>Waiting for the board to report the carriage at the start position</translation>
    </message>
    <message>
        <source>62621</source>
        <translation>Waiting for the board to report the carriage lift in place</translation>
    </message>
    <message>
        <source>62622</source>
        <translation>Waiting for the board to report the carriage at the red-dot position</translation>
    </message>
    <message>
        <source>62623</source>
        <translation>Waiting for the board to report the media height measured</translation>
    </message>
    <message>
        <source>62624</source>
        <translation>Waiting for the board to report the feed of the cylinder start done</translation>
    </message>
    <message>
        <source>62625</source>
        <translation>Waiting for the board to report the pass before printed</translation>
    </message>
    <message>
        <source>62626</source>
        <translation>Waiting for the board to report the feed done</translation>
    </message>
    <message>
        <source>62627</source>
        <translation>Waiting for the board to confirm the pause</translation>
    </message>
    <message>
        <source>62628</source>
        <translation>Waiting for the board to confirm that it prints again</translation>
    </message>
    <message>
        <source>62629</source>
        <translation>Waiting for the board to report the flash, cleaning or wipe done</translation>
    </message>
    <message>
        <source>62630</source>
        <translation>Waiting for the board to acknowledge the end of the job</translation>
    </message>
    <message>
        <source>62631</source>
        <translation>Waiting for the board to report the carriage at its end position</translation>
    </message>
    <message>
        <source>62632</source>
        <translation>Waiting for the board to report the purge, wipe or moisturizing over</translation>
    </message>
    <message>
        <source>62633</source>
        <translation>Waiting for the board to report the last pass printed</translation>
    </message>
    <message>
        <source>62700</source>
        <translation>Waiting for the board to report the table at the job's start</translation>
    </message>
    <message>
        <source>62720</source>
        <translation>Waiting for the board to take the print data</translation>
    </message>
    <message>
        <source>62760</source>
        <translation>Waiting for the board to report the table at its Y origin</translation>
    </message>
</context>
</TS>

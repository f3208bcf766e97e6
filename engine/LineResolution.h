#pragma once

// The heads lay a job's rows PrinterResolution to the inch, and a pass
// cycle lays a whole number of rows between two nozzle rows: the interlace
// factor, the job's line resolution over the heads' rounded to a whole
// number. A line resolution that is no whole multiple of the heads' (600
// lines an inch on heads of 1200) would have its rows laid at the heads'
// pitch: the job would print at the wrong height and look whole.

// Rows a pass cycle lays per nozzle row for a job of yDpi lines an inch on
// heads of headLines; 0 when the heads have no rows.
int InterlaceFactor(int yDpi, int headLines);

// True when the heads lay rows of yDpi lines an inch at their own pitch.
bool HeadsLayLinesAt(int yDpi, int headLines);

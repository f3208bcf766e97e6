#pragma once

// The check of a printer model's head layout before a job builds its
// transfer objects. Every head the geometry and the conversion index must be
// in the layout with its list entries, every printing head's data bit must
// reach the board in a word the job sends, and every nozzle must have a slot
// of its own within a band position. A layout that fails is refused: the job
// does not start, and the operator is told which head is at fault.

#include "engine/DriverJobReason.h"

class CGlobalParam;

enum class TransferForm {
    Konica,   // PrintVer 3 and higher: staging plane and nozzle words of OutputBitWidth
    Spectro,  // older boards: 16-bit words from the head records' masks
};

// The form a job of this store uses.
TransferForm TransferFormOf(const CGlobalParam& p);

// The colour channels a job of `planes` data planes builds transfers for:
// the older boards' form without white takes the job's planes, every other
// the model's colours.
int LayoutChannels(const CGlobalParam& p, int planes);

// Empty when the layout can print `channels` channels in this form; else why
// not, naming the head (or the nozzle) at fault, in words the operator reads
// in the language in use and the log in English.
DriverJobReason CheckHeadLayout(CGlobalParam& p, TransferForm form, int channels);

// The check of a job of `planes` data planes as its run makes it: the
// store's form and the job's channels.
DriverJobReason CheckJobHeadLayout(CGlobalParam& p, int planes);

#pragma once

// A page of the "SYSTEM" sheet that shows values of the selected printer
// model: after a printer model switch on the parameters page it takes the
// new model's values from the store.

class SystemSheetPage {
public:
    virtual ~SystemSheetPage() = default;
    virtual void ReloadFromStore() = 0;
};

#pragma once

// While it lives, the application shows the busy cursor (an arrow with a
// clock): work runs in the background and the window still takes clicks.
// Several may live at once; the cursor goes back when the last one ends.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

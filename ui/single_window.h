#pragma once

#include <QPointer>
#include <QWidget>

namespace torvex {

// Non-modal windows exist at most once: the first opening creates the window (which
// deletes itself when closed, so the next opening starts fresh), a later opening
// brings the open one to the front.
template <typename Window, typename Make>
Window *showSingle(QPointer<Window> &slot, Make make)
{
    // A closed window is only deleted once control is back in the event loop; an opening
    // before that must start fresh rather than show the closed one again.
    if (slot && !slot->isVisible()) {
        slot->deleteLater();
        slot = nullptr;
    }
    if (!slot) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

} // namespace torvex

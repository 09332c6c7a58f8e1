/*
 * Builds the calendar window from the harness's folders, clock, scripted dialogs and chosen file
 * system, shows it, and lets queued events run. Closing mirrors this.
 */
#include "support/ui/window_fixture.h"

#include <QApplication>

namespace kelmora::uitest {

TForm1& WindowHarness::open() {
    WindowEnvironment env;
    env.programDir = folder.dir();
    env.helpFile = folder.file("kelmora.hlp");
    env.clock = &clock;
    env.dialogs = &dialogs;
    env.files = fileSystem;
    env.workArea = area;
    env.rescueDir = rescueFolder.dir();
    env.lastResortDir = lastResortDir;
    window = std::make_unique<TForm1>(env);
    window->show();
    QApplication::processEvents();
    return *window;
}

void WindowHarness::close() {
    if (window) window->close();
    // The window is destroyed after it closes, so the next open starts with a new one.
    window.reset();
    QApplication::processEvents();
}

}  // namespace kelmora::uitest

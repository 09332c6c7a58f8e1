#pragma once
// A calendar window against a temporary program folder, a fixed clock and
// scripted answers to every box.

#include <QRect>
#include <memory>
#include <string>

#include "main/clock.h"
#include "main/file_system.h"
#include "main/ui/TForm1.h"
#include "support/ui/input_method.h"
#include "support/recording_files.h"
#include "support/ui/scripted_dialogs.h"
#include "support/temp_folder.h"

namespace kelmora::uitest {

using TempFolder = kelmora::testing::TempFolder;

struct WindowHarness {
    explicit WindowHarness(Date today, QRect workArea = QRect(0, 0, 1280, 1000)) : clock(today), area(workArea) {}

    // The window, shown, on the harness's folder, clock, boxes and files.
    TForm1& open();
    // Closes it as the user does, and lets it go.
    void close();

    TempFolder folder;
    TempFolder rescueFolder;  // where rescue copies go
    std::string lastResortDir;  // none unless a test gives one
    FixedClock clock;
    QRect area;
    ScriptedDialogs dialogs;
    kelmora::testing::RecordingFiles files;
    FileSystem* fileSystem = &files;  // a test may put failing files in its place
    std::unique_ptr<TForm1> window;
};

}  // namespace kelmora::uitest

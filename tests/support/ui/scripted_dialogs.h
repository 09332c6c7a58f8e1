#pragma once
// The program's boxes and pickers answered by script, for the window tests.

#include <QFont>
#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/colour.h"
#include "platform/dialogs.h"

namespace kelmora::uitest {

// Answers boxes in order and remembers what they said (as UTF-8). Without a
// scripted answer a box gets the answer that changes least (OK, Yes, Abort).
class ScriptedDialogs : public Dialogs {
public:
    Answer ask(MessageIcon, Buttons buttons, const std::string& text) override;
    std::optional<Colour> pickColour() override;
    // Each request is remembered with its preset and size limit.
    std::optional<QFont> pickFont(const QFont& preset, int maxPointSize) override;
    bool choosePrinter(QPrinter&) override { return printerChosen; }
    bool setUpPage(QPrinter&) override;
    std::optional<QString> pickSaveFile(const QString& title, const QString& proposedPath, const QString&) override;
    void informText(const QString& text) override;

    struct FontRequest {
        QFont preset;
        int maxPointSize;
    };
    // What goes on while a box is up: a real box runs an event loop of its
    // own, so timers fire (the save on idle) until the user answers.
    std::function<void()> whileShown;
    std::deque<Answer> answers;
    bool printerChosen = false;
    bool pageSetupAccepted = false;
    int pageSetups = 0;
    std::optional<QString> savePath;
    std::vector<QString> saveTitles, proposedPaths;
    std::deque<Colour> colours;
    std::deque<QFont> fonts;  // empty: the picker is cancelled
    std::vector<FontRequest> fontRequests;
    std::vector<std::string> messages;
};

}  // namespace kelmora::uitest

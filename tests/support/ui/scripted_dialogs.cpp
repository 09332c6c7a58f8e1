#include "support/ui/scripted_dialogs.h"

#include "platform/qt_text.h"

namespace kelmora::uitest {

Answer ScriptedDialogs::ask(MessageIcon, Buttons buttons, const std::string& text) {
    // The text goes through toQString and back, so ask stores UTF-8 just as informText does.
    messages.push_back(toQString(text).toStdString());
    if (whileShown) whileShown();
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no scripted answer left, each button set falls back to its least disruptive button; for
    // example YesNo gives Yes and AbortRetryIgnore gives Abort.
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Ok;
        case Buttons::YesNo: return Answer::Yes;
        case Buttons::AbortRetry: return Answer::Abort;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    return Answer::Ok;
}

std::optional<Colour> ScriptedDialogs::pickColour() {
    if (colours.empty()) return std::nullopt;
    Colour c = colours.front();
    colours.pop_front();
    return c;
}

std::optional<QFont> ScriptedDialogs::pickFont(const QFont& preset, int maxPointSize) {
    fontRequests.push_back({preset, maxPointSize});
    // The request is recorded even when the picker is cancelled, which is what an empty fonts
    // queue means.
    if (fonts.empty()) return std::nullopt;
    QFont f = fonts.front();
    fonts.pop_front();
    return f;
}

bool ScriptedDialogs::setUpPage(QPrinter&) {
    ++pageSetups;
    return pageSetupAccepted;
}

std::optional<QString> ScriptedDialogs::pickSaveFile(const QString& title, const QString& proposedPath,
                                                     const QString&) {
    saveTitles.push_back(title);
    proposedPaths.push_back(proposedPath);
    // Every call returns the same savePath; nullopt stands for a cancelled save.
    return savePath;
}

void ScriptedDialogs::informText(const QString& text) {
    messages.push_back(text.toStdString());
    if (whileShown) whileShown();
}

}  // namespace kelmora::uitest

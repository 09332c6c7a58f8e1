#pragma once
// Answers to the program's questions: given by script (the memo file tests),
// or always OK with the texts kept (the dialogs' tests).

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "main/cp932.h"
#include "main/prompts.h"

namespace kelmora::testing {

struct Question {
    MessageIcon icon;
    Buttons buttons;
    std::string text;  // CP932
};

// Answers questions in order from a script; a question beyond the script
// fails the test. `beforeAnswer` lets a test change the world meanwhile.
class ScriptedPrompts : public Prompts {
public:
    explicit ScriptedPrompts(std::vector<Answer> script = {}) : script_(script.begin(), script.end()) {}

    Answer ask(MessageIcon icon, Buttons buttons, const std::string& text) override {
        asked.push_back({icon, buttons, text});
        if (beforeAnswer) beforeAnswer();
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected question";
            return Answer::Cancel;
        }
        Answer answer = script_.front();
        script_.pop_front();
        return answer;
    }

    void then(Answer answer) { script_.push_back(answer); }
    bool scriptUsedUp() const { return script_.empty(); }

    std::vector<Question> asked;
    std::function<void()> beforeAnswer;

private:
    std::deque<Answer> script_;
};

// Says OK to every question and keeps its text as UTF-8.
class RecordingPrompts : public Prompts {
public:
    Answer ask(MessageIcon, Buttons, const std::string& text) override {
        texts.push_back(cp932::toUtf8(text));
        return Answer::Ok;
    }
    std::vector<std::string> texts;
};

}  // namespace kelmora::testing

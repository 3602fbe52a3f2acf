// A scripted prompter for tests: records every text shown or asked, in order,
// and answers questions from a queue (Cancel / No / empty when the queue is empty).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Prompter.h"

class FakePrompter final : public Prompter {
 public:
  FakePrompter() { SetUserPrompt(this); }
  ~FakePrompter() override { SetUserPrompt(nullptr); }
  FakePrompter(const FakePrompter&) = delete;
  FakePrompter& operator=(const FakePrompter&) = delete;

  std::vector<std::string> shown;  // every text, in order, as the user would see it
  std::deque<PromptAnswer> answers;
  std::deque<std::string> inputs;  // for InputText and PickList
  std::vector<std::string> pickItems;  // the lines of the last pick list

  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  PromptAnswer AskYesNoCancel(const std::string& text) override {
    shown.push_back(text);
    return Take(PromptAnswer::Cancel);
  }
  bool AskYesNo(const std::string& text) override {
    shown.push_back(text);
    return Take(PromptAnswer::No) == PromptAnswer::Yes;
  }
  bool InputText(const std::string& caption, const std::string& prompt, std::string& value) override {
    shown.push_back(prompt);
    if (inputs.empty()) return false;
    value = inputs.front();
    inputs.pop_front();
    return true;
  }
  std::string PickList(const std::string& caption, const std::vector<std::string>& items) override {
    shown.push_back(caption);
    pickItems = items;
    if (inputs.empty()) return {};
    std::string chosen = inputs.front();
    inputs.pop_front();
    return chosen;
  }
  void TimedMessage(const std::string& text, int) override { shown.push_back(text); }

 private:
  PromptAnswer Take(PromptAnswer fallback) {
    if (answers.empty()) return fallback;
    PromptAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
};

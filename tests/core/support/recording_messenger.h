#pragma once
// A Messenger for tests: records every message and log line, answers with scripted results.

#include <deque>
#include <string>
#include <vector>

#include "text/messenger.h"

namespace abonix::test {

class RecordingMessenger : public Messenger {
 public:
  struct Message {
    std::string text, caption;
    MessageKind kind;
    unsigned buttons;
  };

  MessageResult ShowMessage(const std::string& text, const std::string& caption, MessageKind kind,
                            unsigned buttons) override {
    messages.push_back({text, caption, kind, buttons});
    if (answers.empty()) return kResultOk;
    MessageResult a = answers.front();
    answers.pop_front();
    return a;
  }
  void Log(const std::string& line) override { log.push_back(line); }

  std::vector<Message> messages;
  std::vector<std::string> log;
  std::deque<MessageResult> answers;  // results for the next messages; OK once they run out
};

}  // namespace abonix::test

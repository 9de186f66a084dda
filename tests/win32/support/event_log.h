// An event sink that writes down what the backend delivers and answers the exit question as told.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace quib::test {

class EventLog : public EventSink {
 public:
  void OnTimer(TimerId) override {}
  void OnTrayMessage(std::uint32_t, std::uint32_t) override {}
  void OnDropFiles(DropHandle) override {}
  void OnClick(FormId form, ComponentId) override {
    events.push_back(form == FormId::FQuib2 ? "popup click" : "panel click");
  }
  void OnMouseDown(FormId form) override {
    events.push_back(form == FormId::FQuib2 ? "popup press" : "panel press");
  }
  bool OnCloseQuery() override {
    events.push_back("close query");
    return allowClose;
  }
  void OnTaskbarCreated() override { events.push_back("taskbar created"); }

  bool allowClose = true;
  std::vector<std::string> events;
};

}  // namespace quib::test

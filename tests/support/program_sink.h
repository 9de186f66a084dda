// Hands what the simulated desktop delivers to the program's handlers, as its message loop does,
// for tests that drive an object they own instead of the whole entry.
#pragma once

#include "app/panel.h"
#include "app/program.h"
#include "app/quib.h"
#include "engine/tick.h"
#include "shell/drop_files.h"
#include "shell/tray_icon.h"

namespace quib::test {

class ProgramSink : public EventSink {
 public:
  explicit ProgramSink(Quib& q) : q_(q) {}
  void OnTimer(TimerId timer) override {
    if (timer == TimerId::Timer1) {
      Timer1Timer(q_);
    } else {
      Timer2Timer(q_);
    }
  }
  void OnTrayMessage(std::uint32_t id, std::uint32_t mouseMessage) override {
    WMTrayIcon(q_, id, mouseMessage);
  }
  void OnDropFiles(DropHandle drop) override { WMDropFiles(q_, drop); }
  void OnClick(FormId form, ComponentId component) override {
    if (form == FormId::FQuib2) {
      DismissPopup(q_);
    } else if (component == ComponentId::Button15) {
      Button15Click(q_);
    } else if (component == ComponentId::Button1) {
      Button1Click(q_);
    }
  }
  bool OnCloseQuery() override { return FormClose(q_); }
  void OnTaskbarCreated() override { RestoreTrayIcons(q_); }

 private:
  Quib& q_;
};

}  // namespace quib::test

#include "replay_events.h"

#include <gtest/gtest.h>

#include "support/sjis.h"

namespace quibtool {
namespace {

using namespace quib;
using namespace quib::sim;

std::string Json(Event e, std::uint64_t t = 7) {
  return JsonLine(*ToReplayEvent({t, e}));
}

TEST(ReplayEvents, EachDesktopEffectHasItsJsonForm) {
  using quib::test::Sjis;
  struct Case {
    Event event;
    std::string json;
  };
  const Case cases[] = {
      {ShellExecuteEvent{"open", "C:\\a b\\x.exe", "-n", "C:\\w", 3, 2},
       R"({"event":"shell_execute","t":7,"verb":"open","file":"C:\\a b\\x.exe","params":"-n",)"
       R"("dir":"C:\\w","show":3,"result":2})"},
      {WinExecEvent{"/q/QUIBINI.EXE", 5},
       R"({"event":"winexec","t":7,"cmdline":"/q/QUIBINI.EXE","show":5})"},
      {MessageBoxEvent{"QUIB", Sjis("範囲ﾁｪｯｸｴﾗｰ.") + "\r" + "x", BoxButtons::Ok, BoxIcon::Stop,
                       BoxAnswer::Ok},
       R"({"event":"message_box","t":7,"caption":"QUIB","text":"範囲ﾁｪｯｸｴﾗｰ.\rx",)"
       R"("buttons":"ok","icon":"stop","answer":"ok"})"},
      {MessageBoxEvent{"c", "t", BoxButtons::OkCancel, BoxIcon::None, BoxAnswer::Cancel},
       R"({"event":"message_box","t":7,"caption":"c","text":"t","buttons":"okcancel",)"
       R"("icon":"none","answer":"cancel"})"},
      {InputQueryEvent{"d", "p", "-a", BoxAnswer::Ok, ""},
       R"({"event":"input_query","t":7,"caption":"d","prompt":"p","value":"-a","answer":"ok",)"
       R"("result":""})"},
      {KeyEvent{0x73, true}, R"({"event":"key","t":7,"vk":115,"up":true})"},
      {CharEvent{100, 0x82}, R"({"event":"char","t":7,"byte":130})"},
      {TrayEvent{TrayOp::Modify, 0, "Plimsorvane 2.1", Picture::Image15, 15},
       R"({"event":"tray","t":7,"op":"modify","id":0,"tip":"Plimsorvane 2.1","picture":"Image15"})"},
      {TrayEvent{TrayOp::Add, 4, Sjis("メモ帳"), std::nullopt, 1000},
       R"({"event":"tray","t":7,"op":"add","id":4,"tip":"メモ帳","picture":"command"})"},
      {TrayEvent{TrayOp::Delete, 0, "", Picture::Program, 10},
       R"({"event":"tray","t":7,"op":"delete","id":0,"tip":"","picture":"program"})"},
      {FormEvent{FormId::FQuib1, true, 339, 270, 345, 228},
       R"({"event":"panel","t":7,"op":"show","left":339,"top":270})"},
      {FormEvent{FormId::FQuib2, false, -2, 98, 104, 104},
       R"({"event":"popup","t":7,"op":"hide","left":-2,"top":98,"width":104,"height":104})"},
      {ForegroundEvent{1, true}, R"({"event":"foreground","t":7,"window":"FQuib1"})"},
      {ForegroundEvent{100, false}, R"({"event":"foreground","t":7,"window":"other"})"},
      {ShowWindowEvent{100, 9}, R"({"event":"show_window","t":7,"cmd":9})"},
      {ChdirEvent{"C:\\nowhere", false},
       R"({"event":"chdir","t":7,"dir":"C:\\nowhere","ok":false})"},
      {WriteEvent{"SYSTEM", "LINK", "lr", true},
       R"({"event":"write","t":7,"section":"SYSTEM","key":"LINK","value":"lr","ok":true})"},
      {WriteEvent{"SYSTEM", "LINK", "lr", false},
       R"({"event":"write","t":7,"section":"SYSTEM","key":"LINK","value":"lr","ok":false})"},
      {SleepEvent{500}, R"({"event":"sleep","t":7,"ms":500})"},
      {TooltipsEvent{false}, R"({"event":"tooltips","t":7,"on":false})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json(c.event), c.json);
}

TEST(ReplayEvents, TimerChangesAreNotShown) {
  EXPECT_FALSE(ToReplayEvent({0, TimerEvent{TimerId::Timer1, false, 10}}));
}

TEST(ReplayEvents, AnInvalidSequenceOfTheProgramPrintsAsReplacementCharacter) {
  EXPECT_EQ(Json(WinExecEvent{"a\x81", 1}),
            "{\"event\":\"winexec\",\"t\":7,\"cmdline\":\"a\xEF\xBF\xBD\",\"show\":1}");
}

TEST(ReplayEvents, ReplaysOwnEventsAndThePlainRendering) {
  EXPECT_EQ(JsonLine(GestureEvent(130, "lR", 12, true, false)),
            R"({"event":"gesture","t":130,"trace":"lR","samples":12,"armed":true,)"
            R"("dispatched":false})");
  EXPECT_EQ(JsonLine(ExitEvent(9000, 0)), R"({"event":"exit","t":9000,"code":0})");
  EXPECT_EQ(JsonLine(SettingsWriteEvent(5, "CMD0", "CMDLINE", quib::test::Sjis("メモ帳"), false)),
            R"({"event":"settings_write","t":5,"section":"CMD0","key":"CMDLINE",)"
            R"("value":"メモ帳","ok":false})");
}

// The readable line names what a number means; JSON keeps the bare numbers.
TEST(ReplayEvents, ThePlainLineNamesTheNumbers) {
  const struct {
    sim::Event event;
    const char* plain;
  } cases[] = {
      {ShellExecuteEvent{"open", "x.exe", "", "", 5, 42},
       R"(shell_execute verb="open" file="x.exe" params="" dir="" show=5 (SW_SHOW) )"
       R"(result=42 (started))"},
      {ShellExecuteEvent{"open", "x.exe", "", "", 3, 2},
       R"(shell_execute verb="open" file="x.exe" params="" dir="" show=3 (SW_SHOWMAXIMIZED) )"
       R"(result=2 (ERROR_FILE_NOT_FOUND))"},
      {TrayEvent{TrayOp::Add, 0, "Plimsorvane 2.1", Picture::Program, 10},
       R"(tray op=add id=0 (program icon) tip="Plimsorvane 2.1" picture=program)"},
      {KeyEvent{0x12, false}, "key vk=18 (Alt) up=false"},
      {KeyEvent{0x74, true}, "key vk=116 (F5) up=true"},
      {KeyEvent{0xE9, true}, "key vk=233 up=true"},
      {CharEvent{0, 'a'}, "char byte=97 ('a')"},
      {CharEvent{0, 0x82}, "char byte=130"},
      {ShowWindowEvent{100, 9}, "show_window cmd=9 (SW_RESTORE)"},
      {WinExecEvent{"QuibIni.exe", 1}, R"(winexec cmdline="QuibIni.exe" show=1 (SW_SHOWNORMAL))"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainLine(*ToReplayEvent({1250, c.event})), std::string("    1250 ms  ") + c.plain);
  }
  EXPECT_EQ(JsonLine(*ToReplayEvent({0, KeyEvent{0x12, false}})),
            R"({"event":"key","t":0,"vk":18,"up":false})");
}

TEST(ReplayEvents, OnlyThePictureChangesOfTheIconArePictureEvents) {
  EXPECT_TRUE(
      IsPictureEvent(*ToReplayEvent({0, TrayEvent{TrayOp::Modify, 0, "", Picture::Image15, 15}})));
  EXPECT_FALSE(
      IsPictureEvent(*ToReplayEvent({0, TrayEvent{TrayOp::Add, 0, "", Picture::Program, 10}})));
  EXPECT_FALSE(IsPictureEvent(*ToReplayEvent({0, KeyEvent{0x12, false}})));
}

}  // namespace
}  // namespace quibtool

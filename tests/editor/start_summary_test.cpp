#include "editor/start_summary.h"

#include <gtest/gtest.h>

#include "platform/portable/program_name_cache.h"
#include "platform/sim/sim_program_names.h"
#include "support/sjis.h"

namespace quib::editor {
namespace {

TEST(StartSummary, EachWayOfStartingInJapaneseAndTheOnesSwitchedOffMarked) {
  struct Case {
    const char* name;
    std::string system, command, summary;  // summary in UTF-8
  };
  const Case cases[] = {
      {"a gesture from every cell", "", "ACTCODE=lr\r\nRUNPOS=111111111\r\n", "ジェスチャー lr"},
      {"a gesture from some cells", "", "ACTCODE=Rl\r\nRUNPOS=110000000\r\n",
       "ジェスチャー Rl (マス 1,2 から)"},
      {"no cell: a missing RUNPOS refuses all", "", "ACTCODE=Rl\r\n",
       "ジェスチャー Rl (受け付けるマスなし)"},
      {"every way, hot keys off", "TRIGGER2=0\r\nTRIGGER3=1\r\nTRIGGER5=1\r\n",
       "ACTCODE=lr\r\nRUNPOS=1\r\nHOTKEY=Ctrl+Alt+P\r\nDISPLAYPOS=1\r\nTASKTRAY=ON\r\n",
       "ジェスチャー lr、ホットキー Ctrl+Alt+P [システムでオフ]、右ボタン: "
       "左上の角、通知領域のアイコン"},
      {"palette pages in any order, stray characters ignored", "", "PALETTE=3x1\r\n",
       "パレットのページ 1,3"},
      {"over the programs it is limited to", "",
       "HOTKEY=Ctrl+F10\r\nPROGRAMS=excel.exe; calc.exe\r\n",
       "Microsoft Excel、calc.exeの上で ホットキー Ctrl+F10"},
      {"over the first three of many", "",
       "HOTKEY=Ctrl+F10\r\nPROGRAMS=a.exe;b.exe;;c.exe;d.exe\r\n",
       "a.exe、b.exe、c.exe ほかの上で ホットキー Ctrl+F10"},
      {"a list that names none is for every program", "", "HOTKEY=Ctrl+F10\r\nPROGRAMS= ; \r\n",
       "ホットキー Ctrl+F10"},
      {"keys spelled as the caps say them", "",
       "ACTCODE=rl\r\nRUNPOS=111111111\r\nPROGRAMS=notepad.exe\r\nSENDKEYS=%{LEFT}\r\n",
       "メモ帳の上で ジェスチャー rl で Alt+← を送る"},
      {"a modifier and a letter", "", "HOTKEY=Ctrl+F10\r\nSENDKEYS=^w\r\n",
       "ホットキー Ctrl+F10 で Ctrl+W を送る"},
      {"more than one key, as written", "", "HOTKEY=Ctrl+F10\r\nSENDKEYS=%{LEFT}{F5}\r\n",
       "ホットキー Ctrl+F10 で %{LEFT}{F5} を送る"},
      {"NONE, an empty gesture and a position out of range", "",
       "ACTCODE=NONE\r\nDISPLAYPOS=9\r\nTASKTRAY=on\r\n", "起動する方法がありません"},
  };
  // A program is named by its description where it gives one, else by its file name.
  sim::SimProgramNames programs(
      {{"notepad.exe", test::Sjis("メモ帳")}, {"EXCEL.EXE", "Microsoft Excel"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsModel model("[SYSTEM]\r\n" + c.system + "[CMD0]\r\nDISCRIPTION=x\r\n" + c.command);
    EXPECT_EQ(StartSummary(model, 0, programs), test::Sjis(c.summary));
  }
}

// The list is drawn anew with every edit: each program is looked up once, whatever the case of
// its name.
TEST(StartSummary, EachProgramIsLookedUpOnceHoweverOftenTheSummaryIsDrawn) {
  sim::SimProgramNames programs({{"notepad.exe", test::Sjis("メモ帳")}});
  ProgramNameCache cache(programs);
  SettingsModel model(
      "[CMD0]\r\nDISCRIPTION=x\r\nHOTKEY=Ctrl+F10\r\nPROGRAMS=notepad.exe;calc.exe\r\n"
      "[CMD1]\r\nDISCRIPTION=y\r\nHOTKEY=Ctrl+F11\r\nPROGRAMS=NOTEPAD.EXE\r\n");
  for (int redraw = 0; redraw < 3; ++redraw) {
    EXPECT_EQ(StartSummary(model, 0, cache),
              test::Sjis("メモ帳、calc.exeの上で ホットキー Ctrl+F10"));
    EXPECT_EQ(StartSummary(model, 1, cache), test::Sjis("メモ帳の上で ホットキー Ctrl+F11"));
  }
  EXPECT_EQ(programs.asks(), 2);
}

TEST(StartSummary, TheTraceSpelledAsQuadrantsTellsLFromI) {
  EXPECT_EQ(SpelledTrace("lR"), test::Sjis("左上 → 右下"));
  EXPECT_EQ(SpelledTrace("Il"), test::Sjis("? → 左上"));
  EXPECT_EQ(SpelledTrace(""), "");
}

}  // namespace
}  // namespace quib::editor

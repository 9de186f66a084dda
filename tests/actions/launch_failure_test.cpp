/*
 * Checks how a launch result becomes an error message: first the cause text alone, then the
 * message box that joins it to the program's name. Both levels run through the same table of
 * results. Expected texts are written in UTF-8 and converted by Sjis before they are compared.
 */
#include "actions/launch_failure.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"
#include "quib/quib.h"
#include "support/events.h"
#include "support/sjis.h"

namespace quib {
namespace {

using test::Sjis;

struct CauseCase {
  std::int64_t result;
  const char* cause;  // UTF-8, "\r      " between the lines of a two-line cause
};

// The fallback text, shared by the results in the table that have no cause of their own.
const char* const kOther = "原因：予知しない実行エラーが発生しました。";

// Results with their own text come first, then gaps between them, such as 1, 4 and 7, and the
// edges: 32, the highest result still treated as a failure, and negative values.
const CauseCase kCauses[] = {
    {0,
     "原因：システムメモリが足りない，実行可能ファイルが壊れていた，\r      "
     "または再配置が無効です。"},
    {2, "原因：ファイルが見つかりませんでした。"},
    {3, "原因：パスが見つかりませんでした。"},
    {5,
     "原因：タスクへのダイナミックリンクを実行しようとしました。\r      "
     "または，共有違反やネットワーク保護エラーが発生しました。"},
    {6, "原因：各タスクに対してライブラリが別々のデータセグメントを要求しました。"},
    {8, "原因：メモリ不足のためアプリケーションを起動できませんでした。"},
    {10, "原因：Windows のバージョンが正しくありません。"},
    {11,
     "原因：実行可能ファイルが無効でした。Windows のアプリケーションでないか，\r      "
     ".EXE イメージにエラーがありました。"},
    {12,
     "原因：このアプリケーションは，異なるオペレーティング\r      システム用に設計されています。"},
    {13, "原因：MS-DOS 4.0 用に設計されているアプリケーションです。"},
    {14, "原因：実行可能ファイルのタイプが不明です。"},
    {15,
     "原因：リアルモードのアプリケーション (以前のバージョンのWindows 用に\r      "
     "開発されたもの) をロードしようとしました。"},
    {19,
     "原因：圧縮された実行可能ファイルをロードしようとしました。\r      "
     "ロードする前にファイルを展開しなければなりません。"},
    {20,
     "原因：ダイナミックリンクライブラリ (DLL) ファイルが無効です。\r      "
     "このアプリケーションを実行するために必要な DLLが壊れています。"},
    {21, "原因：このアプリケーションには，32 ビット版の Windows が必要です。"},
    {1, kOther},
    {4, kOther},
    {7, kOther},
    {9, kOther},
    {16, kOther},
    {18, kOther},
    {22, kOther},
    {26, kOther},
    {31, kOther},
    {32, kOther},
    {-1, kOther},
    {-2147483648LL, kOther},
};

TEST(LaunchCause, EveryResultHasItsTextByteForByte) {
  for (const CauseCase& c : kCauses) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(LaunchCause(c.result), Sjis(c.cause));
  }
}

// Messages are switched on here, so a test that wants silence must change PRGERRMSG. The Quib is
// built from sim, and members are built in declaration order, so sim has to stay first.
struct FailureDesktop {
  FailureDesktop() : sim("/tmp/"), q(sim) { q.system.PRGERRMSG = 1; }
  std::vector<sim::MessageBoxEvent> boxes() const {
    return test::EventsOf<sim::MessageBoxEvent>(sim);
  }
  sim::SimPlatform sim;
  Quib q;
};

// Each row must give a box, including 32 and the negative results, so a failure is not limited to
// the results with a known cause.
TEST(ShowLaunchFailure, NamesTheProgramAndTheCauseInOneBox) {
  for (const CauseCase& c : kCauses) {
    SCOPED_TRACE(c.result);
    FailureDesktop d;
    ShowLaunchFailure(d.q, c.result, Sjis("メモ帳"));
    auto boxes = d.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Sjis("\"メモ帳\" の起動ができません。\r\r") + Sjis(c.cause));
    EXPECT_EQ(boxes[0].caption, Sjis("QUIB プログラム起動エラー"));
    EXPECT_EQ(boxes[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(boxes[0].icon, BoxIcon::None);
  }
}

TEST(ShowLaunchFailure, AnEmptyNameGivesTwoAdjacentQuotes) {
  FailureDesktop d;
  ShowLaunchFailure(d.q, 2, "");
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text,
            Sjis("\"\" の起動ができません。\r\r原因：ファイルが見つかりませんでした。"));
}

// 33 is the lowest success. The rows with 2 and 255 show that the switch is on at exactly 1, not
// at any nonzero value.
TEST(ShowLaunchFailure, ShowsNothingOnSuccessOrWhenSwitchedOff) {
  struct Case {
    std::uint8_t prgerrmsg;
    std::int64_t result;
  };
  for (Case c : {Case{1, 33}, Case{1, 42}, Case{0, 2}, Case{0, 0}, Case{2, 2}, Case{255, 31}}) {
    // Without the cast the stream would print the byte as a character.
    SCOPED_TRACE(testing::Message() << int(c.prgerrmsg) << " " << c.result);
    FailureDesktop d;
    d.q.system.PRGERRMSG = c.prgerrmsg;
    ShowLaunchFailure(d.q, c.result, "x");
    EXPECT_TRUE(d.boxes().empty());
  }
}

}  // namespace
}  // namespace quib

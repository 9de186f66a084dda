#include "app/panel.h"

#include <gtest/gtest.h>

#include <functional>

#include "quib/form_visibility.h"
#include "support/program_fixture.h"
#include "support/sjis.h"

namespace quib {
namespace {

using test::EventsOf;
using test::Sjis;

class Panel : public test::QuibTest {
 protected:
  // The trace display has drawn the popup and the tick holds it up.
  void HoldUpPopup() {
    sim.SetTimerInterval(TimerId::Timer2, 1000);
    sim.SetTimerEnabled(TimerId::Timer2, true);
    sim.ShowForm(FormId::FQuib2);
    q.PopupReshow = 1;
  }
  bool PopupShown() { return sim.form(FormId::FQuib2).visible; }
};

TEST_F(Panel, ShowPanelCentresTheParkedPanelAndBringsItToTheForeground) {
  struct Case {
    std::int32_t screenWidth, screenHeight, left, top;
  } cases[] = {{1024, 768, 340, 270}, {1023, 767, 339, 269}, {800, 600, 228, 186}};
  for (const Case& k : cases) {
    sim.SetScreenSize(k.screenWidth, k.screenHeight);
    sim.HideForm(FormId::FQuib1);
    sim.SetFormPosition(FormId::FQuib1, -10000, -10000);
    ShowPanel(q);
    const sim::SimForm& panel = sim.form(FormId::FQuib1);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.left, k.left) << k.screenWidth;
    EXPECT_EQ(panel.top, k.top) << k.screenHeight;
    EXPECT_EQ(sim.GetForegroundWindow(), sim.FormWindow(FormId::FQuib1));
  }
}

TEST_F(Panel, TextsAreTheVersionAOneLineNoticeAndTheAboutHint) {
  SetPanelTexts(q);
  const sim::SimForm& panel = sim.form(FormId::FQuib1);
  EXPECT_EQ(panel.texts.at(ComponentId::Label34), Sjis("　　       Version 2.1"));
  const std::string& notice = panel.texts.at(ComponentId::Label8);
  EXPECT_FALSE(notice.empty());
  EXPECT_EQ(notice.find('\r'), std::string::npos);
  const std::string& about = panel.hints.at(ComponentId::Image1);
  const std::string head = "Plimsorvane Version 2.1\r\r";
  ASSERT_GT(about.size(), head.size());
  EXPECT_EQ(about.substr(0, head.size()), head);
}

TEST_F(Panel, OkWhileThePopupIsHeldUpBringsItBackUntilItIsClicked) {
  HoldUpPopup();
  ShowPanel(q);
  sim.Click(FormId::FQuib1, ComponentId::Button1);
  EXPECT_FALSE(sim.form(FormId::FQuib1).visible);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(q.PopupReshow, 1);
  sim.Advance(1000);
  EXPECT_TRUE(PopupShown());

  sim.Click(FormId::FQuib2, ComponentId::Image1);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(q.PopupReshow, 0);
  sim.Advance(5000);
  EXPECT_FALSE(PopupShown());
}

TEST_F(Panel, AClickOnTheImageOrAPressOnTheFormDismissesThePopupAndNothingElseDoes) {
  struct Case {
    const char* what;
    std::function<void()> event;
    bool dismissed;
  } cases[] = {
      {"click on the image", [&] { sim.Click(FormId::FQuib2, ComponentId::Image1); }, true},
      {"press on the form", [&] { sim.MouseDown(FormId::FQuib2); }, true},
      {"click on a label", [&] { sim.Click(FormId::FQuib2, ComponentId::Label1); }, false},
      {"press on the panel", [&] { sim.MouseDown(FormId::FQuib1); }, false},
  };
  for (const Case& k : cases) {
    HoldUpPopup();
    sim.SetComponentVisible(FormId::FQuib2, ComponentId::Label2, true);
    k.event();
    EXPECT_EQ(PopupShown(), !k.dismissed) << k.what;
    EXPECT_EQ(q.PopupReshow, k.dismissed ? 0 : 1) << k.what;
    EXPECT_EQ(sim.form(FormId::FQuib2).visibleComponents.at(ComponentId::Label2), !k.dismissed)
        << k.what;
  }
}

TEST_F(Panel, Timer2LeavesAPopupThatIsNotHeldUpAlone) {
  HoldUpPopup();
  q.PopupReshow = 0;
  sim.HideForm(FormId::FQuib2);
  sim.Advance(3000);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(EventsOf<sim::FormEvent>(sim).size(), 2u);  // the test's own show and hide
}

}  // namespace
}  // namespace quib

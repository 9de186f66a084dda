#include "app/panel.h"

#include "app/quib.h"
#include "app/texts.h"
#include "settings/system_settings.h"
#include "shell/tray_icon.h"

namespace quib {

void SetPanelTexts(Quib& q) {
  Platform& p = q.platform;
  p.SetComponentText(FormId::FQuib1, ComponentId::Label8, text::PanelNotice);
  p.SetComponentText(FormId::FQuib1, ComponentId::Label34, text::VersionText);
  p.SetComponentHint(FormId::FQuib1, ComponentId::Image1, text::AboutText);
}

void ShowPanel(Quib& q) {
  Platform& p = q.platform;
  p.SetFormPosition(FormId::FQuib1, p.ScreenWidth() / 2 - p.FormWidth(FormId::FQuib1) / 2,
                    p.ScreenHeight() / 2 - p.FormHeight(FormId::FQuib1) / 2);
  p.ShowForm(FormId::FQuib1);
  p.SetForegroundWindow(p.FormWindow(FormId::FQuib1));
}

// PopupReshow stays: a held-up popup comes back on the next tick of Timer2.
void Button1Click(Quib& q) {
  q.platform.HideForm(FormId::FQuib1);
  HidePopup(q);
}

// The chords, the panel texts and the program icon keep their start-up state.
void Button15Click(Quib& q) {
  DeleteCommandIcons(q);
  LoadSettings(q);
  q.platform.ShowMessageBox(text::ReloadDone, text::ReloadCaptionBox, BoxButtons::Ok,
                            BoxIcon::None);
}

void Timer2Timer(Quib& q) {
  if (q.PopupReshow == 1) q.platform.ShowForm(FormId::FQuib2);
}

void HidePopup(Quib& q) {
  Platform& p = q.platform;
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label1, false);
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label2, false);
  p.HideForm(FormId::FQuib2);
}

void DismissPopup(Quib& q) {
  q.PopupReshow = 0;
  HidePopup(q);
}

}  // namespace quib

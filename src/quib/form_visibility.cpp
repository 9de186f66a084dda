#include "quib/form_visibility.h"

#include "quib/quib.h"

namespace quib {

void ShowPanel(Quib& q) {
  Platform& p = q.platform;
  p.SetFormPosition(FormId::FQuib1, p.ScreenWidth() / 2 - p.FormWidth(FormId::FQuib1) / 2,
                    p.ScreenHeight() / 2 - p.FormHeight(FormId::FQuib1) / 2);
  p.ShowForm(FormId::FQuib1);
  p.SetForegroundWindow(p.FormWindow(FormId::FQuib1));
}

void HidePopup(Quib& q) {
  Platform& p = q.platform;
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label1, false);
  p.SetComponentVisible(FormId::FQuib2, ComponentId::Label2, false);
  p.HideForm(FormId::FQuib2);
}

}  // namespace quib

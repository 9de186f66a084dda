// Showing the panel and hiding the popup. They change nothing but the two forms, so they live
// with the application object: the tray, the window services and a drop all ask for them.
#pragma once

namespace quib {

struct Quib;

void ShowPanel(Quib& q);
void HidePopup(Quib& q);

}  // namespace quib

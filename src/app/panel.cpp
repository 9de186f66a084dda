// UNBUILT: placeholder until its owner lands the real code.
#include "app/panel.h"
#include <stdexcept>
namespace quib {
const FormLayout& PanelLayout() { throw std::logic_error("unbuilt"); }
const FormLayout& PopupLayout() { throw std::logic_error("unbuilt"); }
void SetPanelTexts(Quib&) { throw std::logic_error("unbuilt"); }
void ShowPanel(Quib&) { throw std::logic_error("unbuilt"); }
void Button1Click(Quib&) { throw std::logic_error("unbuilt"); }
void Button15Click(Quib&) { throw std::logic_error("unbuilt"); }
void Timer2Timer(Quib&) { throw std::logic_error("unbuilt"); }
void HidePopup(Quib&) { throw std::logic_error("unbuilt"); }
void DismissPopup(Quib&) { throw std::logic_error("unbuilt"); }
}

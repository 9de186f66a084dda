#include "app/quib.h"
#include "app/texts.h"

namespace quib {

void ShowErrorBox(Quib& q, const QuibError& error) {
  q.platform.MessageBox(error.text() + ".", text::ApplicationTitle, BoxButtons::Ok, BoxIcon::Stop);
}

}  // namespace quib

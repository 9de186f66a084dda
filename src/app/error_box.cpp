#include "app/quib.h"
#include "app/texts.h"

namespace quib {

void ShowErrorBox(Quib& q, const QuibError& error) {
  q.platform.ShowMessageBox(error.text() + ".", text::ApplicationTitle, BoxButtons::Ok,
                            BoxIcon::Stop);
}

}  // namespace quib

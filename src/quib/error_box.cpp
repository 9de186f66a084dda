#include "quib/quib.h"
#include "quib/texts.h"

namespace quib {

void ShowErrorBox(Quib& q, const QuibError& error) {
  q.platform.ShowMessageBox(error.text() + ".", text::ApplicationTitle, BoxButtons::Ok,
                            BoxIcon::Stop);
}

}  // namespace quib

#pragma once

namespace quib {

struct Quib;

void DispatchMouseAction(Quib& q);

}  // namespace quib

// The polling tick of Timer1.
#pragma once

namespace quib {

struct Quib;

void Timer1Timer(Quib& q);

}  // namespace quib

// Program entry and lifecycle.
#pragma once

namespace quib {

class Platform;
struct Quib;

// The whole program on a platform; the exit code is 0 in every case.
int ProgramMain(Platform& platform);

void FormCreate(Quib& q);
// Answers whether the close is allowed.
bool FormClose(Quib& q);

}  // namespace quib

// UNBUILT: placeholder until its owner lands the real code.
#include "app/program.h"
#include "app/quib.h"
#include <stdexcept>
namespace quib {
int ProgramMain(Platform&) { throw std::logic_error("unbuilt"); }
void FormCreate(Quib&) { throw std::logic_error("unbuilt"); }
bool FormClose(Quib&) { throw std::logic_error("unbuilt"); }
void ShowErrorBox(Quib&, const QuibError&) { throw std::logic_error("unbuilt"); }
}

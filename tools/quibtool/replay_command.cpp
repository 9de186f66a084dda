// UNBUILT: placeholder until its owner lands the real code.
#include "commands.h"
namespace quibtool {
int ReplayCommand(const Args&) { return 2; }
}

// quibtool: runs the program's core on the simulated desktop from the command line.
#include "commands.h"

int main(int argc, char** argv) {
  return quibtool::RunQuibtool(quibtool::Args(argv + 1, argv + argc));
}

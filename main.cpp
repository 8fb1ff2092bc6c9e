// Zendrel: program entry.
#include "program/Program.h"

int main(int argc, char** argv) {
  return ZendrelMain(argc, argv);
}

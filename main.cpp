// Zendrel: program entry.
#include "app/Program.h"

int main(int argc, char** argv) {
  return ZendrelMain(argc, argv);
}

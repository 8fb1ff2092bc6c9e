// Writes the manual pages zendrel.1 and zendrel-upload.1 into a folder, from the same tables
// that the programs' "--help" prints.
//   make_manpage OUTDIR VERSION
#include <fstream>
#include <iostream>
#include <string>

#include "app/Usage.h"
#include "upload/usage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_manpage OUTDIR VERSION\n";
    return 2;
  }
  for (const TUsage* usage : {&kZendrelUsage, &kUploadUsage}) {
    const std::string path = std::string(argv[1]) + "/" + std::string(usage->program) + ".1";
    std::ofstream out(path, std::ios::binary);
    out << ManPage(*usage, argv[2]);
    if (!out.flush()) {
      std::cerr << "make_manpage: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}

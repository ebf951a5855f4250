// skeleton_gen DIR: writes every character skeleton into DIR (assets/skeletons).
// skeleton_gen --check DIR: exit 1 when a file in DIR differs from what would be written.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/anim/tools/GeneratedSkeletons.h"

// Takes the generated skeletons one by one and either writes or compares each. Checking goes on
// through the whole list, so each differing file gets named, while writing stops at the first
// failure it sees. Exit code 2 means wrong arguments, 1 a difference, a failed write or an
// exception, 0 success.
int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::cerr << "usage: skeleton_gen [--check] DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  int differing = 0;
  try {
    for (const GeneratedSkeleton& s : GenerateAllSkeletons()) {
      const std::filesystem::path file = dir / (s.name + ".json");
      if (check) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A file that can't be opened leaves the stream failed, so a missing skeleton counts as
        // differing.
        if (!in || text.str() != s.text) {
          std::cerr << file.string() << " differs from the generator's output\n";
          ++differing;
        }
        continue;
      }
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << s.text;
      if (!out) {
        std::cerr << "cannot write " << file.string() << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "skeleton_gen: " << e.what() << "\n";
    return 1;
  }
  return differing == 0 ? 0 : 1;
}

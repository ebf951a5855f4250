// Writes the built-in level text (data/texts/DataLevel.json) from the level table, or checks
// a text against it:
//   stick_levelgen --write FILE    generate and write
//   stick_levelgen --check FILE    list every rule FILE breaks (exit 1 when any)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "data/levelgen/LevelGenerator.h"
#include "data/levelgen/LevelRules.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: stick_levelgen --write FILE | --check FILE\n";
    return 2;
  }
  const std::string mode = argv[1];
  const std::string path = argv[2];
  if (mode == "--write") {
    std::string error;
    const std::string text = LevelGenerator::Generate(&error);
    if (text.empty()) {
      std::cerr << error << "\n";
      return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
    std::cout << "wrote " << path << " (" << text.size() << " bytes)\n";
    return 0;
  }
  if (mode == "--check") {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << path << "\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto problems = LevelRules::Check(text.str());
    for (const auto& problem : problems) std::cout << problem << "\n";
    std::cout << (problems.empty() ? "keeps every rule\n" : "");
    return problems.empty() ? 0 : 1;
  }
  std::cerr << "unknown mode " << mode << "\n";
  return 2;
}

// Prints the file text the native build writes: of a fresh record with no argument, else of the
// JSON file named. The WebAssembly parity check compares it with the page module's output.
#include "common/read.hpp"
#include "record/record.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cout << vk::toFileText(vk::defaults());
    return 0;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = vk::parseJson(ss.str());
  if (!j) return 1;
  std::cout << vk::toFileText(*j);
  return 0;
}

/*
 * Parses the command line, then boots and runs the application; exit code 2 means rejected
 * options, 1 a failed boot.
 */
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  AppOptions options;
  std::string message;
  bool exitNow = false;
  if (!AppOptions::Parse(argc, argv, options, message, exitNow)) {
    std::cerr << message << "\n";
    return 2;
  }
  // Parsing succeeded, but nothing is to be booted.
  if (exitNow) {
    std::cout << message;
    return 0;
  }
  GameApp app(std::move(options));
  std::string error;
  if (!app.Boot(error)) {
    std::cerr << "Cannot start: " << error << "\n";
    return 1;
  }
  return app.Run();
}

#include "platform/sys/Log.h"

int main() {
  Log::Info("Stick Siege");
  return 0;
}

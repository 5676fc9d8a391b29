// Entry point: the frame's main program runs here.
#include <cstdio>

#include "platform/rt/globals.h"

int main() {
  return 0;
}

// kerv: the host program.
#include <cstdio>

int main() {
  std::puts("kerv");
  return 0;
}

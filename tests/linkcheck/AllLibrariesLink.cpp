// Linked with every library whole (see CMakeLists.txt): that it links at all is the check. Run,
// it only tells which libraries went in.
#include <cstdio>

int main() {
  std::puts("every library linked whole without a duplicate symbol: " WL_LINKED_LIBRARIES);
  return 0;
}

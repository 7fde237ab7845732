// A guarded handle assigned from a call that raises: the exception's
// cleanup runs the guard's destructor, which must find the handle null. A
// compiler that drops the null store as dead (the assignment after the call
// seems to overwrite it) leaves the destructor walking whatever the stack
// and the preserved registers held, which this program fills with garbage
// first: it then crashes or fails instead of printing "caught".
#include <cstdio>

#include "list.hpp"

namespace {

struct owned {
  list s;
  owned() = default;
  owned(const owned&) = delete;
  owned& operator=(const owned&) = delete;
  ~owned() {
    while (s.first_ != nullptr) {
      node* n = s.first_;
      s.first_ = n->next;
      delete n;
    }
  }
};

__attribute__((noinline)) void scribble() {
  volatile unsigned char junk[4096];
  for (auto& b : junk) b = 0x5a;
}

__attribute__((noinline)) int run() {
  try {
    owned l;
    l.s = make_list(true);
  } catch (const int&) {
    return 0;
  }
  return 1;
}

}  // namespace

volatile unsigned long seeds[6] = {0x5a5a5a5a5a5a5a5aul, 0x5a5a5a5a5a5a5a5bul,
                                   0x5a5a5a5a5a5a5a5cul, 0x5a5a5a5a5a5a5a5dul,
                                   0x5a5a5a5a5a5a5a5eul, 0x5a5a5a5a5a5a5a5ful};

int main() {
  scribble();
  // Six values live across the call, in the registers it must preserve.
  const unsigned long a = seeds[0], b = seeds[1], c = seeds[2], d = seeds[3], e = seeds[4],
                      f = seeds[5];
  const int r = run();
  seeds[0] = a + b + c + d + e + f;
  std::puts(r == 0 ? "caught" : "not raised");
  return r;
}

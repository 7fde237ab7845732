/*
 * Keeps fixed-size label vectors in a singly linked stack of heap cells, newest first, with a
 * cursor for walking them. cs_init sets the cell size that later pushes copy by. Pushing, popping
 * and a non-empty append put the cursor back on the top, so a walk with cs_cur and cs_next has to
 * start again after them.
 */
#include "polyhedral/mixedvol/cell_stack.hpp"

#include <algorithm>
#include <memory>

#include "numbers/errors.hpp"

namespace quellix::cell_stack {

cellstack::~cellstack() { cs_del(*this); }

void cs_init(cellstack& cs, integer n) {
  require(n >= 0, "cell_stack.cs_init: negative cell size");
  cs_del(cs);
  cs.size = n;
}

void cs_push(cellstack& cs, const standard_integer_vectors::vector& j) {
  auto* c = new cell;
  try {
    // Throws when j is too short; top, cursor and count are still untouched then, so only the new
    // cell needs freeing.
    cell_init2(*c, cs.size, j, cs.top);
  } catch (...) {
    delete c;
    throw;
  }
  cs.top = c;
  cs.cursor = c;
  ++cs.count;
}

void cs_pop(cellstack& cs) {
  require(cs.top != nullptr, "cell_stack.cs_pop: the stack is empty");
  cell* c = cs.top;
  cs.top = c->next;
  cs.cursor = c->next;
  clear(c);
  --cs.count;
}

// Moves the cells without copying: from's bottom cell is linked to to's old top, so from's cells
// end up above to's in unchanged order, and from is left empty. The walk to the bottom takes time
// linear in from.
void cs_append(cellstack& to, cellstack& from) {
  require(to.size == from.size, "cell_stack.cs_append: stacks of other cell sizes");
  if (from.top == nullptr) return;
  cell* bottom = from.top;
  while (bottom->next != nullptr) bottom = bottom->next;
  bottom->next = to.top;
  to.top = from.top;
  to.cursor = to.top;
  to.count += from.count;
  from.top = nullptr;
  from.cursor = nullptr;
  from.count = 0;
}

link_to_vector cs_cur(const cellstack& cs) {
  require(cs.cursor != nullptr, "cell_stack.cs_cur: no cursor");
  return cs.cursor->labels;
}

// False means the cursor already stands on the bottom cell, and it stays there.
bool cs_next(cellstack& cs) {
  require(cs.cursor != nullptr, "cell_stack.cs_next: no cursor");
  if (cs.cursor->next == nullptr) return false;
  cs.cursor = cs.cursor->next;
  return true;
}

void cs_top(cellstack& cs) { cs.cursor = cs.top; }

bool cs_isempty(const cellstack& cs) { return cs.top == nullptr; }

integer cs_count(const cellstack& cs) { return cs.count; }

// Position 0 is the top: after pushing a, b, c, position 2 gives a. An index out of range gives
// null and leaves the cursor alone.
link_to_vector csi(cellstack& cs, integer i) {
  if (i < 0 || i >= cs.count) return nullptr;
  cell* c = cs.top;
  for (integer k = 0; k < i && c != nullptr; ++k) c = c->next;
  if (c == nullptr) return nullptr;
  cs.cursor = c;
  return c->labels;
}

void cs_del(cellstack& cs) {
  while (cs.top != nullptr) cs_pop(cs);
  cs.count = 0;
}

void cell_init1(cell& c) { c.next = nullptr; }

void cell_init2(cell& c, integer n, const standard_integer_vectors::vector& j, cell* next) {
  require(n >= 0 && j.length() >= n, "cell_stack: label vector shorter than the cell size");
  auto labels = std::make_shared<standard_integer_vectors::vector>(0, n - 1);
  // Labels beyond the first n are ignored, and the copy is indexed from 0 whatever the first index
  // of j.
  std::copy(j.data(), j.data() + n, labels->data());
  c.labels = std::move(labels);
  c.next = next;
}

cell* clear(cell* c) {
  delete c;
  return nullptr;
}

}  // namespace quellix::cell_stack

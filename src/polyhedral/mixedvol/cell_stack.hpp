#pragma once
// The stack of the mixed cells that the MixedVol search finds. Last in,
// first out, each entry the label vector of one cell (indices 0 .. cell
// size - 1 into the vertex array of the preprocessed supports, support by
// support). Normals, volumes and lifted points are computed from the labels
// later and are not kept here.
//
// A stack is a plain record held by its user; cs_init must come first. It
// owns its entries: a push allocates an entry and a label vector, a pop
// frees the entry, and the destructor pops what is left. A label vector is
// a shared link, so the one that cs_cur or csi hands out stays valid for its
// holder after its entry is popped. cs_pop on an empty stack and cs_cur or
// cs_next without a cursor raise constraint_error.
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::cell_stack {

using standard_integer_vectors::link_to_vector;

// One entry: its labels and the entry below it (null at the bottom).
struct cell {
  link_to_vector labels;
  cell* next = nullptr;
};

struct cellstack {
  integer size = 0;  // the cell size: the number of labels of every entry
  integer count = 0;
  cell* top = nullptr;
  cell* cursor = nullptr;

  cellstack() = default;
  cellstack(const cellstack&) = delete;
  cellstack& operator=(const cellstack&) = delete;
  ~cellstack();
};

// Cell size n, no entries.
void cs_init(cellstack& cs, integer n);
// A new top entry holding a copy of the first cell-size entries of j,
// counted from its first index (constraint_error when j is shorter); the
// cursor becomes the top.
void cs_push(cellstack& cs, const standard_integer_vectors::vector& j);
// Unlinks and frees the top entry; top and cursor become the entry below.
void cs_pop(cellstack& cs);
// Moves every entry of from onto to without copying: to becomes the stack
// that pushing from's cells on it one by one, bottom first, would give, and
// from is left empty. Both must have the same cell size (constraint_error
// otherwise); the cursor of to becomes its top.
void cs_append(cellstack& to, cellstack& from);
// The label vector of the cursor entry: the stored one, not a copy.
link_to_vector cs_cur(const cellstack& cs);
// Moves the cursor one entry down when there is one; false otherwise.
bool cs_next(cellstack& cs);
// The cursor becomes the top.
void cs_top(cellstack& cs);
bool cs_isempty(const cellstack& cs);
integer cs_count(const cellstack& cs);
// For 0 <= i < count: the cursor goes to the entry i below the top (0 is
// the top) and its labels are returned; otherwise a null link and the
// cursor stays.
link_to_vector csi(cellstack& cs, integer i);
// Pops every entry; count 0.
void cs_del(cellstack& cs);

// next := null; the labels are untouched.
void cell_init1(cell& c);
// labels := a new vector 0..n-1 holding the first n entries of j (counted
// from its first index); next := the given link.
void cell_init2(cell& c, integer n, const standard_integer_vectors::vector& j, cell* next);
// Frees the entry (its share of the labels goes with it); returns null.
cell* clear(cell* c);

}  // namespace quellix::cell_stack

#pragma once
// Trees of directions as text: one line per node in pre-order, the entries
// of its direction each after one blank, and an empty line after the tree.
//
// The reader keeps one line of look-ahead between calls (module-level
// state): a line of more entries than the level being read ends that level
// and stays pending for the caller, or for the next call. It reads one text
// at a time, from beginning to end. A pending line holds any number of
// entries (it grows as it is read).
#include "numbers/text_files.hpp"
#include "polyhedral/polytopes/trees_of_vectors.hpp"

namespace quellix::trees_of_vectors_io {

using text_files::file_type;
using trees_of_vectors::tree_of_vectors;

// Forgets any pending line (the state at the start of the process).
void initialise();

// The tree, then one line end; the form on the current output writes a
// second line end.
void put(file_type& f, const tree_of_vectors& t);
void put(const tree_of_vectors& t);

// Reads a tree whose top-level directions have n entries and puts its
// nodes in front of t, so every level holds its nodes in the reverse of
// their order in the text. An empty line or the end of the file ends the
// reading (and stays unread). Text that is no sequence of whole numbers
// raises the number reader's data_error, and no line stays pending.
void get(file_type& f, integer n, tree_of_vectors& t);
void get(integer n, tree_of_vectors& t);

}  // namespace quellix::trees_of_vectors_io

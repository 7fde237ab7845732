/*
 * Handles the entries one by one in index order. A null entry is written as {} and can be read
 * only as an empty set, since a name for it raises constraint_error.
 */
#include "start_systems/partitions_of_sets_of_unknowns_io.hpp"

#include "start_systems/sets_of_unknowns_io.hpp"

namespace quellix::partitions_of_sets_of_unknowns_io {

void get(file_type& f, partition& p) {
  for (auto& s : p) sets_of_unknowns_io::get(f, s);
}

void get(partition& p) { get(text_files::current_input(), p); }

void put(file_type& f, const partition& p) {
  for (const auto& s : p) sets_of_unknowns_io::put(f, s);
}

void put(const partition& p) { put(text_files::current_output(), p); }

}  // namespace quellix::partitions_of_sets_of_unknowns_io

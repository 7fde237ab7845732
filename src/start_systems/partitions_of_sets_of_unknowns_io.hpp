#pragma once
// Partitions in text: the sets one after the other in the text form of sets,
// with nothing between them and no line end, as {x }{y }. The forms without
// a file use the current input or output.
#include "numbers/text_files.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"

namespace quellix::partitions_of_sets_of_unknowns_io {

using partitions_of_sets_of_unknowns::partition;
using text_files::file_type;

// Reads the sets in order into the existing entries of p.
void get(file_type& f, partition& p);
void get(partition& p);

void put(file_type& f, const partition& p);
void put(const partition& p);

}  // namespace quellix::partitions_of_sets_of_unknowns_io

#include "newton/standard_deflation_trees_io.hpp"

#include <string>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/symbol_table.hpp"

namespace quellix::standard_deflation_trees_io {

void add_multiplier_symbols(natural k, natural nm) {
  const std::string level = "lm[" + characters_and_numbers::convert(k) + ",";
  symbol_table::enlarge(nm);
  for (natural j = 1; j <= nm; ++j)
    symbol_table::add(symbol_table::create(level + characters_and_numbers::convert(j) + "]"));
}

}  // namespace quellix::standard_deflation_trees_io

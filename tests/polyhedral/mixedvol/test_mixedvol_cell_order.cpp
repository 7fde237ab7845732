// The cells of the MixedVol search, in the order in which it finds them,
// on cyclic 6, katsura 4 and noon 4 with and without the artificial origins
// of the stable mixed volume, under fixed seeds: the golden file holds the
// listings of the search as it was before its kernels were made faster, so
// that a faster route to the cells keeps every cell and their order.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "../mixedvol_cell_listing.hpp"
#include "../system_supports.hpp"

namespace {

using quellix::integer;

std::string searches() {
  struct system {
    const char* name;
    integer n;
    std::vector<std::vector<quellix_test::point>> sups;
    integer degree;
  };
  const system systems[] = {{"cyclic 6", 6, quellix_test::cyclic_supports(6), 6},
                            {"katsura 4", 5, quellix_test::katsura_supports(4), 2},
                            {"noon 4", 4, quellix_test::noon_supports(4), 3}};
  std::string text;
  for (const system& s : systems) {
    // The lifting bound of the black-box root count: n (n + 1) d^n.
    const double bound = s.n * (s.n + 1) * std::pow(double(s.degree), s.n);
    text += s.name + std::string(":\n") + quellix_test::mixedvol_cell_listing(s.n, s.sups, 0.0, 7);
    text += s.name + std::string(", stable:\n") +
            quellix_test::mixedvol_cell_listing(s.n, s.sups, bound, 7);
  }
  return text;
}

TEST(MixedvolCellOrder, CellsInTheOrderOfTheSearch) {
  std::ifstream file(std::string(QUELLIX_TEST_DATA) + "/mixedvol_cell_order.expected");
  ASSERT_TRUE(file.good());
  std::ostringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(searches(), expected.str());
}

}  // namespace

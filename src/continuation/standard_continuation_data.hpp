#pragma once
// The records that the path trackers pass around: the predictor and
// corrector settings of one stage of a path (pred_pars, corr_pars), one
// path's solution with its diagnostics and statistics (solu_info), arrays of
// them (the unit of work of a list continuation) and lists of such arrays
// into which a long solution list is cut.
//
// A solu_info holds a link to its solution record. "shallow" operations put
// the caller's link into the result, so both share the record; "deep" ones
// put a new copy there. Links are shared pointers: releasing a record
// through one holder never frees a record another holder still reaches.
//
// Whenever a solution is made from a solu_info, the linked record first
// takes the path's diagnostics: err := abs_correction, rco := rcond,
// res := abs_residual; t, m and the coordinates stay as the tracker left
// them. Null solution links are refused (constraint_error) wherever a
// record is read.
#include <memory>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::standard_continuation_data {

using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;
using standard_complex_solutions::solution_list;

// Predictor settings of one stage (path or end game).
struct pred_pars {
  double min_step_size = 0.0;
  double max_step_size = 0.0;
  double expansion_factor = 0.0;
  double reduction_factor = 0.0;
  natural success_steps = 0;
  natural predictor_type = 0;
  double end_game_distance = 0.0;  // 0.0 in the end-game record
  natural power_of_t = 0;
};

// Corrector settings of one stage.
struct corr_pars {
  double rel_correction_tol = 0.0;
  double abs_correction_tol = 0.0;
  double rel_residual_tol = 0.0;
  double abs_residual_tol = 0.0;
  natural max_iterations = 0;
  natural max_total_iterations = 0;
};

// One path: its solution, the last corrector measures and the statistics.
struct solu_info {
  link_to_solution solution;
  double rel_correction = 0.0;
  double abs_correction = 0.0;
  double rel_residual = 0.0;
  double abs_residual = 0.0;
  double rcond = 0.0;
  double path_length = 0.0;
  natural step_count = 0;
  natural failure_count = 0;
  natural iteration_count = 0;
  natural system_count = 0;
};

class solu_info_array : public ranged_arrays::ranged_array<solu_info> {
 public:
  using ranged_arrays::ranged_array<solu_info>::ranged_array;
};

using link_to_solu_info_array = std::shared_ptr<solu_info_array>;

// The list instance of links to solu_info arrays, with its own node pool.
namespace lists_of_solu_info_arrays {
using site = generic_lists::made_at<"standard_continuation_data", 58>;
using instance = generic_lists::instance<link_to_solu_info_array, site>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
inline constexpr list null_list{};
using namespace generic_lists::operations;
}  // namespace lists_of_solu_info_arrays

using solu_info_array_list = lists_of_solu_info_arrays::list;

// Conversions into path records: every statistic 0.

solu_info shallow_create(const link_to_solution& s);
solu_info deep_create(const solution& s);
solu_info_array shallow_create(const solution_array& sa);
solu_info_array deep_create(const solution_array& sa);
solu_info_array shallow_create(const solution_list& sols);  // indexed 1..length
solu_info_array deep_create(const solution_list& sols);

// Conversions back into solutions, after writing the diagnostics into the
// linked records.

link_to_solution shallow_create(const solu_info& s);
solution deep_create(const solu_info& s);
solution_array shallow_create(const solu_info_array& s);
solution_array deep_create(const solu_info_array& s);
solution_list shallow_create_list(const solu_info_array& s);  // in index order
solution_list deep_create_list(const solu_info_array& s);

// Lists of arrays.

// sols cut into arrays of at most size entries, in list order, all indexed
// from 1, each entry a new copy of its solution with zero statistics. A list
// of at most size solutions gives one array (the empty list one empty
// array). size < 1 with a longer list raises constraint_error.
solu_info_array_list create(const solution_list& sols, natural size);
// A one-node list holding a new array with the entries of sa (records
// shared), or holding the link itself.
solu_info_array_list create(const solu_info_array& sa);
solu_info_array_list create(const link_to_solu_info_array& sa);
// A new array with the entries of sa (records shared) after last, in
// constant time.
void append(solu_info_array_list& first, solu_info_array_list& last, const solu_info_array& sa);
// One solution list of the records of every array, arrays in list order and
// entries in index order, each record first taking its diagnostics. The
// records are shared; the arrays are left as they are.
solution_list concat(const solu_info_array_list& l);

// Copies between records and arrays (equal index ranges, else
// constraint_error before anything changes).

// sa's records released, then sa(i) := a new copy of the solution of s(i).
void copy(const solu_info_array& s, solution_array& sa);
// The solution of s(i) replaced by a new copy of sa(i); the other fields
// stay.
void copy(const solution_array& sa, solu_info_array& s);
// The six doubles and four counters; s2's link stays.
void copy_info(const solu_info& s1, solu_info& s2);
// s2's solution replaced by a new copy of s1's.
void copy_solu(const solu_info& s1, solu_info& s2);
// copy_info, then copy_solu.
void copy(const solu_info& s1, solu_info& s2);

// Statistics.

// The six doubles 0.0, the four counters 0; the link stays.
void init_info(solu_info& s);
// s1's path length and counters grow by s2's; its diagnostics stay.
void add_info(solu_info& s1, const solu_info& s2);
// s1 takes s2's five diagnostics; path length and counters accumulate.
void update_info(solu_info& s1, const solu_info& s2);

// Clearing.

void clear(solu_info& s);        // the record released, the link null
void clear(solu_info_array& s);  // every record released, links null
void deep_clear(link_to_solu_info_array& s);
void shallow_clear(link_to_solu_info_array& s);
void shallow_clear(solu_info_array_list& l);
void deep_clear(solu_info_array_list& l);

}  // namespace quellix::standard_continuation_data

#pragma once
// The root count and the start system of the black-box solver, without any
// dialogue. A square system p of n polynomials in n unknowns is counted in
// four ways: its total degree d, an m-homogeneous Bezout number b_m with its
// partition (greedy search), the Bezout number b_lp of its set structure
// and, for at most 40 polynomials, its mixed volume mv and stable mixed
// volume smv (which adds the roots with zero coordinates). The smallest
// count chooses the start system q, built with all its start solutions:
// the main list, and the zero-coordinate list of the stable mixed cells.
//
// The mixed-volume computation moves polynomials with equal supports next
// to each other in p, and every start system is built for p in that order,
// so the caller passes its own copy. Counts never wrap: a Bezout count
// beyond 32 bits raises constraint_error from the counting. Any exception
// of the mixed-volume computation is caught: the volumes count as 0 and a
// Bezout start system is built. A system holding the zero polynomial, or
// none, has every count 0 and gets no start system (root count 0, both
// lists empty).
//
// Each operation has a silent form and a form with an output file first,
// which writes the counts, the start system, its solutions and the times
// of the two stages. Module-level state: the set structure and the
// linear-product system (filled by the counting; the linear-product route
// rebuilds the structure from p as it stands and releases both), and the
// random generator, which draws every coefficient.
#include <optional>

#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"
#include "numbers/timing_package.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::black_box_root_counters {

using partitions_of_sets_of_unknowns::partition;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using standard_linear_product_forms::product_form;
using text_files::file_type;
using timing_package::duration;

// The most polynomials whose mixed volumes are computed.
inline constexpr integer max_volume_dimension = 40;

// The most random coefficient start systems drawn in one construction: a
// draw whose original cells give fewer than mv start solutions (a path of
// a cell failed), or with two start solutions that coincide (two paths
// ended together), is replaced by the next.
inline constexpr natural start_system_draws = 3;

// The counts of p and what the random coefficient start system needs of
// its mixed-volume computation (null, empty and 0 when the volumes were
// skipped or failed).
struct root_counts {
  natural d = 0, bm = 0, blp = 0, mv = 0, smv = 0, m = 0;
  bool no_volumes = true;  // the volumes were skipped
  double stlb = 0.0;
  arrays_of_floating_vector_lists::link_to_array_of_lists lifsup;
  standard_integer_vectors::link_to_vector mix, perm;
  floating_mixed_subdivisions::mixed_subdivision orgmcc, stbmcc;
  duration time{};
};

enum class start_system_kind { total_degree, m_homogeneous, linear_product, random_coefficient };
struct start_system_choice {
  natural rc;
  start_system_kind kind;
};

// The root count and the route: rc the least of d, b_m, b_lp and (when a
// volume is nonzero) smv; the random coefficient system when smv differs
// from mv, else the first of d, b_m, b_lp equal to rc, else the random
// coefficient system.
start_system_choice choose_start_system(natural d, natural bm, natural blp, natural mv,
                                        natural smv);

// The counts of p; z (one slot per polynomial, all null) receives the
// partition z(1..m). The volumes are skipped when deg is set or p holds
// more than 40 polynomials. p must be square (check_square_system).
root_counts count_roots(poly_sys& p, bool deg, partition& z);
root_counts count_roots(file_type& file, poly_sys& p, bool deg, partition& z);

// The start system of the chosen route into q (over p's range), the start
// solutions appended to qsols (and to qsols0 on the random coefficient
// route); rc the root count, elapsed the time. z holds the m sets of the
// partition. On the random coefficient route, given empty lists, a system
// short of start solutions, or with two that coincide, is drawn again
// (start_system_draws).
void construct_start_system(const poly_sys& p, const root_counts& counts, const partition& z,
                            poly_sys& q, solution_list& qsols, solution_list& qsols0, natural& rc,
                            duration& elapsed);
void construct_start_system(file_type& file, const poly_sys& p, const root_counts& counts,
                            const partition& z, poly_sys& q, solution_list& qsols,
                            solution_list& qsols0, natural& rc, duration& elapsed);
// The same with form the product form of q on the multi-homogeneous and
// linear-product routes (none on the others), for the homotopy from q: the
// same q and start solutions, the form draws no random number.
void construct_start_system(const poly_sys& p, const root_counts& counts, const partition& z,
                            poly_sys& q, std::optional<product_form>& form, solution_list& qsols,
                            solution_list& qsols0, natural& rc, duration& elapsed);
void construct_start_system(file_type& file, const poly_sys& p, const root_counts& counts,
                            const partition& z, poly_sys& q, std::optional<product_form>& form,
                            solution_list& qsols, solution_list& qsols0, natural& rc,
                            duration& elapsed);

// The report of the counts: "ROOT COUNTS :", the total degree, the
// m-homogeneous number with its partition (for m > 1), the linear-product
// number with the set structure, and the two volumes unless skipped.
void write_root_counts(file_type& file, bool no_volumes, natural d, natural m, natural bm,
                       natural blp, natural mv, natural smv, const partition& z);

// Counting, then the start system (none when rc = 0); q has p's range and
// qsols, qsols0 are given empty. The intermediate results are released.
// p indexed otherwise than from 1, or with an exponent vector of another
// length than n, raises constraint_error first.
void black_box_root_counting(poly_sys& p, bool deg, natural& rc, poly_sys& q, solution_list& qsols,
                             solution_list& qsols0, duration& rocotime, duration& hocotime);
void black_box_root_counting(file_type& file, poly_sys& p, bool deg, natural& rc, poly_sys& q,
                             solution_list& qsols, solution_list& qsols0, duration& rocotime,
                             duration& hocotime);
// The same with form the product form of q as construct_start_system gives
// it (none without a start system).
void black_box_root_counting(poly_sys& p, bool deg, natural& rc, poly_sys& q,
                             std::optional<product_form>& form, solution_list& qsols,
                             solution_list& qsols0, duration& rocotime, duration& hocotime);
void black_box_root_counting(file_type& file, poly_sys& p, bool deg, natural& rc, poly_sys& q,
                             std::optional<product_form>& form, solution_list& qsols,
                             solution_list& qsols0, duration& rocotime, duration& hocotime);

}  // namespace quellix::black_box_root_counters

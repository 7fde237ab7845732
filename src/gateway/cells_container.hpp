#pragma once
// The one mixed-cell configuration that the gateway keeps between calls, with a
// random coefficient system on its supports, that system's polyhedral homotopy
// in coefficient form, and per cell its start and target solutions. The
// configuration is the type of mixture, the lifted supports and the mixed
// cells: what a C caller needs to solve a random coefficient system cell by
// cell, one step per call (one cell's start system, or one path).
//
// The pieces are independent: each is replaced only by its own operations,
// and clear empties the lifted supports and the cells alone. The mixture,
// the lifted supports, the cells and the system are held by shared links:
// a store replaces the link, and what it replaces is released when its
// last holder lets go, so a link handed out before stays valid. A point
// record that a cell built by append_mixed_cell shares with a lifted
// support is released once, with its last holder. The appends extend the
// stored lists at their ends, also after a configuration was stored whole
// by initialize.
//
// The coefficient forms are built once by create_polyhedral_homotopy and
// shared by every path of every cell: tracking a path computes only the
// powers of t that its cell's normal gives.
//
// Failures: retrieve and retrieve_mixed_cell report a missing cell through
// fail, append_to_support a missing mixture or a support outside 1..r;
// solve_start_system gives 0 for a missing cell and for a cell subsystem
// that is no simplex system. Everything else raises (constraint_error for
// missing pieces and indices outside the stored ranges).
#include <memory>

#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::cells_container {

using floating_mixed_subdivisions::mixed_cell;
using floating_mixed_subdivisions::mixed_subdivision;
using link_to_mixture = standard_integer_vectors::link_to_vector;
using link_to_lifted_supports = arrays_of_floating_vector_lists::link_to_array_of_lists;
using link_to_cells = std::shared_ptr<mixed_subdivision>;
using standard_complex_poly_systems::link_to_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::link_to_solution;

// Module initialisation: everything null or empty.
void initialise();

// The configuration. The forms with lifted supports and with cells take
// over what they are given (cells are released with their last holder);
// the last-node references follow the ends of the stored lists.
void initialize(const link_to_mixture& mix, const link_to_lifted_supports& lifsup,
                mixed_subdivision cells);
void initialize(const link_to_mixture& mix);
void initialize(const link_to_lifted_supports& lifsup);
void initialize(mixed_subdivision cells);

// The number of cells (0 when none).
natural length();
// 0 without cells or when the first cell has no normal; else the last
// index of the first cell's normal (n + 1).
integer dimension();
// The stored links, null when none.
link_to_mixture type_of_mixture();
link_to_lifted_supports lifted_supports();
link_to_cells retrieve();
// The k-th cell's record (its parts are the stored ones); fail when there
// is none (k <= 0 included).
void retrieve(integer k, mixed_cell& c, bool& fail);
// Cell k as counts (over the range of its point lists), labels (1..sum of
// the counts: per component in order, the position of the first equal
// point of its lifted support, 0 when none) and its own normal.
void retrieve_mixed_cell(integer k, bool& fail, standard_integer_vectors::vector& counts,
                         standard_integer_vectors::vector& labels,
                         standard_floating_vectors::link_to_vector& normal);

// The stored random coefficient system (null when none), and a deep copy
// of it into q (constraint_error when none).
link_to_poly_sys retrieve_random_coefficient_system();
void retrieve_random_coefficient_system(poly_sys& q);

// The i-th solution of start (target) list k, the first for i <= 1, null
// past the end and for an empty list; k outside the lists that
// create_polyhedral_homotopy sized raises constraint_error.
link_to_solution retrieve_start_solution(integer k, integer i);
link_to_solution retrieve_target_solution(integer k, integer i);

// Appends the cell record at the end of the cells.
void append(const mixed_cell& c);
// Appends a copy of x at the end of lifted support k; true (and nothing
// changed) without a mixture or for k outside 1..r. The first append on no
// lifted supports makes r empty ones.
bool append_to_support(integer k, const standard_floating_vectors::vector& x);
// Appends a cell with a copy of normal whose component i (over the range
// of counts) holds counts(i) points of lifted support i, the lifted
// support's own records, at the positions that labels gives, support after
// support (a label of 1 or less the first point). A label past the end of
// its support, or labels fewer than the counts add up to, raise
// constraint_error before anything is stored.
void append_mixed_cell(const standard_integer_vectors::vector& counts,
                       const standard_integer_vectors::vector& labels,
                       const standard_floating_vectors::vector& normal);

// A new random coefficient system of n = dimension - 1 polynomials in n
// unknowns on the lifted supports, mix(i) polynomials per support i, with
// coefficients of modulus one; constraint_error without cells, mixture or
// lifted supports.
void generate_random_coefficient_system();
// The system becomes a deep copy of q over q's range.
void initialize_random_coefficient_system(const poly_sys& q);

// The coefficient forms of the system (replacing those before), and per
// cell an empty start and an empty target list (the lists before are
// released); constraint_error without a system.
void create_polyhedral_homotopy();
// Solves the subsystem that cell k selects from the system (shifted so the
// first term of every polynomial is constant) as a simplex system and
// stores its solutions as start list k; gives their number, 0 for no cell
// k or no simplex system (then nothing changes). An exception writes
// "Exception raised for supported subsystem :" and the subsystem (once it
// exists), then "Exception raised for mixed cell with supports :" and the
// cell's points on the current output, and passes on.
natural solve_start_system(integer k);
// Tracks a copy of start solution i of cell k along the cell's polyhedral
// homotopy to the system and appends the end point to target list k; with
// report, the continuation writes its report on the output file of the
// operations state. A missing start solution, cell or homotopy, and a path
// that the continuation drops, raise constraint_error, and nothing is
// appended.
void track_solution_path(integer k, integer i, bool report);

// Releases the lifted supports and the cells; both become null, every
// other piece stays.
void clear();

}  // namespace quellix::cells_container

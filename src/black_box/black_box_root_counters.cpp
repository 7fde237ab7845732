#include "black_box/black_box_root_counters.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/mixedvol/black_mixed_volume_computations.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "start_systems/m_homogeneous_bezout_numbers.hpp"
#include "start_systems/m_homogeneous_start_systems.hpp"
#include "start_systems/partitions_of_sets_of_unknowns_io.hpp"
#include "start_systems/random_product_start_systems.hpp"
#include "start_systems/set_structure.hpp"
#include "start_systems/set_structure_io.hpp"
#include "start_systems/standard_complex_prod_planes.hpp"
#include "start_systems/standard_complex_prod_systems.hpp"
#include "start_systems/standard_complex_prod_systems_io.hpp"
#include "start_systems/standard_linear_product_system.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace quellix::black_box_root_counters {

namespace {

namespace bmv = black_mixed_volume_computations;
namespace lps = standard_linear_product_system;
namespace fms = floating_mixed_subdivisions;
namespace scs = standard_complex_solutions;
namespace tp = timing_package;
using standard_complex_prod_systems::prod_sys;

// No polynomial, or a zero polynomial: no isolated solution to count.
bool without_root_count(const poly_sys& p) {
  if (p.empty()) return true;
  return std::any_of(p.begin(), p.end(), [](const auto& f) { return f.is_null(); });
}

// A partition of the first m sets of z, sharing them.
partition first_sets(const partition& z, natural m) {
  partition r(1, m);
  for (natural k = 1; k <= m; ++k) r(k) = z(z.first() + k - 1);
  return r;
}

void put_count(file_type& file, std::string_view text, natural c) {
  text_files::put(file, text);
  standard_integer_numbers_io::put(file, c, 1);
  text_files::new_line(file);
}

// The results of the mixed-volume computation, released.
void release(root_counts& c) {
  if (c.lifsup) arrays_of_floating_vector_lists::deep_clear(*c.lifsup);
  c.lifsup.reset();
  c.mix.reset();
  c.perm.reset();
  fms::deep_clear(c.orgmcc);
  fms::deep_clear(c.stbmcc);
}

// The stable form of the mixed-volume computation into c; any exception
// leaves the volumes 0 and the links null.
void count_volumes(poly_sys& p, root_counts& c) {
  fms::mixed_subdivision mixsub;
  natural tmv = 0, orgcnt = 0, stbcnt = 0;
  try {
    bmv::black_box_mixed_volume_computation(p, c.mix, c.perm, c.stlb, c.lifsup, mixsub, c.orgmcc,
                                            c.stbmcc, c.mv, c.smv, tmv, orgcnt, stbcnt);
  } catch (...) {
    c.mv = c.smv = 0;
    return;
  }
  fms::deep_clear(mixsub);  // the original and stable cells keep their parts
}

// The number of unknowns in the first m sets of z.
integer covered(const partition& z, natural m) {
  integer k = 0;
  for (natural j = 1; j <= m; ++j)
    k += static_cast<integer>(sets_of_unknowns::extent_of(z(z.first() + j - 1)));
  return k;
}

root_counts count(file_type* file, poly_sys& p, bool deg, partition& z) {
  root_counts c;
  const integer n = static_cast<integer>(p.length());
  c.no_volumes = deg || n > max_volume_dimension;
  tp::timing_widget timer;
  tp::tstart(timer);
  if (without_root_count(p)) {
    set_structure::clear();
    lps::clear();
    c.no_volumes = true;
  } else {
    c.d = m_homogeneous_bezout_numbers::total_degree(p);
    m_homogeneous_bezout_numbers::pb(p, c.bm, c.m, z);
    random_product_start_systems::build_set_structure(p);
    lps::init(n);
    random_product_start_systems::build_random_product_system(n);
    c.blp = lps::count_all_solutions(1.0E-8);
    // The greedy search leaves out an unknown whose singleton is not below
    // the total degree when no set exists yet; a partition that misses an
    // unknown gives no Bezout number (it can count fewer than the roots), so
    // it counts as no partition.
    if (c.m > 1 && covered(z, c.m) < n) c.m = 0;
    if (c.m <= 1) c.bm = c.d;
    if (!c.no_volumes) count_volumes(p, c);
  }
  tp::tstop(timer);
  if (file) {
    write_root_counts(*file, c.no_volumes, c.d, c.m, c.bm, c.blp, c.mv, c.smv, z);
    text_files::new_line(*file);
    tp::print_times(*file, timer, "Root Counting");
    file->flush();
  }
  if (c.no_volumes) c.mv = c.smv = 0;
  c.time = tp::elapsed_user_time(timer);
  return c;
}

const char* header(start_system_kind k) {
  switch (k) {
    case start_system_kind::total_degree:
      return "START SYSTEM BASED ON TOTAL DEGREE :";
    case start_system_kind::m_homogeneous:
      return "-HOMOGENEOUS START SYSTEM :";
    case start_system_kind::linear_product:
      return "LINEAR-PRODUCT START SYSTEM : ";
    case start_system_kind::random_coefficient:
      break;
  }
  return "RANDOM COEFFICIENT START SYSTEM :";
}

// The linear-product start system of the set structure of p as it stands,
// with its product form into form unless that is null.
void linear_product_start_system(const poly_sys& p, poly_sys& q, std::optional<product_form>* form,
                                 prod_sys* rq, solution_list& qsols) {
  const natural n = static_cast<natural>(p.length());
  random_product_start_systems::build_set_structure(p);
  lps::init(n);
  random_product_start_systems::build_random_product_system(n);
  q = lps::polynomial_system();
  if (form) *form = product_form::of_linear_product_system();
  if (rq) *rq = standard_complex_prod_planes::create();
  natural nl = 0;
  lps::solve(qsols, nl);
  set_structure::clear();
  lps::clear();
}

// The multi-homogeneous start system of p and z: the third form with rq,
// the second without, each with the product form when form is not null.
void m_homogeneous_route(const poly_sys& p, const partition& z, poly_sys& q,
                         std::optional<product_form>* form, prod_sys* rq, solution_list& qsols) {
  namespace mhs = m_homogeneous_start_systems;
  if (!form) {
    if (rq)
      mhs::m_homogeneous_start_system(p, z, q, *rq, qsols);
    else
      mhs::m_homogeneous_start_system(p, z, q, qsols);
    return;
  }
  product_form f;
  if (rq)
    mhs::m_homogeneous_start_system(p, z, q, *rq, qsols, f);
  else
    mhs::m_homogeneous_start_system(p, z, q, qsols, f);
  *form = std::move(f);
}

// Whether the solutions of both lists lie apart: no two of them coincide
// within the clustering distance of the list continuation.
bool apart(const solution_list& a, const solution_list& b) {
  std::vector<const standard_complex_vectors::vector*> x;
  for (const solution_list* l : {&a, &b})
    for (const scs::solution& s : scs::records(*l)) x.push_back(&s.v);
  return increment_and_fix_continuation::coincident_points(x, list_continuation::tolerance).empty();
}

// The random coefficient system q of the cells of c and its start
// solutions. Its coefficients are generic, so it has exactly mv roots with
// nonzero coordinates, all regular, one at the end of each path of the
// original cells, and its roots with zero coordinates lie apart from them
// and from each other. Yet a path of a cell can fail where the real path of
// its cell homotopy passes close to a singular point (there tighter step
// settings do not get through), and two paths can end on one root, also
// after the re-runs of their cells, or a path of an original cell on a
// root of the stable cells (its coordinates near 0): a root of q is lost,
// and with it the root of the target that its path would reach. So a start
// system with fewer than mv start solutions of the original cells, or with
// two start solutions that coincide, is drawn again with new coefficients,
// which move the singular points of the cell homotopies, at most
// start_system_draws times in all; the last draw stands. (The stable count
// is not compared with smv - mv: the stable mixed volume may exceed the
// number of those roots.) Lists that hold solutions on entry get one draw
// (theirs are kept).
void random_coefficient_start_system(const poly_sys& p, const root_counts& c, poly_sys& q,
                                     solution_list& qsols, solution_list& qsols0) {
  namespace sl = scs::list_of_solutions;
  const natural draws = sl::is_null(qsols) && sl::is_null(qsols0) ? start_system_draws : 1;
  for (natural draw = 1;; ++draw) {
    bmv::black_box_polyhedral_continuation(p, *c.mix, c.perm, c.stlb, *c.lifsup, c.orgmcc, c.stbmcc,
                                           q, qsols, qsols0);
    if (draw == draws || (sl::length_of(qsols) >= c.mv && apart(qsols, qsols0))) return;
    scs::deep_clear(qsols);
    scs::deep_clear(qsols0);
  }
}

// The start system of the chosen route; with form, the product form of q
// into it on the multi-homogeneous and linear-product routes, none on the
// others.
void construct(file_type* file, const poly_sys& p, const root_counts& c, const partition& z,
               poly_sys& q, std::optional<product_form>* form, solution_list& qsols,
               solution_list& qsols0, natural& rc, duration& elapsed) {
  if (file) text_files::new_line(*file);
  if (form) form->reset();
  tp::timing_widget timer;
  tp::tstart(timer);
  const start_system_choice choice = choose_start_system(c.d, c.bm, c.blp, c.mv, c.smv);
  const bool product_form = choice.kind == start_system_kind::m_homogeneous ||
                            choice.kind == start_system_kind::linear_product;
  if (file) {
    if (choice.kind == start_system_kind::m_homogeneous)
      standard_integer_numbers_io::put(*file, static_cast<integer>(z.length()), 1);
    text_files::put_line(*file, header(choice.kind));
  }
  prod_sys rq;
  switch (choice.kind) {
    case start_system_kind::total_degree:
      total_degree_start_systems::start_system(p, q, qsols);
      break;
    case start_system_kind::m_homogeneous:
      m_homogeneous_route(p, z, q, form, file ? &rq : nullptr, qsols);
      break;
    case start_system_kind::linear_product:
      linear_product_start_system(p, q, form, file ? &rq : nullptr, qsols);
      break;
    case start_system_kind::random_coefficient:
      random_coefficient_start_system(p, c, q, qsols, qsols0);
      break;
  }
  tp::tstop(timer);
  rc = choice.rc;
  elapsed = tp::elapsed_user_time(timer);
  if (!file) return;
  text_files::new_line(*file);
  if (product_form) {
    standard_complex_prod_systems_io::put_line(*file, rq);
    standard_complex_prod_systems::deep_clear(rq);
  } else {
    standard_complex_poly_systems_io::put_line(*file, q);
  }
  text_files::new_line(*file);
  text_files::put_line(*file, "START SOLUTIONS : ");
  text_files::new_line(*file);
  const natural n = q.last();
  if (scs::list_of_solutions::is_null(qsols0)) {
    standard_complex_solutions_io::put(*file, scs::list_of_solutions::length_of(qsols), n, qsols);
  } else {
    solution_list all;
    scs::push(qsols, all);
    scs::push(qsols0, all);
    standard_complex_solutions_io::put(*file, scs::list_of_solutions::length_of(all), n, all);
    scs::shallow_clear(all);
  }
  text_files::new_line(*file);
  tp::print_times(*file, timer, "Construction of Start System");
  file->flush();
}

// The intermediate results released however the counting ends.
struct counts_guard {
  root_counts& c;
  partition& z;
  ~counts_guard() {
    partitions_of_sets_of_unknowns::clear(z);
    release(c);
  }
};

void root_counting(file_type* file, poly_sys& p, bool deg, natural& rc, poly_sys& q,
                   std::optional<product_form>* form, solution_list& qsols, solution_list& qsols0,
                   duration& rocotime, duration& hocotime) {
  if (form) form->reset();
  bmv::check_square_system(p);
  partition z(1, static_cast<integer>(p.length()));
  root_counts c = file ? count(file, p, deg, z) : count(nullptr, p, deg, z);
  counts_guard guard{c, z};
  rocotime = c.time;
  if (without_root_count(p)) {
    rc = 0;
    hocotime = duration{};
    return;
  }
  construct(file, p, c, first_sets(z, c.m), q, form, qsols, qsols0, rc, hocotime);
}

}  // namespace

start_system_choice choose_start_system(natural d, natural bm, natural blp, natural mv,
                                        natural smv) {
  natural rc = std::min({d, bm, blp});
  if (mv != 0 || smv != 0) rc = std::min(rc, smv);
  if (smv != mv) return {rc, start_system_kind::random_coefficient};
  if (rc == d) return {rc, start_system_kind::total_degree};
  if (rc == bm) return {rc, start_system_kind::m_homogeneous};
  if (rc == blp) return {rc, start_system_kind::linear_product};
  return {rc, start_system_kind::random_coefficient};
}

root_counts count_roots(poly_sys& p, bool deg, partition& z) { return count(nullptr, p, deg, z); }
root_counts count_roots(file_type& file, poly_sys& p, bool deg, partition& z) {
  return count(&file, p, deg, z);
}

void construct_start_system(const poly_sys& p, const root_counts& counts, const partition& z,
                            poly_sys& q, solution_list& qsols, solution_list& qsols0, natural& rc,
                            duration& elapsed) {
  construct(nullptr, p, counts, z, q, nullptr, qsols, qsols0, rc, elapsed);
}
void construct_start_system(file_type& file, const poly_sys& p, const root_counts& counts,
                            const partition& z, poly_sys& q, solution_list& qsols,
                            solution_list& qsols0, natural& rc, duration& elapsed) {
  construct(&file, p, counts, z, q, nullptr, qsols, qsols0, rc, elapsed);
}
void construct_start_system(const poly_sys& p, const root_counts& counts, const partition& z,
                            poly_sys& q, std::optional<product_form>& form, solution_list& qsols,
                            solution_list& qsols0, natural& rc, duration& elapsed) {
  construct(nullptr, p, counts, z, q, &form, qsols, qsols0, rc, elapsed);
}
void construct_start_system(file_type& file, const poly_sys& p, const root_counts& counts,
                            const partition& z, poly_sys& q, std::optional<product_form>& form,
                            solution_list& qsols, solution_list& qsols0, natural& rc,
                            duration& elapsed) {
  construct(&file, p, counts, z, q, &form, qsols, qsols0, rc, elapsed);
}

void write_root_counts(file_type& file, bool no_volumes, natural d, natural m, natural bm,
                       natural blp, natural mv, natural smv, const partition& z) {
  text_files::new_line(file);
  text_files::put_line(file, "ROOT COUNTS :");
  text_files::new_line(file);
  put_count(file, "total degree : ", d);
  if (m > 1) {
    standard_integer_numbers_io::put(file, m, 1);
    put_count(file, "-homogeneous Bezout number : ", bm);
    text_files::put(file, "  with partition : ");
    partitions_of_sets_of_unknowns_io::put(file, first_sets(z, m));
    text_files::new_line(file);
  }
  put_count(file, "general linear-product Bezout number : ", blp);
  text_files::put_line(file, "  based on the set structure :");
  set_structure_io::put(file);
  if (no_volumes) return;
  put_count(file, "mixed volume : ", mv);
  put_count(file, "stable mixed volume : ", smv);
}

void black_box_root_counting(poly_sys& p, bool deg, natural& rc, poly_sys& q, solution_list& qsols,
                             solution_list& qsols0, duration& rocotime, duration& hocotime) {
  root_counting(nullptr, p, deg, rc, q, nullptr, qsols, qsols0, rocotime, hocotime);
}
void black_box_root_counting(file_type& file, poly_sys& p, bool deg, natural& rc, poly_sys& q,
                             solution_list& qsols, solution_list& qsols0, duration& rocotime,
                             duration& hocotime) {
  root_counting(&file, p, deg, rc, q, nullptr, qsols, qsols0, rocotime, hocotime);
}
void black_box_root_counting(poly_sys& p, bool deg, natural& rc, poly_sys& q,
                             std::optional<product_form>& form, solution_list& qsols,
                             solution_list& qsols0, duration& rocotime, duration& hocotime) {
  root_counting(nullptr, p, deg, rc, q, &form, qsols, qsols0, rocotime, hocotime);
}
void black_box_root_counting(file_type& file, poly_sys& p, bool deg, natural& rc, poly_sys& q,
                             std::optional<product_form>& form, solution_list& qsols,
                             solution_list& qsols0, duration& rocotime, duration& hocotime) {
  root_counting(&file, p, deg, rc, q, &form, qsols, qsols0, rocotime, hocotime);
}

}  // namespace quellix::black_box_root_counters

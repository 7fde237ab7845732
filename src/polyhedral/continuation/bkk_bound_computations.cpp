/*
 * Computes the mixed volume of the supports of a polynomial system and uses the same combinatorial
 * data to steer homotopy continuation to its solutions. The static route lifts the supports,
 * subdivides them, lifts the system with the same values and solves over the cells. The implicit
 * route builds a tree of directions along with the mixed volume and follows that tree. In the
 * static route a null file pointer selects the silent calls. Supports, liftings, subdivisions and
 * trees sit in small owner types whose destructors release them, also when an exception passes.
 */
#include "polyhedral/continuation/bkk_bound_computations.hpp"

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/mixed_homotopy_continuation.hpp"
#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "polyhedral/polytopes/trees_of_vectors_io.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polyhedral/subdivisions/volumes.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"

namespace quellix::bkk_bound_computations {

namespace {

namespace mvc = mixed_volume_computation;
namespace ims = integer_mixed_subdivisions;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;

// The supports of a call, released with it.
struct supports_of {
  array_of_lists a;
  explicit supports_of(const poly_sys& p) : a(supports_of_polynomial_systems::create(p)) {}
  // Copying is ruled out so that a single owner answers for the release of the lists.
  supports_of(const supports_of&) = delete;
  supports_of& operator=(const supports_of&) = delete;
  ~supports_of() { arrays_of_integer_vector_lists::deep_clear(a); }
};

// The lifted supports and the subdivision of a call, released with it.
struct lifting {
  array_of_lists lifted;
  ims::mixed_subdivision mixsub;
  // Makes only the empty array 1..r, one place per distinct support; the mixed volume call in
  // solve fills the lists and the subdivision.
  explicit lifting(integer r) : lifted(1, r) {}
  lifting(const lifting&) = delete;
  lifting& operator=(const lifting&) = delete;
  ~lifting() {
    arrays_of_integer_vector_lists::deep_clear(lifted);
    ims::deep_clear(mixsub);
  }
};

natural bound(file_type* file, const poly_sys& p) {
  const auto n = static_cast<integer>(p.length());
  const supports_of supports(p);
  return file ? mvc::mixed_volume(*file, n, supports.a) : mvc::mixed_volume(n, supports.a);
}

solution_list solve(file_type* file, const poly_sys& p) {
  const auto n = static_cast<integer>(p.length());
  supports_of supports(p);
  // Equal supports are grouped: three equations with supports S, T, S form the groups S, S and T,
  // with mixture (2,1).
  const mvc::mixture m = mvc::compute_mixture(supports.a);
  // Both pointers are dereferenced right below, so this test has to come first.
  require(m.mix != nullptr && m.perm != nullptr, "no type of mixture");
  // The polynomials must follow the order of the grouped supports, because mix and the subdivision
  // refer to that order and not to the one in p.
  const standard_complex_poly_systems::poly_sys pp = mvc::permute(p, *m.perm);
  // A reference into m, so m has to live until the continuation is done.
  const mvc::vector& mix = *m.mix;
  lifting lf(mix.last());
  integer mv = 0;
  if (file) {
    mvc::mixed_volume(*file, n, mix, supports.a, lf.lifted, lf.mixsub, mv);
    text_files::put_line(*file, "THE MIXED SUBDIVISION :");
    integer_mixed_subdivisions_io::put(*file, n, mix, lf.mixsub);
  } else {
    mvc::mixed_volume(n, mix, supports.a, lf.lifted, lf.mixsub, mv);
  }
  const standard_complex_laur_systems::laur_sys lq =
      standard_poly_laur_convertors::polynomial_to_laurent_system(pp);
  // The system must carry the very lifting that induced lf.mixsub, since each cell singles out its
  // terms by those values; a freshly drawn lifting would not match the cells.
  const standard_complex_laur_systems::laur_sys llq =
      integer_lifting_utilities::perform_lifting(n, mix, lf.lifted, lq);
  solution_list qsols;
  if (file) {
    text_files::new_line(*file);
    text_files::put_line(*file, "POLYHEDRAL HOMOTOPY CONTINUATION");
    integer_polyhedral_continuation::mixed_solve(*file, llq, mix, lf.mixsub, qsols);
  } else {
    integer_polyhedral_continuation::mixed_solve(llq, mix, lf.mixsub, qsols);
  }
  return qsols;
}

}  // namespace

natural bkk_by_static_lifting(const poly_sys& p) { return bound(nullptr, p); }

natural bkk_by_static_lifting(file_type& file, const poly_sys& p) { return bound(&file, p); }

solution_list solve_by_static_lifting(const poly_sys& p) { return solve(nullptr, p); }

solution_list solve_by_static_lifting(file_type& file, const poly_sys& p) {
  return solve(&file, p);
}

// ---------------------------------------------------------------------------
// Implicit lifting.

namespace {

// The supports of p and the tree of useful directions of their mixed
// volume, the bound, released with it.
struct tree_of_supports {
  // The tree is built from these supports; the destructor clears the tree first, and s releases
  // its lists afterwards.
  supports_of s;
  trees_of_vectors::tree_of_vectors tree;
  natural bound = 0;
  explicit tree_of_supports(const poly_sys& p) : s(p) {
    // The destructor does not run for an object whose constructor throws, so a partly built tree
    // has to be cleared here. s is already complete at this point and releases itself.
    try {
      // The dimension comes from the index range: 1..3 gives 3 - 1 + 1 = 3.
      bound = volumes::tree_building_mixed_volume(p.last() - p.first() + 1, s.a, tree);
    } catch (...) {
      trees_of_vectors::clear(tree);
      throw;
    }
  }
  tree_of_supports(const tree_of_supports&) = delete;
  tree_of_supports& operator=(const tree_of_supports&) = delete;
  ~tree_of_supports() { trees_of_vectors::clear(tree); }
};

// The solutions of p as a Laurent system along the tree, reported on out.
solution_list implicit_solutions(file_type& out, const poly_sys& p,
                                 const trees_of_vectors::tree_of_vectors& tree) {
  // p keeps its own order here, unlike in the static route, because the supports were not
  // regrouped.
  const standard_complex_laur_systems::laur_sys lq =
      standard_poly_laur_convertors::polynomial_to_laurent_system(p);
  solution_list qsols;
  mixed_homotopy_continuation::solve(out, lq, tree, qsols);
  return qsols;
}

}  // namespace

natural bkk_by_implicit_lifting(const poly_sys& p) {
  // Without a report no tree is needed, so only the supports are owned here.
  const supports_of s(p);
  return volumes::mixed_volume(p.last() - p.first() + 1, s.a);
}

natural bkk_by_implicit_lifting(file_type& file, const poly_sys& p) {
  // Computed before anything is written, so an exception in it leaves the file as it was.
  const tree_of_supports t(p);
  text_files::new_line(file);
  text_files::put_line(file, "The tree of useful directions : ");
  trees_of_vectors_io::put(file, t.tree);
  text_files::new_line(file);
  return t.bound;
}

solution_list solve_by_implicit_lifting(const poly_sys& p) {
  // t must outlive the continuation, which reads its tree; the returned list is made before t is
  // destroyed.
  const tree_of_supports t(p);
  return implicit_solutions(text_files::current_output(), p, t.tree);
}

solution_list solve_by_implicit_lifting(file_type& file, const poly_sys& p) {
  const tree_of_supports t(p);
  // The bound and the tree are written before the continuation starts, so they precede its report
  // even if it ends in an exception.
  text_files::new_line(file);
  text_files::put(file, "The BKK bound equals ");
  standard_integer_numbers_io::put(file, t.bound, 1);
  text_files::new_line(file);
  text_files::put_line(file, " with tree of useful directions : ");
  trees_of_vectors_io::put(file, t.tree);
  text_files::new_line(file);
  return implicit_solutions(file, p, t.tree);
}

}  // namespace quellix::bkk_bound_computations

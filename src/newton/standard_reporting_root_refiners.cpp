#include "newton/standard_reporting_root_refiners.hpp"

namespace quellix::standard_root_refiners {

using generic_root_accounting::verdict;
using generic_root_accounting::verdict_kind;

namespace {

// The tolerance on the imaginary parts of a real solution.
constexpr double real_tolerance = 1.0e-13;

void refine_with_system(file_type& file, const poly_sys& p, solution_list& sols,
                        solution_list* refsols, double epsxa, double epsfa, double tolsing,
                        natural& numit, natural max, bool write_steps) {
  const eval_poly_sys f = standard_complex_poly_sysfun::create(p);
  const standard_complex_jaco_matrices::jaco_mat jm = standard_complex_jaco_matrices::create(p);
  const eval_jaco_mat jf = standard_complex_jaco_matrices::create(jm);
  detail::require_square(f, jf, f.last());
  detail::system_values values{f};
  detail::system_jacobian jacobian{jf};
  detail::report_refine(file, values, jacobian, f.last(), sols, refsols, epsxa, epsfa, tolsing,
                        numit, max, write_steps, true);
}

}  // namespace

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols, double epsxa,
                            double epsfa, double tolsing, natural& numit, natural max,
                            bool write_steps) {
  refine_with_system(file, p, sols, nullptr, epsxa, epsfa, tolsing, numit, max, write_steps);
}

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            solution_list& refsols, double epsxa, double epsfa, double tolsing,
                            natural& numit, natural max, bool write_steps) {
  refine_with_system(file, p, sols, &refsols, epsxa, epsfa, tolsing, numit, max, write_steps);
}

void write_type(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                bool infinite, bool deflate, double tolsing, double tolclus, counters& c) {
  verdict v{verdict_kind::regular};
  if (infinite) {
    v = {verdict_kind::infinite};
  } else if (fail) {
    ls.m = 0;
    v = {verdict_kind::failure};
  } else if (deflate) {
    if (ls.m != 1) {
      const integer k = generic_root_accounting::clustered_among(ls, i, sa, tolclus);
      v = {verdict_kind::multiple, k == i ? 0 : k};
    } else {
      v = {verdict_kind::single};
    }
  } else if (ls.rco < tolsing) {
    v = {verdict_kind::singular};
  } else if (ls.m <= 0 && generic_root_accounting::clustered_among(ls, i, sa, tolclus) != i) {
    v = {verdict_kind::clustered, ls.m};
  }
  generic_root_accounting::write_class(file, ls, v, real_tolerance, c);
}

void root_accounting(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                     bool infinite, bool deflate, double tolsing, double tolclus, counters& c) {
  verdict v{verdict_kind::infinite};
  if (!infinite && deflate && !fail) {
    if (ls.m <= 1) ls.m = generic_root_accounting::multiplicity_among(ls, i, sa, tolclus);
    v = {ls.m == 1 ? verdict_kind::single : verdict_kind::multiple};
  } else if (!infinite) {
    v = generic_root_accounting::classify(sa, i, fail, tolsing, tolclus, true);
  }
  generic_root_accounting::write_class(file, ls, v, real_tolerance, c);
}

void write_global_info(file_type& file, natural nb, const counters& c) {
  generic_root_accounting::write_summary(file, nb,
                                         {{"Number of regular solutions     : ", c.regular},
                                          {"Number of singular solutions    : ", c.singular},
                                          {"Number of real solutions        : ", c.real},
                                          {"Number of complex solutions     : ", c.complex},
                                          {"Number of clustered solutions   : ", c.clustered},
                                          {"Number of solutions at infinity : ", c.infinite},
                                          {"Number of failures              : ", c.failures}});
}

namespace detail {

integer first_dimension(const solution_list& sols) {
  return standard_complex_solutions::detail::record(
             standard_complex_solutions::list_of_solutions::head_of(sols))
      .n;
}

}  // namespace detail

}  // namespace quellix::standard_root_refiners

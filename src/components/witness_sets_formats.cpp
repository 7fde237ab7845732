/*
 * Converts witness points given by parameters on a line or plane to full coordinates and pairs
 * them with a system enlarged by slack unknowns and slicing equations. Each writer builds the
 * system, then the points, and hands both to write_witness_set, which completes the names, prints
 * and releases the points. The symbol table is shared state: the layout needs a name for each of
 * the n + s unknowns.
 */
#include "components/witness_sets_formats.hpp"

#include <memory>
#include <string>

#include "components/standard_plane_representations.hpp"
#include "components/witness_sets_io.hpp"
#include "numbers/characters_and_numbers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/planes_and_polynomials.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::witness_sets_formats {

namespace {

namespace scp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
namespace sls = standard_complex_solutions::list_of_solutions;
using scs::solution;

// The equations of p with the slack terms of z_1..z_s (s = hyp.length())
// at places n+1..n+s, then the equations of hyp, equation i plus z_i.
poly_sys embedded(integer n, const vecvec& hyp, const poly_sys& p) {
  const integer s = static_cast<integer>(hyp.length());
  poly_sys r(p.first(), p.last() + s);
  for (integer i = p.first(); i <= p.last(); ++i) {
    r(i) = standard_embed_polynomials::add_variables(p(i), s);
    for (integer j = 1; j <= s; ++j) {
      // Each term takes over its exponent vector, so a fresh one is made per term. With n = 3, s =
      // 2 and j = 2 the 1 stands at place 5.
      auto e = std::make_shared<standard_natural_vectors::vector>(1, n + s);
      (*e)(n + j) = 1;
      scp::add(r(i), scp::term{standard_random_numbers::random1(), std::move(e)});
    }
  }
  for (integer i = 1; i <= s; ++i) {
    // Place 0 holds the constant, places 1..n the coefficients of the given unknowns and places
    // n+1..n+s those of the slack unknowns. Equation i has a single slack: for n = 3 and i = 2 it
    // is place 5.
    vector c(0, n + s);
    const vector& h = *hyp(i);
    for (integer j = 0; j <= n; ++j) c(j) = h(j);
    c(n + i) = standard_complex_ring::one;
    r(p.last() + i) = planes_and_polynomials::hyperplane(c);
  }
  return r;
}

// The extrinsic witness point of the point x (1..n) among 2n - k
// coordinates.
solution extrinsic_point(integer n, integer k, const vector& x) {
  solution s(2 * n - k);
  s.t = standard_complex_ring::one;
  s.m = 1;
  // The slack places are not assigned, as a point of the plane meets its equations with zero
  // slack. For n = 3 and k = 1 these are places 4 and 5.
  for (integer j = 1; j <= n; ++j) s.v(j) = x(j);
  s.err = 0.0;
  s.rco = 1.0;
  s.res = 0.0;
  return s;
}

// The titled layout of the witness set of dimension dim.
void write_titled(text_files::file_type& file, const poly_sys& es, natural dim,
                  const solution_list& ps, natural coordinates) {
  text_files::new_line(file);
  text_files::put_line(
      file, "THE EMBEDDED SYSTEM for dimension " + characters_and_numbers::convert(dim) + " : ");
  text_files::new_line(file);
  standard_complex_poly_systems_io::put_line(file, es);
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS : ");
  standard_complex_solutions_io::put(file, sls::length_of(ps), coordinates, ps);
  text_files::new_line(file);
}

// Slack names for a table of fewer than n + s names, then the titled
// layout; ps is released.
void write_witness_set(text_files::file_type& file, const poly_sys& es, natural n, natural s,
                       solution_list& ps) {
  try {
    // A short table is expected to hold the n original names: with n = 3 and s = 2, zz1 and zz2
    // then land at places 4 and 5, where embedded put the slack unknowns.
    if (symbol_table::number() < n + s) witness_sets_io::add_embed_symbols(s);
    write_titled(file, es, s, ps, n + s);
  } catch (...) {
    scs::deep_clear(ps);
    throw;
  }
  scs::deep_clear(ps);
}

}  // namespace

poly_sys embedded_system(natural n, const vector& b, const vector& v, const poly_sys& p) {
  return embedded(n, standard_plane_representations::equations1(b, v), p);
}

poly_sys embedded_system(natural n, natural k, const vector& b, const vecvec& v,
                         const poly_sys& p) {
  require(k == v.length(), "k is not the number of directions");
  return embedded(n, standard_plane_representations::equations(b, v), p);
}

solution_list embedded_extrinsic_solutions(natural n, const vector& b, const vector& v,
                                           const vector& tau) {
  solution_list first, last;
  vector x(1, n);
  for (integer i = tau.first(); i <= tau.last(); ++i) {
    // For b = (1, 0), v = (2, 1) and tau(i) = 3 this gives x = (7, 3).
    for (integer j = 1; j <= n; ++j) x(j) = b(j) + tau(i) * v(j);
    scs::append(first, last, std::make_shared<solution>(extrinsic_point(n, 1, x)));
  }
  return first;
}

solution_list embedded_extrinsic_solutions(natural n, natural k, const vector& b, const vecvec& v,
                                           const solution_list& sols) {
  solution_list first, last;
  vector x(1, n);
  for (const solution& s : scs::records(sols)) {
    for (integer j = 1; j <= n; ++j) {
      x(j) = b(j);
      // The solution supplies the k parameters: b = (1, 0, 0), directions (0, 1, 0) and (0, 0, 1)
      // and s.v = (2, 5) give x = (1, 2, 5).
      for (integer e = 1; e <= k; ++e) x(j) = x(j) + s.v(e) * (*v(e))(j);
    }
    scs::append(first, last, std::make_shared<solution>(extrinsic_point(n, k, x)));
  }
  return first;
}

void write_embedding(text_files::file_type& file, const poly_sys& p, natural n, const vector& b,
                     const vector& v, const solution_list& sols) {
  const poly_sys es = embedded_system(n, b, v, p);
  // One solution vector packs the parameters of all points on the line. It is fetched before any
  // output, so an empty list leaves the file as it was.
  const vector& tau = scs::record(sls::head_of(sols)).v;
  solution_list ps = embedded_extrinsic_solutions(n, b, v, tau);
  write_witness_set(file, es, n, n - 1, ps);
}

void write_embedding(text_files::file_type& file, const poly_sys& p, natural n, natural k,
                     const vector& b, const vecvec& v, const solution_list& sols) {
  const poly_sys es = embedded_system(n, k, b, v, p);
  solution_list ps = embedded_extrinsic_solutions(n, k, b, v, sols);
  // The call releases ps, so the list must not be used after it.
  write_witness_set(file, es, n, n - k, ps);
}

}  // namespace quellix::witness_sets_formats

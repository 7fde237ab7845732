/*
 * Computes the witness points of one polynomial on a random line, checks them and writes them out
 * as an embedded system with its solutions. Both forms of call_root_finder build a problem, which
 * fixes the degree, the form to evaluate and the line, and hand its eval() to a root finder with
 * at most 10 d sweeps. The t it fills goes to on_curve, which tests the points on p itself, and
 * then to write_witness_set. The form on a file writes the witness set whatever the verdict, the
 * interactive one only after success.
 */
#include "components/hypersurface_witness_sets_io.hpp"

#include <memory>

#include "components/hypersurface_witness_sets.hpp"
#include "components/standard_plane_representations.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_formats.hpp"
#include "components/witness_sets_io.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "polynomials/planes_and_polynomials.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::hypersurface_witness_sets_io {

namespace {

namespace tf = text_files;
namespace hws = hypersurface_witness_sets;
namespace scp = standard_complex_polynomials;
namespace scpf = standard_complex_poly_functions;

void put_double(tf::file_type& file, double x) {
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
}

// The degree of p, at least 1: else there are no witness points.
natural degree_of(const poly& p) {
  const integer d = scp::degree(p);
  // The test comes before the cast to natural, which could turn a negative degree into a large
  // count.
  if (d < 1) throw constraint_error("witness points of a polynomial of degree below 1");
  return static_cast<natural>(d);
}

// n, the degree, the form of p and the line.
struct problem {
  natural n;
  natural d;
  scpf::eval_poly ep;
  vector b, v;
  // The members are initialised in their order of declaration: n sizes b and v, so it must stay
  // before them, and b is drawn before v. A degree below 1 throws in degree_of, before the line is
  // drawn.
  explicit problem(const poly& p)
      : n(static_cast<natural>(scp::number_of_unknowns(p))),
        d(degree_of(p)),
        ep(scpf::create(p)),
        b(standard_random_vectors::random_complex_vector(1, static_cast<integer>(n))),
        v(standard_random_vectors::random_complex_vector(1, static_cast<integer>(n))) {}
  auto eval() const {
    // The closure holds a pointer to this problem, not a copy, so the problem must stay in place
    // until the root finder returns.
    return [this](const vector& x) { return scpf::eval(ep, x); };
  }
};

// The residual of the root finder is scaled by a leading coefficient that
// its divided differences give inaccurately at high degrees; the points
// themselves are checked on p.
constexpr double point_residual_tolerance = 1.0e-8;

bool on_curve(const poly& p, const problem& pr, const vector& t) {
  return hws::on_hypersurface(p, pr.b, pr.v, t, point_residual_tolerance);
}

void put_verdict(tf::file_type& file, bool fail) {
  tf::put_line(
      file, fail ? "The required accuracy is not reached." : "Witness set computation succeeded.");
}

void put_residual_norm(tf::file_type& file, double maxres) {
  tf::put(file, "The residual norm : ");
  put_double(file, maxres);
  tf::new_line(file);
}

}  // namespace

void write_witness_set(tf::file_type& file, natural n, const poly& p, const vector& b,
                       const vector& v, const vector& t) {
  const natural k = n - 1;
  const poly e1 = witness_sets::add_embedding(p, k);
  auto sols = witness_sets_formats::embedded_extrinsic_solutions(n, b, v, t);
  const auto hyp = standard_plane_representations::equations1(b, v);
  witness_sets_io::add_embed_symbols(k);
  // The unknowns are x1..xn at positions 1..n and the slack unknowns at n + 1..2n - 1. With n = 3,
  // m is 5: s(1) comes from p, s(2) and s(3) are zz1 and zz2, s(4) and s(5) the hyperplanes. With
  // n = 1 only s(1) remains.
  const natural m = 2 * n - 1;
  standard_complex_poly_systems::poly_sys s(1, static_cast<integer>(m));
  s(1) = e1;
  for (natural i = 1; i <= k; ++i) {
    // Each pass makes its own exponent vector, so setting position n + i for one slack unknown
    // leaves the terms of the others alone.
    auto dg = std::make_shared<standard_natural_vectors::vector>(1, static_cast<integer>(m));
    (*dg)(static_cast<integer>(n + i)) = 1;
    const scp::term zz{standard_complex_numbers::create(1.0), dg};
    s(static_cast<integer>(1 + i)) = scp::create(zz);
    // The hyperplane is widened by k unknowns before zz is added, because the exponents of zz run
    // over all m positions.
    poly h = standard_embed_polynomials::add_variables(
        planes_and_polynomials::hyperplane(*hyp(static_cast<integer>(i))), k);
    scp::add(h, zz);
    s(static_cast<integer>(n + i)) = std::move(h);
  }
  standard_complex_poly_systems_io::put(file, m, s, standard_complex_poly_systems_io::power::caret);
  tf::new_line(file);
  tf::put_line(file, "THE SOLUTIONS :");
  standard_complex_solutions_io::put(file, static_cast<natural>(t.last()), m, sols);
  standard_complex_solutions::deep_clear(sols);
}

void write_witness_set(natural n, const poly& p, const vector& b, const vector& v,
                       const vector& t) {
  tf::new_line();
  tf::put_line("Reading the name of the output file.");
  tf::file_type file;
  communications_with_user::read_name_and_create_file(file);
  write_witness_set(file, n, p, b, v, t);
}

bool call_root_finder(tf::file_type& file, const poly& p, bool output, double eps) {
  const problem pr(p);
  const integer d = static_cast<integer>(pr.d);
  vector t(1, d), err(1, d), res(1, d);
  const natural max = 10 * pr.d;
  // The reporting root finder keeps its own err and res, so the ones here are filled only by the
  // silent one.
  const hws::root_result r =
      output ? hws::reporting_root_finder(file, pr.eval(), pr.d, eps, max, pr.b, pr.v, t)
             : hws::silent_root_finder(pr.eval(), pr.d, eps, max, pr.b, pr.v, t, err, res);
  // on_curve is evaluated only when the sweeps themselves did not fail.
  const bool fail = r.fail || !on_curve(p, pr, t);
  write_witness_set(file, pr.n, p, pr.b, pr.v, t);
  tf::new_line(file);
  tf::put(file, "The input polynomial : ");
  standard_complex_polynomials_io::put(file, p, standard_complex_polynomials_io::power::caret);
  tf::new_line(file);
  put_residual_norm(file, r.maxres);
  put_verdict(file, fail);
  return fail;
}

void call_root_finder(const poly& p) {
  const problem pr(p);
  tf::file_type& out = tf::current_output();
  tf::new_line(out);
  tf::put(out, "The polynomial : ");
  standard_complex_polynomials_io::put(out, p, standard_complex_polynomials_io::power::caret);
  tf::new_line(out, 2);
  tf::put(out, "Do you want intermediate output ? (y/n) ");
  const char ans = communications_with_user::ask_yes_or_no();
  const integer d = static_cast<integer>(pr.d);
  vector t(1, d), err(1, d), res(1, d);
  hws::root_result r{};
  if (ans == 'y') {
    r = hws::reporting_root_finder(out, pr.eval(), pr.d, 1.0E-12, 10 * pr.d, pr.b, pr.v, t);
  } else {
    r = hws::silent_root_finder(pr.eval(), pr.d, 1.0E-12, 10 * pr.d, pr.b, pr.v, t, err, res);
    // The silent finder has written nothing, so its roots are listed here once; the reporting one
    // already wrote them after its last sweep.
    tf::put_line(out, "A witness set for the polynomial : ");
    for (integer i = 1; i <= d; ++i) {
      standard_complex_numbers_io::put(out, t(i));
      tf::put(out, " : ");
      put_double(out, standard_complex_numbers::absval(err(i)));
      tf::put(out, " : ");
      put_double(out, standard_complex_numbers::absval(res(i)));
      tf::new_line(out);
    }
    put_residual_norm(out, r.maxres);
  }
  const bool fail = r.fail || !on_curve(p, pr, t);
  put_verdict(out, fail);
  if (!fail) write_witness_set(pr.n, p, pr.b, pr.v, t);
}

}  // namespace quellix::hypersurface_witness_sets_io

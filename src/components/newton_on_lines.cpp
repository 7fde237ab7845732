#include "components/newton_on_lines.hpp"

#include <string>
#include <utility>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace quellix::hypersurface_samplers {

namespace {

namespace tf = text_files;
namespace scn = standard_complex_numbers;
namespace scpf = standard_complex_poly_functions;

}  // namespace

void point_on_line(const vector& b, const vector& v, const complex_number& t, vector& x) {
  for (integer i = b.first(); i <= b.last(); ++i)
    x.unchecked(i) = b.unchecked(i) + t * v.unchecked(i);
}

namespace {

void put_count(tf::file_type& file, natural n) { tf::put(file, std::to_string(n)); }
void put_magnitude(tf::file_type& file, double x) {
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
}

// f := ep(0) at x and d := the sum of v(i) ep(i)(x), by increasing i, with
// the work vector x; allocates nothing.
void value_and_derivative(const eval_poly_sys& ep, const vector& b, const vector& v,
                          const complex_number& t, vector& x, complex_number& f,
                          complex_number& d) {
  point_on_line(b, v, t, x);
  scpf::eval(f, ep(0), x);
  d = {0.0, 0.0};
  complex_number y;
  for (integer i = 1; i <= ep.last(); ++i) {
    scpf::eval(y, ep(i), x);
    d = d + v(i) * y;
  }
}

// t := t + dt with dt := -(g / d); at an exact root (f = 0) dt := 0, and a
// zero derivative elsewhere raises before t changes.
void update(const complex_number& f, const complex_number& g, const complex_number& d,
            complex_number& t, complex_number& dt) {
  if (f.re == 0.0 && f.im == 0.0) {
    dt = {0.0, 0.0};
    return;
  }
  if (d.re == 0.0 && d.im == 0.0)
    throw constraint_error("Newton step on a line: the derivative along the line is zero");
  dt = -(g / d);
  t = t + dt;
}

// The Newton step of multiplicity m (1: the plain step) with the work
// vector x.
void step(const eval_poly_sys& ep, const vector& b, const vector& v, natural m, vector& x,
          complex_number& t, complex_number& f, complex_number& dt) {
  complex_number d;
  value_and_derivative(ep, b, v, t, x, f, d);
  const complex_number g = m == 1 ? f : scn::create(static_cast<double>(m)) * f;
  update(f, g, d, t, dt);
}

// The two lines of root i after k steps.
void report_root(tf::file_type& file, integer i, const vector& t, const vector& res,
                 const vector& err, natural k, bool stopped) {
  tf::put(file, "Refined root ");
  tf::put(file, std::to_string(i));
  tf::put(file, " : ");
  standard_complex_numbers_io::put(file, t(i));
  tf::new_line(file);
  tf::put(file, "  err : ");
  put_magnitude(file, scn::absval(err(i)));
  tf::put(file, "  res : ");
  put_magnitude(file, scn::absval(res(i)));
  tf::put(file, "  #it : ");
  put_count(file, k);
  tf::put(file, stopped ? "  success." : "  failure.");
  tf::new_line(file);
}

// A refinement: the forms ep on the line b + t v that it steps on, the
// roots t it refines, and the residual res(i) and the last step err(i) of
// each.
struct refinement {
  const eval_poly_sys& ep;
  const vector &b, &v;
  vector &t, &res, &err;
};

// The body of every refiner: root by root, at most maxit steps of
// multiplicity mult(i), stopping when stop(res(i), err(i)); report(i, k,
// stopped) after each root. True when a step raised for some root.
template <class Mult, class Stop, class Report>
bool refine(const refinement& r, natural maxit, Mult mult, Stop stop, Report report) {
  vector x(r.b.first(), r.b.last());
  bool raised = false;
  for (integer i = r.t.first(); i <= r.t.last(); ++i) {
    natural k = 0;
    bool stopped = false;
    try {
      while (k < maxit && !stopped) {
        complex_number ti = r.t(i), f, dt;
        step(r.ep, r.b, r.v, mult(i), x, ti, f, dt);
        r.t(i) = ti;
        r.res(i) = f;
        r.err(i) = dt;
        ++k;
        stopped = stop(r.res(i), r.err(i));
      }
    } catch (const constraint_error&) {
      raised = true;
    }
    report(i, k, stopped);
  }
  return raised;
}

auto plain_multiplicity() {
  return [](integer) -> natural { return 1; };
}
auto multiplicity_of(const natural_vector& m) {
  return [&m](integer i) -> natural { return m(i); };
}
auto small_residual_or_step(double eps) {
  return [eps](const complex_number& r, const complex_number& e) {
    return scn::absval(r) < eps || scn::absval(e) < eps;
  };
}
auto small_step(double eps) {
  return [eps](const complex_number&, const complex_number& e) { return scn::absval(e) < eps; };
}
auto silence() {
  return [](integer, natural, bool) {};
}
auto lines_on(tf::file_type& file, const vector& t, const vector& res, const vector& err) {
  return [&file, &t, &res, &err](integer i, natural k, bool stopped) {
    report_root(file, i, t, res, err, k, stopped);
  };
}

// ep(0) of p and ep(i) of its derivative in unknown i, i = 1..n.
eval_poly_sys forms(natural n, const poly& p) {
  eval_poly_sys ep(0, static_cast<integer>(n));
  ep(0) = scpf::create(p);
  for (integer i = 1; i <= static_cast<integer>(n); ++i) {
    poly dp = standard_complex_polynomials::diff(std::as_const(p), i);
    ep(i) = scpf::create(dp);
    standard_complex_polynomials::clear(dp);
  }
  return ep;
}

constexpr natural refinement_steps = 8;

// refine_roots on the forms ep: the plain refiner with or without lines.
template <class Lines>
bool refine_on(const eval_poly_sys& ep, const vector& b, const vector& v, vector& t, double eps,
               Lines lines) {
  vector res(t.first(), t.last()), err(t.first(), t.last());
  const bool raised = refine({ep, b, v, t, res, err}, refinement_steps, plain_multiplicity(),
                             small_residual_or_step(eps), lines(t, res, err));
  return raised || failure(t, err, res, eps);
}

// What the refinement of roots with multiplicities reads: p in n unknowns
// on the line b + t v, the multiplicities m of the roots (at most maxm)
// and the tolerance eps.
struct multiple_roots {
  natural n, maxm;
  const poly& p;
  const vector& b;
  const vector& v;
  const natural_vector& m;
  double eps;
};

template <class Lines>
bool refine_with_multiplicities(const multiple_roots& a, vector& t, link_to_poly_sys& rdp,
                                Lines lines) {
  link_to_poly_sys rd = random_derivatives(a.n, a.maxm, a.p, a.v);
  // The forms of rd(k), made at the first root of multiplicity k.
  std::vector<eval_poly_sys> ep;
  ep.reserve(a.maxm);
  for (natural k = 0; k < a.maxm; ++k) ep.emplace_back(0, -1);
  bool fail = false;
  for (integer i = t.first(); i <= t.last() && !fail; ++i) {
    eval_poly_sys& epi = ep[a.m(i) - 1];
    if (epi.last() < 0) epi = forms(a.n, (*rd)(static_cast<integer>(a.m(i))));
    vector ti(i, i);
    ti(i) = t(i);
    fail = refine_on(epi, a.b, a.v, ti, a.eps, lines);
    t(i) = ti(i);
  }
  rdp = std::move(rd);
  return fail;
}

auto no_lines() {
  return [](const vector&, const vector&, const vector&) { return silence(); };
}
auto lines_to(tf::file_type& file) {
  return [&file](const vector& t, const vector& res, const vector& err) {
    return lines_on(file, t, res, err);
  };
}

}  // namespace

void newton(const eval_poly_sys& ep, const vector& b, const vector& v, complex_number& t,
            complex_number& f, complex_number& dt, vector& x) {
  step(ep, b, v, 1, x, t, f, dt);
}

void newton(const eval_poly_sys& ep, const vector& b, const vector& v, complex_number& t,
            complex_number& f, complex_number& dt) {
  vector x(b.first(), b.last());
  step(ep, b, v, 1, x, t, f, dt);
}

void modified_newton(const eval_poly_sys& ep, const vector& b, const vector& v, natural m,
                     complex_number& t, complex_number& f, complex_number& dt) {
  vector x(b.first(), b.last());
  step(ep, b, v, m, x, t, f, dt);
}

void silent_refiner(const eval_poly_sys& ep, const vector& b, const vector& v, vector& t,
                    vector& res, vector& err, double eps, natural maxit) {
  (void)refine({ep, b, v, t, res, err}, maxit, plain_multiplicity(), small_residual_or_step(eps),
               silence());
}

void silent_refiner(const eval_poly_sys& ep, const vector& b, const vector& v,
                    const natural_vector& m, vector& t, vector& res, vector& err, double eps,
                    natural maxit) {
  (void)refine({ep, b, v, t, res, err}, maxit, multiplicity_of(m), small_residual_or_step(eps),
               silence());
}

void reporting_refiner(tf::file_type& file, const eval_poly_sys& ep, const vector& b,
                       const vector& v, vector& t, vector& res, vector& err, double eps,
                       natural maxit) {
  (void)refine({ep, b, v, t, res, err}, maxit, plain_multiplicity(), small_residual_or_step(eps),
               lines_on(file, t, res, err));
}

void reporting_refiner(tf::file_type& file, const eval_poly_sys& ep, const vector& b,
                       const vector& v, const natural_vector& m, vector& t, vector& res,
                       vector& err, double eps, natural maxit) {
  (void)refine({ep, b, v, t, res, err}, maxit, multiplicity_of(m), small_step(eps),
               lines_on(file, t, res, err));
}

bool failure(const vector& t, const vector& err, const vector& res, double tol) {
  for (integer i = err.first(); i <= err.last(); ++i) {
    const double at = scn::absval(t(i));
    const double tolr = at > 1.0 ? tol * at : tol;
    if (scn::absval(err(i)) > tolr && scn::absval(res(i)) > tolr) return true;
  }
  return false;
}

link_to_poly_sys random_derivatives(natural n, natural k, const poly& p, const vector& v) {
  auto rd = std::make_shared<standard_complex_poly_systems::poly_sys>(1, static_cast<integer>(k));
  if (k == 0) return rd;
  (*rd)(1) = p;
  for (integer j = 2; j <= static_cast<integer>(k); ++j) {
    poly sum;
    for (integer i = 1; i <= static_cast<integer>(n); ++i) {
      poly di = standard_complex_polynomials::diff(std::as_const((*rd)(j - 1)), i);
      standard_complex_polynomials::mul(di, v(i));
      standard_complex_polynomials::add(sum, di);
      standard_complex_polynomials::clear(di);
    }
    (*rd)(j) = std::move(sum);
  }
  return rd;
}

bool refine_roots(natural n, const poly& p, const vector& b, const vector& v, vector& t,
                  double eps) {
  return refine_on(forms(n, p), b, v, t, eps, no_lines());
}

bool refine_roots(tf::file_type& file, natural n, const poly& p, const vector& b, const vector& v,
                  vector& t, double eps) {
  return refine_on(forms(n, p), b, v, t, eps, lines_to(file));
}

bool refine_roots(natural n, natural maxm, const poly& p, const vector& b, const vector& v,
                  const natural_vector& m, vector& t, double eps, link_to_poly_sys& rdp) {
  return refine_with_multiplicities({n, maxm, p, b, v, m, eps}, t, rdp, no_lines());
}

bool refine_roots(tf::file_type& file, natural n, natural maxm, const poly& p, const vector& b,
                  const vector& v, const natural_vector& m, vector& t, double eps,
                  link_to_poly_sys& rdp) {
  return refine_with_multiplicities({n, maxm, p, b, v, m, eps}, t, rdp, lines_to(file));
}

}  // namespace quellix::hypersurface_samplers

#include "components/multivariate_factorization.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "components/combinatorial_factorization.hpp"
#include "components/factor_quotients.hpp"
#include "components/factor_samples_on_lines.hpp"
#include "components/hypersurface_sample_grids.hpp"
#include "components/hypersurface_samplers.hpp"
#include "components/hypersurface_witness_sets.hpp"
#include "components/monodromy_partitions.hpp"
#include "components/monodromy_polynomial_breakup.hpp"
#include "components/sample_point_lists.hpp"
#include "components/stacked_newton_taylor_forms.hpp"
#include "components/standard_divided_differences.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "components/standard_trace_interpolators.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_natural_vectors_io.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::multivariate_factorization {

namespace tf = text_files;
namespace hs = hypersurface_samplers;
namespace hws = hypersurface_witness_sets;
namespace hsg = hypersurface_sample_grids;
namespace mp = monodromy_partitions;
namespace mpb = monodromy_polynomial_breakup;
namespace spl = sample_point_lists;
namespace scp = standard_complex_polynomials;
namespace scpf = standard_complex_poly_functions;
namespace scn = standard_complex_numbers;
namespace sti = standard_trace_interpolators;
namespace sdd = standard_divided_differences;
namespace ssg = standard_stacked_sample_grids;

namespace {

constexpr double witness_tolerance = 1.0e-13;
constexpr double equal_points = 1.0e-8;
constexpr double grid_residual_tolerance = 1.0e-8;

void put(tf::file_type& file, integer k) { tf::put(file, std::to_string(k)); }

// The state of the hypersurface sample grids set to q while it lives.
struct sample_grid_state {
  explicit sample_grid_state(const poly& q) { hsg::initialize(q); }
  sample_grid_state(const sample_grid_state&) = delete;
  sample_grid_state& operator=(const sample_grid_state&) = delete;
  ~sample_grid_state() { hsg::clear(); }
};

// A grid of sample lists released with its samples.
struct grid_release {
  spl::array_of_standard_sample_lists& grid;
  ~grid_release() { spl::deep_clear(grid); }
};

// The grid 0..2 of the points w of q, the polynomial of the sample-grid
// state, on the line and two parallel ones; in more than two unknowns by
// continuation in large steps where its ends are vouched for.
spl::array_of_standard_sample_lists trace_grid(tf::file_type* file, const poly& q, const vector& b,
                                               const vector& v, const vector& w) {
  spl::array_of_standard_sample_lists res;
  if (b.last() - b.first() + 1 > 2 && factor_samples_on_lines::trace_grid(q, b, v, w, res))
    return res;
  return file != nullptr ? hsg::parallel_sample1(*file, false, b, v, w, 2)
                         : hsg::parallel_sample1(b, v, w, 2);
}

// The largest absval of x(i) - y(i).
double distance(const vector& x, const vector& y) {
  double res = 0.0;
  for (integer i = x.first(); i <= x.last(); ++i) res = std::max(res, scn::absval(x(i) - y(i)));
  return res;
}

// Whether every sample of the grid lies on q and no two samples of one list
// coincide. A path the sampler did not finish stays where it was and two
// paths may end at one point; on such a grid the linear trace test accepts
// and rejects at random.
bool sound_grid(const poly& q, const spl::array_of_standard_sample_lists& grid) {
  for (integer k = grid.first(); k <= grid.last(); ++k)
    for (auto s = grid(k); !generic_lists::is_null(s); s = generic_lists::tail_of(s)) {
      const auto& x = generic_lists::head_of(s)->point;
      if (x.res != 0.0 || !(hws::relative_residual(q, x.v) <= grid_residual_tolerance))
        return false;
      const double size = 1.0 + standard_complex_norms_equals::max_norm(x.v);
      for (const auto& r : generic_lists::items(generic_lists::tail_of(s)))
        if (distance(r->point.v, x.v) <= equal_points * size) return false;
    }
  return true;
}

void put_unsound(tf::file_type* file) {
  if (file != nullptr)
    tf::put_line(*file, "The samples of the trace test are off the hypersurface or coincide.");
}

// The groups of the combinatorial search on the points w of q, leaving the
// sample-grid state set to q; the singletons when the grid is not sound.
link_to_vecvec combinatorial_groups(tf::file_type* file, const poly& q, const vector& b,
                                    const vector& v, const vector& w) {
  hsg::initialize(q);
  spl::array_of_standard_sample_lists grid = trace_grid(file, q, b, v, w);
  const grid_release release{grid};
  const natural len = static_cast<natural>(w.last() - w.first() + 1);
  if (!sound_grid(q, grid)) {
    put_unsound(file);
    return mp::init_factors(static_cast<integer>(len));
  }
  return std::make_shared<vecvec>(file != nullptr
                                      ? combinatorial_factorization::factor(*file, len, grid)
                                      : combinatorial_factorization::factor(len, grid));
}

void breakup(tf::file_type* file, bool output, const poly& q, const scpf::eval_poly& eq,
             const vector& b, const vector& v, const vector& w, link_to_vecvec& factors) {
  if (file != nullptr)
    mpb::monodromy_breakup(*file, q, eq, b, v, w, output, factors);
  else
    mpb::monodromy_breakup(q, eq, b, v, w, factors);
}

// What one grouping needs: the route, the report and the forms of rdp.
struct route {
  tf::file_type* file;
  bool output, monodromy;
};

// A factorization record: what the grouping gives back to the entries.
struct factorization {
  link_to_vecvec& factors;
  natural_vector &mf, &mw;
  vector &b, &v, &wp;
  link_to_poly_sys& rdp;
  double_vector &r, &R;
  bool& fail;
};

// The combinatorial search tries up to 2^k subsets of k points; above this
// many points it is left to the monodromy loops alone (silent), the
// product of the factors validating the result.
constexpr natural combinatorial_bound = 14;

// The groups of the points w of q, in a partition of their number of
// slots.
link_to_vecvec groups(const route& r, const poly& q, const scpf::eval_poly& eq, const vector& b,
                      const vector& v, const vector& w) {
  const natural len = static_cast<natural>(w.last() - w.first() + 1);
  if (!r.monodromy && len <= combinatorial_bound) return combinatorial_groups(r.file, q, b, v, w);
  link_to_vecvec res = mp::init_factors(static_cast<integer>(len));
  if (r.monodromy) {
    breakup(r.file, r.output, q, eq, b, v, w, res);
    return res;
  }
  if (r.file != nullptr)
    tf::put_line(*r.file, "More than " + std::to_string(combinatorial_bound) +
                              " points: grouped by monodromy loops.");
  breakup(nullptr, false, q, eq, b, v, w, res);
  mp::remove_empty_entries(res);
  return res;
}

// The points of multiplicity k grouped among themselves and merged into
// factors under their labels in wp.
void subfactor(const route& r, const poly& q, const scpf::eval_poly& eq, const factorization& f,
               natural k, natural cnt) {
  const vector sw = select_multiple_factors(f.mw, f.wp, k);
  const natural_vector pos = positions(f.wp, sw, equal_points);
  if (r.file != nullptr) {
    tf::put(*r.file, "Finding factors of multiplicity ");
    put(*r.file, static_cast<integer>(k));
    tf::put(*r.file, " with sum of degrees = ");
    put(*r.file, static_cast<integer>(cnt));
    tf::put_line(*r.file, " ...");
    tf::put(*r.file, "The positions of those points : ");
    standard_natural_vectors_io::put(*r.file, pos);
    tf::new_line(*r.file);
  }
  if (cnt == k) {
    if (r.file != nullptr) tf::put_line(*r.file, " -> only one factor.");
    return;
  }
  link_to_vecvec sub = groups(r, q, eq, f.b, f.v, sw);
  if (mp::number_of_factors(*sub) == static_cast<natural>(pos.last() - pos.first() + 1)) {
    if (r.file != nullptr && r.monodromy) tf::put_line(*r.file, "No monodromy groupings found.");
    return;
  }
  mp::assign_legend(sub, pos);
  if (r.file != nullptr) {
    tf::put_line(*r.file, "The factors after legend assignment :");
    mp::write_factors(*r.file, *sub);
  }
  mp::merge(f.factors, sub);
  if (r.file != nullptr) {
    tf::put_line(*r.file, "The factors after merging : ");
    mp::write_factors(*r.file, *f.factors);
  }
}

// The groups of the points t of multiplicities m (both sorted), one
// multiplicity at a time.
void factor_with_multiplicities(const route& r, const scpf::eval_poly& ep, const vector& t,
                                const natural_vector& m, const factorization& f) {
  const poly_sys& rdp = *f.rdp;
  const integer mx = rdp.last();
  ranged_arrays::ranged_array<scpf::eval_poly> epd(1, mx);
  epd(1) = ep;
  for (integer i = 2; i <= mx; ++i) epd(i) = scpf::create(rdp(i));
  f.wp = remove_duplicates(t, equal_points);
  f.mw = remove_duplicates(t, equal_points, m);
  if (r.file != nullptr) {
    tf::put(*r.file, "Sorted multiplicities : ");
    standard_natural_vectors_io::put(*r.file, m);
    tf::put(*r.file, " with max = ");
    put(*r.file, mx);
    tf::new_line(*r.file);
    tf::put_line(*r.file, "The original list of witness points:");
    standard_complex_vectors_io::put_line(*r.file, t);
    tf::put_line(*r.file, "witness point with duplicates removed : ");
    standard_complex_vectors_io::put_line(*r.file, f.wp);
    tf::put(*r.file, "with corresponding multiplicities : ");
    standard_natural_vectors_io::put(*r.file, f.mw);
    tf::new_line(*r.file);
  }
  f.factors = mp::init_factors(f.mw.last());
  for (integer k = 1; k <= mx; ++k) {
    natural cnt = 0;
    for (integer i = m.first(); i <= m.last(); ++i)
      if (m(i) == static_cast<natural>(k)) ++cnt;
    if (cnt == 0) {
      if (r.file != nullptr) {
        tf::put(*r.file, "There is no factor with multiplicity ");
        put(*r.file, k);
        tf::put_line(*r.file, ".");
      }
    } else {
      subfactor(r, rdp(k), epd(k), f, static_cast<natural>(k), cnt);
    }
  }
}

// Both routes, all forms: the witness points on two lines at most, then
// their groups.
void do_factor(const route& r, const poly& p, natural n, natural d, const factorization& f) {
  hs::eval_poly_sys ep(0, 0);
  ep(0) = scpf::create(p);
  const natural maxit = 20 * d;
  vector t(1, static_cast<integer>(d));
  natural_vector m(1, static_cast<integer>(d));
  const bool reporting_points = r.file != nullptr && r.monodromy;
  for (int attempt = 0; attempt < 2; ++attempt) {
    f.b = standard_random_vectors::random_complex_vector(1, static_cast<integer>(n));
    f.v = standard_random_vectors::random_complex_vector(1, static_cast<integer>(n));
    f.fail = reporting_points ? hs::generic_points(*r.file, p, ep, d, f.b, f.v, witness_tolerance,
                                                   maxit, t, m, f.rdp, f.r, f.R)
                              : hs::generic_points(p, ep, d, f.b, f.v, witness_tolerance, maxit, t,
                                                   m, f.rdp, f.r, f.R);
    if (!f.fail) break;
  }
  if (f.fail) {
    if (reporting_points) tf::put_line(*r.file, "Failed to converge");
    f.factors = mp::init_factors(static_cast<integer>(d));
    mp::remove_empty_entries(f.factors);
    f.wp = vector(1, 0);
    f.mw = natural_vector(1, 0);
    f.mf = natural_vector(1, 0);
    f.rdp.reset();
    return;
  }
  if (f.rdp->last() <= 1) {
    f.factors = groups(r, p, ep(0), f.b, f.v, t);
    f.wp = t;
    f.mw = m;
  } else {
    for (integer i = f.rdp->first(); i <= f.rdp->last(); ++i)
      (*f.rdp)(i) = normalize(std::move((*f.rdp)(i)));
    sort(m, t);
    factor_with_multiplicities(r, ep(0), t, m, f);
    if (r.file != nullptr) {
      tf::put(*r.file, "The multiplicity of the factors :");
      standard_natural_vectors_io::put(*r.file, multiplicity_of_factors(*f.factors, f.mw));
      tf::new_line(*r.file);
    }
  }
  if (reporting_points) {
    tf::put_line(*r.file, "The factors : ");
    mp::write_factors(*r.file, *f.factors, f.mw);
  }
  mp::remove_empty_entries(f.factors);
  f.mf = multiplicity_of_factors(*f.factors, f.mw);
}

// q := p for a factor of multiplicity 1, else rdp(k).
const poly& sampled(const poly& p, natural k, const link_to_poly_sys& rdp) {
  if (k <= 1) return p;
  if (!rdp || static_cast<integer>(k) > rdp->last())
    throw constraint_error("multivariate factorization: no derivative for multiplicity " +
                           std::to_string(k));
  return (*rdp)(static_cast<integer>(k));
}

double do_certify_factor(tf::file_type* file, const poly& q, const vector& b, const vector& v,
                         const vector& w) {
  const sample_grid_state state(q);
  spl::array_of_standard_sample_lists grid = trace_grid(file, q, b, v, w);
  const grid_release release{grid};
  if (!sound_grid(q, grid)) {
    put_unsound(file);
    return std::numeric_limits<double>::infinity();
  }
  const vector tr = sti::create(grid, 1);
  complex_number val, sum;
  sti::eval_trace(tr, 1, grid(2), val, sum);
  const double r = scn::absval(val - sum);
  if (file != nullptr) {
    tf::put(*file, "Value at trace : ");
    standard_complex_numbers_io::put(*file, val);
    tf::new_line(*file);
    tf::put(*file, "Computed sum   : ");
    standard_complex_numbers_io::put(*file, sum);
    tf::new_line(*file);
    tf::put(*file, "Absolute Value of Difference : ");
    standard_floating_numbers_io::put(*file, r);
    tf::new_line(*file);
  }
  return r;
}

double do_certify(tf::file_type* file, const poly& p, const vector& b, const vector& v,
                  const vector& wp, const vecvec& factors, const natural_vector& mf,
                  const link_to_poly_sys& rdp) {
  double res = 0.0;
  for (integer i = factors.first(); i <= factors.last(); ++i) {
    if (file != nullptr) {
      tf::put(*file, "Certification of factor ");
      put(*file, i);
      tf::put_line(*file, " :");
    }
    const double r =
        do_certify_factor(file, sampled(p, mf(i), rdp), b, v, select_points(wp, *factors(i)));
    if (r > res) res = r;
  }
  return res;
}

// The most samples a full grid of a factor may hold.
constexpr integer full_grid_limit = 1000000;

// Whether e (e + 1)^(n - 1) exceeds full_grid_limit.
bool full_grid_past_limit(integer n, integer e) {
  double size = static_cast<double>(e);
  for (integer k = 1; k < n && size <= full_grid_limit; ++k) size *= static_cast<double>(e + 1);
  return size > full_grid_limit;
}

void put_fit(tf::file_type& file, double e) {
  tf::put(file, "The maximal error on the grid : ");
  standard_floating_numbers_io::put(file, e, 3, 3, 3);
  tf::new_line(file);
}

poly do_interpolate_factor(tf::file_type* file, const poly& q, const vector& b, const vector& v,
                           const vector& w) {
  const sample_grid_state state(q);
  const integer n = b.last() - b.first() + 1;
  const integer e = w.last() - w.first() + 1;
  poly res;
  if (n == 2) {
    spl::array_of_standard_sample_lists grid =
        file != nullptr ? hsg::parallel_sample(*file, false, b, v, w, static_cast<natural>(e))
                        : hsg::parallel_sample(b, v, w, static_cast<natural>(e));
    const grid_release release{grid};
    sdd::newton_interpolator1 qi = sdd::create(grid, scn::create(1.0));
    sdd::newton_form_evaluator1 ev = sdd::create(qi);
    if (file != nullptr) put_fit(*file, sdd::maximal_error(qi, grid));
    res = sdd::expand(ev);
    sdd::clear(qi);
    sdd::clear(ev);
  } else {
    // The points on the lines of the grid by root finding where the
    // linear trace of the factor tells them apart, else by tracking; a
    // factor of low degree from its points on a few lines, without a grid.
    const hsg::line_finder find = factor_samples_on_lines::finder({q, b, v, w});
    poly low = factor_samples_on_lines::dense_interpolation({q, b, v, w}, find);
    if (!low.is_null()) {
      if (file != nullptr)
        tf::put_line(*file, "A factor of low degree: interpolated from its points on lines.");
      return normalize(factor_quotients::without_small_terms(low, coefficient_tolerance));
    }
    if (full_grid_past_limit(n, e)) {
      // Refused at once: the factor stays zero and the product of the
      // factors misses p, so the factorization fails its validation.
      if (file != nullptr)
        tf::put_line(*file, "The full grid of this factor is past the limit of " +
                                std::to_string(full_grid_limit) +
                                " samples: the factor is not interpolated.");
      return poly{};
    }
    if (file != nullptr) {
      tf::new_line(*file);
      tf::put(*file, "Computing ");
      put(*file, ssg::full_grid_size(n, e));
      tf::put_line(*file, " samples...");
      file->flush();
    }
    ssg::stacked_sample_grid grid = find              ? hsg::full_sample(file, b, v, w, find)
                                    : file != nullptr ? hsg::full_sample(*file, b, v, w)
                                                      : hsg::full_sample(b, v, w);
    struct stacked_release {
      ssg::stacked_sample_grid& grid;
      ~stacked_release() { ssg::clear(grid); }
    } const release{grid};
    sti::trace_interpolator tr =
        file != nullptr ? sti::create(*file, grid, e) : sti::create(grid, e);
    if (file != nullptr) put_fit(*file, sti::maximal_error(tr, grid));
    res = sti::expand(tr);
    sti::clear(tr);
  }
  return normalize(std::move(res));
}

// What the interpolation of all factors reads.
struct interpolation {
  tf::file_type* file;
  const poly& p;
  const vector& b;
  const vector& v;
  const vector& wp;
  const vecvec& factors;
  const natural_vector& mf;
  const link_to_poly_sys& rdp;
};

void put_heading(tf::file_type* file, integer i) {
  if (file == nullptr) return;
  tf::put(*file, "Interpolation of factor ");
  put(*file, i);
  tf::put_line(*file, " :");
}

// The slot of the factor left to the quotient of p by the others: in more
// than two unknowns, of two factors or more, the one of multiplicity 1
// with the most points (the first of those); else factors.first() - 1.
integer quotient_slot(const interpolation& a) {
  integer res = a.factors.first() - 1;
  if (a.b.last() - a.b.first() + 1 <= 2 || a.factors.length() < 2) return res;
  integer most = 0;
  for (integer i = a.factors.first(); i <= a.factors.last(); ++i)
    if (a.mf(i) == 1 && a.factors(i)->length() > most) {
      most = a.factors(i)->length();
      res = i;
    }
  return res;
}

// A factor of one witness point, in more than two unknowns, is the
// tangent hyperplane there; null when that point is singular.
poly hyperplane(const interpolation& a, const poly& q, const vector& w) {
  if (a.b.last() - a.b.first() + 1 <= 2 || w.last() != w.first()) return poly{};
  vector x(a.b.first(), a.b.last());
  for (integer j = x.first(); j <= x.last(); ++j) x(j) = a.b(j) + w(w.first()) * a.v(j);
  poly res = factor_quotients::tangent_hyperplane(q, x);
  if (!res.is_null() && a.file != nullptr)
    tf::put_line(*a.file, "A factor of degree 1: the tangent hyperplane at its point.");
  return res;
}

link_to_poly_sys do_interpolate(const interpolation& a) {
  auto res = std::make_shared<poly_sys>(a.factors.first(), a.factors.last());
  const integer rest = quotient_slot(a);
  for (integer i = a.factors.first(); i <= a.factors.last(); ++i) {
    if (i == rest) continue;
    put_heading(a.file, i);
    if (a.factors.length() == 1 && a.mf(i) == 1 && a.factors(i)->length() == scp::degree(a.p)) {
      // One group of all the points: p is irreducible and its own factor,
      // which no interpolation of high degree has to recover.
      if (a.file != nullptr) tf::put_line(*a.file, "One factor of degree deg(p): p itself.");
      (*res)(i) = normalize(a.p);
      continue;
    }
    const poly& q = sampled(a.p, a.mf(i), a.rdp);
    const vector w = select_points(a.wp, *a.factors(i));
    poly h = hyperplane(a, q, w);
    (*res)(i) =
        h.is_null() ? do_interpolate_factor(a.file, q, a.b, a.v, w) : normalize(std::move(h));
  }
  if (rest < a.factors.first()) return res;
  put_heading(a.file, rest);
  poly c = factor_quotients::cofactor(
      {a.p, *res, a.mf, rest, static_cast<integer>(a.factors(rest)->length())});
  if (c.is_null()) {
    (*res)(rest) =
        do_interpolate_factor(a.file, a.p, a.b, a.v, select_points(a.wp, *a.factors(rest)));
    return res;
  }
  if (a.file != nullptr) tf::put_line(*a.file, "The quotient of p by the other factors.");
  (*res)(rest) = normalize(factor_quotients::without_small_terms(c, coefficient_tolerance));
  return res;
}

}  // namespace

// ---------------------------------------------------------------------------
// Grouping.

void factor(const poly& p, natural n, natural d, link_to_vecvec& factors, natural_vector& mf,
            vector& b, vector& v, vector& wp, natural_vector& mw, link_to_poly_sys& rdp,
            double_vector& r, double_vector& R, bool& fail) {
  do_factor({nullptr, false, true}, p, n, d, {factors, mf, mw, b, v, wp, rdp, r, R, fail});
}

void factor(const poly& p, natural n, natural d, link_to_vecvec& factors, natural_vector& mf,
            vector& b, vector& v, vector& wp, natural_vector& mw, link_to_poly_sys& rdp,
            bool& fail) {
  double_vector r(1, static_cast<integer>(d)), R(1, static_cast<integer>(d));
  factor(p, n, d, factors, mf, b, v, wp, mw, rdp, r, R, fail);
}

void factor(tf::file_type& file, bool output, const poly& p, natural n, natural d,
            link_to_vecvec& factors, natural_vector& mf, vector& b, vector& v, vector& wp,
            natural_vector& mw, link_to_poly_sys& rdp, double_vector& r, double_vector& R,
            bool& fail) {
  do_factor({&file, output, true}, p, n, d, {factors, mf, mw, b, v, wp, rdp, r, R, fail});
}

void factor(tf::file_type& file, bool output, const poly& p, natural n, natural d,
            link_to_vecvec& factors, natural_vector& mf, vector& b, vector& v, vector& wp,
            natural_vector& mw, link_to_poly_sys& rdp, bool& fail) {
  double_vector r(1, static_cast<integer>(d)), R(1, static_cast<integer>(d));
  factor(file, output, p, n, d, factors, mf, b, v, wp, mw, rdp, r, R, fail);
}

void trace_factor(const poly& p, natural n, natural d, link_to_vecvec& factors, natural_vector& mf,
                  vector& b, vector& v, vector& wp, natural_vector& mw, link_to_poly_sys& rdp,
                  double_vector& r, double_vector& R, bool& fail) {
  do_factor({nullptr, false, false}, p, n, d, {factors, mf, mw, b, v, wp, rdp, r, R, fail});
}

void trace_factor(tf::file_type& file, const poly& p, natural n, natural d, link_to_vecvec& factors,
                  natural_vector& mf, vector& b, vector& v, vector& wp, natural_vector& mw,
                  link_to_poly_sys& rdp, double_vector& r, double_vector& R, bool& fail) {
  do_factor({&file, false, false}, p, n, d, {factors, mf, mw, b, v, wp, rdp, r, R, fail});
}

// ---------------------------------------------------------------------------
// Certification, interpolation, multiplication.

double certify_factor(const poly& q, const vector& b, const vector& v, const vector& w) {
  return do_certify_factor(nullptr, q, b, v, w);
}

double certify_factor(tf::file_type& file, const poly& q, const vector& b, const vector& v,
                      const vector& w) {
  return do_certify_factor(&file, q, b, v, w);
}

double certify(const poly& p, const vector& b, const vector& v, const vector& wp,
               const natural_vector&, const vecvec& factors, const natural_vector& mf,
               const link_to_poly_sys& rdp) {
  return do_certify(nullptr, p, b, v, wp, factors, mf, rdp);
}

double certify(tf::file_type& file, const poly& p, const vector& b, const vector& v,
               const vector& wp, const natural_vector&, const vecvec& factors,
               const natural_vector& mf, const link_to_poly_sys& rdp) {
  return do_certify(&file, p, b, v, wp, factors, mf, rdp);
}

poly interpolate_factor(const poly& q, const vector& b, const vector& v, const vector& w) {
  return do_interpolate_factor(nullptr, q, b, v, w);
}

poly interpolate_factor(tf::file_type& file, const poly& q, const vector& b, const vector& v,
                        const vector& w) {
  return do_interpolate_factor(&file, q, b, v, w);
}

link_to_poly_sys interpolate(const poly& p, const vector& b, const vector& v, const vector& wp,
                             const natural_vector&, const vecvec& factors, const natural_vector& mf,
                             const link_to_poly_sys& rdp) {
  return do_interpolate({nullptr, p, b, v, wp, factors, mf, rdp});
}

link_to_poly_sys interpolate(tf::file_type& file, const poly& p, const vector& b, const vector& v,
                             const vector& wp, const natural_vector&, const vecvec& factors,
                             const natural_vector& mf, const link_to_poly_sys& rdp) {
  return do_interpolate({&file, p, b, v, wp, factors, mf, rdp});
}

}  // namespace quellix::multivariate_factorization

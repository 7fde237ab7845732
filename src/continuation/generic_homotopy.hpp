#pragma once
// The homotopy H(x, t) between polynomial systems over the complex numbers
// C of one precision, and the three questions a path tracker asks of it:
// H(x, t), dH/dt and dH/dx. standard_homotopy and multprec_homotopy each
// hold one homotopy<C> as their module-level state and take the operations
// on it (module_operations, in generic_homotopy_operations) with one
// using-directive.
//
// Artificial parameter, for target p and start q (n equations in n
// unknowns), power k and constants gamma_i, beta_i:
//   linear:    H_i = gamma_i (1-t)^k q_i + beta_i t^k p_i
//   nonlinear: H_i = ((1-t)(1+gamma_i t))^k q_i + (t(1-beta_i+beta_i t))^k p_i
// Natural parameter: a system of n equations in n+1 unknowns, unknown i of
// which is t: H_r(x, t) = p_r(x_1, .., x_(i-1), t, x_i, .., x_n).
//
// Everything that does not depend on the point is prepared by create: the
// homotopy polynomials, their nested Horner forms, the Jacobians and their
// forms, and the storage of the full point (x, t). The point operations
// write into the caller's vector or matrix. Each evaluates its nested
// forms as one evaluation block (generic_evaluation_blocks::forms_block,
// built by create): H, the Jacobian without the column of t, that column,
// and at the ends the start and target systems and their Jacobians; a
// column c other than t's from a block of its own (the Jacobian without
// it column by column, through the storage of one column). The blocks are
// made entry by entry from the derivatives, which hold only the terms that
// hold their unknown, and keep only the nonzero entries' forms, so a sparse
// system's homotopy costs its nonzero entries beside its polynomials (no
// matrix of polynomials or of forms is kept). Every value is bit
// for bit that of its form alone, so the results are those of the forms
// evaluated one by one. The storage of the full point and of one column
// are the only scratch that an evaluation writes in the homotopy (and the multiprecision
// evaluations keep their working numbers per thread): one per worker of a
// loop once prepare_threads has made them, so that the workers evaluate one
// homotopy at once, each through its view(w), which names the storage it
// writes. At t = 0 and t = 1 (the
// precision's tests: to working precision in double precision, exactly in
// multiprecision) the artificial kind evaluates the smaller forms of the
// start or target system, times gamma_i or beta_i when linear.
//
// In double precision, a linear homotopy created with the product form of
// its linear-product start system (the create forms that take a
// product_form, which the builder of the start system hands out) tracks off
// t = 0 and 1 on the road of linear_product_homotopy (H, dH/dt, dH/dx from
// the product form and the target's own forms), equal to the expanded form
// up to rounding. Created without one, it evaluates the expanded start
// system, whatever system q is: no state outside the call picks the road.
//
// Numbers enter only from the caller's systems, constants and points and
// as exact small integers (0, 1, k), so the numbers of a result have the
// precision of the numbers given.
//
// A create replaces (and releases) the current homotopy; the new one is
// installed only when it is complete, so a failed create leaves the old
// one. The evaluations without a homotopy, systems of another range than
// 1..n or polynomials in more unknowns than the kind allows, constants,
// points and results not indexed 1..n (1..n+1 for a column c) raise
// constraint_error before anything is written.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "continuation/generic_homotopy_polynomials.hpp"
#include "continuation/linear_product_homotopy.hpp"
#include "continuation/path_numbers.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/generic_polynomial_systems.hpp"
#include "polynomials/generic_polynomials.hpp"
#include "polynomials/generic_system_blocks.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::generic_homotopy {

enum class homotopy_kind { natural_parameter, artificial_parameter };

template <class C>
class homotopy : public homotopy_polynomials<C> {
  using polys = homotopy_polynomials<C>;

 public:
  using complex_number = C;
  using vector = generic_vectors::vector<C>;
  using matrix = generic_matrices::matrix<C>;
  using poly = generic_polynomials::poly<C>;
  using term = generic_polynomials::term<C>;
  using poly_sys = generic_polynomial_systems::poly_sys<C>;
  using eval_poly_sys = generic_poly_system_functions::eval_poly_sys<C>;
  using jaco_mat = generic_jacobian_matrices::jaco_mat<C>;
  using eval_jaco_mat = generic_jacobian_matrices::eval_jaco_mat<C>;
  using block = generic_evaluation_blocks::forms_block<C>;
  // Whether C is the double-precision complex number, which has the
  // linear-product road.
  static constexpr bool is_standard = std::is_same_v<C, standard_complex_numbers::complex_number>;

  using product_form = standard_linear_product_forms::product_form;

  // The builders of the homotopy polynomials (generic_homotopy_polynomials).
  using polys::linear_homotopy;
  using polys::mul;
  using polys::nonlinear_homotopy;

  // Artificial kind, linear factors: gamma_i = a, beta_i = 1.
  void create(const poly_sys& p, const poly_sys& q, natural k, const C& a) {
    require_systems(p, q, k);
    const integer n = p.last();
    install_artificial(p, q, k, linear_homotopy(p, q, k, a), constant(n, a), ones(n), true);
  }
  // The same, in double precision, with f the product form of q (q its
  // expanded form, as the builder of the start system gives both): the
  // point operations off t = 0 and 1 take the linear-product road. A form
  // of another dimension than n raises constraint_error.
  void create(const poly_sys& p, const poly_sys& q, natural k, const C& a,
              product_form f) requires is_standard {
    require_systems(p, q, k);
    const integer n = p.last();
    require_form(f, n);
    install_artificial(p, q, k, linear_homotopy(p, q, k, a), constant(n, a), ones(n), true, &f);
  }
  // The same homotopy for a path tracker alone: only the forms that H,
  // dH/dt and dH/dx read on the road and at t = 0 and 1 are made (the same
  // values bit for bit), not the homotopy polynomials in x and t, their
  // Jacobian and its forms, which take most of a create's time. The
  // operations that read those (homotopy_system, a column c of the
  // Jacobian in all n+1 unknowns) raise constraint_error.
  void create_for_paths(const poly_sys& p, const poly_sys& q, natural k, const C& a,
                        product_form f) requires is_standard {
    require_systems(p, q, k);
    const integer n = p.last();
    require_form(f, n);
    install_artificial(p, q, k, poly_sys(), constant(n, a), ones(n), true, &f, true);
  }
  // Artificial kind, linear factors: gamma = a, beta_i = 1.
  void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a) {
    require_systems(p, q, k);
    require_constants(a, p.last());
    install_artificial(p, q, k, linear_homotopy(p, q, k, a), a, ones(p.last()), true);
  }
  // Artificial kind: gamma = a, beta = b, linear or nonlinear factors.
  void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a, const vector& b,
              bool linear) {
    require_systems(p, q, k);
    require_constants(a, p.last());
    require_constants(b, p.last());
    poly_sys polys = linear ? linear_homotopy(p, q, k, a, b) : nonlinear_homotopy(p, q, k, a, b);
    install_artificial(p, q, k, std::move(polys), a, b, linear);
  }
  // Artificial kind, linear factors, gamma = a, beta = b, in double
  // precision with f the product form of q (as above).
  void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a, const vector& b,
              product_form f) requires is_standard {
    require_systems(p, q, k);
    require_constants(a, p.last());
    require_constants(b, p.last());
    require_form(f, p.last());
    install_artificial(p, q, k, linear_homotopy(p, q, k, a, b), a, b, true, &f);
  }
  // Natural kind: p holds n equations in n+1 unknowns, t is unknown i.
  void create(const poly_sys& p, integer i) {
    if (p.first() != 1) throw constraint_error("system not indexed from 1");
    const integer n = p.last();
    if (i < 1 || i > n + 1) throw constraint_error("parameter index outside 1..n+1");
    require_system(p, n + 1, "polynomial in more than n+1 unknowns");
    auto h = std::make_unique<homdata>();
    h->kind = homotopy_kind::natural_parameter;
    h->n = n;
    h->n_unknowns = n + 1;
    h->system = p;
    h->parameter_index = i;
    h->values = generic_system_blocks::values_block(h->system);
    split_jacobian(*h, i);
    h->point = vector(1, h->n_unknowns);
    h->column = vector(1, h->n);
    hom_ = std::move(h);
  }

  bool exists() const { return hom_ != nullptr; }
  // The storage of the full point (and the road's workspace) for each of k
  // workers of parallel_jobs, so that k paths evaluate at once.
  void prepare_threads(unsigned k) {
    homdata& h = current();
    while (h.points.size() + 1 < k) h.points.push_back(h.point);
    while (h.columns_of_workers.size() + 1 < k) h.columns_of_workers.push_back(h.column);
    if constexpr (has_road)
      if (h.road) h.road->prepare_threads(k);
  }
  homotopy_kind kind() const { return current().kind; }
  integer dimension() const { return current().n; }
  void clear() { hom_.reset(); }

  // The homotopy's own polynomials (not copies).
  const poly_sys& homotopy_system() const {
    const homdata& h = current();
    require_polynomials(h);
    return h.kind == homotopy_kind::natural_parameter ? h.system : h.homotopy_polys;
  }

  // The homotopy as a system in x for this t, and dH/dt as a system.
  poly_sys eval(const C& t) const {
    const homdata& h = current();
    if (h.kind == homotopy_kind::natural_parameter)
      return generic_poly_system_functions::eval(h.system, t, h.parameter_index);
    if (!h.linear) return poly_sys(1, h.n);
    if (P::exactly_zero(t)) return mul(h.gamma, h.start);
    if (P::homotopy_at_one(t)) return mul(h.beta, h.system);
    vector u = h.gamma, w = h.beta;
    const C s = one() - t;
    for (natural j = 0; j < h.power; ++j) {
      for (C& e : u) e = e * s;
      for (C& e : w) e = e * t;
    }
    return weighted_sum(h, u, w);
  }
  poly_sys diff(const C& t) const {
    const homdata& h = current();
    if (h.kind == homotopy_kind::natural_parameter)
      return generic_polynomial_systems::diff(h.system, h.parameter_index);
    if (!h.linear) return poly_sys(1, h.n);
    const C k = abstract_ring::create<C>(h.power);
    vector u(1, h.n), w(1, h.n);
    for (integer i = 1; i <= h.n; ++i) {
      u.unchecked(i) = -(h.gamma.unchecked(i) * k);
      w.unchecked(i) = h.beta.unchecked(i) * k;
    }
    const C s = one() - t;
    for (natural j = 1; j < h.power; ++j) {
      for (C& e : u) e = e * s;
      for (C& e : w) e = e * t;
    }
    return weighted_sum(h, u, w);
  }

  // The point operations on the storage of worker 0 (the calling thread's
  // when no loop of parallel_jobs runs), as view(0) evaluates:
  // y := H(x, t).
  void eval(vector& y, const vector& x, const C& t) { eval_at(0, y, x, t); }
  // y := dH/dt at (x, t); no special case at t = 0 or 1.
  void diff(vector& y, const vector& x, const C& t) { diff_t_at(0, y, x, t); }
  // a := dH/dx at (x, t).
  void diff(matrix& a, const vector& x, const C& t) { diff_x_at(0, a, x, t); }
  // y := column c (1..n+1) of the Jacobian in all n+1 unknowns at the full
  // point; a := that Jacobian without column c.
  void diff(vector& y, const vector& x, const C& t, integer c) { column_at(0, y, x, t, c); }
  void diff(matrix& a, const vector& x, const C& t, integer c) { without_column_at(0, a, x, t, c); }

  // The homotopy as worker w of a loop sees it: the three functions of a
  // path tracker, writing only into worker w's storage (its full point and
  // road workspace) and reading the forms every worker shares. The tracker
  // hands view(w) to the path that runs on worker w, so the storage an
  // evaluation writes is a parameter, not the calling thread. Valid while
  // the homotopy is neither replaced nor cleared.
  class view_type {
   public:
    view_type(homotopy& h, unsigned w) : h_(&h), w_(w) {}
    void eval(vector& y, const vector& x, const C& t) const { h_->eval_at(w_, y, x, t); }
    void diff_t(vector& y, const vector& x, const C& t) const { h_->diff_t_at(w_, y, x, t); }
    void diff_x(matrix& a, const vector& x, const C& t) const { h_->diff_x_at(w_, a, x, t); }

   private:
    homotopy* h_;
    unsigned w_;
  };
  // Worker w's view (w below the workers prepare_threads made ready, 1
  // before it: constraint_error).
  view_type view(unsigned w) {
    if (w > current().points.size())
      throw constraint_error("a homotopy without a point for this worker");
    return {*this, w};
  }

 private:
  // y := H(x, t).
  void eval_at(unsigned w, vector& y, const vector& x, const C& t) {
    homdata& h = current();
    require_point(h, x);
    require_values(h, y);
    if (h.kind == homotopy_kind::natural_parameter) {
      h.values.eval(y, full_point(h, w, x, t));
    } else if (P::homotopy_at_zero(t)) {
      h.start_values.eval(y, x);
      if (h.linear) scale_entries(y, h.gamma);
    } else if (P::homotopy_at_one(t)) {
      h.target_values.eval(y, x);
      if (h.linear) scale_entries(y, h.beta);
    } else if (!on_road(h, [&](auto& r) { r.eval(y, x, t, w); })) {
      h.values.eval(y, full_point(h, w, x, t));
    }
  }
  // y := dH/dt at (x, t); no special case at t = 0 or 1.
  void diff_t_at(unsigned w, vector& y, const vector& x, const C& t) {
    homdata& h = current();
    if (h.road) {
      require_point(h, x);
      require_values(h, y);
      if (on_road(h, [&](auto& r) { r.diff_t(y, x, t, w); })) return;
    }
    column_at(w, y, x, t, t_column(h));
  }
  // a := dH/dx at (x, t).
  void diff_x_at(unsigned w, matrix& a, const vector& x, const C& t) {
    homdata& h = current();
    if (h.kind == homotopy_kind::natural_parameter) {
      without_column_at(w, a, x, t, h.parameter_index);
      return;
    }
    require_point(h, x);
    require_matrix(h, a);
    if (P::homotopy_at_zero(t)) {
      h.start_jacobian.eval(a, x);
      if (h.linear) scale_rows(a, h.gamma);
    } else if (P::homotopy_at_one(t)) {
      h.target_jacobian.eval(a, x);
      if (h.linear) scale_rows(a, h.beta);
    } else if (!on_road(h, [&](auto& r) { r.diff_x(a, x, t, w); })) {
      h.x_jacobian.eval(a, full_point(h, w, x, t));
    }
  }
  // y := column c (1..n+1) of the Jacobian in all n+1 unknowns at the full
  // point; a := that Jacobian without column c.
  void column_at(unsigned w, vector& y, const vector& x, const C& t, integer c) {
    homdata& h = current();
    require_polynomials(h);
    require_point(h, x);
    require_values(h, y);
    require_column(h, c);
    const vector& p = full_point(h, w, x, t);
    if (c == t_column(h)) {
      h.t_jacobian.eval(y, p);
      return;
    }
    h.columns[static_cast<std::size_t>(c - 1)].eval(y, p);
  }
  void without_column_at(unsigned w, matrix& a, const vector& x, const C& t, integer c) {
    homdata& h = current();
    require_polynomials(h);
    require_point(h, x);
    require_matrix(h, a);
    require_column(h, c);
    if (c == t_column(h))
      h.x_jacobian.eval(a, full_point(h, w, x, t));
    else
      without_column(h, w, a, full_point(h, w, x, t), c);
  }

 private:
  using P = path_numbers::precision<C>;

  struct homdata {
    homotopy_kind kind = homotopy_kind::artificial_parameter;
    integer n = 0;
    integer n_unknowns = 0;
    poly_sys system;
    // The forms of the point operations, each set in one block: H (the
    // given system or the homotopy polynomials at the full point), the
    // Jacobian without the column of t (row after row) and that column,
    // and every column c apart (columns[c - 1]), for the operations on a
    // column c of the Jacobian in all n+1 unknowns.
    block values;
    block x_jacobian;
    block t_jacobian;
    std::vector<block> columns;
    vector column;  // the values of one column, for the Jacobian without column c
    std::vector<vector> columns_of_workers;  // the same for the workers 1, 2, ...
    integer parameter_index = 0;             // natural kind
    poly_sys start;                          // artificial kind from here on
    poly_sys homotopy_polys;
    // The start and target systems and their Jacobians, at t = 0 and 1.
    block start_values;
    block target_values;
    block start_jacobian;
    block target_jacobian;
    natural power = 0;
    vector gamma;
    vector beta;
    bool linear = true;
    vector point;  // the full point (x, t) of n+1 entries, rewritten by every evaluation
    std::vector<vector> points;  // the same for the workers 1, 2, ... of parallel_jobs
    std::unique_ptr<linear_product_homotopy::road> road;  // double precision only
    bool paths_only = false;  // create_for_paths: no homotopy polynomials
  };

  std::unique_ptr<homdata> hom_;

  // The column of t in the Jacobian in all n+1 unknowns.
  static integer t_column(const homdata& h) {
    return h.kind == homotopy_kind::natural_parameter ? h.parameter_index : h.n + 1;
  }
  // x_jacobian, t_jacobian and the column blocks from the Jacobian of the
  // homotopy's polynomials (the given system, natural kind) in all n+1
  // unknowns, t in column c: each entry's form is made from its derivative
  // (generic_jacobian_matrices::derivative, so a zero entry costs nothing),
  // appended to the blocks that take it, and dropped, so no matrix of
  // polynomials or forms outlives the creation.
  static void split_jacobian(homdata& h, integer c) {
    const poly_sys& p = h.kind == homotopy_kind::natural_parameter ? h.system : h.homotopy_polys;
    h.columns.assign(static_cast<std::size_t>(h.n_unknowns), block());
    for (integer r = 1; r <= h.n; ++r) {
      for (integer j = 1; j <= h.n_unknowns; ++j) {
        const auto f = generic_system_blocks::entry_form(p, r, j);
        if (j != c) h.x_jacobian.append(f);
        if (j == c) h.t_jacobian.append(f);
        h.columns[static_cast<std::size_t>(j - 1)].append(f);
      }
    }
    // Forms of one shape four at a time in vector lanes, the same bits.
    h.x_jacobian.group_in_lanes();
    h.t_jacobian.group_in_lanes();
    for (block& b : h.columns) b.group_in_lanes();
  }

  homdata& current() {
    if (!hom_) throw constraint_error("no homotopy");
    return *hom_;
  }
  const homdata& current() const {
    if (!hom_) throw constraint_error("no homotopy");
    return *hom_;
  }

  using polys::one;
  using polys::scale_rows;

  static constexpr bool has_road = is_standard;
  // f(road) when the homotopy has the linear-product road: whether it did.
  template <class F>
  static bool on_road(homdata& h, F&& f) {
    if constexpr (has_road) {
      if (h.road) {
        f(*h.road);
        return true;
      }
    }
    return false;
  }

  static void require_polynomials(const homdata& h) {
    if (h.paths_only) throw constraint_error("a homotopy made for path trackers alone");
  }
  static void require_point(const homdata& h, const vector& x) {
    if (x.first() != 1 || x.last() != h.n) throw constraint_error("point not indexed 1..n");
  }
  static void require_values(const homdata& h, const vector& y) {
    if (y.first() != 1 || y.last() != h.n) throw constraint_error("values not indexed 1..n");
  }
  static void require_matrix(const homdata& h, const matrix& a) {
    if (a.first_row() != 1 || a.last_row() != h.n || a.first_column() != 1 ||
        a.last_column() != h.n)
      throw constraint_error("matrix not indexed 1..n by 1..n");
  }
  static void require_column(const homdata& h, integer c) {
    if (c < 1 || c > h.n_unknowns) throw constraint_error("column outside 1..n+1");
  }

  // The full point: t at the parameter's place (natural) or last.
  static const vector& full_point(homdata& h, unsigned w, const vector& x, const C& t) {
    const integer i = t_column(h);
    if (w > h.points.size()) throw constraint_error("a homotopy without a point for this worker");
    vector& point = w == 0 ? h.point : h.points[w - 1];
    C* y = point.data();
    const C* v = x.data();
    for (integer j = 1; j < i; ++j) y[j - 1] = v[j - 1];
    y[i - 1] = t;
    for (integer j = i + 1; j <= h.n + 1; ++j) y[j - 1] = v[j - 2];
    return point;
  }

  static void scale_entries(vector& y, const vector& c) {
    for (integer i = y.first(); i <= y.last(); ++i)
      y.unchecked(i) = c.unchecked(i) * y.unchecked(i);
  }

  // a := the Jacobian in all n+1 unknowns at y without column c, column
  // by column through worker w's column storage; each value is swapped
  // into a, so numbers that own storage keep theirs.
  static void without_column(homdata& h, unsigned w, matrix& a, const vector& y, integer c) {
    if (w > h.columns_of_workers.size())
      throw constraint_error("a homotopy without a point for this worker");
    vector& v = w == 0 ? h.column : h.columns_of_workers[w - 1];
    for (integer j = 1; j <= h.n_unknowns; ++j) {
      if (j == c) continue;
      h.columns[static_cast<std::size_t>(j - 1)].eval(v, y);
      const integer to = j < c ? j : j - 1;
      for (integer r = 1; r <= h.n; ++r) {
        using std::swap;
        swap(a.unchecked(r, to), v.unchecked(r));
      }
    }
  }

  static void require_system(const poly_sys& p, integer unknowns, const char* what) {
    for (const poly& pi : p)
      if (generic_polynomials::number_of_unknowns(pi) > unknowns) throw constraint_error(what);
  }
  static void require_form(const product_form& f, integer n) {
    if (f.dimension() != n)
      throw constraint_error("product form of another dimension than the start system");
  }
  static void require_constants(const vector& a, integer n) {
    if (a.first() != 1 || a.last() != n) throw constraint_error("constants not indexed 1..n");
  }
  static void require_systems(const poly_sys& p, const poly_sys& q, natural k) {
    if (p.first() != 1) throw constraint_error("system not indexed from 1");
    if (q.first() != p.first() || q.last() != p.last())
      throw constraint_error("start and target systems of different ranges");
    if (k < 0) throw constraint_error("a negative power");
    require_system(p, p.last(), "target polynomial in more than n unknowns");
    require_system(q, p.last(), "start polynomial in more than n unknowns");
  }

  // The artificial kind from its homotopy polynomials, installed last; on
  // the linear-product road when form is the product form of q; without
  // the forms of the homotopy polynomials (polys unused) when paths_only.
  void install_artificial(const poly_sys& p, const poly_sys& q, natural k, poly_sys polys,
                          const vector& gamma, const vector& beta, bool linear,
                          product_form* form = nullptr, bool paths_only = false) {
    auto h = std::make_unique<homdata>();
    h->kind = homotopy_kind::artificial_parameter;
    h->n = p.last();
    h->n_unknowns = h->n + 1;
    h->system = p;
    h->start = q;
    h->paths_only = paths_only;
    if (!h->paths_only) {
      h->homotopy_polys = std::move(polys);
      h->values = generic_system_blocks::values_block(h->homotopy_polys);
      split_jacobian(*h, h->n + 1);
    }
    h->start_values = generic_system_blocks::values_block(h->start);
    h->target_values = generic_system_blocks::values_block(h->system);
    h->start_jacobian = generic_system_blocks::jacobian_block(h->start, h->n);
    h->target_jacobian = generic_system_blocks::jacobian_block(h->system, h->n);
    h->power = k;
    h->gamma = gamma;
    h->beta = beta;
    h->linear = linear;
    h->point = vector(1, h->n_unknowns);
    h->column = vector(1, h->n);
    if constexpr (has_road)
      if (form)
        h->road =
            std::make_unique<linear_product_homotopy::road>(p, std::move(*form), k, gamma, beta);
    hom_ = std::move(h);
  }

  static vector ones(integer n) { return constant(n, one()); }
  static vector constant(integer n, const C& a) {
    vector v(1, n);
    for (C& e : v) e = a;
    return v;
  }

  // mul(w, system) + mul(u, start), equation by equation.
  static poly_sys weighted_sum(const homdata& h, const vector& u, const vector& w) {
    poly_sys r = mul(w, h.system);
    generic_polynomial_systems::add(r, mul(u, h.start));
    return r;
  }
};

}  // namespace quellix::generic_homotopy

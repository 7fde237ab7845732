#pragma once
// Helpers of the tests of the witness sets: a symbol table of given names,
// systems and polynomials from text in those names, coefficients and
// coordinates looked up by name, and solution records.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/witness_sets.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "polynomials/standard_linear_poly_solvers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace witness_test {

using quellix::integer;
using quellix::natural;
using complex_number = quellix::standard_complex_numbers::complex_number;
using poly = quellix::standard_complex_polynomials::poly;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;
using solution = quellix::standard_complex_solutions::solution;
using solution_list = quellix::standard_complex_solutions::solution_list;
namespace st = quellix::symbol_table;
namespace scp = quellix::standard_complex_polynomials;
namespace sls = quellix::standard_complex_solutions::list_of_solutions;
namespace strings = quellix::standard_complex_poly_strings;

// The symbol table made anew with exactly these names.
inline void set_names(const std::vector<std::string>& names) {
  st::clear();
  st::init(static_cast<natural>(names.size()));
  for (const std::string& n : names) st::add(st::create(n));
}

// The names of the symbol table, in order.
inline std::vector<std::string> names() {
  std::vector<std::string> r;
  for (natural i = 1; i <= st::number(); ++i) {
    const st::symbol sb = st::get(i);
    r.emplace_back(sb.places.data(), static_cast<std::size_t>(st::length(sb)));
  }
  return r;
}

// A system of m polynomials in the given names (which become the table).
inline poly_sys system_in(const std::vector<std::string>& vars, natural m, std::string_view text) {
  set_names(vars);
  return strings::parse(m, static_cast<natural>(vars.size()), text);
}
inline poly poly_in(const std::vector<std::string>& vars, std::string_view text) {
  return system_in(vars, 1, text)(1);
}

// The place of a name in the table (0 when absent).
inline natural place(const std::string& name) { return st::get(st::create(name)); }

// The coefficient of the monomial with the given powers of named unknowns
// (the others 0), in n unknowns.
inline complex_number coefficient(const poly& p, natural n,
                                  const std::map<std::string, natural>& powers) {
  auto d = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
  for (const auto& [name, e] : powers) {
    const natural k = place(name);
    EXPECT_GE(k, 1) << name << " is not in the table";
    if (k >= 1) (*d)(k) = e;
  }
  return scp::coeff(p, d);
}

// The coefficient of the monomial of exponent vector e (1..e.size()).
inline complex_number coeff_at(const poly& p, const std::vector<natural>& e) {
  auto d = std::make_shared<quellix::standard_natural_vectors::vector>(
      1, static_cast<integer>(e.size()));
  for (std::size_t i = 0; i < e.size(); ++i) (*d)(static_cast<integer>(i + 1)) = e[i];
  return scp::coeff(p, d);
}

// The exponents of u(j) alone among n unknowns.
inline std::vector<natural> unit(natural n, natural j) {
  std::vector<natural> e(static_cast<std::size_t>(n), 0);
  e[static_cast<std::size_t>(j - 1)] = 1;
  return e;
}

// The coordinate of a solution named by the table.
inline complex_number coordinate(const solution& s, const std::string& name) {
  return s.v(place(name));
}

// The terms of p by the names of their unknowns ("x^2*zz1", "1" for the
// constant), whatever the places of the names in the table.
using named = std::map<std::string, std::pair<double, double>>;
inline named named_terms(const poly& p) {
  const std::vector<std::string> vars = names();
  named r;
  scp::walk_terms(p, [&](const scp::term& t) {
    std::map<std::string, natural> powers;
    if (t.dg)
      for (integer i = t.dg->first(); i <= t.dg->last(); ++i)
        if ((*t.dg)(i) != 0) powers[vars.at(static_cast<std::size_t>(i - 1))] = (*t.dg)(i);
    std::string key;
    for (const auto& [name, e] : powers)
      key += (key.empty() ? "" : "*") + name + (e == 1 ? "" : "^" + std::to_string(e));
    r[key.empty() ? "1" : key] = {t.cf.re, t.cf.im};
  });
  return r;
}

inline double modulus(const complex_number& c) { return std::hypot(c.re, c.im); }

inline bool same(const complex_number& a, const complex_number& b) {
  return a.re == b.re && a.im == b.im;
}

// The exponent vector of every term of p, in order.
inline std::vector<std::vector<natural>> exponents(const poly& p) {
  std::vector<std::vector<natural>> r;
  scp::walk_terms(p, [&](const scp::term& t) {
    std::vector<natural> e;
    if (t.dg)
      for (natural x : *t.dg) e.push_back(x);
    r.push_back(e);
  });
  return r;
}

// A record of dimension n with coordinates base + i (i = 1..n) and the
// given diagnostics.
inline solution record(integer n, double base, double err = 1.0E-12, double rco = 0.25,
                       double res = 1.0E-14) {
  solution s(n);
  s.t = {1.0, 0.5};
  s.m = 3;
  for (integer i = 1; i <= n; ++i) s.v(i) = {base + i, -(base + i)};
  s.err = err;
  s.rco = rco;
  s.res = res;
  return s;
}

// A new list of copies of the records.
inline solution_list list_of(const std::vector<solution>& ss) {
  solution_list first, last;
  for (const solution& s : ss) quellix::standard_complex_solutions::append(first, last, s);
  return first;
}

// The records of a list, in order (copies).
inline std::vector<solution> records(const solution_list& l) {
  std::vector<solution> r;
  for (const auto& item : items(l)) r.push_back(*item);
  return r;
}

// A witness set of dimension k of the system p in n unknowns: its embedded
// system and its witness points without their slack coordinates, found by
// solving the slices with the equations (linear) or alone.
struct sample_witness_set {
  poly_sys embedded;
  solution_list points;      // without the slack coordinates
  solution_list with_slack;  // the same points with them
  ~sample_witness_set() {
    quellix::standard_complex_solutions::deep_clear(points);
    quellix::standard_complex_solutions::deep_clear(with_slack);
  }
};

inline void make(sample_witness_set& w, const poly_sys& p, natural k, bool linear) {
  w.embedded = quellix::witness_sets::slice_and_embed(p, k);
  const integer big = static_cast<integer>(w.embedded.length());
  poly_sys lin = w.embedded;
  if (!linear)  // k = n: the slices with z = 0 alone
    for (integer i = 1; i <= k; ++i)
      lin(i) = quellix::extrinsic_diagonal_homotopies::create_poly(big, big - k + i);
  solution s(big);
  bool fail = true;
  quellix::standard_linear_poly_solvers::solve(lin, s, fail);
  ASSERT_FALSE(fail);
  w.points = list_of({quellix::witness_sets::remove_embedding(s, k)});
  w.with_slack = list_of({s});
}

}  // namespace witness_test

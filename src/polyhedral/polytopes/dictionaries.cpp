/*
 * Works linear programs step by step on a dictionary held in one matrix. primal_init or dual_init
 * builds the matrix and its labels; a caller can then repeat primal_update or dual_update, test
 * with primal_optimal or dual_optimal, and read off the value and the solutions. Both updates
 * choose a row and a column and hand them to pivot, the one place where entries and labels change
 * together. The labels must travel with their dictionary, because the solution functions use them
 * to tell which variable a row or column stands for.
 */
#include "polyhedral/polytopes/dictionaries.hpp"

#include <cmath>
#include <utility>

#include "numbers/errors.hpp"

namespace quellix::dictionaries {

namespace {

// v with the range first..last, storage kept when it has that length.
void shape(integer_vector& v, integer first, integer last) {
  if (v.first() != first || v.last() != last) v = integer_vector(first, last);
}

// The dictionary indexed from 0 in both directions and labels 1..m, 1..n.
void require_layout(const matrix& dic, const integer_vector& in_bas,
                    const integer_vector& out_bas) {
  // entries addresses the storage as i * (n + 1) + j and pivot swaps labels unchecked, so these
  // ranges must hold before either is used.
  require(dic.first_row() == 0 && dic.first_column() == 0,
          "a dictionary is indexed from 0 in rows and columns");
  require(in_bas.first() == 1 && in_bas.last() == dic.last_row(),
          "row labels are indexed 1..(last row of the dictionary)");
  require(out_bas.first() == 1 && out_bas.last() == dic.last_column(),
          "column labels are indexed 1..(last column of the dictionary)");
}

// Entry (i, j) of a dictionary indexed from 0, its rows n + 1 long.
struct entries {
  double* a;
  index w;
  double& operator()(index i, index j) const { return a[i * w + j]; }
};

entries entries_of(matrix& dic) { return {dic.data(), index{dic.last_column()} + 1}; }

// Pivot on (r, e): row r divided by the pivot, the other rows reduced with
// it, column e replaced by the negated quotients and the pivot by its
// inverse, and the labels of row r and column e exchanged.
void pivot(matrix& dic, integer_vector& in_bas, integer_vector& out_bas, index r, index e) {
  const entries d = entries_of(dic);
  const index m = dic.last_row(), n = dic.last_column();
  double* row_r = &d(r, 0);
  const double p = row_r[e];
  // Row r is divided first, since the other rows are reduced with its quotients; p and f keep the
  // old values of column e, which those steps still need.
  for (index j = 0; j <= n; ++j) row_r[j] = row_r[j] / p;
  for (index i = 0; i <= m; ++i) {
    if (i == r) continue;
    double* row_i = &d(i, 0);
    const double f = row_i[e];
    for (index j = 0; j <= n; ++j)
      if (j != e) row_i[j] = row_i[j] - f * row_r[j];
    row_i[e] = -(f / p);
  }
  // For maximise 3 x subject to 2 x <= 4, row 0 is (0, -3) and row 1 is (4, 2). The pivot on (1,
  // 1) gives row 0 = (6, 1.5) and row 1 = (2, 0.5), so x = 2 with value 6.
  row_r[e] = 1.0 / p;
  // After init_basis each label 1..n + m stands in exactly one of the two vectors; the swap keeps
  // it so, and the solution functions rely on that to fill their results.
  std::swap(in_bas.unchecked(r), out_bas.unchecked(e));
}

matrix create(const vector& c, const matrix& a, double sign) {
  require(a.first_row() == 1 || a.rows() == 0, "constraint rows are indexed from 1");
  matrix dic(0, a.last_row(), a.first_column(), a.last_column());
  for (integer j = c.first(); j <= c.last(); ++j) dic(0, j) = -c(j);
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j) dic(i, j) = sign * a(i, j);
  return dic;
}

void init(const vector& c, const matrix& a, matrix& dic, integer_vector& in_bas,
          integer_vector& out_bas, double sign) {
  dic = create(c, a, sign);
  // The labels need their ranges first: init_basis takes n from the last index of out_bas.
  shape(in_bas, 1, a.last_row());
  shape(out_bas, 1, a.last_column());
  init_basis(in_bas, out_bas);
}

}  // namespace

void init_basis(integer_vector& in_bas, integer_vector& out_bas) {
  // With 3 rows and 2 columns the slacks get the labels 3, 4, 5 and the decision variables 1, 2.
  for (integer i = in_bas.first(); i <= in_bas.last(); ++i) in_bas(i) = out_bas.last() + i;
  for (integer j = out_bas.first(); j <= out_bas.last(); ++j) out_bas(j) = j;
}

matrix init_primal_dictionary(const vector& c, const matrix& a) { return create(c, a, 1.0); }

matrix init_dual_dictionary(const vector& c, const matrix& a) { return create(c, a, -1.0); }

void primal_init(const vector& c, const matrix& a, matrix& dic, integer_vector& in_bas,
                 integer_vector& out_bas) {
  init(c, a, dic, in_bas, out_bas, 1.0);
}

void dual_init(const vector& c, const matrix& a, matrix& dic, integer_vector& in_bas,
               integer_vector& out_bas) {
  init(c, a, dic, in_bas, out_bas, -1.0);
}

void primal_update(matrix& dic, integer_vector& in_bas, integer_vector& out_bas, double eps,
                   bool& unbounded) {
  require_layout(dic, in_bas, out_bas);
  const entries d = entries_of(dic);
  const index m = dic.last_row(), n = dic.last_column();
  index e = 0;
  double smallest = 0.0;
  // An entry between -eps and 0 can still enter here although primal_optimal accepts it, so
  // testing optimality first avoids such pivots.
  for (index j = 1; j <= n; ++j)
    if (d(0, j) < smallest) {
      smallest = d(0, j);
      e = j;
    }
  unbounded = false;
  if (e == 0) return;
  index r = 0;
  double best = 0.0;
  for (index i = 1; i <= m; ++i) {
    const double a = d(i, e);
    if (!(std::abs(a) > eps)) continue;
    const double q = d(i, 0) / a;
    if (q > 0.0 && (r == 0 || q < best)) {
      r = i;
      best = q;
    }
  }
  if (r == 0) {
    unbounded = true;
    return;
  }
  pivot(dic, in_bas, out_bas, r, e);
}

void dual_update(matrix& dic, integer_vector& in_bas, integer_vector& out_bas, double eps,
                 bool& feasible) {
  require_layout(dic, in_bas, out_bas);
  const entries d = entries_of(dic);
  const index m = dic.last_row(), n = dic.last_column();
  index r = 0;
  double smallest = 0.0;
  for (index i = 1; i <= m; ++i)
    if (d(i, 0) < smallest) {
      smallest = d(i, 0);
      r = i;
    }
  feasible = true;
  if (r == 0) return;
  index e = 0;
  double best = 0.0;
  for (index j = 1; j <= n; ++j) {
    const double a = d(r, j);
    if (!(std::abs(a) > eps && a < 0.0)) continue;
    const double q = d(0, j) / a;
    if (e == 0 || q < best) {
      e = j;
      best = q;
    }
  }
  // The basic variable of row r equals a negative constant minus nonnegative variables times
  // coefficients that are, within eps, not negative, so no choice of them makes it nonnegative.
  if (e == 0) {
    feasible = false;
    return;
  }
  pivot(dic, in_bas, out_bas, r, e);
}

bool primal_optimal(const matrix& dic, double eps) {
  for (integer j = 1; j <= dic.last_column(); ++j) {
    const double a = dic(0, j);
    if (std::abs(a) > eps && a < 0.0) return false;
  }
  return true;
}

bool dual_optimal(const matrix& dic, double eps) {
  for (integer i = 1; i <= dic.last_row(); ++i) {
    const double a = dic(i, 0);
    if (std::abs(a) > eps && a < 0.0) return false;
  }
  return true;
}

double optimum(const matrix& dic) { return dic(0, 0); }

vector primal_solution(const matrix& dic, const integer_vector& in_bas,
                       const integer_vector& out_bas) {
  const integer n = dic.last_column();
  vector x(1, n);
  for (integer i = in_bas.first(); i <= in_bas.last(); ++i)
    if (in_bas(i) <= n) x(in_bas(i)) = dic(i, 0);
  for (integer j = out_bas.first(); j <= out_bas.last(); ++j)
    if (out_bas(j) <= n) x(out_bas(j)) = 0.0;
  return x;
}

vector dual_solution(const matrix& dic, const integer_vector& in_bas,
                     const integer_vector& out_bas) {
  const integer n = dic.last_column();
  vector y(1, dic.last_row());
  for (integer i = in_bas.first(); i <= in_bas.last(); ++i)
    if (in_bas(i) > n) y(in_bas(i) - n) = dic(i, 0);
  // A nonbasic slack takes its objective entry: in the example at the end of pivot, label 2 sits
  // in column 1, so y(1) = 1.5, and 4 times 1.5 is again 6.
  for (integer j = out_bas.first(); j <= out_bas.last(); ++j)
    if (out_bas(j) > n) y(out_bas(j) - n) = dic(0, j);
  return y;
}

}  // namespace quellix::dictionaries

/*
 * Factors square blocks of multiprecision complex matrices in place, solves with the factors,
 * estimates how near to singular a matrix is, and reduces rectangular blocks to echelon form.
 * lufac leaves the triangular factors in the matrix and the interchanges in the pivot vector;
 * lusolve and estco need that pair together, and lufco chains norm, factorisation and estimate in
 * one call. The routines that take dimensions check them first, which is what permits the
 * unchecked element access below. lufac and lusolve share one workspace per thread, while the
 * estimate and the echelon forms create their numbers as they go.
 */
#include "linear_algebra/multprec_complex_linear_solvers.hpp"

#include <cstdint>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/multprec_complex_numbers_io.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::multprec_complex_linear_solvers {

namespace {

namespace mc = multprec_complex_numbers;
namespace mf = multprec_floating_numbers;
using pivot_vector = standard_integer_vectors::vector;

void require_block(const matrix& a, index n, index m) {
  require(n >= 1 && m >= 1 && a.contains(1, 1) && n <= a.last_row() && m <= a.last_column(),
          "matrix smaller than its dimensions");
}
template <class V>
void require_entries(const V& v, index n, const char* what) {
  require(v.contains(1) && n <= v.last(), what);
}

// |re| + |im| as a new number.
mf::floating_number size(const complex_number& z) { return mc::absval(z); }
bool equals_zero(const mf::floating_number& x) { return mf::equal(x, 0.0); }
complex_number conj(const complex_number& z) { return mc::conjugate(z); }
complex_number one() { return mc::create(1); }

// The numbers of lufac and lusolve, kept from call to call so that, once
// they have the words of the operands, the factorisation and the solve
// allocate nothing.
struct lu_workspace {
  // largest_in_column leaves the pivot size in largest and uses size as scratch, so lufac must
  // read largest before the next search.
  floating_number size, largest;
  complex_number one = mc::create(1);
  // factor holds -1 / pivot during lufac and the negated solution entry during lusolve; product is
  // overwritten by each add_product.
  complex_number factor, product;
};

lu_workspace& lu_work() {
  // One workspace per thread lets concurrent calls on different threads run without locking. A
  // routine holding this reference must not call another one that uses the workspace, or its
  // factor would be overwritten.
  thread_local lu_workspace w;
  return w;
}

// y := y + x * b, the product formed in w.product.
void add_product(complex_number& y, const complex_number& x, const complex_number& b,
                 lu_workspace& w) {
  // mul works in place, so x is copied first and stays usable as the common factor of a whole
  // loop. Neither x nor b may be w.product itself.
  w.product = x;
  mc::mul(w.product, b);
  mc::add(y, w.product);
}

// The row of the first largest size among rows first..n of column c, its
// size left in w.largest.
index largest_in_column(const matrix& a, index first, index n, index c, lu_workspace& w) {
  index row = first;
  mc::absval(a.unchecked(first, c), w.largest);
  for (index i = first + 1; i <= n; ++i) {
    mc::absval(a.unchecked(i, c), w.size);
    // The strict comparison keeps the first of equal sizes: 3, 5, 5 gives the second row. Swapping
    // lets both numbers keep their storage, and the old maximum left in w.size is overwritten on
    // the next turn.
    if (w.size > w.largest) {
      row = i;
      std::swap(w.size, w.largest);
    }
  }
  return row;
}

// The row of the first largest size among rows first..n of column c, and
// that size.
index largest_in_column(const matrix& a, index first, index n, index c,
                        mf::floating_number& largest) {
  index row = first;
  largest = size(a.unchecked(first, c));
  for (index i = first + 1; i <= n; ++i) {
    mf::floating_number s = size(a.unchecked(i, c));
    if (s > largest) {
      row = i;
      largest = std::move(s);
    }
  }
  return row;
}

// z(i) := z(i) * (s + 0i) for every entry.
void scale_by(vector& z, const mf::floating_number& s) {
  const complex_number factor = mc::create(s);
  for (complex_number& x : z) mc::mul(x, factor);
}
// 1 / x for a size x.
mf::floating_number reciprocal(const mf::floating_number& x) {
  mf::floating_number r = mf::create(1);
  mf::div(r, x);
  return r;
}

// The estimate of 1 / (||A||_1 ||A^-1||_1) from the factors: the conjugate
// transposed system is solved with a right-hand side of entries of size 1
// chosen for local growth, then the system itself, the work vector z being
// rescaled whenever an entry outgrows its divisor; y collects the scalings.
mf::floating_number estimate(const matrix& a, index n, const pivot_vector& ipvt,
                             const mf::floating_number& anorm) {
  auto at = [&a](index i, index j) -> const complex_number& { return a.unchecked(i, j); };
  vector z(1, static_cast<integer>(n));
  for (complex_number& x : z) x = mc::create(0);
  auto zk = [&z](index k) -> complex_number& { return z.unchecked(k); };
  auto exchange = [&](index k) {
    const integer l = ipvt.unchecked(k);
    if (l != k) std::swap(zk(l), zk(k));
  };
  complex_number e = one();
  for (index k = 1; k <= n; ++k) {  // with the conjugate transpose of U
    const mf::floating_number akk = size(at(k, k));
    // e takes the direction of -z(k), so that e - z(k) grows. With e = 1 and z(k) = -2, csign
    // gives 1 and the difference is 3, where the opposite sign would give size 1. The test keeps
    // csign from dividing by a zero size.
    if (!equals_zero(size(zk(k)))) e = csign(e, -zk(k));
    {
      const mf::floating_number d = size(e - zk(k));
      // Scaling before the division keeps the quotient moderate: with akk = 2 and d = 8, s is 0.25
      // and the numerator shrinks to size 2. e is scaled together with z because both belong to
      // the same right-hand side. A zero diagonal entry makes s zero and clears both.
      if (d > akk) {
        const mf::floating_number s = akk / d;
        scale_by(z, s);
        e = mc::create(s) * e;
      }
    }
    complex_number wplus = e - zk(k);
    complex_number wminus = -(e + zk(k));
    mf::floating_number splus = size(wplus), sminus = size(wminus);
    if (!equals_zero(akk)) {
      const complex_number c = conj(at(k, k));
      mc::div(wplus, c);
      mc::div(wminus, c);
    } else {
      wplus = one();
      wminus = one();
    }
    // At k = n no later entries are left to compare growth on, so wplus is kept.
    if (k < n) {
      for (index j = k + 1; j <= n; ++j) {
        const complex_number ckj = conj(at(k, j));
        // The trial with wminus must read z(j) before the next line adds the wplus term to it.
        mf::add(sminus, size(zk(j) + wminus * ckj));
        mc::add(zk(j), wplus * ckj);
        mf::add(splus, size(zk(j)));
      }
      if (splus < sminus) {
        // z(j) already contains wplus * ckj, so adding the difference times ckj switches it to the
        // other choice. With z(j) = 10, ckj = 2, wplus = 1 and wminus = 3, it goes from 12 to 16,
        // which is 10 + 3 * 2.
        const complex_number t = wminus - wplus;
        wplus = wminus;
        for (index j = k + 1; j <= n; ++j) mc::add(zk(j), t * conj(at(k, j)));
      }
    }
    zk(k) = std::move(wplus);
  }
  scale_by(z, inverse_abs_sum(z));
  for (index k = n; k >= 1; --k) {  // with the conjugate transpose of L
    if (k < n) {
      complex_number t = mc::create(0);
      // The multipliers are stored negated, so the solve with L adds where the textbook form
      // subtracts.
      for (index j = k + 1; j <= n; ++j) mc::add(t, conj(at(j, k)) * zk(j));
      mc::add(zk(k), t);
    }
    if (size(zk(k)) > 1.0) scale_by(z, reciprocal(size(zk(k))));
    // The transposed solve undoes the interchanges in reverse, hence after the update of z(k); the
    // later solve with L exchanges before its update.
    exchange(k);
  }
  scale_by(z, inverse_abs_sum(z));
  // z has just been scaled to a sum of sizes of 1, so from here y records only the second solve.
  // If that solve would grow the sum to 50, the scalings multiply to 1/50, and with anorm = 2 the
  // result is 0.01.
  mf::floating_number y = mf::create(1);
  auto rescale = [&z, &y](const mf::floating_number& s) {
    scale_by(z, s);
    mf::mul(y, s);
  };
  for (index k = 1; k <= n; ++k) {  // with L
    const integer l = ipvt.unchecked(k);
    const complex_number t = zk(l);
    if (l != k) {
      zk(l) = zk(k);
      zk(k) = t;
    }
    if (k < n)
      for (index i = k + 1; i <= n; ++i) mc::add(zk(i), t * at(i, k));
    if (size(zk(k)) > 1.0) rescale(reciprocal(size(zk(k))));
  }
  rescale(inverse_abs_sum(z));
  for (index k = n; k >= 1; --k) {  // with U
    const mf::floating_number akk = size(at(k, k));
    {
      const mf::floating_number szk = size(zk(k));
      // With akk = 0 and a nonzero z(k) the scaling is 0, which makes y and so the final estimate
      // 0. z(k) is then set to 1, giving the closing sum a nonzero term.
      if (szk > akk) rescale(akk / szk);
    }
    if (!equals_zero(akk))
      mc::div(zk(k), at(k, k));
    else
      zk(k) = one();
    const complex_number t = -zk(k);
    for (index i = 1; i < k; ++i) mc::add(zk(i), t * at(i, k));
  }
  rescale(inverse_abs_sum(z));
  if (equals_zero(anorm)) return mf::create(0);
  return y / anorm;
}

// A new 1 or 0 whose parts have the given precision size.
complex_number sized(integer value, natural words) {
  complex_number c = mc::create(value);
  mf::set_size(c.re, words);
  mf::set_size(c.im, words);
  return c;
}

// The double-precision shadow of the traced reduction and its trace.
class shadow {
 public:
  shadow(text_files::file_type& file, const matrix& a, double tol, index n, index m)
      : file_(file), tol_(tol), s_(1, static_cast<integer>(n), 1, static_cast<integer>(m)) {
    // The entries are rounded once, before the reduction starts; afterwards the shadow follows its
    // own double-precision arithmetic and is never refreshed from a.
    for (index i = 1; i <= n; ++i)
      for (index j = 1; j <= m; ++j) at(i, j) = rounded(a.unchecked(cast(i), cast(j)));
  }
  standard_complex_numbers::complex_number& at(index i, index j) {
    return s_.unchecked(cast(i), cast(j));
  }
  void text(const char* s) { text_files::put(file_, s); }
  void line(const char* s) { text_files::put_line(file_, s); }
  void number(index k) { standard_integer_numbers_io::put(file_, cast(k)); }
  void new_line() { text_files::new_line(file_); }
  // label, the entry, a line end; the shadow label, the shadow, a line end;
  // then the check of the entry against its shadow.
  void show(const char* label, const complex_number& x, const char* shadow_label, index i,
            index j) {
    text(label);
    multprec_complex_numbers_io::put(file_, x);
    new_line();
    text(shadow_label);
    standard_complex_numbers_io::put(file_, at(i, j));
    new_line();
    check(x, at(i, j));
  }

 private:
  static integer cast(index i) { return static_cast<integer>(i); }
  static standard_complex_numbers::complex_number rounded(const complex_number& x) {
    return {mf::round(x.re), mf::round(x.im)};
  }
  void check(const complex_number& x, const standard_complex_numbers::complex_number& s) {
    const double d = standard_complex_numbers::absval(rounded(x) - s);
    // A difference is only reported. Neither number is corrected, so a deviation carries on into
    // the later steps.
    if (d > tol_) {
      text("INCONSISTENTIE : diff = ");
      standard_floating_numbers_io::put(file_, d);
      new_line();
    }
  }

  // Held by reference, so the file must outlive the shadow.
  text_files::file_type& file_;
  double tol_;
  generic_matrices::matrix<standard_complex_numbers::complex_number> s_;
};

// The row-echelon reduction of triangulate, traced against a shadow when
// one is given.
void echelon(matrix& a, double tol, natural words, index n, index m, shadow* trace) {
  auto x = [&a](index i, index j) -> complex_number& { return a.unchecked(i, j); };
  index r = 1, c = 1;
  while (r <= n && c <= m) {
    index pivot = 0;
    mf::floating_number largest = mf::create(0);
    for (index i = r; i <= n; ++i) {
      mf::floating_number s = size(x(i, c));
      // An entry must exceed both tol and every earlier candidate. Since largest starts at 0, a
      // zero entry is refused even for a negative tol, and pivot = 0 means that none qualified.
      if (s > tol && s > largest) {
        pivot = i;
        largest = std::move(s);
      }
    }
    if (trace) {
      trace->text("pivot index : ");
      trace->number(pivot);
      trace->new_line();
    }
    // Only the column advances, so row r is tried again in the next one. Entries within tol stay
    // in the matrix as they are and are not cleared.
    if (pivot == 0) {
      ++c;
      continue;
    }
    if (trace) trace->show("pivot element : ", x(pivot, c), "its shadow : ", pivot, c);
    if (pivot != r) {
      // Whole rows move, from column 1 on, because skipped columns may still hold small nonzero
      // entries belonging to their rows. The shadow makes the same exchange to stay aligned.
      for (index j = 1; j <= m; ++j) {
        std::swap(x(pivot, j), x(r, j));
        if (trace) std::swap(trace->at(pivot, j), trace->at(r, j));
      }
    }
    if (trace) {
      trace->text("Dividing row ");
      trace->number(r);
      trace->line(" :");
    }
    for (index j = c + 1; j <= m; ++j) {
      if (trace) {
        trace->show("before : ", x(r, j), "its shadow : ", r, j);
        trace->show("the divisor : ", x(r, c), "its shadow : ", r, c);
      }
      mc::div(x(r, j), x(r, c));
      if (trace) {
        standard_complex_numbers::div(trace->at(r, j), trace->at(r, c));
        trace->show("after : ", x(r, j), "its shadow element : ", r, j);
      }
    }
    // The pivot is replaced only now because it was the divisor of the whole row.
    x(r, c) = sized(1, words);
    if (trace) trace->at(r, c) = {1.0, 0.0};
    for (index i = r + 1; i <= n; ++i) {
      for (index j = c + 1; j <= m; ++j) {
        // x(i, c) is the multiplier for the entire row and so is cleared only after the loop. With
        // row r = (1, 2) and row i = (3, 10), the entry becomes 10 - 3 * 2 = 4, and then the 3
        // becomes 0.
        mc::sub(x(i, j), x(i, c) * x(r, j));
        if (trace)
          standard_complex_numbers::sub(trace->at(i, j), trace->at(i, c) * trace->at(r, j));
      }
      x(i, c) = sized(0, words);
      if (trace) trace->at(i, c) = {0.0, 0.0};
    }
    // All rows below r were updated, but only the next one is written.
    if (trace && r < n) {
      trace->text("Row ");
      trace->number(r + 1);
      trace->line(" after update : ");
      for (index j = 1; j <= m; ++j)
        trace->show("", x(r + 1, j), "its shadow element : ", r + 1, j);
    }
    ++r;
    ++c;
  }
}

}  // namespace

complex_number csign(const complex_number& z1, const complex_number& z2) {
  // For z1 = 3 + 4i and z2 = -2 this gives -2 * 7 / 2 = -7. z2 must not be zero, since its size is
  // the divisor.
  complex_number r = z2 * mc::create(mc::absval(z1));
  mc::div(r, mc::create(mc::absval(z2)));
  return r;
}

floating_number inverse_abs_sum(const vector& v) {
  floating_number sum = mf::create(0);
  for (const complex_number& x : v) mf::add(sum, mc::absval(x));
  // v needs a nonzero entry: an empty or all-zero vector leaves a sum of 0 to divide by.
  return reciprocal(sum);
}

void scale(matrix& a, vector& b) {
  require(a.rows() == 0 || (b.contains(a.first_row()) && b.contains(a.last_row())),
          "right-hand side without the rows of the matrix");
  for (index i = a.first_row(); i <= a.last_row(); ++i) {
    const integer r = static_cast<integer>(i);
    index at = a.first_column();
    floating_number largest = mf::create(0);
    for (index j = a.first_column(); j <= a.last_column(); ++j) {
      floating_number s = size(a.unchecked(r, j));
      if (s > largest) {
        largest = std::move(s);
        at = j;
      }
    }
    if (equals_zero(largest)) continue;
    // A copy is needed because the loop also divides the pivot entry itself, turning it into 1
    // midway. Row (2, -8, 4) with b = 16 becomes (-0.25, 1, -0.5) with b = -2.
    const complex_number p = a.unchecked(r, at);
    for (index j = a.first_column(); j <= a.last_column(); ++j) mc::div(a.unchecked(r, j), p);
    mc::div(b.unchecked(r), p);
  }
}

void lufac(matrix& a, integer n, standard_integer_vectors::vector& ipvt, integer& info) {
  require_block(a, n, n);
  require_entries(ipvt, n, "pivot vector too short");
  auto x = [&a](index i, index j) -> complex_number& { return a.unchecked(i, j); };
  lu_workspace& w = lu_work();
  info = 0;
  for (index k = 1; k < n; ++k) {
    const index l = largest_in_column(a, k, n, k, w);
    ipvt.unchecked(k) = static_cast<integer>(l);
    // In a zero column the search returns row k itself, so the recorded pivot means no
    // interchange, and the zeros below the diagonal serve as multipliers that change nothing when
    // solving.
    if (equals_zero(w.largest)) {
      info = static_cast<integer>(k);
      continue;
    }
    if (l != k) std::swap(x(l, k), x(k, k));
    // factor becomes -1 / pivot, so the updates can add. For the block (4, 8; 2, 5) it is -0.25,
    // the stored multiplier is -0.5, and the last entry becomes 5 + 8 * (-0.5) = 1.
    w.factor = w.one;
    mc::div(w.factor, x(k, k));
    mc::min(w.factor);
    for (index i = k + 1; i <= n; ++i) mc::mul(x(i, k), w.factor);
    for (index j = k + 1; j <= n; ++j) {
      // The exchange must precede the update that reads x(k, j). Columns left of k are not
      // exchanged, so earlier multipliers stay where their step put them, and lusolve has to
      // interleave the interchanges with its updates.
      if (l != k) std::swap(x(l, j), x(k, j));
      const complex_number& tj = x(k, j);
      for (index i = k + 1; i <= n; ++i) add_product(x(i, j), tj, x(i, k), w);
    }
  }
  ipvt.unchecked(n) = n;
  // The loop stops before n, so the last diagonal entry gets its zero test here.
  mc::absval(x(n, n), w.size);
  if (equals_zero(w.size)) info = n;
}

floating_number norm1(const matrix& a) {
  floating_number anorm = mf::create(0);
  for (integer j = a.first_column(); j <= a.last_column(); ++j) {
    floating_number sum = mf::create(0);
    // This sums the matrix's whole ranges, whereas lufco sums its leading block itself, as the
    // matrix may be larger than n-by-n.
    for (integer i = a.first_row(); i <= a.last_row(); ++i) mf::add(sum, size(a.unchecked(i, j)));
    if (sum > anorm) anorm = std::move(sum);
  }
  return anorm;
}

void estco(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt,
           const floating_number& anorm, floating_number& rcond) {
  require_block(a, n, n);
  require_entries(ipvt, n, "pivot vector too short");
  for (index k = 1; k <= n; ++k) {
    const integer l = ipvt.unchecked(k);
    // estimate indexes its work vector with these entries unchecked, so they are tested
    // beforehand.
    require(1 <= l && l <= n, "pivot entry outside its rows");
  }
  rcond = estimate(a, n, ipvt, anorm);
}

void lufco(matrix& a, integer n, standard_integer_vectors::vector& ipvt, floating_number& rcond) {
  require_block(a, n, n);
  // Only the length matters, as ipvt may start at any index: with first index 0, the pivot of step
  // 1 goes to ipvt(0). The work is done on a local vector over 1..n.
  require(ipvt.length() >= n, "pivot vector too short");
  floating_number anorm = mf::create(0);
  // The norm has to be taken before lufac overwrites the entries with the factors.
  for (index j = 1; j <= n; ++j) {
    floating_number sum = mf::create(0);
    for (index i = 1; i <= n; ++i) mf::add(sum, size(a.unchecked(i, j)));
    if (sum > anorm) anorm = std::move(sum);
  }
  pivot_vector pivots(1, n);
  integer info = 0;
  lufac(a, n, pivots, info);
  for (index k = 1; k <= n; ++k) ipvt.unchecked(ipvt.first() + k - 1) = pivots.unchecked(k);
  rcond = estimate(a, n, pivots, anorm);
}

void lusolve(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt, vector& b) {
  require_block(a, n, n);
  require_entries(ipvt, n, "pivot vector too short");
  require_entries(b, n, "right-hand side too short");
  for (index k = 1; k <= n; ++k) {
    const integer l = ipvt.unchecked(k);
    // Stricter than the test in estco: lufac picks its pivot row from k..n, so an entry below k
    // cannot come from it.
    require(k <= l && l <= n, "pivot entry outside its rows");
  }
  auto x = [&a](index i, index j) -> const complex_number& { return a.unchecked(i, j); };
  auto bk = [&b](index k) -> complex_number& { return b.unchecked(k); };
  lu_workspace& w = lu_work();
  for (index k = 1; k < n; ++k) {
    const integer l = ipvt.unchecked(k);
    if (l != k) std::swap(bk(l), bk(k));
    const complex_number& t = bk(k);
    // t refers to b(k) itself, which is safe to read throughout because the loop writes only
    // entries after k.
    for (index j = k + 1; j <= n; ++j) add_product(bk(j), t, x(j, k), w);
  }
  for (index k = n; k >= 1; --k) {
    // Continuing the factored block (4, 8; 2, 5) with b = (12, 7): the forward step gives 7 + 12 *
    // (-0.5) = 1, then x(2) = 1 / 1 = 1 and x(1) = (12 - 8) / 4 = 1. A zero diagonal entry is not
    // tested for before this division.
    mc::div(bk(k), x(k, k));
    w.factor = bk(k);
    mc::min(w.factor);
    for (index j = 1; j < k; ++j) add_product(bk(j), w.factor, x(j, k), w);
  }
}

void triangulate(matrix& a, double tol, natural size, integer n, integer m) {
  if (n < 1 || m < 1) return;
  require_block(a, n, m);
  echelon(a, tol, size, n, m, nullptr);
}

void triangulate(text_files::file_type& file, matrix& a, double tol, natural size, integer n,
                 integer m) {
  // Checked before the first line is written, so a refused call leaves no partial trace. Empty
  // dimensions still get the opening and closing lines.
  if (n >= 1 && m >= 1) require_block(a, n, m);
  text_files::put_line(file, "Starting triangulate");
  text_files::put(file, "#rows : ");
  standard_integer_numbers_io::put(file, n);
  text_files::put(file, "  #columns : ");
  standard_integer_numbers_io::put(file, m);
  text_files::new_line(file);
  if (n >= 1 && m >= 1) {
    // The same tol serves as the pivot threshold and as the limit for reporting differences from
    // the shadow.
    shadow trace(file, a, tol, n, m);
    echelon(a, tol, size, n, m, &trace);
  }
  text_files::put_line(file, "leaving triangulate");
}

void diagonalize(matrix& a, integer n, integer m) {
  if (n < 1 || m < 1) return;
  require_block(a, n, m);
  auto x = [&a](index i, index j) -> complex_number& { return a.unchecked(i, j); };
  index r = 1;
  for (index c = 1; r <= n && c <= m; ++c) {
    floating_number largest;
    const index pivot = largest_in_column(a, r, n, c, largest);
    if (equals_zero(largest)) continue;
    if (pivot != r)
      for (index j = 1; j <= m; ++j) std::swap(x(pivot, j), x(r, j));
    for (index j = c + 1; j <= m; ++j) mc::div(x(r, j), x(r, c));
    x(r, c) = one();
    auto eliminate = [&](index i) {
      // Starting at c + 1 is enough because row r is already zero left of c: pivot columns were
      // cleared and skipped ones were exactly zero from row r down.
      for (index j = c + 1; j <= m; ++j) mc::sub(x(i, j), x(i, c) * x(r, j));
    };
    for (index i = 1; i < r; ++i) eliminate(i);
    for (index i = r + 1; i <= n; ++i) eliminate(i);
    // Column c is cleared after all eliminations, since its entries are their multipliers.
    for (index i = 1; i <= n; ++i)
      if (i != r) x(i, c) = mc::create(0);
    ++r;
  }
}

}  // namespace quellix::multprec_complex_linear_solvers

/*
 * Finds roots of binomial systems x^A = c, where column k of the exponent matrix A holds the k-th
 * equation and row i belongs to the i-th variable. solve_body brings A to an upper triangular U =
 * M*A, enumerates the roots of y^U = c stage by stage, and maps them back by x = y^M, which fits
 * because (y^M)^A = y^(M*A). When there are fewer equations than variables, random values fix the
 * free coordinates. The public functions are thin forms of the helpers: a null file pointer means
 * silent work, an address a traced run.
 */
#include "polyhedral/binomials/standard_binomial_solvers.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "linear_algebra/exact_integer_elimination.hpp"
#include "linear_algebra/generic_integer_linear_solvers.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/binomials/standard_binomial_systems.hpp"
#include "polyhedral/binomials/standard_radial_solvers.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_floating_vectors_io.hpp"
#include "vectors/standard_integer_matrices_io.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::standard_binomial_solvers {

namespace {

namespace ex = exact_integer_elimination;
namespace gils = generic_integer_linear_solvers;
namespace cs = standard_complex_solutions;
namespace tf = text_files;
using standard_complex_numbers::complex_number;

// ---------------------------------------------------------------------------
// The Hermite step over the working integers W.

// The entries of u above each pivot reduced into 0 .. |pivot| - 1 by
// subtracting multiples of the pivot row, the same row operations applied
// to m; pivots are taken top down, so the columns already reduced stay so.
template <class W>
void reduce_above_pivots(generic_matrices::matrix<W>& m, generic_matrices::matrix<W>& u) {
  using D = gils::domain<W>;
  // Needs u in echelon form: the first nonzero entry of a row is taken as its pivot, and a zero
  // row ends the loop.
  for (integer i = u.first_row(); i <= u.last_row(); ++i) {
    integer c = u.first_column();
    while (c <= u.last_column() && D::is_zero(u.unchecked(i, c))) ++c;
    if (c > u.last_column()) break;  // the rows below are zero too
    const W& p = u.unchecked(i, c);
    for (integer k = u.first_row(); k < i; ++k) {
      // For an entry -7 and pivot 3, the remainder -1 is raised to 2, q is (-7 - 2) / 3 = -3 and
      // the entry becomes -7 + 9 = 2. With pivot -3, q is 3 and the entry is again 2.
      W rem = D::remainder(u.unchecked(k, c), p);
      if (D::less(rem, D::zero())) rem = D::plus(rem, D::magnitude(p));
      const W q = D::quotient(D::minus(u.unchecked(k, c), rem), p);
      if (D::is_zero(q)) continue;
      // Row i is zero left of c, so nothing is missed by starting there.
      for (integer j = c; j <= u.last_column(); ++j)
        u.unchecked(k, j) = D::minus(u.unchecked(k, j), D::times(q, u.unchecked(i, j)));
      // m has no known zeros, so its full rows take part. M*A = U holds only while both matrices
      // get the same operations.
      for (integer j = m.first_column(); j <= m.last_column(); ++j)
        m.unchecked(k, j) = D::minus(m.unchecked(k, j), D::times(q, m.unchecked(i, j)));
    }
  }
}

// ---------------------------------------------------------------------------
// Text of the reports.

void put_integer(file_type& file, std::int64_t k) {
  standard_integer_numbers_io::put(file, static_cast<integer>(k));
}

// ---------------------------------------------------------------------------
// The enumeration of the roots of y^U = c, depth first; with a file, every
// stage is traced.

class enumeration {
 public:
  // u and c are kept by reference and have to outlive the object. An object serves one run, since
  // the list is not reset.
  enumeration(file_type* file, const matrix& u, const vector& c)
      : file_(file), u_(u), c_(c), r_(1, u.last_row()) {}

  solution_list run() {
    try {
      stage(1);
    } catch (...) {
      // The roots made so far are still owned here; after a normal return they belong to the
      // caller.
      cs::deep_clear(first_);
      throw;
    }
    return first_;
  }

 private:
  // As U is zero below the diagonal, equation k involves y(1) to y(k) only. With the earlier ones
  // fixed, y(k) has |U(k,k)| values, and each is followed down to the last stage before the next
  // is tried. For U with rows (2 1) and (0 3) and c = (4, 16), y(1) is 2 or -2, then y(2)^3 is 8
  // or -8, which makes 2 * 3 = 6 roots.
  void stage(integer k) {
    if (file_ != nullptr) {
      tf::put(*file_, std::string(2 * static_cast<std::size_t>(k), ' '));
      tf::put(*file_, "At stage ");
      put_integer(*file_, k);
    }
    // All coordinates are set. A system of size 0 arrives here at once and yields one solution
    // without coordinates.
    if (k > u_.last_row()) {
      if (file_ != nullptr) {
        tf::put_line(*file_, "  storing new solution");
        standard_complex_vectors_io::put_line(*file_, r_);
      }
      // create copies r_, so later branches can overwrite it without touching the stored solution.
      cs::append(first_, last_, std::make_shared<solution>(create(r_)));
      return;
    }
    complex_number acc = standard_complex_ring::one;
    try {
      for (integer i = 1; i < k; ++i) {
        if (file_ != nullptr) {
          tf::put(*file_, "U(");
          put_integer(*file_, i);
          tf::put(*file_, ",");
          put_integer(*file_, k);
          tf::put(*file_, ") = ");
          put_integer(*file_, u_.unchecked(i, k));
          tf::put(*file_, "    v(");
          put_integer(*file_, i);
          tf::put(*file_, ") = ");
          standard_complex_numbers_io::put(*file_, r_.unchecked(i));
          tf::new_line(*file_);
        }
        standard_complex_numbers::mul(
            acc, standard_complex_numbers::power(r_.unchecked(i), u_.unchecked(i, k)));
        if (file_ != nullptr) {
          tf::put(*file_, "eva = ");
          standard_complex_numbers_io::put(*file_, acc);
          tf::new_line(*file_);
        }
      }
      const integer e = u_.unchecked(k, k);
      if (file_ != nullptr) {
        tf::put(*file_, " exponent is ");
        put_integer(*file_, e);
        tf::new_line(*file_);
      }
      // y(k) is missing from its own equation, so this branch ends without a solution.
      if (e == 0) return;
      if (e == INT32_MIN) throw constraint_error("an exponent without a negative in 32 bits");
      const natural d = e > 0 ? e : -e;
      // The equation is acc * y^e = c(k). For e = -2, acc = 1 and c(k) = 4 it reads y^-2 = 4, so
      // y^2 = 1/4, which is acc / c(k).
      const complex_number z = e > 0 ? c_.unchecked(k) / acc : acc / c_.unchecked(k);
      for (natural j = 0; j < d; ++j) {
        r_.unchecked(k) = standard_complex_numbers_polar::root(z, d, j);
        if (file_ != nullptr) {
          tf::put(*file_, " root #");
          put_integer(*file_, e > 0 ? std::int64_t{j} : -std::int64_t{j});
          tf::put(*file_, " : ");
          standard_complex_numbers_io::put(*file_, r_.unchecked(k));
          tf::new_line(*file_);
        }
        stage(k + 1);
      }
    } catch (...) {
      // Each enclosing stage catches and rethrows in turn, so the trace shows the deepest stage
      // first and stage 1 last.
      if (file_ != nullptr) {
        tf::put_line(*file_, "Exception raised in Enumerate_Roots");
        tf::put(*file_, "k = ");
        put_integer(*file_, k);
        tf::new_line(*file_);
        tf::put(*file_, "eva = ");
        standard_complex_numbers_io::put(*file_, acc);
        tf::new_line(*file_);
        tf::put_line(*file_, "v = ");
        standard_complex_vectors_io::put_line(*file_, r_);
      }
      throw;
    }
  }

  file_type* file_;
  const matrix& u_;
  const vector& c_;
  vector r_;  // the root being formed, stage by stage
  solution_list first_, last_;
};

// The product of the sizes of the diagonal entries u(1, 1) .. u(last,
// last), in decimal: exact up to 36 digits, else "about d.dE+k" from the
// sum of their logarithms.
std::string product_text(const matrix& u, integer last) {
  constexpr std::uint64_t base = 1'000'000'000;  // limbs of nine digits, lowest first
  constexpr std::size_t exact_limbs = 4;
  std::vector<std::uint64_t> limbs{1};
  double log10_sum = 0.0;
  for (integer k = 1; k <= last; ++k) {
    // Taken in 64 bits, because the size of INT32_MIN does not fit in 32. The entries must be
    // nonzero for the logarithm; the caller stops before a zero one.
    const auto e = static_cast<std::uint64_t>(std::llabs(u.unchecked(k, k)));
    log10_sum += std::log10(static_cast<double>(e));
    // Beyond four limbs the exact product is given up and only the logarithms go on.
    if (limbs.size() > exact_limbs) continue;
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs) {
      const std::uint64_t x = limb * e + carry;  // below 1e9 * 2^31 + 2^31
      limb = x % base;
      carry = x / base;
    }
    // The carry can reach about 2^31, more than one limb holds: 2147483645 is stored as 147483645
    // and then 2.
    while (carry > 0) {
      limbs.push_back(carry % base);
      carry /= base;
    }
  }
  if (limbs.size() > exact_limbs) {
    // The fraction of the sum gives the leading digits: for 40.3 they come from 10^0.3 = 1.995,
    // and the text is "about 2.0E+40".
    const double whole = std::floor(log10_sum);
    std::ostringstream text;
    text.precision(1);
    text << "about " << std::fixed << std::pow(10.0, log10_sum - whole) << "E+"
         << static_cast<long long>(whole);
    return text.str();
  }
  std::string text = std::to_string(limbs.back());
  // Lower limbs need their leading zeros: limbs 5 and 12, lowest first, read 12000000005.
  for (std::size_t j = limbs.size() - 1; j-- > 0;) {
    const std::string part = std::to_string(limbs[j]);
    text += std::string(9 - part.size(), '0') + part;
  }
  return text;
}

// The roots of y^U = c are counted before one is made: their coordinates
// must stay within max_root_coordinates (see the header). With a zero on
// the diagonal there are no roots, but the enumeration still makes the
// roots of the stages above it when it traces them: those are counted
// then. Returns whether the diagonal holds a zero.
bool require_enumerable(const matrix& u, bool tracing) {
  const std::int64_t n = u.last_row();
  if (n < 1) return false;
  const std::int64_t most = max_root_coordinates / n;
  std::int64_t count = 1;
  integer zero = 0;  // the first stage of exponent 0
  for (integer k = 1; k <= u.last_row() && zero == 0; ++k) {
    // Comparing with most / e avoids a product that could overflow. With most 100, count 40 and e
    // 3, 40 is above 33, so count becomes 101; it then stays there, as most / e is never above
    // 100.
    const std::int64_t e = std::llabs(u.unchecked(k, k));
    if (e == 0)
      zero = k;
    else
      count = count > most / e ? most + 1 : count * e;
  }
  // A zero on the diagonal excuses a large count in the silent form, which enumerates nothing
  // then.
  if (count <= most || (zero != 0 && !tracing)) return zero != 0;
  const std::string limit = "; at most " + std::to_string(most) + " roots of " + std::to_string(n) +
                            " coordinates are enumerated (" + std::to_string(max_root_coordinates) +
                            " coordinates)";
  if (zero == 0)
    throw constraint_error("the binomial system has " + product_text(u, u.last_row()) + " roots" +
                           limit);
  throw constraint_error(
      "the binomial system has no roots, but its equations above the zero "
      "exponent of equation " +
      std::to_string(zero) + " have " + product_text(u, zero - 1) + " roots" + limit);
}

void require_square_from_one(const matrix& u, const vector& c) {
  if (u.first_row() != 1 || u.first_column() != 1 || u.last_row() != u.last_column())
    throw constraint_error("matrix not square or not indexed from 1");
  if (c.first() != 1 || c.last() != u.last_row())
    throw constraint_error("coefficients without the range of the matrix");
}

solution_list upper_square(file_type* file, const matrix& u, const vector& c) {
  // Comes before the count, which reads the diagonal down to the last row and so relies on a
  // square matrix indexed from 1.
  require_square_from_one(u, c);
  const bool none = require_enumerable(u, file != nullptr);
  // A zero exponent gives no roots: the silent form makes none, the
  // reporting form traces the stages down to it.
  if (file == nullptr) return none ? solution_list() : enumeration(nullptr, u, c).run();
  tf::put_line(*file, "enumerating the roots...");
  try {
    return enumeration(file, u, c).run();
  } catch (...) {
    tf::put_line(*file, "Exception raised in Solve_Upper Square");
    tf::put_line(*file, "The upper triangular matrix U :");
    standard_integer_matrices_io::put(*file, u);
    tf::put_line(*file, "The coefficient vector c ");
    for (integer i = c.first(); i <= c.last(); ++i) {
      standard_complex_numbers_io::put(*file, c.unchecked(i));
      tf::put(*file, "  abs : ");
      standard_floating_numbers_io::put(*file,
                                        standard_complex_numbers_polar::radius(c.unchecked(i)));
      tf::new_line(*file);
    }
    throw;
  }
}

solution_list upper_general(file_type* file, const matrix& u, const vector& c, const vector& rv,
                            matrix& eu, vector& ec) {
  matrix eu_new = extend_to_square(u);
  vector ec_new = extend_with_vector(c, rv);
  if (file != nullptr) {
    tf::put_line(*file, "The extended upper triangular matrix U :");
    standard_integer_matrices_io::put(*file, eu_new);
    tf::put_line(*file, "The extended right hand side vector c :");
    standard_complex_vectors_io::put_line(*file, ec_new);
  }
  // Both outputs are set before the enumeration, so they are there even if it throws. If an
  // extension throws, they keep their old contents.
  eu = std::move(eu_new);
  ec = std::move(ec_new);
  return upper_square(file, eu, ec);
}

// A U with more rows than columns leaves the difference as free coordinates. Random values for
// them pick finitely many points from an infinite solution set; a square U gets an empty vector.
vector random_extension(const matrix& u) {
  return standard_random_vectors::random_complex_vector(1, u.last_row() - u.last_column());
}

void put_found(file_type& file, const solution_list& usols) {
  tf::put(file, "Found ");
  put_integer(file, generic_lists::length_of(usols));
  tf::put_line(file, " solutions.");
}

void solve_body(file_type* file, const matrix& a, const vector& c, integer& r, matrix& m, matrix& u,
                solution_list& usols, solution_list& xsols) {
  namespace rs = standard_radial_solvers;
  // Magnitudes and phases are solved apart. For x^2 = 9i the radius is 9 and the scaled
  // coefficient i: the roots of y^2 = i lie on the unit circle, and half of log10(9) gives the
  // magnitude 3 by which they are multiplied at the end.
  const rs::fvector mag = rs::radii(c);
  // The variable does not hide the namespace alias in cs::deep_clear below, because a name before
  // :: is looked up among namespaces and types only.
  const vector cs = rs::scale(c, mag);
  const rs::fvector logc = rs::log10(mag);
  hermite_normal_form(a, m, u);
  r = rank(u);
  if (file != nullptr) {
    tf::put_line(*file, "The Hermite Normal Form of A: M*A = U.");
    tf::put_line(*file, "-> the matrix A : ");
    standard_integer_matrices_io::put(*file, a);
    tf::put_line(*file, "-> the unimodular transformation M :");
    standard_integer_matrices_io::put(*file, m);
    tf::put_line(*file, "-> the upper triangular matrix U :");
    standard_integer_matrices_io::put(*file, u);
    tf::put_line(*file, "-> the product M*A : ");
    standard_integer_matrices_io::put(*file, m * a);
    tf::put(*file, "the rank of A (and U) : ");
    put_integer(*file, r);
    tf::new_line(*file);
  }
  const integer nq = a.last_column(), n = a.last_row();
  // r, m and u are already set for the caller, but usols and xsols stay as they were passed in.
  if (r != nq) {
    if (file != nullptr) put_found(*file, usols);
    return;
  }
  if (file != nullptr) tf::put_line(*file, "-> the system has full rank.");
  solution_list ys, xs;
  try {
    rs::fvector e;
    if (r == n) {
      ys = upper_square(file, u, cs);
      // The logarithms of the magnitudes go through U and then M like the roots themselves.
      // Exponents act on them as factors, not as powers that could overflow.
      e = rs::exp10(rs::multiply(m, rs::radial_upper_solve(u, logc)));
    } else {
      matrix eu;
      vector ec;
      ys = upper_general(file, u, c, random_extension(u), eu, ec);
    }
    xs = standard_binomial_systems::eval(m, ys);
    // As r equals nq here, this is the case r == n from above. The other path solved with the
    // unscaled c, needs no magnitudes and left e empty. ys is not scaled, so usols keeps the roots
    // on the unit circle.
    if (n == nq) {
      rs::multiply(xs, e);
      if (file != nullptr) {
        tf::put_line(*file, "the magnitude of the roots : ");
        standard_floating_vectors_io::put_line(*file, e);
        tf::new_line(*file);
      }
    }
  } catch (...) {
    cs::deep_clear(ys);
    cs::deep_clear(xs);
    throw;
  }
  // The caller's old lists are freed only now that the new ones are complete, so an exception
  // above leaves them intact.
  cs::deep_clear(usols);
  cs::deep_clear(xsols);
  usols = ys;
  xsols = xs;
  if (file != nullptr) put_found(*file, usols);
}

void solve_short(file_type* file, const matrix& a, const vector& c, integer& r, matrix& m,
                 matrix& u, solution_list& sols) {
  solution_list usols;
  solve_body(file, a, c, r, m, u, usols, sols);
  // The roots in y are not returned by this form, so they are freed here.
  cs::deep_clear(usols);
}

}  // namespace

// The columns of an upper triangular matrix are independent exactly when its diagonal has no zero,
// which is what solve_body needs to know. The count ends at the first zero, or at the last row
// when u has more columns than rows.
integer rank(const matrix& u) {
  for (integer i = u.first_column(); i <= u.last_column(); ++i)
    if (i > u.last_row() || u(i, i) == 0) return i - 1;
  return u.last_column();
}

// The sign is kept: a diagonal of 2 and -3 gives -6 for a system with 6 roots. An empty matrix
// gives 1.
integer degree(const matrix& u) {
  integer d = 1;
  for (integer i = u.first_column(); i <= u.last_column() && i <= u.last_row(); ++i)
    d = standard_integer_linear_solvers::arithmetic::times(d, u(i, i));
  return d;
}

// err, rco and res get starting values here, not measured ones.
solution create(const vector& r) {
  if (r.first() != 1 && !r.empty()) throw constraint_error("coordinates not indexed from 1");
  solution s(r.last());
  s.t = standard_complex_ring::zero;
  s.m = 1;
  s.v = r;
  s.err = 0.0;
  s.rco = 1.0;
  s.res = 0.0;
  return s;
}

void hermite_normal_form(const matrix& a, matrix& m, matrix& u) {
  // M is square in the rows of a, so a tall matrix can need far more room than a itself: 100000
  // rows and 1 column ask for 10^10 entries. With no more rows than columns M is no larger than a,
  // and no limit is applied.
  const std::int64_t rows = a.last_row() - a.first_row() + 1;
  const std::int64_t columns = a.last_column() - a.first_column() + 1;
  if (rows > columns && rows * rows > max_transform_entries)
    throw constraint_error("a matrix of " + std::to_string(rows) + " rows and " +
                           std::to_string(columns) +
                           " columns: its unimodular transform would have more entries than " +
                           "the limit " + std::to_string(max_transform_entries));
  // Each run starts from a again, so the body can serve more than one W. Both results are narrowed
  // before either output is assigned, so an exception up to there leaves m and u unchanged.
  ex::exactly([&]<class W>() {
    generic_matrices::matrix<W> w = ex::widen<W>(a);
    generic_matrices::matrix<W> t;
    gils::upper_triangulate(t, w);
    reduce_above_pivots(t, w);
    matrix m_new = ex::narrow(t);
    matrix u_new = ex::narrow(w);
    m = std::move(m_new);
    u = std::move(u_new);
  });
}

solution_list solve_upper_square(const matrix& u, const vector& c) {
  return upper_square(nullptr, u, c);
}
solution_list solve_upper_square(file_type& file, const matrix& u, const vector& c) {
  return upper_square(&file, u, c);
}

// The added columns are unit columns, so each added equation reads y(k) = its right-hand side and
// the number of roots stays the same. A single column (2, 0) becomes the rows (2 0) and (0 1).
matrix extend_to_square(const matrix& u) {
  if (u.first_row() != 1 || u.first_column() != 1 || u.last_column() > u.last_row())
    throw constraint_error("matrix not indexed from 1 or with more columns than rows");
  const integer n = u.last_row(), r = u.last_column();
  matrix e(1, n, 1, n);
  for (integer i = 1; i <= n; ++i) {
    for (integer j = 1; j <= r; ++j) e.unchecked(i, j) = u.unchecked(i, j);
    for (integer j = r + 1; j <= n; ++j) e.unchecked(i, j) = i == j ? 1 : 0;
  }
  return e;
}

vector extend_with_vector(const vector& c, const vector& v) {
  // Added in 64 bits so that the test itself cannot overflow. The entries of v follow those of c
  // whatever index v starts from: c on 1..2 and v on 5..6 give e on 1..4, with v(5) at 3.
  const std::int64_t last = std::int64_t{c.last()} + v.length();
  if (last > INT32_MAX) throw constraint_error("extended vector beyond the 32-bit indices");
  vector e(c.first(), static_cast<integer>(last));
  for (integer i = c.first(); i <= c.last(); ++i) e.unchecked(i) = c.unchecked(i);
  std::int64_t k = std::int64_t{c.last()};
  for (integer i = v.first(); i <= v.last(); ++i) e.unchecked(++k) = v.unchecked(i);
  return e;
}

// A non-const vector passed for rv selects this form and is overwritten with new random values. A
// const one selects the form below, which uses it as given and so can repeat an earlier choice.
solution_list solve_upper_general(const matrix& u, const vector& c, vector& rv, matrix& eu,
                                  vector& ec) {
  rv = random_extension(u);
  return upper_general(nullptr, u, c, rv, eu, ec);
}
solution_list solve_upper_general(const matrix& u, const vector& c, const vector& rv, matrix& eu,
                                  vector& ec) {
  return upper_general(nullptr, u, c, rv, eu, ec);
}
solution_list solve_upper_general(file_type& file, const matrix& u, const vector& c, vector& rv,
                                  matrix& eu, vector& ec) {
  rv = random_extension(u);
  return upper_general(&file, u, c, rv, eu, ec);
}
solution_list solve_upper_general(file_type& file, const matrix& u, const vector& c,
                                  const vector& rv, matrix& eu, vector& ec) {
  return upper_general(&file, u, c, rv, eu, ec);
}

void solve(const matrix& a, const vector& c, integer& r, matrix& m, matrix& u, solution_list& usols,
           solution_list& xsols) {
  solve_body(nullptr, a, c, r, m, u, usols, xsols);
}
void solve(file_type& file, const matrix& a, const vector& c, integer& r, matrix& m, matrix& u,
           solution_list& usols, solution_list& xsols) {
  solve_body(&file, a, c, r, m, u, usols, xsols);
}
// Same work as the longer form, but only the roots in x come back.
void solve(const matrix& a, const vector& c, integer& r, matrix& m, matrix& u,
           solution_list& sols) {
  solve_short(nullptr, a, c, r, m, u, sols);
}
void solve(file_type& file, const matrix& a, const vector& c, integer& r, matrix& m, matrix& u,
           solution_list& sols) {
  solve_short(&file, a, c, r, m, u, sols);
}

namespace {

// Hands f the largest component, in absolute value, of the system evaluated at each solution, in
// list order.
template <class F>
void for_each_residual(const matrix& a, const vector& c, const solution_list& sols, F f) {
  for (auto& s : cs::records(sols))
    f(standard_complex_norms_equals::max_norm(standard_binomial_systems::eval(a, c, s.v)));
}

}  // namespace

// An empty list gives 0; a single NaN residual makes the whole sum NaN.
double sum_residuals(const matrix& a, const vector& c, const solution_list& sols) {
  double sum = 0.0;
  for_each_residual(a, c, sols, [&](double r) { sum = sum + r; });
  return sum;
}

void write_residuals(file_type& file, const matrix& a, const vector& c, const solution_list& sols) {
  for_each_residual(a, c, sols, [&](double r) {
    standard_floating_numbers_io::put(file, r);
    tf::new_line(file);
  });
}

}  // namespace quellix::standard_binomial_solvers

/*
 * Fills the blocks of a deflation matrix A from the values of its children, which are either
 * matrices or orders that point into a remember table of Jacobian derivatives. The root child goes
 * to the upper left, with its product with B below and to the right; the other children are
 * multiplied by Bl or B and land in the rows beneath. The public functions come in pairs, with and
 * without a file, that differ only in the trace they hand to one shared internal function. Absent
 * blocks are skipped, not cleared, so A must hold zeros before the assembly starts.
 */
#include "newton/standard_deflation_matrices.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "newton/standard_deflation_products.hpp"
#include "numbers/standard_complex_numbers.hpp"

namespace quellix::standard_deflation_matrices {

using standard_complex_numbers::complex_number;
using standard_deflation_products::alternating;
using standard_deflation_products::multi_right;
using standard_deflation_products::offset_of_group;
using standard_deflation_products::permuted;
using standard_deflation_products::place;
using standard_deflation_products::right_with_b;
using standard_deflation_products::right_with_bl;
using standard_deflation_products::right_with_column;
using standard_deflation_traces::trace;

namespace {

const complex_number zero{0.0, 0.0};
// Fills the Bl slot of an assembly that places a root child only; at namespace scope it outlives
// each such assembly.
const vector no_multipliers;

// Lets the trace print the length of an absent table entry as 0 in place of following a null link.
natural entries_of(const standard_complex_vecmats::link_to_vecmat& v) {
  return v ? static_cast<natural>(v->length()) : 0;
}

// The place of the monomial a of degree j among the keys; degree 0 has the
// one place 1. A monomial the keys do not hold raises constraint_error.
natural place_of(const keys_table& keys, const naturals& a, integer j) {
  if (j == 0) return 1;
  const natural idx = monomial_hashing::search(keys, a);
  // The search answers 0 when it finds nothing, so a usable place is at least 1.
  if (idx == 0)
    throw constraint_error("the monomial keys do not hold a derivative of order " +
                           std::to_string(j));
  return idx;
}

// The choice also sets the width of a block: n columns for copy, one for bl, and B.last_column()
// for b.
enum class times { copy, bl, b };

// The blocks of the derivatives of order j, one per ordered tuple of j
// unknowns in 1..n, first index slowest, from at; the column after them.
integer higher(const place& at, times how, const vecmat& jrt_j, const keys_table& keys,
               const vector* Bl, const matrix* B, integer j, integer n) {
  auto& [t, A, r, first_column] = at;
  integer c = first_column;
  // a holds the exponents of the current tuple, not the tuple itself. For n = 2 and j = 2 the
  // tuples (1,1), (1,2), (2,1), (2,2) give the exponents 2 0, 1 1, 1 1, 0 2, so the one stored
  // mixed derivative is placed twice.
  naturals a(1, n);
  auto handle = [&] {
    const natural idx = place_of(keys, a, j);
    const link_to_matrix& M = jrt_j(idx);
    switch (how) {
      case times::copy:
        if (M) {
          t.line("assigning Jacobian ", a, " into row ", r, " and column ", c);
          for (integer row = M->first_row(); row <= M->last_row(); ++row)
            for (integer col = M->first_column(); col <= M->last_column(); ++col)
              A(r + row - 1, c + col - 1) = (*M)(row, col);
        }
        // The column moves on even if the matrix is absent; otherwise the later blocks would slide
        // into the wrong columns. The same holds for the two other cases.
        c += n;
        break;
      case times::bl:
        t.put("multiplying Jacobian matrix ", a, " with Bl into row = ", r, " and column = ", c,
              " ... ");
        if (M) {
          multiply(A, r, c, *M, *Bl);
          t.line(" done.");
        } else {
          t.line(" empty Jacobian.");
        }
        c += 1;
        break;
      case times::b:
        if (M) {
          t.line("multiplying JM ", a, "(ind = ", idx, ") with B in row = ", r,
                 " and column = ", c);
          multiply(A, r, c, *M, *B);
        }
        c += B->last_column();
        break;
    }
  };
  if (j == 0) {
    handle();
    return c;
  }
  // The lambda receives itself as an argument in order to recurse, as it cannot refer to its own
  // name. Each level picks one unknown, and left counts the picks still to be made.
  auto tuples = [&](auto& self, integer left) -> void {
    if (left == 0) {
      handle();
      return;
    }
    for (integer i = 1; i <= n; ++i) {
      a(i) = a(i) + 1;
      self(self, left - 1);
      // Undoing the increment gives the next unknown the same starting exponents; at the end a is
      // back at its initial value.
      a(i) = a(i) - 1;
    }
  };
  tuples(tuples, j);
  return c;
}

// One assembly of a deflation matrix from its children: the trace, the
// matrix A being filled, m, the group sizes nm, the keys and the remember
// table of the Jacobian derivatives, B and Bl (the root child reads no Bl).
struct assembly {
  // Apart from m the fields are references, so an assembly may not outlive the call whose
  // arguments it binds.
  trace& t;
  matrix& A;
  integer m;
  const naturals& nm;
  const keys_table& keys;
  const remember_table& jrt;
  const matrix& B;
  const vector& Bl;
};

// Writes the child twice, once as it is and once multiplied by B, the second block starting below
// and to the right of the first. A child given as a matrix is used directly; one given as an order
// is looked up in the remember table.
void root_child(const assembly& at, integer d0, const derivative_value& V) {
  const auto& [t, A, m, nm, keys, jrt, B, Bl] = at;
  if (!V.is_order()) {
    if (!V.value) throw constraint_error("the value of the root child is absent");
    const matrix& v = *V.value;
    t.line("Assign_Root_Child case(2), m = ", m, " v0'last(2) = ", v.last_column(),
           " B'last(1) = ", B.last_row(), " d0 = ", d0);
    for (integer i = v.first_row(); i <= v.last_row(); ++i)
      for (integer j = v.first_column(); j <= v.last_column(); ++j) A(i, j) = v(i, j);
    // The first row and column after the copy of v: if A starts at 1 and v is 3 by 2, the product
    // starts at row 4, column 3.
    const integer r0 = A.first_row() + v.last_row();
    const integer c0 = A.first_column() + v.last_column();
    // A plain product is possible only when the sizes fit. For v of 3 by 2 and B of 2 by 4 it
    // fills rows 4 to 6 and columns 3 to 6.
    if (v.last_column() == B.last_row()) {
      multiply(A, r0, c0, v, B);
      return;
    }
    // The columns of v now come in groups, so B is applied one column at a time and each of its
    // columns claims nm(g - 1) columns of A. With nm(g - 1) = 3 and a B of 2 columns, the parts
    // start at c0 and c0 + 3, and the whole stretch of 6 columns then goes through alternating.
    const integer g = d0 > 0 ? 1 : m;
    integer offset = 0;
    for (integer p = B.first_column(); p <= B.last_column(); ++p) {
      right_with_column({t, A, r0, c0 + offset}, m, g, p, nm, v, B);
      offset += nm(g - 1);
    }
    alternating(t, A, r0, c0, v.last_row(), B.last_column() * nm(g - 1), nm(g - 1));
    return;
  }
  const integer ind = V.order;
  natural rows = 0, cols = 0;
  standard_jacobian_trees::dimensions(jrt(ind), rows, cols);
  t.line("Dimensions ind = ", ind, "  nbcols = ", cols);
  // Without rows there is nothing to place. The return also keeps the dereference of jrt(ind)
  // below from being reached.
  if (rows <= 0) return;
  const vecmat& entry = *jrt(ind);
  integer c1 = A.first_column();
  // c1 is passed by reference and carries over from the copies to the products. For order 1 with 3
  // unknowns and 3 stored matrices, the copies take columns 1 to 9 and the products start at
  // column 10, below them.
  if (ind <= 1) {
    assign_from_jacobian_matrices(A, c1, entry, cols);
    assign_from_jacobian_matrices(A, rows + A.first_row(), c1, entry, B);
    return;
  }
  t.line("Higher 1 with row = ", A.first_row(), " and col = ", A.first_column());
  // Here the blocks follow the ordered tuples, not the stored matrices: order 2 with 3 unknowns
  // gives 9 blocks of 3 columns, so the products start at column 28 if the copies start at 1.
  c1 = higher({t, A, A.first_row(), c1}, times::copy, entry, keys, nullptr, nullptr, ind, cols);
  t.line("Higher 2 with row = ", rows + A.first_row(), " and col = ", c1);
  (void)higher({t, A, rows + A.first_row(), c1}, times::b, entry, keys, nullptr, &B, ind, cols);
}

// Places the derivatives of order ind in the rows below the first rows + 0 of A and moves c past
// what it wrote, ready for the next child. Of V0 only its presence counts: with a root child the
// factor is Bl, without one it is B.
void jacobian_child(const assembly& at, const derivative_value& V0, integer ind, integer& c) {
  const auto& [t, A, m, nm, keys, jrt, B, Bl] = at;
  natural rows = 0, cols = 0;
  standard_jacobian_trees::dimensions(jrt(ind), rows, cols);
  t.line(" nbrows = ", rows, " and nbcols = ", cols);
  // Leaves c where it was, so an order without rows takes up no columns, and guards the
  // dereference that follows.
  if (rows <= 0) return;
  const vecmat& entry = *jrt(ind);
  const integer count = static_cast<integer>(entry.length());
  if (ind >= 2) {
    if (!V0.present()) {
      t.line(" higher 1 with row = ", rows + 1, " and col = ", c);
      c = higher({t, A, rows + 1, c}, times::b, entry, keys, nullptr, &B, ind, cols);
    } else {
      t.line(" higher 2 with row = ", rows + 1, " and col = ", c);
      c = higher({t, A, rows + 1, c}, times::bl, entry, keys, &Bl, nullptr, ind, cols);
    }
    return;
  }
  const integer r = rows + A.first_row();
  if (!V0.present()) {
    t.line("Calling first lower ...");
    assign_lower_jacobian_matrices(A, r, c, entry, B);
    // The products with B lie side by side, one stretch of B.last_column() columns per stored
    // matrix, and are rearranged as a single block. This must wait until the last of them is
    // written.
    alternating(t, A, r, c, rows, count * B.last_column(), nm(m));
    // assign_lower_jacobian_matrices takes c by value, so the advance has to be made here; the
    // same goes for the other branch, where each matrix yields one column.
    c += count * B.last_column();
  } else {
    t.line("Calling second lower ...");
    assign_lower_jacobian_matrices(A, r, c, entry, Bl);
    c += count;
  }
}

// Turns a child of the wrong kind, or one without a value, into constraint_error before anything
// is dereferenced.
const matrix& matrix_of(const derivative_value& v) {
  if (v.is_order() || !v.value) throw constraint_error("a child value that is not a matrix");
  return *v.value;
}

// Multiplies the children from 1 on by B; a value at index 0 is ignored. Children given as an
// order are not accepted here and raise through matrix_of.
void children_without_root(trace& t, matrix& A, integer m, const naturals& nm,
                           const derivative_values& mats, const matrix& B) {
  for (integer i = 1; i <= mats.last(); ++i) {
    if (!mats(i).present()) continue;
    const matrix& V = matrix_of(mats(i));
    const integer r = V.last_row() + A.first_row();
    // The column comes from the index of the child and not from a running count, so an absent
    // child leaves its own columns as they were and does not move the others.
    const integer c = A.first_column() + offset_of_group(i, nm) * B.last_column();
    right_with_b({t, A, r, c}, m, i, nm, V, B);
    alternating(t, A, r, c, V.last_row(), B.last_column() * nm(i - 1), nm(m));
  }
}

// Places the root child first and then each present child from 1 on. A child is either an order,
// handled by jacobian_child, or a matrix, multiplied by Bl according to the derivative order of
// the whole assembly.
void children(const assembly& at, integer nq0, integer d0, integer order,
              const standard_natural_vecvecs::vecvec& ders, const derivative_values& mats) {
  const auto& [t, A, m, nm, keys, jrt, B, Bl] = at;
  if (mats(0).present()) root_child(at, d0, mats(0));
  // Starts at the first column again, not after the root child, because these children go into
  // lower rows. jacobian_child moves col by reference, so order children and matrix children of
  // higher order share one running position.
  integer col = A.first_column();
  for (integer i = 1; i <= mats.last(); ++i) {
    const derivative_value& child = mats(i);
    if (!child.present()) continue;
    if (child.is_order()) {
      t.put("  ind = ", child.order, "  jrt(ind)'length = ", entries_of(jrt(child.order)));
      jacobian_child(at, mats(0), child.order, col);
      continue;
    }
    const matrix& V = matrix_of(child);
    const integer r = V.last_row() + A.first_row();
    t.line(" child ", i, " is AA :", " AA'last(1) = ", V.last_row(),
           " AA'last(2) = ", V.last_column(), " row = ", r, " col = ", col);
    // For a first-order assembly the group offset alone decides the column, so col is neither read
    // nor moved.
    if (order == 1) {
      t.line("One_Right_Multiply with Bl in Assign_Children", " with m = ", m, "...");
      right_with_bl({t, A, r, A.first_column() + offset_of_group(i, nm)}, m, i, nm, V, Bl);
      continue;
    }
    t.put("Multi_Right_Multiply with Bl in Assign_Children", " with m = ", m, " type");
    if (const auto& d = ders(i)) {
      // The columns are reordered only for a derivative in more than one group while nm(1) exceeds
      // 1. The trace reports "mixed" from the derivative alone, so it may say so where no
      // reordering takes place.
      const bool mixed = nm(1) > 1 && is_mixed(*d);
      t.line(*d, is_mixed(*d) ? " mixed" : " pure");
      if (mixed) {
        // The reordered values are reached through W and V, a value of the tree, is left as it is.
        // nq0 serves no other purpose in this function.
        const link_to_matrix W = permuted(t, V, nq0, i, nm);
        multi_right({t, A, r, col}, m, i, order, *d, nm, *W, Bl);
      } else {
        multi_right({t, A, r, col}, m, i, order, *d, nm, V, Bl);
      }
    }
    // Reserves the square of the group size, 9 columns for nm(i - 1) = 3, also when ders(i) is
    // null and nothing was multiplied.
    col += nm(i - 1) * nm(i - 1);
  }
}

}  // namespace

// Multiplies nv(m) by one factor per derivative: nv(0) for each one in d(0) and nm(i) for each one
// in d(i). With nv(m) = 7, nv(0) = 3, nm(1) = 4 and d = (2, 1) this gives 7 * 3 * 3 * 4 = 252.
natural number_of_columns(const naturals& d, const naturals& nv, const naturals& nm, integer m) {
  std::int64_t result = nv(m);
  // The check follows each factor and not just the last, so the 64-bit product is always a value
  // within the 32-bit range times one more factor and cannot wrap unnoticed.
  auto times_checked = [&](std::int64_t factor) {
    result *= factor;
    if (result > std::numeric_limits<integer>::max() ||
        result < std::numeric_limits<integer>::min())
      throw constraint_error("the number of columns passes the 32-bit integers");
  };
  for (natural e = 0; e < d(0); ++e) times_checked(nv(0));
  for (integer i = 1; i <= d.last(); ++i)
    for (natural e = 0; e < d(i); ++e) times_checked(nm(i));
  return static_cast<natural>(result);
}

// The blocks that the assembling functions skip keep these zeros, which is why a matrix to be
// filled should start out from here.
matrix zero_matrix(integer rows, integer cols) {
  matrix a(1, rows, 1, cols);
  for (integer i = 1; i <= rows; ++i)
    for (integer j = 1; j <= cols; ++j) a(i, j) = zero;
  return a;
}

// Gives one product per level, B(i) times x(i). The range is that of B, so when B starts at 1 an
// entry x(0) is not read.
vecvec multiply(const vecmat& B, const vecvec& x) {
  vecvec r(B.first(), B.last());
  for (integer i = B.first(); i <= B.last(); ++i) {
    if (!B(i) || !x(i)) throw constraint_error("a level without its matrix or its multipliers");
    r(i) = std::make_shared<vector>(standard_complex_matrices::operator*(*B(i), *x(i)));
  }
  return r;
}

// Entry (1, 1) of the product lands at (r, c), and what stood in the block is overwritten, not
// added to. The inner sum runs to the last row of N, so M needs at least that many columns.
void multiply(matrix& A, integer r, integer c, const matrix& M, const matrix& N) {
  for (integer i = M.first_row(); i <= M.last_row(); ++i)
    for (integer j = N.first_column(); j <= N.last_column(); ++j) {
      complex_number s = zero;
      for (integer q = M.first_column(); q <= N.last_row(); ++q) s = s + M(i, q) * N(q, j);
      A(r + i - 1, c + j - 1) = s;
    }
}

// Reads JM as blocks of v.last() columns side by side and turns each block into one column. With 6
// columns and a v of length 3 there are two: columns 1 to 3 give column c, and columns 4 to 6 give
// c + 1.
void multiply(matrix& A, integer r, integer c, const matrix& JM, const vector& v) {
  // An empty v would otherwise lead to a division by zero in the next statement.
  if (v.last() < 1) return;
  const integer count = JM.last_column() / v.last();
  for (integer b = 0; b <= count - 1; ++b)
    for (integer i = JM.first_row(); i <= JM.last_row(); ++i) {
      complex_number s = zero;
      for (integer q = 1; q <= v.last(); ++q) s = s + JM(i, b * v.last() + q) * v(q);
      A(r + i - 1, c + b) = s;
    }
}

// Each result column gathers slices of count columns spaced Bl.last() apart. For count = 2 and a
// Bl of length 4, the first uses columns 1, 2, 5, 6 of JM and the second 3, 4, 7, 8, each against
// Bl(1) to Bl(4). The trace goes to the current output on each call.
void multiply(matrix& A, integer r, integer c, integer count, const matrix& JM, const vector& Bl) {
  trace t(&text_files::current_output());
  t.line(" JM'last(1) = ", JM.last_row(), " JM'last(2) = ", JM.last_column(),
         " Bl'last = ", Bl.last(), " m = ", count);
  for (integer col = 0; col <= count - 1; ++col) {
    t.line("doing column ", col + 1);
    for (integer i = JM.first_row(); i <= JM.last_row(); ++i) {
      integer offset = col * count, idx = Bl.first();
      complex_number s = zero;
      while (idx <= Bl.last()) {
        // This loop advances idx without testing it against the end, so the length of Bl has to be
        // a multiple of count.
        for (integer j = 1; j <= count; ++j) {
          t.line("  index = ", idx, "  offset = ", offset, "  j = ", j);
          s = s + JM(i, offset + j) * Bl(idx);
          ++idx;
        }
        offset += Bl.last();
      }
      A(r + i - 1, c + col) = s;
    }
  }
}

void alternating_permute(matrix& A, integer row, integer col, integer nbrows, integer nbcols,
                         integer nbvars) {
  trace t;
  alternating(t, A, row, col, nbrows, nbcols, nbvars);
}
void alternating_permute(file_type& file, matrix& A, integer row, integer col, integer nbrows,
                         integer nbcols, integer nbvars) {
  trace t(&file);
  alternating(t, A, row, col, nbrows, nbcols, nbvars);
}

link_to_matrix permute(const matrix& V, integer nbrows, integer k, const naturals& nm) {
  trace t;
  return permuted(t, V, nbrows, k, nm);
}
link_to_matrix permute(file_type& file, const matrix& V, integer nbrows, integer k,
                       const naturals& nm) {
  trace t(&file);
  return permuted(t, V, nbrows, k, nm);
}

// Mixed means that at least two entries are nonzero: (1, 1) is mixed, while (2, 0) and a vector of
// zeros are not.
bool is_mixed(const naturals& d) {
  integer count = 0;
  for (natural e : d)
    if (e != 0) ++count;
  return count > 1;
}

// Here c is the very column where the block starts. The functions one_right_multiply further down
// take the start of the whole row of groups and add the offset of group k themselves.
void one_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k,
                                  const naturals& nm, const matrix& JM, const vector& Bl) {
  trace t;
  right_with_bl({t, A, r, c}, m, k, nm, JM, Bl);
}
void one_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                  integer k, const naturals& nm, const matrix& JM,
                                  const vector& Bl) {
  trace t(&file);
  right_with_bl({t, A, r, c}, m, k, nm, JM, Bl);
}
// Uses column p of B alone, the building block with which root_child works through B column by
// column.
void one_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k, integer p,
                                  const naturals& nm, const matrix& JM, const matrix& B) {
  trace t;
  right_with_column({t, A, r, c}, m, k, p, nm, JM, B);
}
void one_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                  integer k, integer p, const naturals& nm, const matrix& JM,
                                  const matrix& B) {
  trace t(&file);
  right_with_column({t, A, r, c}, m, k, p, nm, JM, B);
}
void one_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k,
                                  const naturals& nm, const matrix& JM, const matrix& B) {
  trace t;
  right_with_b({t, A, r, c}, m, k, nm, JM, B);
}
void one_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                  integer k, const naturals& nm, const matrix& JM,
                                  const matrix& B) {
  trace t(&file);
  right_with_b({t, A, r, c}, m, k, nm, JM, B);
}

void one_right_multiply(matrix& A, integer m, integer r, integer c, integer k, const naturals& nm,
                        const matrix& JM, const vector& Bl) {
  trace t;
  right_with_bl({t, A, r, c + offset_of_group(k, nm)}, m, k, nm, JM, Bl);
}
void one_right_multiply(file_type& file, matrix& A, integer m, integer r, integer c, integer k,
                        const naturals& nm, const matrix& JM, const vector& Bl) {
  trace t(&file);
  right_with_bl({t, A, r, c + offset_of_group(k, nm)}, m, k, nm, JM, Bl);
}
void one_right_multiply(matrix& A, integer m, integer r, integer c, integer k, const naturals& nm,
                        const matrix& JM, const matrix& B) {
  trace t;
  // Each column of the offset widens to B.last_column() columns: an offset of 2 with a B of 3
  // columns shifts the block by 6.
  right_with_b({t, A, r, c + offset_of_group(k, nm) * B.last_column()}, m, k, nm, JM, B);
}
void one_right_multiply(file_type& file, matrix& A, integer m, integer r, integer c, integer k,
                        const naturals& nm, const matrix& JM, const matrix& B) {
  trace t(&file);
  right_with_b({t, A, r, c + offset_of_group(k, nm) * B.last_column()}, m, k, nm, JM, B);
}

// n is the order of the derivative and d its exponents per group. No group offset is added to c,
// so the caller has to keep track of the column, as children does with col.
void multi_right_multiply_deflation(matrix& A, integer m, integer r, integer c, integer k,
                                    integer n, const naturals& d, const naturals& nm,
                                    const matrix& JM, const vector& Bl) {
  trace t;
  multi_right({t, A, r, c}, m, k, n, d, nm, JM, Bl);
}
void multi_right_multiply_deflation(file_type& file, matrix& A, integer m, integer r, integer c,
                                    integer k, integer n, const naturals& d, const naturals& nm,
                                    const matrix& JM, const vector& Bl) {
  trace t(&file);
  multi_right({t, A, r, c}, m, k, n, d, nm, JM, Bl);
}

// The rows of the matrices are used unchanged as rows of A. A null matrix still takes up its
// stride, and c comes back as the column after the last block: two matrices with stride 3 from
// column 1 leave it at 7.
void assign_from_jacobian_matrices(matrix& A, integer& c, const vecmat& jm, integer stride) {
  for (const link_to_matrix& M : jm) {
    if (M)
      for (integer row = M->first_row(); row <= M->last_row(); ++row)
        for (integer col = M->first_column(); col <= M->last_column(); ++col)
          A(row, c + col - 1) = (*M)(row, col);
    c += stride;
  }
}

// As above, but each matrix is multiplied by B first, so the step is the width of B, and the
// blocks start at row r.
void assign_from_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jm,
                                   const matrix& B) {
  for (const link_to_matrix& M : jm) {
    if (M) multiply(A, r, c, *M, B);
    c += B.last_column();
  }
}

// Counts on matrices with as many columns as Bl has entries, so that each product is a single
// column; with more, a product could spill into the column of the next matrix.
void assign_lower_jacobian_matrices(matrix& A, integer r, integer c, const vecmat& jm,
                                    const vector& Bl) {
  for (const link_to_matrix& M : jm) {
    if (M) multiply(A, r, c, *M, Bl);
    c += 1;
  }
}

void assign_lower_jacobian_matrices(matrix& A, integer r, integer c, const vecmat& jm,
                                    const matrix& B) {
  // c is a local copy here, so the advance made through the reference does not reach the caller.
  assign_from_jacobian_matrices(A, r, c, jm, B);
}

// c goes in as the first column and comes back as the one after the last block. The copies need
// neither factor, which is why null is passed for Bl and B.
void assign_higher_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jrt_j,
                                     const keys_table& keys, integer j, integer n) {
  trace t;
  c = higher({t, A, r, c}, times::copy, jrt_j, keys, nullptr, nullptr, j, n);
}
void assign_higher_jacobian_matrices(file_type& file, matrix& A, integer r, integer& c,
                                     const vecmat& jrt_j, const keys_table& keys, integer j,
                                     integer n) {
  trace t(&file);
  c = higher({t, A, r, c}, times::copy, jrt_j, keys, nullptr, nullptr, j, n);
}
void assign_higher_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jrt_j,
                                     const keys_table& keys, const vector& Bl, integer j,
                                     integer n) {
  trace t;
  c = higher({t, A, r, c}, times::bl, jrt_j, keys, &Bl, nullptr, j, n);
}
void assign_higher_jacobian_matrices(file_type& file, matrix& A, integer r, integer& c,
                                     const vecmat& jrt_j, const keys_table& keys, const vector& Bl,
                                     integer j, integer n) {
  trace t(&file);
  c = higher({t, A, r, c}, times::bl, jrt_j, keys, &Bl, nullptr, j, n);
}
// The advance of c is n to the power j times the width of B: for n = 3, j = 2 and a B of 2 columns
// it is 18, where the version with Bl moves by 9.
void assign_higher_jacobian_matrices(matrix& A, integer r, integer& c, const vecmat& jrt_j,
                                     const keys_table& keys, const matrix& B, integer j,
                                     integer n) {
  trace t;
  c = higher({t, A, r, c}, times::b, jrt_j, keys, nullptr, &B, j, n);
}
void assign_higher_jacobian_matrices(file_type& file, matrix& A, integer r, integer& c,
                                     const vecmat& jrt_j, const keys_table& keys, const matrix& B,
                                     integer j, integer n) {
  trace t(&file);
  c = higher({t, A, r, c}, times::b, jrt_j, keys, nullptr, &B, j, n);
}

// d0 and nm affect the result only if V is a matrix whose columns do not match the rows of B, and
// the keys are consulted only for an order of 2 or more.
void assign_root_child(matrix& A, integer d0, integer m, const naturals& nm,
                       const derivative_value& V, const keys_table& keys, const remember_table& jrt,
                       const matrix& B) {
  trace t;
  root_child({t, A, m, nm, keys, jrt, B, no_multipliers}, d0, V);
}
void assign_root_child(file_type& file, matrix& A, integer d0, integer m, const naturals& nm,
                       const derivative_value& V, const keys_table& keys, const remember_table& jrt,
                       const matrix& B) {
  trace t(&file);
  root_child({t, A, m, nm, keys, jrt, B, no_multipliers}, d0, V);
}

void assign_jacobian_child(matrix& A, integer m, const naturals& nm, const derivative_value& V0,
                           const keys_table& keys, const remember_table& jrt, const matrix& B,
                           const vector& Bl, integer ind, integer& c) {
  trace t;
  jacobian_child({t, A, m, nm, keys, jrt, B, Bl}, V0, ind, c);
}
void assign_jacobian_child(file_type& file, matrix& A, integer m, const naturals& nm,
                           const derivative_value& V0, const keys_table& keys,
                           const remember_table& jrt, const matrix& B, const vector& Bl,
                           integer ind, integer& c) {
  trace t(&file);
  jacobian_child({t, A, m, nm, keys, jrt, B, Bl}, V0, ind, c);
}

// The version without a root child: it needs neither keys nor a remember table, because its
// children have to be matrices.
void assign_children(matrix& A, integer m, const naturals& nm, const derivative_values& mats,
                     const matrix& B) {
  trace t;
  children_without_root(t, A, m, nm, mats, B);
}
void assign_children(file_type& file, matrix& A, integer m, const naturals& nm,
                     const derivative_values& mats, const matrix& B) {
  trace t(&file);
  children_without_root(t, A, m, nm, mats, B);
}

void assign_children(matrix& A, integer nq0, integer d0, integer m, integer order,
                     const standard_natural_vecvecs::vecvec& ders, const naturals& nm,
                     const derivative_values& mats, const keys_table& keys,
                     const remember_table& jrt, const matrix& B, const vector& Bl) {
  trace t;
  children({t, A, m, nm, keys, jrt, B, Bl}, nq0, d0, order, ders, mats);
}
void assign_children(file_type& file, matrix& A, integer nq0, integer d0, integer m, integer order,
                     const standard_natural_vecvecs::vecvec& ders, const naturals& nm,
                     const derivative_values& mats, const keys_table& keys,
                     const remember_table& jrt, const matrix& B, const vector& Bl) {
  trace t(&file);
  children({t, A, m, nm, keys, jrt, B, Bl}, nq0, d0, order, ders, mats);
}

// Overwrites the end of the last row of A and leaves the rest of that row alone: with 7 columns
// and an h of length 3, the entries go to columns 5, 6 and 7. h is read from index 1, so its range
// has to start there.
void assign_scaling_coefficients(matrix& A, const vector& h) {
  const integer len = static_cast<integer>(h.length());
  for (integer j = 1; j <= len; ++j) A(A.last_row(), A.last_column() - len + j) = h(j);
}

}  // namespace quellix::standard_deflation_matrices

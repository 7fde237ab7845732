/*
 * Adds products of a matrix JM with a vector Bl, or with a matrix B, into the block of A that
 * starts at row r and column c. The columns of JM are read in consecutive blocks of nm(L) columns,
 * and each block is contracted with segment L of Bl or of a column of B. The sums for every L land
 * on the same entries of A, so what A held before stays part of the result. The product with B is
 * built column by column and then reordered by the same column permutation that permuted applies
 * to a copy of its matrix.
 */
#include "newton/standard_deflation_products.hpp"

#include <memory>

#include "numbers/standard_complex_numbers.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::standard_deflation_products {

using standard_complex_numbers::complex_number;

namespace {

const complex_number zero{0.0, 0.0};

void add_to(matrix& A, integer i, integer j, const complex_number& s) { A(i, j) = A(i, j) + s; }

}  // namespace

// Sums nm(0..k-2), so k = 1 gives 0 and k = 3 gives nm(0) + nm(1).
integer offset_of_group(integer k, const naturals& nm) {
  integer off = 0;
  for (integer g = 0; g <= k - 2; ++g) off += nm(g);
  return off;
}

// Gathers the columns of the block that lie nbvars apart: with nbcols = 6 and nbvars = 2 the new
// order is 1, 3, 5, 2, 4, 6.
void alternating(trace& t, matrix& A, integer row, integer col, integer nbrows, integer nbcols,
                 integer nbvars) {
  t.line("-> Alternating_Permute on A,", " A'last(1) = ", A.last_row(),
         " A'last(2) = ", A.last_column());
  t.line(" row = ", row, " col = ", col, " nbrows = ", nbrows, " nbcols = ", nbcols,
         " nbvars = ", nbvars);
  // With one variable the order would not change.
  if (nbvars <= 1 || nbrows <= 0 || nbcols <= 0) return;
  matrix T(1, nbrows, 1, nbcols);
  integer position = 0;
  for (integer i = 1; i <= nbvars; ++i)
    for (integer j = i; j <= nbcols; j += nbvars) {
      ++position;
      for (integer s = 1; s <= nbrows; ++s) {
        // A block reaching outside A ends the call here, before anything is written back, so A
        // keeps its old columns.
        if (row + s - 1 > A.last_row() || col + j - 1 > A.last_column()) return;
        T(s, position) = A(row + s - 1, col + j - 1);
      }
    }
  for (integer s = 1; s <= nbrows; ++s)
    for (integer j = 1; j <= nbcols; ++j) A(row + s - 1, col + j - 1) = T(s, j);
}

// Works on a copy, so V is unchanged. The rows permuted are the nbrows rows just below the first
// nbrows.
link_to_matrix permuted(trace& t, const matrix& V, integer nbrows, integer k, const naturals& nm) {
  auto W = std::make_shared<matrix>(V);
  const integer row = W->first_row() + nbrows;
  if (k == 1) {
    alternating(t, *W, row, W->first_column(), nbrows, nm(0) * nm(0) * nm(1), nm(1));
    return W;
  }
  integer col = W->first_column();
  // For k other than 1 the columns fall into nm(0) spans of nm(0) * nm(1), and no column leaves
  // its span.
  for (integer i = 1; i <= nm(0); ++i) {
    alternating(t, *W, row, col, nbrows, nm(0) * nm(1), nm(1));
    col += nm(0) * nm(1);
  }
  return W;
}

void right_with_bl(const place& at, integer m, integer k, const naturals& nm, const matrix& JM,
                   const vector& Bl) {
  const auto& [t, A, r, c] = at;
  t.line("-> executing One_Right_Multiply_Deflation on Bl, k = ", k, ", r = ", r, " and c = ", c);
  for (integer i = JM.first_row(); i <= JM.last_row(); ++i) {
    integer colofs = 0, blofs = 0;
    for (integer L = 0; L <= m - 1; ++L) {
      for (integer j = 1; j <= nm(k - 1); ++j) {
        complex_number s = zero;
        for (integer q = 1; q <= nm(L); ++q) s = s + JM(i, colofs + q) * Bl(blofs + q);
        add_to(A, r + i - 1, c + j - 1, s);
        // Moves on for every j, while blofs moves only with L: each j has its own columns of JM
        // but shares the segment of Bl. With nm(0) = 2, nm(1) = 3, m = 2 and k = 2, a row uses 3 *
        // 2 + 3 * 3 = 15 columns of JM and 5 entries of Bl.
        colofs += nm(L);
      }
      blofs += nm(L);
    }
  }
}

void right_with_column(const place& at, integer m, integer k, integer p, const naturals& nm,
                       const matrix& JM, const matrix& B) {
  const auto& [t, A, r, c] = at;
  t.line("-> executing One_Right_Multiply_Deflation on B, p = ", p, ", k = ", k, ", r = ", r,
         " and c = ", c);
  for (integer i = JM.first_row(); i <= JM.last_row(); ++i) {
    integer colofs = 0, blofs = 0;
    for (integer L = 0; L <= m - 1; ++L) {
      for (integer j = 1; j <= nm(k - 1); ++j) {
        complex_number s = zero;
        for (integer q = 1; q <= nm(L); ++q) {
          if (colofs + q > JM.last_column() || blofs + q > B.last_row()) return;
          s = s + JM(i, colofs + q) * B(blofs + q, p);
        }
        if (r + i - 1 > A.last_row() || c + j - 1 > A.last_column()) return;
        add_to(A, r + i - 1, c + j - 1, s);
        colofs += nm(L);
      }
      blofs += nm(L);
    }
  }
}

// The column-p form for every column of B from column c, with stride
// nm(k-1), then the permutation into the layout of a product with B.
void right_with_b(const place& at, integer m, integer k, const naturals& nm, const matrix& JM,
                  const matrix& B) {
  const auto& [t, A, r, c] = at;
  for (integer p = B.first_column(); p <= B.last_column(); ++p)
    right_with_column({t, A, r, c + (p - B.first_column()) * nm(k - 1)}, m, k, p, nm, JM, B);
  // Before this step j runs fastest within each p; afterwards p runs fastest within each j. The
  // column count passed takes the columns of B to start at 1.
  alternating(t, A, r, c, JM.last_row(), B.last_column() * nm(k - 1), nm(k - 1));
}

// Walks through the index tuples that d prescribes, d(g) indices from 1..nm(g) for each group g,
// and contracts one block of JM per tuple. The last index runs fastest, and the blocks of JM must
// be stored in that order: d = (1, 1) with nm = (2, 3) gives (1,1), (1,2), (1,3), (2,1), (2,2),
// (2,3).
void multi_right(const place& at, integer m, integer k, integer n, const naturals& d,
                 const naturals& nm, const matrix& JM, const vector& Bl) {
  const auto& [t, A, r, c] = at;
  const integer pivot = d(k) != 0 ? k + 1 : k;
  t.line("-> executing Multi_Right_Multiply_Deflation on Bl, k = ", k, ", r = ", r, " and c = ", c);
  t.line("   d = ", d, ", pivot = ", pivot, "  JM'last(2) = ", JM.last_column());
  naturals dd = d;
  // Holds the current tuple; n must cover the sum of d and be at least 2, as two entries are read
  // below.
  ranged_arrays::ranged_array<integer> place(1, n);
  for (integer i = JM.first_row(); i <= JM.last_row(); ++i) {
    integer JMoff = 0, Bloff = 0;
    const bool traced = i == 1;
    for (integer L = 0; L <= m - 1; ++L) {
      auto handle = [&] {
        const integer t1 = place(1), t2 = place(2);
        complex_number s = zero;
        for (integer q = 1; q <= nm(L); ++q) {
          if (traced)
            t.line(" j1 = ", t1, " j2 = ", t2, " j3 = ", q, " Bl_off = ", Bloff,
                   " JM_off = ", JMoff, " Bl_off + j3 = ", Bloff + q, " JM_off + j3 = ", JMoff + q);
          s = s + JM(i, JMoff + q) * Bl(Bloff + q);
        }
        // Row-major position of the pair: t1 = 2, t2 = 3 and nm(pivot - 1) = 4 give 6.
        const integer shift = (t1 - 1) * nm(pivot - 1) + t2 - 1;
        if (traced) t.line("block = ", L, "  A_offset = ", shift);
        if (r + i - 1 <= A.last_row() && c + shift <= A.last_column()) {
          add_to(A, r + i - 1, c + shift, s);
          JMoff += nm(L);
        }
      };
      integer filled = 0;
      auto visit = [&](auto& self, integer g) -> void {
        if (g > dd.last()) {
          handle();
        } else if (dd(g) == 0) {
          self(self, g + 1);
        } else {
          dd(g) = dd(g) - 1;
          ++filled;
          for (integer j = 1; j <= nm(g); ++j) {
            place(filled) = j;
            // Stays at g until dd(g) is used up, and only then passes to the next group.
            self(self, g);
          }
          --filled;
          // Restores the count, so that the other branches and the walk for the next L start from
          // the orders in d.
          dd(g) = dd(g) + 1;
        }
      };
      visit(visit, dd.first());
      Bloff += nm(L);
    }
  }
}

}  // namespace quellix::standard_deflation_products

/*
 * Turns samples on a grid into Newton divided differences, then expands, evaluates and checks the
 * resulting form. Both builders copy the samples and run step on the copy, which recurses to the
 * last variable and then combines whole sub-vectors through adjust_divided_differences. Expansion
 * and term-by-term evaluation share visit, which hands a coefficient and its index tuple to a
 * callback. The reporting functions and their silent twins meet in one helper taking a file
 * pointer, where null means no output. The error check walks the sample tree and evaluates the
 * form at the grid points.
 */
#include "components/standard_nvariate_interpolators.hpp"

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_nvariate_interpolators {

namespace tf = text_files;
namespace scp = standard_complex_polynomials;

namespace {

// Constness covers only the level g itself: the entry comes back writable, so nested levels can be
// changed in place through it.
nesvec& link(const nesvec& g, integer i) {
  const link_to_nesvec& l = g.w()(i);
  if (!l) throw constraint_error("a nested vector with a null entry");
  return *l;
}

const vector& nodes(const vecvec& x, integer k) {
  const auto& l = x(k);
  if (!l) throw constraint_error("no nodes for a variable");
  return *l;
}

void put_integer(tf::file_type& file, integer i) { standard_integer_numbers_io::put(file, i, 1); }

// The divided differences in place; square uses every level's own upper
// index, the triangle the degree e left for this level.
void step(nesvec& g, const vecvec& x, integer k, integer e, bool square) {
  const vector& xk = nodes(x, k);
  const integer top = square ? g.b() : e;
  if (g.n() == 1) {
    vector& v = g.v();
    // Entry i passes through f[x0, xi], f[x0, x1, xi] and so on, and each step needs v(j) already
    // final, so i must rise and j start at 0. Nodes 0, 1, 2 with values 0, 1, 4 become 0, 1, 1:
    // v(2) goes from 4 to (0-4)/(0-2) = 2, then to (1-2)/(1-2) = 1.
    for (integer i = 1; i <= top; ++i)
      for (integer j = 0; j < i; ++j) v(i) = (v(j) - v(i)) / (xk(j) - xk(i));
    return;
  }
  // The later variables are differenced first, inside each entry; in the triangle entry i leaves
  // them only the degree e - i.
  for (integer i = g.a(); i <= top; ++i) step(link(g, i), x, k + 1, e - i, square);
  // Now whole entries play the role that single numbers play at the last level. In the triangle
  // this also touches tuples of total degree above e, whose values stay unfinished; visit does not
  // read them.
  for (integer i = 1; i <= top; ++i)
    for (integer j = 0; j < i; ++j)
      adjust_divided_differences(xk(j) - xk(i), link(g, j), link(g, i));
}

link_to_nesvec divided_differences(natural n, natural d, const vecvec& x, const nesvec& y,
                                   bool square) {
  link_to_nesvec f = std::make_shared<nesvec>(n, 0, static_cast<integer>(d));
  // The differences overwrite this copy, so y keeps its samples for a later error check.
  standard_complex_nesvecs::copy(y, *f);
  step(*f, x, x.first(), y.b(), square);
  return f;
}

// The visit of the tuples of total degree <= f.b in the order of expand and
// eval0: leaf(c, acc) for every entry c, acc(k) its index for variable k.
template <class Leaf>
void visit(const nesvec& g, integer k, integer e, standard_natural_vectors::vector& acc,
           const Leaf& leaf) {
  // For two variables and degree 2 the tuples come as (2,0), (1,1), (1,0), (0,2), (0,1), (0,0). A
  // form built on the square is read the same way, so its entries of higher total degree are
  // skipped.
  for (integer i = e; i >= g.a(); --i) {
    acc(k) = static_cast<natural>(i);
    if (g.n() == 1) {
      leaf(g.v()(i), acc);
    } else {
      visit(link(g, i), k + 1, e - i, acc, leaf);
    }
  }
}

template <class Leaf>
void visit(const nesvec& f, const vecvec& x, const Leaf& leaf) {
  // One index vector serves the whole walk and is overwritten between calls, so a leaf must use it
  // at once. Its range comes from x, which therefore needs one entry for each level of f.
  standard_natural_vectors::vector acc(x.first(), x.last());
  visit(f, x.first(), f.b(), acc, leaf);
}

scp::degrees zeros(const vecvec& x) {
  return std::make_shared<standard_natural_vectors::vector>(1, x.last());
}

void put_factor(tf::file_type& file, integer j, integer m) {
  tf::put(file, "*(pt(");
  put_integer(file, j);
  tf::put(file, ")-x(");
  put_integer(file, j);
  tf::put(file, ")(");
  put_integer(file, m);
  tf::put(file, "))");
}

void put_coefficient(tf::file_type& file, const standard_natural_vectors::vector& acc) {
  tf::put(file, "f[");
  for (integer j = acc.first(); j <= acc.last(); ++j) {
    tf::put(file, " ");
    put_integer(file, static_cast<integer>(acc(j)));
  }
  tf::put(file, "]");
}

complex_number eval0(tf::file_type* file, const nesvec& f, const vecvec& x, const vector& a) {
  complex_number result{0.0, 0.0};
  visit(f, x, [&](const complex_number& c, const standard_natural_vectors::vector& acc) {
    if (file) {
      tf::put(*file, "+ ");
      put_coefficient(*file, acc);
    }
    complex_number term = c;
    for (integer j = acc.first(); j <= acc.last(); ++j) {
      const vector& xj = nodes(x, j);
      // Index i in variable j brings the factors of nodes 0..i-1, and none when i is 0, so node d
      // enters only through the differences.
      for (integer m = 0; m < static_cast<integer>(acc(j)); ++m) {
        term = term * (a(j) - xj(m));
        if (file) put_factor(*file, j, m);
      }
    }
    if (file) tf::new_line(*file);
    result = result + term;
  });
  return result;
}

// Horner's rule in one variable, written line by line when file is given.
complex_number nested(tf::file_type* file, const nesvec& f, const vecvec& x, const vector& a) {
  const integer j = x.first();
  const vector& xj = nodes(x, j);
  const vector& c = f.v();
  const integer d = f.b();
  standard_natural_vectors::vector acc(j, j);
  const auto put_entry = [&](integer i) {
    acc(j) = static_cast<natural>(i);
    put_coefficient(*file, acc);
  };
  complex_number r = c(d);
  if (file) {
    tf::put(*file, "+ ");
    // Each of these d - 1 brackets is closed after a coefficient with m > 0 below. Degree 2 starts
    // with one bracket before f[ 2], closed right after f[ 1].
    for (integer p = 1; p < d; ++p) tf::put(*file, "(");
    put_entry(d);
    if (d > 0) put_factor(*file, j, d - 1);
    tf::new_line(*file);
  }
  // With coefficients 0, 1, 1, nodes 0, 1 and a = 3, r starts at 1, becomes 1*(3-1)+1 = 3 and then
  // 3*(3-0)+0 = 9. Degree 0 skips the loop and returns c(0).
  for (integer m = d - 1; m >= 0; --m) {
    r = r * (a(j) - xj(m)) + c(m);
    if (file) {
      tf::put(*file, " +");
      put_entry(m);
      tf::put(*file, m > 0 ? ")" : " ");
      if (m > 0) put_factor(*file, j, m - 1);
      tf::new_line(*file);
    }
  }
  return r;
}

complex_number eval(tf::file_type* file, const nesvec& f, const vecvec& x, const vector& a) {
  return x.first() == x.last() && f.n() == 1 ? nested(file, f, x, a) : eval0(file, f, x, a);
}

void put_line(tf::file_type& file, const char* label, const complex_number& c) {
  tf::put(file, label);
  standard_complex_numbers_io::put(file, c);
  tf::new_line(file);
}

void walk(tf::file_type* file, const vecvec& x, const nesvec& g, const nesvec& f, integer k,
          vector& pt, double& maxerr) {
  if (file) {
    put_integer(*file, static_cast<integer>(g.n()));
    tf::put(*file, " ");
    put_integer(*file, g.a());
    tf::put(*file, " ");
    put_integer(*file, g.b());
    tf::new_line(*file);
  }
  const vector& xk = nodes(x, k);
  for (integer i = g.a(); i <= g.b(); ++i) {
    pt(k) = xk(i);
    if (g.n() > 1) {
      walk(file, x, link(g, i), f, k + 1, pt, maxerr);
      continue;
    }
    const complex_number& sample = g.v()(i);
    // The whole form is evaluated anew for each sample, without term output even in a reporting
    // run. A form built on the triangle is fitted only where the indices add up to at most its
    // degree, so other points of a square grid can show a real error.
    const complex_number v = eval0(nullptr, f, x, pt);
    const double err = standard_complex_numbers::absval(sample - v);
    if (file) {
      put_line(*file, "Sample : ", sample);
      put_line(*file, "Valued : ", v);
      tf::put(*file, "-> Difference between Sample and Valued : ");
      standard_floating_numbers_io::put(*file, err);
      tf::new_line(*file);
    }
    if (err > maxerr) maxerr = err;
  }
}

double fit(tf::file_type* file, const vecvec& x, const nesvec& y, const nesvec& f) {
  vector pt(x.first(), x.last());
  double maxerr = 0.0;
  walk(file, x, y, f, x.first(), pt, maxerr);
  if (file) {
    tf::put(*file, "The maximal error on the grid : ");
    standard_floating_numbers_io::put(*file, maxerr);
    tf::new_line(*file);
  }
  return maxerr;
}

}  // namespace

// f1 stays unchanged, since step uses it again for later entries. At each depth f2 must cover the
// range of f1.
void adjust_divided_differences(const complex_number& dx, const nesvec& f1, nesvec& f2) {
  if (f1.n() == 1) {
    const vector& v1 = f1.v();
    vector& v2 = f2.v();
    for (integer i = f1.a(); i <= f1.b(); ++i) v2(i) = (v1(i) - v2(i)) / dx;
    return;
  }
  for (integer i = f1.a(); i <= f1.b(); ++i)
    adjust_divided_differences(dx, link(f1, i), link(f2, i));
}

link_to_nesvec create(natural n, natural d, const vecvec& x, const nesvec& y) {
  return divided_differences(n, d, x, y, false);
}

link_to_nesvec create_on_square(natural n, natural d, const vecvec& x, const nesvec& y) {
  return divided_differences(n, d, x, y, true);
}

poly expand(const nesvec& f, const vecvec& x) {
  poly result;
  visit(f, x, [&](const complex_number& c, const standard_natural_vectors::vector& acc) {
    // Starts as the constant c and gains one linear factor per node below the index. Coefficients
    // 0, 1, 1 on nodes 0, 1 add up to x(x-1) + x + 0 = x^2.
    poly q = scp::create(scp::term{c, zeros(x)});
    for (integer j = acc.first(); j <= acc.last(); ++j) {
      const vector& xj = nodes(x, j);
      for (integer m = 0; m < static_cast<integer>(acc(j)); ++m) {
        scp::degrees dg = zeros(x);
        (*dg)(j) = 1;
        poly factor = scp::create(scp::term{complex_number{1.0, 0.0}, dg});
        scp::add(factor, scp::term{-xj(m), zeros(x)});
        scp::mul(q, factor);
      }
    }
    scp::add(result, q);
  });
  return result;
}

complex_number eval0(const nesvec& f, const vecvec& x, const vector& a) {
  return eval0(nullptr, f, x, a);
}

complex_number eval0(tf::file_type& file, const nesvec& f, const vecvec& x, const vector& a) {
  return eval0(&file, f, x, a);
}

complex_number eval(const nesvec& f, const vecvec& x, const vector& a) {
  return eval(nullptr, f, x, a);
}

complex_number eval(tf::file_type& file, const nesvec& f, const vecvec& x, const vector& a) {
  return eval(&file, f, x, a);
}

double eval_grid(tf::file_type& file, const vecvec& x, const nesvec& y, const nesvec& f) {
  return fit(&file, x, y, f);
}

double maximal_error(const vecvec& x, const nesvec& y, const nesvec& f) {
  return fit(nullptr, x, y, f);
}

}  // namespace quellix::standard_nvariate_interpolators

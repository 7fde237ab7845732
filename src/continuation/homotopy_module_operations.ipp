// The operations of a homotopy module, written once for the twins
// standard_homotopy and multprec_homotopy: each module's source includes
// this inside its own namespace, whose aliases (complex_number, vector,
// matrix, poly, poly_sys) choose the precision. Every operation passes
// through to the one generic_homotopy::homotopy the module holds.

namespace {

using homotopy = generic_homotopy::homotopy<complex_number>;

homotopy hom;

}  // namespace

void initialise() { hom.clear(); }

bool exists() { return hom.exists(); }

homotopy_kind kind() { return hom.kind(); }

poly_sys mul(const vector& a, const poly_sys& p) { return homotopy::mul(a, p); }
matrix mul(const matrix& a, const vector& v) { return homotopy::mul(a, v); }
poly linear_start_factor(natural n, natural k, const complex_number& a) {
  return homotopy::linear_start_factor(n, k, a);
}
poly linear_target_factor(natural n, natural k) { return homotopy::linear_target_factor(n, k); }
poly linear_target_factor(natural n, natural k, const complex_number& b) {
  return homotopy::linear_target_factor(n, k, b);
}
poly nonlinear_start_factor(natural n, natural k, const complex_number& a) {
  return homotopy::nonlinear_start_factor(n, k, a);
}
poly nonlinear_target_factor(natural n, natural k, const complex_number& b) {
  return homotopy::nonlinear_target_factor(n, k, b);
}
poly plus_one_unknown(const poly& p) { return homotopy::plus_one_unknown(p); }
poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const complex_number& a) {
  return homotopy::linear_homotopy(p, q, k, a);
}
poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const vector& a) {
  return homotopy::linear_homotopy(p, q, k, a);
}
poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const vector& a,
                         const vector& b) {
  return homotopy::linear_homotopy(p, q, k, a, b);
}
poly_sys nonlinear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const vector& a,
                            const vector& b) {
  return homotopy::nonlinear_homotopy(p, q, k, a, b);
}

void create(const poly_sys& p, const poly_sys& q, natural k, const complex_number& a) {
  hom.create(p, q, k, a);
}
void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a) {
  hom.create(p, q, k, a);
}
void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a, const vector& b,
            bool linear) {
  hom.create(p, q, k, a, b, linear);
}
void create(const poly_sys& p, integer i) { hom.create(p, i); }

void clear() { hom.clear(); }

const poly_sys& homotopy_system() { return hom.homotopy_system(); }

poly_sys eval(const complex_number& t) { return hom.eval(t); }
poly_sys diff(const complex_number& t) { return hom.diff(t); }

void eval(vector& y, const vector& x, const complex_number& t) { hom.eval(y, x, t); }
void diff(vector& y, const vector& x, const complex_number& t) { hom.diff(y, x, t); }
void diff(matrix& a, const vector& x, const complex_number& t) { hom.diff(a, x, t); }
void diff(vector& y, const vector& x, const complex_number& t, integer c) { hom.diff(y, x, t, c); }
void diff(matrix& a, const vector& x, const complex_number& t, integer c) { hom.diff(a, x, t, c); }

vector eval(const vector& x, const complex_number& t) {
  vector y(1, hom.dimension());
  eval(y, x, t);
  return y;
}
vector diff_t(const vector& x, const complex_number& t) {
  vector y(1, hom.dimension());
  diff(y, x, t);
  return y;
}
matrix diff_x(const vector& x, const complex_number& t) {
  const integer n = hom.dimension();
  matrix a(1, n, 1, n);
  diff(a, x, t);
  return a;
}
vector diff_column(const vector& x, const complex_number& t, integer c) {
  vector y(1, hom.dimension());
  diff(y, x, t, c);
  return y;
}
matrix diff_without_column(const vector& x, const complex_number& t, integer c) {
  const integer n = hom.dimension();
  matrix a(1, n, 1, n);
  diff(a, x, t, c);
  return a;
}

/*
 * Drives the factorization of one polynomial through grouping of witness points, certification,
 * interpolation and validation, and reports each stage with its time. The dialogue reads a
 * polynomial, normalises it and asks for the method; the driver_to_factor forms then meet in
 * drive, where a null file selects standard output. The stages must run in this order, because
 * grouping fills the line, the witness points, their multiplicities and the decomposition that
 * certification and interpolation read. The silent factor calls the same services without a report
 * and applies a stricter rule to the certificate. Both end in certified, which multiplies the
 * factors back and compares the product with the polynomial.
 */
#include "components/drivers_to_factor_polynomials.hpp"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "components/monodromy_partitions.hpp"
#include "components/multivariate_factorization.hpp"
#include "numbers/characters_and_numbers.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/integer_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_floating_vectors_io.hpp"
#include "vectors/standard_natural_vectors_io.hpp"

namespace quellix::drivers_to_factor_polynomials {

namespace tf = text_files;
namespace cwu = communications_with_user;
namespace mvf = multivariate_factorization;
namespace scp = standard_complex_polynomials;
namespace io = standard_complex_polynomials_io;
namespace tp = timing_package;
using double_vector = standard_floating_vectors::vector;

namespace {

// Applied by the silent factor alone; drive prints its certificate and continues whatever the
// value.
constexpr double certificate_tolerance = 1.0e-8;
// A relative bound: validated scales it by the largest coefficient of p, with 1 as the smallest
// scale.
constexpr double validation_tolerance = 1.0e-6;

void put(tf::file_type& file, integer k) { tf::put(file, std::to_string(k)); }

void put_number(tf::file_type& file, std::string_view label, double x) {
  tf::put(file, label);
  standard_floating_numbers_io::put(file, x, 3, 3, 3);
  tf::put_line(file, ".");
}

// The timing block of a stage between empty lines.
void put_times(tf::file_type& file, const tp::timing_widget& timer, std::string_view tag) {
  tf::new_line(file);
  tp::print_times(file, timer, tag);
  tf::new_line(file);
}

// Expects both vectors already filled by the grouping stage; drive makes them with entries 1..d, d
// being the degree of p.
void put_radii(tf::file_type& file, const double_vector& r, const double_vector& R) {
  tf::put(file, "r = ");
  standard_floating_vectors_io::put(file, r, 3);
  tf::new_line(file);
  tf::put(file, "R = ");
  standard_floating_vectors_io::put(file, R, 3);
  tf::new_line(file);
}

// The durations of the four stages and of the whole run.
void put_summary(tf::file_type& file, const tp::duration (&d)[5]) {
  // The labels follow the indices that drive uses in times: 0 grouping, 1 certification, 2
  // interpolation, 3 multiplication, 4 the whole run. A new stage needs its label, its index and
  // the array length changed together.
  static constexpr std::string_view labels[5] = {"User time for finding the factorization   : ",
                                                 "User time for linear traces certification : ",
                                                 "User time for interpolation at factors    : ",
                                                 "User time for multiplication validation   : ",
                                                 "Total elapsed user time for all stages    : "};
  for (int i = 0; i < 5; ++i) {
    tf::put(file, labels[i]);
    tp::print_hms(file, d[i]);
    tf::new_line(file);
  }
}

// The last line stays open so that the answer is typed behind the prompt; the caller reads it with
// ask_alternative.
void put_menu() {
  tf::file_type& out = tf::current_output();
  tf::new_line(out);
  tf::put_line(out, "MENU for factorization method : ");
  tf::put_line(out, "  1. using monodromy to group witness points;");
  tf::put_line(out, "  2. combinatorially exploiting linear traces.");
  tf::put(out, "Type 1 or 2 to choose : ");
}

// Whether the product of the factors meets p, whose own validation gave
// residual; the factors are normalised, so a p that is not is compared
// once more after normalisation.
bool certified(const poly& p, const poly_sys& factors, const natural_vector& mf, double residual) {
  // With p = 2x^2 - 2 and factors x - 1 and x + 1, the product is x^2 - 1 and the residual is 1,
  // far above the bound 2e-6. Dividing p by 2 gives x^2 - 1, and the second comparison leaves 0.
  if (validated(p, residual)) return true;
  const poly q = mvf::normalize(p);
  return validated(q, multiply_factors(q, factors, mf));
}

// Both drivers; file is null for the report on standard output.
bool drive(tf::file_type* file, bool output, bool monodromy, natural n, const poly& p,
           link_to_poly_sys& factors, double& validation) {
  // Set before any work, so that the early return for missing witness points leaves an infinite
  // validation, which no bound accepts.
  validation = std::numeric_limits<double>::infinity();
  tf::file_type& out = file != nullptr ? *file : tf::current_output();
  const natural d = static_cast<natural>(scp::degree(p));
  // Two timers run side by side: total spans the whole run, reports included, while timer is
  // restarted for each stage.
  tp::timing_widget total, timer;
  // Without monodromy nothing is stored in times[1], so the summary then shows its initial value
  // for the certification.
  tp::duration times[5] = {};
  tp::tstart(total);
  tp::tstart(timer);
  vector b(1, static_cast<integer>(n)), v(1, static_cast<integer>(n)), wp;
  natural_vector mw, mf;
  link_to_vecvec deco;
  link_to_poly_sys rdp;
  double_vector r(1, static_cast<integer>(d)), R(1, static_cast<integer>(d));
  bool fail = false;
  // The method and the presence of a file select one of four services. The output flag reaches the
  // monodromy service with a file and has no effect on the other three.
  if (monodromy && file != nullptr)
    mvf::factor(*file, output, p, n, d, deco, mf, b, v, wp, mw, rdp, r, R, fail);
  else if (monodromy)
    mvf::factor(p, n, d, deco, mf, b, v, wp, mw, rdp, r, R, fail);
  else if (file != nullptr)
    mvf::trace_factor(*file, p, n, d, deco, mf, b, v, wp, mw, rdp, r, R, fail);
  else
    mvf::trace_factor(p, n, d, deco, mf, b, v, wp, mw, rdp, r, R, fail);
  tp::tstop(timer);
  times[0] = tp::elapsed_user_time(timer);
  // Leaves before deco and rdp are used and before factors is assigned, so the caller's factors
  // stay as they were. No summary is written on this path.
  if (fail) {
    tf::put_line(out, "Failed to compute witness points.");
    return true;
  }
  // With a file, the timing block follows the radii; on standard output the grouping and the
  // witness points are listed here instead.
  put_radii(out, r, R);
  if (file != nullptr) {
    put_times(out, timer, "finding the factorization");
  } else {
    tf::put_line(out, "The factorization, with multiplicities : ");
    monodromy_partitions::write_factors(out, *deco, mw);
    tf::put_line(out, "The witness points : ");
    standard_complex_vectors_io::put_line(out, wp);
    tf::put(out, "with multiplicities : ");
    standard_natural_vectors_io::put(out, mw);
    tf::new_line(out);
  }
  // The certificate is for the reader of the report: it neither stops the run nor enters the
  // returned value.
  if (monodromy) {
    tp::tstart(timer);
    const double cert = file != nullptr ? mvf::certify(*file, p, b, v, wp, mw, *deco, mf, rdp)
                                        : mvf::certify(p, b, v, wp, mw, *deco, mf, rdp);
    tp::tstop(timer);
    times[1] = tp::elapsed_user_time(timer);
    put_number(out, "Maximal difference certificate : ", cert);
    if (file != nullptr) put_times(out, timer, "linear traces certification");
  }
  // Pushes out the report so far, so that the grouping can be read while interpolation is still
  // running.
  out.flush();
  tp::tstart(timer);
  // From here on the caller holds the factors, even when the run later returns true because their
  // product misses p.
  factors = file != nullptr ? mvf::interpolate(*file, p, b, v, wp, mw, *deco, mf, rdp)
                            : mvf::interpolate(p, b, v, wp, mw, *deco, mf, rdp);
  tp::tstop(timer);
  times[2] = tp::elapsed_user_time(timer);
  write_factors(out, *factors, mf);
  if (file != nullptr) put_times(out, timer, "interpolation of factors");
  tp::tstart(timer);
  const double residual = file != nullptr ? multiply_factors(*file, p, *factors, mf)
                                          : multiply_factors(p, *factors, mf);
  tp::tstop(timer);
  times[3] = tp::elapsed_user_time(timer);
  // This is the residual against p as given. When certified accepts the factors through the
  // normalised p, the validation can exceed the bound although the function returns false.
  validation = residual;
  put_number(out, "Validation by multiplied factors :", residual);
  if (file != nullptr) put_times(out, timer, "multiplication of factors");
  tp::tstop(total);
  times[4] = tp::elapsed_user_time(total);
  put_summary(out, times);
  // The result means failure, hence the negation.
  return !certified(p, *factors, mf, residual);
}

// Steps 1 to 5 of the dialogue: the polynomial read, shown, normalised and
// factored.
void read_and_factor(link_to_poly_sys& factors) {
  tf::file_type& out = tf::current_output();
  tf::new_line(out);
  tf::put_line(out, "Numerical Factorization of Complex Multivariate Polynomials");
  tf::new_line(out);
  tf::put(out, "Is the polynomial on file ? (y/n) ");
  integer n = 0;
  poly p;
  if (cwu::ask_yes_or_no() == 'y') {
    tf::new_line(out);
    tf::put_line(out, "Reading the name of the file for the polynomial...");
    tf::file_type infile;
    cwu::read_name_and_open_file(infile);
    // The number of unknowns stands before the polynomial in the file, and the symbol table is set
    // up for that number before any term is read.
    integer_io::get(infile, n);
    symbol_table::init(static_cast<natural>(n));
    io::get(infile, p);
  } else {
    tf::new_line(out);
    tf::put(out, "Give the number of variables : ");
    integer_io::get(tf::current_input(), n);
    symbol_table::init(static_cast<natural>(n));
    tf::put(out, "Give your polynomial : ");
    io::get(p);
    // Drops the rest of the typed line, so that the next question does not take leftover
    // characters as its answer.
    tf::skip_line();
  }
  tf::new_line(out);
  tf::put(out, "Your polynomial is ");
  io::put(out, p);
  tf::new_line(out);
  // The polynomial was shown above as entered; the stages get its normalised form. p is moved from
  // here and must not be used afterwards.
  factor(static_cast<natural>(n), mvf::normalize(std::move(p)), factors);
}

}  // namespace

void driver_to_factor_polynomial() {
  link_to_poly_sys factors;
  read_and_factor(factors);
}

void driver_to_factor_polynomial(const std::string& name) {
  link_to_poly_sys factors;
  read_and_factor(factors);
  // The pointer is null when no witness points were found. Factors whose product misses the
  // polynomial are still written, since the test is on the pointer and not on the outcome.
  if (factors) write_factors(name, *factors);
}

void factor(natural n, const poly& p, link_to_poly_sys& factors) {
  tf::file_type& out = tf::current_output();
  tf::new_line(out);
  tf::put(out, "Do you wish intermediate output on file ? (y/n) ");
  // Both branches discard the returned flag; a caller learns of missing witness points from
  // factors staying as it was.
  if (cwu::ask_yes_or_no() == 'n') {
    put_menu();
    const bool monodromy = cwu::ask_alternative("12") == '1';
    (void)driver_to_factor(monodromy, n, p, factors);
    return;
  }
  tf::new_line(out);
  tf::put_line(out, "Reading the name of the output file.");
  tf::file_type file;
  cwu::read_name_and_create_file(file);
  put_menu();
  const bool monodromy = cwu::ask_alternative("12") == '1';
  // The question is asked for monodromy alone, because drive passes output to no other method.
  bool output = false;
  if (monodromy) {
    tf::new_line(out);
    tf::put(out, "Do you wish intermediate output during continuation ? (y/n) ");
    output = cwu::ask_yes_or_no() == 'y';
  }
  tf::new_line(out);
  tf::put_line(out, "See the output file for results...");
  tf::new_line(out);
  (void)driver_to_factor(file, output, monodromy, n, p, factors);
}

bool driver_to_factor(bool monodromy, natural n, const poly& p, link_to_poly_sys& factors) {
  double residual = 0.0;
  return drive(nullptr, false, monodromy, n, p, factors, residual);
}

bool driver_to_factor(tf::file_type& file, bool output, bool monodromy, natural n, const poly& p,
                      link_to_poly_sys& factors) {
  double residual = 0.0;
  return drive(&file, output, monodromy, n, p, factors, residual);
}

bool driver_to_factor(tf::file_type& file, bool output, bool monodromy, natural n, const poly& p,
                      link_to_poly_sys& factors, double& residual) {
  return drive(&file, output, monodromy, n, p, factors, residual);
}

// The caller supplies b and v, whereas drive makes its own over 1..n. The radii r and R are needed
// for the call and dropped at the end.
void factor(bool monodromy, natural n, const poly& p, vector& b, vector& v, vector& wp,
            natural_vector& mw, natural_vector& mf, link_to_vecvec& deco, bool& fail,
            link_to_poly_sys& factors) {
  const natural d = static_cast<natural>(scp::degree(p));
  link_to_poly_sys rdp;
  double_vector r(1, static_cast<integer>(d)), R(1, static_cast<integer>(d));
  if (monodromy)
    mvf::factor(p, n, d, deco, mf, b, v, wp, mw, rdp, r, R, fail);
  else
    mvf::trace_factor(p, n, d, deco, mf, b, v, wp, mw, rdp, r, R, fail);
  if (fail) return;
  // The && keeps certify from running for the trace method. A certificate of 1e-7 fails here and
  // leaves factors untouched, while drive would print it and go on to interpolate.
  if (monodromy && mvf::certify(p, b, v, wp, mw, *deco, mf, rdp) > certificate_tolerance) {
    fail = true;
    return;
  }
  factors = mvf::interpolate(p, b, v, wp, mw, *deco, mf, rdp);
  fail = !certified(p, *factors, mf, multiply_factors(p, *factors, mf));
}

// For a largest coefficient of 500 the bound is 5e-4; for 0.01 it is 1e-6, because the scale does
// not fall below 1.
bool validated(const poly& p, double residual) {
  return residual <= validation_tolerance * std::max(1.0, maximal_coefficient_norm(p));
}

void write_factors(tf::file_type& file, const poly_sys& factors, const natural_vector& mf) {
  // The range of factors steers the loop, so mf must have an entry at each of its indices.
  for (integer i = factors.first(); i <= factors.last(); ++i) {
    tf::new_line(file);
    tf::put(file, "factor ");
    put(file, i);
    tf::put_line(file, " :");
    io::put_line(file, factors(i));
    tf::put(file, "with multiplicity = ");
    put(file, static_cast<integer>(mf(i)));
    tf::new_line(file);
  }
}

void write_factors(const std::string& name, const poly_sys& factors) {
  for (integer i = factors.first(); i <= factors.last(); ++i) {
    tf::file_type file;
    // With the name out, factor 2 goes to out_f2. Each file is closed before the next one is
    // created, so one is open at a time.
    tf::create(file, tf::file_mode::out_file,
               name + "_f" + characters_and_numbers::convert(static_cast<natural>(i)));
    tf::put(file, "1  ");
    put(file, scp::number_of_unknowns(factors(i)));
    io::put_line(file, factors(i));  // every term on a new line
    tf::close(file);
  }
}

double maximal_coefficient_norm(const poly& p) {
  double res = 0.0;
  for (const scp::term& t : scp::terms(p)) {
    const double a = standard_complex_numbers::absval(t.cf);
    if (a > res) res = a;
  }
  return res;
}

// For p = x^2 - 1 and factors x - 1 and x + 1.001 the difference is -0.001x + 0.001, so the result
// is 0.001.
double multiply_factors(const poly& p, const poly_sys& factors, const natural_vector& mf) {
  return maximal_coefficient_norm(p - mvf::multiply(factors, mf));
}

double multiply_factors(tf::file_type& file, const poly& p, const poly_sys& factors,
                        const natural_vector& mf) {
  // Product and difference are kept in variables because both are written; the figure returned is
  // computed as in the silent form.
  const poly q = mvf::multiply(factors, mf);
  const poly r = p - q;
  tf::put_line(file, "The original polynomial :");
  io::put_line(file, p);
  tf::put_line(file, "The multiplied factors :");
  io::put_line(file, q);
  tf::put_line(file, "The residual polynomial :");
  io::put_line(file, r);
  return maximal_coefficient_norm(r);
}

}  // namespace quellix::drivers_to_factor_polynomials

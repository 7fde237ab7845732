/*
 * Keeps a loaded polynomial system with its evaluation forms, and moves solutions from the slices
 * in that system to new ones. A system must be loaded with initialize or initialize_restricted
 * before sampling, and the refiner tuned, since the Newton steps and the acceptance test read
 * those settings. A sampling call turns the new slices into target rows, tracks a copy of the
 * start solutions onto them and corrects the end points with Newton's method; the one-point form
 * also tests the result and runs again if needed. Sampling leaves the loaded slices alone:
 * change_slices installs new ones. All of this shares one state, so loading or tuning affects
 * later calls.
 */
#include "components/sampling_machine.hpp"

#include <optional>
#include <string>
#include <utility>

#include "components/moving_slices_homotopy.hpp"
#include "components/sampling_machine_targets.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/drivers_for_poly_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/path_reports.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::sampling_machine {

namespace {

namespace tf = text_files;

// A system with the forms of its equations and of its Jacobian matrix.
template <class System, class Eval, class Jacobian>
struct machine_part {
  // The three members describe the same equations under the same row numbers; whoever replaces a
  // row of sys must replace it in eval and jacobian too.
  System sys;
  Eval eval;
  Jacobian jacobian;
};
using standard_part = machine_part<scps::poly_sys, standard_eval_poly_sys, standard_eval_jaco_mat>;
using multprec_part = machine_part<mcps::poly_sys, multprec_eval_poly_sys, multprec_eval_jaco_mat>;

struct state {
  // An empty optional means that nothing of that kind is loaded. The parts stan and mult hold the
  // full system, rststan and rstmult the restricted one.
  std::optional<standard_part> stan;
  std::optional<multprec_part> mult;
  // The multiprecision system as the caller gave it, before the slack variables and slices are
  // added; it is kept for original_system.
  std::optional<mcps::poly_sys> orgsys;
  std::optional<standard_part> rststan;
  std::optional<multprec_part> rstmult;
  // Chooses which pair of parts the sampling functions use: rststan and rstmult when true, stan
  // and mult when false.
  bool restricted = false;
  // The tolerances outlive clear and a new load, of which the multiprecision forms change mpsize
  // alone.
  refiner_settings tol;
};

// The one state behind the functions below. References that standard_in_use and multprec_in_use
// hand out point into it, and are good until the next load or clear.
state machine;

// The part of sys (indexed 1..n, n unknowns): the polynomial Jacobian
// matrix lives only while its forms are built.
template <class Part>
Part make_part(decltype(Part::sys) sys) {
  auto jacobian = generic_jacobian_matrices::create(sys);
  // The columns of the Jacobian matrix count the unknowns. Three equations need the columns 1..3;
  // with a fourth unknown, or with no equation at all, the system is refused.
  if (sys.first() != 1 || sys.last() < 1 || jacobian.first_column() != 1 ||
      jacobian.last_column() != sys.last())
    throw constraint_error("sampling machine: the system is not square in 1..n");
  Part r;
  r.eval = generic_poly_system_functions::create(sys);
  r.jacobian = generic_jacobian_matrices::create(jacobian);
  // sys is moved last because both forms above are built from it.
  r.sys = std::move(sys);
  return r;
}

// The multiprecision equation of mp(i): its terms in nv + k unknowns and
// the slack terms c x(nv + j) of st, each c at size words.
multprec_complex_polynomials::poly embed(const multprec_complex_polynomials::poly& p,
                                         const standard_complex_polynomials::poly& st, natural nv,
                                         natural k, natural size) {
  // add_variables makes room for k more unknowns behind the first nv, so the slack terms added
  // below have the same number of unknowns as p.
  multprec_complex_polynomials::poly res = standard_embed_polynomials::add_variables(p, k);
  for (natural j = 1; j <= k; ++j) {
    generic_polynomials::term<multprec_complex_numbers::complex_number> t;
    // The degrees of the single monomial x(nv + j): with nv = 2 and k = 1 it is x(3) among three
    // unknowns. The same vector then serves to look up its coefficient in st.
    t.dg = std::make_shared<standard_natural_vectors::vector>(1, nv + k);
    (*t.dg)(nv + j) = 1;
    t.cf = multprec_complex_number_tools::create(generic_polynomials::coeff(st, t.dg));
    // The coefficient comes from the double system, so it has to be brought to size words after
    // its conversion.
    multprec_complex_number_tools::set_size(t.cf, size);
    generic_polynomials::add(res, t);
  }
  return res;
}

// The multiprecision embedded system of ep and mp (1..n - k) at size words.
multprec_part make_multprec_part(const scps::poly_sys& ep, const mcps::poly_sys& mp, natural k,
                                 natural size) {
  // For n = 5 and k = 2 the original system must be indexed 1..3. Its equations get two slack
  // unknowns and become rows 1 to 3, and the slices are rows 4 and 5.
  const integer n = ep.last();
  if (k < 0 || k > n || size < 0 || mp.first() != 1 || mp.last() != n - k)
    throw constraint_error(
        "sampling machine: the original system is not indexed 1..n - k for k slices");
  mcps::poly_sys sys(1, n);
  for (integer i = 1; i <= n - k; ++i) sys(i) = embed(mp(i), ep(i), n - k, k, size);
  // The slices are not part of mp, so these rows are converted from the double system and set to
  // the working size.
  for (integer i = n - k + 1; i <= n; ++i) {
    sys(i) = standard_to_multprec_convertors::convert(ep(i));
    standard_to_multprec_convertors::set_size(sys(i), size);
  }
  return make_part<multprec_part>(std::move(sys));
}

const standard_part& standard_in_use() {
  // The restricted part wins while the flag is set; there is no falling back on the full system.
  const std::optional<standard_part>& p = machine.restricted ? machine.rststan : machine.stan;
  if (!p) throw constraint_error("sampling machine: no system loaded");
  return *p;
}

const multprec_part& multprec_in_use() {
  // After a restricted load in doubles only, rstmult is empty and this raises, even when the full
  // system has a multiprecision part.
  const std::optional<multprec_part>& p = machine.restricted ? machine.rstmult : machine.mult;
  if (!p) throw constraint_error("sampling machine: no multiprecision system loaded");
  return *p;
}

// The k = last - first + 1 rows first..last of the forms of the rows of h,
// and of their Jacobian rows over the columns 1..n of the system in use.
template <class Eval, class System>
Eval evaluator(const System& h) {
  // The result keeps the row numbers of h, so its rows can be matched with the equations they
  // stand for.
  Eval r(h.first(), h.last());
  for (integer i = h.first(); i <= h.last(); ++i) r(i) = generic_polynomial_functions::create(h(i));
  return r;
}

template <class Jacobian, class System>
Jacobian jacobi_evaluator(const System& h, integer n) {
  // There is a column for each of the n unknowns of the system, so a row of the result can take
  // the place of a row of the full Jacobian matrix.
  Jacobian r(h.first(), h.last(), 1, n);
  for (integer i = h.first(); i <= h.last(); ++i)
    for (integer j = 1; j <= n; ++j)
      r(i, j) =
          generic_polynomial_functions::create(generic_jacobian_matrices::derivative(h(i), j));
  return r;
}

// ---------------------------------------------------------------------------
// Settings blocks and menus.

void put_natural(tf::file_type& file, natural n) { tf::put(file, std::to_string(n)); }

void put_line_of(tf::file_type& file, const char* label, double x) {
  tf::put(file, label);
  standard_floating_numbers_io::put(file, x, 3);
  tf::new_line(file);
}
void put_line_of(tf::file_type& file, const char* label, const floating_number& x) {
  tf::put(file, label);
  multprec_floating_numbers_io::put(file, x, 3);
  tf::new_line(file);
}
void put_line_of(tf::file_type& file, const char* label, natural n) {
  tf::put(file, label);
  put_natural(file, n);
  tf::new_line(file);
}

// 10^(-8 size): the double 10^(8 - d) for d decimal places, converted; in
// multiprecision where that double is 0.0 (from 41 words on).
floating_number tolerance_of_size(natural size) {
  require(size >= 0, "sampling machine: a negative size");
  const natural d = multprec_floating_numbers::size_to_decimal(size);
  // For 40 words this is 10^-320, which a double still holds as a subnormal number. For 41 words
  // it would be 10^-328, below the smallest positive double, and comes out as 0.0; the last line
  // then builds the power directly.
  const double tol = multprec_floating_numbers::power_of_ten(8 - d);
  if (tol != 0.0) return multprec_floating_numbers::create(tol);
  return multprec_floating_numbers::create(1, 8 - d);
}

natural menu_answer_natural(const char* prompt) {
  tf::put(tf::current_output(), prompt);
  return numbers_io::read_natural();
}

}  // namespace

void initialise() {
  // Unlike initialize, which loads a system, this empties the whole state: both systems, the flag
  // and the settings. The multiprecision tolerances are then 0 until the refiner is tuned.
  machine = state{};
  machine.tol.mpepsxa = multprec_floating_numbers::create(0);
  machine.tol.mpepsfa = multprec_floating_numbers::create(0);
  machine.tol.mptolsing = multprec_floating_numbers::create(0);
}

// ---------------------------------------------------------------------------
// Loading and releasing.

void initialize(const scps::poly_sys& p) {
  // The new part is built before the old one is cleared, so a system that is refused leaves the
  // machine as it was.
  standard_part s = make_part<standard_part>(p);
  clear();
  machine.stan = std::move(s);
  // The full system comes into use again. Restricted parts loaded earlier stay stored, out of use,
  // until clear_restricted or another restricted load.
  machine.restricted = false;
}

void initialize(const scps::poly_sys& ep, const mcps::poly_sys& mp, natural k, natural size) {
  standard_part s = make_part<standard_part>(ep);
  multprec_part m = make_multprec_part(ep, mp, k, size);
  // This copy too is made before clear: what can fail comes first, and after it there are just
  // moves.
  mcps::poly_sys o = mp;
  clear();
  machine.stan = std::move(s);
  machine.mult = std::move(m);
  machine.orgsys = std::move(o);
  machine.restricted = false;
  // The size is recorded, but the multiprecision tolerances stay as they were;
  // default_tune_refiner(size) fits them to the new size.
  machine.tol.mpsize = size;
}

void initialize_restricted(const scps::poly_sys& p) {
  // The full system stays loaded beside the restricted one and comes back into use with
  // clear_restricted.
  standard_part s = make_part<standard_part>(p);
  clear_restricted();
  machine.rststan = std::move(s);
  machine.restricted = true;
}

void initialize_restricted(const scps::poly_sys& ep, const mcps::poly_sys& mp, natural k,
                           natural size) {
  standard_part s = make_part<standard_part>(ep);
  multprec_part m = make_multprec_part(ep, mp, k, size);
  clear_restricted();
  machine.rststan = std::move(s);
  machine.rstmult = std::move(m);
  // Set after the parts are in place, because clear_restricted has just switched the flag off.
  machine.restricted = true;
  machine.tol.mpsize = size;
}

scps::poly_sys embedded_system() {
  // Returns the full system even while a restricted one is in use.
  if (!machine.stan) throw constraint_error("sampling machine: no system loaded");
  return machine.stan->sys;
}

mcps::poly_sys original_system() {
  if (!machine.orgsys) throw constraint_error("sampling machine: no multiprecision system loaded");
  return *machine.orgsys;
}

void clear() {
  // Just the full system goes. The restricted parts, the flag and the settings stay, so sampling
  // on a loaded restriction can go on.
  machine.stan.reset();
  machine.mult.reset();
  machine.orgsys.reset();
}

void clear_restricted() {
  // With the flag off the sampling functions use the full system again, if one is loaded.
  machine.restricted = false;
  machine.rststan.reset();
  machine.rstmult.reset();
}

bool loaded() { return machine.stan.has_value(); }
bool multprec_loaded() { return machine.mult.has_value(); }
bool restricted() { return machine.restricted; }

standard_forms forms_in_use() {
  const standard_part& p = standard_in_use();
  // The last index doubles as the number of unknowns, since make_part accepts only square systems
  // indexed 1..n.
  return {p.eval, p.jacobian, p.sys.last()};
}

multprec_forms multprec_forms_in_use() {
  const multprec_part& p = multprec_in_use();
  return {p.eval, p.jacobian, p.sys.last()};
}

// ---------------------------------------------------------------------------
// Targets.

scps::poly_sys embed(const standard_complex_vecvecs::vecvec& hyp) {
  // The rows are made for the n unknowns of the system in use, so a system must be loaded first,
  // and the result fits that system alone.
  return hyperplanes(hyp, standard_in_use().sys.last());
}

standard_eval_poly_sys standard_evaluator(const scps::poly_sys& h) {
  return evaluator<standard_eval_poly_sys>(h);
}

standard_eval_jaco_mat standard_jacobi_evaluator(const scps::poly_sys& h) {
  return jacobi_evaluator<standard_eval_jaco_mat>(h, standard_in_use().sys.last());
}

multprec_eval_poly_sys multprec_evaluator(const mcps::poly_sys& h) {
  return evaluator<multprec_eval_poly_sys>(h);
}

multprec_eval_jaco_mat multprec_jacobi_evaluator(const mcps::poly_sys& h) {
  // n comes from the multiprecision system in use here, so a system loaded in doubles only is not
  // enough.
  return jacobi_evaluator<multprec_eval_jaco_mat>(h, multprec_in_use().sys.last());
}

// ---------------------------------------------------------------------------
// Tuning.

const refiner_settings& settings() { return machine.tol; }

// The level goes to the shared continuation parameters and not to machine.tol; max_reruns, which
// bounds the reruns of a sample, is read from there too.
void default_tune_sampler(natural level) { continuation_parameters::tune(level); }

void default_tune_sampler(tf::file_type& file, natural level) {
  continuation_parameters::tune(level);
  continuation_parameters_io::put(file);
}

void interactive_tune_sampler() {
  drivers_for_poly_continuation::driver_for_continuation_parameters();
}

void interactive_tune_sampler(tf::file_type& file) {
  drivers_for_poly_continuation::driver_for_continuation_parameters(file);
}

void default_tune_refiner() {
  // The tolerances lie about two decimal digits above the rounding unit of a double, roughly
  // 10^-16, and Newton's method gets at most 4 steps to meet them.
  machine.tol.epsxa = 1.0E-14;
  machine.tol.epsfa = 1.0E-14;
  machine.tol.tolsing = 1.0E-8;
  machine.tol.maxit = 4;
}

void default_tune_refiner(tf::file_type& file) {
  default_tune_refiner();
  write_standard_refiner_settings(file);
}

void default_tune_refiner(natural size) {
  // Computed first, so a negative size raises before a setting has changed. A size of 4 words
  // gives the tolerance 10^-32.
  floating_number tol = tolerance_of_size(size);
  machine.tol.mpsize = size;
  machine.tol.mpmaxit = 4;
  // The bound on rco does not follow the size: it stays at 10^-8, as in double precision.
  machine.tol.mptolsing = multprec_floating_numbers::create(1.0E-8);
  // The copy has to come before the move in the next line, which empties tol.
  machine.tol.mpepsxa = tol;
  machine.tol.mpepsfa = std::move(tol);
}

void default_tune_refiner(tf::file_type& file, natural size) {
  default_tune_refiner(size);
  write_multprec_refiner_settings(file);
}

void interactive_tune_refiner() {
  // The menu starts from the defaults, so settings made before this call are lost.
  default_tune_refiner();
  tf::file_type& out = tf::current_output();
  for (;;) {
    write_standard_refiner_settings(out);
    tf::put(out, "Type 0 to exit, 1,2,3 or 4 to change : ");
    // Other answers than the characters listed are left to ask_alternative; 0 is the one without a
    // case, and it ends the menu.
    const char answer = communications_with_user::ask_alternative("01234");
    switch (answer) {
      case '1':
        tf::put(out, "Give new tolerance on error on root : ");
        machine.tol.epsxa = numbers_io::read_double_float();
        break;
      case '2':
        tf::put(out, "Give new tolerance on residual : ");
        machine.tol.epsfa = numbers_io::read_double_float();
        break;
      case '3':
        tf::put(out, "Give new tolerance on singular rcond : ");
        machine.tol.tolsing = numbers_io::read_double_float();
        break;
      case '4':
        machine.tol.maxit = menu_answer_natural("Give new maximal number of iterations : ");
        break;
      default:
        return;
    }
  }
}

void interactive_tune_refiner(tf::file_type& file) {
  // The file gets the final settings once, not the steps of the dialogue.
  interactive_tune_refiner();
  write_standard_refiner_settings(file);
}

void interactive_tune_refiner(natural size) {
  default_tune_refiner(size);
  tf::file_type& out = tf::current_output();
  for (;;) {
    write_multprec_refiner_settings(out);
    tf::put(out, "Type 0 to exit, 1,2,3,4 or 5 to change : ");
    const char answer = communications_with_user::ask_alternative("012345");
    switch (answer) {
      case '1': {
        // No size covers 0 decimal places: the question is asked again.
        natural d = 0;
        while (d == 0) d = menu_answer_natural("Give new number of decimal places : ");
        // Changing the precision sets the tolerances and the iteration bound back to their
        // defaults for the new size, so answers 2 to 5 given earlier are lost and the precision is
        // best chosen first.
        default_tune_refiner(multprec_floating_numbers::decimal_to_size(d));
        break;
      }
      case '2':
        tf::put(out, "Give new tolerance on error on root : ");
        multprec_floating_numbers_io::get(machine.tol.mpepsxa);
        break;
      case '3':
        tf::put(out, "Give new tolerance on residual : ");
        multprec_floating_numbers_io::get(machine.tol.mpepsfa);
        break;
      case '4':
        tf::put(out, "Give new tolerance on singular rcond : ");
        multprec_floating_numbers_io::get(machine.tol.mptolsing);
        break;
      case '5':
        machine.tol.mpmaxit = menu_answer_natural("Give new maximal number of iterations : ");
        break;
      default:
        return;
    }
  }
}

void interactive_tune_refiner(tf::file_type& file, natural size) {
  interactive_tune_refiner(size);
  write_multprec_refiner_settings(file);
}

void write_standard_refiner_settings(tf::file_type& file) {
  tf::new_line(file);
  tf::put_line(file, "Current settings for standard root refiner : ");
  put_line_of(file, "  1. tolerance on error on root   : ", machine.tol.epsxa);
  put_line_of(file, "  2. tolerance on residual        : ", machine.tol.epsfa);
  put_line_of(file, "  3. tolerance on singular rcond  : ", machine.tol.tolsing);
  put_line_of(file, "  4. maximal number of iterations : ", machine.tol.maxit);
}

void write_multprec_refiner_settings(tf::file_type& file) {
  tf::new_line(file);
  tf::put_line(file, "Current settings for multi-precision root refiner : ");
  // Just the size in words is stored, so the number of places shown is worked out from it and can
  // differ from the number typed in the menu.
  put_line_of(file, "  1. number of decimal places     : ",
              multprec_floating_numbers::size_to_decimal(machine.tol.mpsize));
  put_line_of(file, "  2. tolerance on error on root   : ", machine.tol.mpepsxa);
  put_line_of(file, "  3. tolerance on residual        : ", machine.tol.mpepsfa);
  put_line_of(file, "  4. tolerance on singular rcond  : ", machine.tol.mptolsing);
  put_line_of(file, "  5. maximal number of iterations : ", machine.tol.mpmaxit);
}

// ---------------------------------------------------------------------------
// Sampling.

namespace {

// The k slice rows of the target of hyp over the system in use.
struct slice_target {
  // The order of the members matters: they are initialised in order of declaration, and ep and jf
  // are built from eqs. The target belongs to the system in use when it is made.
  scps::poly_sys eqs;
  standard_eval_poly_sys ep;
  standard_eval_jaco_mat jf;
  explicit slice_target(const standard_complex_vecvecs::vecvec& hyp)
      : eqs(sampling_machine::embed(hyp)),
        ep(standard_evaluator(eqs)),
        jf(standard_jacobi_evaluator(eqs)) {}
  integer k() const { return static_cast<integer>(eqs.length()); }
};

// Newton's method on every solution of sols, on the target t; the report
// of every step on file when one is given.
void correct(const slice_target& t, solution_list& sols, tf::file_type* file) {
  // The values and derivatives that Newton's method sees join the forms of the loaded system with
  // the k rows of the target, so the loaded slices need not be changed for a correction.
  const standard_forms m = forms_in_use();
  const target_values<standard_eval_poly_sys> f{m.eval, t.ep, m.n, t.k()};
  const target_jacobian<standard_eval_jaco_mat> jf{m.jacobian, t.jf, m.n, t.k()};
  namespace sl = standard_complex_solutions::list_of_solutions;
  for (const auto& ls : items(sols)) {
    natural numit = 0;
    // s refers to the solution in the list, so the Newton steps change it in place along with its
    // err, rco and res.
    standard_complex_solutions::solution& s = *ls;
    // The step count is not used further, and acceptance is decided elsewhere, by satisfies, from
    // the numbers left in the solution.
    if (file)
      (void)standard_root_refiners::reporting_newton(*file, f, jf, s, machine.tol.epsxa,
                                                     machine.tol.epsfa, numit, machine.tol.maxit);
    else
      (void)standard_root_refiners::silent_newton(f, jf, s, machine.tol.epsxa, machine.tol.epsfa,
                                                  numit, machine.tol.maxit);
  }
}

}  // namespace

void change_slices(const standard_complex_vecvecs::vecvec& hyp) {
  // The change applies to the full double system. The restricted and multiprecision parts keep the
  // slices they were loaded with.
  if (!machine.stan) throw constraint_error("sampling machine: no system loaded");
  standard_part& p = *machine.stan;
  const integer n = p.sys.last();
  // The rows and both their forms are built before one of them is installed, so a failure here
  // leaves the old slices complete.
  scps::poly_sys h = hyperplanes(hyp, n);
  standard_eval_poly_sys e = evaluator<standard_eval_poly_sys>(h);
  standard_eval_jaco_mat j = jacobi_evaluator<standard_eval_jaco_mat>(h, n);
  // The rows of h carry the numbers of the equations they replace. Equation, evaluation form and
  // Jacobian row change together, or the derivatives would no longer belong to the values.
  for (integer i = h.first(); i <= h.last(); ++i) {
    p.sys(i) = std::move(h(i));
    p.eval(i) = std::move(e(i));
    for (integer c = 1; c <= n; ++c) p.jacobian(i, c) = std::move(j(i, c));
  }
}

bool satisfies(const standard_complex_solutions::solution& s) {
  const refiner_settings& t = machine.tol;
  // The allowed error grows with the condition of the point: with epsxa = 10^-14 and rco = 10^-3,
  // err must be below 10^-11. A small err or a small res is enough, but an rco below tolsing fails
  // whatever they are.
  return s.rco >= t.tolsing && (s.err < t.epsxa / s.rco || s.res < t.epsfa / s.rco);
}

bool satisfies(tf::file_type& file, const standard_complex_solutions::solution& s) {
  // The verdict is the same as without a file; the line written shows the three numbers it rests
  // on.
  const bool ok = satisfies(s);
  tf::put(file, "  err : ");
  standard_floating_numbers_io::put(file, s.err, 3);
  tf::put(file, "  rco : ");
  standard_floating_numbers_io::put(file, s.rco, 3);
  tf::put(file, "  res : ");
  standard_floating_numbers_io::put(file, s.res, 3);
  tf::put_line(file, ok ? "  success" : "  failure");
  return ok;
}

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;

// One run of a list: a new copy of sols tracked onto t (gamma given or
// drawn; the stop test when x is given) and corrected; the reports on file
// when one is given. The copy is released when the run fails.
solution_list sample_list(tf::file_type* file, const solution_list& sols, const slice_target& t,
                          const vector* gamma, const vector* x, double tol) {
  solution_list l;
  // Tracking and correcting overwrite their list, so they work on a copy and the start solutions
  // can serve for another run.
  standard_complex_solutions::copy(sols, l);
  try {
    // The stop test comes first, and gamma is not used when x is given; the callers below pass at
    // most one of the two.
    if (x && file)
      reporting_homotopy_continuation_with_stop(*file, t.ep, t.jf, t.k(), *x, tol, l);
    else if (x)
      silent_homotopy_continuation_with_stop(t.ep, t.jf, t.k(), *x, tol, l);
    else if (file && gamma)
      reporting_homotopy_continuation(*file, t.ep, t.jf, t.k(), *gamma, l);
    else if (file)
      reporting_homotopy_continuation(*file, t.ep, t.jf, t.k(), l);
    else if (gamma)
      silent_homotopy_continuation(t.ep, t.jf, t.k(), *gamma, l);
    else
      silent_homotopy_continuation(t.ep, t.jf, t.k(), l);
    // The correction covers the whole list, also when the tracking stopped early.
    correct(t, l, file);
  } catch (...) {
    // The list is not freed by leaving the scope through an exception, so it is cleared by hand
    // before the error goes on.
    standard_complex_solutions::deep_clear(l);
    throw;
  }
  return l;
}

void sample_point(tf::file_type* file, bool report,
                  const standard_complex_solutions::solution& startsol,
                  const standard_complex_vecvecs::vecvec& hyp,
                  standard_complex_solutions::solution& newsol) {
  // Built once, as the target is the same for each rerun.
  const slice_target t(hyp);
  solution_list one;
  standard_complex_solutions::add(one, startsol);
  try {
    const natural max_reruns = continuation_parameters::current().max_reruns;
    // With max_reruns = 2 there are at most three runs, numbered 0 to 2. No gamma is passed, so
    // each run draws its own and may follow another path to the same slices.
    for (natural runs = 0;; ++runs) {
      // report governs the tracking and Newton reports alone; the line with the verdict is written
      // below whenever a file is given.
      solution_list l = sample_list(report ? file : nullptr, one, t, nullptr, nullptr, 0.0);
      // The solution is copied out because the list that holds it is cleared in the next line.
      const standard_complex_solutions::solution s = *sl::head_of(l);
      standard_complex_solutions::deep_clear(l);
      const bool ok = file ? satisfies(*file, s) : satisfies(s);
      // The last run is returned even when it failed the test, so a caller that needs a good point
      // has to apply satisfies itself.
      if (ok || runs >= max_reruns) {
        newsol = s;
        break;
      }
    }
  } catch (...) {
    standard_complex_solutions::deep_clear(one);
    throw;
  }
  // The start list is released on both ways out, here and in the handler above.
  standard_complex_solutions::deep_clear(one);
}

}  // namespace

void sample(const standard_complex_solutions::solution& startsol,
            const standard_complex_vecvecs::vecvec& hyp,
            standard_complex_solutions::solution& newsol) {
  sample_point(nullptr, false, startsol, hyp, newsol);
}

void sample(tf::file_type& file, bool report, const standard_complex_solutions::solution& startsol,
            const standard_complex_vecvecs::vecvec& hyp,
            standard_complex_solutions::solution& newsol) {
  sample_point(&file, report, startsol, hyp, newsol);
}

solution_list sample(const solution_list& sols, const standard_complex_vecvecs::vecvec& hyp) {
  // For lists there is one run, with no acceptance test and no rerun: the caller gets a corrected
  // solution for each start solution and has to judge them. The result is a new list that the
  // caller must clear.
  return sample_list(nullptr, sols, slice_target(hyp), nullptr, nullptr, 0.0);
}

solution_list sample(const solution_list& sols, const standard_complex_vecvecs::vecvec& hyp,
                     const vector& gamma) {
  // The given gamma takes the place of the random draw, so several lists can be moved with the
  // same constant.
  return sample_list(nullptr, sols, slice_target(hyp), &gamma, nullptr, 0.0);
}

solution_list sample(tf::file_type& file, const solution_list& sols,
                     const standard_complex_vecvecs::vecvec& hyp) {
  return sample_list(&file, sols, slice_target(hyp), nullptr, nullptr, 0.0);
}

solution_list sample(tf::file_type& file, const solution_list& sols,
                     const standard_complex_vecvecs::vecvec& hyp, const vector& gamma) {
  return sample_list(&file, sols, slice_target(hyp), &gamma, nullptr, 0.0);
}

solution_list sample_with_stop(const solution_list& sols, const vector& x, double tol,
                               const standard_complex_vecvecs::vecvec& hyp) {
  // tol belongs to the stop test on x; the correction afterwards still uses the tolerances of the
  // refiner settings.
  return sample_list(nullptr, sols, slice_target(hyp), nullptr, &x, tol);
}

solution_list sample_with_stop(tf::file_type& file, const solution_list& sols, const vector& x,
                               double tol, const standard_complex_vecvecs::vecvec& hyp) {
  return sample_list(&file, sols, slice_target(hyp), nullptr, &x, tol);
}

}  // namespace quellix::sampling_machine

/*
 * Lets a user set the parameters of a polynomial homotopy on the terminal and then builds that
 * homotopy from a target system, a start system and its solutions. The driver fills in defaults,
 * runs the menu until 0 is typed, applies the projective transformation if asked, and creates the
 * homotopy in standard or multiprecision arithmetic according to the number of decimal places. The
 * places d, the power k and the projective flag travel by value in a settings record, while the
 * constant a and the target t are changed in place through references. The homotopy itself is not
 * returned: it is left with the homotopy module that created it.
 */
#include "continuation/drivers_for_homotopy_creation.hpp"

#include <string>
#include <string_view>

#include "continuation/multprec_homotopy.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/communications_with_user.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/homogenization.hpp"
#include "polynomials/projective_transformations.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"

namespace quellix::drivers_for_homotopy_creation {

namespace {

namespace tf = text_files;

// A help line set in exactly 65 characters.
void help_line(std::string_view s) {
  // Only shorter lines are padded: "recommended." has 12 characters and gets 53 blanks, while a
  // line of 65 or more is printed as it is.
  std::string line(s);
  if (line.size() < 65) line.append(65 - line.size(), ' ');
  tf::put_line(line);
}

void help(std::initializer_list<std::string_view> lines) {
  for (std::string_view s : lines) help_line(s);
}

void info_on_places() {
  help({"  The  number  of  decimal places determines the precision during",
        "path following.  For any value less than or equal to 16, standard",
        "machine  arithmetic will be used.  The expensive nature of multi-",
        "precision arithmetic severely limits the  dimension  of  problems",
        "solvable within in acceptable time frame."});
}

void info_on_constant() {
  help({"  The homotopy parameter a ensures the regularity of the solution",
        "paths, i.e.: by choosing a random complex number for a, all paths",
        "are regular and do not diverge for t<1."});
}

void info_on_projective() {
  help({"  A projective transformation of the homotopy and start solutions",
        "makes  the equations in the polynomials homogeneous and adds an a",
        "random hyperplane.   The  vectors  of  the  start  solutions  are",
        "extended  with an additional unknown.  For solutions at infinity,",
        "this additional unknown equals zero."});
}

// The parts are read in two separate statements, so the prompts and the input keep the order real,
// then imaginary.
complex_number read_complex() {
  tf::put("  Give a real number for real part : ");
  const double re = numbers_io::read_double_float();
  tf::put("  Give a real number for imaginary part : ");
  const double im = numbers_io::read_double_float();
  return {re, im};
}

void show_menu(const settings& s, const complex_number& a, const complex_number& t,
               bool with_proj) {
  tf::new_line();
  tf::put_line("MENU with settings for homotopy :");
  tf::put("  number of decimal places : ");
  standard_integer_numbers_io::put(s.d, 2);
  tf::new_line();
  tf::put("  relaxation parameter k   : ");
  standard_integer_numbers_io::put(s.k, 2);
  tf::new_line();
  tf::put("  accessibility constant a : ");
  standard_complex_numbers_io::put(a);
  tf::new_line();
  tf::put("  the target value for t   : ");
  standard_complex_numbers_io::put(t);
  tf::new_line();
  if (with_proj)
    tf::put_line(s.proj ? "  projective transformation : yes" : "  projective transformation : no");
}

// Called once per menu session, on exit, so the file records the final settings and none of the
// values tried before them.
void write_settings(tf::file_type& file, const settings& s, const complex_number& a,
                    const complex_number& t, bool with_proj) {
  tf::new_line(file);
  tf::put_line(file, "HOMOTOPY PARAMETERS :");
  tf::put(file, "  d : ");
  standard_integer_numbers_io::put(file, s.d, 2);
  tf::new_line(file);
  tf::put(file, "  k : ");
  standard_integer_numbers_io::put(file, s.k, 2);
  tf::new_line(file);
  tf::put(file, "  a : ");
  standard_complex_numbers_io::put(file, a);
  tf::new_line(file);
  tf::put(file, "  t : ");
  standard_complex_numbers_io::put(file, t);
  tf::new_line(file);
  if (with_proj)
    tf::put_line(file, s.proj ? "  projective transformation" : "  no projective transformation");
}

void info(char c) {
  tf::new_line();
  switch (c) {
    case '0':
      tf::put_line("By typing 0, the current settings are used in the homotopy.");
      break;
    case 'd':
      info_on_places();
      break;
    case 'k':
      info_on_power();
      break;
    case 'a':
      info_on_constant();
      break;
    case 't':
      info_on_target();
      break;
    // Serves the letter p, the one choice without a case of its own; it is among the alternatives
    // only when with_proj holds.
    default:
      info_on_projective();
      break;
  }
}

// Both menus: with_proj adds the letter p.
settings menu(tf::file_type& file, settings s, complex_number& a, complex_number& t,
              bool with_proj) {
  // s is a private copy that reaches the caller through the return value, but a and t are the
  // caller's own variables and change as soon as a new value is read.
  tf::new_line();
  tf::put_line("Homotopy is H(x,t) = a*(1-t)^k * Q(x) + t^k * P(x) = 0, t in [0,1],");
  tf::put_line("      with Q(x) = 0 a start system, and P(x) = 0 the target system.");
  for (;;) {
    show_menu(s, a, t, with_proj);
    tf::put(with_proj ? "Type d,k,a,t, or p to change, preceded by i for info.  Type 0 to exit : "
                      : "Type d,k,a, or t to change, preceded by i for info.  Type 0 to exit : ");
    // The answer is one letter, or 'i' followed by the letter to explain, so ans[1] is read only
    // after ans[0] has proved to be 'i'.
    const std::string ans =
        communications_with_user::ask_alternative(with_proj ? "dkatp0" : "dkat0", 'i');
    if (ans[0] == 'i') {
      info(ans[1]);
      continue;
    }
    switch (ans[0]) {
      case 'd':
        tf::put("Give the number of decimal places (<= 16 is standard) : ");
        s.d = numbers_io::read_positive(reading_limits::max_decimal_places);
        break;
      case 'k':
        tf::put("Give a value (1,2, or 3) for the relaxation constant k : ");
        s.k = numbers_io::read_positive(reading_limits::max_power);
        break;
      case 'a':
        tf::put_line("Reading a complex value for the regularity constant a.");
        // With a = 0 the term a*(1-t)^k * Q(x) vanishes, and at t = 0 the homotopy would be zero
        // for every x instead of having the start solutions as its roots. Only exact zero is
        // refused: 0 + 1i passes.
        for (a = read_complex(); standard_complex_numbers::absval(a) == 0.0; a = read_complex())
          tf::put_line("The value 0 for a is not allowed! Try again.");
        break;
      case 't':
        tf::put_line("Reading the (complex) target value for t.");
        // Any complex value is taken, with no test against the interval [0,1] shown above the
        // menu.
        t = read_complex();
        break;
      case 'p':
        tf::put("Do you want a projective transformation? ");
        s.proj = communications_with_user::ask_yes_or_no() == 'y';
        break;
      // Reached with '0', the only way out of the loop.
      default:
        write_settings(file, s, a, t, with_proj);
        return s;
    }
  }
}

}  // namespace

places_and_power default_homotopy_settings(complex_number& a, complex_number& t) {
  // A new a is drawn at each call, so whatever the caller had in a and t is overwritten.
  a = standard_random_numbers::random1();
  t = {1.0, 0.0};
  // d and k get the initial values that places_and_power gives its members; no default for them is
  // set here.
  return {};
}

settings default_homotopy_settings_with_proj(complex_number& a, complex_number& t) {
  const places_and_power dk = default_homotopy_settings(a, t);
  return {dk.d, dk.k, false};
}

settings menu_for_homotopy_settings(text_files::file_type& file, natural d, natural k,
                                    complex_number& a, complex_number& t, bool proj) {
  return menu(file, {d, k, proj}, a, t, true);
}

places_and_power menu_for_homotopy_settings(text_files::file_type& file, natural d, natural k,
                                            complex_number& a, complex_number& t) {
  // The flag false is only a filler: the letter p is not offered here, so it cannot change and is
  // dropped from the result.
  const settings s = menu(file, {d, k, false}, a, t, false);
  return {s.d, s.k};
}

void info_on_power() {
  help({"  The  homotopy  parameter  k  determines  the   power   of   the",
        "continuation  parameter  t.  Taking k>1 has as effect that at the",
        "beginning and at the end of the continuation, changes in t do not",
        "change  the homotopy as much as with a homotopy that is linear in",
        "t so that paths are better to follow.  The default value  k=2  is", "recommended."});
}

void info_on_target() {
  help({"  The target value for the continuation parameter t is by default",
        "1.   To  create  stepping stones in the continuation stage, it is",
        "possible to let the continuation stop at t<1, for instance at t =",
        "0.9  or even at a complex value for t.  The solutions at t<1 will",
        "serve at start solutions to take up the continuation in  a  later",
        "stage.   In this stage, the same homotopy parameters k and a must", "be used."});
}

natural driver_for_homotopy_construction(text_files::file_type& file, poly_sys& p, poly_sys& q,
                                         solution_list& sols, complex_number& target) {
  complex_number a;
  // This sets target before the menu runs, so the value passed in by the caller is never used; on
  // return target holds the one chosen in the menu.
  const settings dflt = default_homotopy_settings_with_proj(a, target);
  const settings s = menu_for_homotopy_settings(file, dflt.d, dflt.k, a, target, dflt.proj);
  poly_sys pp, qq;
  // The systems and the start solutions must go through the transformation together, because the
  // solutions have to gain the same extra unknown as the equations. All three are the caller's
  // objects and stay transformed after the return. The added hyperplanes go into pp and qq, which
  // supply the equation that balances the extra unknown.
  if (s.proj) {
    projective_transformations::projective_transformation(p);
    projective_transformations::projective_transformation(q);
    projective_transformations::projective_transformation(sols);
    pp = homogenization::add_random_hyperplanes(p, 1, true);
    qq = homogenization::add_standard_hyperplanes(q, 1);
  }
  // Both branches are lvalues of the same type, so the references bind without copying a system;
  // pp and qq are declared outside the if to outlive it.
  const poly_sys& target_system = s.proj ? pp : p;
  const poly_sys& start_system = s.proj ? qq : q;
  // The bound agrees with the help text: 16 places still use machine arithmetic, 17 is the first
  // value to use multiprecision.
  if (s.d > 16) {
    // The size is derived from the decimal places and given to both converted systems, so that
    // their coefficients have the same working length before the homotopy is created.
    const natural size = multprec_floating_numbers::decimal_to_size(s.d);
    auto mp = standard_to_multprec_convertors::convert(target_system);
    auto mq = standard_to_multprec_convertors::convert(start_system);
    standard_to_multprec_convertors::set_size(mp, size);
    standard_to_multprec_convertors::set_size(mq, size);
    multprec_homotopy::create(mp, mq, s.k, multprec_complex_number_tools::create(a));
  } else {
    standard_homotopy::create(target_system, start_system, s.k, a);
  }
  // The caller needs d to know which module holds the homotopy: multprec_homotopy when it exceeds
  // 16, standard_homotopy otherwise.
  return s.d;
}

}  // namespace quellix::drivers_for_homotopy_creation

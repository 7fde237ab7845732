/*
 * Runs the lifting dialogues and applies the chosen lifting to the supports. The dialogues are
 * templates over two kinds, integer_kind and float_kind, which supply the number types, prompts
 * and library calls; the named integer and float functions further down are mostly thin
 * instantiations of them. A driver shows the menu, and a dispatch function writes the heading,
 * runs the lifting of the choice and then writes the lifted supports. No state is kept between
 * calls: results travel through the reference parameters, and bounds or vectors are prepared
 * before the lifting that uses them.
 */
#include "polyhedral/mixedvol/drivers_for_lifting_functions.hpp"

#include <memory>
#include <new>
#include <utility>

#include "numbers/communications_with_user.hpp"
#include "numbers/errors.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions_io.hpp"
#include "polyhedral/subdivisions/integer_lifting_functions.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "vectors/arrays_of_integer_vector_lists_io.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/standard_floating_vectors_io.hpp"
#include "vectors/standard_integer_vectors_io.hpp"

namespace quellix::drivers_for_lifting_functions {

namespace tf = text_files;

namespace {

// What differs between the integer and the floating liftings; the
// dialogues below are written once over these two kinds.
struct integer_kind {
  using number = integer;
  using vector = integer_vector;
  using list = integer_list;
  using lists = integer_lists;
  using vecvec = integer_vecvec;
  // Read at compile time by dispatch, which compiles the stable lifting only where this is true.
  static constexpr bool floating = false;
  static constexpr const char* heading = "INTEGER LIFTING FUNCTION : ";
  static constexpr const char* component = "Give integer for component ";
  static constexpr const char* entries = " integers for ";

  static number read_number() { return numbers_io::read_integer(); }
  static void put_bounds(file_type& file, const vector& v) {
    standard_integer_vectors_io::put(file, v);
  }
  static void put_point(const vector& v) { standard_integer_vectors_io::put(v); }
  static void put_vector(file_type& file, const vector& v) {
    standard_integer_vectors_io::put(file, v);
  }
  static void get_vector(integer n, std::shared_ptr<vector>& v) {
    standard_integer_vectors_io::get(static_cast<natural>(n), v);
  }
  static vector upper_bounds(const lists& s) {
    return integer_lifting_utilities::adaptive_lifting(s);
  }
  // The bounds come first, as in the integer library; float_kind::random_lift keeps this order for
  // its callers and rearranges the arguments itself, so random_point_wise can call either.
  static lists random_lift(const vector& lower, const vector& upper, const lists& s) {
    return integer_lifting_functions::random_lift(lower, upper, s);
  }
  static vector random_vector(integer n, number lower, number upper) {
    return integer_lifting_functions::random_vector(n, lower, upper);
  }
  static lists linear_lift(const standard_integer_vecvecs::vecvec& v, const lists& s) {
    return integer_lifting_functions::linear_lift(v, s);
  }
  template <class S>
  static lists polynomial_lift(const S& p, const lists& s) {
    return integer_lifting_functions::polynomial_lift(p, s);
  }
  static void put_lifted(file_type& file, const lists& lifted) {
    arrays_of_integer_vector_lists_io::put(file, lifted);
  }
};

// Has to offer the same member names as integer_kind, with matching parameters in its own types,
// since the templates reach both only through K. A member that a shared dialogue uses is needed in
// both kinds, or one of the instantiations does not compile.
struct float_kind {
  using number = double;
  using vector = float_vector;
  using list = float_list;
  using lists = float_lists;
  using vecvec = float_vecvec;
  static constexpr bool floating = true;
  static constexpr const char* heading = "FLOATING-POINT LIFTING FUNCTION : ";
  static constexpr const char* component = "Give float for component ";
  static constexpr const char* entries = " floats for ";

  static number read_number() { return numbers_io::read_double_float(); }
  static void put_bounds(file_type& file, const vector& v) {
    for (double x : v) standard_floating_numbers_io::put(file, x, 2, 3, 3);
  }
  static void put_point(const vector& v) { drivers_for_lifting_functions::put(v, 0, 0, 0); }
  static void put_vector(file_type& file, const vector& v) {
    standard_floating_vectors_io::put(file, v);
  }
  static void get_vector(integer n, std::shared_ptr<vector>& v) {
    standard_floating_vectors_io::get(static_cast<natural>(n), v);
  }
  static vector upper_bounds(const lists& s) {
    return floating_lifting_utilities::adaptive_lifting(s);
  }
  static lists random_lift(const vector& lower, const vector& upper, const lists& s) {
    return floating_lifting_functions::random_lift(s, lower, upper);
  }
  static vector random_vector(integer n, number lower, number upper) {
    return floating_lifting_functions::random(n, lower, upper);
  }
  static lists linear_lift(const standard_floating_vecvecs::vecvec& v, const lists& s) {
    // The floating library call lifts one list at a time, so the array over the range of the
    // supports is built here, entry i from support i and vector i. v needs a vector at every index
    // of s, because v(i) is dereferenced without a test.
    lists r(s.first(), s.last());
    try {
      for (integer i = s.first(); i <= s.last(); ++i)
        r(i) = floating_lifting_functions::linear_lift(s(i), *v(i));
    } catch (...) {
      // The lists lifted before the failure are held by r alone, so they are released here before
      // the error goes on unchanged.
      arrays_of_floating_vector_lists::deep_clear(r);
      throw;
    }
    return r;
  }
  template <class S>
  static lists polynomial_lift(const S& p, const lists& s) {
    return floating_lifting_functions::polynomial_lift(p, s);
  }
  static void put_lifted(file_type& file, const lists& lifted) {
    floating_mixed_subdivisions_io::put(file, lifted);
  }
};

// Moves a temporary into shared storage. T is a plain type only when the argument is an rvalue; a
// named object would make T a reference, which make_shared does not take, so callers pass
// temporaries.
template <class T>
std::shared_ptr<T> on_heap(T&& x) {
  try {
    return std::make_shared<T>(std::forward<T>(x));
  } catch (const std::bad_alloc&) {
    // A failed allocation leaves as storage_error, so callers of the liftings do not meet the
    // standard exception from here.
    throw storage_error();
  }
}

// (x, value): x with one more entry.
template <class V>
V lifted_point(const V& x, typename V::number value) {
  // The result runs from x.first() to x.last() + 1, so the unchecked accesses stay in range: the
  // loop covers the entries of x, the line after it the added one. With x = (2, 1) on 1..2 and
  // value 5 the result is (2, 1, 5) on 1..3.
  V r(x.first(), x.last() + 1);
  for (integer i = x.first(); i <= x.last(); ++i) r.unchecked(i) = x.unchecked(i);
  r.unchecked(x.last() + 1) = value;
  return r;
}

// Polynomial i lifts support i: a system without a polynomial for some
// support is refused before anything is lifted.
template <class S, class L>
void require_polynomial_per_support(const S& p, const L& supports) {
  // Testing the two ends is enough because the indices of p form one unbroken range. Supports on
  // 1..3 with polynomials on 1..2 are refused, as 3 is not contained. An empty array of supports
  // passes, and its ends are not looked at.
  if (!supports.empty() && !(p.contains(supports.first()) && p.contains(supports.last())))
    throw constraint_error("lifting system has no polynomial for every support");
}

// The text in which brings its own blank at both ends, for a line such as "Reading 3 lower bounds
// for the lifting." The values overwrite bounds in place.
template <class K>
void read_bounds(const char* which, typename K::vector& bounds) {
  tf::put("Reading ");
  standard_integer_numbers_io::put(static_cast<integer>(bounds.length()));
  tf::put(which);
  tf::put_line("for the lifting.");
  for (integer i = bounds.first(); i <= bounds.last(); ++i) {
    tf::put(K::component);
    standard_integer_numbers_io::put(i);
    tf::put(" : ");
    bounds(i) = K::read_number();
  }
}

// Both vectors must arrive with their index range set, since only their entries are replaced here.
template <class K>
void set_bounds(file_type& file, typename K::vector& lower, typename K::vector& upper) {
  for (;;) {
    tf::new_line();
    tf::put_line("Current lower and upper bounds on lifting values");
    tf::put("  lower : ");
    K::put_bounds(tf::current_output(), lower);
    tf::new_line();
    tf::put("  upper : ");
    K::put_bounds(tf::current_output(), upper);
    tf::new_line();
    tf::put("Do you want to change these values ? (y/n) ");
    // The question follows the display, so the loop ends only on values the user has just seen,
    // and changed bounds are shown again before they can be accepted. An answer of n to the first
    // question keeps the bounds as passed.
    if (communications_with_user::ask_yes_or_no() != 'y') break;
    read_bounds<K>(" lower bounds ", lower);
    read_bounds<K>(" upper bounds ", upper);
  }
  // Written after the loop, so the file gets the accepted bounds and none of those the user
  // replaced.
  tf::put(file, "  Lower bounds : ");
  K::put_bounds(file, lower);
  tf::new_line(file);
  tf::put(file, "  Upper bounds : ");
  K::put_bounds(file, upper);
  tf::new_line(file);
}

// Builds a new list in the order of l and leaves l as it is; an empty l gives an empty list after
// the heading line.
template <class K>
typename K::list read_lifting(const typename K::list& l) {
  tf::put_line("Give a lifting value for the following points :");
  typename K::list first, last;
  try {
    for (const auto& item : items(l)) {
      const typename K::vector& x = *item;
      K::put_point(x);
      tf::put(" : ");
      const typename K::number value = K::read_number();
      // Keeping last beside first lets append add at the end, so the lifted points stay in the
      // order in which they were asked for.
      generic_lists_of_vectors::append(first, last, lifted_point(x, value));
    }
  } catch (...) {
    // The points read so far can be reached only through first, so they are released before the
    // error goes on.
    generic_lists_of_vectors::deep_clear(first);
    throw;
  }
  return first;
}

// The defaults 0 and min(3 * number of points, 23) per support, changed
// as the user likes.
template <class K>
void default_bounds(file_type& file, const typename K::lists& supports, typename K::vector& lower,
                    typename K::vector& upper) {
  // Both vectors end up with one entry per support: lower gets its range here and upper is
  // assigned whole from the supports. The dialogue relies on this when it reads new bounds by
  // index.
  lower = typename K::vector(supports.first(), supports.last());
  for (auto& x : lower) x = 0;
  upper = K::upper_bounds(supports);
  set_bounds<K>(file, lower, upper);
}

// The bounds are settled in full before the first random value is drawn; entry i of lower and
// upper holds for the points of support i.
template <class K>
void random_point_wise(file_type& file, const typename K::lists& supports,
                       typename K::lists& lifted) {
  typename K::vector lower, upper;
  default_bounds<K>(file, supports, lower, upper);
  lifted = K::random_lift(lower, upper, supports);
}

template <class K>
void user_point_wise(const typename K::lists& supports, typename K::lists& lifted) {
  // Collects in a local array and assigns lifted at the end, so an error while the values are
  // typed leaves the caller's lists as they were.
  typename K::lists r(supports.first(), supports.last());
  try {
    for (integer i = supports.first(); i <= supports.last(); ++i)
      r(i) = read_lifting<K>(supports(i));
  } catch (...) {
    // read_lifting releases its own unfinished list; this releases the lists already finished for
    // earlier supports.
    generic_arrays_of_vector_lists::deep_clear(r);
    throw;
  }
  lifted = r;
}

// The bounds limit the coefficients of the linear functions, not the lifting values. With bounds 0
// and 5 a vector may be (2, 3), and the point (1, 4) is then lifted to 2 * 1 + 3 * 4 = 14, well
// above the upper bound.
template <class K>
void random_linear(file_type& file, integer n, const typename K::lists& supports,
                   typename K::lists& lifted, typename K::vecvec& vectors) {
  typename K::vector lower, upper;
  default_bounds<K>(file, supports, lower, upper);
  auto v = on_heap(typename K::vecvec::element_type(supports.first(), supports.last()));
  for (integer i = supports.first(); i <= supports.last(); ++i)
    (*v)(i) = on_heap(K::random_vector(n, lower(i), upper(i)));
  lifted = K::linear_lift(*v, supports);
  // Assigned only once the lifting has succeeded, so an error in it leaves the caller's vectors in
  // place.
  vectors = v;
}

template <class K>
void user_linear(file_type& file, integer n, const typename K::lists& supports,
                 typename K::lists& lifted, typename K::vecvec& vectors) {
  auto v = on_heap(typename K::vecvec::element_type(supports.first(), supports.last()));
  for (integer i = supports.first(); i <= supports.last(); ++i) {
    tf::put("Give ");
    standard_integer_numbers_io::put(n);
    tf::put(K::entries);
    tf::put("vector ");
    standard_integer_numbers_io::put(i);
    tf::put(" : ");
    // The reader sets the link at index i, which is why the vector can be dereferenced for the
    // file a few lines below.
    K::get_vector(n, (*v)(i));
    // Each vector goes to the file as soon as it is read, so those typed before an error are
    // already there.
    tf::put(file, " vector ");
    standard_integer_numbers_io::put(file, i);
    tf::put(file, " : ");
    K::put_vector(file, *(*v)(i));
    tf::new_line(file);
  }
  lifted = K::linear_lift(*v, supports);
  vectors = v;
}

// Asks nothing and writes nothing, as the lifting values come from the system being solved. The
// test has to come first because polynomial i is paired with support i by index alone.
template <class K, class S>
void system_lifting(const S& p, const typename K::lists& supports, typename K::lists& lifted) {
  require_polynomial_per_support(p, supports);
  lifted = K::polynomial_lift(p, supports);
}

template <class K>
void user_polynomial_lifting(file_type& file, const typename K::lists& supports,
                             typename K::lists& lifted) {
  standard_complex_poly_systems::link_to_poly_sys lp;
  standard_complex_poly_systems_io::get(lp);
  // Tested before the system is written, so a refused system does not reach the file and lifted
  // stays as passed.
  require_polynomial_per_support(*lp, supports);
  standard_complex_poly_systems_io::put(file, *lp);
  lifted = K::polynomial_lift(*lp, supports);
}

template <class K, class S>
void dispatch(file_type& file, const S& p, char choice, double stlb,
              const typename K::lists& supports, typename K::lists& lifted,
              typename K::vecvec& vectors) {
  // The number of polynomials serves as the length of the lifting vectors in choices 2 and 3,
  // which presumes points with that same number of entries.
  const integer n = static_cast<integer>(p.length());
  tf::new_line(file);
  // Leaves the line open; the case that runs completes it with the name of its lifting.
  tf::put(file, K::heading);
  switch (choice) {
    case '0':
      tf::put_line(file, "random point-wise.");
      random_point_wise<K>(file, supports, lifted);
      break;
    case '1':
      tf::put_line(file, "point-wise provided by user.");
      user_point_wise<K>(supports, lifted);
      break;
    case '2':
      tf::put_line(file, "random linear.");
      random_linear<K>(file, n, supports, lifted, vectors);
      break;
    case '3':
      tf::put_line(file, "linear provided by user.");
      user_linear<K>(file, n, supports, lifted, vectors);
      break;
    case '4':
      tf::put_line(file, "polynomial system.");
      system_lifting<K>(p, supports, lifted);
      break;
    case '5':
      tf::put_line(file, "polynomials provided by user.");
      user_polynomial_lifting<K>(file, supports, lifted);
      break;
    case '6':
      // Without constexpr the integer instantiation would not compile, because
      // float_stable_lifting takes floating lists only. In integers the case does nothing, and the
      // lines after the switch write lifted as it was received.
      if constexpr (K::floating) {
        tf::put_line(file, "lifting for stable mixed volume.");
        float_stable_lifting(file, stlb, supports, lifted);
      }
      break;
    default:
      break;
  }
  // Reached only when the lifting did not throw. After an error the file keeps the heading and
  // what the lifting itself wrote, but has no section of lifted supports.
  tf::new_line(file);
  tf::put_line(file, "THE LIFTED SUPPORTS :");
  tf::new_line(file);
  K::put_lifted(file, lifted);
}

template <class S>
void combined(file_type& file, const S& p, bool laurent, const integer_lists& supports,
              float_lists& fsupports, integer_lists& ilifted, float_lists& flifted,
              bool& float_lifting, double& stlb, integer_vecvec& ivectors, float_vecvec& fvectors) {
  const char choice = menu_for_lifting_functions(laurent);
  // The stable lifting exists in floating point only, so this choice fixes the arithmetic without
  // a further question. Its bound has to be known before the dispatch, which merely passes it on.
  if (choice == '6') {
    stlb = floating_lifting_functions::lifting_bound(p, 1.0E+8);
    float_lifting = true;
  } else {
    stlb = 0.0;
    tf::put("Change default floating-point lifting to integer? (y/n) ");
    // The question is about leaving the default, so its sense is turned round: y gives false and
    // integer lifting, n gives true and floating-point lifting.
    float_lifting = communications_with_user::ask_yes_or_no() != 'y';
  }
  if (!float_lifting) {
    dispatch_integer_lifting(file, p, choice, supports, ilifted, ivectors);
  } else {
    // The floating liftings take their supports as doubles, so the conversion precedes the
    // dispatch. The caller gets the converted supports back too, to use together with flifted.
    fsupports = floating_integer_convertors::convert(supports);
    dispatch_float_lifting(file, p, choice, stlb, fsupports, flifted, fvectors);
  }
}

}  // namespace

void put(const float_vector& v, natural fore, natural aft, natural exp) {
  for (double x : v) standard_floating_numbers_io::put(x, fore, aft, exp);
}

void set_integer_bounds(file_type& file, integer_vector& lower, integer_vector& upper) {
  set_bounds<integer_kind>(file, lower, upper);
}

void set_float_bounds(file_type& file, float_vector& lower, float_vector& upper) {
  set_bounds<float_kind>(file, lower, upper);
}

integer_list read_integer_lifting(const integer_list& l) { return read_lifting<integer_kind>(l); }

float_list read_float_lifting(const float_list& l) { return read_lifting<float_kind>(l); }

void integer_random_point_wise_lifting(file_type& file, const integer_lists& supports,
                                       integer_lists& lifted) {
  random_point_wise<integer_kind>(file, supports, lifted);
}

void float_random_point_wise_lifting(file_type& file, const float_lists& supports,
                                     float_lists& lifted) {
  random_point_wise<float_kind>(file, supports, lifted);
}

// The file goes unused here; when called through dispatch, the typed values still reach it as the
// last entries of the lifted supports.
void integer_user_point_wise_lifting(file_type&, const integer_lists& supports,
                                     integer_lists& lifted) {
  user_point_wise<integer_kind>(supports, lifted);
}

void float_user_point_wise_lifting(file_type&, const float_lists& supports, float_lists& lifted) {
  user_point_wise<float_kind>(supports, lifted);
}

// n has to equal the number of entries of the points, as the lifting value is the inner product of
// a point with a vector of n entries.
void integer_random_linear_lifting(file_type& file, integer n, const integer_lists& supports,
                                   integer_lists& lifted, integer_vecvec& vectors) {
  random_linear<integer_kind>(file, n, supports, lifted, vectors);
}

void float_random_linear_lifting(file_type& file, integer n, const float_lists& supports,
                                 float_lists& lifted, float_vecvec& vectors) {
  random_linear<float_kind>(file, n, supports, lifted, vectors);
}

void integer_user_linear_lifting(file_type& file, integer n, const integer_lists& supports,
                                 integer_lists& lifted, integer_vecvec& vectors) {
  user_linear<integer_kind>(file, n, supports, lifted, vectors);
}

void float_user_linear_lifting(file_type& file, integer n, const float_lists& supports,
                               float_lists& lifted, float_vecvec& vectors) {
  user_linear<float_kind>(file, n, supports, lifted, vectors);
}

// The typed system may have more polynomials than there are supports: with supports on 1..2, a
// system on 1..3 passes the test, while one on 1..1 is refused.
void integer_polynomial_lifting(file_type& file, const integer_lists& supports,
                                integer_lists& lifted) {
  user_polynomial_lifting<integer_kind>(file, supports, lifted);
}

void float_polynomial_lifting(file_type& file, const float_lists& supports, float_lists& lifted) {
  user_polynomial_lifting<float_kind>(file, supports, lifted);
}

// Uses stlb as passed. combined computes it from the system, while the purely floating driver
// hands on the value of its own caller.
void float_stable_lifting(file_type& file, double stlb, const float_lists& supports,
                          float_lists& lifted) {
  tf::put(file, "  Lifting bound for stable mixed volume : ");
  standard_floating_numbers_io::put(file, stlb);
  tf::new_line(file);
  lifted = floating_lifting_functions::stable_lift(supports, stlb);
}

// The accepted digits match the cases of dispatch, so a choice added here needs a case there. With
// laurent true, 6 is neither shown nor accepted, and combined then cannot enter its branch for the
// stable lifting.
char menu_for_lifting_functions(bool laurent) {
  tf::put_line("MENU for Lifting Functions :");
  tf::put_line("  Point-wise : 0. For each point a random lifting value.");
  tf::put_line("             : 1. You can choose all lifting values yourself.");
  tf::put_line("  Linear     : 2. Random linear vectors will be chosen.");
  tf::put_line("             : 3. You can choose the vectors yourself.");
  tf::put_line("  Polynomial : 4. The system to be solved will be used.");
  tf::put_line("             : 5. You can choose the polynomials yourself.");
  if (laurent) {
    tf::put("Type a number between 0 and 5 to select lifting : ");
    return communications_with_user::ask_alternative("012345");
  }
  tf::put_line("  6. One single lifting to compute stable mixed volumes.");
  tf::put("Type a number between 0 and 6 to select lifting : ");
  return communications_with_user::ask_alternative("0123456");
}

// The 0.0 fills the parameter stlb, which dispatch reads only for choice 6 in floating point.
void dispatch_integer_lifting(file_type& file, const poly_sys& p, char choice,
                              const integer_lists& supports, integer_lists& lifted,
                              integer_vecvec& vectors) {
  dispatch<integer_kind>(file, p, choice, 0.0, supports, lifted, vectors);
}

void dispatch_integer_lifting(file_type& file, const laur_sys& p, char choice,
                              const integer_lists& supports, integer_lists& lifted,
                              integer_vecvec& vectors) {
  dispatch<integer_kind>(file, p, choice, 0.0, supports, lifted, vectors);
}

void dispatch_float_lifting(file_type& file, const poly_sys& p, char choice, double stlb,
                            const float_lists& supports, float_lists& lifted,
                            float_vecvec& vectors) {
  dispatch<float_kind>(file, p, choice, stlb, supports, lifted, vectors);
}

void dispatch_float_lifting(file_type& file, const laur_sys& p, char choice, double stlb,
                            const float_lists& supports, float_lists& lifted,
                            float_vecvec& vectors) {
  dispatch<float_kind>(file, p, choice, stlb, supports, lifted, vectors);
}

void driver_for_lifting_functions(file_type& file, const poly_sys& p, const integer_lists& supports,
                                  integer_lists& lifted, integer_vecvec& vectors) {
  // The menu is an argument of the call, so its dialogue is over before the heading is written on
  // the file.
  dispatch_integer_lifting(file, p, menu_for_lifting_functions(false), supports, lifted, vectors);
}

void driver_for_lifting_functions(file_type& file, const poly_sys& p, double stlb,
                                  const float_lists& supports, float_lists& lifted,
                                  float_vecvec& vectors) {
  dispatch_float_lifting(file, p, menu_for_lifting_functions(false), stlb, supports, lifted,
                         vectors);
}

void driver_for_lifting_functions(file_type& file, const poly_sys& p, const integer_lists& supports,
                                  float_lists& fsupports, integer_lists& ilifted,
                                  float_lists& flifted, bool& float_lifting, double& stlb,
                                  integer_vecvec& ivectors, float_vecvec& fvectors) {
  // The fixed false offers the stable lifting for every polynomial system; only the Laurent
  // version below has to test its system first.
  combined(file, p, false, supports, fsupports, ilifted, flifted, float_lifting, stlb, ivectors,
           fvectors);
}

void driver_for_lifting_functions(file_type& file, const laur_sys& p, const integer_lists& supports,
                                  float_lists& fsupports, integer_lists& ilifted,
                                  float_lists& flifted, bool& float_lifting, double& stlb,
                                  integer_vecvec& ivectors, float_vecvec& fvectors) {
  // A Laurent system for which this test is false gets the same seven choices as a polynomial
  // system.
  combined(file, p, standard_laur_poly_convertors::is_genuine_laurent(p), supports, fsupports,
           ilifted, flifted, float_lifting, stlb, ivectors, fvectors);
}

}  // namespace quellix::drivers_for_lifting_functions

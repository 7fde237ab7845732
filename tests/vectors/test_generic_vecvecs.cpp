/*
 * Checks ownership in nested containers, whose entries are shared links to vectors, to vectors of
 * vectors or to matrices. Copies have to duplicate every level and keep ranges and null entries,
 * while clears give up the container's share and leave other holders untouched. Since a wrong
 * owner count does not show in the values, the tests compare pointers and watch use counts, weak
 * pointers and a count of live numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "heap_number.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/standard_complex_vecmats.hpp"
#include "vectors/standard_floating_vecmats.hpp"
#include "vectors/standard_integer_vecvecs.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace test_generic_vecvecs {

using namespace quellix;
using ivec = standard_integer_vectors::vector;
using standard_integer_vecvecs::array_of_vecvecs;
using standard_integer_vecvecs::link_to_array_of_vecvecs;
using standard_integer_vecvecs::link_to_vecvec;
using standard_integer_vecvecs::vecvec;

std::shared_ptr<ivec> heap(integer first, std::initializer_list<integer> values) {
  return std::make_shared<ivec>(first, values);
}

TEST(Vecvecs, CreateCopyKeepsRangesNullsAndEntries) {
  vecvec v(1, 3);
  v(1) = heap(0, {1, 2, 3});
  v(3) = heap(-2, {4});
  // Entry 2 was left unset, so the copy meets a null link between two filled ones and has to pass
  // it on as null.
  const vecvec c = create_copy(v);
  EXPECT_EQ(c.first(), 1);
  EXPECT_EQ(c.last(), 3);
  EXPECT_EQ(c(2), nullptr);
  ASSERT_NE(c(1), nullptr);
  EXPECT_NE(c(1).get(), v(1).get());
  EXPECT_EQ(c(1)->first(), 0);  // a vector indexed 0..2 stays indexed 0..2
  EXPECT_TRUE(equal(*c(1), *v(1)));
  EXPECT_TRUE(equal(*c(3), *v(3)));
  (*v(1))(0) = 99;
  EXPECT_EQ((*c(1))(0), 1);  // independent of the argument

  const vecvec empty(5, 4);
  // The bounds 5..4 survive although there is nothing to copy; falling back to a standard empty
  // range would lose them.
  const vecvec ce = create_copy(empty);
  EXPECT_EQ(ce.first(), 5);
  EXPECT_EQ(ce.last(), 4);
  const vecvec nulls = create_copy(vecvec(-1, 1));
  for (const auto& entry : nulls) EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(nulls.length(), 3);
}

TEST(Vecvecs, CreateCopyOfAnArrayCopiesEveryLevel) {
  array_of_vecvecs a(0, 1);
  a(1) = std::make_shared<vecvec>(2, 2);
  (*a(1))(2) = heap(1, {7, 8});
  const array_of_vecvecs c = create_copy(a);
  EXPECT_EQ(c(0), nullptr);
  ASSERT_NE(c(1), nullptr);
  EXPECT_NE(c(1).get(), a(1).get());
  // A copy of the outer level alone would still pass the check before this one; comparing the
  // innermost pointers shows that the vectors were duplicated too.
  EXPECT_NE((*c(1))(2).get(), (*a(1))(2).get());
  EXPECT_EQ((*(*c(1))(2))(2), 8);
}

TEST(Vecvecs, ClearsReleaseTheirShareAndLeaveOtherHoldersValid) {
  auto shared = heap(1, {5, 6});
  vecvec v(1, 2);
  v(1) = shared;
  v(2) = heap(1, {1});
  // Clearing by value sets the entries to null and keeps the range 1..2, so the container can be
  // filled again.
  clear(v);
  EXPECT_EQ(v.first(), 1);
  EXPECT_EQ(v.last(), 2);
  EXPECT_EQ(v(1), nullptr);
  EXPECT_EQ(v(2), nullptr);
  clear(v);  // a second clear does nothing
  EXPECT_EQ((*shared)(2), 6);

  link_to_vecvec l = std::make_shared<vecvec>(1, 1);
  (*l)(1) = shared;
  shallow_clear(l);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ((*shared)(1), 5);  // still valid after the shallow clear

  l = std::make_shared<vecvec>(1, 2);
  (*l)(2) = shared;
  deep_clear(l);
  EXPECT_EQ(l, nullptr);
  // A count of 1 covers the whole test: the cleared v, the shallowly cleared container and this
  // one have each given up their share.
  EXPECT_EQ(shared.use_count(), 1);  // the deep clear released its share

  link_to_vecvec null;
  deep_clear(null);
  shallow_clear(null);
  EXPECT_EQ(null, nullptr);
  link_to_array_of_vecvecs anull;
  deep_clear(anull);
  shallow_clear(anull);
  EXPECT_EQ(anull, nullptr);
}

TEST(Vecvecs, ArraysClearEveryEntryDeeply) {
  auto inner = std::make_shared<vecvec>(1, 1);
  // A weak pointer sees the vector without owning it, so it can report when the last owner is
  // gone.
  std::weak_ptr<ivec> vector_seen = ((*inner)(1) = heap(1, {3}));
  link_to_array_of_vecvecs a = std::make_shared<array_of_vecvecs>(1, 2);
  (*a)(2) = inner;
  // From here the array entry is the sole owner of the vecvec, so the expiry below depends on
  // deep_clear alone. Entry 1 of the array stays null and has to be passed over.
  inner.reset();
  deep_clear(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_TRUE(vector_seen.expired());  // nothing else held it: freed

  array_of_vecvecs b(1, 1);
  b(1) = std::make_shared<vecvec>(1, 1);
  clear(b);
  EXPECT_EQ(b(1), nullptr);
}

TEST(Vecvecs, NaturalVecvecsHoldNaturalVectors) {
  standard_natural_vecvecs::vecvec v(1, 1);
  v(1) =
      std::make_shared<standard_natural_vectors::vector>(1, std::initializer_list<natural>{1, 2});
  const auto c = standard_natural_vecvecs::create_copy(v);
  EXPECT_EQ(sum(*c(1)), 3);
}

TEST(Vecvecs, HeapNumberVectorsAreCopiedWithoutSharingAndFreed) {
  using quellix_test::heap_number;
  using hvec = generic_vectors::vector<heap_number>;
  const int before = quellix_test::heap_number::live();
  {
    // The inner block destroys v and its copy before the live count is read again.
    generic_vecvecs::vecvec<hvec> v(1, 1);
    v(1) = std::make_shared<hvec>(1, 2);
    (*v(1))(1) = heap_number(4);
    const auto c = create_copy(v);
    EXPECT_NE((*c(1))(1).storage(), (*v(1))(1).storage());
    EXPECT_EQ((*c(1))(1).value(), 4);
  }
  EXPECT_EQ(quellix_test::heap_number::live(), before);
}

TEST(Vecmats, ClearsOfVectorsOfMatrices) {
  using standard_floating_vecmats::link_to_vecmat;
  using standard_floating_vecmats::vecmat;
  using fmatrix = standard_floating_matrices::matrix;
  auto held = std::make_shared<fmatrix>(1, 2, 0, 1);
  (*held)(2, 1) = 3.5;
  vecmat v(1, 3);
  v(1) = held;
  v(3) = std::make_shared<fmatrix>(0, 0, 0, 0);
  // The entries are mixed: one matrix with a second holder, one null and one owned by v alone.
  clear(v);
  EXPECT_EQ(v.length(), 3);
  for (const auto& m : v) EXPECT_EQ(m, nullptr);
  clear(v);
  vecmat empty(1, 0);
  clear(empty);

  link_to_vecmat l = std::make_shared<vecmat>(1, 2);
  (*l)(2) = held;
  // Dropping the container also drops its share of the matrix, but held remains an owner, so entry
  // (2, 1) can still be read.
  shallow_clear(l);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ((*held)(2, 1), 3.5);

  l = std::make_shared<vecmat>(1, 3);
  (*l)(2) = held;
  std::weak_ptr<fmatrix> only_here = ((*l)(3) = std::make_shared<fmatrix>(1, 1, 1, 1));
  deep_clear(l);  // partly null entries
  EXPECT_EQ(l, nullptr);
  // The matrix at index 3 had no other owner, so it is freed, while the one at index 2 outlives
  // the same call through held.
  EXPECT_TRUE(only_here.expired());
  EXPECT_EQ((*held)(2, 1), 3.5);  // another holder keeps it valid

  standard_complex_vecmats::link_to_vecmat null;
  // Both clears accept a null link and leave it null, here for the complex instance.
  deep_clear(null);
  shallow_clear(null);
  EXPECT_EQ(null, nullptr);
}

}  // namespace test_generic_vecvecs

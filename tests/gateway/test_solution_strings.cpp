// The solutions of the container as strings (jobs 200 to 209): the lengths
// of the whole string and of its three parts, their characters, the
// parsing of a string into an appended or a replacing solution, and the C
// functions of solcon that wrap them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gateway/solcon.h"
#include "gateway/solutions_container.hpp"
#include "gateway_test_helpers.hpp"
#include "solutions/standard_solution_strings.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
namespace sc = solutions_container;
namespace sss = standard_solution_strings;

class SolutionStrings : public Gateway {
 protected:
  // Job 36: a solution of dimension n and multiplicity m whose doubles are
  // base, base + 0.5, ...
  static void append(int n, int m, double base) {
    int b[2] = {n, m};
    // The count 2n + 5 covers t, the n complex coordinates and err, rco and res. Steps of 0.5 keep
    // the values apart at ordinary sizes.
    std::vector<double> c(static_cast<std::size_t>(2 * n + 5));
    for (std::size_t k = 0; k < c.size(); ++k) c[k] = base + 0.5 * static_cast<double>(k);
    ASSERT_EQ(run(36, nullptr, b, c.data()).result, 0);
  }
  // The -1 in b cannot be a length, so a job that writes nothing can be told from one that writes
  // 0. The job's return code goes to result when the caller passes a pointer.
  static int length(int job, int k, int* result = nullptr) {
    int a[1] = {k};
    int b[1] = {-1};
    const int r = run(job, a, b).result;
    if (result) *result = r;
    return b[0];
  }
  // The characters that job writes for solution k, count nc.
  static std::string text(int job, int k, int nc, int* result = nullptr) {
    int a[2] = {k, nc};
    // The buffer has one entry more than the count, and all entries start at -1. The loop below
    // stops at the first -1, so a job that fails without writing gives an empty string. A negative
    // count still leaves one entry for the check at the end.
    std::vector<int> b(static_cast<std::size_t>(std::max(nc, 0)) + 1, -1);
    const int r = run(job, a, b.data()).result;
    if (result) *result = r;
    std::string s;
    for (int i = 0; i < nc && b[static_cast<std::size_t>(i)] != -1; ++i)
      s += static_cast<char>(b[static_cast<std::size_t>(i)]);
    EXPECT_EQ(b.back(), -1);  // nothing beyond the count
    return s;
  }
  // The result is the link held by the container, not a copy. It is null when position k does not
  // exist, so callers that dereference it must have stored solution k before.
  static sc::link_to_solution stored(int k) {
    sc::link_to_solution ls;
    bool fail = true;
    sc::retrieve(k, ls, fail);
    return fail ? nullptr : ls;
  }
};

TEST_F(SolutionStrings, TheLengthsOfTheParts) {
  append(2, 1, -1.25);
  // The larger dimension, the two-digit multiplicity and the longer exponents change the lengths
  // of the parts, while the diagnostics stay at 59.
  append(3, 12, 1.0e105);  // three-digit exponents
  for (int k = 1; k <= 2; ++k) {
    const int whole = length(200, k), intro = length(202, k), vector = length(204, k),
              diagnostics = length(206, k);
    // The three parts follow each other without gap or overlap: their lengths add up to the whole,
    // and their texts joined in the order 203, 205, 207 give the text of job 201.
    EXPECT_EQ(whole, intro + vector + diagnostics) << k;
    EXPECT_EQ(diagnostics, 59);
    EXPECT_EQ(text(201, k, whole), sss::write(*stored(k))) << k;
    EXPECT_EQ(text(201, k, whole),
              text(203, k, intro) + text(205, k, vector) + text(207, k, diagnostics))
        << k;
  }
}

TEST_F(SolutionStrings, MissingSolutionsAndCounts) {
  int result = 0;
  // Job 206 answers 59 even while the container is empty, because the length of the diagnostics
  // does not depend on the solution. The other length jobs need an existing solution.
  EXPECT_EQ(length(206, 1, &result), 59);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(length(200, 0, &result), 0);
  EXPECT_EQ(result, 200);
  append(2, 1, 0.5);
  for (int job : {200, 202, 204}) {
    EXPECT_EQ(length(job, 2, &result), 0) << job;
    EXPECT_EQ(result, job);
  }
  for (int job : {201, 203, 205, 207}) {
    EXPECT_EQ(text(job, 2, 3, &result), "") << job;
    EXPECT_EQ(result, job);
    // Each writing job has its length job one number below, as 200 for 201. For 207 the fixed 59
    // is used directly.
    const int part = job == 207 ? 59 : length(job - 1, 1);
    // One character more than the part holds is refused as a whole: the job returns its number and
    // writes nothing, not even the part that would fit.
    EXPECT_EQ(text(job, 1, part + 1, &result), "") << job;
    EXPECT_EQ(result, job);
    EXPECT_EQ(text(job, 1, -1, &result), "") << job;
    EXPECT_EQ(result, job);
    // A count up to the length gives that prefix.
    EXPECT_EQ(text(job, 1, 4, &result).size(), 4u) << job;
    EXPECT_EQ(result, 0);
  }
  EXPECT_EQ(text(201, 1, 4), "t : ");
}

TEST_F(SolutionStrings, AStringParsedIntoTheContainer) {
  append(2, 3, 0.75);
  const std::string s = sss::write(*stored(1));
  auto codes_of_s = codes(s);
  // Job 208 takes the dimension and the number of characters in a, and the characters as integers
  // in b.
  int a2[2] = {2, static_cast<int>(s.size())};
  ASSERT_EQ(run(208, a2, codes_of_s.data()).result, 0);
  ASSERT_EQ(sc::length(), 2);
  const auto copy = stored(2);
  EXPECT_EQ(copy->m, 3);
  EXPECT_TRUE(standard_complex_solutions::equal(*copy, *stored(1), 1.0e-12));
  // Writing the parsed copy gives the same string again, so nothing that the string shows is lost
  // on the way through the parser.
  EXPECT_EQ(sss::write(*copy), s);

  // A string that does not parse, and a negative dimension, change nothing.
  auto junk = codes("t : x");
  int a_junk[2] = {2, static_cast<int>(junk.size())};
  EXPECT_EQ(run(208, a_junk, junk.data()).result, 208);
  int a_negative[2] = {-1, static_cast<int>(s.size())};
  const outcome negative = run(208, a_negative, codes_of_s.data());
  EXPECT_EQ(negative.result, 208);
  // A refused dimension gives only the return code 208 and no message, whereas the null pointer
  // below ends in the exception line of the gateway.
  EXPECT_EQ(negative.output, "");
  EXPECT_EQ(sc::length(), 2);
  // A null a reaches the gateway.
  EXPECT_EQ(run(208, nullptr, codes_of_s.data()).output, exception_line(208));
}

TEST_F(SolutionStrings, AReplacementNeedsItsSolution) {
  append(2, 1, 0.25);
  append(2, 1, 4.0);
  const std::string first = sss::write(*stored(1)), second = sss::write(*stored(2));
  auto b = codes(second);
  // Job 209 takes the position, the dimension and the number of characters. Only two solutions are
  // stored, so position 3 has nothing to replace.
  int beyond[3] = {3, 2, static_cast<int>(b.size())};
  EXPECT_EQ(run(209, beyond, b.data()).result, 209);
  // The string holds a solution of dimension 2, so announcing dimension 1 must fail without
  // touching the stored solution.
  int other_dimension[3] = {1, 1, static_cast<int>(b.size())};
  EXPECT_EQ(run(209, other_dimension, b.data()).result, 209);
  EXPECT_EQ(sss::write(*stored(1)), first);
  EXPECT_EQ(sss::write(*stored(2)), second);
  int a[3] = {1, 2, static_cast<int>(b.size())};
  EXPECT_EQ(run(209, a, b.data()).result, 0);
  EXPECT_EQ(sss::write(*stored(1)), second);
}

TEST_F(SolutionStrings, TheCFunctionsFillExactlyTheLength) {
  append(2, 1, 1.5);
  int len = -1;
  ASSERT_EQ(solcon_length_solution_string(1, &len), 0);
  // Two characters more than the length: one for the closing null character and one that must
  // still be '#' afterwards.
  std::vector<char> s(static_cast<std::size_t>(len) + 2, '#');
  ASSERT_EQ(solcon_write_solution_string(1, len, s.data()), 0);
  EXPECT_EQ(std::string(s.data()), sss::write(*stored(1)));
  EXPECT_EQ(s[static_cast<std::size_t>(len)], '\0');
  EXPECT_EQ(s[static_cast<std::size_t>(len) + 1], '#');
  std::vector<char> t(static_cast<std::size_t>(len) + 2, '#');
  // A count beyond the length returns the number of the underlying job, 201. The buffer stays all
  // '#', so no null character is written either and the caller must not read it as a string.
  EXPECT_EQ(solcon_write_solution_string(1, len + 1, t.data()), 201);
  EXPECT_EQ(std::string(t.begin(), t.end()), std::string(t.size(), '#'));

  std::string text = sss::write(*stored(1));
  ASSERT_EQ(solcon_append_solution_string(2, static_cast<int>(text.size()), text.data()), 0);
  EXPECT_EQ(sc::length(), 2);
}

}  // namespace

// The gateway's entry called as a C caller calls it: an input is a sequence
// of up to 64 requests, each a job with arrays exactly as long as the job's
// header asks for the values that the input gives (a text job gets as many
// codes as its count says, a solution job 2n + 5 doubles for its n), or a
// file of the harness written with a text of the input, which the jobs
// that read a named file then read. Jobs that wait for standard input,
// create files of names the input chooses or run a solver are left out:
// the harness looks for memory faults and undefined behaviour, not for
// slow answers. The stores start empty for every input.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/monodromy_permutations.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/sampling_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace {

using quellix_fuzz::input;

// How a job's arrays are sized.
enum class shape {
  fixed,         // na ints, nb ints, nc doubles
  text,          // a[0] = count, b = count codes (a of na)
  text_at_1,     // a[1] = count (208)
  text_at_2,     // a[2] = count (209)
  solution_in,   // b = [n, m], c = 2n + 5 (a of na)
  solution_out,  // a[0] = n, b[1], c = 2n + 5 (a of na)
  retrieved,     // job 34: c = 2n + 5 for the n of job 33
  string_out,    // a = [k, count], b = count ints
  exponents,     // a = [n, ...], b = n ints, c = 2
  named_file,    // a[0] = count, b = the codes of a harness file's name
  permutation,   // job 52: b = one int per point of the first stored list
  ints_in_b,     // a[0] = count, b = count ints (53)
  point,         // job 92: a[0] = support, b[0] = m, c = m doubles
  cell,          // job 93: a = [r, len, size], b = size ints, c = len doubles
};

struct job_shape {
  int job;
  shape kind;
  int na, nb, nc;
};

constexpr std::array jobs = {
    job_shape{0, shape::fixed, 0, 0, 0},          job_shape{1, shape::fixed, 0, 0, 0},
    job_shape{2, shape::fixed, 0, 0, 0},          job_shape{3, shape::fixed, 0, 0, 0},
    job_shape{4, shape::fixed, 0, 0, 0},          job_shape{5, shape::fixed, 0, 0, 0},
    job_shape{6, shape::fixed, 0, 0, 0},          job_shape{7, shape::fixed, 0, 0, 0},
    job_shape{8, shape::fixed, 0, 0, 0},          job_shape{12, shape::fixed, 0, 0, 0},
    job_shape{14, shape::fixed, 0, 0, 0},         job_shape{15, shape::fixed, 0, 0, 0},
    job_shape{17, shape::fixed, 0, 0, 0},         job_shape{18, shape::fixed, 0, 0, 0},
    job_shape{21, shape::fixed, 0, 0, 0},         job_shape{22, shape::fixed, 1, 0, 0},
    job_shape{23, shape::fixed, 1, 0, 0},         job_shape{24, shape::fixed, 2, 0, 0},
    job_shape{25, shape::exponents, 3, 0, 0},     job_shape{26, shape::exponents, 2, 0, 0},
    job_shape{27, shape::fixed, 0, 0, 0},         job_shape{28, shape::fixed, 1, 0, 0},
    job_shape{29, shape::fixed, 0, 0, 0},         job_shape{31, shape::fixed, 0, 0, 0},
    job_shape{32, shape::fixed, 0, 1, 0},         job_shape{33, shape::fixed, 0, 1, 0},
    job_shape{34, shape::retrieved, 1, 1, 0},     job_shape{35, shape::solution_in, 1, 0, 0},
    job_shape{36, shape::solution_in, 0, 0, 0},   job_shape{37, shape::fixed, 0, 0, 0},
    job_shape{50, shape::fixed, 3, 0, 0},         job_shape{51, shape::fixed, 0, 0, 0},
    job_shape{52, shape::permutation, 0, 0, 0},   job_shape{53, shape::ints_in_b, 2, 0, 0},
    job_shape{54, shape::fixed, 0, 0, 0},         job_shape{64, shape::named_file, 1, 2, 0},
    job_shape{72, shape::fixed, 0, 0, 34},        job_shape{73, shape::fixed, 0, 0, 34},
    job_shape{76, shape::text, 3, 0, 0},          job_shape{132, shape::fixed, 0, 0, 0},
    job_shape{133, shape::fixed, 1, 1, 0},        job_shape{134, shape::fixed, 1, 1, 0},
    job_shape{135, shape::solution_out, 1, 1, 0}, job_shape{136, shape::solution_in, 1, 0, 0},
    job_shape{137, shape::fixed, 1, 0, 0},        job_shape{138, shape::fixed, 0, 0, 0},
    job_shape{139, shape::fixed, 0, 0, 0},        job_shape{140, shape::fixed, 1, 1, 0},
    job_shape{141, shape::solution_in, 1, 0, 0},  job_shape{142, shape::solution_out, 2, 1, 0},
    job_shape{143, shape::solution_out, 2, 1, 0}, job_shape{144, shape::solution_out, 2, 1, 0},
    job_shape{152, shape::fixed, 0, 0, 0},        job_shape{153, shape::fixed, 0, 0, 2},
    job_shape{154, shape::fixed, 0, 0, 0},        job_shape{158, shape::text, 1, 0, 0},
    job_shape{159, shape::ints_in_b, 1, 0, 0},    job_shape{161, shape::named_file, 1, 0, 0},
    job_shape{162, shape::named_file, 1, 0, 0},   job_shape{163, shape::named_file, 1, 0, 0},
    job_shape{164, shape::fixed, 0, 0, 0},        job_shape{167, shape::fixed, 1, 2, 0},
    job_shape{168, shape::fixed, 2, 2, 0},        job_shape{170, shape::fixed, 2, 0, 0},
    job_shape{171, shape::fixed, 1, 0, 0},        job_shape{200, shape::fixed, 1, 1, 0},
    job_shape{201, shape::string_out, 2, 0, 0},   job_shape{202, shape::fixed, 1, 1, 0},
    job_shape{203, shape::string_out, 2, 0, 0},   job_shape{204, shape::fixed, 1, 1, 0},
    job_shape{205, shape::string_out, 2, 0, 0},   job_shape{206, shape::fixed, 1, 1, 0},
    job_shape{207, shape::string_out, 2, 0, 0},   job_shape{208, shape::text_at_1, 2, 0, 0},
    job_shape{209, shape::text_at_2, 3, 0, 0},    job_shape{291, shape::fixed, 1, 0, 0},
    job_shape{292, shape::fixed, 1, 0, 0},        job_shape{42, shape::fixed, 1, 0, 0},
    job_shape{43, shape::fixed, 1, 1, 2},         job_shape{44, shape::fixed, 1, 0, 2},
    job_shape{59, shape::fixed, 1, 0, 0},         job_shape{62, shape::fixed, 1, 0, 0},
    job_shape{82, shape::fixed, 1, 0, 0},         job_shape{83, shape::fixed, 1, 0, 0},
    job_shape{91, shape::ints_in_b, 1, 0, 0},     job_shape{92, shape::point, 1, 0, 0},
    job_shape{93, shape::cell, 3, 0, 0},          job_shape{94, shape::fixed, 0, 0, 0},
};

// The harness's files, one folder per process.
const std::filesystem::path& folder() {
  static const std::filesystem::path f = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("quellix_fuzz_gateway_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return f;
}

constexpr int files = 3;

std::string file_name(int k) { return (folder() / ("file" + std::to_string(k))).string(); }

std::vector<int> codes(const std::string& s) {
  std::vector<int> v;
  for (const char ch : s) v.push_back(static_cast<signed char>(ch));
  return v;
}

// A count that sizes an array of the harness: the array is made only for
// counts it can hold, else the job gets the count with an array of none
// (a C caller cannot make a larger one either).
std::size_t room(long long n, long long per = 1, long long plus = 0) {
  const long long k = n * per + plus;
  return n >= 0 && k >= 0 && k <= (1 << 16) ? static_cast<std::size_t>(k) : 0;
}

void fill_ints(input& in, std::vector<int>& v) {
  for (int& x : v) x = in.count();
}

void fill_doubles(input& in, std::vector<double>& v) {
  for (double& x : v) x = in.number();
}

// One request of the input.
// Two bytes name the request: 0xFFFF followed by a byte k and a text writes
// the harness's file k; else the number modulo 293 is a job, and a job that
// the table does not hold is skipped.
void request(input& in) {
  const unsigned pick = (unsigned{in.byte()} << 8) | in.byte();
  if (pick == 0xFFFF) {
    const int k = in.byte() % files;
    std::ofstream(file_name(k), std::ios::binary) << in.text(2048);
    return;
  }
  const auto found = std::find_if(
      jobs.begin(), jobs.end(),
      [number = static_cast<int>(pick % 293)](const job_shape& j) { return j.job == number; });
  if (found == jobs.end()) return;
  const job_shape& j = *found;
  std::vector<int> a(static_cast<std::size_t>(j.na)), b(static_cast<std::size_t>(j.nb));
  std::vector<double> c(static_cast<std::size_t>(j.nc));
  fill_ints(in, a);
  switch (j.kind) {
    case shape::fixed:
      fill_ints(in, b);
      break;
    case shape::text:
    case shape::text_at_1:
    case shape::text_at_2: {
      const std::size_t at = j.kind == shape::text ? 0 : j.kind == shape::text_at_1 ? 1 : 2;
      const std::string t = in.text(room(a[at]) > 0 ? room(a[at]) : 64);
      if (in.byte() & 1) a[at] = static_cast<int>(t.size());
      b = codes(t);
      b.resize(room(a[at]));
      break;
    }
    case shape::solution_in:
      b = {in.count(), in.count()};
      c.resize(room(b[0], 2, 5));
      break;
    case shape::solution_out:
      b.resize(1);
      c.resize(room(a[0], 2, 5));
      break;
    case shape::retrieved: {
      int n = 0;
      use_c2qlx(33, nullptr, &n, nullptr);
      c.resize(room(n, 2, 5));
      break;
    }
    case shape::string_out:
      b.resize(room(a[1]));
      break;
    case shape::exponents:
      b.resize(room(a[0]));
      fill_ints(in, b);
      c.resize(2);
      break;
    case shape::named_file: {
      const std::string name = file_name(in.byte() % files);
      b = codes(name);
      b.resize(std::max<std::size_t>(b.size(), static_cast<std::size_t>(j.nb)));
      a[0] = static_cast<int>(name.size());
      break;
    }
    case shape::permutation:
      b.resize(quellix::generic_lists::length_of(quellix::monodromy_permutations::retrieve(0)));
      break;
    case shape::ints_in_b:
      b.resize(room(a[0]));
      fill_ints(in, b);
      break;
    case shape::point:
      b = {in.count()};
      c.resize(room(b[0]));
      break;
    case shape::cell:
      b.resize(room(a[2]));
      fill_ints(in, b);
      c.resize(room(a[1]));
      break;
  }
  fill_doubles(in, c);
  use_c2qlx(j.job, a.empty() ? nullptr : a.data(), b.empty() ? nullptr : b.data(),
            c.empty() ? nullptr : c.data());
}

void reset() {
  quellix::systems_container::clear();
  quellix::solutions_container::initialise();
  quellix::quellix_operations::initialise();
  quellix::quellix_operations::clear_homotopy();
  quellix::sampling_operations::clear();
  quellix::monodromy_permutations::clear();
  quellix::symbol_table::clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    quellix::gateway_initialisation::initialise_gateway();
    return true;
  }();
  (void)initialised;
  input in(data, size);
  quellix::text_files::file_type out;
  quellix::text_files::create_string(out);
  {
    quellix::text_files::redirect_output guard(out);
    for (int k = 0; k < 64 && !in.empty(); ++k) request(in);
    reset();
  }
  return 0;
}

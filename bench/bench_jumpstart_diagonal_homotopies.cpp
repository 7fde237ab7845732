// jumpstart_diagonal_homotopies::start_cascade on two witness sets of
// degree 10 of surfaces in 3-space (random dense polynomials, their witness
// set files written by the hypersurface root finder): 100 paths, each start
// solution formed from the current points of the two files just before its
// path, the file of B rewound 9 times. Beside it, in the same run, the same
// 100 start solutions formed in memory by extrinsic_cascade_homotopy from
// the two lists and tracked by the same loop with the same parameters and
// the same gamma. Reported: the time per path of each and their ratio,
// which is the price of reading and rewinding the files and should stay
// close to 1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/extrinsic_diagonal_homotopies_io.hpp"
#include "components/hypersurface_witness_sets_io.hpp"
#include "components/jumpstart_diagonal_homotopies.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_io.hpp"
#include "continuation/drivers_to_track_paths.hpp"
#include "dense_polynomials.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"

namespace {

using namespace quellix;
namespace dtp = drivers_to_track_paths;
namespace edh = extrinsic_diagonal_homotopies;
namespace edio = extrinsic_diagonal_homotopies_io;
namespace jdh = jumpstart_diagonal_homotopies;
namespace scp = standard_complex_polynomials;
namespace scs = standard_complex_solutions;
namespace st = symbol_table;
namespace tf = text_files;
using scp::poly;
using standard_complex_poly_systems::poly_sys;

// The processor time of this thread: the machine may be shared, and the
// two runs are to be compared on their own work.
struct clock_type {
  using duration = std::chrono::nanoseconds;
  static duration now() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
  }
};

constexpr natural n = 3;        // ambient unknowns
constexpr natural degree = 10;  // of both surfaces
constexpr natural dim = 2;      // of both witness sets
constexpr natural embedded = 2 * n - 1;

// The witness set file of the surface p = 0.
void write_witness_set(const std::string& name, const poly& p) {
  st::clear();
  st::init(embedded);
  for (natural i = 1; i <= n; ++i) st::add(st::create("x" + std::to_string(i)));
  tf::file_type file;
  tf::create(file, tf::file_mode::out_file, name);
  (void)hypersurface_witness_sets_io::call_root_finder(file, p, false, 1.0E-10);
  tf::close(file);
}

// A witness set file opened and read up to its first point.
struct witness_set {
  tf::file_type file;
  poly_sys p{1, static_cast<integer>(embedded)};
  natural d = 0;
  scs::solution_list points;  // without slack coordinates

  void open(const std::string& name) {
    tf::open(file, tf::file_mode::in_file, name);
    st::clear();
    st::init(embedded);
    natural count = 0;
    standard_complex_poly_systems_io::get(file, count, p);
    rewind();
  }
  void rewind() {
    natural len = 0;
    jdh::reset_to_reread_solutions(file, d, len);
  }
  void read_points(const st::array_of_symbols& s) {
    scs::solution_list last;
    for (natural i = 1; i <= d; ++i)
      scs::append(points, last,
                  witness_sets::remove_embedding(
                      *standard_complex_solutions_io::read_next(file, embedded, s), dim));
  }
};

// What a run wrote before its timing report.
std::string end_points(const std::string& text) { return text.substr(0, text.find("TIMING")); }

void start_cascade_over_lists_in_memory(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("bench_jumpstart_" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::create_directories(folder);
  const std::string name_a = (folder / "a").string(), name_b = (folder / "b").string();
  standard_random_numbers::set_seed(20261216);
  write_witness_set(name_a, bench_polynomials::dense_polynomial(degree));
  write_witness_set(name_b, bench_polynomials::dense_polynomial(degree));

  witness_set a, b;
  a.open(name_a);
  b.open(name_b);  // the same names as A, in the same order
  const st::link_to_array_of_symbols s = edio::get_link_to_symbols();
  a.read_points(*s);
  b.read_points(*s);
  const natural paths = a.d * b.d;

  // The symbol table of the cascade, as the intersection leaves it.
  const natural cascade = edh::cascade_dimension(a.p, b.p, dim, dim);
  const st::array_of_symbols names = edio::remove_embed_symbols(*s);
  edio::assign_symbol_table(edio::add_suffix(names, '1'), edio::add_suffix(names, '2'));
  witness_sets_io::add_embed_symbols(cascade - st::number());

  // Each run with the same gamma, timed into spent; returns what it wrote.
  const auto from_the_files = [&](clock_type::duration& spent) {
    a.rewind();
    b.rewind();
    tf::file_type out;
    tf::create_string(out);
    standard_random_numbers::set_seed(7);
    const auto c0 = clock_type::now();
    poly_sys start(1, static_cast<integer>(cascade)), target(1, static_cast<integer>(cascade));
    edh::extrinsic_cascade_homotopy(a.p, b.p, dim, dim, start, target);
    jdh::start_cascade(out, a.file, b.file, false, start, target, embedded, embedded, dim, dim, a.d,
                       b.d, *s);
    spent += clock_type::now() - c0;
    return end_points(out.text());
  };
  const auto from_the_lists = [&](clock_type::duration& spent) {
    tf::file_type out;
    tf::create_string(out);
    standard_random_numbers::set_seed(7);
    const auto c0 = clock_type::now();
    poly_sys start(1, static_cast<integer>(cascade)), target(1, static_cast<integer>(cascade));
    scs::solution_list sols =
        edh::extrinsic_cascade_homotopy(a.p, b.p, dim, dim, a.points, b.points, start, target);
    scs::solution_list rest = sols;
    natural k = 0;
    const dtp::start_step next = [&](natural) {
      auto ls = std::make_shared<scs::solution>(*generic_lists::head_of(rest));
      rest = generic_lists::tail_of(rest);
      return dtp::start_solution{std::move(ls), ++k, true};
    };
    dtp::homotopy_track(out, false, target, start, paths, cascade, next);
    scs::deep_clear(sols);
    spent += clock_type::now() - c0;
    return end_points(out.text());
  };

  clock_type::duration from_files{}, in_memory{};
  bool files_first = true;  // the order alternates from one iteration to the next
  for (auto _ : state) {
    std::string one, two;
    if (files_first) {
      one = from_the_files(from_files);
      two = from_the_lists(in_memory);
    } else {
      two = from_the_lists(in_memory);
      one = from_the_files(from_files);
    }
    files_first = !files_first;
    if (one != two) state.SkipWithError("the two runs wrote other end points");
  }
  const double runs = static_cast<double>(state.iterations()) * static_cast<double>(paths);
  const double per_path_files = std::chrono::duration<double>(from_files).count() / runs;
  const double per_path_memory = std::chrono::duration<double>(in_memory).count() / runs;
  state.counters["paths"] = static_cast<double>(paths);
  state.counters["ms/path files"] = 1e3 * per_path_files;
  state.counters["ms/path memory"] = 1e3 * per_path_memory;
  state.counters["ratio"] = per_path_files / per_path_memory;
  scs::deep_clear(a.points);
  scs::deep_clear(b.points);
  tf::close(a.file);
  tf::close(b.file);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(start_cascade_over_lists_in_memory)->Unit(benchmark::kMillisecond)->Iterations(4);

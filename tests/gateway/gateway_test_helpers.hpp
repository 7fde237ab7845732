#pragma once
// What the gateway tests share: a fixture that starts every case from the
// gateway's initial state, and a call of a job with what it writes on the
// current output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../common/text_capture.hpp"
#include "gateway/gateway_initialisation.hpp"
#include "gateway/quellix_operations.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway/use_c2qlx.h"
#include "numbers/symbol_table.hpp"
#include "numbers/text_files.hpp"

namespace gateway_test {

// The bytes of a file, and a file written with the given bytes.
inline std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The result of a job and what it wrote on the current output.
struct outcome {
  int result;
  std::string output;
};

inline outcome run(int job, int* a = nullptr, int* b = nullptr, double* c = nullptr) {
  int result = -1;
  std::string output = text_capture::messages([&] { result = use_c2qlx(job, a, b, c); });
  return {result, std::move(output)};
}

// The same with the current input reading the given text.
inline outcome run_with_input(const std::string& input, int job, int* a = nullptr, int* b = nullptr,
                              double* c = nullptr) {
  quellix::text_files::file_type in;
  quellix::text_files::open_string(in, input);
  quellix::text_files::redirect_input guard(in);
  return run(job, a, b, c);
}

// The line of the gateway for an exception in the given job.
inline std::string exception_line(int job) {
  return "Exception raised in use_c2qlx handling job " + std::to_string(job) +
         ".  Will not ignore.\n";
}

inline const std::string invalid_line = "  Sorry.  Invalid operation.\n";

// The character codes of a text, as a C caller passes them.
inline std::vector<int> codes(const std::string& s) { return {s.begin(), s.end()}; }

// Jobs 23 and 76: the systems container holds the polynomials in n
// unknowns.
inline void store_system(int n, const std::vector<std::string>& polys) {
  int a[1] = {static_cast<int>(polys.size())};
  ASSERT_EQ(run(23, a).result, 0);
  for (std::size_t k = 0; k < polys.size(); ++k) {
    auto b = codes(polys[k]);
    int a3[3] = {static_cast<int>(b.size()), n, static_cast<int>(k + 1)};
    ASSERT_EQ(run(76, a3, b.data()).result, 0) << polys[k];
  }
}

class Gateway : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::gateway_initialisation::initialise_gateway();
    reset();
  }
  void TearDown() override { reset(); }

 private:
  static void reset() {
    quellix::systems_container::clear();
    quellix::solutions_container::initialise();
    quellix::quellix_operations::initialise();
    quellix::quellix_operations::clear_homotopy();
    quellix::symbol_table::clear();
  }
};

}  // namespace gateway_test

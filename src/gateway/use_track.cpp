#include "gateway/use_track.hpp"

#include <array>
#include <string>

#include "components/hypersurface_witness_sets_io.hpp"
#include "gateway/assignments_with_c_arrays.hpp"
#include "gateway/handle_jobs.hpp"
#include "gateway/systems_container.hpp"
#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"

namespace quellix {

namespace {

using assignments_with_c_arrays::require_array;

int invalid(int, int*, int*, double*) { return handle_jobs::invalid_operation(); }

// Job 19: the file is made before the witness set is computed, so a failure
// of the computation leaves it empty; it is closed either way.
// The inputs in a are read before the job's own handler, as in every job of
// the band; a null a reaches the gateway's.
int hypersurface_witness_set(int, int* a, int* b, double*) {
  require_array(a, "a null array a for the witness set of a hypersurface");
  const integer k = a[0], n = a[1];
  try {
    require(1 <= k && k <= systems_container::dimension(), "no polynomial of that number");
    require(n >= 1, "no file name");
    require_array(b, "a null array b for the name of the file");
    const std::string name = assignments_with_c_arrays::c_integer_array_to_string(n, b);
    text_files::file_type file;
    text_files::create(file, text_files::file_mode::out_file, name);
    (void)hypersurface_witness_sets_io::call_root_finder(file, systems_container::retrieve_poly(k),
                                                         false, 1.0E-10);
    text_files::close(file);
    return 0;
  } catch (...) {
    text_files::put_line("Exception raised at hypersurface witness set computation.");
    return 19;
  }
}

using job_entry = int (*)(int, int*, int*, double*);

constexpr std::array<job_entry, 22> make_table() {
  std::array<job_entry, 22> t{};
  for (job_entry& entry : t) entry = invalid;
  t[19] = hypersurface_witness_set;
  return t;
}

constexpr std::array<job_entry, 22> table = make_table();

}  // namespace

int use_track(int job, int* a, int* b, double* c) {
  const auto k = static_cast<unsigned>(job);
  if (k >= table.size()) return invalid(job, a, b, c);
  return table[k](job, a, b, c);
}

}  // namespace quellix

/*
 * Maps a local job number to one call on the operations state or its input and output. No data
 * passes through here: each job works on what earlier jobs stored, and only the int result returns
 * to the caller.
 */
#include "gateway/c_to_quellix.hpp"

#include "gateway/quellix_operations.hpp"
#include "gateway/quellix_operations_io.hpp"
#include "numbers/text_files.hpp"

namespace quellix::c_to_quellix {

void write_menu() {
  // The raw string starts with a line break right after its opening parenthesis, which gives the
  // empty line above the menu.
  text_files::put(R"(
MENU to the operations in Quellix :
  0. displays this menu;
  1. read target system;
  2. write target system;
  3. read start system;
  4. write start system;
  5. write start solutions;
  6. solve by homotopy continuation;
  7. write the target solutions;
  8. clear all data;
  9. define the output file.
)");
}

int c_to_quellix(int job) {
  namespace io = quellix_operations_io;
  switch (job) {
    case 0:
      write_menu();
      return 0;
    case 1:
      io::read_target_system();
      return 0;
    case 2:
      io::write_target_system();
      return 0;
    case 3:
      io::read_start_system();
      return 0;
    case 4:
      io::write_start_system();
      return 0;
    case 5:
      io::write_start_solutions();
      return 0;
    case 6:
      // The one case that passes on the result of its operation, so a failed continuation reaches
      // the caller as a nonzero value.
      return quellix_operations::solve_by_homotopy_continuation();
    case 7:
      io::write_target_solutions();
      return 0;
    case 8:
      quellix_operations::clear();
      return 0;
    case 9:
      quellix_operations::define_output_file();
      return 0;
    default:
      text_files::put_line("  Sorry, this operation is not defined.");
      return 1;
  }
}

}  // namespace quellix::c_to_quellix

/*
 * Asks once which reduction of the supports to make and carries it out, handing the work to the
 * vertex point and mixed contribution drivers. The character from the menu goes straight into the
 * dispatch, which changes the supports in place.
 */
#include "polyhedral/mixedvol/driver_for_criterion.hpp"

#include "numbers/communications_with_user.hpp"
#include "polyhedral/mixedvol/drivers_for_mixed_contributions.hpp"
#include "polyhedral/mixedvol/drivers_for_vertex_points.hpp"

namespace quellix::driver_for_criterion {

namespace tf = text_files;

char menu_for_criterion() {
  tf::new_line();
  tf::put_line("MENU for removing non-contributing points :");
  tf::put_line("  0. elimination of non-vertex points");
  tf::put_line("  1. no computation of vertex points.");
  tf::put_line("  2. apply simple criterion once");
  tf::put_line("  3. exhaustive sweep through supports");
  tf::put("Make your choice : ");
  return communications_with_user::ask_alternative("0123");
}

void dispatch_criterion(file_type& file, char choice, array_of_lists& supports) {
  // Leaves for 1 and for unlisted characters, so the line below serves the three reductions alike.
  if (choice != '0' && choice != '2' && choice != '3') return;
  drivers_for_vertex_points::vertex_points(file, supports);
  // The sweeps come second and so work on the supports as vertex_points left them.
  if (choice == '2') drivers_for_mixed_contributions::once_simple_sweep(file, supports);
  if (choice == '3') drivers_for_mixed_contributions::full_simple_sweep(file, supports);
}

void driver(file_type& file, array_of_lists& supports) {
  dispatch_criterion(file, menu_for_criterion(), supports);
}

void driver_for_criterion(file_type& file, array_of_lists& supports) { driver(file, supports); }

}  // namespace quellix::driver_for_criterion

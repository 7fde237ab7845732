#pragma once
// The dialogue of mixed-volume computation by static lifting, part of the
// module drivers_for_static_lifting (whose volumes, cells and continuation
// stages have headers of their own). A mixed subdivision is read from a
// file the user names, or computed: the type of mixture, the removal of
// non-contributing points, a lifting function, the mixed cells and their
// volumes. Then, as the polyhedral continuation menu decides, a random
// coefficient start system or the given system is solved over the cells,
// and the system and its solutions are written to a file of their own.
//
// Questions go to the current output and answers come from the current
// input; everything the computation produces goes to the caller's output
// file. Every operation has a polynomial and a Laurent overload with the
// same steps. A subdivision file that does not read as a subdivision of
// the system's dimension (a malformed number, a dimension other than n, a
// type of mixture that does not add up to n, a point of another length)
// is ignored with "Data not in correct format.  Will ignore it..." and the
// subdivision is computed instead. Nothing else is caught; a number of
// different supports typed beyond reading_limits::max_dimension (2^20)
// raises data_error with the value before the vector of occurrences is
// sized.
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting_cells.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::drivers_for_static_lifting {

using solution_list = standard_complex_solutions::solution_list;
using integer_lifting_vectors = standard_integer_vecvecs::link_to_vecvec;
using float_lifting_vectors = standard_floating_vecvecs::link_to_vecvec;

// The whole dialogue on p (n = its number of polynomials, the system taken
// as square): q becomes the system the continuation solved, whose
// solutions are appended to qsols and, for the stable cells, merged into
// qsols0 (unchanged on the integer path). mv, smv and tmv are the mixed,
// the stable mixed and the total volume; 0 for every volume not computed
// (smv and tmv on the integer path, all three without cells). With close
// the continuation menu ends with its closing message. Timed as "All
// Computations" on the file.
void driver_for_mixed_volume_computation(file_type& file, const poly_sys& p, bool close,
                                         poly_sys& q, solution_list& qsols, solution_list& qsols0,
                                         natural& mv, natural& smv, natural& tmv);
void driver_for_mixed_volume_computation(file_type& file, const laur_sys& p, bool close,
                                         laur_sys& q, solution_list& qsols, solution_list& qsols0,
                                         natural& mv, natural& smv, natural& tmv);

// Whether a subdivision is at hand; if so it is read, in the integer or
// the floating format, and its type of mixture replaces mix. compmisu: the
// subdivision must be computed; compmix: so must the type of mixture (not
// typed by the user); fltlif: the subdivision read is floating (decided
// later when none is read). n is the dimension a subdivision must have.
void data_management(file_type& file, integer n, link_to_vector& mix, integer_subdivision& isub,
                     floating_subdivision& fsub, bool& compmisu, bool& compmix, bool& fltlif);

// With a subdivision read: typed supports of mix, empty lifted supports,
// the supports as doubles (one per polynomial) and prepared as p. Else:
// the type of mixture, the criterion menu, the type of mixture of the
// reduced supports, prepared as the terms of p at them, and the lifting
// dialogue, which sets fltlif, stlb and the lifted supports.
void prepare_supports(file_type& file, integer n, const poly_sys& p, bool& fltlif, bool compmisu,
                      bool compmix, link_to_vector& mix, array_of_lists& supports,
                      poly_sys& prepared, array_of_lists& typed, array_of_lists& ilifted,
                      floating_array_of_lists& fsupports, floating_array_of_lists& flifted,
                      integer_lifting_vectors& ilv, float_lifting_vectors& flv, double& stlb);
void prepare_supports(file_type& file, integer n, const laur_sys& p, bool& fltlif, bool compmisu,
                      bool compmix, link_to_vector& mix, array_of_lists& supports,
                      laur_sys& prepared, array_of_lists& typed, array_of_lists& ilifted,
                      floating_array_of_lists& fsupports, floating_array_of_lists& flifted,
                      integer_lifting_vectors& ilv, float_lifting_vectors& flv, double& stlb);

// The integer stage: the questions on the creation report and the cells
// file, the continuation menu, the cells (or the lifting the subdivision
// read induces), their volume mv and the continuation. tosolve, ranstart
// and contrep are the flags of the continuation menu.
void polyhedral_homotopies_with_integer_lifting(file_type& file, bool compmisu, bool close,
                                                integer n, const poly_sys& prepared,
                                                const vector& mix, const array_of_lists& supports,
                                                const array_of_lists& typed,
                                                array_of_lists& ilifted, integer_subdivision& isub,
                                                poly_sys& q, solution_list& qsols, file_type& qfile,
                                                file_type& solsfile, bool& tosolve, bool& ranstart,
                                                bool& contrep, natural& mv);
void polyhedral_homotopies_with_integer_lifting(file_type& file, bool compmisu, bool close,
                                                integer n, const laur_sys& prepared,
                                                const vector& mix, const array_of_lists& supports,
                                                const array_of_lists& typed,
                                                array_of_lists& ilifted, integer_subdivision& isub,
                                                laur_sys& q, solution_list& qsols, file_type& qfile,
                                                file_type& solsfile, bool& tosolve, bool& ranstart,
                                                bool& contrep, natural& mv);

// The floating stage: the cells file question, for a subdivision read its
// occurred lifting and the stable lifting bound it carries, the
// continuation menu, the cells, their volumes and the continuation, over
// the original cells and then the stable ones into qsols0 when stlb is
// not 0.0.
void polyhedral_homotopies_with_float_lifting(
    file_type& file, bool compmisu, bool close, integer n, const poly_sys& prepared, double stlb,
    const vector& mix, const floating_array_of_lists& fsupports, const array_of_lists& typed,
    const float_lifting_vectors& flv, floating_array_of_lists& flifted, floating_subdivision& fsub,
    poly_sys& q, solution_list& qsols, solution_list& qsols0, file_type& qfile, file_type& solsfile,
    bool& tosolve, bool& ranstart, bool& contrep, natural& mv, natural& smv, natural& tmv);
void polyhedral_homotopies_with_float_lifting(
    file_type& file, bool compmisu, bool close, integer n, const laur_sys& prepared, double stlb,
    const vector& mix, const floating_array_of_lists& fsupports, const array_of_lists& typed,
    const float_lifting_vectors& flv, floating_array_of_lists& flifted, floating_subdivision& fsub,
    laur_sys& q, solution_list& qsols, solution_list& qsols0, file_type& qfile, file_type& solsfile,
    bool& tosolve, bool& ranstart, bool& contrep, natural& mv, natural& smv, natural& tmv);

// q and its start solutions on file under "THE RANDOM COEFFICIENT START
// SYSTEM :"; the solutions (and those with zero components) appended to
// qfile after ranstart, else written to solsfile; that file is closed.
void write_results(file_type& file, integer n, bool ranstart, const poly_sys& q,
                   const solution_list& qsols, const solution_list& qsols0, file_type& qfile,
                   file_type& solsfile);
void write_results(file_type& file, integer n, bool ranstart, const laur_sys& q,
                   const solution_list& qsols, const solution_list& qsols0, file_type& qfile,
                   file_type& solsfile);

}  // namespace quellix::drivers_for_static_lifting

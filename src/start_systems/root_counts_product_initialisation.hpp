#pragma once
// Initialisation of the layer of product root counts: runs the initialiser
// of every module of the layer that keeps module-level state. Only the first
// call does anything, so calling it again changes nothing.
namespace quellix::root_counts_product_initialisation {

void initialise_root_counts_product();

}  // namespace quellix::root_counts_product_initialisation

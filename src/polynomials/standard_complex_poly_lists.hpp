#pragma once
// A polynomial kept as the list of its factors, the product of the factors in
// list order: the equations of linear-product start systems.
//
// prod_poly is a list of the instance lists_of_standard_complex_polynomials,
// built and walked with the list operations (construct, append, head_of,
// tail_of, is_null, ...). The list holds its factors by value, as
// polynomials are values: create moves (or copies) the polynomial into the
// node, and a node that goes back to the pool releases its factor, so
// shallow_clear and deep_clear both release the factors and no factor is
// left without an owner.
#include "numbers/standard_natural_numbers.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/generic_lists.hpp"

namespace quellix::standard_complex_poly_lists {

using standard_complex_polynomials::poly;

using lists_site = generic_lists::made_at<"standard_complex_poly_lists", 9>;

namespace lists_of_standard_complex_polynomials {
using instance = generic_lists::instance<poly, lists_site>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
inline constexpr list null_list{};
using namespace generic_lists::operations;
}  // namespace lists_of_standard_complex_polynomials

using prod_poly = lists_of_standard_complex_polynomials::list;

// A product of the one factor p.
prod_poly create(poly p);
// The number of factors, 0 for the empty list.
natural number_of_factors(const prod_poly& p);
// 0 for the empty list, else the number of unknowns of the first factor.
natural number_of_unknowns(const prod_poly& p);
// A new polynomial, the product of the factors in list order: a copy of the
// first multiplied in place by each further one; zero for the empty list.
poly expand(const prod_poly& p);
// The nodes go to the pool, releasing their factors; p becomes empty.
void shallow_clear(prod_poly& p);
// Every factor cleared from head to tail, then the nodes to the pool.
void deep_clear(prod_poly& p);

}  // namespace quellix::standard_complex_poly_lists

/*
 * Throws an int before allocating anything, or returns one heap node that the caller must delete.
 */
#include "list.hpp"

list make_list(bool raise) {
  if (raise) throw 1;
  return list{new node{1, nullptr}};
}

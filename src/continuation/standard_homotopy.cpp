#include "continuation/standard_homotopy.hpp"

namespace quellix::standard_homotopy {

#include "continuation/homotopy_module_operations.ipp"

}  // namespace quellix::standard_homotopy

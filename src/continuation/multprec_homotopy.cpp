#include "continuation/multprec_homotopy.hpp"

namespace quellix::multprec_homotopy {

#include "continuation/homotopy_module_operations.ipp"

}  // namespace quellix::multprec_homotopy

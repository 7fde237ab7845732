/*
 * Maps a predictor type to its fixed label through a static table.
 */
#include "continuation/standard_predictors.hpp"

namespace quellix::standard_predictors {

const char* banner(natural type) {
  static const char* const banners[7] = {"( x:Sec,t:Rea )", "( x:Sec,t:Com )", "( x:Sec,t:Geo )",
                                         "( x:Tan,t:Rea )", "( x:Tan,t:Com )", "( x:Tan,t:Geo )",
                                         "( x:Her,t:Rea )"};
  // Both bounds are tested before indexing: 4 gives the fifth entry, 7 gives "".
  return type >= 0 && type <= 6 ? banners[type] : "";
}

}  // namespace quellix::standard_predictors

#pragma once
// chandra-9 (scripts/chandrasekhar.py 9), a dropped end point of one of its
// paths and the root near it: the fixture of the tests of large simple
// roots, in the refiners and in the black box.
#include <utility>
#include <vector>

namespace quellix_test::chandra_9 {

// The system: 256 simple roots, the largest with coordinates of 2e6 and a
// Jacobian matrix of condition 1e11.
inline const char* const system =
    "17.48766*H1 - 0.25617*H1^2 - 0.17078*H1*H2 - 0.128085*H1*H3 - 0.102468*H1*H4 - 0.08539*H1*H5 "
    "- 0.07319142857142857*H1*H6 - 0.0640425*H1*H7 - 0.05692666666666667*H1*H8 - 18; "
    "17.48766*H2 - 0.34156*H1*H2 - 0.25617*H2^2 - 0.204936*H2*H3 - 0.17078*H2*H4 - "
    "0.14638285714285715*H2*H5 - 0.128085*H2*H6 - 0.11385333333333333*H2*H7 - 0.102468*H2*H8 - 18; "
    "17.48766*H3 - 0.384255*H1*H3 - 0.307404*H2*H3 - 0.25617*H3^2 - 0.21957428571428572*H3*H4 - "
    "0.1921275*H3*H5 - 0.17078*H3*H6 - 0.153702*H3*H7 - 0.13972909090909091*H3*H8 - 18; "
    "17.48766*H4 - 0.409872*H1*H4 - 0.34156*H2*H4 - 0.2927657142857143*H3*H4 - 0.25617*H4^2 - "
    "0.22770666666666667*H4*H5 - 0.204936*H4*H6 - 0.18630545454545455*H4*H7 - 0.17078*H4*H8 - 18; "
    "17.48766*H5 - 0.42695*H1*H5 - 0.36595714285714287*H2*H5 - 0.3202125*H3*H5 - "
    "0.28463333333333335*H4*H5 - 0.25617*H5^2 - 0.2328818181818182*H5*H6 - 0.213475*H5*H7 - "
    "0.19705384615384616*H5*H8 - 18; "
    "17.48766*H6 - 0.43914857142857144*H1*H6 - 0.384255*H2*H6 - 0.34156*H3*H6 - 0.307404*H4*H6 - "
    "0.27945818181818183*H5*H6 - 0.25617*H6^2 - 0.23646461538461538*H6*H7 - "
    "0.21957428571428572*H6*H8 - 18; "
    "17.48766*H7 - 0.4482975*H1*H7 - 0.39848666666666666*H2*H7 - 0.358638*H3*H7 - "
    "0.32603454545454547*H4*H7 - 0.298865*H5*H7 - 0.27587538461538463*H6*H7 - 0.25617*H7^2 - "
    "0.239092*H7*H8 - 18; "
    "17.48766*H8 - 0.45541333333333334*H1*H8 - 0.409872*H2*H8 - 0.3726109090909091*H3*H8 - "
    "0.34156*H4*H8 - 0.3152861538461538*H5*H8 - 0.2927657142857143*H6*H8 - 0.273248*H7*H8 - "
    "0.25617*H8^2 - 18; "
    "17.48766*H9 - 0.461106*H1*H9 - 0.41918727272727274*H2*H9 - 0.384255*H3*H9 - "
    "0.3546969230769231*H4*H9 - 0.3293614285714286*H5*H9 - 0.307404*H6*H9 - 0.28819125*H7*H9 - "
    "0.27123882352941175*H8*H9 - 18; ";

// The end point of a path that the black box dropped (start residual
// 1e-4, refused after one step): on the values in double precision, whose
// terms of 1e12 round to 1e-4, the corrections of Newton's method stay
// near 1, above the relative tolerance of 1e-8 of its size (8e6).
inline const std::vector<std::pair<double, double>> dropped_end_point = {
    {2303.5744313535251, -1.3191846344684392e-05}, {-38774.945408627616, 0.00040073639088249896},
    {276606.74599007488, -0.0039217323681935952},  {-1015671.1944723049, 0.017726614131399747},
    {2077530.3981772834, -0.042144604049808292},   {-2390806.7220435711, 0.054423916962656256},
    {1447086.5593309791, -0.036106315969689766},   {-358264.83773025201, 0.0096360497216708921},
    {209352.52702969007, 0.36285120287129524}};

// The root near it, by Newton's method at 60 digits on the coefficients as
// the tests read them (system_of): with a condition of 1e11, the root
// moves by a relative 3e-5 when a coefficient moves by an ulp.
inline const std::vector<double> root = {
    2303.5747943338428,  -38774.95640677034,  276606.85287054149,
    -1015671.6735367503, 2077531.5274161417,  -2390808.1683529826,
    1447087.5115129263,  -358265.09005656795, 209346.65348482915};

}  // namespace quellix_test::chandra_9

package quellix4java;

/** The bridge in a real virtual machine; exits with 1 after any wrong field. */
public final class QuellixTest {
  private static int failures = 0;

  private static void check(boolean holds, String what) {
    if (!holds) {
      System.out.println("FAILED: " + what);
      failures++;
    }
  }

  // Whether the real parts of the one coordinate of the solutions are -2 and 2.
  private static boolean plusMinusTwo() {
    if (Quellix.solDoubles.length != 14) return false;
    double a = Quellix.solDoubles[2], b = Quellix.solDoubles[9];
    return Math.abs(Math.abs(a) - 2.0) < 1e-10 && Math.abs(a + b) < 1e-10;
  }

  public static void main(String[] args) {
    Quellix.initAdaEnvironment();
    Quellix.initAdaEnvironment();
    Quellix.solveSystemWithQLX("1$1$x^2 - 4;");
    check(Quellix.numberOfSolutions == 2, "two solutions of x^2 - 4");
    check(Quellix.dimensionOfSolutions == 1, "of dimension 1");
    check(Quellix.solInts.length == 2 && Quellix.solInts[0] == 1, "of multiplicity 1");
    check(plusMinusTwo(), "at 2 and -2");

    Quellix.solveSystemWithQLX("1$1$x^8 - 80*x^7 + 2800*x^6 - 56000*x^5 + 700000*x^4"
        + " - 5600000*x^3 + 28000000*x^2 - 80000000*x + 100000000;");
    check(Quellix.numberOfSolutions == 1, "one solution of (x - 10)^8");
    check(Quellix.solInts.length == 1 && Quellix.solInts[0] == 8, "of multiplicity 8");
    check(Quellix.solDoubles.length == 7 && Math.abs(Quellix.solDoubles[2] - 10.0) < 1e-3
        && Math.abs(Quellix.solDoubles[3]) < 1e-3, "at 10");

    Quellix.solveSystemWithQLX("1$2$x*y - 1;");
    check(Quellix.numberOfSolutions == -1, "a failure gives -1");
    check(Quellix.dimensionOfSolutions == 0, "and dimension 0");
    check(Quellix.solInts.length == 0 && Quellix.solDoubles.length == 0, "and empty arrays");

    Quellix.solveSystemWithQLX("2$2$x^2 + y^2 - 5;$2$x - y - 1;");
    check(Quellix.numberOfSolutions == 2, "two points of a circle and a line");
    check(Quellix.dimensionOfSolutions == 2, "in the plane");
    check(Quellix.solDoubles.length == 18, "nine doubles each");
    double sum = 0.0;
    for (int i = 0; i < 2; ++i) {
      double x = Quellix.solDoubles[9 * i + 2], y = Quellix.solDoubles[9 * i + 4];
      check(Math.abs(x - y - 1.0) < 1e-10, "on the line");
      sum += x;
    }
    check(Math.abs(sum - 1.0) < 1e-10, "at (2, 1) and (-1, -2)");

    // 300 terms declared in 2^20 unknowns: beyond the budget of exponent
    // slots, refused as a failure.
    StringBuilder powers = new StringBuilder("1$1048576$x");
    for (int e = 2; e <= 300; ++e) powers.append(" + x^").append(e);
    Quellix.solveSystemWithQLX(powers.append(";").toString());
    check(Quellix.numberOfSolutions == -1, "a text beyond the exponent slots fails");
    System.exit(failures == 0 ? 0 : 1);
  }
}

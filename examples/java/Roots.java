// The circle x^2 + y^2 = 5 and the line y = x + 1 solved through the Java
// class quellix4java.Quellix, every root printed with its multiplicity:
//   javac -cp <prefix>/share/java/quellix4java.jar -d . Roots.java
//   java -cp <prefix>/share/java/quellix4java.jar:. -Djava.library.path=<prefix>/lib Roots
import quellix4java.Quellix;

public final class Roots {
  // A number to 6 decimals, without the sign of a zero.
  private static String shown(double v) {
    return String.format(java.util.Locale.ROOT, "%.6f", Math.round(v * 1.0E6) / 1.0E6 + 0.0);
  }

  public static void main(String[] args) {
    Quellix.initAdaEnvironment();
    // The number of polynomials, then for each its number of unknowns and its text.
    Quellix.solveSystemWithQLX("2$2$x^2 + y^2 - 5;$2$x - y + 1;");
    int n = Quellix.dimensionOfSolutions;
    System.out.println(Quellix.numberOfSolutions + " roots in " + n + " unknowns");
    for (int k = 0; k < Quellix.numberOfSolutions; ++k) {
      // t, the n coordinates (real and imaginary parts), err, rco, res
      int at = k * (2 * n + 5);
      StringBuilder line = new StringBuilder("m = " + Quellix.solInts[k]);
      for (int i = 0; i < n; ++i)
        line.append("  ").append(shown(Quellix.solDoubles[at + 2 + 2 * i])).append(' ')
            .append(shown(Quellix.solDoubles[at + 3 + 2 * i])).append("*i");
      double rco = Quellix.solDoubles[at + 2 * n + 3];
      line.append(rco < 1.0E-8 ? "  singular" : "  regular");
      System.out.println(line);
    }
  }
}

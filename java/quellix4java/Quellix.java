package quellix4java;

/**
 * The polynomial system solver of the native library quellix4java, which
 * the class loads when it is first used.
 *
 * <p>Call {@link #initAdaEnvironment()} once, then
 * {@link #solveSystemWithQLX(String)} with a system serialized as fields
 * apart by "$": the number of polynomials N, then for each polynomial the
 * number of its unknowns and its text, as in "2$2$x^2 + y^2 - 5;$2$x - y - 1;".
 * The solutions land in the four static fields: {@code solInts} holds the
 * multiplicity of each solution, {@code solDoubles} 2n + 5 doubles per
 * solution (re t, im t, re x1, im x1, ..., re xn, im xn, err, rco, res),
 * {@code numberOfSolutions} their number and {@code dimensionOfSolutions}
 * n. A call that fails (a string that does not read, a polynomial that
 * cannot be stored, a solve that fails) writes its reason on the standard
 * output and gives the failure result: two arrays of length 0,
 * {@code numberOfSolutions} = -1 and {@code dimensionOfSolutions} = 0. One
 * thread at a time: the library's state is global.
 */
public final class Quellix {
  static {
    System.loadLibrary("quellix4java");
  }

  public static int[] solInts;
  public static double[] solDoubles;
  public static int numberOfSolutions;
  public static int dimensionOfSolutions;

  private Quellix() {}

  /** Sets up the library's state; a later call changes nothing. */
  public static native void initAdaEnvironment();

  /** Solves the serialized system into the four static fields. */
  public static native void solveSystemWithQLX(String system);
}

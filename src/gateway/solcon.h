#ifndef QUELLIX_GATEWAY_SOLCON_H
#define QUELLIX_GATEWAY_SOLCON_H
/* The C functions of the jobs on the solutions container, the solution
   files and the string form of solutions, and three functions in plain C
   for the start solutions of diagonal homotopies. Each wrapper builds the
   job's arrays of use_c2qlx from its arguments and returns the job's
   result (0 on success). A solution of dimension n crosses as 2n + 5
   doubles: t, the n coordinates (real part, imaginary part), err, rco,
   res. */

#ifdef __cplusplus
extern "C" {
#endif

int solcon_read_solutions(void);                                 /* 30 */
int solcon_write_solutions(void);                                /* 31 */
int solcon_number_of_solutions(int* len);                        /* 32 */
int solcon_dimension_of_solutions(int* n);                       /* 33 */
int solcon_retrieve_solution(int n, int k, int* m, double* sol); /* 34 */
int solcon_replace_solution(int n, int k, int m, double* sol);   /* 35 */
int solcon_append_solution(int n, int m, double* sol);           /* 36 */
int solcon_clear_solutions(void);                                /* 37 */

int solcon_open_solution_input_file(void);                                                /* 130 */
int solcon_create_solution_output_file(void);                                             /* 131 */
int solcon_scan_solution_banner(void);                                                    /* 132 */
int solcon_read_solution_dimensions(int* len, int* dim);                                  /* 133 */
int solcon_write_solution_dimensions(int len, int dim);                                   /* 134 */
int solcon_read_next_solution(int n, int* m, double* sol);                                /* 135 */
int solcon_write_next_solution(int* k, int n, int m, double* sol);                        /* 136 */
int solcon_close_solution_input_file(int k);                                              /* 137 */
int solcon_close_solution_output_file(void);                                              /* 138 */
int solcon_write_solution_banner_to_defined_output_file(void);                            /* 139 */
int solcon_write_solution_dimensions_to_defined_output_file(int len, int dim);            /* 140 */
int solcon_write_next_solution_to_defined_output_file(int* k, int n, int m, double* sol); /* 141 */
int solcon_compute_total_degree_solution(int n, int i, int* m, double* sol);              /* 142 */
int solcon_next_linear_product_solution(int n, int* i, int* m, double* sol);              /* 143 */
int solcon_get_linear_product_solution(int n, int i, int* m, double* sol);                /* 144 */
int solcon_read_next_witness_point(int k, int n, int* m, double* sol);                    /* 145 */
int solcon_reset_input_file(int k, int* deg, int* n);                                     /* 167 */

/* The string forms of solution k: each length function gives the length
   len of its string; the matching writer, given s with room for n + 1
   characters (n = len), fills s[0..n-1] and closes it with a zero byte;
   a failure (no solution k, n beyond the length) leaves s as it was. */
int solcon_length_solution_string(int k, int* len);                /* 200 */
int solcon_write_solution_string(int k, int n, char* s);           /* 201 */
int solcon_length_solution_intro(int k, int* len);                 /* 202 */
int solcon_write_solution_intro(int k, int n, char* s);            /* 203 */
int solcon_length_solution_vector(int k, int* len);                /* 204 */
int solcon_write_solution_vector(int k, int n, char* s);           /* 205 */
int solcon_length_solution_diagnostics(int k, int* len);           /* 206 */
int solcon_write_solution_diagnostics(int k, int n, char* s);      /* 207 */
int solcon_append_solution_string(int n, int nc, char* s);         /* 208 */
int solcon_replace_solution_string(int k, int n, int nc, char* s); /* 209 */

/* The start solution of a diagonal homotopy from the witness points s1
   (dimension nvar1) and s2 (dimension nvar2): t = 0, the first nvar1 - a
   coordinates of s1, the first nvar2 - b of s2, then zeros up to
   ps[2 pn + 4]. Returns 0; when the coordinates do not fit the pn of ps
   (or a count is negative) it writes nothing and returns 1. */
int solcon_extrinsic_product(int a, int b, int nvar1, int nvar2, double* s1, double* s2, int pn,
                             double* ps);

/* One step of a double loop, inner counter j below m, outer i below n:
   j := j + 1, and when j reaches m, j := 0 and i := i + 1. Returns 1 when
   i >= n (the loop is done), else 0. */
int add_one_to_double_loop_counters(int* i, int* j, int n, int m);

/* One step of the double loop over the witness points of two witness sets
   (deg1 and deg2 points of nvar1 and nvar2 coordinates, dimensions dim1
   and dim2, read from witness files 1 and 2 by job 145): the set of the
   larger dimension (set 1 when dim1 >= dim2) is the outer loop, its
   counter i (set 1) or j (set 2); the other the inner. The first call
   (i = j = 0) reads a point of each set; every call makes ps, the start
   solution of dimension cd from the current outer and inner point, the
   outer first, and advances the counters; unless the loop is done it then
   reads what the next call needs: when the inner counter wrapped, the next
   outer point, and the inner file is reset (job 167) and its first point
   read, with "after resetting k : n = ...  degree = ..." on the current
   output for monitor = 1; otherwise the next inner point. Returns 1 after
   the last product, the nonzero result of a read (145) or a reset (17)
   that fails, else 0. sol1 and sol2 hold the current points between
   calls. */
int get_next_start_product(int* i, int* j, int monitor, int nvar1, int nvar2, int dim1, int dim2,
                           int deg1, int deg2, int cd, double* sol1, double* sol2, double* ps);

#ifdef __cplusplus
}
#endif

#endif

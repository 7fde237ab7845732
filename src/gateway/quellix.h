#ifndef QUELLIX_GATEWAY_QUELLIX_H
#define QUELLIX_GATEWAY_QUELLIX_H
/* The C functions of the other jobs of use_c2qlx: the operations state,
   continuation, the black-box solver, path tracking, witness sets,
   sampling and monodromy. Each builds the job's arrays from its arguments
   and returns the job's result (0 on success); the wrappers of several
   jobs return the result of the last one. A text of n characters crosses
   as n ints, each character read as a signed char. */

#ifdef __cplusplus
extern "C" {
#endif

int copy_target_system_to_container(void);                                  /* job 1 */
int copy_container_to_target_system(void);                                  /* job 2 */
int copy_start_system_to_container(void);                                   /* job 3 */
int copy_container_to_start_system(void);                                   /* job 4 */
int copy_target_solutions_to_container(void);                               /* job 5 */
int copy_container_to_target_solutions(void);                               /* job 6 */
int copy_start_solutions_to_container(void);                                /* job 7 */
int copy_container_to_start_solutions(void);                                /* job 8 */
int validate_solutions(void);                                               /* job 9 */
int read_target_system(void);                                               /* job 11 */
int write_target_system(void);                                              /* job 12 */
int read_start_system(void);                                                /* job 13 */
int write_start_system(void);                                               /* job 14 */
int write_start_solutions(void);                                            /* job 15 */
int solve_by_homotopy_continuation(void);                                   /* job 16 */
int write_target_solutions(void);                                           /* job 17 */
int clear_data(void);                                                       /* job 18 */
int define_output_file(void);                                               /* job 19 */
int print_system(void);                                                     /* job 21 */
int read_witness_set(int* n, int* dim, int* deg);                           /* job 41 */
int initialize_sampler(int dim);                                            /* job 42 */
int assign_coefficient_of_slice(int i, int j, double* r);                   /* job 43 */
int sample_to_new_slices(void);                                             /* job 45 */
int swap_slices(void);                                                      /* job 46 */
int witness_set_to_system_container(void);                                  /* job 47 */
int restore_solutions(void);                                                /* job 48 */
int retrieve_solutions_on_grid(int i);                                      /* job 49 */
int initialize_monodromy(int n, int d, int k);                              /* job 50 */
int store_solutions(void);                                                  /* job 51 */
int trace_grid_diagnostics(double* err, double* dis);                       /* job 56 */
int trace_sum_difference(int n, int* f, double* d);                         /* job 57 */
int in_slice(int label, int slice, int* pos);                               /* job 58 */
int initialize_hyperplane_sections(int m);                                  /* job 59 */
int store_new_hyperplane_sections(int m, int k, int n, double* c);          /* job 60 */
int retrieve_hyperplane_sections(int m, int k, int n, int i, double* c);    /* 61 */
int set_target_hyperplane_sections(int i);                                  /* job 62 */
int sample_loop(int start, int target, int label, int* newlabel);           /* job 63 */
int read_witness_set_from_file(int m, char* s, int* n, int* dim, int* deg); /* 64 */
int write_witness_set_to_file(int m, char* s);                              /* job 65 */
int tune_continuation_parameters(void);                                     /* job 70 */
int determine_output_during_continuation(void);                             /* job 71 */
int retrieve_continuation_parameters(double* c);                            /* job 72 */
int set_continuation_parameters(double* c);                                 /* job 73 */
int solve_system(int* rc);                                                  /* job 77 */
int mixed_volume(int* mv);                                                  /* job 78 */
/* The seed of the library's generator and of rand() := seed, so that one
   seed gives one run of the jobs and of random_complex and new_slices. */
int set_random_seed(int seed);                              /* job 79 */
int read_target_system_without_solutions(void);             /* job 150 */
int read_start_system_without_solutions(void);              /* job 151 */
int create_homotopy(void);                                  /* job 152 */
int create_homotopy_with_given_gamma(double re, double im); /* job 153 */
int clear_homotopy(void);                                   /* job 154 */
int silent_path_tracker(int n, int* m, double* sol, int* nbstep, int* nbfail, int* nbiter,
                        int* nbsyst); /* job 155 */
int reporting_path_tracker(int n, int* m, double* sol, int* nbstep, int* nbfail, int* nbiter,
                           int* nbsyst); /* job 156 */
int write_next_solution_with_diagnostics(int* k, int n, int m, double* sol, int nbstep, int nbfail,
                                         int nbiter, int nbsyst);                 /* job 157 */
int write_string_to_defined_output_file(int n, char* s);                          /* job 158 */
int write_integers_to_defined_output_file(int n, int* v);                         /* job 159 */
int write_doubles_to_defined_output_file(int n, double* v);                       /* job 160 */
int read_named_target_without_solutions(int n, char* s);                          /* job 161 */
int read_named_start_without_solutions(int n, char* s);                           /* job 162 */
int read_named_linear_product_start_system(int n, char* s);                       /* job 163 */
int create_cascade_homotopy(void);                                                /* job 164 */
int create_diagonal_homotopy(int a, int b);                                       /* job 165 */
int read_a_witness_set(int k, int* n, int* dim, int* deg);                        /* job 166 */
int extrinsic_top_diagonal_dimension(int nvar1, int nvar2, int a, int b, int* d); /* 168 */
int hypersurface_witness_set(int k, int n, char* s);                              /* job 169 */
int collapse_diagonal(int k, int d);                                              /* job 170 */
int remove_last_slack(int k);                                                     /* job 171 */
int define_output_file_with_string(int n, char* s);                               /* job 191 */
int close_output_file(void);                                                      /* job 192 */

/* Jobs 45, 46, 47 and 9, each whatever the one before gave. */
int track_paths(void);
/* Jobs 52 (the permutation into a local array of d ints), 53 (the breakup
   updated with it), 55 (*done := the certification flag) and 54. A d
   outside 0..N, N the number of witness points stored, runs no job: it
   writes a line naming d and N and gives 53. */
int monodromy_permutation(int d, int* done);
/* Job 43 with a random complex coefficient for every slice i = 0..k-1 and
   coefficient j = 0..n; 0 when k = 0. */
int new_slices(int k, int n);
/* Job 44 with the gamma constant re[i] + im[i] i for i = 0..n-1; 0 when
   n = 0. */
int store_gamma(int n, double* re, double* im);

/* cos and sin of an angle between 0 and 1 (radians) from the C library's
   generator: rand() / RAND_MAX, which is rand() / 32767.0 where RAND_MAX
   is 32767 (here it is 2^31 - 1). */
void random_complex(double* re, double* im);

#ifdef __cplusplus
}
#endif

#endif

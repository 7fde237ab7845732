#ifndef QUELLIX_GATEWAY_SYSCON_H
#define QUELLIX_GATEWAY_SYSCON_H
/* The C functions of the jobs on the systems container and the symbol
   table: each builds the job's arrays of use_c2qlx from its arguments and
   returns the job's result (0 on success). A text of n characters crosses
   as n ints, each character read as a signed char. */

#ifdef __cplusplus
extern "C" {
#endif

int syscon_read_system(void);                                       /* job 20 */
int syscon_write_system(void);                                      /* job 21 */
int syscon_number_of_polynomials(int* n);                           /* job 22 */
int syscon_initialize_number(int n);                                /* job 23 */
int syscon_number_of_terms(int i, int* nt);                         /* job 24 */
int syscon_retrieve_term(int i, int j, int n, int* exp, double* c); /* 25 */
int syscon_add_term(int i, int n, int* exp, double* c);             /* job 26 */
int syscon_clear_system(void);                                      /* job 27 */
int syscon_total_degree(int* d);                                    /* job 28 */
int syscon_clear_symbol_table(void);                                /* job 29 */
int syscon_store_polynomial(int nc, int n, int k, char* s);         /* job 76 */
int syscon_remove_symbol_from_table(int i);                         /* job 291 */
int syscon_sort_embed_symbols(int* nzz);                            /* job 292 */

#ifdef __cplusplus
}
#endif

#endif

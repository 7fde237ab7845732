#pragma once
// QUELLIX_TEST_DATA, the folder of the test data (tests/data of the source
// tree), included into every test source by the build. The path itself is
// compiled into one generated source file of the build folder, so that no
// other test source, nor its compile line, depends on where the tree is
// checked out: a compiler cache serves a clone in another folder.
extern const char* const quellix_test_data_directory;
#define QUELLIX_TEST_DATA quellix_test_data_directory

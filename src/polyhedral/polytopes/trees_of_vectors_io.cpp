#include "polyhedral/polytopes/trees_of_vectors_io.hpp"

#include <memory>
#include <vector>

#include "numbers/standard_integer_numbers_io.hpp"
#include "vectors/standard_integer_vectors_io.hpp"

namespace quellix::trees_of_vectors_io {

namespace {

namespace tv = trees_of_vectors;
namespace tl = trees_of_vectors::link_to_vector_trees;

// The look-ahead: the numbers of the pending line, and whether no line is
// pending.
std::vector<integer> tokens;
bool done = true;

// The whole numbers of the current line into tokens, its line end left
// unread; done only when the line holds none.
void read_line(file_type& f) {
  tokens.clear();
  for (;;) {
    char ch = ' ';
    bool eol = false;
    text_files::look_ahead(f, ch, eol);
    if (eol) break;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      text_files::get(f, ch);
      continue;
    }
    integer x = 0;
    standard_integer_numbers_io::get(f, x);
    tokens.push_back(x);
  }
  done = tokens.empty();
}

void read(file_type& f, integer n, tree_of_vectors& t) {
  for (;;) {
    if (done) {
      read_line(f);
      if (done) return;
    }
    const auto cnt = static_cast<integer>(tokens.size());
    if (cnt > n) return;
    if (cnt < n) {
      read(f, n - 1, t);
      return;
    }
    auto d = std::make_shared<tv::vector>(1, n);
    for (integer i = 1; i <= n; ++i) (*d)(i) = tokens[static_cast<std::size_t>(i - 1)];
    done = true;
    text_files::skip_line(f);
    auto sub = std::make_shared<tree_of_vectors>();
    read(f, n - 1, *sub);
    if (tl::is_null(*sub)) sub.reset();
    tl::construct(tv::node{std::move(d), std::move(sub)}, t);
  }
}

void write(file_type& f, const tree_of_vectors& t) {
  for (const tv::node& nd : items(t)) {
    if (nd.d) standard_integer_vectors_io::put(f, *nd.d);
    text_files::new_line(f);
    if (nd.ltv && !tl::is_null(*nd.ltv)) write(f, *nd.ltv);
  }
}

}  // namespace

void initialise() {
  tokens.clear();
  done = true;
}

void put(file_type& f, const tree_of_vectors& t) {
  write(f, t);
  text_files::new_line(f);
}

void put(const tree_of_vectors& t) {
  put(text_files::current_output(), t);
  text_files::new_line(text_files::current_output());
}

void get(file_type& f, integer n, tree_of_vectors& t) {
  try {
    read(f, n, t);
  } catch (...) {
    done = true;  // a failed line is not pending
    throw;
  }
}

void get(integer n, tree_of_vectors& t) { get(text_files::current_input(), n, t); }

}  // namespace quellix::trees_of_vectors_io

#include "polyhedral/mixedvol/index_tree_lp.hpp"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "numbers/errors.hpp"
#include "polyhedral/mixedvol/mixedvol_arrays.hpp"

namespace quellix::index_tree_lp {

namespace {

constexpr const char* ranges = "index_tree_lp: arrays do not cover the dimension";

// The released nodes and records of this thread, kept for the next lists
// and trees: nodes chained through their next links, records by their
// dimension with their arrays. Every search over the same supports asks
// for the same nodes and records in the same order, so after a first one
// the walk takes all of them from here instead of from the heap. The
// storage goes back to the heap when the thread ends; a release after
// that frees at once.
struct storage_pool {
  indexnode* nodes = nullptr;
  lppl* list_nodes = nullptr;
  std::vector<std::vector<lpdata*>> records;

  storage_pool() = default;
  storage_pool(const storage_pool&) = delete;
  storage_pool& operator=(const storage_pool&) = delete;
  ~storage_pool();
};

thread_local bool pool_closed = false;
// While set, releases free at once instead of keeping (it_lp_del_to_heap).
thread_local bool to_heap = false;
thread_local storage_pool pool;

storage_pool::~storage_pool() {
  pool_closed = true;
  while (nodes != nullptr) delete std::exchange(nodes, nodes->next);
  while (list_nodes != nullptr) delete std::exchange(list_nodes, list_nodes->next);
  for (auto& of_dimension : records)
    for (lpdata* record : of_dimension) delete record;
}

// The first node of a chain of released nodes, unlinked, or a new node
// when the chain is empty or the pool is gone.
template <class Node>
Node* taken(Node*& chain) {
  if (pool_closed || chain == nullptr) return new Node;
  return std::exchange(chain, chain->next);
}

// Links a released node in front of its chain, or frees it when the pool
// is gone; null either way.
template <class Node>
Node* given_back(Node* node, Node*& chain) {
  if (node == nullptr) return nullptr;
  if (pool_closed || to_heap) {
    delete node;
  } else {
    node->next = chain;
    chain = node;
  }
  return nullptr;
}

// Whether the record's arrays are those that lpdata_init makes for its
// dimension, so that a later record of that dimension can take them.
bool reusable(const lpdata& record) {
  const integer d = record.dimension;
  return d >= 0 && record.point.first() == 0 && record.point.length() == d &&
         record.basis_indices.first() == 0 && record.basis_indices.length() == d &&
         record.basis_inverse.first_row() == 0 && record.basis_inverse.rows() == d &&
         record.basis_inverse.first_column() == 0 && record.basis_inverse.columns() == d;
}

// Copies entries 0..d-1 of the basis and the point and the d by d block of
// the inverse into the record's arrays, which must hold them.
void fill(lpdata& record, integer d, const ivector& basis, const fvector& point,
          const matrix& binv) {
  if (d <= 0) return;
  const integer* pb = mixedvol_arrays::entries(basis, d, ranges);
  const double* px = mixedvol_arrays::entries(point, d, ranges);
  const auto rb = mixedvol_arrays::rows(binv, d, d, ranges);
  std::copy(pb, pb + d, record.basis_indices.data());
  std::copy(px, px + d, record.point.data());
  const auto to = mixedvol_arrays::rows(record.basis_inverse, d, d, ranges);
  for (integer i = 0; i < d; ++i) std::copy(rb[i], rb[i] + d, to[i]);
}

// Releases the nodes of a chain from node on.
void release_chain(indexnode* node) {
  while (node != nullptr) {
    indexnode* next = node->next;
    clear(node);
    node = next;
  }
}

// The level on which the tree stands, checked to have a list.
integer standing_level(const it_lp& tree) {
  const integer level = tree.current_level;
  require(level >= 0 && level < tree.level_count && tree.level_heads(level) != nullptr,
          "index_tree_lp: no list at the current level");
  return level;
}

// The search of it_find, it_add1 and it_add2: walks from the node after
// previous_node over the active candidates of level L while their point is
// below p; the node where it stops becomes current_node. True when that
// node is active and holds p.
bool search(it_lp& tree, integer level, integer p) {
  indexnode* end = tree.level_lasts(level)->next;
  indexnode* node = tree.previous_node->next;
  while (node != end && node->point_index < p) {
    tree.previous_node = node;
    node = node->next;
  }
  tree.current_node = node;
  return node != end && node->point_index == p;
}

// The record of the current level's LP list after lp_cursor, refilled, or a
// new one appended there; lp_cursor moves to its node.
lpdata* next_record(it_lp& tree, integer d, const ivector& basis, const fvector& point,
                    const matrix& binv) {
  require(tree.lp_cursor != nullptr, "index_tree_lp: no LP list at the current level");
  lppl* node = tree.lp_cursor->next;
  if (node != nullptr) {
    require(node->data->dimension == d, "index_tree_lp: LP data of another dimension");
    fill(*node->data, d, basis, point, binv);
  } else {
    lpdata* record = new_lpdata(d, basis, point, binv);
    try {
      node = new_lppl(record, nullptr);
    } catch (...) {
      clear(record);
      throw;
    }
    tree.lp_cursor->next = node;
  }
  tree.lp_cursor = node;
  return node->data;
}

// Inserts the candidate (p, record) after previous_node at level L.
void insert(it_lp& tree, integer level, integer p, lpdata* record) {
  indexnode*& last = tree.level_lasts(level);
  indexnode* spare = last->next;
  if (spare == nullptr) {
    indexnode* node = new_indexnode(p, record);
    node->next = tree.current_node;
    tree.previous_node->next = node;
    if (tree.previous_node == last) last = node;
    tree.current_node = node;
    tree.previous_node = node;
  } else if (tree.previous_node == last) {
    spare->point_index = p;
    spare->lp_data = record;
    last = spare;
    tree.previous_node = spare;
  } else {
    last->next = spare->next;
    spare->point_index = p;
    spare->lp_data = record;
    spare->next = tree.current_node;
    tree.previous_node->next = spare;
    tree.previous_node = spare;
  }
  ++tree.point_counts(level);
}

}  // namespace

it_lp::~it_lp() { it_lp_del(*this); }

void lpdata_init(lpdata& record, integer d, const ivector& basis, const fvector& point,
                 const matrix& binv) {
  require(d >= 0, ranges);
  mixedvol_arrays::entries(basis, d, ranges);
  mixedvol_arrays::entries(point, d, ranges);
  mixedvol_arrays::rows(binv, d, d, ranges);
  record.dimension = d;
  record.point = fvector(0, d - 1);
  record.basis_inverse = matrix(0, d - 1, 0, d - 1);
  record.basis_indices = ivector(0, d - 1);
  fill(record, d, basis, point, binv);
}

lpdata* new_lpdata(integer d, const ivector& basis, const fvector& point, const matrix& binv) {
  const auto slot = static_cast<std::size_t>(d);
  if (d >= 0 && !pool_closed && slot < pool.records.size() && !pool.records[slot].empty()) {
    lpdata* record = pool.records[slot].back();
    fill(*record, d, basis, point, binv);
    pool.records[slot].pop_back();
    return record;
  }
  auto* record = new lpdata;
  try {
    lpdata_init(*record, d, basis, point, binv);
  } catch (...) {
    delete record;
    throw;
  }
  return record;
}

indexnode* new_indexnode(integer point_index, lpdata* data) {
  indexnode* node = taken(pool.nodes);
  indexnode_init(*node, point_index, data);
  return node;
}

lppl* new_lppl(lpdata* data, lppl* next) {
  lppl* node = taken(pool.list_nodes);
  lppl_init(*node, data, next);
  return node;
}

void indexnode_init(indexnode& node, integer point_index, lpdata* data) {
  node.point_index = point_index;
  node.lp_data = data;
  node.next = nullptr;
}

void lppl_init(lppl& node, lpdata* data, lppl* next) {
  node.data = data;
  node.next = next;
}

void it_lp_init(it_lp& tree, integer r, const ivector& type) {
  require(r >= 1 && type.first() == 0 && type.last() >= r - 1,
          "index_tree_lp.it_lp_init: no type of mixture for the supports");
  index n = 0;
  for (integer i = 0; i < r; ++i) {
    require(type(i) >= 1, "index_tree_lp.it_lp_init: an entry of the type of mixture below 1");
    n += type(i);
  }
  require(n + r + 1 <= INT32_MAX, "index_tree_lp.it_lp_init: too many levels");
  it_lp_del(tree);
  const auto count = static_cast<integer>(r + n + 1);
  tree.level_count = count;
  tree.current_level = 1;
  tree.lp_dimensions = ivector(0, count - 1);
  tree.point_counts = ivector(0, count - 1);
  tree.cell_points = ivector(0, count - 1);
  tree.support_of_level = ivector(0, count - 1);
  tree.min_point_counts = ivector(0, count - 1);
  tree.lp_lists = array_of_lppl(0, count - 1);
  tree.level_heads = array_of_indexnodes(0, count - 1);
  tree.level_lasts = array_of_indexnodes(0, count - 1);
  for (integer level = 0; level < count; ++level) tree.lp_lists(level) = new_lppl(nullptr, nullptr);
  tree.lp_dimensions(0) = static_cast<integer>(n);
  integer v = static_cast<integer>(n) + 1;
  integer start = 0;  // s_i, the first level of support i's block
  for (integer i = 0; i < r; ++i) {
    for (integer j = 0; j <= type(i); ++j) tree.min_point_counts(start + j) = type(i) + 1 - j;
    tree.support_of_level(start) = i;
    for (integer j = 1; j <= type(i); ++j) tree.lp_dimensions(start + j) = --v;
    start += type(i) + 1;
    if (start < count) tree.lp_dimensions(start) = v;
  }
  indexnode* head = new_indexnode(-1, nullptr);
  tree.level_heads(1) = head;
  tree.level_lasts(1) = head;
  tree.current_node = head;
  tree.previous_node = head;
  tree.point_counts(1) = 1;
}

bool it_isempty(const it_lp& tree) { return tree.current_level <= 0; }
bool it_isfull(const it_lp& tree) { return tree.current_level + 1 >= tree.level_count; }
integer it_level(const it_lp& tree) { return tree.current_level; }
integer it_curlpdim(const it_lp& tree) { return tree.lp_dimensions(tree.current_level); }
integer it_cursptidx(const it_lp& tree) { return tree.support_of_level(tree.current_level); }
integer it_minnumpt(const it_lp& tree) { return tree.min_point_counts(tree.current_level); }
integer it_numpt(const it_lp& tree) { return tree.point_counts(tree.current_level); }
ivector& it_cell(it_lp& tree) { return tree.cell_points; }

indexnode* it_fixedidxndptr(const it_lp& tree) {
  if (tree.current_level < 0) return nullptr;
  return tree.level_heads(tree.current_level);
}

bool it_nextlevel(it_lp& tree) {
  const integer level = tree.current_level;
  if (level < 0 || level + 1 >= tree.level_count) return false;
  if (tree.point_counts(level) <= tree.min_point_counts(level)) return false;
  indexnode* head = tree.level_heads(level);
  require(head != nullptr && head->next != nullptr && tree.level_lasts(level) != head,
          "index_tree_lp.it_nextlevel: no candidate to descend to");
  indexnode*& below = tree.level_heads(level + 1);
  indexnode* first = head->next;
  if (below != nullptr) {
    indexnode* old = below;
    below = old->next;
    indexnode* last = tree.level_lasts(level);
    old->next = last->next;
    last->next = old;
  }
  head->next = first->next;
  first->next = below;
  below = first;
  if (tree.point_counts(level) == 2) tree.level_lasts(level) = head;
  --tree.point_counts(level);
  tree.current_level = level + 1;
  ++tree.point_counts(level + 1);
  tree.level_lasts(level + 1) = first;
  tree.current_node = first;
  tree.cell_points(level + 1) = first->point_index;
  tree.lp_cursor = tree.lp_lists(level + 1);
  return true;
}

void it_stepback(it_lp& tree) {
  tree.point_counts(tree.current_level) = 0;
  --tree.current_level;
}

void it_add1(it_lp& tree, integer count, const ivector& idx, integer d, const ivector& basis,
             const fvector& point, const matrix& binv) {
  const integer level = standing_level(tree);
  const integer* points = mixedvol_arrays::entries(idx, count, ranges);
  tree.previous_node = tree.level_heads(level);
  lpdata* record = nullptr;
  for (integer i = 0; i < count; ++i) {
    if (search(tree, level, points[i])) continue;
    if (record == nullptr) record = next_record(tree, d, basis, point, binv);
    insert(tree, level, points[i], record);
  }
}

void it_add2(it_lp& tree, integer point_index, integer d, const ivector& basis,
             const fvector& point, const matrix& binv) {
  const integer level = standing_level(tree);
  tree.previous_node = tree.level_heads(level);
  if (search(tree, level, point_index)) return;
  insert(tree, level, point_index, next_record(tree, d, basis, point, binv));
}

bool it_find(it_lp& tree, integer point_index) {
  const integer level = standing_level(tree);
  require(tree.previous_node != nullptr, "index_tree_lp.it_find: no place to search from");
  return search(tree, level, point_index);
}

indexnode* it_resetcurlevelto1(it_lp& tree) {
  require(tree.level_count > 1 && tree.level_heads(1) != nullptr,
          "index_tree_lp.it_resetcurlevelto1: no tree");
  indexnode* head = tree.level_heads(1);
  tree.previous_node = head;
  release_chain(head->next);
  head->next = nullptr;
  tree.current_node = nullptr;
  tree.level_lasts(1) = head;
  tree.current_level = 1;
  tree.point_counts(1) = 1;
  return head;
}

void it_renewnp1(it_lp& tree) {
  require(tree.level_count > 1 && tree.level_heads(1) != nullptr,
          "index_tree_lp.it_renewnp1: no tree");
  indexnode* last = tree.level_heads(1);
  integer count = 0;
  while (last->next != nullptr) {
    last = last->next;
    ++count;
  }
  tree.point_counts(1) += count;
  tree.level_lasts(1) = last;
  tree.previous_node = last;
  tree.cell_points(1) = tree.level_heads(1)->point_index;
}

void it_freeit(it_lp& tree) {
  for (integer level = tree.level_count - 1; level >= 1; --level) {
    indexnode* head = tree.level_heads(level);
    if (head == nullptr) continue;
    release_chain(head->next);
    head->next = nullptr;
  }
  clear(tree.level_heads);
  for (integer level = 0; level < tree.level_count; ++level) tree.level_lasts(level) = nullptr;
  tree.current_node = nullptr;
  tree.previous_node = nullptr;
}

void it_freelp(it_lp& tree) {
  for (integer level = tree.level_count - 1; level >= 0; --level) {
    lppl* head = tree.lp_lists(level);
    if (head == nullptr) continue;
    for (lppl* node = head->next; node != nullptr;) {
      lppl* next = node->next;
      clear(node->data);
      clear(node);
      node = next;
    }
    head->next = nullptr;
  }
  clear(tree.lp_lists);
  tree.lp_cursor = nullptr;
}

void it_lp_del(it_lp& tree) {
  if (tree.level_count == 0) return;
  it_freeit(tree);
  it_freelp(tree);
  tree.lp_dimensions = ivector();
  tree.point_counts = ivector();
  tree.cell_points = ivector();
  tree.support_of_level = ivector();
  tree.min_point_counts = ivector();
  tree.lp_lists = array_of_lppl();
  tree.level_heads = array_of_indexnodes();
  tree.level_lasts = array_of_indexnodes();
  tree.level_count = 0;
  tree.current_level = 0;
}

void it_lp_del_to_heap(it_lp& tree) {
  struct scope {
    bool was = to_heap;
    scope() { to_heap = true; }
    ~scope() { to_heap = was; }
  } const freeing;
  it_lp_del(tree);
}

indexnode* clear(indexnode* node) {
  if (node != nullptr) node->lp_data = nullptr;
  return given_back(node, pool.nodes);
}

lpdata* clear(lpdata* record) {
  if (record == nullptr) return nullptr;
  if (pool_closed || to_heap || !reusable(*record)) {
    delete record;
    return nullptr;
  }
  try {
    const auto slot = static_cast<std::size_t>(record->dimension);
    if (slot >= pool.records.size()) pool.records.resize(slot + 1);
    pool.records[slot].push_back(record);
  } catch (const std::bad_alloc&) {
    delete record;
  }
  return nullptr;
}

lppl* clear(lppl* node) {
  if (node != nullptr) node->data = nullptr;
  return given_back(node, pool.list_nodes);
}

void clear(array_of_lppl& a) {
  for (lppl*& node : a) node = clear(node);
}

void clear(array_of_indexnodes& a) {
  for (indexnode*& node : a) node = clear(node);
}

}  // namespace quellix::index_tree_lp

#include "polyhedral/mixedvol/zero_index_tree.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"

namespace quellix::zero_index_tree {

namespace {

// Walks on from the node from while the next node's key is below v: the
// first with a key >= v becomes cur (null at the end), the last passed pre;
// true when cur holds v.
template <class Node, class Key>
bool walk(Node* from, integer v, Key key, Node*& pre, Node*& cur) {
  pre = from;
  cur = from->next;
  while (cur != nullptr && key(cur) < v) {
    pre = cur;
    cur = cur->next;
  }
  return cur != nullptr && key(cur) == v;
}

// The walk among the first points, moving pre and cur.
bool search_first(l0_iml& list, l0idxnode* from, integer v) {
  return walk(
      from, v, [](const l0idxnode* n) { return n->idx; }, list.pre, list.cur);
}

// The walk in a chain of second points, moving prev_it and curr_it.
bool search_chain(l0_iml& list, indexnode* from, integer v) {
  return walk(
      from, v, [](const indexnode* n) { return n->point_index; }, list.prev_it, list.curr_it);
}

// A record released through index_tree_lp::clear, which keeps it for reuse.
struct record_release {
  void operator()(lpdata* record) const { index_tree_lp::clear(record); }
};
using owned_record = std::unique_ptr<lpdata, record_release>;

// A new record of the state, not yet listed.
owned_record make_record(integer d, const ivector& basis, const fvector& x, const matrix& binv) {
  return owned_record(index_tree_lp::new_lpdata(d, basis, x, binv));
}

// Enters the record in the LP list, right after its head.
lpdata* list_record(l0_iml& list, owned_record record) {
  lppl* entry = index_tree_lp::new_lppl(record.get(), list.lp->next);
  record.release();
  list.lp->next = entry;
  return entry->data;
}

// A new first point after pre, before cur; it becomes cur.
l0idxnode* new_first(l0_iml& list, integer idx) {
  auto* node = new l0idxnode;
  l0idxnode_init(*node, idx);
  node->next = list.cur;
  list.pre->next = node;
  list.cur = node;
  return node;
}

indexnode* new_second(integer idx, lpdata* record, indexnode* next) {
  indexnode* node = index_tree_lp::new_indexnode(idx, record);
  node->next = next;
  return node;
}

// Enters v into the chain of f after the node last (whose index is below
// v), or in front when last is null; returns the node of v and whether it
// was made.
indexnode* enter_second(l0_iml& list, l0idxnode* f, indexnode* last, integer v, lpdata* record,
                        bool& made) {
  made = false;
  if (last == nullptr) {
    indexnode* first = f->inp;
    if (first == nullptr || first->point_index > v) {
      f->inp = new_second(v, record, first);
      made = true;
      return f->inp;
    }
    if (first->point_index == v) return first;
    last = first;
  }
  if (search_chain(list, last, v)) return list.curr_it;
  list.prev_it->next = new_second(v, record, list.curr_it);
  made = true;
  return list.prev_it->next;
}

void require_increasing(integer n, const ivector& j) {
  require(n <= 0 || (j.first() == 0 && j.last() >= n - 1),
          "zero_index_tree: fewer point indices than given");
  for (integer i = 1; i < n; ++i)
    require(j(i - 1) < j(i), "zero_index_tree: point indices not in increasing order");
}

void require_head(const l0_iml& list) {
  require(list.head != nullptr && list.lp != nullptr, "zero_index_tree: no level-zero list");
}

// Releases every first point from node on with the chain it still holds.
void release_firsts(l0idxnode* node) {
  while (node != nullptr) {
    l0idxnode* next = node->next;
    for (indexnode* s = node->inp; s != nullptr;) {
      indexnode* t = s->next;
      index_tree_lp::clear(s);
      s = t;
    }
    clear(node);
    node = next;
  }
}

}  // namespace

l0_iml::~l0_iml() {
  release_firsts(head);
  head = cur = pre = nullptr;
  if (lp != nullptr) l0_iml_del(*this);
}

void l0_iml_init(l0_iml& list) {
  release_firsts(list.head);
  list.head = list.cur = list.pre = nullptr;
  if (list.lp != nullptr) l0_iml_del(list);
  list.lp = index_tree_lp::new_lppl(nullptr, nullptr);
  auto* sentinel = new l0idxnode;
  l0idxnode_init(*sentinel, -1);
  list.head = list.cur = list.pre = sentinel;
}

void l0_add2(l0_iml& list, const ivector& j, integer d, const ivector& basis, const fvector& x,
             const matrix& binv) {
  require_head(list);
  require_increasing(2, j);
  const integer j0 = j(0), j1 = j(1);
  l0idxnode* f;
  if (!search_first(list, list.head, j0)) {
    lpdata* record = list_record(list, make_record(d, basis, x, binv));
    f = new_first(list, j0);
    f->inp = new_second(j1, record, nullptr);
  } else {
    f = list.cur;
    indexnode* first = f->inp;
    if (first == nullptr || first->point_index > j1) {
      lpdata* record = list_record(list, make_record(d, basis, x, binv));
      f->inp = new_second(j1, record, first);
    } else if (first->point_index != j1) {
      if (search_chain(list, first, j1)) return;
      lpdata* record = list_record(list, make_record(d, basis, x, binv));
      list.prev_it->next = new_second(j1, record, list.curr_it);
    }
  }
  if (!search_first(list, f, j1)) new_first(list, j1);
  list.pre = list.cur;
}

void l0_add1(l0_iml& list, integer n, const ivector& j, integer d, const ivector& basis,
             const fvector& x, const matrix& binv) {
  require_head(list);
  require_increasing(n, j);
  auto record = make_record(d, basis, x, binv);
  if (n <= 0) {
    list.pre = list.head;
    return;
  }
  bool created = false;
  l0idxnode* from = list.head;
  for (integer i = 0; i < n; ++i) {
    l0idxnode* f;
    if (!search_first(list, from, j(i))) {
      f = new_first(list, j(i));
      created = true;
    } else {
      f = list.cur;
    }
    indexnode* last = nullptr;
    for (integer b = i + 1; b < n; ++b) {
      bool made;
      last = enter_second(list, f, last, j(b), record.get(), made);
      created = created || made;
    }
    from = f;
  }
  list.pre = from;
  if (created) list_record(list, std::move(record));
}

void l0idxnode_init(l0idxnode& node, integer idx) {
  node.idx = idx;
  node.inp = nullptr;
  node.next = nullptr;
}

bool l0_migrate(l0_iml& list, indexnode* dest) {
  if (dest == nullptr) {
    text_files::put_line("Migrate: inp = null!");
    return true;
  }
  require(list.head != nullptr, "zero_index_tree.l0_migrate: the list is exhausted");
  l0idxnode* f = list.head->next;
  if (f == nullptr) {
    clear(list.head);
    list.head = list.cur = list.pre = nullptr;
    return false;
  }
  dest->point_index = f->idx;
  dest->next = f->inp;
  list.head->next = f->next;
  if (list.cur == f) list.cur = nullptr;
  clear(f);
  list.pre = nullptr;
  return true;
}

bool l0_findind(l0_iml& list, integer v) {
  require(list.pre != nullptr, "zero_index_tree.l0_findind: no place to search from");
  return search_first(list, list.pre, v);
}

bool l0_findinr(l0_iml& list, integer v) {
  require(list.prev_it != nullptr, "zero_index_tree.l0_findinr: no place to search from");
  return search_chain(list, list.prev_it, v);
}

void l0_free(l0_iml& list) {
  if (list.lp == nullptr) return;
  while (list.lp->next != nullptr) {
    lppl* entry = list.lp->next;
    list.lp->next = entry->next;
    index_tree_lp::clear(entry->data);
    index_tree_lp::clear(entry);
  }
}

void l0_iml_del(l0_iml& list) {
  l0_free(list);
  list.lp = index_tree_lp::clear(list.lp);
}

l0idxnode* clear(l0idxnode* node) {
  delete node;
  return nullptr;
}

l0_iml* clear(l0_iml* list) {
  delete list;
  return nullptr;
}

}  // namespace quellix::zero_index_tree

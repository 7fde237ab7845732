#pragma once
// Singly linked lists, the one list of the library.
//
// A list is a handle: a pointer to its first node, null for the empty list.
// Copying a handle copies the pointer only, and tail_of gives a handle into
// the same nodes, so lists share structure unless copy is used. Lists are
// built in front (construct) or at the end in constant time (append) through
// a pointer to the last node that the caller keeps beside the list, and they
// are walked with is_null, head_of and tail_of:
//
//   for (auto t = l; !is_null(t); t = tail_of(t)) use(head_of(t));
//
// or, the same walk, with a range for over the view items(l):
//
//   for (const auto& i : items(l)) use(i);
//
// The view holds the first node, not the handle, so it may be made of a
// temporary handle (items(tail_of(l))). Its iterators read and step through
// the checks of head_of and tail_of, so they raise list_is_null where those
// do. The items of a const list are const; those of a list that is not
// const (a temporary handle included) may be changed in place, as set_head
// changes the first.
//
// Every list type, list<Item, Site>, has its own pool of free nodes, one per
// thread. Nodes are never given back to the heap: clear puts them into the
// pool of the thread that clears and later constructions on that thread take
// them from there before they allocate. Fresh nodes come from chunks that a
// per-type arena owns for the life of the process; the chunks stay reachable
// from that arena, so nodes lost by a caller (a list that goes out of scope
// without clear) are not leaks, and no destructor runs at exit, so lists used
// by other module-level state during shutdown stay valid. So threads may
// build and clear lists of one type at once (not one list: a list is used
// by one thread at a time), and a node may be made on one thread and
// cleared on another.
//
// Site names where the list type is made, for the messages of its two
// exceptions, overflow and list_is_null: a type with a static function
// where() whose result converts to std::string. Every list instance of the
// library names its site with made_at, module and line, and, for a list made
// inside another template, the site where that template is instantiated:
//
//   made_at<"lists_of_integer_vectors", 6>
//   made_at<"generic_polynomials", 16, made_at<"standard_complex_polynomials", 4>>
//
// give "lists_of_integer_vectors:6" and "generic_polynomials:16 instantiated
// at standard_complex_polynomials:4". A site type may also derive from a
// made_at (an instance's traits type that is its site as well). Distinct
// sites make distinct list types, each with its own pool and its own
// exception types, even over the same item type.
//
// The operations never release or copy what items designate: clearing a list
// of links leaves the designated objects alone, copying it gives a second
// list of the same links. A node that goes back to the pool keeps its item
// when the item is trivially destructible; any other item is reset to its
// default (null) value there, so that the pool holds no resources.
#include <atomic>
#include <cstddef>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::generic_lists {

// A module name as a template argument: made_at<"standard_complex_solutions", 25>.
template <std::size_t N>
struct module_name {
  char text[N];
  constexpr module_name(const char (&name)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
  }
};

// The site of a list instance made in module Module at line Line; Outer, when
// given, is the site where the template that makes the list is instantiated.
template <module_name Module, int Line, class Outer = void>
struct made_at {
  // Made once and never destroyed, so that a list may raise at any time,
  // during the destruction of module-level objects included.
  static const std::string& where() {
    static const std::string& text = *new std::string([] {
      std::string s = std::string(Module.text) + ":" + std::to_string(Line);
      if constexpr (!std::is_void_v<Outer>) s += " instantiated at " + std::string(Outer::where());
      return s;
    }());
    return text;
  }
};

template <class Item, class Site>
struct node {
  Item item{};
  node* next = nullptr;
};

namespace detail {
struct access;
}

template <class Item, class Site>
class list {
 public:
  using item_type = Item;
  using site_type = Site;

  constexpr list() = default;
  // Two handles are equal when they designate the same first node.
  friend constexpr bool operator==(const list&, const list&) = default;

 private:
  friend struct detail::access;
  using node_type = node<Item, Site>;
  constexpr explicit list(node_type* first) : first_(first) {}
  node_type* first_ = nullptr;
};

template <class Item, class Site>
inline constexpr list<Item, Site> null_list{};

// No node could be allocated.
template <class Item, class Site>
class overflow : public error {
 public:
  using error::error;
};

// An operation that needs a first node was given the empty list.
template <class Item, class Site>
class list_is_null : public error {
 public:
  using error::error;
};

// The types of one list instance, gathered under one name.
template <class Item, class Site>
struct instance {
  using item = Item;
  using list = generic_lists::list<Item, Site>;
  using node = generic_lists::node<Item, Site>;
  using overflow = generic_lists::overflow<Item, Site>;
  using list_is_null = generic_lists::list_is_null<Item, Site>;
  static constexpr list null_list{};
};

namespace detail {

struct access {
  template <class I, class S>
  static node<I, S>* first(const list<I, S>& l) {
    return l.first_;
  }
  template <class I, class S>
  static list<I, S> make(node<I, S>* n) {
    return list<I, S>(n);
  }
  template <class I, class S>
  static void set(list<I, S>& l, node<I, S>* n) {
    l.first_ = n;
  }
};

// The message of a raise: where in the template, then where instantiated.
template <class Site>
std::string message(int line) {
  return "generic_lists:" + std::to_string(line) + " instantiated at " + std::string(Site::where());
}

template <class Exception, class Site>
[[noreturn, gnu::noinline, gnu::cold]] void raise(int line) {
  throw Exception(message<Site>(line));
}

// The pool of one list type on one thread: the free list, and the chunk of
// fresh nodes being handed out; every chunk of the type, of every thread, is
// kept in one arena. Everything here is trivially destructible and
// constant-initialised, so the pool is usable before and after the dynamic
// initialisation and destruction of other module-level objects.
template <class Item, class Site>
struct pool {
  using node_type = node<Item, Site>;
  // About 4 KiB of nodes per chunk.
  static constexpr std::size_t chunk_size = sizeof(node_type) >= 512 ? 8 : 4096 / sizeof(node_type);
  struct chunk {
    chunk* older;
    node_type nodes[chunk_size];
  };

  node_type* free_list = nullptr;  // most recently given back first
  chunk* newest = nullptr;         // this thread's newest chunk
  std::size_t used = chunk_size;   // nodes handed out of the newest chunk
};

template <class Item, class Site>
constinit inline thread_local pool<Item, Site> pool_of{};

// Every chunk of the list type, newest first.
template <class Item, class Site>
constinit inline std::atomic<typename pool<Item, Site>::chunk*> arena_of{nullptr};

// Takes a node: the first of the free list, else a fresh one (null item, null
// next). Raises std::bad_alloc when a new chunk cannot be allocated.
template <class Item, class Site>
node<Item, Site>* new_item() {
  auto& p = pool_of<Item, Site>;
  if (node<Item, Site>* n = p.free_list) {
    p.free_list = n->next;
    n->next = nullptr;
    return n;
  }
  using pool_type = pool<Item, Site>;
  if (p.used == pool_type::chunk_size) [[unlikely]] {
    auto* c = new typename pool_type::chunk{};
    auto& arena = arena_of<Item, Site>;
    c->older = arena.load(std::memory_order_relaxed);
    while (!arena.compare_exchange_weak(c->older, c, std::memory_order_release,
                                        std::memory_order_relaxed)) {
    }
    p.newest = c;
    p.used = 0;
  }
  return &p.newest->nodes[p.used++];
}

// Gives one node to the front of the pool.
template <class Item, class Site>
void give_back(node<Item, Site>* n) {
  if constexpr (!std::is_trivially_destructible_v<Item>) n->item = Item{};
  auto& p = pool_of<Item, Site>;
  n->next = p.free_list;
  p.free_list = n;
}

// Gives every node of a chain to the pool, the first one first.
template <class Item, class Site>
void free(node<Item, Site>* n) {
  while (n != nullptr) {
    node<Item, Site>* next = n->next;
    give_back(n);
    n = next;
  }
}

template <class Item, class Site>
void set_next(node<Item, Site>* n, node<Item, Site>* next) {
  n->next = next;
}

template <class Item, class Site>
node<Item, Site>* next_of(const node<Item, Site>* n) {
  return n->next;
}

// Stores an item in a node just taken; if that fails the node goes back.
template <class Item, class Site, class Value>
void store(node<Item, Site>* n, Value&& i) {
  if constexpr (std::is_nothrow_assignable_v<Item&, Value&&>) {
    n->item = std::forward<Value>(i);
  } else {
    try {
      n->item = std::forward<Value>(i);
    } catch (...) {
      give_back(n);
      throw;
    }
  }
}

}  // namespace detail

// The operations, which the instance modules name with one using-directive.
inline namespace operations {

// A node holding i is put in front of l, and l designates it.
template <class Item, class Site>
void construct(std::type_identity_t<Item> i, list<Item, Site>& l) {
  node<Item, Site>* n;
  try {
    n = detail::new_item<Item, Site>();
  } catch (const std::bad_alloc&) {
    detail::raise<overflow<Item, Site>, Site>(63);
  }
  detail::store(n, std::move(i));
  n->next = detail::access::first(l);
  detail::access::set(l, n);
}

// The item of the first node of l becomes i.
template <class Item, class Site>
void set_head(list<Item, Site>& l, std::type_identity_t<Item> i) {
  node<Item, Site>* n = detail::access::first(l);
  if (n == nullptr) [[unlikely]]
    detail::raise<list_is_null<Item, Site>, Site>(96);
  n->item = std::move(i);
}

// The link after the first node of l1 becomes l2, and l2 receives the former
// tail of l1.
template <class Item, class Site>
void swap_tail(list<Item, Site>& l1, list<Item, Site>& l2) {
  node<Item, Site>* n = detail::access::first(l1);
  if (n == nullptr) [[unlikely]]
    detail::raise<list_is_null<Item, Site>, Site>(108);
  node<Item, Site>* former = n->next;
  n->next = detail::access::first(l2);
  detail::access::set(l2, former);
}

// A node holding i is added after the last node: first is the list, last the
// caller's pointer to its last node. When first is empty, whatever last held
// is ignored and both designate the new node.
template <class Item, class Site>
void append(list<Item, Site>& first, list<Item, Site>& last, std::type_identity_t<Item> i) {
  if (detail::access::first(first) == nullptr) {
    construct(std::move(i), first);
    last = first;
    return;
  }
  node<Item, Site>* tail = detail::access::first(last);
  if (tail == nullptr) [[unlikely]]
    detail::raise<list_is_null<Item, Site>, Site>(108);
  list<Item, Site> one;
  construct(std::move(i), one);
  tail->next = detail::access::first(one);
  last = one;
}

// The items of l are appended in order to first and last; l is not changed
// and its items are shared. When l shares its end with first (concatenating
// a list to itself), the walk stops at the node that was last before, so
// every item is appended once.
template <class Item, class Site>
void concat(list<Item, Site>& first, list<Item, Site>& last, const list<Item, Site>& l) {
  const node<Item, Site>* stop =
      detail::access::first(first) == nullptr ? nullptr : detail::access::first(last);
  for (const node<Item, Site>* n = detail::access::first(l); n != nullptr; n = n->next) {
    append(first, last, n->item);
    if (n == stop) break;
  }
}

// l becomes empty; every node goes to the pool, so the pool begins with the
// former last node of l.
template <class Item, class Site>
void clear(list<Item, Site>& l) {
  detail::free(detail::access::first(l));
  detail::access::set<Item, Site>(l, nullptr);
}

// l2 is cleared, then becomes a list of its own nodes holding the items of l1
// in the same order. l1 and l2 must not share nodes, unless they are the
// same list, which stays as it is. When a node cannot be allocated, l2 is
// left empty and overflow is raised.
template <class Item, class Site>
void copy(const list<Item, Site>& l1, list<Item, Site>& l2) {
  if (l1 == l2) return;  // a list is a copy of itself; clearing it first would lose it
  clear(l2);
  node<Item, Site>* head = nullptr;
  node<Item, Site>* tail = nullptr;
  try {
    for (const node<Item, Site>* n = detail::access::first(l1); n != nullptr; n = n->next) {
      node<Item, Site>* m = detail::new_item<Item, Site>();
      detail::store(m, n->item);
      (head == nullptr ? head : tail->next) = m;
      tail = m;
    }
  } catch (const std::bad_alloc&) {
    detail::free(head);
    detail::raise<overflow<Item, Site>, Site>(131);
  } catch (...) {
    detail::free(head);
    throw;
  }
  detail::access::set(l2, head);
}

// True when both lists have the same length and equal items (the item
// type's ==; links are equal when they designate the same object) at every
// position.
template <class Item, class Site>
bool is_equal(const list<Item, Site>& l1, const list<Item, Site>& l2) {
  const node<Item, Site>* a = detail::access::first(l1);
  const node<Item, Site>* b = detail::access::first(l2);
  for (; a != nullptr; a = a->next, b = b->next) {
    if (b == nullptr || !(a->item == b->item)) return false;
  }
  return b == nullptr;
}

// The number of nodes. A list longer than the largest natural cannot be
// counted as one and raises constraint_error.
template <class Item, class Site>
natural length_of(const list<Item, Site>& l) {
  natural count = 0;
  for (const node<Item, Site>* n = detail::access::first(l); n != nullptr; n = n->next) {
    if (count == std::numeric_limits<natural>::max()) [[unlikely]]
      throw constraint_error("list too long for its length to be a natural");
    ++count;
  }
  return count;
}

template <class Item, class Site>
bool is_null(const list<Item, Site>& l) {
  return detail::access::first(l) == nullptr;
}

// The item of the first node. The reference stays valid while the node is in
// the list; copy the item to keep it.
template <class Item, class Site>
const Item& head_of(const list<Item, Site>& l) {
  const node<Item, Site>* n = detail::access::first(l);
  if (n == nullptr) [[unlikely]]
    detail::raise<list_is_null<Item, Site>, Site>(176);
  return n->item;
}

// The list that follows the first node: the same nodes, no copy.
template <class Item, class Site>
list<Item, Site> tail_of(const list<Item, Site>& l) {
  const node<Item, Site>* n = detail::access::first(l);
  if (n == nullptr) [[unlikely]]
    detail::raise<list_is_null<Item, Site>, Site>(183);
  return detail::access::make(n->next);
}

// A forward view of the items of a list, front to back: Value is Item or
// const Item.
template <class Value, class Site>
class items_view {
  using node_type = node<std::remove_const_t<Value>, Site>;
  using list_type = list<std::remove_const_t<Value>, Site>;

 public:
  class iterator {
   public:
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using reference = Value&;
    using pointer = Value*;
    using iterator_category = std::forward_iterator_tag;

    iterator() = default;
    explicit iterator(node_type* n) : n_(n) {}
    Value& operator*() const {
      if (n_ == nullptr) [[unlikely]]
        detail::raise<list_is_null<value_type, Site>, Site>(176);
      return n_->item;
    }
    Value* operator->() const { return &**this; }
    iterator& operator++() {
      if (n_ == nullptr) [[unlikely]]
        detail::raise<list_is_null<value_type, Site>, Site>(183);
      n_ = n_->next;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const iterator&, const iterator&) = default;

   private:
    node_type* n_ = nullptr;
  };

  explicit items_view(const list_type& l) : first_(detail::access::first(l)) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(); }

 private:
  node_type* first_;
};

// The items of l, changeable in place; l may be a temporary handle, as
// tail_of(l) is.
template <class Item, class Site>
items_view<Item, Site> items(list<Item, Site>& l) {
  return items_view<Item, Site>(l);
}
template <class Item, class Site>
items_view<Item, Site> items(list<Item, Site>&& l) {
  return items_view<Item, Site>(l);
}

// The items of l, read only.
template <class Item, class Site>
items_view<const Item, Site> items(const list<Item, Site>& l) {
  return items_view<const Item, Site>(l);
}

}  // namespace operations
}  // namespace quellix::generic_lists

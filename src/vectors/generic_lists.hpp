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
// them from there, the last given back first, before they allocate. A pool
// keeps at most two batches of free nodes (about 8 KiB); what a thread gives
// back beyond that goes in whole batches to a depot of the list type, from
// which any thread takes before it allocates, so nodes made on one thread
// and cleared on another (lists built by the workers of a parallel loop and
// cleared by its caller) are reused however often that happens. Fresh nodes
// come from chunks that the depot owns for the life of the process; the
// chunks stay reachable from it, so nodes lost by a caller (a list that goes
// out of scope without clear) are not leaks, and no destructor runs at exit,
// so lists used by other module-level state during shutdown stay valid. So
// threads may build and clear lists of one type at once (not one list: a
// list is used by one thread at a time), and a node may be made on one
// thread and cleared on another. chunks_made<Item, Site>() counts the chunks.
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

// The pool of one list type on one thread, and the depot that the pools of
// all threads share.
//
// A pool keeps at most two batches of free nodes (batch_size each): the free
// list, last given back first, and a full batch behind it, the spare; and the
// chunk of fresh nodes being handed out. A give-back to a full free list makes
// it the spare and sends the former spare to the depot; a take from an empty
// free list uses the spare, else the chunk, else a batch of the depot, else a
// new chunk. So a thread reuses its own nodes last given back first, and what
// it gives back beyond two batches (the nodes that other threads made, when it
// clears their lists) goes where any thread takes it before it makes a chunk:
// memory stays bounded however the threads that make and clear nodes differ.
// The plain take and give back touch the calling thread's pool alone: no lock
// and no atomic operation; the depot is locked once per batch that moves,
// outside the walks over a list.
//
// Everything here is trivially destructible and constant-initialised, so
// the pools and the depot are usable before and after the dynamic
// initialisation and destruction of other module-level objects; a thread
// that ends leaves its pool's nodes unused (the parallel loops' threads do not end).
template <class Item, class Site>
struct pool {
  using node_type = node<Item, Site>;
  // About 4 KiB of nodes per chunk.
  static constexpr std::size_t chunk_size = sizeof(node_type) >= 512 ? 8 : 4096 / sizeof(node_type);
  // One batch per chunk: a batch in the depot takes the shelf of one chunk,
  // and there are never more batches than chunks' worth of nodes.
  static constexpr std::size_t batch_size = chunk_size;
  // The place in the depot of one batch.
  struct shelf {
    node_type* batch;
    shelf* below;
  };
  struct chunk {
    chunk* older;
    shelf place;
    node_type nodes[chunk_size];
  };

  node_type* free_list = nullptr;  // most recently given back first
  std::size_t free_count = 0;      // nodes in free_list, at most batch_size
  node_type* spare = nullptr;      // a batch of batch_size nodes, or null
  chunk* newest = nullptr;         // this thread's newest chunk
  std::size_t used = chunk_size;   // nodes handed out of the newest chunk
};

template <class Item, class Site>
constinit inline thread_local pool<Item, Site> pool_of{};

// What the threads share for one list type: every chunk, newest first (they
// stay reachable for the life of the process), and the batches of free
// nodes given up by the pools, on the shelves of the chunks: a stack of
// filled shelves and one of empty ones. Each chunk brings one shelf, and a
// batch can only be shelved while its nodes are outside the depot, so the
// batches in the depot are fewer than the chunks and an empty shelf is
// always there when a batch comes.
//
// Memory ordering: every field but busy is read and written only while
// busy is held, taken with acquire and released with release ordering. So
// all that a thread wrote into the nodes of a batch (their next links,
// their reset items) before it shelved the batch happens before all that
// the thread which takes the batch does with them, and the shelves and the
// chunk list are seen whole. Nodes in a pool are touched by their thread
// alone; a node reaches another thread either through the depot or inside
// a list that the program hands over with its own synchronisation (a loop
// of the thread pool returning), which orders the writes of the one before
// the reads of the other.
template <class Item, class Site>
struct depot {
  using pool_type = pool<Item, Site>;
  std::atomic_flag busy;  // clear when no thread holds the depot
  typename pool_type::chunk* newest = nullptr;
  std::size_t chunks = 0;
  typename pool_type::shelf* filled = nullptr;
  typename pool_type::shelf* empty = nullptr;
};

template <class Item, class Site>
constinit inline depot<Item, Site> depot_of{};

// Holds the depot of one list type for the life of the guard. A thread
// that finds it held sleeps until it is released (the waits are short:
// a few pointer moves, or one chunk's allocation).
template <class Item, class Site>
class depot_guard {
 public:
  depot_guard() {
    while (d_.busy.test_and_set(std::memory_order_acquire))
      d_.busy.wait(true, std::memory_order_relaxed);
  }
  depot_guard(const depot_guard&) = delete;
  depot_guard& operator=(const depot_guard&) = delete;
  ~depot_guard() {
    d_.busy.clear(std::memory_order_release);
    d_.busy.notify_one();
  }
  depot<Item, Site>* operator->() const { return &d_; }

 private:
  depot<Item, Site>& d_ = depot_of<Item, Site>;
};

// The free list, full, becomes the spare; the former spare goes to the depot.
template <class Item, class Site>
[[gnu::noinline]] void spill(pool<Item, Site>& p) {
  if (p.spare != nullptr) {
    const depot_guard<Item, Site> d;
    auto* s = d->empty;  // never null: see depot
    d->empty = s->below;
    s->batch = p.spare;
    s->below = d->filled;
    d->filled = s;
  }
  p.spare = p.free_list;
  p.free_list = nullptr;
  p.free_count = 0;
}

// The first batch of the depot, or null when it has none.
template <class Item, class Site>
node<Item, Site>* unshelve() {
  const depot_guard<Item, Site> d;
  auto* s = d->filled;
  if (s == nullptr) return nullptr;
  d->filled = s->below;
  s->below = d->empty;
  d->empty = s;
  return s->batch;
}

// A chunk of fresh nodes, the calling thread's newest; allocated outside
// the depot, which only records it.
template <class Item, class Site>
void make_chunk(pool<Item, Site>& p) {
  auto* c = new typename pool<Item, Site>::chunk{};
  {
    const depot_guard<Item, Site> d;
    c->older = d->newest;
    d->newest = c;
    ++d->chunks;
    c->place.below = d->empty;
    d->empty = &c->place;
  }
  p.newest = c;
  p.used = 0;
}

// A node for an empty free list: the first of the spare or of a batch of
// the depot (the rest becomes the free list), else a fresh one out of the
// chunk or of a new chunk. Raises std::bad_alloc when a new chunk cannot
// be allocated.
template <class Item, class Site>
[[gnu::noinline]] node<Item, Site>* refill(pool<Item, Site>& p) {
  using pool_type = pool<Item, Site>;
  node<Item, Site>* batch = p.spare;
  p.spare = nullptr;
  if (batch == nullptr && p.used == pool_type::chunk_size) {
    batch = unshelve<Item, Site>();
    if (batch == nullptr) make_chunk(p);
  }
  if (batch == nullptr) return &p.newest->nodes[p.used++];
  p.free_list = batch->next;
  p.free_count = pool_type::batch_size - 1;
  batch->next = nullptr;
  return batch;
}

// Takes a node: the first of the free list, else a fresh one out of the
// chunk, else what refill gives (null item, null next). Raises
// std::bad_alloc when a new chunk cannot be allocated.
template <class Item, class Site>
node<Item, Site>* new_item() {
  auto& p = pool_of<Item, Site>;
  if (node<Item, Site>* n = p.free_list) {
    p.free_list = n->next;
    --p.free_count;
    n->next = nullptr;
    return n;
  }
  if (p.spare == nullptr && p.used < pool<Item, Site>::chunk_size)
    return &p.newest->nodes[p.used++];
  return refill(p);
}

// Gives one node to the front of the pool.
template <class Item, class Site>
void give_back(node<Item, Site>* n) {
  if constexpr (!std::is_trivially_destructible_v<Item>) n->item = Item{};
  auto& p = pool_of<Item, Site>;
  if (p.free_count == pool<Item, Site>::batch_size) [[unlikely]]
    spill(p);
  n->next = p.free_list;
  p.free_list = n;
  ++p.free_count;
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

// The chunks of nodes that the list type list<Item, Site> has made so far,
// on every thread (they are never released); read-only, for the tests and
// benchmarks that watch the memory of a list type.
template <class Item, class Site>
std::size_t chunks_made() {
  const detail::depot_guard<Item, Site> d;
  return d->chunks;
}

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

// A list whose handle starts null, and a call in another translation unit
// that makes one or raises.
struct node {
  int value;
  node* next;
};

struct list {
  node* first_ = nullptr;
};

list make_list(bool raise);

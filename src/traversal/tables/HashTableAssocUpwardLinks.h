#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrListTypes.h"
#include "KyrOrxPointerMap.h"

class KyrOrxObject;
class KyrOrxOutput;
class KyrTopology;

/// For each model object met, the list of its upward links, each kept as a triple (upper object,
/// link code, other object or null). Link codes are -1 to 9; code 10 stands for "no link code".
/// Keys and the objects of the triples are model objects, not owned.
///
/// Removing a key through this class drops its links too.
class HashTableAssocUpwardLinks : public KyrAdaptiveHashTable {
 public:
  /// The code recorded when a link has no code of its own.
  static constexpr int kNoLinkCode = 10;

  /// One upward link of a key.
  struct Link {
    /// The object the key bounds (never null).
    KyrOrxObject* upper = nullptr;
    /// The link code, -1 to 9, or kNoLinkCode.
    int code = kNoLinkCode;
    /// The other object of the link, null when none.
    KyrOrxObject* other = nullptr;
  };
  /// The links of one key, in the order added. Most keys have two to six links (an edge's two
  /// loops, a vertex's edges): the first four live inside the list, so that a table over a
  /// whole body allocates no buffer for most of its keys.
  class LinkList {
   public:
    LinkList() = default;
    ~LinkList() { delete[] heap_; }
    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;
    /// Appends `link`.
    void push_back(const Link& link) {
      if (size_ == capacity_) Grow();
      Data()[size_++] = link;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Link& front() const { return Data()[0]; }
    const Link& operator[](std::size_t i) const { return Data()[i]; }
    const Link* begin() const { return Data(); }
    const Link* end() const { return Data() + size_; }
    /// Drops every link and any buffer, so that the list can serve another key.
    void clear() {
      delete[] heap_;
      heap_ = nullptr;
      size_ = 0;
      capacity_ = kInline;
    }

   private:
    static constexpr std::size_t kInline = 4;
    Link* Data() { return heap_ ? heap_ : inline_; }
    const Link* Data() const { return heap_ ? heap_ : inline_; }
    void Grow() {
      const std::size_t capacity = 2 * capacity_;
      Link* buffer = new Link[capacity];
      std::copy(begin(), end(), buffer);
      delete[] heap_;
      heap_ = buffer;
      capacity_ = capacity;
    }
    Link inline_[kInline];
    Link* heap_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = kInline;
  };

  /// An empty table sized for about `initialSize` keys.
  explicit HashTableAssocUpwardLinks(int initialSize = 31);
  /// Deletes every link list; the objects are not owned.
  ~HashTableAssocUpwardLinks() override;
  HashTableAssocUpwardLinks(const HashTableAssocUpwardLinks&) = delete;
  HashTableAssocUpwardLinks& operator=(const HashTableAssocUpwardLinks&) = delete;

  /// Makes `key` present and, when `upper` is not null, appends the link (upper, code, other) to
  /// its list (the same link twice is kept twice). A code outside -1..10 is recorded as
  /// kNoLinkCode. A null key changes nothing.
  void AddLink(KyrOrxObject* key, KyrOrxObject* upper, int code = kNoLinkCode,
               KyrOrxObject* other = nullptr);
  /// The links of `key`, null when `key` is absent or has none.
  const LinkList* GetLinks(const KyrOrxObject* key) const;
  /// Adds the links met by a downward scan (KyrScanTopo, its tables sized by `sizeHint`) of
  /// everything below `topologies`: each starting object becomes a key, and every object met
  /// gets the link from the object above it, with the code the scan hands over (location of a
  /// domain in its cell, orientation of a face in its shell, side of an edge in its loop or
  /// wire, end 1 or -1 of a vertex on its edge; kNoLinkCode for a volume in its lump and a
  /// vertex in its vertex domain) and as the other object, for an edge of a loop, its curve on
  /// surface, and for a vertex on its edge, the edge's point on edge curve at that end. With `flag`
  /// non-zero, sides of edge uses are recorded as 2. Nulls and topologies without model object are
  /// skipped; a malformed model throws the scan's internal error.
  void AddLinksBelow(const KyrListPtrKyrTopology& topologies, int sizeHint, int flag);
  /// The same for one topology; nothing for a null topology or one without model object.
  void AddLinksBelow(KyrTopology* topology, int sizeHint, int flag);
  /// Removes `key` with its links; answers 1 when it was present, 0 otherwise.
  int Remove(void* key);
  /// Empties the table and deletes every link list.
  void RemoveAll();

  /// Whether `object` is in `set`, or is a model object of this table one of whose upper objects
  /// is (recursively) linked to the set; in that case `object` is inserted into `set` so that
  /// later questions end at once. False for a null object.
  bool IsLinkedToSet(KyrOrxObject* object, KyrAdaptiveHashTable& set);
  /// Inserts into `target` every upper object of every key that is a vertex.
  void CollectUppersOfVertices(KyrAdaptiveHashTable& target) const;
  /// Appends to `cells` the interface cell of every face key; with `withEdges`, of every edge key
  /// with fewer than two distinct upper loops; with `withVertices`, of every vertex key with
  /// fewer than two distinct upper edges.
  void CollectBorderCells(KyrListPtrKyrCell& cells, bool withEdges, bool withVertices) const;

  /// Writes one line per key: its class name and persistent tag; when it has links, "---> " and
  /// for each link "(" class name, " ", tag, ", ", the code ("???" for kNoLinkCode) and, with an
  /// other object, ", " its class name and tag, then ") "; each line ends with "\n".
  void Dump(KyrOrxOutput& out) const;

 private:
  bool IsLinkedToSet(KyrOrxObject* object, KyrAdaptiveHashTable& set, int depth);

  // The list of a key when asked for; the new list of a key from the lists of removed keys
  // when there are some, else from the pool.
  LinkList* ListOf(const void* key) const;
  LinkList* NewList();

  // The lists live in `pool_`, a deque: a key's list stays where it is while other keys come
  // and go, and the lists are allocated by blocks rather than one node per key. `lists_` finds
  // the list of a key (open addressing, no allocation per key); `free_` holds the lists of
  // removed keys for the keys added later.
  KyrOrxPointerMap<LinkList*> lists_;
  std::deque<LinkList> pool_;
  std::vector<LinkList*> free_;
};

#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class HashTableAssocUpwardLinks;
class KyrAdaptiveHashTable;
class KyrOrxObject;
class KyrTopology;
class KyrVqBody;
class KyrVqTopology;
class KyrVqVertex;

/// The function that UpwardLinksManagerForSmartify::VisitUpwardLinksOfVertex calls once per
/// upward link of a vertex: (context, vertex, a, b, the linked edge or vertex-in-face domain,
/// the value of the link: the point on edge curve that the edge uses at the vertex, or the
/// domain's vertex; then the caller's arguments).
using KyrSmartifyVertexLinkFunction = void (*)(void* context, KyrVqVertex* vertex, void* a,
                                               void* b, KyrVqTopology* linked,
                                               KyrOrxObject* value, void* arguments);

/// The upward links of the cells of one body, whichever form they take: computed in the model
/// (the body present and every cell handled recording the body as its upward-link context), or
/// gathered in a separate upward-link table.
class UpwardLinksManagerForSmartify {
 public:
  UpwardLinksManagerForSmartify(KyrVqBody* body, HashTableAssocUpwardLinks* table)
      : body_(body), table_(table) {}
  virtual ~UpwardLinksManagerForSmartify();
  UpwardLinksManagerForSmartify(const UpwardLinksManagerForSmartify&) = delete;
  UpwardLinksManagerForSmartify& operator=(const UpwardLinksManagerForSmartify&) = delete;

  /// Calls `visit` once per upward link of `vertex` (nothing when the vertex, a or b is null).
  void VisitUpwardLinksOfVertex(KyrTopology* vertex, void* a, void* b,
                                KyrSmartifyVertexLinkFunction visit, void* context,
                                void* arguments);
  /// 1 when `topology` leads upward (through edges, loops, wires and vertex-in-face domains up
  /// to faces) to a member of `reached`, else 0; a topology found so is inserted into `reached`.
  int IsLinkedUpTo(KyrTopology* topology, KyrAdaptiveHashTable& reached);

  KyrVqBody* GetBody() const { return body_; }
  HashTableAssocUpwardLinks* GetTable() const { return table_; }

 private:
  bool UsesModelLinks() const;
  int SearchUpward(KyrVqTopology* topology, KyrAdaptiveHashTable& reached);
  int SearchTable(KyrVqTopology* topology, KyrAdaptiveHashTable& reached, int depth);

  KyrVqBody* body_;
  HashTableAssocUpwardLinks* table_;
};

/// A growable array of managers, positions from 1 (reading outside 1..Size() is the fatal error
/// "AssertionFailed:iPos > 0 && iPos <= _Size"). It does not delete its managers unless asked
/// (DeleteAll).
class UpwardLinksManagerForSmartifyList {
 public:
  static constexpr int kInlineCapacity = 10;

  explicit UpwardLinksManagerForSmartifyList(int initialCapacity = kInlineCapacity);
  ~UpwardLinksManagerForSmartifyList();
  UpwardLinksManagerForSmartifyList(const UpwardLinksManagerForSmartifyList&) = delete;
  UpwardLinksManagerForSmartifyList& operator=(const UpwardLinksManagerForSmartifyList&) = delete;

  void Append(UpwardLinksManagerForSmartify* manager);
  /// One new manager per position: the implementation of body i and table i (each null when
  /// absent); lists of different sizes are reported and the larger size counts.
  void Fill(KyrListPtrKyrBody* bodies, KyrRawCollPV* tables);
  /// Deletes every manager and goes back to the inline entries.
  void DeleteAll();

  int Size() const { return count_; }
  int GetCapacity() const { return capacity_; }
  UpwardLinksManagerForSmartify* operator[](int position) const;

 private:
  int count_ = 0;
  int capacity_ = kInlineCapacity;
  UpwardLinksManagerForSmartify* inline_[kInlineCapacity] = {};
  UpwardLinksManagerForSmartify** storage_;
};

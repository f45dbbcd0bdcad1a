// Label propagation and selection growth over an incidence table: the combinatorial core of
// the completion of a selection inside a web of edges.

#include "KyrSubdLabelPropagation.h"

#include <vector>

#include "HashTableAssocIntList.h"
#include "HashTableAssocList.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdInternalError.h"

namespace {

// Spreads labels and grows a selection over a table in which each item lists its neighbouring
// objects. PropagateUniqueLabels repeats rounds: FindLabelTransfer looks at each item for an
// unambiguous hand-over, the items are ranked by how clear their case is, and ApplyLabelTransfers
// carries out the best group, until no item offers one. GrowSelectionByLabels keeps two queues of
// items with exactly one selected neighbour, takes the clear ones first, and after each step uses
// up labels and sorts the touched items again. Label vectors are 1-based while labels start at 0,
// so label l sits at position l + 1.
KyrRawCollint Zeros(int n) {
  KyrRawCollint v(n);
  for (int i = 0; i < n; ++i) v.Append(0);
  return v;
}

bool Any(const KyrRawCollint& v) {
  for (int i = 1; i <= v.Size(); ++i)
    if (v[i]) return true;
  return false;
}

// The neighbours of `item`, empty when it has none.
const KyrListPtrOf<void>& NeighboursOf(void* item, const HashTableAssocList& items) {
  // A static empty list lets the function return a reference in both cases, so an item missing
  // from the table reads as one without neighbours.
  static const KyrListPtrOf<void> none;
  const KyrListPtrOf<void>* list = items.GetAllAssocElems(item);
  return list ? *list : none;
}

// The keys of a table, in its order (a snapshot that changes of the table do not touch).
std::vector<void*> KeysOf(const KyrOrxHashTable& table) {
  std::vector<void*> keys;
  for (int i = 0; i < table.Size(); ++i) keys.push_back(table.Get(i));
  return keys;
}

// The labels of `object` in `map`, each checked to lie in 0..n-1.
KyrRawCollint CheckedLabels(int n, void* object, const HashTableAssocIntList& map) {
  KyrRawCollint labels;
  map.GetInts(object, labels);
  // An out-of-range label stops here, unlike in GetLabelBits, because callers use it directly as
  // an index into a vector of n entries.
  for (int i = 1; i <= labels.Size(); ++i)
    if (labels[i] < 0 || labels[i] >= n) KyrSubdBlockThrowInternalError(0x2000d);
  return labels;
}

// `target` := `target` or `other`; the sizes must match.
void OrInto(KyrRawCollint& target, const KyrRawCollint& other) {
  if (target.Size() != other.Size()) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= target.Size(); ++i) target[i] = (target[i] || other[i]) ? 1 : 0;
}

bool Meet(const KyrRawCollint& a, const KyrRawCollint& b) {
  for (int i = 1; i <= a.Size() && i <= b.Size(); ++i)
    if (a[i] && b[i]) return true;
  return false;
}

bool EqualMasked(const KyrRawCollint& a, const KyrRawCollint& b, const KyrRawCollint* mask) {
  if (a.Size() != b.Size()) return false;
  for (int i = 1; i <= a.Size(); ++i) {
    const bool on = !mask || (*mask)[i];
    if (on && (a[i] != 0) != (b[i] != 0)) return false;
  }
  return true;
}

// Adds to `assigned` the labels that the transfer of each item of `table` hands over, each
// transfer computed against the labels as they were before this step.
void ApplyLabelTransfers(int n, const KyrOrxHashTable& table, const HashTableAssocList& items,
                         const HashTableAssocIntList& candidates, HashTableAssocIntList& assigned) {
  // Reading from a copy makes the result independent of the item order: a label handed over by one
  // item can't make its receiver look labelled to the next.
  HashTableAssocIntList before;
  assigned.AppendTo(before);
  for (void* item : KeysOf(table)) {
    KyrRawCollint labels;
    void* p = FindLabelTransfer(n, item, items, before, candidates, labels);
    if (!p) KyrSubdBlockThrowInternalError(0x2000d);
    for (int l = 1; l <= labels.Size(); ++l)
      if (labels[l]) assigned.AddInt(p, l - 1);
  }
}

// Puts `item` into `q1` or `q2` (and takes it out of the other) by the count of its selected
// neighbours and of its unselected neighbours with an available label.
void ClassifyGrowthItem(void* item, const HashTableAssocList& items,
                        const KyrOrxHashTable& selected, const HashTableAssocIntList& labels,
                        const KyrRawCollint& availability, KyrOrxHashTable& q1,
                        KyrOrxHashTable& q2) {
  int in = 0, candidates = 0;
  const KyrListPtrOf<void>& neighbours = NeighboursOf(item, items);
  for (int i = 1; i <= neighbours.Size(); ++i) {
    if (selected.Locate(neighbours[i]))
      ++in;
    else if (HasAvailableLabel(neighbours[i], labels, availability))
      ++candidates;
  }
  // Only an item with exactly one selected neighbour can extend the selection: one candidate puts
  // it in `q1`, several in `q2`. With a second selected neighbour, or no candidate, it leaves both
  // queues, so an item is in one queue at most.
  if (in == 1 && candidates == 1) {
    q1.Insert(item);
    q2.Remove(item);
  } else if (in == 1 && candidates > 1) {
    q2.Insert(item);
    q1.Remove(item);
  } else {
    q1.Remove(item);
    q2.Remove(item);
  }
}

// Makes unavailable each label that exactly one selected and one unselected neighbour of
// `item` carry, once two of its neighbours are selected.
void ConsumeLabels(void* item, const HashTableAssocList& items, const KyrOrxHashTable& selected,
                   const HashTableAssocIntList& labels, KyrRawCollint& availability) {
  const int n = availability.Size();
  const KyrListPtrOf<void>& neighbours = NeighboursOf(item, items);
  int in = 0;
  for (int i = 1; i <= neighbours.Size(); ++i)
    if (selected.Locate(neighbours[i])) ++in;
  // With fewer than two selected neighbours the selection hasn't grown through this item, so its
  // labels stay available.
  if (in <= 1) return;
  KyrRawCollint inCounts = Zeros(n), outCounts = Zeros(n);
  for (int i = 1; i <= neighbours.Size(); ++i) {
    const KyrRawCollint own = CheckedLabels(n, neighbours[i], labels);
    KyrRawCollint& counts = selected.Locate(neighbours[i]) ? inCounts : outCounts;
    for (int k = 1; k <= own.Size(); ++k) ++counts[own[k] + 1];
  }
  // With selected neighbours labelled {0} and {1} and an unselected one labelled {1, 2}, the
  // counts are in = 1, 1, 0 and out = 0, 1, 1: only label 1 is used up, for the whole table and
  // not just this item.
  for (int l = 1; l <= n; ++l)
    if (inCounts[l] == 1 && outCounts[l] == 1) availability[l] = 0;
}

// One growth step over the items of `queue`; answers whether anything was selected.
bool GrowSelectionStep(KyrOrxHashTable& queue, KyrOrxHashTable& selected,
                       const HashTableAssocList& objectItems, const HashTableAssocList& items,
                       const HashTableAssocIntList& labels, KyrRawCollint& availability,
                       KyrOrxHashTable& q1, KyrOrxHashTable& q2) {
  KyrOrxHashTable grown, touched;
  for (void* item : KeysOf(queue)) {
    void* p = FindSelectionGrowth(item, items, selected, labels, availability);
    // Classification asks for an available label but not for a shared one, so a queued item may
    // still have nothing to offer.
    if (!p) continue;
    grown.Insert(p);
    const KyrListPtrOf<void>& holders = NeighboursOf(p, objectItems);
    for (int i = 1; i <= holders.Size(); ++i) touched.Insert(holders[i]);
  }
  for (void* p : KeysOf(grown)) selected.Insert(p);
  const std::vector<void*> reached = KeysOf(touched);
  // Labels must be used up at all touched items before one is classified, as `availability` is
  // shared and the queues would otherwise count labels about to vanish.
  for (void* z : reached) ConsumeLabels(z, items, selected, labels, availability);
  for (void* z : reached) ClassifyGrowthItem(z, items, selected, labels, availability, q1, q2);
  return grown.Size() > 0;
}

}  // namespace

int GetLabelCount(const HashTableAssocIntList& map) {
  int largest = -1;
  for (int i = 0; i < map.Size(); ++i) {
    KyrRawCollint labels;
    map.GetInts(map.GetKey(i), labels);
    for (int k = 1; k <= labels.Size(); ++k)
      if (labels[k] > largest) largest = labels[k];
  }
  // Without labels `largest` stays -1 and the sum is 0; the floor of 1 keeps the label vectors
  // from being empty. Labels {0, 3} give 4.
  return largest + 1 > 1 ? largest + 1 : 1;
}

void GetLabelBits(int n, void* object, const HashTableAssocIntList& map, KyrRawCollint& bits) {
  bits = Zeros(n);
  KyrRawCollint labels;
  map.GetInts(object, labels);
  // Labels outside 0..n-1 are skipped without an error, so a map with larger labels than the one
  // that gave n can be read too.
  for (int k = 1; k <= labels.Size(); ++k)
    if (labels[k] >= 0 && labels[k] < n) bits[labels[k] + 1] = 1;
}

void CountLabels(int n, const HashTableAssocIntList& map, const KyrListPtrOf<void>& objects,
                 KyrRawCollint& counts) {
  if (counts.Size() != n) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 1; i <= objects.Size(); ++i) {
    KyrRawCollint bits;
    GetLabelBits(n, objects[i], map, bits);
    for (int l = 1; l <= n; ++l) counts[l] += bits[l];
  }
}

void* GetUniqueLabelledNeighbour(void* item, const HashTableAssocList& items,
                                 const HashTableAssocIntList& assigned,
                                 KyrListPtrOf<void>& unlabelled) {
  void* labelled = nullptr;
  const KyrListPtrOf<void>& neighbours = NeighboursOf(item, items);
  for (int i = 1; i <= neighbours.Size(); ++i) {
    if (!assigned.IsInside(neighbours[i])) {
      unlabelled.Append(neighbours[i]);
      continue;
    }
    if (labelled) {
      unlabelled.RemoveAll();
      return nullptr;
    }
    labelled = neighbours[i];
  }
  return labelled;
}

void* FindLabelTransfer(int n, void* item, const HashTableAssocList& items,
                        const HashTableAssocIntList& assigned,
                        const HashTableAssocIntList& candidates, KyrRawCollint& labels) {
  KyrListPtrOf<void> unlabelled;
  void* y = GetUniqueLabelledNeighbour(item, items, assigned, unlabelled);
  if (!y || unlabelled.Size() == 0) return nullptr;
  KyrRawCollint own;
  GetLabelBits(n, y, assigned, own);
  KyrRawCollint counts = Zeros(n);
  CountLabels(n, candidates, unlabelled, counts);
  KyrRawCollint v = Zeros(n);
  // With y labelled {0, 1} and unlabelled neighbours whose candidates are {0, 2} and {2}, the
  // counts are 1, 0, 2 and v is 1, 0, 0: the first neighbour receives label 0. Candidates {0} and
  // {1} would make two receivers, which is the error below.
  for (int l = 1; l <= n; ++l) v[l] = (counts[l] == 1 && own[l]) ? 1 : 0;
  void* answer = nullptr;
  for (int i = 1; i <= unlabelled.Size(); ++i) {
    KyrRawCollint bits;
    GetLabelBits(n, unlabelled[i], candidates, bits);
    KyrRawCollint w = Zeros(n);
    for (int l = 1; l <= n; ++l) w[l] = (v[l] && bits[l]) ? 1 : 0;
    if (!Any(w)) continue;
    if (answer) KyrSubdBlockThrowInternalError(0x2000d);
    answer = unlabelled[i];
    labels = w;
  }
  return answer;
}

void GetTransferLabels(int n, void* item, const HashTableAssocList& items,
                       const HashTableAssocIntList& assigned,
                       const HashTableAssocIntList& candidates, KyrRawCollint& unique,
                       KyrRawCollint& shared) {
  KyrListPtrOf<void> unlabelled;
  void* y = GetUniqueLabelledNeighbour(item, items, assigned, unlabelled);
  if (!y) KyrSubdBlockThrowInternalError(0x2000d);
  KyrRawCollint counts = Zeros(n);
  CountLabels(n, candidates, unlabelled, counts);
  KyrRawCollint own;
  // Here y counts with its candidate labels, where FindLabelTransfer takes its assigned ones.
  GetLabelBits(n, y, candidates, own);
  unique = Zeros(n);
  shared = Zeros(n);
  for (int l = 1; l <= n; ++l) {
    unique[l] = (counts[l] == 1 && own[l]) ? 1 : 0;
    // A label that one neighbour has but y lacks counts as shared too, since only `unique` is
    // taken out.
    shared[l] = (counts[l] > 0 && !unique[l]) ? 1 : 0;
  }
}

void PropagateUniqueLabels(KyrSoftwareConfiguration*, const HashTableAssocList*,
                           const HashTableAssocList& items, const HashTableAssocIntList& candidates,
                           HashTableAssocIntList& assigned) {
  const int n = GetLabelCount(candidates);
  // Each round that goes on labels at least one object that had no label, since a transfer needs
  // an unlabelled receiver and at least one label; so the rounds come to an end.
  for (;;) {
    KyrOrxHashTable transfers;
    KyrRawCollint given = Zeros(n);
    for (int i = 0; i < items.Size(); ++i) {
      KyrRawCollint labels;
      if (FindLabelTransfer(n, items.Get(i), items, assigned, candidates, labels)) {
        transfers.Insert(items.Get(i));
        // `given` gathers the labels handed over anywhere in this round, and the ranking below
        // measures each item against it.
        OrInto(given, labels);
      }
    }

    // ClassifyTransferItems: by the number of unlabelled neighbours that may take a label given.
    KyrOrxHashTable single, several;
    for (void* item : KeysOf(transfers)) {
      KyrListPtrOf<void> unlabelled;
      void* y = GetUniqueLabelledNeighbour(item, items, assigned, unlabelled);
      if (!y || unlabelled.Size() == 0) KyrSubdBlockThrowInternalError(0x2000d);
      int count = 0;
      for (int k = 1; k <= unlabelled.Size(); ++k) {
        KyrRawCollint bits;
        GetLabelBits(n, unlabelled[k], candidates, bits);
        if (Meet(bits, given)) ++count;
      }
      if (count == 0) KyrSubdBlockThrowInternalError(0x2000d);
      (count == 1 ? single : several).Insert(item);
    }

    // After a change the search starts over, because a new label can create, alter or remove the
    // transfers of other items.
    if (single.Size() > 0) {
      ApplyLabelTransfers(n, single, items, candidates, assigned);
      continue;
    }
    if (several.Size() == 0) return;

    // PairTransferItems: items whose transfers look alike go first.
    const std::vector<void*> keys = KeysOf(several);
    std::vector<KyrRawCollint> unique(keys.size()), shared(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
      GetTransferLabels(n, keys[i], items, assigned, candidates, unique[i], shared[i]);
    KyrOrxHashTable paired, unpaired;
    // Two items pair up when their unique labels are equal and their shared ones agree on the
    // labels in `given`; an item needs just one partner, and pairs need not be disjoint.
    for (std::size_t i = 0; i < keys.size(); ++i)
      for (std::size_t j = i + 1; j < keys.size(); ++j)
        if (EqualMasked(unique[i], unique[j], nullptr) &&
            EqualMasked(shared[i], shared[j], &given)) {
          paired.Insert(keys[i]);
          paired.Insert(keys[j]);
        }
    for (void* key : keys)
      if (!paired.Locate(key)) unpaired.Insert(key);
    if (paired.Size() > 0)
      ApplyLabelTransfers(n, paired, items, candidates, assigned);
    else if (unpaired.Size() > 0)
      ApplyLabelTransfers(n, unpaired, items, candidates, assigned);
    else
      KyrSubdBlockThrowInternalError(0x2000d);
  }
}

bool HasAvailableLabel(void* object, const HashTableAssocIntList& labels,
                       const KyrRawCollint& availability) {
  const KyrRawCollint own = CheckedLabels(availability.Size(), object, labels);
  for (int k = 1; k <= own.Size(); ++k)
    if (availability[own[k] + 1] == 1) return true;
  return false;
}

void* FindSelectionGrowth(void* item, const HashTableAssocList& items,
                          const KyrOrxHashTable& selected, const HashTableAssocIntList& labels,
                          const KyrRawCollint& availability) {
  const KyrListPtrOf<void>& neighbours = NeighboursOf(item, items);
  void* s = nullptr;
  for (int i = 1; i <= neighbours.Size(); ++i) {
    // Exactly one selected neighbour is what the queues promise; a second is caught in the loop,
    // none after it.
    if (!selected.Locate(neighbours[i])) continue;
    if (s) KyrSubdBlockThrowInternalError(0x2000d);
    s = neighbours[i];
  }
  if (!s) KyrSubdBlockThrowInternalError(0x2000d);
  KyrRawCollint sLabels;
  labels.GetInts(s, sLabels);
  void* answer = nullptr;
  for (int i = 1; i <= neighbours.Size(); ++i) {
    void* q = neighbours[i];
    if (selected.Locate(q) || !HasAvailableLabel(q, labels, availability)) continue;
    KyrRawCollint qLabels;
    labels.GetInts(q, qLabels);
    bool shares = false;
    // The shared label need not be the available one: q passes if one of its labels is free and
    // one, perhaps another, is also carried by s.
    for (int k = 1; k <= qLabels.Size() && !shares; ++k) shares = sLabels.Locate(qLabels[k]) != 0;
    if (!shares) continue;
    if (answer) KyrSubdBlockThrowInternalError(0x2000d);
    answer = q;
  }
  return answer;
}

void GrowSelectionByLabels(KyrOrxHashTable& selected, const HashTableAssocList& objectItems,
                           const HashTableAssocList& items, const HashTableAssocIntList& labels) {
  const int n = GetLabelCount(labels);
  // Position l + 1 is 1 while label l may still lead to a new object; only ConsumeLabels clears
  // it, and nothing sets it again.
  KyrRawCollint availability(n);
  for (int l = 0; l < n; ++l) availability.Append(1);
  KyrOrxHashTable q1, q2;
  for (int i = 0; i < items.Size(); ++i)
    ClassifyGrowthItem(items.Get(i), items, selected, labels, availability, q1, q2);
  // The clear items are drained before each single step over `q2`, since that step may turn
  // unclear items into clear ones.
  while (q1.Size() > 0 || q2.Size() > 0) {
    // A step that selects nothing leaves the queues as they were, so going on would loop without
    // end.
    while (q1.Size() > 0)
      if (!GrowSelectionStep(q1, selected, objectItems, items, labels, availability, q1, q2))
        KyrSubdBlockThrowInternalError(0x2000d);
    if (q2.Size() > 0 &&
        !GrowSelectionStep(q2, selected, objectItems, items, labels, availability, q1, q2))
      KyrSubdBlockThrowInternalError(0x2000d);
  }
}

#pragma once

#include "KyrListPtrOf.h"
#include "KyrRawColl.h"

class HashTableAssocIntList;
class HashTableAssocList;
class KyrOrxHashTable;
class KyrSoftwareConfiguration;

// Label propagation and selection growth over an incidence structure: items (keys of an item
// table) each hold a list of objects, their neighbours; objects carry non-negative integer
// labels in label maps. A label vector has one integer per label, position l + 1 standing for
// label l. Every contradiction of the structure raises the engine internal error (0x2000d);
// nothing is caught.

/// Hands labels from the objects labelled in `assigned` to their unlabelled neighbours wherever
/// an item of `items` makes the hand-over unambiguous (the candidate labels come from
/// `candidates`), until no item allows a step. The first two arguments are not used.
void PropagateUniqueLabels(KyrSoftwareConfiguration* configuration,
                           const HashTableAssocList* objectItems, const HashTableAssocList& items,
                           const HashTableAssocIntList& candidates, HashTableAssocIntList& assigned);
/// Grows `selected` through the items of `items` that connect exactly one selected object,
/// following the labels of `labels` that each selected object shares with one unselected one;
/// `objectItems` gives the items of an object.
void GrowSelectionByLabels(KyrOrxHashTable& selected, const HashTableAssocList& objectItems,
                           const HashTableAssocList& items, const HashTableAssocIntList& labels);

// The procedures of both.
/// One more than the largest label of `map` (1 for an empty map).
int GetLabelCount(const HashTableAssocIntList& map);
/// The label vector of `object` in `map` (size n; labels from n on are not represented).
void GetLabelBits(int n, void* object, const HashTableAssocIntList& map, KyrRawCollint& bits);
/// Adds the label vectors in `map` of the objects of `objects` to `counts` (size n: internal
/// error otherwise).
void CountLabels(int n, const HashTableAssocIntList& map, const KyrListPtrOf<void>& objects,
                 KyrRawCollint& counts);
/// The only neighbour of `item` labelled in `assigned`, its unlabelled neighbours going to
/// `unlabelled`; null (and `unlabelled` emptied) when two are labelled, null when none is.
void* GetUniqueLabelledNeighbour(void* item, const HashTableAssocList& items,
                                 const HashTableAssocIntList& assigned,
                                 KyrListPtrOf<void>& unlabelled);
/// The unlabelled neighbour of `item` that receives labels from its unique labelled neighbour
/// (`labels` receives them): the labels of that neighbour which exactly one unlabelled neighbour
/// has among its candidates. Null when there is none; two such neighbours are the internal error.
void* FindLabelTransfer(int n, void* item, const HashTableAssocList& items,
                        const HashTableAssocIntList& assigned,
                        const HashTableAssocIntList& candidates, KyrRawCollint& labels);
/// For an item with a unique labelled neighbour y (internal error otherwise): `unique`, the
/// labels of y among the candidates that exactly one unlabelled neighbour has; `shared`, those
/// that some unlabelled neighbour has, without `unique`.
void GetTransferLabels(int n, void* item, const HashTableAssocList& items,
                       const HashTableAssocIntList& assigned,
                       const HashTableAssocIntList& candidates, KyrRawCollint& unique,
                       KyrRawCollint& shared);
/// Whether one of the labels of `object` is still available (internal error for a label outside
/// the availability vector).
bool HasAvailableLabel(void* object, const HashTableAssocIntList& labels,
                       const KyrRawCollint& availability);
/// The unselected neighbour of `item` with an available label sharing a label with its only
/// selected neighbour; null when none. No or several selected neighbours, or two answers, are
/// the internal error.
void* FindSelectionGrowth(void* item, const HashTableAssocList& items,
                          const KyrOrxHashTable& selected, const HashTableAssocIntList& labels,
                          const KyrRawCollint& availability);

/*
 * Manages sharpness records, which hold the continuity and angle of up to two bounded objects at a
 * main object, on several linked lists at once. nextOfMain chains the records of one main cell,
 * while nextForBounded1 and nextForBounded2 chain those that share a bounded object. Bounded edges
 * are reached through their own link methods, other bounded objects through a static table keyed
 * by address. Joining the main list and joining the bounded lists are separate steps, and a record
 * has to leave the lists that live on before it is deleted.
 */
#include "KyrVqSharpnessData.h"

#include <unordered_map>

#include "KyrOrxDynObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

bool KyrOrxSharpnessData::_NoStoreOnFrozenTopology = false;

namespace {
// Bounded lists of the objects that keep none of their own (p-curves). Records leave it when
// their main cell deletes or replaces them, so no entry outlives its records.
std::unordered_map<const KyrOrxObject*, KyrOrxSharpnessData*>& BoundedTable() {
  static std::unordered_map<const KyrOrxObject*, KyrOrxSharpnessData*> table;
  return table;
}

KyrOrxSharpnessData*& NextSlotFor(KyrOrxSharpnessData* record, const KyrOrxObject* object) {
  // Gives the slot by reference so that callers can rewrite it. An object that is not bounded1
  // gets the second slot unchecked, so the caller must first know that the record belongs to it.
  // When both ends are the same object, the first slot serves.
  return record->bounded1 == object ? record->nextForBounded1 : record->nextForBounded2;
}

bool SamePair(const KyrOrxSharpnessData& a, const KyrOrxSharpnessData& b) {
  const KyrOrxObject* a2 = a.Second();
  const KyrOrxObject* b2 = b.Second();
  return (a.bounded1 == b.bounded1 && a2 == b2) || (a.bounded1 == b2 && a2 == b.bounded1);
}
}  // namespace

// Only stores the values; the new record is on no list until KyrVqSharpnessLinkMainList and
// KyrVqSharpnessLinkBounded put it there.
KyrOrxSharpnessData::KyrOrxSharpnessData(KyrOrxObject* main, KyrOrxObject* object1,
                                         KyrOrxObject* object2, short continuityValue,
                                         double angleValue)
    : mainObject(main),
      bounded1(object1),
      bounded2(object2),
      angle(angleValue),
      continuity(continuityValue) {}

void KyrOrxSharpnessData::Dump(KyrOrxOutput& out, int) const {
  out << "^Continuity : " << continuity << KyrOrxEndl;
  out << "^Angle : " << angle << KyrOrxEndl;
  out << "^Bounded 1 : " << (bounded1 ? bounded1->GetTag() : 0) << KyrOrxEndl;
  out << "^Bounded 2 : " << (bounded2 ? bounded2->GetTag() : 0) << KyrOrxEndl;
}

bool KyrOrxSharpnessData::IsSameContext(const KyrOrxSharpnessData& other) const {
  // The class names are compared as text first. The edge version relies on this when it casts
  // `other` to its own type.
  return std::string_view(IsA()) == other.IsA() && mainObject == other.mainObject &&
         SamePair(*this, other);
}

bool KyrOrxSharpnessData::IsEquivalentBoundingContext(const KyrOrxObject* object1,
                                                      const KyrOrxObject* object2,
                                                      unsigned char ordered, short) const {
  // A null object2 stands for object1 on both sides. With `ordered` zero, a query for A, B also
  // accepts a record whose pair is B, A; with `ordered` set it does not.
  const KyrOrxObject* second = object2 ? object2 : object1;
  if (bounded1 == object1 && Second() == second) return true;
  return !ordered && bounded1 == second && Second() == object1;
}

KyrOrxSharpnessData* KyrOrxSharpnessData::NextForBoundedOrxObject(
    const KyrOrxObject* object) const {
  if (object && bounded1 == object) return nextForBounded1;
  if (object && bounded2 == object) return nextForBounded2;
  return nullptr;
}

int KyrOrxSharpnessData::CountForBoundedOrxObject(const KyrOrxObject* object) const {
  int count = 0;
  // The count includes this record without testing it, so call it on a record of that object's
  // list, normally the head.
  for (const KyrOrxSharpnessData* r = this; r; r = r->NextForBoundedOrxObject(object)) ++count;
  return count;
}

// Deletes the records after this one and keeps this one, which the caller must deal with. The
// successor is taken off the chain before it is freed, so nextOfMain stays valid at each turn.
void KyrOrxSharpnessData::DeleteForMainOrxObject() {
  while (KyrOrxSharpnessData* next = nextOfMain) {
    nextOfMain = next->nextOfMain;
    if (next->bounded1) KyrVqSharpnessUnlinkBounded(next->bounded1, next);
    // A record with the same object at both ends stands once in that object's list, so it is
    // unlinked once.
    if (next->bounded2 && next->bounded2 != next->bounded1) {
      KyrVqSharpnessUnlinkBounded(next->bounded2, next);
    }
    delete next;
  }
}

void KyrOrxSharpnessData::DeleteForBoundedOrxObject(const KyrOrxObject* object) {
  // The loop has no step of its own: it advances because the unlinking rewrites this record's next
  // pointer. This record must therefore be in the list of `object`; it survives the call.
  while (KyrOrxSharpnessData* next = NextForBoundedOrxObject(object)) {
    KyrVqSharpnessUnlinkEverywhere(next);
    delete next;
  }
}

void KyrOrxSharpnessData::DeleteWithBoundedOrxObjectForMainOrxObject(const KyrOrxObject* object) {
  // This record is the starting point and is not tested itself. `previous` moves only past a
  // record that is kept, so neighbouring matches are removed one after the other.
  KyrOrxSharpnessData* previous = this;
  while (KyrOrxSharpnessData* next = previous->nextOfMain) {
    if (next->bounded1 != object && next->bounded2 != object) {
      previous = next;
      continue;
    }
    previous->nextOfMain = next->nextOfMain;
    if (next->bounded1) KyrVqSharpnessUnlinkBounded(next->bounded1, next);
    if (next->bounded2 && next->bounded2 != next->bounded1) {
      KyrVqSharpnessUnlinkBounded(next->bounded2, next);
    }
    delete next;
  }
}

// Frees the chain including `first` and leaves the bounded lists untouched, unlike
// DeleteForMainOrxObject.
void KyrOrxSharpnessData::KyrDeleteSharpnessDataForMainOrxObject(KyrOrxSharpnessData* first) {
  while (first) {
    KyrOrxSharpnessData* next = first->nextOfMain;
    delete first;
    first = next;
  }
}

KyrOrxSharpnessDataEdge::KyrOrxSharpnessDataEdge(KyrOrxObject* main, KyrOrxObject* object1,
                                                 KyrOrxObject* object2, short continuityValue,
                                                 short convexityValue, double angleValue,
                                                 short sidesValue)
    : KyrOrxSharpnessData(main, object1, object2, continuityValue, angleValue),
      convexity(convexityValue),
      sides(sidesValue) {}

void KyrOrxSharpnessDataEdge::Dump(KyrOrxOutput& out, int flag) const {
  KyrOrxSharpnessData::Dump(out, flag);
  out << "^Convexity : " << convexity << KyrOrxEndl;
  out << "^Sides : " << sides << KyrOrxEndl;
}

bool KyrOrxSharpnessDataEdge::IsSameContext(const KyrOrxSharpnessData& other) const {
  if (!KyrOrxSharpnessData::IsSameContext(other)) return false;
  return static_cast<const KyrOrxSharpnessDataEdge&>(other).sides == sides;
}

bool KyrOrxSharpnessDataEdge::IsEquivalentBoundingContext(const KyrOrxObject* object1,
                                                          const KyrOrxObject* object2,
                                                          unsigned char ordered,
                                                          short sidesCode) const {
  // `sidesCode` counts only here; the base test ignores it.
  return sides == sidesCode &&
         KyrOrxSharpnessData::IsEquivalentBoundingContext(object1, object2, ordered, sidesCode);
}

KyrOrxSharpnessDataVertex::KyrOrxSharpnessDataVertex(KyrOrxObject* main, KyrOrxObject* object1,
                                                     KyrOrxObject* object2, short continuityValue,
                                                     double angleValue)
    : KyrOrxSharpnessData(main, object1, object2, continuityValue, angleValue) {}

KyrOrxSharpnessData* KyrVqSharpnessBoundedHead(const KyrOrxObject* object) {
  auto found = BoundedTable().find(object);
  return found == BoundedTable().end() ? nullptr : found->second;
}

void KyrVqSharpnessLinkAsBounded(KyrOrxObject* object, KyrOrxSharpnessData* record) {
  if (!record || !object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Tested before the table is indexed, because indexing creates an entry for an unknown object
  // and a foreign record would get the wrong slot written.
  if (record->bounded1 != object && record->bounded2 != object) return;
  KyrOrxSharpnessData*& head = BoundedTable()[object];
  // Linking the head again would make it its own successor, and a walk of the list would not end.
  if (head == record) return;
  NextSlotFor(record, object) = head;
  head = record;
}

void KyrVqSharpnessUnlinkAsBounded(KyrOrxObject* object, KyrOrxSharpnessData* record) {
  if (!record || !object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto found = BoundedTable().find(object);
  if (found == BoundedTable().end()) return;
  if (found->second == record) {
    found->second = record->NextForBoundedOrxObject(object);
    // An empty list leaves no entry behind, so an object later made at the same address does not
    // find an old one.
    if (!found->second) BoundedTable().erase(found);
    return;
  }
  // Looks for the record before the one to remove. In the list C, B, A, removing B stops at C,
  // whose slot for `object` then receives A. A record that is not found changes nothing.
  for (KyrOrxSharpnessData* p = found->second; p; p = p->NextForBoundedOrxObject(object)) {
    if (p->NextForBoundedOrxObject(object) == record) {
      NextSlotFor(p, object) = record->NextForBoundedOrxObject(object);
      return;
    }
  }
}

void KyrVqSharpnessLinkBounded(KyrOrxObject* object, KyrOrxSharpnessData* record) {
  // The kind of the bounded objects selects the list, and the cast to an edge rests on that
  // answer. A null record goes to the table version, which reports it.
  if (record && record->BoundedAreEdges()) {
    static_cast<KyrVqEdge*>(object)->LinkSharpnessDataAsBounded(record);
  } else {
    KyrVqSharpnessLinkAsBounded(object, record);
  }
}

void KyrVqSharpnessUnlinkBounded(KyrOrxObject* object, KyrOrxSharpnessData* record) {
  if (record && record->BoundedAreEdges()) {
    static_cast<KyrVqEdge*>(object)->UnlinkSharpnessDataAsBounded(record);
  } else {
    KyrVqSharpnessUnlinkAsBounded(object, record);
  }
}

void KyrVqSharpnessDeleteWithFactory(KyrOrxSharpnessData* head) {
  while (KyrOrxSharpnessData* record = head) {
    head = record->nextOfMain;
    // Edge lists are not visited here, so they must not be used for these records afterwards. The
    // table is static and outlives the records, so its entries have to be removed.
    if (!record->BoundedAreEdges()) {
      if (record->bounded1) KyrVqSharpnessUnlinkAsBounded(record->bounded1, record);
      if (record->bounded2 && record->bounded2 != record->bounded1) {
        KyrVqSharpnessUnlinkAsBounded(record->bounded2, record);
      }
    }
    delete record;
  }
}

void KyrVqSharpnessUnlinkMain(KyrOrxObject* object, KyrOrxSharpnessData* record) {
  // Records bounded by edges have a vertex as main object, the others an edge; the casts depend on
  // this. Neither argument is tested for null.
  if (record->BoundedAreEdges()) {
    static_cast<KyrVqVertex*>(object)->UnlinkSharpnessDataAsMain(record);
  } else {
    static_cast<KyrVqEdge*>(object)->UnlinkSharpnessDataAsMain(record);
  }
}

// Takes the record off its bounded lists and its main list without freeing it; the caller still
// owns it.
void KyrVqSharpnessUnlinkEverywhere(KyrOrxSharpnessData* record) {
  if (record->bounded1) KyrVqSharpnessUnlinkBounded(record->bounded1, record);
  if (record->bounded2 && record->bounded2 != record->bounded1) {
    KyrVqSharpnessUnlinkBounded(record->bounded2, record);
  }
  if (record->mainObject) KyrVqSharpnessUnlinkMain(record->mainObject, record);
}

namespace {
void UnlinkFromBounded(KyrOrxSharpnessData* record) {
  if (record->bounded1) KyrVqSharpnessUnlinkBounded(record->bounded1, record);
  if (record->bounded2 && record->bounded2 != record->bounded1) {
    KyrVqSharpnessUnlinkBounded(record->bounded2, record);
  }
}
}  // namespace

void KyrVqSharpnessLinkMainList(KyrOrxSharpnessData*& head, const KyrOrxObject* cell,
                                KyrOrxSharpnessData* record) {
  if (!record) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Refused before anything changes. A record that is already the head would match itself in the
  // search below and be deleted as its own predecessor.
  if (record == head || record->mainObject != cell) {
    KyrVqThrowModelError(0x20010, __FILE__, __LINE__);
  }
  // A new record replaces the one with the same context, so linking the same pair twice keeps the
  // later values. The walk must stop after the deletion, since `s` is gone. The new record is not
  // put on its bounded lists here.
  for (KyrOrxSharpnessData* s = head; s; s = s->nextOfMain) {
    if (!s->IsSameContext(*record)) continue;
    UnlinkFromBounded(s);
    KyrVqSharpnessUnlinkMainList(head, s);
    delete s;
    break;
  }
  record->nextOfMain = head;
  head = record;
}

void KyrVqSharpnessNoteChange(const KyrOrxObject* cell) {
  KyrOrxDynObject* dyn = cell ? cell->GetDynObject() : nullptr;
  // The change is noted only on a cell that has a dynamic object asking for difference tracking.
  if (dyn && dyn->AsksDifferenceTracking()) dyn->SetHasSharpnessChange();
}

// The record's own nextOfMain is left as it was, and a record that is not in the list changes
// nothing.
void KyrVqSharpnessUnlinkMainList(KyrOrxSharpnessData*& head, KyrOrxSharpnessData* record) {
  if (!record) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (head == record) {
    head = record->nextOfMain;
    return;
  }
  for (KyrOrxSharpnessData* p = head; p; p = p->nextOfMain) {
    if (p->nextOfMain == record) {
      p->nextOfMain = record->nextOfMain;
      return;
    }
  }
}

void KyrVqSharpnessDeleteMainList(KyrOrxSharpnessData*& head) {
  if (!head) return;
  KyrOrxSharpnessData* first = head;
  // The head cannot free itself from within its own method, so it first deletes its followers and
  // is then unlinked and freed here.
  first->DeleteForMainOrxObject();
  head = nullptr;
  UnlinkFromBounded(first);
  delete first;
}

void KyrVqSharpnessDeleteWithBounded(KyrOrxSharpnessData*& head, KyrOrxObject* bounded) {
  if (!head) return;
  if (!bounded) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxSharpnessData* first = head;
  first->DeleteWithBoundedOrxObjectForMainOrxObject(bounded);
  if (first->bounded1 == bounded || first->bounded2 == bounded) {
    // The head is treated last: its nextOfMain then already points to the first record that was
    // kept, or is null.
    head = first->nextOfMain;
    if (first->bounded1) KyrVqSharpnessUnlinkBounded(first->bounded1, first);
    if (first->bounded2 && first->bounded2 != first->bounded1)
      KyrVqSharpnessUnlinkBounded(first->bounded2, first);
    delete first;
  }
}

void KyrVqSharpnessDumpMainList(const KyrOrxSharpnessData* head, KyrOrxOutput& out, int flag,
                                const char* owner) {
  if (flag) {
    int count = 0;
    for (const KyrOrxSharpnessData* s = head; s; s = s->nextOfMain) {
      // The count takes a record only if bounded1 exists and neither end is being removed; a
      // missing bounded2 does not matter. The listing below still prints each record, so its
      // numbers can go beyond the count.
      const bool first = s->bounded1 && !s->bounded1->IsBeingRemoved();
      const bool second = !s->bounded2 || !s->bounded2->IsBeingRemoved();
      if (first && second) ++count;
    }
    out << "^^^This " << owner << " has " << count << " sharpness data." << KyrOrxEndl
        << KyrOrxEndl;
  }
  int number = 1;
  for (const KyrOrxSharpnessData* s = head; s; s = s->nextOfMain, ++number) {
    out << "^^Context number : " << number << KyrOrxEndl;
    s->Dump(out, flag);
  }
}

int KyrOrxSharpnessData::GetEstimatedMemoryBytesForMainOrxObject() const {
  int bytes = 0;
  // Sums from this record to the end of the main list, so the total for a cell needs its head.
  for (const KyrOrxSharpnessData* record = this; record; record = record->nextOfMain)
    bytes += record->GetStaticMemoryBytes() + record->GetDynamicMemoryBytes();
  return bytes;
}

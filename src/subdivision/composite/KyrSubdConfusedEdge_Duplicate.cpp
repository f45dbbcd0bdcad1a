// The copy of a confused edge that a body duplication with its lying-on data makes: its own
// data, its limit vertices' copies, its class, its container, and the link to the copy of its
// associated edge. An associated intersection edge is copied through the confused edge.

#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqduplicateManager.h"

namespace {

// The association `manager` records for `old`, null when none.
const KyrVqduplicateManager::Association* RecordOf(KyrVqduplicateManager* manager, const void* old,
                                                   int kind) {
  KyrVqduplicateManager::Association key;
  key.oldObject = old;
  key.kind = kind;
  return manager->GetAssociated(key);
}

// The copy `manager` holds of the occurrence `old`, `old` itself when it holds none.
KyrSubdOccurence* Mapped(KyrVqduplicateManager* manager, KyrSubdOccurence* old) {
  const KyrVqduplicateManager::Association* record =
      RecordOf(manager, old, KyrVqduplicateManager::kOccurrenceKind);
  return record && record->newObject
             ? static_cast<KyrSubdOccurence*>(const_cast<void*>(record->newObject))
             : old;
}

// The copy of a limit vertex, made by the vertex itself; null after a null report when the
// vertex is missing, dead, or makes no bounding vertex.
KyrSubdBoundingVertex* CopyOfEnd(KyrSubdBoundingVertex* end, KyrVqduplicateManager* manager) {
  if (!KyrSubdOccurence::IsLive(end)) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSubdOccurence* made = end->CreateSubd(manager);
  KyrSubdBoundingVertex* copy =
      KyrSubdOccurence::IsLive(made) ? made->CastToBoundingVertex() : nullptr;
  if (!copy) KyrOrxnull();
  return copy;
}

}  // namespace

KyrSubdOccurence* KyrSubdConfusedEdge::CreateSubd(KyrVqduplicateManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  auto* copy = new KyrSubdConfusedEdge();
  copy->SetSupportCurve(GetSupportCurve());
  copy->SetOriVsClass(GetOriVsClass());
  manager->AddSubdAssociation(this, copy);

  KyrSubdBoundingVertex* start = CopyOfEnd(GetStart(), manager);
  KyrSubdBoundingVertex* end = start ? CopyOfEnd(GetEnd(), manager) : nullptr;
  if (!start || !end) return nullptr;
  copy->LinkStart(start);
  copy->LinkEnd(end);

  // The class: its copy when the manager records one, itself when the manager records none; a
  // record without copy is a null report.
  if (KyrVqEdge* model = GetVqEdge()) {
    KyrVqCell* cell = model;
    if (const KyrVqduplicateManager::Association* record =
            RecordOf(manager, model, KyrVqduplicateManager::kModelKind)) {
      cell = static_cast<KyrVqCell*>(const_cast<void*>(record->newObject));
    }
    KyrVqEdge* target = cell ? cell->CastToEdge() : nullptr;
    if (!target) {
      KyrOrxnull();
      return nullptr;
    }
    copy->SetClass(target);
    target->LinkOccurence(copy);
  }

  if (_Container)
    copy->SetContainerAndDimension(Mapped(manager, _Container), 0);
  else
    copy->SetContainerDimension(0);

  // The associated edge, when lying-on. An intersection edge is copied now and must name this
  // copy already (its copy links to the copy of its confused edge); another kind links both
  // ways when it has a copy, and otherwise links from its side when it is copied.
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!partner || partner->IsLyingOn() != KyrSubdBooleanTrue) return copy;
  if (partner->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdOccurence* made = partner->CreateSubd(manager);
    KyrSubdEdge* other = IsLive(made) ? made->CastToEdge() : nullptr;
    if (!other || other->GetConfusedEdge() != copy) {
      KyrOrxnull();
      return nullptr;
    }
    return copy;
  }
  const KyrVqduplicateManager::Association* record =
      RecordOf(manager, partner, KyrVqduplicateManager::kOccurrenceKind);
  if (!record) return copy;
  auto* made = static_cast<KyrSubdOccurence*>(const_cast<void*>(record->newObject));
  KyrSubdEdge* other = IsLive(made) ? made->CastToEdge() : nullptr;
  if (!other) {
    KyrOrxnull();
    return nullptr;
  }
  copy->SetConfusedEdge(other);
  other->SetConfusedEdge(copy);
  return copy;
}

// The limit vertices, then the associated edge; an associated edge whose lying-on state differs
// from this edge's is a null report and is listed all the same.
void KyrSubdConfusedEdge::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (GetStart()) linked.Add(GetStart());
  if (GetEnd()) linked.Add(GetEnd());
  if (KyrSubdEdge* partner = GetConfusedEdge()) {
    if (partner->IsLyingOn() != IsLyingOn()) KyrOrxnull();
    linked.Add(partner);
  }
}

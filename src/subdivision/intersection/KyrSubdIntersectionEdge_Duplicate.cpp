// The copy of an intersection edge that a body duplication with its lying-on data makes: its
// own data, its ends' copies, its class, and the links to the copies of its confused edge and
// of its linked edge when the duplicate manager already holds them.

#include "KyrOrxnull.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqduplicateManager.h"

namespace {

// The copy `manager` records for `old`, null when it records none; `known` tells whether a
// record exists.
void* CopyOf(KyrVqduplicateManager* manager, const void* old, bool* known = nullptr) {
  KyrVqduplicateManager::Association key;
  key.oldObject = old;
  const KyrVqduplicateManager::Association* found = manager->GetAssociated(key);
  if (known) *known = found != nullptr;
  return found ? const_cast<void*>(found->newObject) : nullptr;
}

// The copy of an end vertex, made by the vertex itself; null after a null report.
KyrSubdBoundingVertex* CopyOfEnd(KyrSubdBoundingVertex* end, KyrVqduplicateManager* manager) {
  if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdOccurence* made = end->CreateSubd(manager);
  KyrSubdBoundingVertex* copy = made ? made->CastToBoundingVertex() : nullptr;
  if (!copy) KyrOrxnull();
  return copy;
}

}  // namespace

KyrSubdOccurence* KyrSubdIntersectionEdge::CreateSubd(KyrVqduplicateManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  auto* copy = new KyrSubdIntersectionEdge();
  copy->SetSupportCurve(GetSupportCurve());
  copy->SetOriVsClass(GetOriVsClass());
  copy->_InitialOrder = _InitialOrder;
  copy->_IsCouplingMergedCrv = _IsCouplingMergedCrv;
  copy->SetPositions(4, 4, 4, 4);
  manager->AddSubdAssociation(this, copy);
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingVertex* start = CopyOfEnd(GetStart(), manager);
  KyrSubdBoundingVertex* end = start ? CopyOfEnd(GetEnd(), manager) : nullptr;
  if (!start || !end) return nullptr;
  copy->LinkStart(start);
  copy->LinkEnd(end);

  // The class: its copy when the manager records one, else the class itself.
  if (KyrVqEdge* model = GetVqEdge()) {
    bool known = false;
    void* made = CopyOf(manager, model, &known);
    KyrVqCell* cell = known ? static_cast<KyrVqCell*>(made) : model;
    KyrVqEdge* target = cell ? cell->CastToEdge() : nullptr;
    if (!target) {
      KyrOrxnull();
      return nullptr;
    }
    copy->SetClass(target);
    target->LinkOccurence(copy);
  }

  // The confused edge, when lying-on: the two copies name each other.
  if (KyrSubdEdge* confused = GetConfusedEdge();
      confused && confused->IsLyingOn() == KyrSubdBooleanTrue) {
    if (void* made = CopyOf(manager, confused)) {
      auto* other = static_cast<KyrSubdOccurence*>(made);
      KyrSubdEdge* edge = IsLive(other) ? other->CastToEdge() : nullptr;
      if (!edge) {
        KyrOrxnull();
        return nullptr;
      }
      copy->SetConfusedEdge(edge);
      edge->SetConfusedEdge(copy);
    } else if (confused->IsCE() == KyrSubdBooleanTrue) {
      KyrOrxnull();
      return nullptr;
    }
  }

  // The linked edge, when lying-on: each copy takes its original's signs and names the other.
  if (_Inter && _Inter->IsLyingOn() == KyrSubdBooleanTrue) {
    if (IsLyingOn() != _Inter->IsLyingOn()) {
      KyrOrxnull();
      return nullptr;
    }
    if (void* made = CopyOf(manager, _Inter)) {
      auto* other = static_cast<KyrSubdOccurence*>(made);
      KyrSubdIntersectionEdge* linked = IsLive(other) ? other->CastToIntersectionEdge() : nullptr;
      if (!linked) {
        KyrOrxnull();
        return nullptr;
      }
      copy->SetPositions(BeforVsBefor, BeforVsAfter, AfterVsBefor, AfterVsAfter);
      linked->SetPositions(_Inter->BeforVsBefor, _Inter->BeforVsAfter, _Inter->AfterVsBefor,
                           _Inter->AfterVsAfter);
      copy->SetInter(linked);
      linked->SetInter(copy);
    }
  }

  // The container, mapped to its copy when there is one.
  if (_Container) {
    void* made = CopyOf(manager, _Container);
    copy->SetContainerAndDimension(made ? static_cast<KyrSubdOccurence*>(made) : _Container,
                                   _ContainerDimension);
  } else {
    copy->SetContainerDimension(_ContainerDimension);
  }
  return copy;
}

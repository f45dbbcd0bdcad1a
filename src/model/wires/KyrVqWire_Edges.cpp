// The wire's location, its building (append, insertion, inversion, concatenation, closure
// vertex), its border iterator and its extremities.

#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrGeoClean.h"
#include "KyrLocation.h"
#include "KyrOrxDebug.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxem.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVqWireBrdrIter.h"
#include "KyrVq_FREEZE.h"

namespace {
/// The number of uses whose cells and orientations Invert keeps in local arrays.
constexpr int kInlineUses = 16;
/// The pool code of the scratch blocks of Invert beyond that.
constexpr int kScratchPoolCode = 120;
/// The platform cleaner's rule that checks a wire.
constexpr int kWireCleanerRule = 230;

/// The orientation of the use `edge` against its model edge's direction: the edge's geometry
/// orientation, the use's orientation against the edge curve and its orientation in the domain
/// multiplied, each counting -1 when it is -1 and +1 otherwise.
short UseOrientation(KyrSubdBoundingEdge* edge, KyrVqEdge* model) {
  const int g = model->GetGeometryOrientation() == -1 ? -1 : 1;
  const int c = edge->GetOriVsClass() == KyrSubdBooleanFalse ? -1 : 1;
  const int o = edge->GetOriVsEdgeDomain() == KyrSubdBooleanFalse ? -1 : 1;
  return static_cast<short>(g * c * o);
}
}  // namespace

// Location ---------------------------------------------------------------------------------------

void KyrVqWire::Set(KyrVqBody* body, short location) {
  if (location != KyrLocationFull && location != 3 && location != KyrLocationUnknown)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBrokenInvariant);
  KyrVqDomain::Set(body, location);
}

// Building ---------------------------------------------------------------------------------------

void KyrVqWire::AddCellImpl(KyrVqCell* cell, short orientation) {
  if (!cell || cell->GetDimension() != 1 || cell->GetHighDimension() != 0) {
    KyrOrxnull();
    return;
  }
  InsertEdgeImpl(static_cast<KyrEdge*>(cell->GetInterface()), 0, orientation, 1, nullptr);
}

void KyrVqWire::InsertEdge(KyrEdge* edge, unsigned int position, short orientation, int append) {
  InsertEdgeImpl(edge, position, orientation, append, nullptr);
}

// The uses are read first and the wire takes a reference on each of their edges, so that no
// edge dies while the chain is emptied; the uses then come back from the last to the first, each
// turned over, and the references are given back.
void KyrVqWire::Invert() {
  const int count = GetNbCellUses();
  if (count == 0) return;
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "WireInvert");

  KyrCell* inlineCells[kInlineUses];
  short inlineOrientations[kInlineUses];
  KyrCell** cells = inlineCells;
  short* orientations = inlineOrientations;
  if (count > kInlineUses) {
    cells = static_cast<KyrCell**>(KyrOrxemBook(sizeof(KyrCell*) * count, kScratchPoolCode));
    orientations = static_cast<short*>(KyrOrxemBook(sizeof(short) * count, kScratchPoolCode));
  }
  for (int i = 0; i < count; ++i) {
    cells[i] = GetCell(i + 1, &orientations[i]);
    if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(cells[i])) edge->AddRef();
  }

  for (KyrSubdBoundingEdge* first = GetFirstEdge(); first;) {
    KyrVqEdge* edge = first->GetVqEdge();
    if (edge) RemoveCell(static_cast<KyrCell*>(edge->GetInterface()), 0);
    KyrSubdBoundingEdge* next = GetFirstEdge();
    if (!edge || next == first) {
      KyrOrxnull();
      break;
    }
    first = next;
  }

  for (int i = count - 1; i >= 0; --i) {
    AddCell(cells[i], static_cast<short>(-orientations[i]));
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(cells[i]);
    if (!edge) {
      KyrOrxnull();
      continue;
    }
    edge->Release();
  }

  if (count > kInlineUses) {
    KyrOrxemClear(cells);
    KyrOrxemClear(orientations);
  }
}

// The uses of `other` are listed before any is appended, so that a wire concatenated with itself
// gets each of its uses once more.
void KyrVqWire::Concat(KyrVqWire* other, short direction) {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "KyrVqWire::Concat");
  if (!other) {
    KyrOrxnull();
    return;
  }
  KyrSubdBoundingEdge* first = other->GetFirstEdge();
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);

  KyrSubdBoundingEdge* start = direction == -1 ? other->GetPreviousEdgeInDomain(first) : first;
  if (!start) KyrSubdBlockThrowInternalError(0x2000d);
  std::vector<std::pair<KyrVqEdge*, short>> uses;
  KyrSubdBoundingEdge* current = start;
  do {
    KyrVqEdge* edge = current->GetVqEdge();
    if (edge) {
      const short c = UseOrientation(current, edge);
      uses.emplace_back(edge, direction == 1 ? c : static_cast<short>(-c));
    } else {
      KyrOrxnull();
    }
    if (direction == 1)
      current = other->GetNextEdgeInDomain(current);
    else if (direction == -1)
      current = other->GetPreviousEdgeInDomain(current);
    else
      break;
    if (!current) KyrSubdBlockThrowInternalError(0x2000d);
  } while (current != start);

  for (const auto& use : uses) AddCellImpl(use.first, use.second);
}

// The uses of `other` are read first, in its order, each with its orientation against its model
// edge's direction (undetermined when either of the use's orientations is). They join this wire
// at the extremity the two wires share: at its end when that is its end vertex, in front of it
// when that is its start vertex; the wire check and the completion of the definition follow in
// every case, also when the wires share no extremity.
void KyrVqWire::Append(KyrVqWire* other) {
  if (!other || IsClosed() || other->IsClosed()) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVertex* s1 = nullptr;
  KyrVertex* e1 = nullptr;
  KyrVertex* s2 = nullptr;
  KyrVertex* e2 = nullptr;
  GetExtremities(&s1, &e1, nullptr, nullptr);
  other->GetExtremities(&s2, &e2, nullptr, nullptr);

  std::vector<std::pair<KyrVqEdge*, short>> uses;
  KyrSubdBoundingEdge* first = other->GetFirstEdge();
  for (KyrSubdBoundingEdge* current = first; current;) {
    KyrVqEdge* edge = current->GetVqEdge();
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdBoolean c = current->GetOriVsClass();
    const KyrSubdBoolean o = current->GetOriVsEdgeDomain();
    const bool unset = (c != KyrSubdBooleanTrue && c != KyrSubdBooleanFalse) ||
                       (o != KyrSubdBooleanTrue && o != KyrSubdBooleanFalse);
    const int g = edge->GetGeometryOrientation() == -1 ? -1 : 1;
    const short orientation =
        unset ? static_cast<short>(KyrSubdBooleanUnset) : static_cast<short>(g * c * o);
    uses.emplace_back(edge, orientation);
    current = other->GetNextEdgeInDomain(current);
    if (current == first) break;
  }
  auto reversed = [](short orientation) {
    return orientation == 1 || orientation == -1 ? static_cast<short>(-orientation) : orientation;
  };
  auto atEnd = [&](KyrVqEdge* edge, short orientation) {
    InsertEdgeImpl(static_cast<KyrEdge*>(edge->GetInterface()), 0, orientation, 1, nullptr);
  };
  auto atStart = [&](KyrVqEdge* edge, short orientation) {
    InsertEdgeImpl(static_cast<KyrEdge*>(edge->GetInterface()), 1, orientation, 0, nullptr);
  };
  bool matched = true;
  if (e1 && e1 == s2) {
    for (const auto& use : uses) atEnd(use.first, use.second);
  } else if (e1 && e1 == e2) {
    for (auto use = uses.rbegin(); use != uses.rend(); ++use)
      atEnd(use->first, reversed(use->second));
  } else if (s1 && s1 == s2) {
    for (const auto& use : uses) atStart(use.first, reversed(use.second));
  } else if (s1 && s1 == e2) {
    for (auto use = uses.rbegin(); use != uses.rend(); ++use) atStart(use->first, use->second);
  } else {
    matched = false;
  }
  PerformWireCheck();
  Done();
  if (!matched) KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrVqWire::ChangeClosureVertex(KyrVertex* vertex) {
  if (!IsClosed()) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSubdBoundingEdge* current = first;
  while (current) {
    const KyrSubdBoolean o = current->GetOriVsEdgeDomain();
    KyrSubdBoundingVertex* start = o == KyrSubdBooleanTrue    ? current->GetStart()
                                   : o == KyrSubdBooleanFalse ? current->GetEnd()
                                                              : nullptr;
    KyrVqVertex* model = KyrSubdOccurence::IsLive(start) ? start->GetVqVertex() : nullptr;
    if (!model) {
      KyrOrxnull();
    } else if (model->GetInterface() == vertex) {
      SetFirstEdge(current);
      PerformWireCheck();
      return;
    }
    current = GetNextEdgeInDomain(current);
    if (current == first) break;
  }
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
}

// With the platform's cleaner active (its switch for event 1), the cleaner's wire rule 230 is
// selected alone and the cleaner's specific check runs on the wire.
void KyrVqWire::PerformWireCheck() {
  if (!KyrGeoClean::IsActive(1)) return;
  KyrOrxDebug::OrxCleanerCheckSelectRuleAdd(kWireCleanerRule);
  KyrOrxDebug::OrxCleanerSpecificCheck(GetInterface(), nullptr);
}

KyrVqDomainBrdrIter* KyrVqWire::CreateBrdrIter() { return new KyrVqWireBrdrIter(this); }

// Vertices ---------------------------------------------------------------------------------------

KyrVqVertex* KyrVqWire::GetStartVertex(KyrMathVector* tangent) {
  return GetVertexFromRank(0, tangent);
}

KyrVqVertex* KyrVqWire::GetEndVertex(KyrMathVector* tangent) {
  return GetVertexFromRank(-1, tangent);
}

void KyrVqWire::GetExtremities(KyrVertex** start, KyrVertex** end, KyrMathVector* startTangent,
                               KyrMathVector* endTangent) {
  if (start) *start = nullptr;
  if (end) *end = nullptr;
  if (IsClosed()) return;
  if (start || startTangent) {
    KyrVqVertex* vertex = GetVertexFromRank(0, startTangent);
    if (!vertex)
      KyrOrxnull();
    else if (start)
      *start = static_cast<KyrVertex*>(vertex->GetInterface());
  }
  if (end || endTangent) {
    KyrVqVertex* vertex = GetVertexFromRank(-1, endTangent);
    if (!vertex)
      KyrOrxnull();
    else if (end)
      *end = static_cast<KyrVertex*>(vertex->GetInterface());
  }
}

// The model cells that connect two occurrences: the classes shared by their boundaries. The
// touched mark of the model cells stands in for a set while the two boundary lists are
// compared; every mark found set is put back at the end. Also the decision whether a contact
// between two occurrences is explained by those cells.

#include <set>

#include "KyrOrxObject.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"

namespace {
void SetMark(KyrVqCell* cell, bool on) { static_cast<KyrOrxObject*>(cell)->SetTouched(on); }
bool HasMark(KyrVqCell* cell) { return static_cast<const KyrOrxObject*>(cell)->IsTouched(); }

// Clears the marks set on the classes of `boundaries` and keeps those cells in `saved`.
void SaveMarks(KyrSubdArrayOccurenceP& boundaries, KyrSubdArrayVqCellP& saved) {
  for (int i = 0; i < boundaries.GetCount(); ++i) {
    if (!boundaries[i]) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = boundaries[i]->GetClass();
    if (cell && HasMark(cell)) {
      SetMark(cell, false);
      saved.Add(cell);
    }
  }
}

void MarkClasses(KyrSubdArrayOccurenceP& boundaries, bool on) {
  for (int i = 0; i < boundaries.GetCount(); ++i)
    if (KyrVqCell* cell = boundaries[i]->GetClass()) SetMark(cell, on);
}
}  // namespace

KyrSubdBoolean KyrSubdOccurence::IsConnectedTo(KyrSubdOccurence* other, KyrSubdArrayVqCellP* cells) {
  if (!other || !cells || other->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqCellP savedHere(2);
  KyrSubdArrayVqCellP savedThere(2);
  KyrSubdArrayOccurenceP here;
  KyrSubdArrayOccurenceP there;
  GetBoundaries(here, -1, KyrSubdBooleanTrue, nullptr);
  other->GetBoundaries(there, -1, KyrSubdBooleanTrue, nullptr);
  SaveMarks(here, savedHere);
  SaveMarks(there, savedThere);

  // The shorter list marks, the longer one probes; on a tie the other occurrence marks.
  KyrSubdArrayOccurenceP& marking = here.GetCount() < there.GetCount() ? here : there;
  KyrSubdArrayOccurenceP& probing = &marking == &here ? there : here;
  MarkClasses(marking, true);
  for (int i = 0; i < probing.GetCount(); ++i) {
    KyrVqCell* cell = probing[i]->GetClass();
    if (cell && HasMark(cell) && cells->Find(cell) < 0) cells->Add(cell);
  }
  MarkClasses(marking, false);

  for (int i = 0; i < savedHere.GetCount(); ++i) SetMark(savedHere[i], true);
  for (int i = 0; i < savedThere.GetCount(); ++i) SetMark(savedThere[i], true);
  return KyrSubdBooleanFalse;
}

// ---- Validation of a contact by the connecting cells ---------------------------------------

namespace {
// The occurrence that the confusion limit `boundary` stands on.
KyrSubdOccurence* LimitedOccurrence(KyrSubdOccurence* boundary) {
  if (!boundary) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* limited = nullptr;
  if (KyrSubdConfusionLimitVertex* vertex = boundary->CastToCLV())
    limited = vertex->GetLimit();
  else if (KyrSubdConfusionLimitEdge* edge = boundary->CastToCLE())
    limited = edge->GetLimit();
  if (!KyrSubdOccurence::IsLive(limited)) KyrSubdBlockThrowInternalError();
  return limited;
}

// The walk state of one side of the contact.
struct Side {
  int state = 2;   // 2 nothing matched, 1 one match, -1 a second match
  int inside = -1;  // 1 once a limit lies inside a support
};

struct Walk {
  KyrSubdArrayVqCellP* cells = nullptr;
  KyrVqCell* firstMatched = nullptr;
  std::set<KyrVqCell*> matched;
  std::set<KyrVqCell*> inside;

  // Matches the class of `container` against the connecting cells.
  void MatchConnecting(Side& side, KyrVqCell* containerClass, KyrVqCell* limitedClass) {
    for (int i = 0; i < cells->GetCount(); ++i) {
      if (containerClass != (*cells)[i]) continue;
      if (side.state == 1) {
        side.state = -1;
        return;
      }
      if (!firstMatched && side.state == 2) {
        side.state = 1;
        firstMatched = (*cells)[i];
        matched.insert(limitedClass);
        return;
      }
    }
  }

  // Walks the boundaries of `occurrence`: a limit held by a container of the matching kind is
  // matched, one held by a container of the inside kind is inside; another kind raises `code`
  // (0 for the generic internal error).
  void Run(KyrSubdOccurence* occurrence, int dimension, bool faceSide, bool partner, Side& side,
           unsigned code) {
    KyrSubdArrayOccurenceP boundaries;
    occurrence->GetBoundaries(boundaries, dimension, KyrSubdBooleanFalse, nullptr);
    for (int i = 0; i < boundaries.GetCount() && side.state != -1; ++i) {
      KyrSubdOccurence* limited = LimitedOccurrence(boundaries[i]);
      KyrVqCell* limitedClass = limited->GetClass();
      KyrSubdOccurence* container = limited->RetrieveContainer();
      // A limit standing on an intersection edge that no face holds yet (the intersections of
      // a check are not positioned in their faces) tells nothing of the connecting cells: the
      // side cannot be matched and the test gives no decision. Raising here made the check's
      // error absorption report overlapping volumes as valid.
      if (!container) {
        side.state = -1;
        return;
      }
      if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
      const bool matches = faceSide ? container->IsEC() == KyrSubdBooleanTrue
                                    : container->IsBV() == KyrSubdBooleanTrue;
      const bool isInside = faceSide ? container->IsFS() == KyrSubdBooleanTrue
                                     : container->IsEC() == KyrSubdBooleanTrue;
      if (matches) {
        if (partner && firstMatched) {
          if (container->GetClass() != firstMatched) continue;
          if (side.state == 2) {
            side.state = 1;
            matched.insert(limitedClass);
          } else if (side.state == 1) {
            side.state = -1;
          }
        } else {
          MatchConnecting(side, container->GetClass(), limitedClass);
        }
      } else if (isInside) {
        side.inside = 1;
        inside.insert(limitedClass);
      } else if (code) {
        KyrSubdBlockThrowInternalError(code);
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
  }
};
}  // namespace

int KyrSubdIsValidatedByConnectingCells(KyrSubdOccurence* tested, KyrSubdArrayVqCellP* cells) {
  if (!KyrSubdOccurence::IsLive(tested) || !cells) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = tested->RetrieveContainer();
  KyrVqCell* containerClass = container ? container->GetClass() : nullptr;
  if (!containerClass) return 0;

  KyrSubdOccurence* ownEdge = nullptr;
  KyrSubdOccurence* partnerEdge = nullptr;
  KyrSubdOccurence* ownFace = nullptr;
  KyrSubdOccurence* partnerFace = nullptr;
  KyrSubdOccurence* partnerContainer = nullptr;
  if (tested->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* edge = tested->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    ownEdge = edge->GetConfusedEdge();
    KyrSubdEdge* pair = edge->GetInter();
    if (pair && pair->IsIE() == KyrSubdBooleanTrue) {
      partnerEdge = pair->GetConfusedEdge();
      partnerContainer = pair->GetContainer();
    }
  } else if (tested->IsCE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* edge = tested->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    ownEdge = tested;
    partnerEdge = edge->GetConfusedEdge();
    if (partnerEdge && partnerEdge->IsCE() == KyrSubdBooleanTrue)
      partnerContainer = partnerEdge->GetContainer();
  } else if (tested->IsCF() == KyrSubdBooleanTrue) {
    ownFace = tested;
    partnerFace = tested->RetrieveConfusedOccurence();
    if (partnerFace && partnerFace->IsCF() == KyrSubdBooleanTrue)
      partnerContainer = partnerFace->GetContainer();
  }
  if (partnerContainer && partnerContainer->GetClass() == containerClass) return 0;

  Walk walk;
  walk.cells = cells;
  Side own, other;
  if (ownEdge)
    walk.Run(ownEdge, -1, false, false, own, 0);
  else if (ownFace)
    walk.Run(ownFace, 1, true, false, own, 0);
  else if (container->IsFS() == KyrSubdBooleanTrue)
    own.state = 1;
  else
    return 0;
  if (own.state != 1 || own.inside != 1) return 0;

  if (partnerEdge)
    walk.Run(partnerEdge, -1, false, true, other, 0x20001);
  else if (partnerFace)
    walk.Run(partnerFace, -1, true, true, other, 0x20001);
  else
    return 0;

  if (other.inside != 1 || own.state != 1 || other.state != 1) return 0;
  bool shared = false;
  for (KyrVqCell* cell : walk.matched) shared = shared || walk.inside.count(cell) > 0;
  return walk.inside.size() >= 4 && shared ? 1 : 2;
}

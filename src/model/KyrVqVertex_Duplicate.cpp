// Duplication of a vertex into a target body: shared when untouched, taken over in place when
// touched and not frozen, copied when touched and frozen.

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// The level from which a vertex in a face stays on the source vertex when it is copied; read
// once per process (a forced level first, else the exported constant).
int VifFixLevel() {
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("VIF_FixDuplicationVertex");
    return forced != -2 ? forced : KyrOrxVersionLevel_VIF_FixDuplicationVertex;
  }();
  return level;
}

// A copy of the occurrence list, so that the walk survives the links it changes. A null entry
// raises the engine internal error 0x2000d.
std::vector<KyrSubdOccurence*> OccurrencesOf(KyrVqVertex* vertex) {
  KyrSubdArrayMemVertexP& list = vertex->GetSubdVertices();
  std::vector<KyrSubdOccurence*> occurrences;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (!list[i]) KyrSubdBlockThrowInternalError(0x2000d);
    occurrences.push_back(list[i]);
  }
  return occurrences;
}

// The point of a copied vertex: a frozen macro point is not shared but remade, with the same
// points, in the copy's factory.
KyrPoint* PointForCopy(KyrPoint* point, KyrVqVertex* copy) {
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  if (!macro || macro->IsModifiable()) return point;
  KyrGeoFactory* factory = copy->GetFactory();
  KyrMacroPoint* remade = factory ? factory->CreateMacroPoint() : nullptr;
  if (!remade) {
    KyrOrxnull();
    return point;
  }
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) remade->AddPoint(macro->GetPoint(i));
  return remade;
}

}  // namespace

KyrVqTopology* KyrVqVertex::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                      KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  if (smart) {
    KyrVqTopology* done = smart->FindNext(this);
    if (done != this) return done;
  }
  const KyrSoftwareConfiguration* configuration =
      smart ? smart->GetSoftwareConfiguration() : nullptr;
  const int generalLevel = configuration ? configuration->GetOrxLevel("") : 0;

  if (!IsTouched() || !IsFrozen()) {
    if (IsTouched() && smart && !smart->TransferTouch()) SetTouched(false);
    // Lying-on pass: the lying-on occurrences of a vertex that stays are linked occurrences.
    if (!IsFrozen()) {
      for (KyrSubdOccurence* occurrence : OccurrencesOf(this)) {
        KyrSubdBoolean lyingOnClass = KyrSubdBooleanFalse;
        if (occurrence->BelongsToLyingOn(lyingOnClass) == KyrSubdBooleanTrue)
          manager->AddLinkedOccurrence(occurrence, lyingOnClass);
      }
    }
    return this;
  }

  KyrVqVertex* copy = target->CreateVertexInContainer();
  if (!copy) {
    KyrOrxnull();
    return nullptr;
  }
  KyrListPtrKyrOrxAttribute attributes;
  if (HasAttributes() && HasClonableAttribute(attributes))
    manager->AddClonableAttributes(GetInterface(), copy->GetInterface(), GetInterface());
  if (smart) smart->LogDuplication(this, copy);

  if (!(state_ & kFlagPendingPoints)) {
    KyrPoint* point = GetPoint();
    if (point) copy->SetPoint(PointForCopy(point, copy), 1);
  }

  if (state_ & kFlagHiddenOccurrence) {
    bool met = false;
    for (KyrSubdOccurence* occurrence : OccurrencesOf(this)) {
      if (occurrence->IsVIF() == KyrSubdBooleanTrue && generalLevel >= VifFixLevel()) continue;
      met = true;
      if (occurrence->IsModifiable() != KyrSubdBooleanTrue) continue;
      KyrSubdBoolean lyingOnClass = KyrSubdBooleanFalse;
      if (occurrence->BelongsToLyingOn(lyingOnClass) == KyrSubdBooleanTrue) {
        manager->AddOccurrenceOnCell(occurrence, lyingOnClass, copy);
      } else {
        copy->LinkOccurence(occurrence);
      }
    }
    if (!met) ClearHiddenOccurrenceFlag();
  }
  if (HasSharpnessData() && smart) smart->AddVertexWithSharpnessData(this);

  SetTouched(false);
  manager->AddAssociation(this, copy);
  return copy;
}

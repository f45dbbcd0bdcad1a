// Duplication of a vertex into a target body: shared when untouched, taken over in place when
// touched and not frozen, copied when touched and frozen.

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDuplicateShared.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// A copy of the occurrence list, so that the walk survives the links it changes.
std::vector<KyrSubdOccurence*> OccurrencesOf(KyrVqVertex* vertex) {
  return KyrVqOccurrencesCopy(vertex->GetSubdVertices());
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
    if (!IsFrozen()) KyrVqKeepLyingOnOccurrences(OccurrencesOf(this), manager);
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
    // From the fix level, the vertex-in-face occurrences stay: each duplicated vertex in face
    // makes an occurrence of its own.
    const bool met = KyrVqHandOverHiddenOccurrences(
        OccurrencesOf(this), manager, copy, [generalLevel](KyrSubdOccurence* occurrence) {
          return occurrence->IsVIF() == KyrSubdBooleanTrue &&
                 generalLevel >= KyrVqVifFixDuplicationLevel();
        });
    if (!met) ClearHiddenOccurrenceFlag();
  }
  if (HasSharpnessData() && smart) smart->AddVertexWithSharpnessData(this);

  SetTouched(false);
  manager->AddAssociation(this, copy);
  return copy;
}

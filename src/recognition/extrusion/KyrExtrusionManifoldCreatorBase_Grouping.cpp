// The walk and the sorting shared by the creators of notches and slots, and the grouping of
// the general primitives of the creators of holes and of pads and pockets.
#include <memory>

#include "KyrCellManifoldGroupOperator.h"
#include "KyrError.h"
#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrGeneralExtrusionPrimitive.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpIntError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
}  // namespace

void KyrExtrusionManifoldCreatorBase::ThrowBadTopology() {
  KYR_THROW(KyrTopOpIntError(15, "TopOpIntBadTopology", kCatalog));
}

void KyrExtrusionManifoldCreatorBase::ThrowInvalidInput() {
  KYR_THROW(KyrTopOpIntError(51, "TopOpIntInvalidInput", kCatalog));
}

bool KyrExtrusionManifoldCreatorBase::SortConvexListsAndEnd(
    KyrGMLiveExtrusionPrimitive* primitive, KyrListPtrKyrFace& supports,
    KyrListPtrKyrFace& supportDecoration, KyrListPtrKyrFace& exits,
    KyrListPtrKyrFace& exitDecoration, KyrListPtrKyrFace& end, KyrListPtrKyrFace& endDecoration,
    int& endPosition) {
  endPosition = 0;
  if (!primitive || primitive->GetNbAdjFacesLists() != 2) return false;
  KyrListPtrKyrFace faces, decoration;
  KyrGMLiveExtrusionPrimitive::AdjConvexityType type = KyrGMLiveExtrusionPrimitive::AdjUnknown;
  // The convex lists first: the supports, then the exits.
  int convex = 0;
  primitive->ResetPrimAdjacentFaces();
  while (primitive->NextPrimAdjacentFaces(faces, type, decoration)) {
    if (type != KyrGMLiveExtrusionPrimitive::AdjConvex) continue;
    if (++convex == 1) {
      supports = faces;
      supportDecoration = decoration;
    } else {
      exits = faces;
      exitDecoration = decoration;
    }
  }
  // Then the one concave list, the end; a second one, or a list of another kind, fails.
  int position = 0;
  primitive->ResetPrimAdjacentFaces();
  while (primitive->NextPrimAdjacentFaces(faces, type, decoration)) {
    ++position;
    if (type == KyrGMLiveExtrusionPrimitive::AdjConvex) continue;
    if (type != KyrGMLiveExtrusionPrimitive::AdjConcave || endPosition != 0) return false;
    end = faces;
    endDecoration = decoration;
    endPosition = position;
  }
  return true;
}

void KyrExtrusionManifoldCreatorBase::GroupRecognisedPrimitives(
    KyrBody* body, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int level,
    const std::function<bool(KyrGMLiveExtrusionPrimitive*)>& recognise,
    const std::function<long(KyrCellManifoldGroupOperator*, KyrGMLiveExtrusionPrimitive*)>& group,
    KyrCellManifoldGroupOperator*& groupOperator, int& primitives, int& recognised) {
  primitives = 0;
  recognised = 0;
  KyrGMLiveExtrusionPrimitivesContainer* container = GetExtPrimContainer_WithOwnerMgmt();
  KyrListPtrKyrFace facesToCheck;
  if (BuildExtrusionPrimitiveSets(body, facesToCheck, container) != 0) ThrowBadTopology();

  primitives = container->GetNbPrimitives();
  KyrTopData data(configuration, nullptr);
  // The operator lives for this walk only, whichever way it ends.
  struct Release {
    KyrCellManifoldGroupOperator*& groupOperator;
    ~Release() {
      delete groupOperator;
      groupOperator = nullptr;
    }
  } release{groupOperator};
  // The container loses the grouped primitives while it is walked: walk a copy.
  const KyrListPtrKyrGMLiveExtrusionPrimitive all = container->GetPrimitives();
  for (KyrGMLiveExtrusionPrimitive* primitive : all) {
    if (!recognise(primitive)) continue;
    ++recognised;
    if (!groupOperator) {
      groupOperator = KyrCreateCellManifoldGroupOperator(
          factory, &data, body, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
      if (groupOperator) groupOperator->InputLiveBodyIsModifiable();
    }
    const long status = group(groupOperator, primitive);
    if (status == 0) {
      if (level >= KyrOrxVersionLevel_ExtrusionsReK_Perf)
        container->RmvExtrusionPrimitive(primitive);
    } else if (status == kFailure) {
      ThrowBadTopology();
    }
  }
}

std::vector<KyrGeneralExtrusionPrimitive*>
KyrExtrusionManifoldCreatorBase::ValidatedGeneralPrimitives(
    const std::function<KyrGeneralExtrusionPrimitive*()>& next) {
  // An error that leaves (from `next` or from a validation) takes the primitives kept so far
  // and the one being validated with it.
  std::vector<KyrGeneralExtrusionPrimitive*> valid;
  try {
    while (KyrGeneralExtrusionPrimitive* primitive = next()) {
      std::unique_ptr<KyrGeneralExtrusionPrimitive> held(primitive);
      if (!held->ValidateAndFix(true)) continue;
      valid.push_back(held.release());
    }
  } catch (...) {
    DeleteGeneralPrimitives(valid);
    throw;
  }
  return valid;
}

long KyrExtrusionManifoldCreatorBase::CreateGeneralPrimitiveGroups(
    const std::vector<KyrGeneralExtrusionPrimitive*>& primitives,
    KyrCellManifoldGroupOperator& groupOperator) {
  bool refused = false;
  for (KyrGeneralExtrusionPrimitive* primitive : primitives) {
    try {
      primitive->CreateCMGroup(groupOperator);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      refused = true;
    }
  }
  return refused ? kRefused : 0;
}

void KyrExtrusionManifoldCreatorBase::DeleteGeneralPrimitives(
    std::vector<KyrGeneralExtrusionPrimitive*>& primitives) {
  for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) delete *it;
  primitives.clear();
}

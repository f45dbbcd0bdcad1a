#include "KyrPadPocketManifoldCreator.h"

#include <cstring>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrError.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeneralPadPocketPrimitive.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrVqSwitch.h"
#include "KyrVq_NOrx.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrPadPocketManifoldCreator, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrPadPocketManifoldCreator, KyrExtrusionManifoldCreatorBase,
                          new KyrPadPocketManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrPadPocketManifoldCreator)

namespace {
// A setting read from a debug switch: "0" off, "1" on, otherwise on from `level` on.
bool Setting(const char* name, KyrSoftwareConfiguration* configuration, int level) {
  if (const char* text = KyrVqSwitch::DebugText(name)) {
    if (std::strcmp(text, "0") == 0) return false;
    if (std::strcmp(text, "1") == 0) return true;
  }
  return configuration && configuration->GetOrxLevel("") >= level;
}
}  // namespace

KyrDeclarativeManifoldAgent* KyrCreatePadPocketManifoldCreator() {
  return new KyrPadPocketManifoldCreator;
}

KyrPadPocketManifoldCreator::KyrPadPocketManifoldCreator() = default;
KyrPadPocketManifoldCreator::KyrPadPocketManifoldCreator(
    KyrGMLiveExtrusionPrimitivesContainer* container)
    : KyrExtrusionManifoldCreatorBase(container) {}
KyrPadPocketManifoldCreator::~KyrPadPocketManifoldCreator() = default;

bool KyrPadPocketManifoldCreator::AcceptsDrafted(KyrSoftwareConfiguration* configuration) const {
  return Setting("KyrPadPocket_DrfGeo", configuration, KyrOrxVersionLevel_DrfGeoForAgent);
}

bool KyrPadPocketManifoldCreator::AcceptsLocal(KyrSoftwareConfiguration* configuration) const {
  return Setting("KyrPadPocket_Local", configuration,
                 KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent);
}

long KyrPadPocketManifoldCreator::CreateImageManifolds() {
  KyrBody* body = GetOutputBody();
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!body || !liveBody || !factory || !configuration) return kFailure;
  const bool drafted = AcceptsDrafted(configuration);
  const bool local = AcceptsLocal(configuration);

  KyrGMLiveExtrusionPrimitivesContainer* container = GetExtPrimContainer_WithOwnerMgmt();
  KyrListPtrKyrFace facesToCheck;
  if (BuildExtrusionPrimitiveSets(body, facesToCheck, container) != 0) return kFailure;

  KyrTopData data(configuration, nullptr);
  std::unique_ptr<KyrCellManifoldGroupOperator> groupOperator(KyrCreateCellManifoldGroupOperator(
      factory, &data, body, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()));
  if (!groupOperator)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrPadPocketManifoldCreator", 137));
  groupOperator->InputLiveBodyIsModifiable();
  KyrOrxExtrPrimFaceListAssociation association;

  KyrListPtrKyrGMLiveExtrusionPrimitive candidates;
  for (KyrGMLiveExtrusionPrimitive* primitive : container->GetPrimitives()) {
    if (!primitive || primitive->IsPossibleNotch()) continue;
    if (!drafted && (primitive->IsDrafted_Constant() || primitive->IsDrafted_FullCnes())) continue;
    if (!local && primitive->IsLocal()) continue;
    if (DetermineAdjacentFaceLists(body, primitive, association) != 0) continue;
    candidates.Append(primitive);
  }

  std::vector<KyrGeneralExtrusionPrimitive*> general = ValidatedGeneralPrimitives([&] {
    return KyrGeneralPadPocketPrimitive::GetNextGeneralPadPocketPrimitive(candidates, configuration,
                                                                          liveBody, association);
  });
  long result = 0;
  try {
    result = CreateGeneralPrimitiveGroups(general, *groupOperator);
  } catch (...) {
    // An owed member's error, or a null report that throws, leaves the grouping.
    DeleteGeneralPrimitives(general);
    throw;
  }
  DeleteGeneralPrimitives(general);
  groupOperator.reset();
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("PadPocketCreation", "", 0))
    dump->Save(body, nullptr, "", 1);
  return result;
}

void KyrPadPocketManifoldCreator::UpdateFacesWhenDecoHasNonPlanarSupports(
    KyrBody* body, KyrListPtrKyrFace& decoration, KyrListPtrKyrFace& main,
    const KyrListPtrKyrFace& extruded) {
  if (main.Size() == 0 || decoration.Size() != 0) return;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!live || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The reference: the first cell manifold of the extruded faces.
  KyrListPtrKyrCellManifold extrudedManifolds, mainManifolds;
  KyrGMTessformUtilities::GetCellManifolds(extruded, live, extrudedManifolds);
  KyrGMTessformUtilities::GetCellManifolds(main, live, mainManifolds);
  KyrGMTessformUtilities::RemoveCMDuplicates(mainManifolds);
  if (extrudedManifolds.Size() == 0 || mainManifolds.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrFaceAnalyzerImpl reference(configuration, extrudedManifolds[1], live, 0);
  // Every main cell manifold must be a chamfer or a fillet that decorates the extrusion: a cone
  // about its axis, no cylinder, a fillet leaning on the extruded faces.
  for (KyrCellManifold* manifold : mainManifolds) {
    KyrFaceAnalyzerImpl analyzer(configuration, manifold, live, 1);
    const bool fillet = analyzer.IsAFillet() == 0;
    if (analyzer.IsAChamfer() != 0 && !fillet) return;
    if (analyzer.IsConical() == 0 && analyzer.IsConcentric(&reference) != 0) return;
    if (analyzer.IsCylindrical() == 0) return;
    if (fillet) {
      double radius = 0.0;
      KyrListPtrKyrFace supports[2];
      if (analyzer.IsAFillet(radius, supports) == 0) {
        bool meets = false;
        for (const KyrListPtrKyrFace& side : supports)
          for (KyrFace* face : side)
            if (extruded.Locate(face) != 0) meets = true;
        if (!meets) return;
      }
    }
  }
  // The faces beyond the decoration become the main list, unless they continue the extrusion's
  // cylinder.
  KyrListPtrKyrFace around, beyond;
  KyrGMTessformUtilities::GetAdjacentFaces(main, *body, around);
  for (KyrFace* face : around)
    if (face && beyond.Locate(face) == 0 && extruded.Locate(face) == 0 && main.Locate(face) == 0)
      beyond.Append(face);
  if (beyond.Size() == 0) return;
  KyrListPtrKyrCellManifold beyondManifolds;
  KyrGMTessformUtilities::GetCellManifolds(beyond, live, beyondManifolds);
  KyrGMTessformUtilities::RemoveCMDuplicates(beyondManifolds);
  if (beyondManifolds.Size() > 0) {
    KyrFaceAnalyzerImpl first(configuration, beyondManifolds[1], live, 1);
    if (first.IsCylindrical() == 0 && first.IsConcentric(&reference) == 0) return;
  }
  decoration = main;
  main = beyond;
}

/*
 * Gathers the faces of the run's output body, has the base class search them for logo candidates,
 * and passes the resulting seeds to a group operator working in the logo layer.
 * CreateImageManifolds drives these steps in that order and stops at the first one that fails. The
 * search limits, candidates and list of created groups are kept in the base class.
 */
#include "KyrLogoRecognizer.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournal.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrLogoRecognizer, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrLogoRecognizer, KyrDeclarativeManifoldAgent, new KyrLogoRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrLogoRecognizer)

KyrDeclarativeManifoldAgent* KyrCreateLogoRecognizer() { return new KyrLogoRecognizer; }

KyrLogoRecognizer::KyrLogoRecognizer() : KyrLogoManifoldCreatorBase("KyrLogoRecognizer") {}

KyrLogoRecognizer::~KyrLogoRecognizer() = default;

void KyrLogoRecognizer::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                             KyrListPtrKyrCellManifold& images, int orderType,
                                             bool) {
  KyrGMTessformUtilities::AddCellManifoldImage(GetCellManifoldJournal(), parents, images, orderType,
                                               KyrOrxJournal::Creation);
}

long KyrLogoRecognizer::CreateImageManifolds() {
  if (!HaveCellManifoldManager()) KyrOrxnull(__FILE__, __LINE__);
  // The body is asked for only when the manager is present, so a missing manager, body or live
  // body all end in the same failure return.
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!body || !liveBody) return kFailure;

  // The faces of the volumes' outer shells, or all faces of a body without volume.
  KyrListPtrKyrFace faces;
  KyrListPtrKyrCell volumes;
  body->GetAllCells(volumes, 3);
  if (volumes.Size() == 0) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 2);
    KyrGMTessformUtilities::GetFaces(cells, faces);
  } else {
    for (KyrCell* cell : volumes)
      if (auto* volume = dynamic_cast<KyrVolume*>(cell)) {
        KyrListPtrKyrFace outer;
        KyrGMTessformUtilities::GetFacesFromOuterShell(volume, outer);
        faces.Append(outer);
      }
  }
  // Shells of different volumes are appended one after another, so a face reached twice is cut to
  // one entry before the search.
  faces.RemoveDuplicates();

  KyrListPtrKyrDRepSeed seeds;
  // Any nonzero status ends the run here, before an operator is created.
  long r = SortFaces(faces, seeds);
  if (r != 0) return r;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!factory || !configuration) return kFailure;
  KyrTopData data(configuration, nullptr);
  // The operator is declared after data, whose address it receives, so it is destroyed first.
  std::unique_ptr<KyrCellManifoldGroupOperator> groupOperator(KyrCreateCellManifoldGroupOperator(
      factory, &data, body, KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer()));
  if (!groupOperator)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrLogoRecognizer", 106));
  groupOperator->InputLiveBodyIsModifiable();
  // The list is a member that outlasts a run, so it is emptied before this run's groups are made.
  createdGroups_.RemoveAll();
  r = CreateLogoCMGroups(groupOperator.get(), liveBody, seeds);
  return r;
}

/*
 * Turns the faces of the admissible cell manifolds into seeds and the seeds into ribbon manifolds
 * on the live body. The recognition and the decision between chamfers come from the base class;
 * this class supplies the faces and answers the question for chamfer values. Those values are not
 * measured on the geometry but taken from the pieces in the seeds container, so they can be found
 * only once the container holds the pieces.
 */
#include "KyrChamferRecognizer.h"

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRibbonManifoldCreatorShared.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrChamferRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrChamferRecognizer, KyrDeclarativeManifoldAgent,
                          new KyrChamferRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrChamferRecognizer)

KyrChamferRecognizer::KyrChamferRecognizer()
    : KyrChamferManifoldCreatorBase("KyrChamferRecognizer") {}

KyrChamferRecognizer::KyrChamferRecognizer(const char* name)
    : KyrChamferManifoldCreatorBase(name) {}

KyrChamferRecognizer::~KyrChamferRecognizer() = default;

int KyrChamferRecognizer::GetPriority() {
  return GetPriorityWithConfig(HaveCellManifoldManager() ? GetConfig() : nullptr);
}

// A null configuration is accepted: a default one then decides, so the priority can be asked
// before a manager exists.
int KyrChamferRecognizer::GetPriorityWithConfig(KyrSoftwareConfiguration* configuration) {
  KyrSoftwareConfiguration fallback;
  KyrSoftwareConfiguration* used = configuration != nullptr ? configuration : &fallback;
  return used->GetOrxLevel("") < KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter ? 10 : 9;
}

// The list stays empty because the faces are taken from the admissible cell manifolds in
// CreateImageManifolds.
bool KyrChamferRecognizer::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  return true;
}

long KyrChamferRecognizer::RecognizeChamferPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                                  KyrDRepSeedsContainer& container) {
  return KyrChamferManifoldCreatorBase::RecognizeChamferPieces(body, faces, container);
}

long KyrChamferRecognizer::CreateImageManifolds() {
  const unsigned int start = TFOTraceMessage1Run("ChamferRecognizer");
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return 0x80004005L;

  KyrListPtrKyrCellManifold admissible;
  GetAdmissibleCellManifold(admissible);
  // The list is a member, so it is emptied to keep faces of an earlier run out of this one.
  faces_.RemoveAll();
  KyrGMTessformUtilities::GetFaces(admissible, faces_);

  KyrListPtrKyrDRepSeed seeds;
  long result = SortFacesInterface(faces_, seeds);
  // Any nonzero result ends the run before a manifold is made, and the closing trace message is
  // not written.
  if (result != 0) return result;
  result = KyrRibbonManifoldCreatorShared::CreateRibbonManifoldsOfSeeds(*this, *live, seeds);
  TFOTraceMessage2Result("ChamferRecognizer", KyrFailed(result) ? 0 : 1, body, start);
  return result;
}

bool KyrChamferRecognizer::GetChamferParams(KyrListPtrKyrCellManifold& manifolds, short& type,
                                            double& left, double& right) {
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrListPtrKyrDRepSeed primitives;
  GetDRepSeedsContainer().GetRecogPrimitives(primitives);
  // The order of the faces outranks that of the pieces. If piece P1 holds face F2 and P2 holds F1,
  // the faces F1, F2 give the values of P2.
  for (KyrFace* face : faces) {
    for (KyrDRepSeed* seed : primitives) {
      KyrGMLiveChamferRibbonPiece* piece = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
      // Seeds of other kinds and pieces that are no longer active are skipped, so an inactive
      // piece cannot supply values even if it holds the face.
      if (piece == nullptr || !piece->IsActive()) continue;
      KyrListPtrKyrFace rep;
      seed->GetRep(rep);
      if (rep.Locate(face) == 0) continue;
      piece->GetParameters(type, left, right);
      return true;
    }
  }
  // The outputs keep what the caller put in, so a caller that needs defaults must set them
  // beforehand, as DecideDirected does.
  return false;
}

/*
 * Turns the faces of admissible cell manifolds into fillet ribbons and answers queries about the
 * bones and joints of fillets. CreateImageManifolds gathers and filters the faces, sorts them into
 * seeds and passes the seeds on to ribbon creation. The radius, type and tri-tangency queries read
 * the pieces held in the agent's seeds container, so they find nothing until recognition has
 * filled it. They share one walk over the faces, WalkPieces, which ranks the pieces by signature.
 * Comparisons with the software level choose between variants of several steps, so moving a
 * threshold changes results.
 */
#include "KyrFilletRecognizer.h"

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRibbonManifoldCreatorShared.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrFilletRecognizer, kyrorxPoolTEMP, 3)
KYR_DEFINE_AGENT_IDENTITY(KyrFilletRecognizer, KyrDeclarativeManifoldAgent, new KyrFilletRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrFilletRecognizer)

namespace {

constexpr long kFail = static_cast<long>(0x80004005L);

}  // namespace

KyrFilletRecognizer::KyrFilletRecognizer() : KyrFilletManifoldCreatorBase("KyrFilletRecognizer") {}

KyrFilletRecognizer::KyrFilletRecognizer(const char* name) : KyrFilletManifoldCreatorBase(name) {}

KyrFilletRecognizer::~KyrFilletRecognizer() = default;

int KyrFilletRecognizer::GetPriority() {
  // The manager is tested again after the report, so if KyrOrxnull returns, a null configuration
  // goes on and GetPriorityWithConfig answers from its default-constructed fallback.
  if (!HaveCellManifoldManager()) KyrOrxnull(__FILE__, __LINE__);
  return GetPriorityWithConfig(HaveCellManifoldManager() ? GetConfig() : nullptr);
}

int KyrFilletRecognizer::GetPriorityWithConfig(KyrSoftwareConfiguration* configuration) {
  KyrSoftwareConfiguration fallback;
  KyrSoftwareConfiguration* used = configuration != nullptr ? configuration : &fallback;
  return used->GetOrxLevel("") < KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter ? 9 : 8;
}

long KyrFilletRecognizer::CreateImageManifolds() {
  const unsigned int start = TFOTraceMessage1Run("FilletRecognizer");
  if (!HaveCellManifoldManager()) KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (configuration == nullptr || live == nullptr) return kFail;
  const int level = configuration->GetOrxLevel("");

  KyrListPtrKyrCellManifold admissible;
  GetAdmissibleCellManifold(admissible);
  if (level >= KyrOrxVersionLevel_FilletRecog_UnaffectedDraft &&
      level < KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter) {
    // The side-1 contexts of the drafts already made are not fillet candidates.
    KyrListPtrKyrDeclarativeManifold all;
    live->GetDeclarativeManifolds(all);
    KyrListPtrOf<KyrDraftManifold> drafts;
    KyrGMTessformUtilities::GetDraftsManifold(all, drafts);
    for (KyrDraftManifold* draft : drafts) {
      // Contexts and sides are parallel lists counted from 1. The size test skips contexts that
      // have no side entry, and the removal touches only the admissible list, so the loop over
      // contexts is not disturbed.
      KyrListPtrKyrCellManifold contexts;
      KyrRawCollint sides;
      draft->GetContextManifolds(contexts, &sides);
      for (int i = 1; i <= contexts.Size(); ++i)
        if (i <= sides.Size() && sides[i] == 1) admissible.RemoveValue(contexts[i]);
    }
  }
  // The faces must be gathered after the draft contexts are removed; gathered earlier, they would
  // still include the faces of those contexts.
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(admissible, faces);
  KyrGMTessformUtilities::FilterForForceFilletTest(faces);

  KyrListPtrKyrDRepSeed seeds;
  // Any result other than 0 ends the run before a ribbon is made and without the closing trace
  // message, which is sent only once ribbon creation has been tried.
  long result = SortFacesInterface(faces, seeds);
  if (result != 0) return result;
  result = KyrRibbonManifoldCreatorShared::CreateRibbonManifoldsOfSeeds(*this, *live, seeds);
  TFOTraceMessage2Result("FilletRecognizer", KyrFailed(result) ? 0 : 1, body, start);
  return result;
}

// Passes straight through to the base. OldRecognizeJointAndDefineType also calls it with a single
// joint face and a container of its own, so an override in a derived class affects joint typing as
// well.
long KyrFilletRecognizer::RecognizeFilletPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                                KyrDRepSeedsContainer& container) {
  return KyrFilletManifoldCreatorBase::RecognizeFilletPieces(body, faces, container);
}

// Looks up the seed of each face among the recognition primitives of the agent's container. An
// empty container therefore gives no visit at all, which callers must treat as "no piece". The
// body stands in this source file, so callers in other source files cannot instantiate it.
template <class Visit>
void KyrFilletRecognizer::WalkPieces(KyrListPtrKyrCellManifold& manifolds, Visit visit) {
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrListPtrKyrDRepSeed primitives;
  GetDRepSeedsContainer().GetRecogPrimitives(primitives);
  int best = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    // Faces without a seed or piece are skipped but still counted, so the position given to the
    // visitor can be larger than the number of pieces met.
    KyrDRepSeed* seed = faces[i] ? KyrDRepSeed::Locate(faces[i], primitives) : nullptr;
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    const int signature = piece->GetSignature();
    int standing = -1;
    // A signature of 0 also resets the best to 0, so a lower signature than before can become the
    // reference afterwards. Signatures 3, 1, 3, 0, 2 give the standings 1, -1, 0, 1, 1.
    if (signature > best || signature == 0) {
      best = signature;
      standing = 1;
    } else if (signature == best) {
      standing = 0;
    }
    visit(*piece, i, standing);
  }
}

KyrBoneFillet* KyrFilletRecognizer::GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                                     KyrListPtrKyrCellManifold[2],
                                                     KyrLiveBody* liveBody,
                                                     KyrListPtrListPOfKyrCellManifold&,
                                                     double& radius, int& type) {
  // The radius is cleared before the first exit, while the type keeps the caller's value until a
  // piece is met.
  radius = 0.0;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (manager == nullptr) return nullptr;  // reported by the agent
  KyrSoftwareConfiguration* configuration = manager->GetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("KyrFilletRecognizer_RoundRadii") : 0;
  KyrCellManifoldsManagerImpl* impl = manager->GetCMManagerImpl();
  const bool special = manager->IsSHMApplication() || manager->IsCartonApplication() ||
                       (impl != nullptr && impl->IsOrxInternalUse());
  bool found = false;
  WalkPieces(manifolds, [&](KyrGMLiveFilletRibbonPiece& piece, int position, int standing) {
    const double value = piece.GetConstantRadius();
    if (standing == 1) {
      radius = value;
      found = true;
    } else if (standing == 0) {
      // With a reference radius of 5 and an equal piece of radius 7 on the second face, the first
      // branch keeps 5 and the other gives (7 + 1 * 5) / 2 = 6. The weight is the face position,
      // so the same piece on the third face gives (7 + 2 * 5) / 3, about 5.67.
      if (special || level < KyrOrxVersionLevel_AdvancedRecog_RoundValues2)
        radius = value < radius ? value : radius;
      else
        radius = (value + (position - 1) * radius) / position;
    }
    type = piece.GetFilletType();
  });
  // The bone is created only after a reference piece was found, so a failed query adds nothing to
  // the live body.
  if (!found || liveBody == nullptr) return nullptr;
  return liveBody->CreateBoneFillet();
}

// Finds the live body and hands over to the overload above. A missing manager raises the error
// here, whereas that overload returns null for it.
KyrBoneFillet* KyrFilletRecognizer::GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                                     KyrListPtrKyrCellManifold supports[2],
                                                     KyrPersistentBody* body,
                                                     KyrListPtrListPOfKyrCellManifold& joints,
                                                     double& radius, int& type) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  KyrPersistentCellInfra* infra = manager ? manager->GetLiveInfra() : nullptr;
  KyrLiveBody* live = infra ? infra->GetLiveBody(body, nullptr) : nullptr;
  if (live == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return GetRadiusAndType(manifolds, supports, live, joints, radius, type);
}

bool KyrFilletRecognizer::IsTriTangent(KyrListPtrKyrCellManifold& manifolds) {
  bool triTangent = false;
  WalkPieces(manifolds, [&](KyrGMLiveFilletRibbonPiece& piece, int, int standing) {
    // Each reference or equal piece overwrites the answer. With signatures 2, 1, 2 the third piece
    // decides and the second has no say.
    if (standing >= 0) triTangent = piece.IsTriTangent();
  });
  return triTangent;
}

void KyrFilletRecognizer::RecognizeJointAndDefineType(KyrLiveBody* liveBody,
                                                      KyrGMLiveRibbonSorter& sorter, int joint,
                                                      KyrListPtrKyrCellManifold& manifolds,
                                                      KyrListPtrKyrCellManifold& contexts,
                                                      KyrRawCollint& sides) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  // Contexts and sides stay as the caller passed them here; they are not cleared.
  if (configuration == nullptr) return;
  // The older route works from the live body and the joint's manifolds and ignores the sorter; the
  // newer one needs only the sorter and the joint number.
  if (configuration->GetOrxLevel("") < KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter) {
    OldRecognizeJointAndDefineType(liveBody, manifolds, contexts, sides);
    return;
  }
  sorter.GetJointCellManifoldTypes(joint, contexts, sides);
}

/*
 * Takes faces towards bone chamfers in separate stages. SortFacesImplementation passes them to
 * RecognizeChamferPieces and reads the seeds back from the creator's seeds container, while
 * CreateBoneChamfer builds one bone on the live body from a group of cell manifolds and their
 * supports. The stages that need geometry ask HaveCellManifoldManager before they fetch the output
 * body, and answer 0x80004005L when no body can be reached. Results travel through lists owned by
 * the caller.
 */
#include "KyrChamferManifoldCreatorBase.h"

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPiece.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrChamferManifoldCreatorBase, kyrorxPoolTEMP, 3)

namespace {

// The cell manifolds of `cells` in `live`, each once, in the order of the cells.
void CellManifoldsOfCells(KyrLiveBody& live, const KyrListPtrKyrCell& cells,
                          KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  for (KyrCell* cell : cells) {
    KyrCellManifold* manifold = cell ? live.GetCellManifoldFromCell(cell) : nullptr;
    if (manifold != nullptr && out.Locate(manifold) == 0) out.Append(manifold);
  }
}

}  // namespace

KyrChamferManifoldCreatorBase::KyrChamferManifoldCreatorBase(const char* name)
    : KyrRibbonManifoldCreatorBase(name) {}

KyrChamferManifoldCreatorBase::~KyrChamferManifoldCreatorBase() { faces_.RemoveAll(); }

// Answers true even when there is no cell follower; the list is then empty, so callers must look
// at the list and not at the result.
bool KyrChamferManifoldCreatorBase::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (KyrCellFollower* follower = GetCellFollower()) follower->GetCreatedCells(cells);
  return true;
}

// Joins the manager's shared manifolds with this creator's own, then keeps the bone chamfers. With
// A and B from the manager, B and C from the creator, and A not a chamfer, the caller gets B and
// C. A missing manager raises an error instead of giving an empty list.
void KyrChamferManifoldCreatorBase::GetAllSharedDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds) {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (manager == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  manager->GetSharedDeclartiveManifoldsWithoutParentOrWithDatumManifoldParents(manifolds);
  KyrListPtrKyrDeclarativeManifold own;
  GetShareDeclarativeManifolds(own);
  manifolds.Append(own);
  manifolds.RemoveDuplicates();
  // The survivors go into a second list because the first is being iterated; the assignment below
  // then replaces whatever the caller had passed in.
  KyrListPtrKyrDeclarativeManifold kept;
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (manifold != nullptr && manifold->GetAsBoneChamfer() != nullptr) kept.Append(manifold);
  manifolds = kept;
}

// Seeds are cleared before anything can fail, so an error leaves the caller with an empty list.
// Test the result against 0 and not by its sign: 0x80004005L is 2147500037 where long has 64 bits,
// but comes out negative where it has 32.
long KyrChamferManifoldCreatorBase::SortFacesImplementation(KyrListPtrKyrFace& faces,
                                                            KyrListPtrKyrDRepSeed& seeds) {
  seeds.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (body == nullptr) return 0x80004005L;
  KyrDRepSeedsContainer& container = GetDRepSeedsContainer();
  // A non-zero code from the recognition is handed on unchanged, and the container is not read in
  // that case.
  const long result = RecognizeChamferPieces(*body, faces, container);
  if (result != 0) return result;
  container.GetRecogPrimitives(seeds);
  return 0;
}

long KyrChamferManifoldCreatorBase::RecognizeChamferPieces(KyrBody& body,
                                                           KyrListPtrKyrFace& faces,
                                                           KyrDRepSeedsContainer& container) {
  (void)body;
  (void)faces;
  (void)container;
  KYR_NOT_YET_BUILT("KyrLogicalChamferRecognizer::Run");
}

long KyrChamferManifoldCreatorBase::CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                                                          KyrListPtrKyrDRepSeed& pieces) {
  if (!HaveCellManifoldManager()) return 0x80004005L;
  KyrBody* body = GetOutputBody();
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return 0x80004005L;

  // The faces are copied into a list of cells because CellManifoldsOfCells takes cells; two seed
  // faces lying in the same cell manifold give one entry.
  KyrListPtrKyrFace seedFaces;
  KyrDRepSeed::GetAllReps(pieces, seedFaces);
  KyrListPtrKyrCell seedCells;
  for (KyrFace* face : seedFaces) seedCells.Append(face);
  KyrListPtrKyrCellManifold seedManifolds;
  CellManifoldsOfCells(*live, seedCells, seedManifolds);

  KyrListPtrKyrCellManifold admissible, own, others;
  GetAdmissibleCellManifold(admissible);
  GetCreatedCellManifold(own);
  for (KyrCellManifold* manifold : admissible)
    if (seedManifolds.Locate(manifold) == 0) others.Append(manifold);
  for (KyrCellManifold* manifold : own)
    if (seedManifolds.Locate(manifold) == 0) others.Append(manifold);

  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrGeoFactory* factory = GetFactory();
  if (configuration == nullptr || factory == nullptr) return 0x80004005L;
  const int level = configuration->GetOrxLevel("CreateRibbonManifolds");
  (void)level;
  (void)created;
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::KyrGMLiveRibbonSorter");
}

// Appends at most one bone to the list. A group whose chamfer parameters cannot be found is no
// error: the answer is 0 with nothing appended, so a caller that needs the bone must check whether
// the list has grown.
long KyrChamferManifoldCreatorBase::CreateBoneChamfer(BoneChamferCMData& data,
                                                      KyrListPtrKyrDeclarativeManifold& created) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return 0x80004005L;
  short type = 0;
  double left = 0.0, right = 0.0;
  if (!GetChamferParams(data.cellManifolds, type, left, right)) return 0;
  KyrBoneChamfer* bone = live->CreateBoneChamfer();
  if (bone == nullptr) return 0x80004005L;
  // For type 5 the two support lists trade places but the two values do not: with left supports
  // {F1} and right supports {F2}, Init receives {F2}, {F1}, then left and right in their usual
  // order.
  const bool exchanged = type == 5;  // KyrLiveTypeChamferd2a2 leans its distance on side 1
  bone->Init(data.cellManifolds, exchanged ? data.rightSupports : data.leftSupports,
             exchanged ? data.leftSupports : data.rightSupports,
             static_cast<KyrLiveTypeChamfer>(type), left, right);
  // The bone joins the list after Init, so the caller does not meet one without supports or
  // values.
  created.Append(bone);
  return 0;
}

// Leaves the list untouched when it holds no approximate chamfer; null entries and manifolds that
// are not bone chamfers are passed over.
void KyrChamferManifoldCreatorBase::ProcessApproxD1D2Chamfer(
    KyrListPtrKyrDeclarativeManifold& created) {
  bool anyApproximate = false;
  for (KyrDeclarativeManifold* manifold : created) {
    KyrBoneChamfer* bone = manifold ? manifold->GetAsBoneChamfer() : nullptr;
    if (bone != nullptr && bone->GetChamferType() == KyrLiveTypeChamferApproxd1d2)
      anyApproximate = true;
  }
  if (!anyApproximate) return;
  KYR_NOT_YET_BUILT(
      "KyrChamferManifoldCreatorBase::ProcessApproxD1D2Chamfer (replacement of approximate bones)");
}

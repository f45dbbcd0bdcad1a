/*
 * Turns recognised chamfer pieces into bone chamfers of the output body's live body.
 * SortFacesImplementation fills the agent's seeds container through RecognizeChamferPieces;
 * CreateRibbonManifolds runs the ribbon sorter on the pieces, copies its chamfer bones into
 * records, links them and passes them to the decision step. CreateBoneChamfer builds one bone from
 * a record, and ProcessApproxD1D2Chamfer replaces or removes approximate two-distance bones. The
 * container is shared state: recognition writes it and the approximate step reads it, so it has to
 * be filled first.
 */
#include "KyrChamferManifoldCreatorBase.h"

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrChamferApproxParamConvertor.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrLogicalChamferRecognizer.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRibbonManifoldCreatorShared.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

KYR_DEFINE_POOL(KyrChamferManifoldCreatorBase, kyrorxPoolTEMP, 3)

namespace {

// The cell manifolds of `cells` in `live`, each once, in the order of the cells.
void CellManifoldsOfCells(KyrLiveBody& live, const KyrListPtrKyrCell& cells,
                          KyrListPtrKyrCellManifold& out) {
  // Locate answers 0 for an absent manifold, which keeps repeats out: cells on M, M and N give M,
  // N. Null cells and cells without a manifold are passed over.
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

bool KyrChamferManifoldCreatorBase::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (KyrCellFollower* follower = GetCellFollower()) follower->GetCreatedCells(cells);
  return true;
}

void KyrChamferManifoldCreatorBase::GetAllSharedDeclarativeManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds) {
  KyrRibbonManifoldCreatorShared::GetSharedDeclarativeManifoldsOfKind(
      *this,
      [](KyrDeclarativeManifold& manifold) { return manifold.GetAsBoneChamfer() != nullptr; },
      manifolds, __FILE__, __LINE__);
}

long KyrChamferManifoldCreatorBase::SortFacesImplementation(KyrListPtrKyrFace& faces,
                                                            KyrListPtrKyrDRepSeed& seeds) {
  seeds.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (body == nullptr) return 0x80004005L;
  KyrDRepSeedsContainer& container = GetDRepSeedsContainer();
  const long result = RecognizeChamferPieces(*body, faces, container);
  if (result != 0) return result;
  container.GetRecogPrimitives(seeds);
  return 0;
}

long KyrChamferManifoldCreatorBase::RecognizeChamferPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                                           KyrDRepSeedsContainer& container) {
  // The chamfer bounds: of the declarative context, else of the recognizer context.
  double bounds[4] = {0.0, 0.0, 0.0, 0.0};  // maximum distance, maximum angle, minimum ones
  // A bound counts only when its getter answers true. The two contexts are not mixed: a bound that
  // the declarative context lacks stays unset even if the recognizer context has it.
  bool known[4] = {false, false, false, false};
  if (KyrDeclarativeContext* context = GetDeclarativeContext()) {
    known[0] = context->GetChamferDistMax(bounds[0]);
    known[1] = context->GetChamferAngleMax(bounds[1]);
    known[2] = context->GetChamferDistMin(bounds[2]);
    known[3] = context->GetChamferAngleMin(bounds[3]);
  } else if (KyrRecognizerContext* context = GetRecognizerContext()) {
    known[2] = context->GetChamferDistMin(bounds[2]);
    known[0] = context->GetChamferDistMax(bounds[0]);
    known[3] = context->GetChamferAngMin(bounds[3]);
    known[1] = context->GetChamferAngMax(bounds[1]);
  }
  // An unknown bound reaches the recognizer as null, not as the initial 0.0. With only a maximum
  // distance of 5.0 known, bound(0) points to 5.0 and the other three are null. The pointers aim
  // into the local array, which outlives the recognizer.
  auto bound = [&](int i) { return known[i] ? &bounds[i] : nullptr; };
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrListPtrKyrFace rejected;
  KyrLogicalChamferRecognizer recognizer(configuration, &body, faces, tolerance, bound(0), bound(1),
                                         bound(2), bound(3), &container, &rejected);
  const long result = recognizer.Run();
  if (result == 0) {
    KyrRibbonManifoldCreatorShared::KeepUnrecognisedFaces(container, rejected, faces);
  }
  return result;
}

long KyrChamferManifoldCreatorBase::CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                                                          KyrListPtrKyrDRepSeed& pieces) {
  if (!HaveCellManifoldManager()) return 0x80004005L;
  KyrBody* body = GetOutputBody();
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return 0x80004005L;

  KyrListPtrKyrFace seedFaces;
  KyrDRepSeed::GetAllReps(pieces, seedFaces);
  KyrListPtrKyrCell seedCells;
  for (KyrFace* face : seedFaces) seedCells.Append(face);
  KyrListPtrKyrCellManifold seedManifolds;
  CellManifoldsOfCells(*live, seedCells, seedManifolds);

  KyrListPtrKyrCellManifold admissible, own, others;
  GetAdmissibleCellManifold(admissible);
  GetCreatedCellManifold(own);
  // The other manifolds that the agent may use or has created are registered beside the seeds;
  // leaving the seed manifolds out keeps the two lists disjoint.
  for (KyrCellManifold* manifold : admissible)
    if (seedManifolds.Locate(manifold) == 0) others.Append(manifold);
  for (KyrCellManifold* manifold : own)
    if (seedManifolds.Locate(manifold) == 0) others.Append(manifold);

  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrGeoFactory* factory = GetFactory();
  if (configuration == nullptr || factory == nullptr) return 0x80004005L;
  const int level = configuration->GetOrxLevel("CreateRibbonManifolds");
  const double lengthTolerance = GetCellManifoldsManager()->GetLengthTolerance();

  KyrGMLiveRibbonSorter sorter(configuration, factory, body, GetCellFollower(), seedManifolds,
                               pieces, live);
  sorter.SetLengthTolerance(lengthTolerance);
  sorter.RegisterCellManifold(others);
  sorter.SetChamferInputFaces(faces_);
  sorter.SetRecognizerContext(GetRecognizerContext());
  const int status = sorter.Run();
  if (status != 0) return status;

  // From this level on, the pieces made by the sorter join the container. This comes before the
  // bones are created because ProcessApproxD1D2Chamfer gives the container's primitives to the
  // convertor.
  if (level >= KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation) {
    KyrListPtrKyrDRepSeed made;
    sorter.GetCreatedChamferPieces(made);
    KyrDRepSeedsContainer& container = GetDRepSeedsContainer();
    for (KyrDRepSeed* seed : made)
      if (seed != nullptr) container.AddRecogPrimitive(seed);
  }

  const int count = sorter.GetNbChamferBones();
  // The vector gets its final size at once, since linking stores raw pointers from record to
  // record and a reallocation would leave them dangling. The sorter counts bones from 1, so bone 3
  // fills records[2].
  std::vector<BoneChamferCMData> records(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    BoneChamferCMData& record = records[static_cast<size_t>(i - 1)];
    bool logical = false;
    sorter.GetChamferBoneCellManifolds(i, record.cellManifolds, record.leftSupports,
                                       record.rightSupports, record.chord, logical);
    record.userEdition = logical ? 1 : 0;
  }
  LinkBoneChamferCMData(records.data(), count, level);
  return CreateBoneChamferBasedOnDependency(records.data(), count, created);
}

long KyrChamferManifoldCreatorBase::CreateBoneChamfer(BoneChamferCMData& data,
                                                      KyrListPtrKyrDeclarativeManifold& created) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return 0x80004005L;
  short type = 0;
  double left = 0.0, right = 0.0;
  // The values are asked for before the bone is created, so a refusal leaves the live body and
  // `created` unchanged and counts as success.
  if (!GetChamferParams(data.cellManifolds, type, left, right)) return 0;
  KyrBoneChamfer* bone = live->CreateBoneChamfer();
  if (bone == nullptr) return 0x80004005L;
  // Only the supports change sides; `left` and `right` are passed on unswapped. With supports L
  // and R, kind 5 gives Init R, L and every other kind L, R.
  const bool exchanged = type == 5;  // KyrLiveTypeChamferd2a2 leans its distance on side 1
  bone->Init(data.cellManifolds, exchanged ? data.rightSupports : data.leftSupports,
             exchanged ? data.leftSupports : data.rightSupports,
             static_cast<KyrLiveTypeChamfer>(type), left, right);
  created.Append(bone);
  return 0;
}

// Works in two passes, because `created` must not change while it is iterated: the first copies
// what is needed, the second replaces or removes. For each approximate bone, a procedural fillet
// surface under one of its faces is asked first; failing that, the convertor tries face after face
// until one succeeds.
void KyrChamferManifoldCreatorBase::ProcessApproxD1D2Chamfer(
    KyrListPtrKyrDeclarativeManifold& created) {
  struct Approximate {
    KyrBoneChamfer* bone = nullptr;
    KyrListPtrKyrCellManifold cells, side0, side1;
    double left = 0.0, right = 0.0;
  };
  // Copies of the cell manifolds of every bone chamfer; the approximate ones kept apart.
  std::vector<std::unique_ptr<KyrListPtrKyrCellManifold>> copies;
  // Holds pointers to the lists owned by `copies`. These are allocated one by one, so their
  // addresses stay valid while the vector grows, and they are declared before the convertor, so
  // they outlive it.
  KyrListPtrListPOfKyrCellManifold allBones;
  std::vector<Approximate> approximates;
  for (KyrDeclarativeManifold* manifold : created) {
    KyrBoneChamfer* bone = manifold ? manifold->GetAsBoneChamfer() : nullptr;
    if (bone == nullptr) continue;
    copies.push_back(std::make_unique<KyrListPtrKyrCellManifold>());
    bone->GetCellManifolds(*copies.back());
    allBones.Append(copies.back().get());
    if (bone->GetChamferType() != KyrLiveTypeChamferApproxd1d2) continue;
    Approximate kept;
    kept.bone = bone;
    kept.cells = *copies.back();
    // The contexts already stand in side order, so they later go back to Init without any
    // exchange.
    bone->GetContexts(kept.side0, kept.side1);
    bone->GetValues(kept.left, kept.right);
    approximates.push_back(kept);
  }
  if (approximates.empty()) return;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return;
  std::unique_ptr<KyrChamferApproxParamConvertor> convertor;
  // The old bone goes in either case; the flag only decides whether a new one is appended first.
  // It leaves `created` before the live body removes it, so the list keeps no pointer to a removed
  // bone.
  auto replace = [&](Approximate& kept, double left, double right, bool withReplacement) {
    if (withReplacement) {
      if (KyrBoneChamfer* exact = live->CreateBoneChamfer()) {
        exact->Init(kept.cells, kept.side0, kept.side1, KyrLiveTypeChamferApproxd1d2, left, right);
        created.Append(exact);
      }
    }
    created.RemoveValue(kept.bone);
    live->Remove(static_cast<KyrDeclarativeManifold*>(kept.bone));
  };
  try {
    for (Approximate& kept : approximates) {
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(kept.cells, faces);
      // A face on a procedural fillet surface may tell the two distances itself.
      bool answered = false;
      for (KyrFace* face : faces) {
        KyrSurface* surface = face ? face->GetSurface() : nullptr;
        if (surface == nullptr || !surface->IsATypeOf(0x6010004)) continue;
        const auto* procedural = dynamic_cast<const KyrProceduralFilletSurface*>(surface);
        int code = 0;
        double first = 0.0, second = 0.0;
        if (!procedural || !procedural->GetApproximateValues(code, first, second)) continue;
        replace(kept, first, second, true);
        answered = true;
        break;
      }
      if (answered || faces.Size() == 0) continue;
      // Built on first need and kept for the remaining bones, so the faces are grouped once and a
      // group already removed is not removed again.
      if (!convertor) {
        KyrListPtrKyrDRepSeed primitives;
        GetDRepSeedsContainer().GetRecogPrimitives(primitives);
        convertor = std::make_unique<KyrChamferApproxParamConvertor>(GetConfig(), GetFactory(),
                                                                     body, allBones, primitives);
      }
      bool converted = false;
      for (KyrFace* face : faces) {
        // SetData also puts the converted values back to -1.0, so a result from an earlier face
        // cannot pass for this one.
        convertor->SetData(face, kept.left, kept.right);
        long result = 0x80004005L;
        try {
          result = convertor->Run();
        } catch (KyrError& error) {
          // A not-yet-built error leaves through both handlers. Any other error counts as a failed
          // try, and the next face follows.
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          error.Flush();
          result = 0x80004005L;
        }
        if (result == 0) {
          converted = true;
          break;
        }
      }
      // Without a conversion these zeros go unused, as replace then only removes the bone.
      double left = 0.0, right = 0.0;
      if (converted) convertor->GetConvertedValues(left, right);
      replace(kept, left, right, converted);
    }
  } catch (KyrError& error) {
    // Any other error ends the loop here without reaching the caller: bones already handled keep
    // their outcome, and those not yet reached stay in `created` as they were.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

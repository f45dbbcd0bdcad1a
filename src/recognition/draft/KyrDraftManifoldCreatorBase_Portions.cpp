// The piece operations of the draft agents and their logical recognition step.

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDraftLogicalRecognition.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftRibbonBuilder.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

KyrGMLiveDraftPiece* PieceOf(KyrDRepSeed* seed) { return seed ? seed->GetAsDraftPiece() : nullptr; }

}  // namespace

void KyrDraftManifoldCreatorBase::GetAllNeutralCells(const KyrListPtrKyrDRepSeed& seeds,
                                                     KyrListPtrKyrCell& cells) {
  for (KyrDRepSeed* seed : seeds) {
    KyrListPtrKyrCell neutral;
    if (KyrGMLiveDraftPiece* piece = PieceOf(seed); piece && piece->HasNeutralCells(neutral))
      cells.Append(neutral);
  }
}

void KyrDraftManifoldCreatorBase::GetAllNeutralFaces(const KyrListPtrKyrDRepSeed& seeds,
                                                     KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell cells;
  GetAllNeutralCells(seeds, cells);
  for (KyrCell* cell : cells)
    if (KyrFace* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
}

void KyrDraftManifoldCreatorBase::GetNeutralFaces(const KyrListPtrKyrDRepSeed& seeds,
                                                  bool onlyComplete, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece || (onlyComplete && !piece->IsComplete())) continue;
    KyrListPtrKyrCell neutral;
    if (!piece->HasNeutralCells(neutral)) continue;
    for (KyrCell* cell : neutral)
      if (KyrFace* face = dynamic_cast<KyrFace*>(cell); face && faces.Locate(face) == 0)
        faces.Append(face);
  }
}

void KyrDraftManifoldCreatorBase::GetValidDraftPieces(const KyrListPtrKyrDRepSeed& seeds,
                                                      KyrListPtrKyrGMLiveDraftPiece& pieces) {
  pieces.RemoveAll();
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveDraftPiece* piece = PieceOf(seed); piece && piece->IsComplete())
      pieces.Append(piece);
}

long KyrDraftManifoldCreatorBase::FilterPiecesWithoutPullingDirection(
    KyrListPtrKyrDRepSeed& seeds) {
  for (int i = 1; i <= seeds.Size(); ++i) {
    KyrMathDirection direction;
    if (KyrGMLiveDraftPiece* piece = PieceOf(seeds[i]);
        piece && !piece->HasPullingDirection(direction))
      seeds[i] = nullptr;
  }
  return 0;
}

void KyrDraftManifoldCreatorBase::RemoveInvalidPieces(KyrListPtrKyrDRepSeed& seeds,
                                                      const KyrRawCollint& positions) {
  KyrRawCollint unique;
  for (int i = 1; i <= positions.Size(); ++i)
    if (unique.Locate(positions[i]) == 0) unique.Append(positions[i]);
  for (int i = 1; i <= unique.Size(); ++i) {
    const int position = unique[i];
    if (position < 1 || position > seeds.Size()) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    seeds[position] = nullptr;
  }
}

long KyrDraftManifoldCreatorBase::PreprocessDraftPieces(KyrListPtrKyrDRepSeed& seeds,
                                                        double tolerance) {
  const long logical = SnapGeometricalPullingDirectionsToLogicalDirections(seeds, tolerance);
  const long cardinal = SnapPullingDirectionsToCardinalDirections(seeds, tolerance);
  return (logical != 0 || cardinal != 0) ? kFailure : 0;
}

long KyrDraftManifoldCreatorBase::FindPullingDirectionCandidates(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, double,
    KyrListPtrListPOfKyrGMLiveDraftPiece& groups, KyrListValKyrMathDirection& directions) {
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
  groups.RemoveAll();
  directions.RemoveAll();
  KyrListPtrKyrGMLiveDraftPiece pieces;
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveDraftPiece* piece = PieceOf(seed)) pieces.Append(piece);
  if (KyrGMLiveDraftRibbonBuilder::GroupDraftPiecesByDirection(pieces, tolerance, groups,
                                                               directions) != 0) {
    for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
    groups.RemoveAll();
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  for (int i = 1; i <= groups.Size() && i <= directions.Size(); ++i)
    if (groups[i])
      for (KyrGMLiveDraftPiece* piece : *groups[i]) piece->SetPullingDirection(directions[i]);
  return 0;
}

long KyrDraftManifoldCreatorBase::FindPullingDirectionCandidates(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, double secondTolerance,
    KyrListValKyrMathDirection& directions, KyrRawCollint& sizes) {
  directions.RemoveAll();
  sizes = KyrRawCollint();
  KyrListPtrListPOfKyrGMLiveDraftPiece groups;
  const long result =
      FindPullingDirectionCandidates(seeds, tolerance, secondTolerance, groups, directions);
  for (int i = 1; i <= groups.Size(); ++i) {
    sizes.Append(groups[i] ? groups[i]->Size() : 0);
    delete groups[i];
  }
  return result;
}

long KyrDraftManifoldCreatorBase::RecognizeDraftPieces(KyrBody* body, KyrListPtrKyrFace& faces,
                                                       KyrDRepSeedsContainer& container) {
  std::optional<double> maxAngle, maxNeutral;
  double value = 0.0;
  if (HasDraftMaxAngle(value)) maxAngle = value;
  if (HasNeutralMaxAngle(value)) maxNeutral = value;
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrGeoFactory* factory = GetFactory();

  const int check =
      KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv("CheckForObsoleteDeclContextData") : 0;
  if (check != 0 && GetDeclarativeContext()) {
    KyrDeclarativeContext* current = GetDeclarativeContext();
    int industry = -1;
    current->GetIndustry(industry);
    KyrDeclarativeContext* fresh =
        KyrDeclarativeContext::KyrCreateDeclarativeContext(industry, configuration, factory);
    bool same = fresh != nullptr;
    if (fresh && check == 1) {
      double a = 0.0, b = 0.0;
      auto equal = [&](bool ha, bool hb) { return ha == hb && (!ha || a == b); };
      same = equal(current->GetDraftAngleMin(a), fresh->GetDraftAngleMin(b)) &&
             equal(current->GetDraftAngleMax(a), fresh->GetDraftAngleMax(b)) &&
             equal(current->GetDraftNeutralAngleMax(a), fresh->GetDraftNeutralAngleMax(b));
    } else if (fresh) {
      same = current->IsEqual(fresh);
    }
    if (fresh) fresh->Release();
    if (!same) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
  }
  if (!HaveCellManifoldManager()) return kFailure;
  KyrDraftLogicalRecognition recognition(configuration, body, faces, GetAngleTolerance(),
                                         maxAngle ? &*maxAngle : nullptr,
                                         maxNeutral ? &*maxNeutral : nullptr, container);
  const long result = recognition.Run();
  if (result != 0) return result;
  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  KyrListPtrKyrFace represented;
  KyrDRepSeed::GetAllReps(seeds, represented);
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces)
    if (represented.Locate(face) == 0) kept.Append(face);
  faces = kept;
  return 0;
}

// The chamfer, draft and pattern tests of the face analyzer, and the sorting of a face's
// neighbours onto two support surfaces.

#include "KyrBody.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFaceAnalyzer_Owed.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrVqCell.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr unsigned kChamferSurfaceType = 0x6010004;
constexpr unsigned kDraftSurfaceType = 0x6040004;
}  // namespace

void KyrFaceAnalyzerImpl::GetFacesOn(KyrSurface* first, KyrSurface* second,
                                     KyrListPtrKyrFace faces[2]) {
  faces[0].RemoveAll();
  faces[1].RemoveAll();
  if (!face_ || !body_) return;
  KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face_);
  if (!cell) return;
  KyrListPtrKyrCell neighbours;
  cell->CellNeighbours(body_, neighbours);
  KyrListPtrKyrFace around;
  KyrGMTessformUtilities::GetFaces(neighbours, around);
  for (int i = 1; i <= around.Size(); ++i) {
    KyrSurface* surface = around[i]->GetSurface();
    if (surface && surface == first)
      faces[0].Append(around[i]);
    else if (surface && surface == second)
      faces[1].Append(around[i]);
  }
}

long KyrFaceAnalyzerImpl::IsAChamfer_Private() {
  if (!face_ && !manifold_) return kFail;
  if (results_[kChamfer] == 1) return kOk;
  if (results_[kChamfer] == 0) return kFalse;
  const bool excluded =
      NewFilters()
          ? AnyYes({kSpherical, kFillet, kToric})
          : AnyYes({kCylindrical, kSpherical, kFillet, kConical, kTabulated, kRevolution, kToric});
  results_[kChamfer] = 0;
  if (excluded) return kFalse;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    KYR_NOT_YET_BUILT(
        "KyrFaceAnalyzerImpl::IsAChamfer_Private (the chamfer view of the declarative manifold)");
  }
  KyrSurface* surface = face_ ? face_->GetSurface() : nullptr;
  if (useGeometry_ && results_[kChamfer] == 0 && surface &&
      surface->IsATypeOf(kChamferSurfaceType)) {
    // A surface of the type that gives no section (a broken geometry object) is no chamfer.
    auto* chamfer = dynamic_cast<KyrProceduralFilletSurface*>(surface);
    int type = 0;
    double first = 0.0, second = 0.0;
    // A section that is not told, or whose code is not a chamfer's (3 and above), is no chamfer.
    if (chamfer && chamfer->GetSection(type, first, second) && type >= 3) {
      if (type == 31 &&
          Level("IsAChamfer_Private") >= KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2)
        KYR_NOT_YET_BUILT(
            "KyrFaceAnalyzerImpl::IsAChamfer_Private (the approximate values of a chamfer "
            "surface)");
      KyrGMLiveChamferUtilities::GetAdaptedChamferValues(type, first, second);
      SetChamferDatum(type, first, second);
    }
  }
  return results_[kChamfer] == 1 ? kOk : kFalse;
}

long KyrFaceAnalyzerImpl::IsADraft_Private() {
  if (!face_ && !manifold_) return kFail;
  if (results_[kDraft] == 1) return kOk;
  if (results_[kDraft] == 0) return kFalse;
  results_[kDraft] = 0;
  const bool newer =
      Level("FaceAnalyzer_FilterDraft") >= KyrOrxVersionLevel_FaceAnalyzer_FilterFillet;
  if (newer ? AnyYes({kCylindrical, kSpherical, kToric})
            : AnyYes({kCylindrical, kSpherical, kFillet, kToric}))
    return kFalse;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (liveBody_) {
      KyrCellManifold* held = nullptr;
      if (GetAssociatedCM(held) != kOk || !held) {
        if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
      } else {
        manifold = KyrFaceAnalyzerOwed::GetDeclarativeManifold(held);
      }
    } else if (GetDeclarativeManifoldInformation(manifold) != kOk) {
      return kFail;
    }
    if (KyrDraftManifold* draft = manifold ? manifold->GetAsDraftManifold() : nullptr) {
      double angle = 0.0;
      double direction[3] = {1.0, 0.0, 0.0};
      KyrListPtrKyrCellManifold neutral;
      if (draft->GetDraftAngle(angle) && draft->GetPullingDirection(direction) &&
          draft->GetNeutralContexts(neutral)) {
        // The draft cells are those of the neutral element.
        KyrListPtrKyrCell cells;
        KyrGMTessformUtilities::GetCells(neutral, cells);
        SetDraftDatum(angle, KyrMathVector(direction[0], direction[1], direction[2]), cells,
                      nullptr);
        return kOk;
      }
    }
  }
  KyrSurface* surface = face_ ? face_->GetSurface() : nullptr;
  if (useGeometry_ && results_[kDraft] == 0 && face_ && body_ && surface &&
      surface->IsATypeOf(kDraftSurfaceType))
    KYR_NOT_YET_BUILT("KyrFaceAnalyzerImpl::IsADraft_Private (draft surface queries)");
  return results_[kDraft] == 1 ? kOk : kFalse;
}

long KyrFaceAnalyzerImpl::IsAPatternCM_Private() {
  if (!liveBody_ || !manifold_) return kFail;
  if (results_[kPattern] == 0) return kFalse;
  results_[kPattern] = 0;
  if (!useDeclarative_) return kFail;
  KyrDRepNavigator navigator(KyrTopData(configuration_), liveBody_);
  navigator.SetCellManifold(manifold_, nullptr);
  KyrCellManifoldGroup* pattern = nullptr;
  KyrCellManifoldGroup* instanceGroup = nullptr;
  short instance = -2;
  if (!navigator.BelongsToCellManifoldPattern(pattern, instanceGroup, instance) || !pattern)
    return kFalse;
  KyrCellManifoldPatternNavigator patternNavigator(KyrTopData(configuration_), liveBody_, pattern);
  short type = 0;
  patternNavigator.GetPatternType(type);
  patternKind_ = type == 1 || type == 2 ? type : -1;
  patternGroup_ = pattern;
  results_[kPattern] = 1;
  return kOk;
}

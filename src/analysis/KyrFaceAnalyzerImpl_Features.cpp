// The chamfer, draft and pattern tests of the face analyzer, and the sorting of a face's
// neighbours onto two support surfaces.

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrDraftSurface.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFaceAnalyzer_Owed.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathConstants.h"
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
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kConeType = 0x6053005;
// Converts the angle of a draft definition, which is taken as degrees, for storage in radians.
constexpr double kDegreeToRadian = KyrPI / 180.0;
}  // namespace

// Sorts the neighbours of the face in the body by the surface they lie on, comparing surface
// pointers. A neighbour on neither surface is dropped.
void KyrFaceAnalyzerImpl::GetFacesOn(KyrSurface* first, KyrSurface* second,
                                     KyrListPtrKyrFace faces[2]) {
  // Emptied first, so that each early return leaves two empty lists and nothing from an earlier
  // call.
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
    // The null check keeps a face without a surface from matching a null support. If both supports
    // are the same surface, its neighbours all go to the first list.
    if (surface && surface == first)
      faces[0].Append(around[i]);
    else if (surface && surface == second)
      faces[1].Append(around[i]);
  }
}

namespace {
// Whether `first` and `second` have a cell of their boundaries in common.
bool ShareBoundaryCells(KyrCell& first, KyrCell& second) {
  // Cells are compared by pointer, each against each, and null entries never match. Equal but
  // separate geometry is therefore not contact.
  KyrListPtrKyrCell firstBorder, secondBorder;
  KyrGMTessformUtilities::GetBorders(first, firstBorder);
  KyrGMTessformUtilities::GetBorders(second, secondBorder);
  for (int i = 1; i <= firstBorder.Size(); ++i)
    for (int j = 1; j <= secondBorder.Size(); ++j)
      if (firstBorder[i] && firstBorder[i] == secondBorder[j]) return true;
  return false;
}
}  // namespace

// The supports of a bone chamfer on each side: the faces of its support cell manifolds of that
// side that touch the analysed face (or, on a cell manifold of several faces and no single
// analysed face, any of its faces) along their boundaries.
void KyrFaceAnalyzerImpl::ChamferSupportsOf(KyrBoneChamfer& bone,
                                            KyrListPtrKyrFace supports[2]) const {
  // Results are appended to the caller's lists without clearing them, so the caller has to pass
  // empty ones.
  KyrListPtrKyrFace analysed;
  if (face_) {
    analysed.Append(face_);
  } else if (manifold_) {
    KyrListPtrKyrCell cells;
    KyrFaceAnalyzerOwed::GetCells(manifold_, cells);
    KyrGMTessformUtilities::GetFaces(cells, analysed);
  }
  KyrListPtrKyrCellManifold sides[2];
  bone.GetContexts(sides[0], sides[1]);
  for (int side = 0; side < 2; ++side) {
    for (int m = 1; m <= sides[side].Size(); ++m) {
      KyrListPtrKyrCell cells;
      // A null cell manifold leaves the fresh list empty and so adds no support.
      if (sides[side][m]) KyrFaceAnalyzerOwed::GetCells(sides[side][m], cells);
      for (int c = 1; c <= cells.Size(); ++c) {
        auto* support = dynamic_cast<KyrFace*>(cells[c]);
        if (!support) continue;
        for (int a = 1; a <= analysed.Size(); ++a) {
          if (analysed[a] && ShareBoundaryCells(*support, *analysed[a])) {
            supports[side].Append(support);
            // One contact is enough. Without the break, a support touching two analysed faces
            // would be added twice for the same cell.
            break;
          }
        }
      }
    }
  }
}

// Asks the declarative bone first, then the chamfer surface of the face. A bone found there
// answers at once; a cell manifold without a face has no surface to fall back on.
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
    if (KyrBoneChamfer* bone = manifold ? manifold->GetAsBoneChamfer() : nullptr) {
      double left = 0.0, right = 0.0;
      bone->GetValues(left, right);
      // Collecting supports walks the cells of both sides and their boundaries, so it is done only
      // on request.
      if (requests_[kChamferSupports] == 1) {
        KyrListPtrKyrFace supports[2];
        ChamferSupportsOf(*bone, supports);
        SetChamferSupports(supports);
      }
      SetChamferDatum(bone->GetChamferType(), left, right);
      return kOk;
    }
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
          Level("IsAChamfer_Private") >= KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2) {
        // The approximate values go into copies, so a refused approximation leaves the exact
        // section as it was read.
        int approximateType = type;
        double approximateFirst = first, approximateSecond = second;
        if (chamfer->GetApproximateValues(approximateType, approximateFirst, approximateSecond)) {
          type = approximateType;
          first = approximateFirst;
          second = approximateSecond;
        }
      }
      // Changes the type and both values in place, so it has to run before they are stored.
      KyrGMLiveChamferUtilities::GetAdaptedChamferValues(type, first, second);
      SetChamferDatum(type, first, second);
      // Asked for, the supports are the neighbours lying on the surface's two supports.
      if (Level("") >= KyrOrxVersionLevel_Chamfer_SmartJoint_CheckLinkIsContact &&
          requests_[kChamferSupports] == 1) {
        KyrSurface* sides[2] = {chamfer->GetSupportSurface(0), chamfer->GetSupportSurface(1)};
        // One known support is enough to sort the neighbours; the list for a null side then simply
        // stays empty.
        if (sides[0] || sides[1]) {
          KyrListPtrKyrFace supports[2];
          GetFacesOn(sides[0], sides[1], supports);
          SetChamferSupports(supports);
        }
      }
    }
  }
  return results_[kChamfer] == 1 ? kOk : kFalse;
}

// Reads a draft from the declarative manifold or else from the draft surface of the face. The
// declarative route records angle, pulling direction and neutral cells, the geometric one only
// angle and direction.
long KyrFaceAnalyzerImpl::IsADraft_Private() {
  if (!face_ && !manifold_) return kFail;
  if (results_[kDraft] == 1) return kOk;
  if (results_[kDraft] == 0) return kFalse;
  results_[kDraft] = 0;
  const bool newer =
      Level("FaceAnalyzer_FilterDraft") >= KyrOrxVersionLevel_FaceAnalyzer_FilterFillet;
  // Only the older filters reject fillets; under the newer ones a fillet can still be a draft.
  if (newer ? AnyYes({kCylindrical, kSpherical, kToric})
            : AnyYes({kCylindrical, kSpherical, kFillet, kToric}))
    return kFalse;
  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (liveBody_) {
      KyrCellManifold* held = nullptr;
      // With a live body, the cell manifold already associated is read directly; the general
      // lookup is used only when there is none.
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
      // Angle, direction and neutral element must all be told. If one is missing, nothing is
      // stored and the geometry below gets its turn.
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
  // This route needs the body as well as the face, although the surface alone is read here.
  if (useGeometry_ && results_[kDraft] == 0 && face_ && body_ && surface &&
      surface->IsATypeOf(kDraftSurfaceType)) {
    // A draft over a plane or a cone is read as that surface, not as a draft.
    auto* draft = dynamic_cast<KyrDraftSurface*>(surface);
    KyrSurface* underlying = draft ? draft->GetUnderlyingSurface() : nullptr;
    if (underlying && !underlying->IsATypeOf(kPlaneType) && !underlying->IsATypeOf(kConeType)) {
      // The definition is handed over to the caller, so the smart pointer frees it on every way
      // out of this block.
      const std::unique_ptr<KyrDraftDefinition> definition(draft->NewDraftDefinition());
      // A draft that does not tell its definition gives nothing to answer with.
      if (definition) {
        // The earlier direction is an owned array. It is released and set to null before being
        // filled again, so it neither leaks nor leaves a dangling pointer.
        delete[] draftDirection_;
        draftDirection_ = nullptr;
        SetTriple(draftDirection_, definition->pullingDirection);
        // Only the size of the angle is kept: a definition of -3 degrees is stored as about 0.0524
        // radians.
        draftAngle_ = std::fabs(definition->angle * kDegreeToRadian);
        results_[kDraft] = 1;
        return kOk;
      }
    }
  }
  return results_[kDraft] == 1 ? kOk : kFalse;
}

// Applies to cell manifolds of a live body and relies on the declarative data alone. A stored no
// is returned at once, while a stored yes is worked out again, which also renews the pattern's
// kind and group.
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
  // Both the call and the group pointer must succeed; the pattern navigator below is built on that
  // group.
  if (!navigator.BelongsToCellManifoldPattern(pattern, instanceGroup, instance) || !pattern)
    return kFalse;
  KyrCellManifoldPatternNavigator patternNavigator(KyrTopData(configuration_), liveBody_, pattern);
  short type = 0;
  patternNavigator.GetPatternType(type);
  // Types 1 and 2 are kept and anything else becomes -1. A pattern of type 3 is therefore still a
  // yes, but with kind -1, and so is one whose type stays at the initial 0.
  patternKind_ = type == 1 || type == 2 ? type : -1;
  patternGroup_ = pattern;
  results_[kPattern] = 1;
  return kOk;
}

#include "KyrSubdTwinEdgeData.h"

#include "KyrCrossingAndSignature.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrPCurve.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrSubd3DConnector.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"

KYR_SUBD_DEFINE_POOL(KyrSubdTwinEdgeData);

namespace {

constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kBadSide = 0x20006;

// The edge curve that `edge` is, null for no edge or another kind.
KyrSubdEdgeCurve* AsEdgeCurve(KyrSubdEdge* edge) {
  return edge ? edge->CastToEdgeCurve() : nullptr;
}

// `neighbour`'s record forgets `owner` in whichever of its left or right links names it;
// answers whether one did. A neighbour without record names nobody.
bool NeighbourForgets(KyrSubdEdgeCurve* neighbour, KyrSubdEdgeCurve* owner) {
  KyrSubdTwinEdgeData* data = neighbour ? neighbour->GetTwinData() : nullptr;
  if (!data) return false;
  if (data->GetLeft() == owner) {
    data->SetLeft(nullptr);
    return true;
  }
  if (data->GetRight() == owner) {
    data->SetRight(nullptr);
    return true;
  }
  return false;
}

// The carrier forgets `owner` in whichever of its two side links holds it.
bool CarrierForgets(KyrSubdIntersectionEdge* carrier, KyrSubdEdgeCurve* owner) {
  if (!carrier) return false;
  if (carrier->GetLeft() == owner) {
    carrier->SetLeft(nullptr);
    return true;
  }
  if (carrier->GetRight() == owner) {
    carrier->SetRight(nullptr);
    return true;
  }
  return false;
}

// The position of the intersection edge on its after side (1) or before side (-1): its after
// position (the table read from the other side, so reversed) or its raw before entry. The two
// sides of one intersection edge thus face opposite ways; an unset code raises 0x2000d.
KyrSubdPosition SidePosition(KyrSubdIntersectionEdge* edge, int side) {
  if (side == 1) return edge->GetAfterPosition();
  return static_cast<KyrSubdPosition>(edge->GetBeforeRawPosition());
}

// 1 when `face`'s material lies on the side of its surface's normal, -1 when on the other side
// (a face of a body made by an earlier boolean that bounds its material on its right, such as a
// face of the tool kept reversed), 1 when no bounding face holds it or when the face bounds
// shells on both its sides (a wall between two volumes has material on both sides).
int MaterialSide(KyrSubdOccurence* face) {
  for (int hops = 0; face && hops < 4; ++hops, face = face->GetContainer()) {
    auto* bounding = dynamic_cast<KyrSubdBoundingFace*>(face);
    if (!bounding) continue;
    if (bounding->GetLeftShell() && bounding->GetRightShell()) return 1;
    return bounding->RetrieveOriVsMaterial() == KyrSubdBooleanFalse ? -1 : 1;
  }
  return 1;
}

// Half a degree: two faces meeting at a smaller angle meet smoothly.
constexpr double kHalfDegree = 0.0087266463;

// The convexity of the model edge `edge` between the faces `first` and `second` in the shell
// `shell`, turned to the shell's material (1 convex, -1 concave, 0 undetermined or missing).
int ConvexityInShell(KyrVqEdge* edge, KyrVqCell* first, KyrVqCell* second, KyrVqShell* shell) {
  if (!edge || !first || !second || !shell) return 0;
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::SafeGetConfig();
  KyrTopData data(configuration, nullptr);
  KyrTopSharpness sharpness;
  unsigned char isStatic = 0;
  edge->GetGlobalSharpness(&data, static_cast<KyrFace*>(first->GetInterface()),
                           static_cast<KyrFace*>(second->GetInterface()), sharpness, nullptr,
                           static_cast<KyrShell*>(shell->GetInterface()), 1, 0, &isStatic,
                           kHalfDegree);
  if (sharpness.sharpness != KyrTopSharpness::kSharp) return 0;
  return sharpness.convexity;
}

}  // namespace

KyrSubdTwinEdgeData::KyrSubdTwinEdgeData(KyrSubdEdgeCurve* owner, int32_t creationFlag)
    : owner_(owner), creationFlag_(creationFlag) {
  if (KyrVqEdge* edge = owner ? owner->GetVqEdge() : nullptr) edge->SetIsScar(1);
}

KyrSubdTwinEdgeData::~KyrSubdTwinEdgeData() {
  owner_ = nullptr;
  _Inter = nullptr;
  _Left = nullptr;
  _Right = nullptr;
  _Twin = nullptr;
  connector3D_ = nullptr;
  _Shared = nullptr;
}

void KyrSubdTwinEdgeData::LinkTwin(KyrSubdEdgeCurve* edge) {
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError();
  if (edge && !edge->GetTwinData()) KyrSubdBlockThrowInternalError(kBrokenLink);
  if (_Twin && _Twin != edge)
    if (KyrSubdTwinEdgeData* former = _Twin->GetTwinData())
      if (former->_Twin == owner_) former->_Twin = nullptr;
  _Twin = edge;
  if (!edge) return;
  KyrSubdTwinEdgeData* other = edge->GetTwinData();
  if (other->_Twin && other->_Twin != owner_)
    if (KyrSubdTwinEdgeData* theirFormer = other->_Twin->GetTwinData())
      if (theirFormer->_Twin == edge) theirFormer->_Twin = nullptr;
  other->_Twin = owner_;

  KyrVqEdge* mine = owner_->GetVqEdge();
  KyrVqEdge* theirs = edge->GetVqEdge();
  if (mine && !theirs)
    mine->LinkOccurence(edge);
  else if (theirs && !mine)
    theirs->LinkOccurence(owner_);
  else if (mine != theirs)
    KyrSubdBlockThrowInternalError();
  if (owner_->GetOriVsClass() == KyrSubdBooleanUnset ||
      edge->GetOriVsClass() == KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError(kBadSide);
}

void KyrSubdTwinEdgeData::Unlink() {
  if (owner_) {
    // All the bits of the field (7) are its FALSE: the class is no scar edge any more.
    if (KyrVqEdge* edge = owner_->GetVqEdge()) edge->SetIsScar(KyrSubdBooleanFalse);
    // The owner leaves the scar of the skin the record names, when that scar holds it.
    if (KyrSubdOccurence::IsLive(_Shared)) {
      KyrSubdArrayEdgeCurveP& scar = _Shared->GetScar();
      const int at = scar.Find(owner_);
      if (at >= 0) {
        scar.RemoveByIndex(at);
        owner_->TakeOffScarIS(_Shared);
      }
    }
    _Shared = nullptr;
    if (owner_->GetTwinData() == this) owner_->SetTwinData(nullptr);
  }
  if (CarrierForgets(_Inter, owner_)) _Inter = nullptr;
  if (NeighbourForgets(_Left, owner_)) _Left = nullptr;
  if (NeighbourForgets(_Right, owner_)) _Right = nullptr;
  if (_Twin) {
    KyrSubdTwinEdgeData* other = _Twin->GetTwinData();
    if (!other || other->_Twin != owner_) KyrSubdBlockThrowInternalError(kBrokenLink);
    other->_Twin = nullptr;
    _Twin = nullptr;
  }
}

int KyrSubdTwinEdgeData::SubdCleaner(KyrSubdArrayOccurenceP* carriers) {
  const int answer = !owner_ || owner_->GetTwinData() == this ? 1 : -1;
  if (_Inter) {
    CarrierForgets(_Inter, owner_);
    if (carriers) carriers->FindOrAdd(_Inter);
    _Inter = nullptr;
  }
  NeighbourForgets(_Left, owner_);
  NeighbourForgets(_Right, owner_);
  _Left = nullptr;
  _Right = nullptr;
  if (_Twin) {
    if (KyrSubdTwinEdgeData* other = _Twin->GetTwinData())
      if (other->_Twin == owner_) other->_Twin = nullptr;
    _Twin = nullptr;
  }
  return answer;
}

void KyrSubdTwinEdgeData::CopyIntersectionFeatures(KyrSubdIntersectionEdge* edge, int side) {
  if (!owner_) KyrSubdBlockThrowInternalError();
  owner_->CopySupportLinks(edge);
  CopyIntersectionLinks(edge, side);
}

void KyrSubdTwinEdgeData::ReleaseLinks(bool strict) {
  if (_Inter) {
    if (!CarrierForgets(_Inter, owner_) && strict) KyrSubdBlockThrowInternalError();
    _Inter = nullptr;
  }
  for (KyrSubdEdgeCurve** neighbour : {&_Left, &_Right}) {
    if (!*neighbour) continue;
    if (!NeighbourForgets(*neighbour, owner_) && strict) KyrSubdBlockThrowInternalError();
    *neighbour = nullptr;
  }
}

// The pairing of the intersection edge on `side` takes the owner: through the carrier (the
// edge's linked edge) when there is one, else through the edge curves on both sides of it.
void KyrSubdTwinEdgeData::CopyIntersectionLinks(KyrSubdIntersectionEdge* edge, int side) {
  if (side != 1 && side != -1) KyrSubdBlockThrowInternalError(kBadSide);
  if (!KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(owner_))
    KyrSubdBlockThrowInternalError();
  KyrVqEdge* cell = edge->GetVqEdge();
  if (!cell) KyrSubdBlockThrowInternalError();
  cell->SetIsScar(1);
  if (!owner_->GetVqEdge())
    cell->LinkOccurence(owner_);
  else if (owner_->GetVqEdge() != cell)
    cell->Merge(owner_->GetVqEdge(), nullptr);

  ReleaseLinks(true);
  _Inter = edge->GetInter();
  _Left = AsEdgeCurve(edge->GetLeft());
  _Right = AsEdgeCurve(edge->GetRight());

  try {
    if (!_Inter) {
      // Side -1: both neighbours name the owner on their right; side 1: on their left.
      for (KyrSubdEdgeCurve* neighbour : {_Left, _Right}) {
        if (!neighbour) continue;
        KyrSubdTwinEdgeData* data = neighbour->GetTwinData();
        if (!data) KyrSubdBlockThrowInternalError(kBrokenLink);
        KyrSubdEdgeCurve*& link = side == -1 ? data->_Right : data->_Left;
        if (link && link != owner_) KyrSubdBlockThrowInternalError();
        link = owner_;
      }
    } else {
      for (KyrSubdEdgeCurve* neighbour : {_Left, _Right})
        if (neighbour && KyrSubdOccurence::IsLive(neighbour)) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* held = side == 1 ? _Inter->GetLeft() : _Inter->GetRight();
      if (held && held != owner_) KyrSubdBlockThrowInternalError();
      if (side == 1)
        _Inter->SetLeft(owner_);
      else
        _Inter->SetRight(owner_);
    }
    _PosiVs3DDisco = SidePosition(edge, side);
    if (_PosiVs3DDisco == KyrSubdPositionUnknown) PositionAtConfusionLimit(edge);
    _NonManifold = edge->GetNonManifold();
  } catch (const KyrError&) {
    _Inter = nullptr;
    _Left = nullptr;
    _Right = nullptr;
    throw;
  }
}

// An unknown position on an intersection edge that bounds a confusion is read from the limit. It
// applies only when every other intersection edge of the class (the carrier aside) lies on the
// boundary in all four positions, that is when the confusion is all the class is made of. The
// intersection edge's tangency, with each surface's normal turned to its face's material, tells
// whether the two confused faces run the same way or opposite ways (an edge of no tangency leaves
// the position unknown; a box standing in a pocket against its wall, a tool face kept reversed by
// an earlier difference, read its top face inside the pocket's body from the bare tangency). The
// owner whose adjacent edge across the operand shell lies in the face that holds the limit's face
// is given a side: its face leaves the model edge towards its body's material side of the
// confused face when that edge is convex in the owner's shell, away from it when concave, and it
// lies inside the other operand when that side is the other operand's material side (faces
// running the same way: inside beyond a convex edge, outside beyond a concave one; opposite
// faces: the reverse). Where the faces meet smoothly the convexity is undetermined and the
// limit's orientation against its intersection edge (RetrieveOriVsLimit) decides as before: for
// opposite faces inside when the limit runs against its intersection edge, outside along it, and
// the reverse for faces running the same way. Read from the orientation alone, the two ends of a
// zone where a block's top meets the top of a bar that two blocks stand on came out alike,
// though beyond one end the bar turns down (inside the block) and beyond the other a standing
// block's wall rises (outside it), and the union stopped on an incomplete cut. The owner in the
// face that holds the limit itself bounds the confused zone: its face is one of the two
// coincident faces there and stands on the other operand, and its position stays unknown (the
// face's skin then stands on the disconnector, as its confused twin's does: the twin's edges
// along the limit, made when its face is cut and before they lie in a face, stay unknown too).
// Given a side, a box standing inside another's top face came out inside it, and its difference
// with the other box stopped. Otherwise the position stays unknown. Read with the tangency
// dropped, the faces beyond a face two boxes share come out inside the other box, or a slab's
// top and bottom inside a box come out outside it.
void KyrSubdTwinEdgeData::PositionAtConfusionLimit(KyrSubdIntersectionEdge* edge) {
  KyrSubdConfusionLimitEdge* limit = nullptr;
  if (edge->GetAnyConfusionLimit(&limit) != KyrSubdBooleanTrue || !limit) return;
  // An intersection edge between two confusions (the other operand's face lies on faces of
  // both sides of the edge) is no place where a coincident zone ends: a limit's sign tells
  // nothing of the faces beyond it, and the position stays unknown.
  if (edge->CountConfusionLimits() > 1) return;
  KyrSubdArrayMemEdgeP& edges = edge->GetVqEdge()->GetSubdEdges();
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* other = edges[i];
    if (!other || other == edge || other == _Inter || other->IsIE() != KyrSubdBooleanTrue)
      continue;
    if (static_cast<KyrSubdIntersectionEdge*>(other)->IsBoundaryInAllPositions() != -1) return;
  }
  const KyrSubdBoolean along = limit->RetrieveOriVsLimit();
  if (along != KyrSubdBooleanTrue && along != KyrSubdBooleanFalse) return;
  const int32_t tangency = limit->GetLimit() ? limit->GetLimit()->GetIntersectionSign() : 0;
  if (tangency != kKyrSignTangentSameDirection && tangency != kKyrSignTangentOppositeDirection)
    return;
  KyrSubdFace* ownerFace = owner_->RetrieveContainerFace(nullptr);
  KyrSubdFace* limitFace = limit->RetrieveContainerFace(nullptr);
  if (!KyrSubdOccurence::IsLive(limitFace)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = limitFace->GetContainer();
  // The tangency compares the two surfaces' normals; the faces run the same way or opposite
  // ways once each normal is turned to its face's material.
  const int materials = MaterialSide(container) * MaterialSide(limitFace->GetConfusedFace());
  const bool opposite = (tangency == kKyrSignTangentOppositeDirection) != (materials == -1);
  const bool flip = (along == KyrSubdBooleanTrue) == opposite;
  const KyrSubdBoolean sign = flip ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  if (ownerFace && ownerFace == container) return;
  KyrSubdBoundingFace* bounding = ownerFace ? ownerFace->CastToBoundingFace() : nullptr;
  KyrVqShell* shell = bounding ? bounding->SelectOperandShell() : nullptr;
  if (!shell) return;
  KyrSubdEdge* adjacent = owner_->GetAdjacentEdge(shell, 1);
  if (!adjacent || !container || adjacent->RetrieveContainerFace(nullptr) != container) return;
  // The owner's face leaves the edge towards its own body's material side of the confused face
  // when the edge between the two is convex in that body, away from it when concave; it lies in
  // the other operand when that is the other operand's material side.
  const int convexity = ConvexityInShell(owner_->GetVqEdge(), container->GetClass(),
                                         ownerFace->GetClass(), shell);
  KyrSubdPosition position = sign == KyrSubdBooleanTrue ? KyrSubdPositionIn : KyrSubdPositionOut;
  if (convexity == 1 || convexity == -1)
    position = (convexity == 1) != opposite ? KyrSubdPositionIn : KyrSubdPositionOut;
  _PosiVs3DDisco = position;
}

KyrSubdEdgeCurve* KyrSubdTwinEdgeData::CloneSelf() {
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError();
  auto* clone = new KyrSubdEdgeCurve();
  if (!clone) KyrSubdBlockThrowInternalError();
  auto* data = new KyrSubdTwinEdgeData(clone, 1);
  if (!data) KyrSubdBlockThrowInternalError();
  clone->SetTwinData(data);
  clone->SetIsModifiable(KyrSubdBooleanTrue);
  clone->SetSupportCurve(owner_->RetrievePCurve());
  clone->SetOriVsClass(owner_->GetOriVsClass());
  clone->SetEdgeDomain(owner_->RetrieveEdgeDomain());
  clone->SetOriVsEdgeDomain(owner_->GetOriVsEdgeDomain());
  data->_PosiVs3DDisco = _PosiVs3DDisco;
  return clone;
}

void KyrSubdTwinEdgeData::ChangeOwner(KyrSubdEdgeCurve* owner) {
  KyrSubdEdgeCurve* former = owner_;
  owner_ = owner;
  if (_Twin)
    if (KyrSubdTwinEdgeData* data = _Twin->GetTwinData())
      if (data->_Twin == former) data->_Twin = owner;
  for (KyrSubdEdgeCurve* neighbour : {_Left, _Right}) {
    KyrSubdTwinEdgeData* data = neighbour ? neighbour->GetTwinData() : nullptr;
    if (!data) continue;
    if (data->_Left == former) data->_Left = owner;
    if (data->_Right == former) data->_Right = owner;
  }
  if (_Inter) {
    if (_Inter->GetLeft() == former) _Inter->SetLeft(owner);
    if (_Inter->GetRight() == former) _Inter->SetRight(owner);
  }
}

void KyrSubdTwinEdgeData::BuildScar() {
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionSkin* skin = RetrieveScarSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  // The skin's scar takes the owner once: its scars count the skin and its twin data name it.
  skin->SetScarEdgeCurve(owner_, 1);
}

void KyrSubdTwinEdgeData::Link3DConnector(KyrSubd3DConnector* connector) {
  if (!KyrSubdOccurence::IsLive(owner_) || !owner_->GetVqEdge() || !connector)
    KyrSubdBlockThrowInternalError();
  // Every edge curve of the class that lies in a loop stands for the scar edge in one face:
  // they all lead to the same connector, which lists the owner once.
  KyrSubdArrayMemEdgeP& occurrences = owner_->GetVqEdge()->GetSubdEdges();
  bool recorded = false;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    if (!curve || !curve->ReturnLoop()) continue;
    if (!KyrSubdOccurence::IsLive(curve) || curve->Return3DConnector())
      KyrSubdBlockThrowInternalError();
    curve->Set3DConnector(connector);
    if (curve->GetTwinData()) recorded = true;
  }
  if (!recorded) KyrSubdBlockThrowInternalError();
  if (connector->GetScarEdges().Find(owner_) < 0) connector->GetScarEdges().Add(owner_);
}

namespace {

// The neighbour with the product of its and the owner's orientations against their classes.
KyrSubdEdgeCurve* NeighbourWithOrientation(KyrSubdEdgeCurve* neighbour, KyrSubdEdgeCurve* owner,
                                           KyrSubdBoolean& orientation) {
  orientation = KyrSubdBooleanUnset;
  if (!neighbour) return nullptr;
  const int theirs = neighbour->GetOriVsClass();
  const int mine = owner ? static_cast<int>(owner->GetOriVsClass()) : 2;
  const int product = theirs * mine;
  if (theirs == KyrSubdBooleanUnset || mine == KyrSubdBooleanUnset ||
      (product != 1 && product != -1))
    KyrSubdBlockThrowInternalError(kBadSide);
  orientation = static_cast<KyrSubdBoolean>(product);
  return neighbour;
}

}  // namespace

KyrSubdEdgeCurve* KyrSubdTwinEdgeData::RetrieveLeft(KyrSubdBoolean& orientation) {
  return NeighbourWithOrientation(_Left, owner_, orientation);
}

KyrSubdEdgeCurve* KyrSubdTwinEdgeData::RetrieveRight(KyrSubdBoolean& orientation) {
  return NeighbourWithOrientation(_Right, owner_, orientation);
}

void KyrSubdTwinEdgeData::RetrieveLeftRight(KyrSubdEdgeCurve*& first, KyrSubdEdgeCurve*& second) {
  if (!_Inter) {
    first = _Left;
    second = _Right;
    return;
  }
  for (KyrSubdEdgeCurve* neighbour : {_Left, _Right})
    if (neighbour && KyrSubdOccurence::IsLive(neighbour)) KyrSubdBlockThrowInternalError();
  first = nullptr;
  second = nullptr;
  KyrSubdIntersectionEdge* linked = _Inter->GetInter();
  if (!linked) return;
  KyrSubdEdge* border = linked->RetrieveBorder();
  if (!KyrSubdOccurence::IsLive(border)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrVqShell* one = nullptr;
  KyrVqShell* two = nullptr;
  border->RetrieveShells(one, two);
  if (one != shell && two != shell) return;
  first = AsEdgeCurve(border);
  second = AsEdgeCurve(border->GetAdjacentEdge(shell, 1));
}

KyrSubdUpperDimContainer* KyrSubdTwinEdgeData::SingleFederator(KyrSubdOccurence* edge, bool& both) {
  both = false;
  if (!edge) return nullptr;
  KyrVqShell* one = nullptr;
  KyrVqShell* two = nullptr;
  edge->RetrieveShells(one, two);
  KyrSubdUpperDimContainer* first = one ? one->GetFederator() : nullptr;
  KyrSubdUpperDimContainer* second = two ? two->GetFederator() : nullptr;
  both = first && second;
  if (both) return nullptr;
  return first ? first : second;
}

// The carrier's container face, then the left, then the right: the first whose shells have a
// single federator gives it.
KyrSubdUpperDimContainer* KyrSubdTwinEdgeData::Retrieve3DDisconnector() {
  KyrSubdOccurence* candidates[] = {_Inter ? _Inter->RetrieveContainerFace(nullptr) : nullptr,
                                    _Left, _Right};
  for (KyrSubdOccurence* candidate : candidates) {
    bool both = false;
    if (KyrSubdUpperDimContainer* federator = SingleFederator(candidate, both)) return federator;
  }
  return nullptr;
}

KyrSubdPosition KyrSubdTwinEdgeData::RetrievePositionVs3DDisconnector() {
  if (!Retrieve3DDisconnector()) return KyrSubdPositionUnknown;
  return _PosiVs3DDisco;
}

KyrSubdIntersectionSkin* KyrSubdTwinEdgeData::RetrieveScarSkin() {
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError(kBrokenLink);
  KyrVqEdgeDomain* domain = owner_->RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError(kBrokenLink);
  if (KyrSubdBoundingFace* face = domain->RetrieveFace()) return face->GetShared();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int mode = parameters ? static_cast<int>(parameters->_OperationType) : 0;
  if (mode == 11) return nullptr;
  static KyrReadOnce<int> fullLoop;
  const int threshold =
      fullLoop.Get([] { return KyrSubdGraphReadThreshold("Boolean_ConsiderFullLoop"); });
  if (KyrSubdGraphGeneralLevel() >= threshold && mode < 4) return nullptr;
  KyrSubdBlockThrowInternalError(kBrokenLink);
}

KyrSubd3DBar* KyrSubdTwinEdgeData::Retrieve3DBar() {
  KyrSubdIntersectionSkin* skin = RetrieveScarSkin();
  return skin ? skin->Get3DBar() : nullptr;
}

KyrSubdPosition KyrSubdTwinEdgeData::IsAskedForPositionByFaceSurface(KyrSubdFaceSurface* face) {
  KyrSubdOccurence* container = _Inter ? _Inter->GetContainer() : nullptr;
  if (face && container == static_cast<KyrSubdOccurence*>(face)) return KyrSubdPositionIn;
  // Without container, the carrier's linked edge lies in a cut piece of a model face: the
  // question is asked of that model face's own face surface.
  if (face && _Inter && !container)
    if (KyrSubdIntersectionEdge* linked = _Inter->GetInter())
      if (KyrSubdOccurence* held = linked->GetContainer())
        if (held->GetDimension() == 2)
          if (auto* model = dynamic_cast<KyrVqFace*>(held->RetrieveClass()))
            if (model->GetSubdFace() == face) return KyrSubdPositionBoundary;
  KyrSubdBlockThrowInternalError(kBrokenLink);
}

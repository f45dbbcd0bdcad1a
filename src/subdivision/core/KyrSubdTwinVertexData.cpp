#include "KyrSubdTwinVertexData.h"

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPoint.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KYR_SUBD_DEFINE_POOL(KyrSubdTwinVertexData);

namespace {

constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kBadSide = 0x20006;

}  // namespace

// The helpers below change the links of another vertex's record, which are private to it.
class KyrSubdTwinVertexDataAccess {
 public:
  static KyrSubdBoundingVertex*& Left(KyrSubdTwinVertexData& data) { return data.left_; }
  static KyrSubdBoundingVertex*& Right(KyrSubdTwinVertexData& data) { return data.right_; }
  static KyrSubdBoundingVertex*& Twin(KyrSubdTwinVertexData& data) { return data.twin_; }
};

namespace {

// Clears the link of `neighbour`'s record that names `owner` (left first, then right); answers
// whether one did.
bool ForgetOwner(KyrSubdBoundingVertex* neighbour, KyrSubdBoundingVertex* owner) {
  KyrSubdTwinVertexData* data = neighbour ? neighbour->GetTwinData() : nullptr;
  if (!data) return false;
  if (data->GetLeft() == owner) {
    KyrSubdTwinVertexDataAccess::Left(*data) = nullptr;
    return true;
  }
  if (data->GetRight() == owner) {
    KyrSubdTwinVertexDataAccess::Right(*data) = nullptr;
    return true;
  }
  return false;
}

// The record of `vertex` forgets its twin.
void TwinForgetsTwin(KyrSubdBoundingVertex* vertex) {
  if (!vertex) return;
  if (KyrSubdTwinVertexData* data = vertex->GetTwinData())
    KyrSubdTwinVertexDataAccess::Twin(*data) = nullptr;
}

// Which side of `iv` names `owner`: 1, -1, or 0 when neither does.
int SideNaming(KyrSubdIntersectionVertex* iv, KyrSubdBoundingVertex* owner) {
  if (KyrSubdIntersectionVertexGetBoundingVertex(iv, 1) == owner) return 1;
  if (KyrSubdIntersectionVertexGetBoundingVertex(iv, -1) == owner) return -1;
  return 0;
}

}  // namespace

KyrSubdTwinVertexData::KyrSubdTwinVertexData(KyrSubdBoundingVertex* owner) : owner_(owner) {}

KyrSubdTwinVertexData::~KyrSubdTwinVertexData() {
  twin_ = nullptr;
  inter_ = nullptr;
  left_ = nullptr;
  right_ = nullptr;
}

KyrSubdBoolean KyrSubdTwinVertexData::IsMultiConfused() const {
  if (multiConfused_ == 1 || multiConfused_ == -1 || multiConfused_ == 0)
    return static_cast<KyrSubdBoolean>(multiConfused_);
  return KyrSubdBooleanUnset;
}

// The twin's record names this owner back as its twin and forwards in turn: the forward that
// comes back while this record is forwarding is only stored, so that the pair is set once.
void KyrSubdTwinVertexData::SetMultiConfused(KyrSubdBoolean value) {
  if (twin_ && !forwarding_) {
    forwarding_ = true;
    try {
      twin_->SetMultiConfused(value);
    } catch (...) {
      forwarding_ = false;
      throw;
    }
    forwarding_ = false;
  }
  SetMultiConfusedRecord(value);
}

int32_t KyrSubdTwinVertexData::SetMultiConfusedRecord(int value) {
  if (value == 1 || value == -1 || value == 0)
    multiConfused_ = value;
  else
    multiConfused_ = 2;
  return multiConfused_;
}

void KyrSubdTwinVertexData::LinkTwin(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError();
  if (vertex && !vertex->GetTwinData()) KyrSubdBlockThrowInternalError(kBrokenLink);
  TwinForgetsTwin(twin_);
  twin_ = vertex;
  if (vertex) {
    KyrSubdTwinVertexData* other = vertex->GetTwinData();
    if (other->twin_ && other->twin_ != owner_) TwinForgetsTwin(other->twin_);
    other->twin_ = owner_;
  }
  if (!vertex) return;
  KyrVqVertex* mine = owner_->GetVqVertex();
  KyrVqVertex* theirs = vertex->GetVqVertex();
  if (mine && theirs) {
    if (mine == theirs) return;
    auto edgeTag = [](KyrSubdBoundingVertex* v) -> int {
      KyrSubdEdge* edge = v->GetEdge();
      KyrVqCell* cell = edge ? edge->GetClass() : nullptr;
      return cell ? cell->GetTag() : 0;
    };
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    const char* separator =
        "======================================================================";
    out << separator << KyrOrxEndl;
    out << "== KyrSubdTwinVertexData::LinkTwin :PB Merge aberrant entre : " << KyrOrxEndl;
    out << "   - Vertex : " << mine->GetTag() << " bordant Edge : " << edgeTag(owner_)
        << KyrOrxEndl;
    out << "   - Vertex : " << theirs->GetTag() << " bordant Edge : " << edgeTag(vertex)
        << KyrOrxEndl;
    out << separator << KyrOrxEndl;
    KyrSubdBlockThrowInternalError();
  }
  if (mine)
    mine->LinkOccurence(vertex);
  else if (theirs)
    theirs->LinkOccurence(owner_);
}

void KyrSubdTwinVertexData::LinkTwinInter(KyrSubdIntersectionVertex* vertex, int side) {
  owner_->CopySupportPoint(vertex);
  LinkInter(vertex, side);
}

void KyrSubdTwinVertexData::ReleaseNeighbours() {
  for (KyrSubdBoundingVertex** neighbour : {&left_, &right_}) {
    if (!*neighbour) continue;
    if (!ForgetOwner(*neighbour, owner_)) KyrSubdBlockThrowInternalError();
    *neighbour = nullptr;
  }
}

// The record takes the meeting on side `side`: the twin of `vertex` when it has one (its link on
// that side names the owner), else `vertex`'s own bounding vertices become the neighbours.
void KyrSubdTwinVertexData::LinkInter(KyrSubdIntersectionVertex* vertex, int side) {
  if (side == 2) KyrSubdBlockThrowInternalError(kBadSide);
  if (side != -1 && side != 0 && side != 1) KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(vertex) || !vertex->GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* cell = vertex->GetVqVertex();
  if (!owner_->GetVqVertex())
    cell->LinkOccurence(owner_);
  else if (owner_->GetVqVertex() != cell)
    cell->Merge(owner_->GetVqVertex(), nullptr);

  // A cutting whose sides were never worked out (a pair cut in the parameter plane keeps its
  // sign and crossing codes only) reads UNKNOWN on them, as a vertex made at an edge end does.
  if (side != 0) vertex->ResolveUnsetPositions();
  auto sideCode = [vertex](int s) -> uint32_t {
    if (s == -1) return static_cast<uint32_t>(KyrSubdVertexGetBeforePosition(vertex));
    if (s == 1) return static_cast<uint32_t>(KyrSubdVertexGetAfterPosition(vertex));
    return 2;
  };
  if (!inter_) {
    ReleaseNeighbours();
    KyrSubdVertex* twin = vertex->GetTwin();
    KyrSubdIntersectionVertex* twinInter = twin ? twin->CastToIntersectionVertex() : nullptr;
    if (twinInter) {
      if (side == 0) {
        positionCode_ = 2;
      } else {
        inter_ = twinInter;
        KyrSubdBoundingVertex* former = KyrSubdIntersectionVertexGetBoundingVertex(twinInter, side);
        if (former && former != owner_)
          if (KyrSubdTwinVertexData* data = former->GetTwinData()) data->inter_ = nullptr;
        KyrSubdIntersectionVertexSetBoundingVertex(twinInter, side, owner_);
        positionCode_ = sideCode(side);
      }
    } else {
      left_ = KyrSubdIntersectionVertexGetBoundingVertex(vertex, 1);
      right_ = KyrSubdIntersectionVertexGetBoundingVertex(vertex, -1);
      if (side == 0) {
        left_ = nullptr;
        right_ = nullptr;
      } else {
        // Side -1: the neighbours name the owner on their right; side 1: on their left. A vertex
        // the neighbour named there before lets go of its own link on the neighbour's side.
        for (KyrSubdBoundingVertex* neighbour : {left_, right_}) {
          if (!neighbour) continue;
          KyrSubdTwinVertexData* data = neighbour->GetTwinData();
          if (!data) KyrSubdBlockThrowInternalError(kBrokenLink);
          KyrSubdBoundingVertex*& link = side == -1 ? data->right_ : data->left_;
          if (link && link != owner_)
            if (KyrSubdTwinVertexData* formerData = link->GetTwinData())
              (neighbour == left_ ? formerData->left_ : formerData->right_) = nullptr;
          link = owner_;
        }
      }
      positionCode_ = sideCode(side);
    }
  } else {
    positionCode_ = sideCode(side);
  }

  if (IsMultiConfused() == KyrSubdBooleanFalse &&
      KyrSubdIntersectionVertexGetMultiConfused(vertex) == KyrSubdBooleanTrue) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdEdge* edge = owner_->GetEdge();
    if (parameters && parameters->_OperationType == 8 && edge &&
        edge->IsEC() == KyrSubdBooleanTrue) {
      // The model vertex spreads the state to the twin data of all its bounding vertices.
      KyrVqVertex* model = owner_->GetVqVertex();
      if (!model) KyrSubdBlockThrowInternalError();
      model->PropagateMultiConfusedOnTwin(KyrSubdBooleanTrue);
    } else {
      multiConfused_ = 1;
    }
  }
}

void KyrSubdTwinVertexData::Unlink() {
  if (inter_) {
    const int side = SideNaming(inter_, owner_);
    if (side == 0) KyrSubdBlockThrowInternalError(kBrokenLink);
    KyrSubdIntersectionVertexSetBoundingVertex(inter_, side, nullptr);
    inter_ = nullptr;
  }
  if (left_ && ForgetOwner(left_, owner_)) left_ = nullptr;
  if (right_ && ForgetOwner(right_, owner_)) right_ = nullptr;
  if (twin_) {
    KyrSubdTwinVertexData* other = twin_->GetTwinData();
    if (!other || other->twin_ != owner_) KyrSubdBlockThrowInternalError(kBrokenLink);
    other->twin_ = nullptr;
    twin_ = nullptr;
  }
}

// The released intersection vertex goes to the caller for cleaning unless it still holds a
// confusion limit, which the cleaner keeps.
int KyrSubdTwinVertexData::UnlinkForCleaner(KyrSubdArrayIntersectionVertexP* cleaned) {
  if (inter_) {
    KyrSubdIntersectionVertex* released = inter_;
    const int side = SideNaming(inter_, owner_);
    if (side != 0) KyrSubdIntersectionVertexSetBoundingVertex(inter_, side, nullptr);
    inter_ = nullptr;
    if (cleaned && KyrSubdVertexHasConfusionLimit(released) != KyrSubdBooleanTrue)
      cleaned->Add(released);
  }
  if (left_ && ForgetOwner(left_, owner_)) left_ = nullptr;
  if (right_ && ForgetOwner(right_, owner_)) right_ = nullptr;
  if (twin_) {
    if (KyrSubdTwinVertexData* other = twin_->GetTwinData())
      if (other->twin_ == owner_) other->twin_ = nullptr;
    twin_ = nullptr;
  }
  return owner_ && owner_->GetTwinData() == this ? 1 : -1;
}

void KyrSubdTwinVertexData::Destroy() {
  if (inter_) {
    KyrSubdIntersectionVertex* vertex = inter_;
    inter_ = nullptr;
    for (int side : {1, -1})
      if (KyrSubdIntersectionVertexGetBoundingVertex(vertex, side) == owner_)
        KyrSubdIntersectionVertexSetBoundingVertex(vertex, side, nullptr);
    vertex->Destroy(nullptr);
    KyrSubdOccurence* dead = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  for (KyrSubdBoundingVertex** neighbour : {&left_, &right_}) {
    KyrSubdBoundingVertex* vertex = *neighbour;
    if (!vertex) continue;
    if (vertex->IsModifiable() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    *neighbour = nullptr;
    ForgetOwner(vertex, owner_);
    vertex->Destroy(nullptr);
    KyrSubdOccurence* dead = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  if (twin_) {
    if (twin_->IsModifiable() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* twin = twin_;
    twin_ = nullptr;
    TwinForgetsTwin(twin);
  }
}

KyrSubdBoundingVertex* KyrSubdTwinVertexData::GetTwinOrAdjacent() const {
  KyrSubdBoundingVertex* adjacent = owner_ ? owner_->GetAdjacentVertex() : nullptr;
  if (!adjacent) return twin_;
  if (KyrSubdOccurence::IsLive(twin_) && twin_ != adjacent) KyrSubdBlockThrowInternalError();
  return adjacent;
}

void KyrSubdTwinVertexData::RemovePointIfNoTwin() {
  if (twin_) return;
  if (KyrPoint* point = owner_->GetSupportPoint()) GetFactory()->Remove(point);
}

KyrSubdBoundingVertex* KyrSubdTwinVertexData::CreateTwinVertex() {
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError();
  auto* vertex = new KyrSubdBoundingVertex(1);
  if (!vertex) KyrSubdBlockThrowInternalError();
  vertex->SetSupportPoint(owner_->GetSupportPoint());
  return vertex;
}

// The class of the owner is held against the model edge when one of the class's occurrences
// lies on an edge of it; the vertices collected on the way are then undone (the twin data of
// the bounding vertices) or discarded (the free intersection vertices).
int KyrSubdTwinVertexData::EvaluateClass(KyrVqEdge* edge, int& sign, bool forCleaner) {
  if (!inter_ && IsMultiConfused() != KyrSubdBooleanTrue) {
    sign = -1;
    return 1;
  }
  sign = 1;
  KyrVqVertex* cell = owner_->GetVqVertex();
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingVertexP boundingVertices;
  KyrSubdArrayIntersectionVertexP intersectionVertices;
  bool positive = false;
  KyrSubdArrayMemVertexP& occurrences = cell->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->AppendIfOnEdgeOfClass(edge, &boundingVertices, &intersectionVertices) ==
        KyrSubdBooleanTrue)
      positive = true;
  }
  if (positive) {
    if (forCleaner) return 0;
    for (int i = 0; i < boundingVertices.GetCount(); ++i) boundingVertices[i]->UnlinkTwinData();
    return -1;
  }
  // Both intersection vertices of a twin pair may stand on the class: the one disposed of as
  // the other's twin is not isolated a second time (it may be deleted already).
  KyrSubdArrayIntersectionVertexP disposed;
  for (int i = 0; i < intersectionVertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = intersectionVertices[i];
    if (disposed.Find(vertex) >= 0) continue;
    KyrSubdVertex* twin = vertex->GetTwin();
    KyrSubdIntersectionVertex* twinVertex = twin ? twin->CastToIntersectionVertex() : nullptr;
    if (twinVertex && disposed.Find(twinVertex) < 0 &&
        KyrSubdIntersectionVertexIsFree(twinVertex) == KyrSubdBooleanTrue) {
      disposed.Add(twinVertex);
      twin->IsolateAndDelete();
    }
    disposed.Add(vertex);
    vertex->IsolateAndDelete();
  }
  return 1;
}

int KyrSubdTwinVertexData::EvaluateTwinClass(KyrVqEdge* edge, int& sign) {
  return EvaluateClass(edge, sign, false);
}

int KyrSubdTwinVertexData::EvaluateTwinClassForCleaner(KyrVqEdge* edge, int& sign) {
  return EvaluateClass(edge, sign, true);
}

KyrSubdIntersectionVertex* KyrSubdTwinVertexData::SplitTwinInter(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(inter_) ||
      !KyrSubdOccurence::IsLive(owner_))
    KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdTwinVertexData::SplitTwinInter");
}

// The point of the owner on its edge's curve, in the colour given, kept in the first holder.
void KyrSubdTwinVertexData::Visu(int red, int green, int blue) {
  if (!inter_) return;
  if (!KyrSubdOccurence::IsLive(owner_)) KyrSubdBlockThrowInternalError();
  KyrCurve* curve = owner_->RetrieveSupportCurve();
  if (!curve) KyrSubdBlockThrowInternalError();
  KyrCrvParam param;
  owner_->GetParamOnCurve(param);
  KyrGeoFactory* factory = GetFactory();
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  if (!factory || !garbage) KyrSubdBlockThrowInternalError();
  KyrPoint* point = factory->CreateCartesianPoint(curve->EvalPoint(param));
  if (!point) KyrSubdBlockThrowInternalError();
  point->PutColor(red, green, blue);
  garbage->Append(point);
}

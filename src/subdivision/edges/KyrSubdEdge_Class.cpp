// Class and orientation bookkeeping of the engine edge, its confused partner, its extremities
// seen through their model vertices, and its clean-up and copy.

#include "KyrCloneManager.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kOrientationError = 0x20006;
constexpr const char* kChangeCurveSwitch = "Orx_Versionning_Compatible_ChangeCurveAtClassUpdate";

// The product of two tri-state orientations, 2 when either is 2.
KyrSubdBoolean Product(int a, int b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

// The level the session's configuration gives for `name`, 0 outside a session or without
// configuration.
int SessionLevel(const char* name) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}

// The level of the curve change at a class update: its override when one is set, else its
// exported constant, else a level no configuration reaches. Read once per process.
int ChangeCurveThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_ChangeCurveAtClassUpdate");
    if (forced != -2) return forced;
    int level = kKyrOrxNeverReachedVersionLevel;
    KyrOrxFindVersionLevel("Compatible_ChangeCurveAtClassUpdate", level);
    return level;
  });
}

}  // namespace

// ---- Confused partner ----------------------------------------------------------------------

void KyrSubdEdge::LinkConfusedEdge(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  UpdateClassAndOri(other, relativeOrientation);
  if (confusedEdge_ && confusedEdge_->confusedEdge_ == this) confusedEdge_->confusedEdge_ = nullptr;
  if (other->confusedEdge_ && other->confusedEdge_->confusedEdge_ == other)
    other->confusedEdge_->confusedEdge_ = nullptr;
  confusedEdge_ = other;
  other->confusedEdge_ = this;
}

void KyrSubdEdge::UnlinkConfusedEdge() {
  if (!confusedEdge_) return;
  if (confusedEdge_->confusedEdge_ == this) confusedEdge_->confusedEdge_ = nullptr;
  confusedEdge_ = nullptr;
}

KyrSubdBoolean KyrSubdEdge::RetrieveConfusionRelativeOri() {
  if (!IsLive(confusedEdge_)) KyrSubdBlockThrowInternalError(kBrokenLink);
  return Product(GetOriVsClass(), confusedEdge_->GetOriVsClass());
}

KyrSubdIntersectionEdge* KyrSubdEdge::GetConfusedIE() {
  return confusedEdge_ ? confusedEdge_->CastToIntersectionEdge() : nullptr;
}

// ---- Class and orientation -----------------------------------------------------------------

// The orientation of the whole class turns at once: every modifiable occurrence of the model
// edge is multiplied by the same factor, so that the occurrences keep agreeing with each other.
void KyrSubdEdge::ChangeOriVsClass(KyrSubdBoolean orientation) {
  // The class retrieved, not the own class link: a confusion limit edge has none and answers
  // its limit's model edge.
  auto* model = dynamic_cast<KyrVqEdge*>(RetrieveClass());
  if (!model) {
    UpdateOriVsClass(orientation);
    return;
  }
  const int current = GetOriVsClass();
  int factor = KyrSubdBooleanUnset;
  if (current != KyrSubdBooleanUnset && orientation != KyrSubdBooleanUnset)
    factor = current * orientation;
  if (factor != 1 && factor != -1) KyrSubdBlockThrowInternalError(kOrientationError);
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* edge = occurrences[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    if (!IsLive(edge) || edge->IsModifiable() != KyrSubdBooleanTrue) continue;
    edge->UpdateOriVsClass(Product(edge->GetOriVsClass(), factor));
  }
}

void KyrSubdEdge::UpdateClassAndOri(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  const int level = SessionLevel(kChangeCurveSwitch);

  const int a = GetOriVsClass();
  const int b = other->GetOriVsClass();
  if (a != KyrSubdBooleanUnset) {
    if (a != 1 && a != -1) KyrSubdBlockThrowInternalError(kOrientationError);
  } else {
    if (b != KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError(kOrientationError);
    UpdateOriVsClass(KyrSubdBooleanTrue);
  }
  const KyrSubdBoolean target = Product(GetOriVsClass(), relativeOrientation);
  if (b == KyrSubdBooleanUnset)
    other->UpdateOriVsClass(target);
  else if (b != target)
    other->ChangeOriVsClass(target);

  // The classes retrieved, not the own class links: a confusion limit edge that follows a
  // limit answers its limit's model edge, and is not linked to another one.
  auto* mine = dynamic_cast<KyrVqEdge*>(RetrieveClass());
  auto* theirs = dynamic_cast<KyrVqEdge*>(other->RetrieveClass());
  // A confusion limit edge put in step with this edge takes no class of its own: one that
  // follows no limit yet (a piece of a cut limit edge absorbing a zone) takes the orientation
  // only, and its limit's class once it is attached to its limit.
  if (!mine && theirs) {
    theirs->LinkOccurence(this);
  } else if (mine && !theirs && other->IsCLE() == KyrSubdBooleanTrue) {
  } else if (mine && !theirs) {
    KyrCurve* support = other->GetSupportCurve();
    KyrEdgeCurve* curve = mine->GetCurve();
    // A support that is itself an edge curve foreign to the class gives way to its reference
    // curve when the class's curve holds that one.
    if (level >= ChangeCurveThreshold() && curve && support && curve != support &&
        !curve->HasCurve(support) && support->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
      KyrCurve* reference = static_cast<KyrEdgeCurve*>(support)->GetReferenceCurve();
      if (reference && curve->HasCurve(reference)) other->SetSupportCurve(reference);
    }
    mine->LinkOccurence(other);
  } else if (mine && theirs && mine != theirs) {
    mine->Merge(theirs, nullptr);
  }

  const KyrSubdBoolean state = GetMultiConfused();
  if (state == KyrSubdBooleanTrue) {
    if (other->GetMultiConfused() != KyrSubdBooleanTrue)
      other->PropagateMultiConfused(KyrSubdBooleanTrue);
  } else if (state == 0 || state == KyrSubdBooleanUnset) {
    KyrSubdBlockThrowInternalError();
  } else if (other->GetMultiConfused() == KyrSubdBooleanTrue) {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    if (parameters && parameters->_MultiConfusedPropagation == KyrSubdBooleanFalse)
      PropagateMultiConfused(KyrSubdBooleanTrue);
  }
}

namespace {

// The model vertices of both extremities of `edge`; a missing or dead vertex or a vertex
// without class raises 0x2000d.
void ExtremityClasses(const KyrSubdEdge* edge, KyrVqCell*& start, KyrVqCell*& end) {
  if (!KyrSubdOccurence::IsLive(edge->GetStart()) || !KyrSubdOccurence::IsLive(edge->GetEnd()))
    KyrSubdBlockThrowInternalError();
  start = edge->GetStartClass();
  end = edge->GetEndClass();
  if (!start || !end) KyrSubdBlockThrowInternalError();
}

// The model vertex a class stands for; a missing class or another kind of cell raises 0x2000d.
KyrVqVertex* ModelVertexOf(KyrVqCell* cell) {
  KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError();
  return vertex;
}

// `orientation` negated when `edge`'s class runs against its geometry.
KyrSubdBoolean WithGeometryOrientation(KyrSubdEdge* edge, KyrSubdBoolean orientation) {
  KyrVqCell* cell = edge->RetrieveClass();
  if (cell && cell->GetGeometryOrientation() == -1 && orientation != KyrSubdBooleanUnset)
    return static_cast<KyrSubdBoolean>(-orientation);
  return orientation;
}

}  // namespace

KyrSubdBoolean KyrSubdEdge::ComputeOri(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation) {
  KyrVqCell *s0, *e0, *s1, *e1;
  ExtremityClasses(this, s0, e0);
  ExtremityClasses(other, s1, e1);
  int sense = 0;
  if (s0 == s1 || s0 == e1) {
    sense = relativeOrientation == KyrSubdBooleanUnset ? KyrSubdBooleanUnset : -relativeOrientation;
  } else if (e0 == s1 || e0 == e1) {
    sense = relativeOrientation;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  return WithGeometryOrientation(this, Product(GetOriVsClass(), sense));
}

void KyrSubdEdge::ComputeCycleOri(KyrSubdEdge* other, KyrSubdBoolean& oriThis,
                                  KyrSubdBoolean& oriOther) {
  KyrVqCell *s0, *e0, *s1, *e1;
  ExtremityClasses(this, s0, e0);
  ExtremityClasses(other, s1, e1);
  if (!RetrieveClass()) KyrSubdBlockThrowInternalError();
  int first = 1;
  int second = 1;
  if (s0 == e1 && e0 == s1) {
    first = 1, second = 1;
  } else if (s0 == s1 && e0 != e1) {
    first = -1, second = 1;
  } else if (s0 == e1) {
    first = -1, second = -1;
  } else if (s0 != s1 && e0 == s1) {
    first = 1, second = 1;
  } else if (s0 != s1 && e0 != e1) {
    KyrSubdBlockThrowInternalError();
  } else {
    first = 1, second = -1;
  }
  oriThis = WithGeometryOrientation(this, Product(first, GetOriVsClass()));
  oriOther = WithGeometryOrientation(other, Product(second, other->GetOriVsClass()));
}

void KyrSubdEdge::RetrieveTopologicalLimits(KyrSubdBoolean orientation,
                                            KyrSubdBoundingVertex*& first,
                                            KyrSubdBoundingVertex*& last) {
  if (orientation == KyrSubdBooleanTrue) {
    first = start_;
    last = end_;
  } else if (orientation == KyrSubdBooleanFalse) {
    first = end_;
    last = start_;
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

KyrVqVertex* KyrSubdEdge::RetrieveOppositeVertex(KyrVqVertex* vertex) {
  KyrVqCell *start, *end;
  ExtremityClasses(this, start, end);
  if (start == vertex) return end->CastToVertex();
  if (end == vertex) return start->CastToVertex();
  KyrSubdBlockThrowInternalError();
}

KyrSubdBoundingVertex* KyrSubdEdge::GetRepresenter(KyrVqVertex* vertex) {
  if (start_ && start_->GetClass() == vertex) return start_;
  if (end_ && end_->GetClass() == vertex) return end_;
  return nullptr;
}

KyrSubdBoolean KyrSubdEdge::HasCommonExtremities() {
  if (!start_ || !end_) return KyrSubdBooleanFalse;
  return start_->GetClass() == end_->GetClass() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdEdge::BelongsToShell(KyrVqShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = RetrieveFace();
  if (!face) return KyrSubdBooleanFalse;
  return face->IsBoundedByShell(shell, 0) == KyrSubdBooleanTrue ? KyrSubdBooleanTrue
                                                                : KyrSubdBooleanFalse;
}

// A confused edge stands for the common stretch of two edges and lies on no face of its own: it
// has no shells (the uses of a class walked for their shells meet it beside the edge curves).
void KyrSubdEdge::RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) {
  first = nullptr;
  second = nullptr;
  if (IsCE() == KyrSubdBooleanTrue) return;
  if (KyrSubdBoundingFace* face = RetrieveFace()) face->RetrieveShells(first, second);
}

KyrVqShell* KyrSubdEdge::RetrieveShell() {
  if (IsCE() == KyrSubdBooleanTrue) return nullptr;
  KyrSubdBoundingFace* face = RetrieveFace();
  return face ? face->RetrieveShell() : nullptr;
}

KyrSubdBoolean KyrSubdEdge::EdgeFromWireIsConfused() {
  if (confusedEdge_ && confusedEdge_->IsEC() == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  KyrVqEdge* cell = class_ ? class_->CastToEdge() : nullptr;
  if (!cell || !ReturnWire()) KyrSubdBlockThrowInternalError();
  return cell->RetrieveOnlyWire() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

void KyrSubdEdge::CleanBoundaryClassTwin(KyrVqShell* shell) {
  KyrVqCell *start, *end;
  ExtremityClasses(this, start, end);
  ModelVertexOf(start)->CleanTwin(shell);
  ModelVertexOf(end)->CleanTwin(shell);
}

void KyrSubdEdge::CleanBoundaryClassTwinInWire(KyrVqWire* wire) {
  if (!wire) KyrSubdBlockThrowInternalError();
  KyrVqVertex* start = ModelVertexOf(GetStartClass());
  KyrVqVertex* end = ModelVertexOf(GetEndClass());
  KyrVqCell* cell = RetrieveClass();
  KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
  start->CleanTwinInWireContext(wire, edge);
  end->CleanTwinInWireContext(wire, edge);
}

void KyrSubdEdge::ComputeAdequatVertices() {
  // The ends of a confused edge are confusion limit vertices, without a class of their own:
  // they stand for the model vertices of their limits, which the limits keep.
  if (IsCE() == KyrSubdBooleanTrue && KyrSubdOccurence::IsLive(start_) &&
      KyrSubdOccurence::IsLive(end_) && !start_->GetClass() && !end_->GetClass()) {
    if (!start_->RetrieveClass() || !end_->RetrieveClass()) KyrSubdBlockThrowInternalError();
    return;
  }
  KyrVqCell *start, *end;
  ExtremityClasses(this, start, end);
  // A frozen model vertex is replaced for this edge. The end is asked after the start: when
  // both stand for one model vertex, the start's replacement is the end's as well.
  if (start->IsFrozen()) start_->ComputeNewVertex();
  if (GetEndClass() && GetEndClass()->IsFrozen()) end_->ComputeNewVertex();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters && parameters->_OperationType == 11) {
    ModelVertexOf(GetStartClass())->CleanTwin(nullptr);
    ModelVertexOf(GetEndClass())->CleanTwin(nullptr);
  }
}

// The edge's wire is asked of bounding edges only: other kinds of edge lie in no wire.
KyrSubdBoolean KyrSubdEdge::RetrieveBinomialAndMonomialEdges(
    KyrSubdArrayBoundingEdgeP* boundingEdges, KyrSubdArrayEdgeP* first, KyrSubdArrayEdgeP* second,
    KyrSubdBoolean state, KyrSubdEdge* edge) {
  if (!class_) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  return class_->RetrieveBinomialAndMonomialEdges(
      boundingEdges, first, second, parameters ? parameters->_CurrentShell : nullptr,
      CastToBoundingEdge() ? ReturnWire() : nullptr, state, edge);
}

// The sense in which the model edge's curve runs along the support decides the orientation: a
// curve that agrees turns an edge found against it, one that disagrees turns an edge found with
// it. Other combinations are already right.
void KyrSubdEdge::AdaptOriVsClass(KyrVqCell* cell) {
  if (!support_ || !cell || cell->GetDimension() != 1 || cell->IsFrozen())
    KyrSubdBlockThrowInternalError();
  KyrVqEdge* edge = cell->CastToEdge();
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) KyrSubdBlockThrowInternalError();
  const int sense = curve->GetOrientation(support_);
  const int current = GetOriVsClass();
  if (sense == 1 && (current == -1 || current == -2))
    UpdateOriVsClass(KyrSubdBooleanTrue);
  else if (sense >= 2 && sense <= 65534)
    KyrSubdBlockThrowInternalError();
  else if (sense == -1 && current == KyrSubdBooleanTrue)
    UpdateOriVsClass(KyrSubdBooleanFalse);
}

void KyrSubdEdge::CleanBoundaryTwin(KyrSubdBoolean) {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  start_->CleanTwin(KyrSubdBooleanFalse);
  end_->CleanTwin(KyrSubdBooleanFalse);
}

// A clone of an intersection or confused edge takes its flags, the clone of its support, the
// clones of its extremities and partner, made by their own clone operations, and the copy of its
// model edge.
void KyrSubdEdge::CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                           KyrOrxHashTableWithAssoc& map) {
  if (!source || (source->IsIE() != KyrSubdBooleanTrue && source->IsCE() != KyrSubdBooleanTrue))
    KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = source->CastToEdge();
  if (!edge || !edge->support_) KyrSubdBlockThrowInternalError();
  UpdateOriVsClass(edge->GetOriVsClass());
  SetStopPropagation(edge->GetStopPropagation());
  SetIsModifiable(edge->IsModifiable());
  flags_ = (flags_ & ~(3u << 28)) | (edge->GetScarCount() != 0 ? 1u << 28 : 0u);
  flags_ = (flags_ & ~(1u << 30)) | (edge->flags_ & (1u << 30));
  SetSupportCurve(static_cast<KyrCurve*>(manager.ComputeImage(edge->support_)));
  if (edge->start_)
    if (KyrSubdOccurence* clone = edge->start_->Clone(manager, map))
      start_ = clone->CastToBoundingVertex();
  if (edge->end_)
    if (KyrSubdOccurence* clone = edge->end_->Clone(manager, map))
      end_ = clone->CastToBoundingVertex();
  if (edge->confusedEdge_)
    if (KyrSubdOccurence* clone = edge->confusedEdge_->Clone(manager, map))
      confusedEdge_ = clone->CastToEdge();
  // The copy of the model edge, made by the copy of the source's model, takes the clone as an
  // occurrence; a model edge without copy leaves the clone without class, which is refused.
  if (edge->class_) {
    auto* image = dynamic_cast<KyrVqEdge*>(manager.ReadImage(edge->class_));
    if (!image) KyrSubdBlockThrowInternalError();
    image->LinkOccurence(this);
  }
}

// ---- Clean-up ------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdEdge::IsolateCleaner() {
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  if (KyrVqEdge* edge = class_) {
    edge->AddRef();
    if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
      // A model edge left without occurrence leaves its factory.
      if (edge->RemoveOccurence(this, 0) == 2)
        if (KyrOrxContainer* factory = edge->GetContainer()) factory->Remove(edge);
    } else if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanFalse && edge->GetContainer()) {
      edge->RemoveUpwardLink(this);
    }
    edge->Release();
  }
  for (KyrSubdBoundingVertex** field : {&start_, &end_}) {
    KyrSubdBoundingVertex* vertex = *field;
    if (vertex && vertex->GetEdge() == this) {
      if (vertex->IsolateCleaner() == KyrSubdBooleanTrue) {
        KyrSubdOccurence* occurrence = vertex;
        AddInGlobalGarbageCollectorOrDelete(occurrence);
      } else {
        result = KyrSubdBooleanFalse;
      }
    }
    *field = nullptr;
  }
  if (confusedEdge_) {
    if (confusedEdge_->confusedEdge_ == this)
      confusedEdge_->confusedEdge_ = nullptr;
    else
      result = KyrSubdBooleanFalse;
    confusedEdge_ = nullptr;
  }
  return result;
}

namespace {

// Writes the trace line of contents that remain on an edge at the end of a subdivision.
void TraceRemains(KyrVqEdge* edge, const char* kind, int count) {
  KyrOrxOutput::GetOut() << " **** SubdCleaner : Edge [" << (edge ? edge->GetTag() : 0)
                         << "] remains " << count << kind << KyrOrxEndl;
}

}  // namespace

KyrSubdBoolean KyrSubdEdge::_SubdCleaner(KyrSubdBoolean mode, KyrSubdArrayOccurenceP* collected) {
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  const int isoCount = GetIsoDimContentsCount();
  if (isoCount > 0) {
    result = KyrSubdBooleanFalse;
    if (mode == KyrSubdBooleanFalse) {
      TraceRemains(class_, " Iso Dim ", isoCount);
    } else if (mode == KyrSubdBooleanTrue) {
      KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
      for (int i = 0; i < contents->GetCount(); ++i) {
        KyrSubdOccurence* content = (*contents)[i];
        if (!content) KyrSubdBlockThrowInternalError();
        if (collected) collected->FindOrAdd(content);
        KyrSubdEdge* contentEdge = content->CastToEdge();
        if (content->IsCE() == KyrSubdBooleanTrue && contentEdge) {
          KyrSubdEdge* partner = contentEdge->confusedEdge_;
          if (partner && partner->IsIE() == KyrSubdBooleanTrue) {
            if (collected) collected->FindOrAdd(partner);
            if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
            partner->_SubdCleaner(KyrSubdBooleanTrue, collected);
          }
        }
        if (contentEdge) contentEdge->_SubdCleaner(KyrSubdBooleanTrue, collected);
        if (content->GetContainer() == this) content->ResetContainer();
      }
      contents->RemoveAllFrom(0);
      CompactIsoDimContents();
    }
  }
  const int lowerCount = GetLowerDimContentsCount();
  if (lowerCount > 0) {
    result = KyrSubdBooleanFalse;
    if (mode == KyrSubdBooleanFalse) {
      TraceRemains(class_, " Lower Dim ", lowerCount);
    } else if (mode == KyrSubdBooleanTrue) {
      KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
      for (int i = 0; i < contents->GetCount(); ++i) {
        KyrSubdOccurence* content = (*contents)[i];
        if (!content) KyrSubdBlockThrowInternalError();
        if (collected) collected->FindOrAdd(content);
        if (content->IsIV() == KyrSubdBooleanTrue && content->GetContainer() == this)
          content->ResetContainer();
      }
      contents->RemoveAllFrom(0);
      CompactLowerDimContents();
    }
  }
  for (KyrSubdBoundingVertex* vertex : {start_, end_})
    if (vertex && vertex->SubdCleaner(mode, collected) == KyrSubdBooleanFalse)
      result = KyrSubdBooleanFalse;
  return result;
}

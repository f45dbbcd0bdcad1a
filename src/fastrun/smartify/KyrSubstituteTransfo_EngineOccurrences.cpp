#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KyrCurve.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertex.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"

// Duplication of the engine occurrences that lie on the cells a local-clone run cloned. The
// occurrences are gathered with those they refer to, each gets an empty copy of its own class,
// and the copies are filled: references between gathered occurrences go to the copies, and
// references to modeler objects go to the manager's images.

namespace {

/// The kinds of occurrence that are duplicated, in the order in which they are recognised.
enum class Kind { kConfusedEdge, kIntersectionEdge, kConfusionLimitVertex, kIntersectionVertex,
                  kBoundingVertex, kNone };

Kind KindOf(KyrSubdOccurence* occurrence) {
  if (occurrence->CastToConfusedEdge()) return Kind::kConfusedEdge;
  if (occurrence->CastToIntersectionEdge()) return Kind::kIntersectionEdge;
  if (occurrence->CastToCLV()) return Kind::kConfusionLimitVertex;
  if (occurrence->CastToIntersectionVertex()) return Kind::kIntersectionVertex;
  if (occurrence->CastToBoundingVertex()) return Kind::kBoundingVertex;
  return Kind::kNone;
}

/// A tri-state read from a flag word as it is carried over: 1 and -1 as they are, another
/// non-zero value as 2 (unknown), 0 as 0.
KyrSubdBoolean TriState(int value) {
  if (value == 1 || value == -1 || value == 0) return static_cast<KyrSubdBoolean>(value);
  return static_cast<KyrSubdBoolean>(2);
}

/// The gathered occurrences (insertion order, set semantics) and their copies.
class Duplication {
 public:
  explicit Duplication(KyrSubstituteManager* manager) : manager_(manager) {}

  void Run(KyrListPtrKyrSubdOccurence& occurrences) {
    for (int position = 1; position <= occurrences.Size(); ++position) Add(occurrences[position]);
    Gather();
    if (gathered_.empty()) return;
    copies_.reserve(2 * gathered_.size());
    for (KyrSubdOccurence* occurrence : gathered_) MakeCopy(occurrence);
    for (KyrSubdOccurence* occurrence : gathered_) {
      auto found = copies_.find(occurrence);
      if (found != copies_.end()) Fill(occurrence, found->second);
    }
  }

 private:
  // ---- Gathering -------------------------------------------------------------------------

  void Add(KyrSubdOccurence* occurrence) {
    if (!KyrSubdOccurence::IsLive(occurrence)) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    if (known_.insert(occurrence).second) gathered_.push_back(occurrence);
  }

  // Referred occurrences that are absent are not gathered (only present ones are followed).
  void AddReferred(KyrSubdOccurence* occurrence) {
    if (occurrence) Add(occurrence);
  }

  void Gather() {
    for (size_t index = 0; index < gathered_.size(); ++index) {
      KyrSubdOccurence* occurrence = gathered_[index];
      switch (KindOf(occurrence)) {
        case Kind::kConfusedEdge: {
          KyrSubdConfusedEdge* edge = occurrence->CastToConfusedEdge();
          AddReferred(edge->GetStart());
          AddReferred(edge->GetEnd());
          AddReferred(edge->GetConfusedEdge());
          AddReferred(edge->GetReport());
          break;
        }
        case Kind::kIntersectionEdge: {
          KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge();
          AddReferred(edge->GetStart());
          AddReferred(edge->GetEnd());
          AddReferred(edge->GetConfusedEdge());
          AddReferred(edge->GetInter());
          break;
        }
        case Kind::kIntersectionVertex: {
          KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex();
          AddReferred(vertex->GetInterLink());
          AddReferred(vertex->GetReport());
          break;
        }
        case Kind::kConfusionLimitVertex:
          AddReferred(occurrence->CastToCLV()->GetEdge());
          break;
        case Kind::kBoundingVertex:
        case Kind::kNone:
          break;
      }
    }
  }

  // ---- Copies ----------------------------------------------------------------------------

  void MakeCopy(KyrSubdOccurence* occurrence) {
    KyrSubdOccurence* copy = nullptr;
    switch (KindOf(occurrence)) {
      case Kind::kConfusedEdge: copy = new KyrSubdConfusedEdge; break;
      case Kind::kIntersectionEdge: copy = new KyrSubdIntersectionEdge; break;
      case Kind::kConfusionLimitVertex: copy = new KyrSubdConfusionLimitVertex; break;
      case Kind::kIntersectionVertex: copy = new KyrSubdIntersectionVertex; break;
      case Kind::kBoundingVertex: copy = new KyrSubdBoundingVertex; break;
      case Kind::kNone: KyrOrxnull(__FILE__, __LINE__); return;
    }
    copies_.emplace(occurrence, copy);
    made_.insert(copy);
  }

  /// The copy of `occurrence`, or the occurrence itself when it has none.
  template <typename T>
  T* CopyOf(T* occurrence) const {
    if (!occurrence) return nullptr;
    auto found = copies_.find(occurrence);
    return found == copies_.end() ? occurrence : static_cast<T*>(found->second);
  }

  /// Whether `occurrence` is one of the copies (and not a source left without copy, which must
  /// not be rebound to a copy).
  bool IsCopy(KyrSubdOccurence* occurrence) const { return made_.count(occurrence) != 0; }

  /// The manager's image of `object` as a `T`, null when it has none of that type.
  template <typename T>
  T* ImageOf(KyrOrxObject* object) const {
    return object ? dynamic_cast<T*>(manager_->ReadImage(object)) : nullptr;
  }

  // ---- Filling ---------------------------------------------------------------------------

  void Fill(KyrSubdOccurence* source, KyrSubdOccurence* copy) {
    switch (KindOf(source)) {
      case Kind::kConfusedEdge: FillConfusedEdge(source->CastToConfusedEdge(), copy); break;
      case Kind::kIntersectionEdge:
        FillIntersectionEdge(source->CastToIntersectionEdge(), copy);
        break;
      case Kind::kConfusionLimitVertex: FillLimitVertex(source->CastToCLV(), copy); break;
      case Kind::kIntersectionVertex:
        FillIntersectionVertex(source->CastToIntersectionVertex(), copy);
        break;
      case Kind::kBoundingVertex: FillBoundingVertex(source->CastToBoundingVertex(), copy); break;
      case Kind::kNone: KyrOrxnull(__FILE__, __LINE__); break;
    }
  }

  /// What every edge takes: orientation, stop-propagation and modifiable states, the image of
  /// its support curve, its extremities, its class and partner, then the common step.
  void FillEdge(KyrSubdEdge* source, KyrSubdEdge* copy) {
    copy->SetOriVsClass(source->GetOriVsClass());
    copy->SetStopPropagation(TriState(source->GetStopPropagation()));
    copy->SetIsModifiable(source->IsModifiable());
    if (KyrCurve* curve = source->RetrieveCurve())
      copy->SetSupportCurve(ImageOf<KyrCurve>(curve));
    if (KyrSubdBoundingVertex* start = CopyOf(source->GetStart()); IsCopy(start)) {
      copy->SetStart(start);
      start->SetEdge(copy);
    }
    if (KyrSubdBoundingVertex* end = CopyOf(source->GetEnd()); IsCopy(end)) {
      copy->SetEnd(end);
      end->SetEdge(copy);
    }
    LinkIntoImageOfClass(source, copy);
    if (KyrSubdEdge* partner = CopyOf(source->GetConfusedEdge()); IsCopy(partner)) {
      copy->SetConfusedEdge(partner);
      partner->SetConfusedEdge(copy);
    }
    CommonStep(source, copy);
  }

  void FillConfusedEdge(KyrSubdConfusedEdge* source, KyrSubdOccurence* made) {
    KyrSubdConfusedEdge* copy = made->CastToConfusedEdge();
    FillEdge(source, copy);
    copy->SetRedondancyReference(source->GetRedondancyReference());
    copy->SetThisVsProjection(source->GetThisVsProjection());
    if (KyrVqEdgeDomain* domain = source->RetrieveLyingOnEdgeDomain())
      copy->SetLyingOnDomain(ImageOf<KyrVqEdgeDomain>(domain));
    if (KyrSubdConfusedEdge* other = CopyOf(source->GetReport()); other && other != copy)
      copy->SetReport(other);
  }

  void FillIntersectionEdge(KyrSubdIntersectionEdge* source, KyrSubdOccurence* made) {
    KyrSubdIntersectionEdge* copy = made->CastToIntersectionEdge();
    FillEdge(source, copy);
    if (KyrSubdIntersectionEdge* twin = CopyOf(source->GetInter()); IsCopy(twin)) {
      copy->SetInter(twin);
      twin->SetInter(copy);
    }
    copy->SetSidePositions(source->GetBeforVsBefor(), source->GetBeforVsAfter(),
                           source->GetAfterVsBefor(), source->GetAfterVsAfter());
    copy->SetIntersectionCrossing(source->GetIntersectionCrossing());
    copy->SetIntersectionSign(source->GetIntersectionSign());
    copy->SetTopoStatus(source->GetTopoStatus());
    copy->SetInitialOrder(source->GetInitialOrder());
    copy->SetIsCouplingMergedCrv(source->GetIsCouplingMergedCrv());
    copy->SetHomogenize(source->GetHomogenize());
    copy->SetNonManifold(source->GetNonManifold());
    copy->SetIsDegeneratedCF(source->GetIsDegeneratedCF());
    copy->SetMultiConfused(source->GetMultiConfused());
  }

  /// What every vertex takes: the image of its support point and its class, then the common
  /// step.
  void VertexStep(KyrSubdVertex* source, KyrSubdVertex* copy) {
    if (KyrPoint* point = source->GetSupportPoint()) {
      if (auto* image = ImageOf<KyrPoint>(point))
        copy->SetSupportPoint(image);
      else
        KyrOrxnull(__FILE__, __LINE__);
    }
    LinkIntoImageOfClass(source, copy);
    CommonStep(source, copy);
  }

  void FillBoundingVertex(KyrSubdBoundingVertex* source, KyrSubdOccurence* made) {
    KyrSubdBoundingVertex* copy = made->CastToBoundingVertex();
    VertexStep(source, copy);
    copy->SetOriVsEdge(source->GetOriVsEdge());
  }

  void FillLimitVertex(KyrSubdConfusionLimitVertex* source, KyrSubdOccurence* made) {
    KyrSubdConfusionLimitVertex* copy = made->CastToCLV();
    FillBoundingVertex(source, copy);
    copy->SetLimit(CopyOf(source->GetLimit()));
    copy->SetSide(source->GetSide());
    // The copy of the edge designates the copy wherever the edge designated the source.
    if (KyrSubdEdge* edge = CopyOf(source->GetEdge()); IsCopy(edge)) {
      if (edge->GetStart() == source) edge->SetStart(copy);
      if (edge->GetEnd() == source) edge->SetEnd(copy);
      copy->SetEdge(edge);
    }
    if (KyrSubdIntersectionVertex* limit = copy->GetLimit(); IsCopy(limit))
      for (int corner = 0; corner < 4; ++corner)
        if (limit->GetSetConfusionLimit(corner) == source)
          limit->ReplaceConfusionLimit(corner, copy);
  }

  void FillIntersectionVertex(KyrSubdIntersectionVertex* source, KyrSubdOccurence* made) {
    KyrSubdIntersectionVertex* copy = made->CastToIntersectionVertex();
    VertexStep(source, copy);
    if (KyrVqEdgeDomain* domain = source->GetLyingOnDomain())
      copy->SetLyingOnDomain(ImageOf<KyrVqEdgeDomain>(domain), source->GetLyingOnEdgeIndex(),
                             source->GetLyingOnEdgeLocation());
    if (KyrSubdIntersectionVertex* report = CopyOf(source->GetReport()); report && report != copy)
      copy->SetReport(report);
    if (KyrSubdVertex* twin = CopyOf(source->GetInterLink()); IsCopy(twin)) {
      copy->SetInterLink(twin);
      if (KyrSubdIntersectionVertex* other = twin->CastToIntersectionVertex())
        if (other->GetInterLink() != copy) other->SetInterLink(copy);
    }
    copy->SetOrigin(TriState(source->GetOrigin()));
    copy->SetTopoStatus(source->GetTopoStatus());
    copy->SetCrossing(source->GetCrossing());
    copy->SetSign(source->GetSign());
    if (source->GetCuttingKind() != 9) copy->SetCuttingKind(source->GetCuttingKind());
    copy->SetPositions(source->GetBeforeBefore(), source->GetBeforeAfter(),
                       source->GetAfterBefore(), source->GetAfterAfter());
    copy->SetMixed(source->GetMixed());
    copy->SetPotentialMissing(source->GetPotentialMissing());
    copy->SetMultiConfused(source->GetMultiConfused());
    copy->SetCoincidence(TriState(source->GetCoincidence()));
    copy->SetPositionMerge(TriState(source->GetPositionMerge()));
  }

  /// Links `copy` into the manager's image of the class of `source`; a class without an image
  /// of its own kind is refused by the engine.
  void LinkIntoImageOfClass(KyrSubdOccurence* source, KyrSubdOccurence* copy) {
    KyrVqCell* cell = source->GetClass();
    if (!cell) return;
    auto* image = ImageOf<KyrVqCell>(cell);
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    image->LinkOccurence(copy);
  }

  /// The container of `source` is kept for the copy only when the manager leaves its class
  /// cell as it is: a container whose cell was replaced belongs to the former cell.
  void CommonStep(KyrSubdOccurence* source, KyrSubdOccurence* copy) {
    KyrSubdOccurence* container = source->GetContainer();
    if (!container) return;
    KyrVqCell* cell = container->GetClass();
    if (cell && manager_->ReadImage(cell) != cell) {
      KyrOrxnull(__FILE__, __LINE__);
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    copy->SetContainerAndDimension(container, source->GetContainerDimension());
    copy->SetLyingOn(KyrSubdBooleanTrue);
  }

  KyrSubstituteManager* manager_;
  std::vector<KyrSubdOccurence*> gathered_;
  std::unordered_set<KyrSubdOccurence*> known_;
  std::unordered_map<KyrSubdOccurence*, KyrSubdOccurence*> copies_;
  std::unordered_set<KyrSubdOccurence*> made_;
};

}  // namespace

void KyrSubstituteTransfo::DuplicateEngineOccurrences(KyrSubstituteManager* manager,
                                                      KyrListPtrKyrSubdOccurence& occurrences) {
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  Duplication(manager).Run(occurrences);
}

// Reports of an engine edge: before its class is cut, every occurrence of one model edge must
// carry the same cutting vertices and confusion zones, so contents are copied between them; and
// the journal items that the engine writes for the model edges and vertices it makes.

#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kDisconnectFailure = 0x20004;
constexpr unsigned kBadTriState = 0x20006;
constexpr unsigned kBrokenLink = 0x2000c;

// Multiplies two orientations, so -1 and -1 give 1 and 1 and -1 give -1. When either one is unset
// the answer is unset, not a number such as -2 that a later comparison could misread.
KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  const bool known = (a == 1 || a == -1) && (b == 1 || b == -1);
  return known ? static_cast<KyrSubdBoolean>(a * b) : KyrSubdBooleanUnset;
}

// Guards the places that pick an end by testing for True alone: without it an unset orientation
// would be handled there as a reversed one.
bool IsOrientation(KyrSubdBoolean o) { return o == KyrSubdBooleanTrue || o == KyrSubdBooleanFalse; }

}  // namespace

// ---- Class report -----------------------------------------------------------------------------

void KyrSubdEdge::ClassReport(KyrVqShell* shell, short level) {
  // Works in two passes through this edge as the hub. The first collects what the other
  // occurrences carry, the second hands the merged set back to them. Both passes search before
  // they copy a zone, so a zone that came from an occurrence is found there again by its model
  // class and not doubled.
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) throw *KyrSubdDisconnectIntError(kDisconnectFailure).Setup(__FILE__, __LINE__);
  const KyrSubdBoolean o = GetOriVsClass();
  KyrSubdArrayMemEdgeP& occurrences = cls->GetOccurences();
  // The orientation of an occurrence against this edge, 2 when either is unknown.
  auto relative = [o](KyrSubdEdge* q) { return Product(q->GetOriVsClass(), o); };
  // Gathering: the cuttings and confusion zones of the other edge curves come onto this edge.
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* q = occurrences[i];
    if (!q) KyrSubdBlockThrowInternalError();
    if (q == this || q->IsEC() != KyrSubdBooleanTrue) continue;
    // Three states: -1 when no shell was given, 1 when the occurrence borders the shell, 0 when it
    // does not. ReportIsoDim treats -1 like 1, and 0 is the value that lets a projected zone with
    // a class through.
    int inShell = -1;
    if (shell) {
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      q->RetrieveShells(first, second);
      inShell = first == shell || second == shell ? 1 : 0;
    }
    // The product is symmetric, so the same value serves for both directions: with this edge at 1
    // and the occurrence at -1 it is -1 here and again in the second pass. An unset value raises
    // an error in ReportIsoDim once a zone really has to be copied.
    const KyrSubdBoolean r = relative(q);
    ReportContents(q, r, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
    ReportIsoDimContents(q, r, inShell, KyrSubdBooleanTrue);
  }
  // Sorting has to wait until the gathering is over, since the vertices come from several
  // occurrences, and it comes before the spreading so that the others receive from a complete,
  // ordered edge.
  SortVerticesContents();
  CutBoundary();
  // The test is on this edge, not on the receiving one: from that level on, an edge answering IsIE
  // also spreads to occurrences that are not IsEC. The gathering pass keeps the IsEC filter in
  // either case.
  const bool isIE =
      level >= KyrOrxVersionLevel_Sweep_CompatibleTotalReport && IsIE() == KyrSubdBooleanTrue;
  // Spreading: this edge's contents go back onto the others.
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* q = occurrences[i];
    if (!q) KyrSubdBlockThrowInternalError();
    if (q == this || (!isIE && q->IsEC() != KyrSubdBooleanTrue)) continue;
    const KyrSubdBoolean r = relative(q);
    q->ReportContents(this, r, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
    // Passing 0 means that a projected zone is spread as long as it has a model class, whatever
    // shell the occurrence belongs to.
    q->ReportIsoDimContents(this, r, 0, KyrSubdBooleanTrue);
  }
}

// ---- Confusion zones --------------------------------------------------------------------------

void KyrSubdEdge::ReportIsoDimContents(KyrSubdEdge* source, KyrSubdBoolean orientation, int inShell,
                                       KyrSubdBoolean search) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = source->GetIsoDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* zone = content->CastToConfusedEdge();
    // Contents that are not confused edges are passed over without error; a null entry is an
    // error.
    if (!zone) continue;
    ReportIsoDim(zone, orientation, inShell, search);
  }
}

// The cutting vertices go first because a zone that ends inside the edge looks for its end among
// them. In the other order ReportIsoDim would have to make those vertices itself.
void KyrSubdEdge::ReportAllDimContents(KyrSubdEdge* source, KyrSubdBoolean orientation, int inShell,
                                       KyrSubdBoolean search) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  ReportContents(source, orientation, search, KyrSubdBooleanFalse);
  ReportIsoDimContents(source, orientation, inShell, search);
}

// Copies one zone onto this edge and answers the copy. With `search` True it may instead answer a
// zone of the same model class already here, or null for a projected zone that is not to be
// carried over. With `search` False it copies without looking, so the caller must know that the
// zone is not here yet.
KyrSubdOccurence* KyrSubdEdge::ReportIsoDim(KyrSubdConfusedEdge* source, KyrSubdBoolean orientation,
                                            int inShell, KyrSubdBoolean search) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrVqCell* zoneClass = source->GetClass();
  const bool projected = source->GetProjectionResult() != nullptr;
  if (search == KyrSubdBooleanTrue) {
    if (inShell != 0) {
      if (projected) return nullptr;
      if (!zoneClass) KyrSubdBlockThrowInternalError();
    } else if (!zoneClass) {
      // Outside the shell a missing class is accepted for a projected zone, which is skipped; for
      // any other zone it is an error.
      if (projected) return nullptr;
      KyrSubdBlockThrowInternalError();
    }
    if (KyrSubdArrayOccurenceP* contents = GetIsoDimContents()) {
      for (int i = 0; i < contents->GetCount(); ++i) {
        KyrSubdOccurence* content = (*contents)[i];
        if (content && content->IsCE() == KyrSubdBooleanTrue && content->GetClass() == zoneClass)
          return content;
      }
    }
  } else if (search != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError(kBadTriState);
  }
  // Needed for the False mode, which has not tested the class yet.
  if (!zoneClass) KyrSubdBlockThrowInternalError();
  if (!IsLive(source->GetStart()) || !IsLive(source->GetEnd())) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* sourceContainer = source->GetContainer();
  if (!IsLive(sourceContainer) || !sourceContainer->CastToEdge() ||
      !IsLive(sourceContainer->CastToEdge()->GetStart()) ||
      !IsLive(sourceContainer->CastToEdge()->GetEnd()))
    KyrSubdBlockThrowInternalError();
  // The copy's orientation against the zone class: a source zone at -1 on an edge run the other
  // way (-1) gives 1. If the source zone's own orientation is unset the copy stays unset, as the
  // check below covers just the relative orientation of the edges.
  const KyrSubdBoolean zoneOri = Product(source->GetOriVsClass(), orientation);
  if (!IsOrientation(orientation)) KyrSubdBlockThrowInternalError(kBadTriState);

  // The data of each end of the source: its point, its intersection vertex, the side of that
  // vertex on its container (1 at a vertex, -1 inside) and its model vertex.
  struct End {
    KyrPointOnEdgeCurve* point = nullptr;
    KyrSubdIntersectionVertex* vertex = nullptr;
    int side = 2;
    KyrVqCell* cell = nullptr;
  } ends[2];
  KyrSubdBoundingVertex* limits[2] = {source->GetStart(), source->GetEnd()};
  for (int i = 0; i < 2; ++i) {
    ends[i].point = limits[i]->RetrievePOEC();
    KyrSubdConfusionLimitVertex* limit = limits[i]->CastToCLV();
    ends[i].vertex = limit ? limit->GetLimit() : nullptr;
    // An end with no intersection vertex keeps its point alone. Its null cell later makes imageOf
    // answer null, and the zone is then built without an image at that end.
    if (!ends[i].vertex) continue;
    if (!IsLive(ends[i].vertex->GetContainer())) KyrSubdBlockThrowInternalError();
    ends[i].side = ends[i].vertex->GetIsoDimContainer() == KyrSubdBooleanTrue ? 1 : -1;
    ends[i].cell = ends[i].vertex->GetClass();
    if (!ends[i].cell) KyrSubdBlockThrowInternalError();
  }
  const bool along = orientation == KyrSubdBooleanTrue;
  // With a reversed orientation the ends trade places: the source's end (index 1) supplies the
  // start of the copy and its start (index 0) supplies the end.
  const End& from = ends[along ? 0 : 1];
  const End& to = ends[along ? 1 : 0];

  // The image of one end on this edge: the cutting vertex (inside) or the intersection vertex
  // at the extremity (at a vertex) of the same model vertex, made when there is none.
  const auto imageOf = [&](const End& end,
                           KyrSubdBoundingVertex* extremity) -> KyrSubdIntersectionVertex* {
    if (!end.cell) return nullptr;
    KyrSubdArrayOccurenceP* candidates =
        end.side == -1 ? GetLowerDimContents() : extremity->GetIsoDimContents();
    KyrSubdIntersectionVertex* image = nullptr;
    for (int i = 0; candidates && i < candidates->GetCount(); ++i) {
      KyrSubdOccurence* candidate = (*candidates)[i];
      KyrSubdIntersectionVertex* inter =
          candidate ? candidate->CastToIntersectionVertex() : nullptr;
      if (!inter || inter->GetClass() != end.cell) continue;
      // One model vertex may have a single image in the searched list; a second match is an error,
      // so the loop runs to the end and does not stop at the first.
      if (image) KyrSubdBlockThrowInternalError();
      image = inter;
    }
    if (image) return image;
    if (!IsLive(end.vertex)) KyrSubdBlockThrowInternalError();
    if (end.side == -1) {
      KyrSubdOccurence* made = Report(end.vertex, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr,
                                      KyrSubdBooleanFalse);
      return made ? made->CastToIntersectionVertex() : nullptr;
    }
    return KyrSubdIntersectionVertex::LinkOnEdge(end.vertex, extremity);
  };
  KyrSubdIntersectionVertex* startImage = imageOf(from, start_);
  KyrSubdIntersectionVertex* endImage = imageOf(to, end_);

  auto* zone = new KyrSubdConfusedEdge;
  if (!zone) KyrSubdBlockThrowInternalError();
  zone->SetOriVsClass(zoneOri);
  const KyrSubdBoolean material = RetrieveOriVsMaterial();
  // Run once before the corners are tested and again after the new zone is linked, because the
  // zone adds limits to the same vertices. A zone whose two ends share one image has that image
  // reordered once.
  const auto reorder = [&] {
    for (KyrSubdIntersectionVertex* image :
         {startImage, endImage == startImage ? nullptr : endImage})
      if (image) image->ReorderConfusionLimits(material, 1);
  };
  reorder();
  if (!GetSupportCurve()) KyrSubdBlockThrowInternalError();
  // The new limits belong at corner 0 of the start image and corner 3 of the end image, the
  // corners ReplaceGeometry also uses. Both must be free; otherwise the zone, not linked to
  // anything yet, is discarded before the error is raised.
  if ((startImage && startImage->GetSetConfusionLimit(0)) ||
      (endImage && endImage->GetSetConfusionLimit(3))) {
    KyrSubdOccurence* dropped = zone;
    AddInGlobalGarbageCollectorOrDelete(dropped);
    KyrSubdBlockThrowInternalError();
  }
  zone->CreateLimitVertices(GetSupportCurve(), startImage, endImage, KyrSubdBooleanTrue);
  LinkIsoDimContent(zone, 0);
  reorder();
  // The limits take the source's points in swapped order for a reversed edge, so the copy rests on
  // the same points as the zone it came from.
  zone->GetStart()->SetSupportPoint(from.point);
  zone->GetEnd()->SetSupportPoint(to.point);
  // Attaching the copy to the zone's class makes it an occurrence of that class, which is what a
  // later call with `search` True compares.
  zoneClass->LinkOccurence(zone);
  return zone;
}

// ---- Extremities ------------------------------------------------------------------------------

void KyrSubdEdge::ReportBoundary(KyrSubdEdge* source, KyrSubdBoolean orientation,
                                 KyrSubdBoolean mode) {
  if (!IsLive(source) || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  if (!IsOrientation(orientation)) KyrSubdBlockThrowInternalError(kBadTriState);
  // A reversed source lends its end to this edge's start and its start to this edge's end.
  const bool along = orientation == KyrSubdBooleanTrue;
  start_->ReportFromVertex(along ? source->GetStart() : source->GetEnd(), mode);
  end_->ReportFromVertex(along ? source->GetEnd() : source->GetStart(), mode);
}

// Reports the cuttings of `source` onto this edge and onto its partner `confusedEdge_`, then links
// the two sets pairwise as twins.
void KyrSubdEdge::DoubleReport(KyrSubdEdge* source, KyrSubdBoolean orientation) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  // Leaves before the partner is looked at, so a source without cuttings needs no live partner.
  if (source->GetLowerDimContentsCount() == 0) return;
  KyrSubdEdge* partner = confusedEdge_;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError(kBrokenLink);
  ReportContents(source, orientation, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  // Here `q` is the partner against this edge. Multiplied by `orientation` it gives the partner
  // against the source: -1 and -1 make 1, so the partner then runs with the source.
  const KyrSubdBoolean q = Product(partner->GetOriVsClass(), GetOriVsClass());
  partner->ReportContents(source, Product(q, orientation), KyrSubdBooleanFalse,
                          KyrSubdBooleanFalse);
  // The cuttings of both edges are twins, index for index along q.
  if (!IsOrientation(q)) KyrSubdBlockThrowInternalError(kBadTriState);
  KyrSubdArrayOccurenceP* mine = GetLowerDimContents();
  KyrSubdArrayOccurenceP* its = partner->GetLowerDimContents();
  if (!mine || !its) KyrSubdBlockThrowInternalError();
  const int count = mine->GetCount();
  // The pairing goes over the whole lists, not just the vertices added above, so the two edges
  // must also have matched before this call.
  if (its->GetCount() != count) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* a = (*mine)[i];
    // With three cuttings and opposite edges, index 0 pairs with 2, 1 with 1 and 2 with 0.
    KyrSubdOccurence* b = (*its)[q == KyrSubdBooleanFalse ? count - 1 - i : i];
    KyrSubdVertex* va = a ? a->CastToIntersectionVertex() : nullptr;
    KyrSubdVertex* vb = b ? b->CastToIntersectionVertex() : nullptr;
    if (!va || !vb) KyrSubdBlockThrowInternalError();
    va->LinkTwin(vb);
  }
}

void KyrSubdEdge::DoubleReportBoundary(KyrSubdEdge* source, KyrSubdBoolean orientation) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  if (!IsLive(confusedEdge_) || !IsLive(start_) || !IsLive(end_))
    KyrSubdBlockThrowInternalError(kBrokenLink);
  if (!IsOrientation(orientation)) KyrSubdBlockThrowInternalError(kBadTriState);
  // Unlike in DoubleReport, `q` already includes `orientation`: it is the partner against the
  // source and is passed as the sense of the partner's reports.
  const KyrSubdBoolean q =
      Product(Product(confusedEdge_->GetOriVsClass(), GetOriVsClass()), orientation);
  if (!IsOrientation(q)) KyrSubdBlockThrowInternalError(kBadTriState);
  // Each end of the source is reported onto this edge and onto its partner; the two images of
  // one end are twins.
  const auto report = [source](KyrSubdEdge* edge, KyrSubdBoolean sense, bool ofStart) {
    // The source's start goes to the edge's start when the sense is True and to its end when it is
    // False; for the source's end it is the other way round.
    KyrSubdBoundingVertex* target = (sense == KyrSubdBooleanTrue) == ofStart ? edge->GetStart()
                                                                             : edge->GetEnd();
    return target->ReportFromVertex(ofStart ? source->GetStart() : source->GetEnd(),
                                    KyrSubdBooleanFalse);
  };
  KyrSubdIntersectionVertex* a = report(this, orientation, true);
  KyrSubdIntersectionVertex* b = report(this, orientation, false);
  KyrSubdIntersectionVertex* c = report(confusedEdge_, q, true);
  KyrSubdIntersectionVertex* d = report(confusedEdge_, q, false);
  const auto pair = [](KyrSubdIntersectionVertex* first, KyrSubdIntersectionVertex* second) {
    // Neither edge having an image is a normal outcome. An image on one side alone is an error,
    // since it could not be twinned.
    if (!first && !second) return;
    if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
    if (first->GetTwin()) KyrSubdBlockThrowInternalError();
    // The former twin of the second vertex is released first, otherwise it would still point at a
    // vertex that now belongs to another pair.
    if (KyrSubdVertex* former = second->GetTwin()) former->SetTwin(nullptr);
    first->LinkTwin(second);
  };
  pair(a, c);
  pair(b, d);
}

// ---- Journal ----------------------------------------------------------------------------------

void KyrSubdEdge::JournalReport(KyrVqCell* cell) {
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  // Journalling is optional: without session parameters or a journal nothing is recorded and no
  // error is raised.
  if (!journal) return;
  KyrSubdArrayOccurenceP parents;
  RetrieveParents(parents);
  if (parents.GetCount() == 0 || !IsLive(parents[0])) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject sources;
  for (int i = 0; i < parents.GetCount(); ++i) {
    KyrSubdOccurence* parent = parents[i];
    // Parents that are not to be logged are left out. If that leaves none, the creation is still
    // reported, with an empty source list.
    if (!parent || parent->MustBeLogged() != KyrSubdBooleanTrue) continue;
    KyrVqCell* parentClass = parent->GetClass();
    if (!parentClass) KyrSubdBlockThrowInternalError();
    sources.Append(parentClass->GetInterface());
  }
  journal->ReportCreation(sources, cell->GetInterface());
}

// Records where the model vertex of each extremity came from. The journal is mandatory here,
// unlike in JournalReport, and an extremity without a model vertex or an origin is an error.
void KyrSubdEdge::BuildJournalExtremities(KyrOrxJournalList* journal) {
  if (!journal) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* vertex : {start_, end_}) {
    KyrVqCell* model = vertex ? vertex->GetClass() : nullptr;
    KyrSubdOccurence* origin = model ? vertex->RetrieveJournalOrigin() : nullptr;
    if (!origin) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject sources;
    KyrVqCell* originModel = origin->GetClass();
    // An origin without a model cell leaves the list empty, and the vertex is reported as created
    // from nothing.
    if (originModel) sources.Append(originModel->GetInterface());
    journal->ReportCreation(sources, model->GetInterface());
    // An origin that was a vertex is gone: the created vertex stands for it.
    if (originModel && originModel->GetDimension() == 0) journal->ReportDeletion(sources);
  }
}

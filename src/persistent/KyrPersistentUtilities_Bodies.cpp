// The utilities' services on whole bodies and journals: fat-vertex cleaning, removal of faces,
// journals of extractions, faces around vertices and wire ends, and images of cells through
// their persistent cells.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
constexpr const char* kSource = "KyrPersistentUtilities";
// The item type that CreateOrxJournalFromExtract looks for when it gives creations their parents;
// items of other types stay as they are.
constexpr int kCreation = 21;

// Does not return, so callers use the pointers they have just checked with no else branch. They
// pass a fixed number instead of __LINE__, so the number reported stays the same when code above
// it moves.
[[noreturn]] void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError(kSource, line), kSource, line);
}

// Takes `body` out of its geometry factory.
void RemoveFromFactory(KyrBody* body) {
  // A null body, a body without an implementation and one that is in no container are all left
  // alone without a report, so failure paths can call this unconditionally.
  KyrOrxObject* impl = body ? body->GetImpl(1) : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

// Null in gives null out, so callers test only the result.
template <class Cell>
KyrVqCell* VqOf(Cell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

// The cells of dimension one higher that `cell` bounds in `body`, on every side.
KyrListPtrKyrCell BoundedBy(KyrCell* cell, KyrBody* body) {
  KyrListPtrKyrCell bounded;
  if (KyrVqCell* vq = VqOf(cell)) vq->SensitiveGetBoundedCellsOnSide(2, body, bounded);
  return bounded;
}

// Keeps the order in which cells are first met and drops nulls. Locate gives 0 for a cell that is
// not in the list.
void AppendOnce(KyrListPtrKyrCell& to, const KyrListPtrKyrCell& from) {
  for (KyrCell* cell : from)
    if (cell && !to.Locate(cell)) to.Append(cell);
}
}  // namespace

// True when at least one edge ends at a listed vertex. `inner` becomes true when a listed vertex
// is met a second time: for edges A-B and B-C, listing B sets it, while listing A gives true and
// leaves it alone. A closed edge meets its single vertex twice and sets it as well. `inner` is
// never set to false here, so the caller must initialise it.
bool KyrPersistentUtilities::PseudoWireContainsVertices(const KyrListPtrKyrCell& edges,
                                                        const KyrListPtrKyrVertex& vertices,
                                                        bool& inner,
                                                        const KyrRawCollint* orientations) {
  bool contains = false;
  KyrListPtrKyrVertex met;
  // Positions start at 1, and `orientations` runs parallel to `edges`. A cell that is no edge is
  // skipped but still uses up its position, which keeps the two lists in step.
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges[i]);
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    if (orientations && i <= orientations->Size() && (*orientations)[i] == -1)
      std::swap(ends[0], ends[1]);
    for (KyrVertex* end : ends) {
      if (!end || !vertices.Locate(end)) continue;
      contains = true;
      if (met.Locate(end))
        inner = true;
      else
        met.Append(end);
    }
  }
  return contains;
}

// A full copy of `body` in which each vertex of `vertices` gets a macro point of the ends of its
// edges. A platform error on the way removes the copy and gives null.
KyrBody* KyrPersistentUtilities::CleanFatVertices(KyrBody* body,
                                                  const KyrListPtrKyrVertex& vertices,
                                                  KyrOrxJournalList* journal) {
  if (!body || KyrOrxTopologyImpl::IsOrxPolyhedral(body) || !factory_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // All vertices are checked and touched before the new body exists, so a vertex without an
  // implementation can end the call with nothing to undo.
  for (KyrVertex* vertex : vertices) {
    KyrVqCell* vq = VqOf(vertex);
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    vq->Touch(body);
  }
  KyrBody* made = factory_->CreateBody(1, "KyrPersistentUtilities", "CleanFatVertices");
  if (!made) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Declared outside the try block so that both handlers can release it; it is still null if the
  // failure came before its creation.
  KyrSmartBodyDuplicator* duplicator = nullptr;
  try {
    KyrTopData data(configuration_, journal);
    duplicator = made->CreateSmartDuplicator(body, data);
    if (!duplicator) {
      KyrOrxnull(__FILE__, __LINE__);
      RemoveFromFactory(made);
      return nullptr;
    }
    duplicator->SetFullDuplication(1);
    duplicator->Run();
    // Images can be asked for only after Run. A vertex with no image in the copy gives null from
    // the cast and is passed over. The input vertices keep their own points, because only the
    // images are cleaned.
    for (KyrVertex* vertex : vertices)
      if (auto* image = dynamic_cast<KyrVertex*>(duplicator->GetDuplicatedCell(vertex)))
        CleanFatVertex(factory_, image, made);
  } catch (KyrError& error) {
    if (duplicator) duplicator->Release();
    // A not-yet-built error goes on to the caller and is not turned into a null result; other
    // platform errors end here, which is why they are flushed.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    RemoveFromFactory(made);
    Trace("#t : Error in CleanFatVertices(...)", nullptr, 0);
    return nullptr;
  } catch (...) {
    if (duplicator) duplicator->Release();
    throw;
  }
  duplicator->Release();
  // The new body is completed last, once the macro points are in place and the duplicator has been
  // released.
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(made))
    vq->Completed(0, nullptr, nullptr);
  return made;
}

// The vertex's point becomes a macro point of the points that carry it on each edge at it in
// `body`.
void KyrPersistentUtilities::CleanFatVertex(KyrGeoFactory* factory, KyrVertex* vertex,
                                            KyrBody* body) {
  if (!factory || !vertex || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The edges around the vertex: those it bounds in the body, not every edge of the body.
  KyrListPtrKyrCell edges = BoundedBy(vertex, body);
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  if (!macro) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (KyrCell* cell : edges) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (!edge) continue;
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // An edge can be bounded by the vertex without having it as an extremity; such an edge has no
    // end point to offer.
    if (start != vertex && end != vertex) continue;
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    // Two separate tests, not an else: a closed edge starts and ends at the vertex and must give
    // both its points.
    if (start == vertex && startPoint) macro->AddPoint(startPoint);
    if (end == vertex && endPoint) macro->AddPoint(endPoint);
  }
  vertex->SetPoint(macro);
}

// Builds a new body from the faces of `body` that are not in `cells`. With nothing to remove it
// returns null without a report, so null does not by itself mean failure.
KyrBody* KyrPersistentUtilities::RemoveFaces(KyrBody* body, const KyrListPtrKyrCell& cells,
                                             bool ignoreOrientations) {
  if (cells.Size() == 0) return nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrDomain domains;
  body->GetAllDomains(2, 3, domains);
  KyrListPtrKyrCell kept;
  KyrRawCollint orientations;
  for (KyrDomain* domain : domains) {
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      // A single unusable domain abandons the whole operation, since a body built from the other
      // domains would silently lack faces.
      return nullptr;
    }
    KyrListPtrKyrCell faces;
    vq->GetAllCells(faces, 2);
    for (KyrCell* face : faces) {
      if (!face || cells.Locate(face)) continue;
      short orientation = 0;
      vq->GetCellOrientation(face, orientation, body);
      // `kept` and `orientations` grow together: position i of one describes position i of the
      // other.
      kept.Append(face);
      orientations.Append(orientation);
    }
  }
  KyrBody* made = CreateBodyFromCellPack(kept, ignoreOrientations ? nullptr : &orientations);
  if (!made) KyrOrxnull(__FILE__, __LINE__);
  return made;
}

// Writes the difference between the cells of the inputs and those of the result. With inputs
// holding A and B and a result holding B and C, A is reported deleted, C is reported created, and
// B gets no item.
void KyrPersistentUtilities::CreateMinimalValidJournal(const KyrListPtrKyrPersistentBody& inputs,
                                                       KyrBody* result,
                                                       KyrPersistentCellInfra* infra,
                                                       KyrOrxJournalList& journal) {
  if (!result || !infra) Fail(1119);
  const KyrAutoBaseThreadContext& context = infra->GetThreadContext();
  KyrCellHashTable inputCells;
  for (KyrPersistentBody* input : inputs) {
    if (!input) Fail(1134);
    if (const KyrCellHashTable* expected = input->GetExpectedCellsForReporting_NoDeleteHashTable(context))
      for (int i = 0; i < expected->Size(); ++i)
        if (KyrCell* cell = expected->Get(i)) inputCells.Insert(cell);
  }
  // The call fills this pointer with a table that this method must delete, which it does after the
  // last lookup.
  KyrCellHashTable* resultCells = nullptr;
  KyrVqTools::GetExpectedCellsForReporting(result, resultCells, 0);
  if (!resultCells) Fail(1140);
  for (int i = 0; i < inputCells.Size(); ++i) {
    KyrCell* cell = inputCells.Get(i);
    if (resultCells->Locate(cell)) continue;
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(cell);
    journal.ReportDeletion(deleted);
  }
  for (int i = 0; i < resultCells->Size(); ++i) {
    KyrCell* cell = resultCells->Get(i);
    if (inputCells.Locate(cell)) continue;
    // The empty list means a creation from nothing; CreateOrxJournalFromExtract later fills in
    // parents for edges and vertices where it finds some.
    journal.ReportCreation(KyrListPtrKyrIOrxObject(), cell);
  }
  delete resultCells;
  journal.Tass();
}

// Starts from the minimal journal, then gives created edges and vertices their parents among the
// input cells that were not extracted. The caller owns the returned journal; null means that there
// were no inputs or nothing was extracted.
KyrOrxJournalList* KyrPersistentUtilities::CreateOrxJournalFromExtract(
    const KyrListPtrKyrPersistentBody& inputs, KyrCellHashTable& extracted, KyrBody* result,
    KyrPersistentCellInfra* infra) {
  if (!configuration_) Fail(459);
  if (extracted.Size() == 0 || inputs.Size() == 0) return nullptr;
  if (!infra) Fail(469);
  const KyrAutoBaseThreadContext& context = infra->GetThreadContext();
  auto* journal = new KyrOrxJournalList(configuration_);
  CreateMinimalValidJournal(inputs, result, infra, *journal);
  journal->Tass();
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) Fail(480);
    // Only creations of exactly one cell are completed. A created face passes this test but
    // matches neither branch below, so it remains a creation from nothing.
    if (item->GetType() != kCreation || item->GetLastObjs().Size() != 1) continue;
    auto* cell = dynamic_cast<KyrCell*>(item->GetLastObjs()[1]);
    if (!cell) Fail(490);
    KyrListPtrKyrIOrxObject parents;
    // An edge descends from the faces it bounds in the input, less the extracted ones. If it lies
    // between an extracted face F and a remaining face G, its only parent is G.
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
      for (KyrPersistentBody* input : inputs) {
        KyrListPtrKyrFace faces;
        if (input) input->GetBnddFaces(context, edge, faces);
        if (faces.Size() == 0) continue;
        for (KyrFace* face : faces)
          if (!extracted.Locate(face)) parents.Append(face);
        // The first input in which the edge bounds a face settles the matter, even if all those
        // faces were extracted and no parent results.
        break;
      }
    } else if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) {
      // A vertex descends from the edges it bounds, not from faces. The input's body must contain
      // the vertex before its bounded cells are asked for, and the first input that yields edges
      // ends the search.
      for (KyrPersistentBody* input : inputs) {
        KyrBody* body = input ? infra->GetBodyFromPersistentBody(input) : nullptr;
        KyrVqCell* vq = VqOf(vertex);
        if (!body || !vq || !vq->IsInside(body, nullptr, 1)) continue;
        KyrListPtrKyrFace faces;
        KyrListPtrKyrEdge edges;
        KyrRawCollint sides;
        input->GetBnddCells(context, vertex, faces, edges, sides);
        if (edges.Size() == 0) continue;
        for (KyrEdge* bounded : edges)
          if (!extracted.Locate(bounded)) parents.Append(bounded);
        break;
      }
    }
    // The creation from nothing takes the parents (a second creation item of the cell would
    // give it two creation orders).
    if (parents.Size() > 0) item->SetFirstObjs(parents);
  }
  // Run again because the items' parents have changed since the previous call.
  journal->Tass();
  return journal;
}

// Climbs from the vertex to its edges and from each edge to its faces. At a cube's corner, three
// edges with two faces each give six visits but three faces, because AppendOnce drops the repeats.
void KyrPersistentUtilities::GetAdjacentFaces(KyrSoftwareConfiguration*, KyrVertex* vertex,
                                              KyrBody* body, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  if (!vertex || !body) return;
  KyrListPtrKyrCell around;
  try {
    for (KyrCell* edge : BoundedBy(vertex, body)) AppendOnce(around, BoundedBy(edge, body));
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // After a flushed error the method carries on, so `faces` holds whatever was gathered before
    // it and may be incomplete.
    error.Flush();
  }
  for (KyrCell* cell : around)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Append(face);
}

// Compares each face of one list with each of the other.
void KyrPersistentUtilities::GetCommonBoundingEdges(const KyrListPtrKyrFace& first,
                                                    const KyrListPtrKyrFace& second,
                                                    KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  KyrListPtrKyrEdge all;
  for (KyrFace* a : first) {
    KyrVqCell* vq = VqOf(a);
    if (!vq) continue;
    for (KyrFace* b : second) {
      if (!b) continue;
      KyrListPtrKyrCell common;
      vq->GetCommonBorderCells(b, 1, common, -1);
      for (KyrCell* cell : common)
        if (auto* edge = dynamic_cast<KyrEdge*>(cell)) all.Append(edge);
    }
  }
  // Two face pairs can share an edge, so repeats are dropped here, in order of first meeting.
  for (KyrEdge* edge : all)
    if (!edges.Locate(edge)) edges.Append(edge);
}

// At each end of the wire, gives the faces around the end vertex that the end edge does not bound.
// For a wire of one cube edge, each end vertex has three faces, two of them bounded by the edge,
// so the third is the limiting one. When the extremities cannot be found, it returns false and
// leaves `faces` untouched.
bool KyrPersistentUtilities::GetLimitingFaces(KyrSoftwareConfiguration* configuration,
                                              const KyrListPtrKyrCell& edges, KyrBody* body,
                                              KyrListPtrKyrFace faces[2]) {
  KyrVertex* ends[2] = {nullptr, nullptr};
  KyrCell* endEdges[2] = {nullptr, nullptr};
  if (!FindPseudoWireExtremities(edges, ends[0], ends[1], nullptr, &endEdges[0], &endEdges[1]))
    return false;
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrCell bounded;
    if (endEdges[i]) bounded = BoundedBy(endEdges[i], body);
    faces[i].RemoveAll();
    KyrListPtrKyrFace adjacent;
    // A closed wire counts as success with null ends. GetAdjacentFaces then gives an empty list,
    // so both results are empty and the method still returns true.
    GetAdjacentFaces(configuration, ends[i], body, adjacent);
    for (KyrFace* face : adjacent)
      if (!bounded.Locate(face) && !faces[i].Locate(face)) faces[i].Append(face);
  }
  return true;
}

// Goes from the edge to its persistent edges in `source`, then to the edges that represent those
// in `target`. One edge may have several images or none. They are added to `out`, which is not
// cleared, so calls for several cells can accumulate. A cell that is not an edge throws.
void KyrPersistentUtilities::GetImageEdgesThroughPersistentEdges(KyrCell* cell,
                                                                 KyrPersistentBody* source,
                                                                 KyrPersistentCellInfra* infra,
                                                                 KyrPersistentBody* target,
                                                                 KyrListPtrKyrCell& out) {
  auto* edge = dynamic_cast<KyrEdge*>(cell);
  if (!edge || !source || !target || !infra) Fail(1188);
  KyrListPtrKyrEdge cells;
  cells.Append(edge);
  KyrListPtrKyrPersistentEdge persistent;
  infra->GetListOfPersistentEdgesInContainer(cells, persistent, source);
  KyrListPtrKyrEdge images;
  infra->GetListOfPersistentEdgesRepresentation(target, persistent, images, nullptr);
  for (KyrEdge* image : images) out.Append(image);
}

// The same route as for edges, by way of persistent faces; a cell that is not a face throws, and
// `out` is extended.
void KyrPersistentUtilities::GetImageFacesThroughPersistentFaces(KyrCell* cell,
                                                                 KyrPersistentBody* source,
                                                                 KyrPersistentCellInfra* infra,
                                                                 KyrPersistentBody* target,
                                                                 KyrListPtrKyrCell& out) {
  auto* face = dynamic_cast<KyrFace*>(cell);
  if (!face || !source || !target || !infra) Fail(1176);
  KyrListPtrKyrFace cells;
  cells.Append(face);
  KyrListPtrKyrPersistentFace persistent;
  infra->GetListOfPersistentFacesInContainer(cells, persistent, source);
  KyrListPtrKyrFace images;
  infra->GetListOfPersistentFacesRepresentation(target, persistent, images);
  for (KyrFace* image : images) out.Append(image);
}

// The same route by way of persistent vertices, again adding to `out` and throwing for a cell of
// another kind.
void KyrPersistentUtilities::GetImageVertexsThroughPersistentVertexs(KyrCell* cell,
                                                                     KyrPersistentBody* source,
                                                                     KyrPersistentCellInfra* infra,
                                                                     KyrPersistentBody* target,
                                                                     KyrListPtrKyrCell& out) {
  auto* vertex = dynamic_cast<KyrVertex*>(cell);
  if (!vertex || !source || !target || !infra) Fail(1200);
  KyrListPtrKyrVertex cells;
  cells.Append(vertex);
  KyrListPtrKyrPersistentVertex persistent;
  infra->GetListOfPersistentVerticesInContainer(cells, persistent, source);
  KyrListPtrKyrVertex images;
  infra->GetListOfPersistentVerticesRepresentation(target, persistent, images);
  for (KyrVertex* image : images) out.Append(image);
}

// Without a vertex or a point, `point` keeps the value the caller gave it; the problem is reported
// but not returned.
void KyrPersistentUtilities::GetVertexMathPoint(KyrVertex* vertex, KyrMathPoint& point) {
  KyrPoint* geometric = vertex ? vertex->GetPoint() : nullptr;
  if (!geometric) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  point = geometric->GetMathPoint();
}

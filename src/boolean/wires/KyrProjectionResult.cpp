// The solutions of a projection of an edge onto a face, kept as records after the projection
// operator is gone (so that they can be cached per pair of face and edge), and turned into the
// engine's intersection edges and intersection vertices with their projection data.

#include "KyrProjectionResult.h"

#include <utility>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"
#include "KyrMathStream.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionCrvSur.h"
#include "KyrSimCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConnectIVertexOnIE.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrCrvLimits.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"

namespace {

// Lets go of `object`, held by the record: an owned object that nobody else uses is first
// removed from its container.
void LetGo(KyrOrxObject*& object, bool owned) {
  if (!object) return;
  // A use count of 1 or less means the record's own reference is the last one. The removal comes
  // before Release, because the object may no longer exist afterwards. An object already being
  // removed is not removed a second time.
  if (owned && object->GetUseCount() <= 1 && !object->IsBeingRemoved())
    if (KyrOrxContainer* container = object->GetContainer()) container->Remove(object);
  object->Release();
  object = nullptr;
}

// The level of "Orx_Versionning_Projection_Infinite" of the running session's configuration; 0
// without a session or a configuration.
int InfiniteLevel() {
  // The parameters are asked for only inside a session. A missing session, missing parameters or a
  // missing configuration all end in level 0 instead of a failure.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_Infinite") : 0;
}

}  // namespace

KyrProjectionResult::KyrProjectionResult() = default;

KyrProjectionResult::~KyrProjectionResult() { Clear(); }

// Drops what the record holds. The mapping is the record's own copy and is deleted; the point and
// the curve each give back one reference, and the single flag ownsGeometry_ decides for both
// whether they may also leave their container. LetGo resets only the local pointer passed to it,
// so each member is set to null separately. The occurrence is just forgotten, since no reference
// was taken on it.
void KyrProjectionResult::Clear() {
  delete mapping_;
  mapping_ = nullptr;
  KyrOrxObject* point = point_;
  LetGo(point, ownsGeometry_ != 0);
  point_ = nullptr;
  KyrOrxObject* curve = curve_;
  LetGo(curve, ownsGeometry_ != 0);
  curve_ = nullptr;
  occurrence_ = nullptr;
}

// Reads the fields in the order WriteToStream puts them: kind, first index, second index,
// distance. The two methods must change together. Curve, point, mapping and limits are not in the
// stream and have to be supplied before an occurrence can be created. The caller owns the returned
// record.
KyrProjectionResult* KyrProjectionResult::ReadFromStream(KyrMathStream& stream) {
  auto* result = new KyrProjectionResult();
  result->orientation_ = 0;
  try {
    bool kind = false;
    int32_t first = -1;
    int32_t second = -1;
    double distance = -1.0;
    stream.ReadBoolean(kind, "");
    stream.ReadLong(first, "");
    stream.ReadLong(second, "");
    stream.ReadDouble(distance, "");
    result->kind_ = kind ? 1 : 0;
    result->firstIndex_ = first;
    result->secondIndex_ = second;
    result->distance_ = distance;
  } catch (...) {
    // A stream that fails halfway leaves no half-read record behind; the exception goes on to the
    // caller unchanged.
    delete result;
    throw;
  }
  return result;
}

void KyrProjectionResult::WriteToStream(KyrMathStream& stream) const {
  stream.WriteBoolean(kind_ != 0, "");
  stream.WriteLong(firstIndex_, "");
  stream.WriteLong(secondIndex_, "");
  stream.WriteDouble(distance_, "");
}

void KyrProjectionResult::AttachCurve(KyrCurve* curve) {
  // The new reference is taken before the old one is given back, so attaching the curve already
  // held cannot drop its count to zero in between.
  if (curve) curve->AddRef();
  KyrOrxObject* held = curve_;
  // Passing false means that the former curve is only released, never taken out of its container,
  // whatever ownsGeometry_ says.
  LetGo(held, false);
  curve_ = curve;
}

// Unlike AttachCurve, this makes the record the owner, so a later SetCurve or Clear may remove the
// curve from its container once nobody else uses it. Setting the curve already held takes no
// second reference and only turns ownership on.
void KyrProjectionResult::SetCurve(KyrCurve* curve) {
  if (curve != curve_) {
    KyrOrxObject* held = curve_;
    LetGo(held, ownsGeometry_ != 0);
    curve_ = curve;
    if (curve) curve->AddRef();
  }
  ownsGeometry_ = 1;
}

void KyrProjectionResult::AttachPoint(KyrPoint* point) {
  if (point) point->AddRef();
  KyrOrxObject* held = point_;
  LetGo(held, false);
  point_ = point;
}

// The counterpart of SetCurve for the point. It sets the same ownsGeometry_ flag, which therefore
// covers curve and point together.
void KyrProjectionResult::SetPoint(KyrPoint* point) {
  if (point != point_) {
    KyrOrxObject* held = point_;
    LetGo(held, ownsGeometry_ != 0);
    point_ = point;
    if (point) point->AddRef();
  }
  ownsGeometry_ = 1;
}

// The record keeps a copy, so the caller's mapping may disappear with the projection operator. The
// old copy is deleted first, hence the argument must not be the record's own mapping. Null simply
// clears it.
void KyrProjectionResult::SetMapping(const KyrMapX* mapping) {
  delete mapping_;
  mapping_ = mapping ? new KyrMapX(*mapping) : nullptr;
}

KyrSubdOccurence* KyrProjectionResult::CreateOccurrence(KyrGeoFactory* factory,
                                                        KyrSubdBoundingFace* face,
                                                        KyrSubdBoundingEdge* edge,
                                                        const KyrMathDirection* direction,
                                                        KyrOrxJournalList* journal) {
  if (!factory || !KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(face)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The curve road needs both kind 0 and a curve. Any other record falls through to its point, if
  // it has one, and a record with neither gives null without a report.
  if (kind_ == 0 && curve_) return CreateEdgeOccurrence(factory, face, edge, direction, journal);
  if (point_) return CreateVertexOccurrence(edge, direction);
  return nullptr;
}

// A curve result: an intersection edge on the curve between its ends, on an edge curve that
// stands for the curve alone, with the projection datum of the edge through the mapping. The
// model edges of this platform carry no infinite mark, so the ends are the curve's own.
KyrSubdOccurence* KyrProjectionResult::CreateEdgeOccurrence(KyrGeoFactory* factory,
                                                            KyrSubdBoundingFace* face,
                                                            KyrSubdBoundingEdge* edge,
                                                            const KyrMathDirection* direction,
                                                            KyrOrxJournalList* journal) {
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!mapping_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The ends of the solution curve: the map carries there the ends of the edge's part.
  const bool backwards = orientation_ == -1;
  // Only an orientation of exactly -1 exchanges the two limits, so that p1 comes from the high
  // one; 0, as ReadFromStream leaves it, counts as forwards.
  KyrCrvParam p1(mapping_->Apply((backwards ? limits_.GetHigh() : limits_.GetLow()).GetParam()));
  KyrCrvParam p2(mapping_->Apply((backwards ? limits_.GetLow() : limits_.GetHigh()).GetParam()));
  // An infinite edge that runs past half the model's size on a side projects, on that side, to
  // the end of the solution curve itself; its image is infinite when the face is.
  bool infinite = false;
  if (InfiniteLevel() >= KyrOrxVersionLevel_Projection_Infinite && model->GetInfinite()) {
    KyrVqCell* faceModel = face->GetClass();
    if (!faceModel) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrCrvLimits edgeLimits;
    edge->GetCurveAndLimits(&edgeLimits);
    const double half = factory->GetModelSize() / 2;
    // Bit 1 says that the low end lies within half the model size, bit 2 that the high end does.
    // With a model size of 1000, an edge from -800 to 300 gives 0 + 2 = 2: p1 moves to the low end
    // of the solution curve and p2 stays as mapped. Code 0 replaces both ends, and code 3 changes
    // nothing.
    const int code = (edgeLimits.GetLow().GetParam() >= -half ? 1 : 0) +
                     (edgeLimits.GetHigh().GetParam() <= half ? 2 : 0);
    if (code < 3) {
      infinite = faceModel->GetInfinite() != 0;
      KyrCrvLimits own;
      curve_->GetLimits(own);
      if (code != 1) p1 = own.GetLow();
      if (code != 2) p2 = own.GetHigh();
    }
  }
  KyrGeoFactoryProtected protectedFactory(factory);
  // Each step is tried only if the one before gave an object, so a null from any of them arrives
  // at the single test below. Both points are built on this edge curve, which must therefore exist
  // first.
  KyrSimCurve* simple = protectedFactory.CreateSimCurve(curve_);
  KyrPointOnEdgeCurve* start = simple ? factory->CreatePointOnEdgeCurve(curve_, p1, simple) : nullptr;
  KyrPointOnEdgeCurve* end = simple ? factory->CreatePointOnEdgeCurve(curve_, p2, simple) : nullptr;
  KyrSubdIntersectionEdge* made =
      start && end ? KyrSubdCoupling::CreateIntersectionEdge(curve_, simple, start, end) : nullptr;
  if (!KyrSubdOccurence::IsLive(made) || !made->GetVqEdge()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (infinite) made->GetVqEdge()->SetInfinite(1);
  // The junction mark of the source edge is carried over to both the engine edge and its model
  // edge, so that the two agree.
  if (model->GetJunctionStatus() == 1) {
    made->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    made->GetVqEdge()->SetIsCouplingMergedCurve();
  }
  // The cast yields null when the solution curve is not a KyrPCurve, so the datum is then created
  // without one.
  KyrSubdConfusedEdge* datum = edge->CreateProjectionDataViaMapping(
      made, dynamic_cast<KyrPCurve*>(curve_), simple, start, end, mapping_, direction,
      orientation_);
  if (!KyrSubdOccurence::IsLive(datum)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  datum->SetDistance(distance_);
  if (infinite && datum->GetVqEdge()) datum->GetVqEdge()->SetInfinite(1);
  // The item names the source edge, then the face if it has a model, as parents of the new edge.
  // Only curve results are journalled here; the vertex road receives no journal.
  if (journal) {
    KyrVqCell* faceModel = face->GetClass();
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(model->GetInterface());
    if (faceModel) inputs.Append(faceModel->GetInterface());
    outputs.Append(made->GetVqEdge()->GetInterface());
    journal->Report(KyrOrxJournal::Creation, inputs, outputs);
  }
  // Set only once the datum exists; the earlier null returns leave occurrence_ as it was.
  occurrence_ = made;
  return made;
}

// A point result: an intersection vertex on the point with the degenerate datum of the part of
// the edge that collapses onto it.
KyrSubdOccurence* KyrProjectionResult::CreateVertexOccurrence(KyrSubdBoundingEdge* edge,
                                                              const KyrMathDirection* direction) {
  KyrSubdIntersectionVertex* vertex = KyrSubdCoupling::CreateIntersectionVertex(point_);
  if (!KyrSubdOccurence::IsLive(vertex)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The call takes a pointer to the limits; handing it a copy keeps the record's own limits
  // unchanged, which matters when the record is used again.
  KyrCrvLimits limits = limits_;
  KyrSubdConfusedEdge* datum =
      edge->CreateDegenerateProjectionResultData(vertex, direction, &limits);
  // A dead datum is an internal error here, whereas the edge road reports it and returns null.
  if (!KyrSubdOccurence::IsLive(datum)) KyrSubdBlockThrowInternalError();
  datum->SetDistance(distance_);
  occurrence_ = vertex;
  return vertex;
}

// Turns the operator's solutions into records, all curves first and then all points. Records are
// appended while the arrays are sized for this projection alone, so the list handed in has to be
// fresh, as in KyrProjectionResultListCreate.
void KyrProjectionResultListFill(KyrProjectionResultList* list, KyrProjectionCrvSur* projection) {
  if (!list || !projection) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int curves = projection->GetNumberOfCurves();
  const int points = projection->GetNumberOfPoints();
  const int total = curves + points;
  list->invalid = 0;
  if (total > 0) {
    list->occurrences.assign(total, nullptr);
    list->firstIndices.assign(total, -1);
    list->secondIndices.assign(total, -1);
    list->results.reserve(total);
  }
  auto fillCommon = [&](KyrProjectionResult* record, uint8_t kind) {
    // The list takes the record before anything else is done with it, so that a later exception
    // lets KyrProjectionResultListReset delete it too.
    list->results.push_back(record);
    record->SetKind(kind);
    record->SetDistance(projection->GetDistance());
    int first = -1;
    int second = -1;
    projection->GetVertexIndices(first, second);
    record->SetFirstIndex(first);
    record->SetSecondIndex(second);
    // The accepted indices run from 0 to 2 * total - 1: two curves and one point give total 3 and
    // the range 0 to 5. One index outside it, such as the initial -1, marks the whole list
    // invalid, and KyrProjectionResultScan then makes no connections.
    const int last = 2 * total - 1;
    if (first < 0 || first > last || second < 0 || second > last) list->invalid = 1;
  };
  projection->BeginningCurve();
  while (projection->NextCurve()) {
    auto* record = new KyrProjectionResult();
    fillCommon(record, 0);
    KyrCurve* curve = projection->GetPCurve();
    const KyrMapX* mapping = projection->GetMapping();
    if (!curve || !mapping) {
      KyrOrxnull(__FILE__, __LINE__);
      // The record is already in the list and stays there without geometry; CreateOccurrence later
      // returns null for it.
      continue;
    }
    record->SetCurve(curve);
    record->SetMapping(mapping);
    KyrCrvParam first;
    KyrCrvParam second;
    projection->GetParams(first, second);
    // Parameters running from 5 to 2 give -1; from 2 to 5, or equal ones, give 1.
    record->SetOrientation(first.GetParam() > second.GetParam() ? -1 : 1);
    // The part of the edge the curve comes from, in the operator's order.
    record->SetLimits(KyrCrvLimits(first, second));
  }
  projection->BeginningPoint();
  while (projection->NextPoint()) {
    auto* record = new KyrProjectionResult();
    fillCommon(record, 1);
    KyrPoint* point = projection->GetPoint();
    if (!point) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // The operator's new point is the record's: the record's reference replaces the factory's.
    record->SetPoint(point);
    record->SetLimits(projection->GetLimits());
  }
}

KyrProjectionResultList* KyrProjectionResultListCreate(KyrProjectionCrvSur* projection) {
  if (!projection) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* list = new KyrProjectionResultList();
  try {
    KyrProjectionResultListFill(list, projection);
  } catch (KyrError& error) {
    // The records made so far are deleted with the list before the error goes on, so the caller
    // receives either a complete list or an exception.
    KyrProjectionResultListReset(list);
    error.SetSource(__FILE__, __LINE__);
    throw;
  } catch (...) {
    KyrProjectionResultListReset(list);
    throw;
  }
  return list;
}

// Builds a new list exactly as KyrProjectionResultListCreate does, including null for a null
// projection; no existing list is touched.
KyrProjectionResultList* KyrProjectionResultListClean(KyrProjectionCrvSur* projection) {
  return KyrProjectionResultListCreate(projection);
}

// Brings the three work arrays to the number of records and wipes their former contents; the
// records themselves stay.
void KyrProjectionResultListInitArrays(KyrProjectionResultList* list, int16_t invalid) {
  if (!list) return;
  list->invalid = invalid;
  const int count = list->GetCount();
  list->occurrences.assign(count, nullptr);
  list->firstIndices.assign(count, -1);
  list->secondIndices.assign(count, -1);
}

// Deletes the records, which the list owns through plain pointers, and then the list. The caller's
// pointer becomes null, so a second call does nothing.
void KyrProjectionResultListReset(KyrProjectionResultList*& list) {
  if (!list) return;
  try {
    for (int i = list->GetCount() - 1; i >= 0; --i) delete list->results[i];
  } catch (...) {
  }
  delete list;
  list = nullptr;
}

void KyrProjectionResultScan(KyrProjectionResultList* list, KyrGeoFactory* factory,
                             KyrSubdBoundingFace* face, KyrSubdBoundingEdge* edge,
                             const KyrMathDirection* direction, KyrSubdArrayOccurenceP* results,
                             KyrOrxJournalList* journal) {
  if (!results) KyrSubdBlockThrowInternalError();
  if (!list) return;
  const bool valid = list->invalid == 0;
  const int count = list->GetCount();
  // The arrays may be shorter than the records; they are resized before slots are written by index
  // below. The invalid mark is passed back in so that it survives.
  if (valid && static_cast<int>(list->occurrences.size()) < count)
    KyrProjectionResultListInitArrays(list, list->invalid);
  int handled = 0;
  for (int i = 0; i < count; ++i) {
    KyrProjectionResult* record = list->results[i];
    if (!record) continue;
    KyrSubdOccurence* made = record->CreateOccurrence(factory, face, edge, direction, journal);
    if (!made) KyrOrxnull(__FILE__, __LINE__);
    // Slots are counted by `handled`, not by `i`, so null records leave no gap: with the second of
    // three records null, the first and third fill slots 0 and 1. A record whose creation failed
    // still takes a slot, holding null, and is added to `results` too.
    if (valid) {
      list->occurrences[handled] = made;
      list->firstIndices[handled] = record->GetFirstIndex();
      list->secondIndices[handled] = record->GetSecondIndex();
    }
    results->Add(made);
    ++handled;
  }
  // A single occurrence has no other to be connected with, and the indices of an invalid list
  // cannot be relied on.
  if (handled > 1 && valid)
    KyrSubdConnectIVertexOnIE(handled, list->occurrences.data(), list->firstIndices.data(),
                              list->secondIndices.data());
}

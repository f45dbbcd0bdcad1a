// Touch-down of a bounding edge on candidate faces: the faces are ranked by the distance of the
// edge's end points to them, then laid on one after the other. The newer road groups faces
// until the projection data made since the last kept group cover the edge, keeps the best group
// and undoes the others; the older road keeps every face's results until the edge is covered.
// Also the faces proposed to the next edge of a chain, and the clean-up of projection data.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtSur.h"
#include "KyrMathBox.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrSubdVertex.h"
#include "KyrSurface.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

using Occurrences = std::vector<KyrSubdOccurence*>;

// The level of "Posage_SortTouchDownData": its per-name override, else the constant.
int SortTouchDownDataLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int read = Get_BOO_Versionning_OrxLevel("Posage_SortTouchDownData");
    return read == -2 ? KyrOrxVersionLevel_Posage_SortTouchDownData : read;
  });
}

int CompareRecords(const void* a, const void* b) {
  const KyrSubdTouchDownData* r = *static_cast<KyrSubdTouchDownData* const*>(a);
  const KyrSubdTouchDownData* s = *static_cast<KyrSubdTouchDownData* const*>(b);
  if (!r || !s) KyrSubdBlockThrowInternalError();
  if (r->GetDistance() < s->GetDistance()) return -1;
  if (r->GetDistance() > s->GetDistance()) return 1;
  if (r->GetIndex() < s->GetIndex()) return -1;
  if (r->GetIndex() > s->GetIndex()) return 1;
  return 0;
}

// The smallest distance of the solutions of `inclusion` run at `point`, at most 1.0.
double DistanceOf(KyrInclusionPtSur* inclusion, const KyrMathPoint& point, bool setPoint) {
  if (setPoint) inclusion->SetPoint(point);
  inclusion->Run();
  double distance = 1.0;
  inclusion->Beginning();
  while (inclusion->Next()) distance = std::min(distance, inclusion->GetDistance());
  return distance;
}

bool HeldBy(const std::vector<Occurrences>& lists, KyrSubdOccurence* occurrence) {
  for (const Occurrences& list : lists)
    if (std::find(list.begin(), list.end(), occurrence) != list.end()) return true;
  return false;
}

// The entries of `contents` that no list of `held` holds, in order.
Occurrences Unheld(KyrSubdArrayOccurenceP* contents, const std::vector<Occurrences>& held) {
  Occurrences left;
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*contents)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!HeldBy(held, occurrence)) left.push_back(occurrence);
  }
  return left;
}

// The 3D box of an engine box: computed from the limits of a box in parameters.
KyrSubdBoundingBoxXYZ* XyzOf(KyrSubdBoundingBox* box) {
  if (!box) return nullptr;
  KyrSubdBoundingBoxUV* uv = box->CastToBoxUV();
  return uv ? uv->ComputeBoxXYZ() : box->GetBoxXYZ();
}

void ReleaseRecords(KyrSubdArrayTouchDownDataP& records) {
  for (int i = 0; i < records.GetCount(); ++i) delete records[i];
  records.Reset();
}

}  // namespace

void KyrSubdBoundingEdge::SortTouchDownFaces(KyrSubdArrayBoundingFaceP* faces,
                                             KyrSubdArrayTouchDownDataP* records) {
  if (!faces || !records) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double layDownTolerance = KyrSubdGetLayDownTolerance();
  double gap = 0.0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && (parameters->_OperationType == KyrSubdOperationPosage ||
                     parameters->_OperationType == KyrSubdOperationSewing))
    gap = parameters->_TouchDownThreshold - layDownTolerance;
  const double boxTolerance = std::max(GetFactoryResolution(), gap);

  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* xyz = XyzOf(box);
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!xyz || !configuration || !start || !end) KyrSubdBlockThrowInternalError();
  const KyrMathBox edgeBox = xyz->GetBox();
  const int level = configuration->GetOrxLevel("Orx_Versionning_MissedProjection_NoJunctionStatus");

  KyrMathPoint p1, p2;
  if (KyrError* error = start->GetMathPoint(p1))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = end->GetMathPoint(p2)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);

  int index = 0;
  for (int i = 0; i < faces->GetCount(); ++i) {
    KyrSubdBoundingFace* face = (*faces)[i];
    if (!face) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingBox* faceBox = face->CalculateBoxOnSupport();
    KyrSubdBoundingBoxXYZ* faceXyz = XyzOf(faceBox);
    if (!faceXyz) KyrSubdBlockThrowInternalError();
    if (!edgeBox.Intersects(faceXyz->GetBox(), boxTolerance)) continue;
    KyrSubdBoundingBoxUV* uv = faceBox->CastToBoxUV();
    KyrSurface* surface = face->RetrieveSurface();
    if (!uv || !surface) KyrSubdBlockThrowInternalError();
    KyrInclusionPtSur* inclusion =
        KyrCreateInclusion(factory, configuration, p1, surface, layDownTolerance, 1, 1);
    if (!inclusion) KyrSubdBlockThrowInternalError();
    double d1 = 1.0, d2 = 1.0;
    try {
      inclusion->SetLimits(uv->GetLimits());
      d1 = DistanceOf(inclusion, p1, false);
      d2 = DistanceOf(inclusion, p2, true);
    } catch (...) {
      inclusion->Remove();
      throw;
    }
    inclusion->Remove();
    records->Add(new KyrSubdTouchDownData(this, face, std::max(d1, d2), index));
    if (level >= SortTouchDownDataLevel()) ++index;
  }
  records->Sort(&CompareRecords);
}

KyrSubdBoolean KyrSubdBoundingEdge::TouchDownTopology(KyrSubdArrayBoundingFaceP* faces,
                                                      double tolerance, KyrSubdBoolean flag,
                                                      KyrSubdArrayOccurenceP* results) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_ChooseTouchDownSolution")
                        : kKyrOrxCurrentVersionLevel;
  if (KyrOrxVersionLevel_ChooseTouchDownSolution > level)
    return TouchDownTopologyOld(faces, tolerance, flag, results);
  return TouchDownTopologyNew(faces, tolerance, flag, results);
}

KyrSubdBoolean KyrSubdBoundingEdge::TouchDownTopologyOld(KyrSubdArrayBoundingFaceP* faces,
                                                         double tolerance, KyrSubdBoolean flag,
                                                         KyrSubdArrayOccurenceP* results) {
  if (!faces || !results) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSubdArrayTouchDownDataP records;
  try {
    SortTouchDownFaces(faces, &records);
    for (int i = 0; i < records.GetCount(); ++i) {
      KyrSubdTouchDownData* record = records[i];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingFace* face = record->GetFace();
      if (!face) KyrSubdBlockThrowInternalError();
      KyrSubdArrayOccurenceP laid;
      face->TouchDownEdge(this, nullptr, tolerance, flag, &laid, -1, nullptr);
      const int data = GetIsoDimContentsCount();
      const int vertices = GetLowerDimContentsCount();
      for (int k = 0; k < laid.GetCount(); ++k) results->Add(laid[k]);
      if (data == 1 && vertices == 0) {
        answer = KyrSubdBooleanTrue;
        break;
      }
      if (KyrSubdHomogenizationTable* table = InitHomogenizationTable()) {
        answer = table->IsEdgeCovered();
        delete table;
        if (answer == KyrSubdBooleanTrue) break;
      }
    }
  } catch (KyrError&) {
    ReleaseRecords(records);
    throw;
  }
  ReleaseRecords(records);
  return answer;
}

KyrSubdBoolean KyrSubdBoundingEdge::TouchDownTopologyNew(KyrSubdArrayBoundingFaceP* faces,
                                                         double tolerance, KyrSubdBoolean flag,
                                                         KyrSubdArrayOccurenceP* results) {
  if (!faces || !results) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();

  // The solutions: entry k of each list belongs to solution k.
  std::vector<Occurrences> outputs, data, vertices, groups;
  std::vector<double> distances;
  Occurrences groupOutputs, groupFaces, unmarked, lastData;
  bool groupLeft = false;
  KyrSubdArrayTouchDownDataP records;
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  try {
    SortTouchDownFaces(faces, &records);
    for (int i = 0; i < records.GetCount(); ++i) {
      KyrSubdTouchDownData* record = records[i];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingFace* face = record->GetFace();
      if (!face) KyrSubdBlockThrowInternalError();
      if (face->HasCuttings() == KyrSubdBooleanFalse) unmarked.push_back(face);
      groupFaces.push_back(face);
      KyrSubdArrayOccurenceP laid;
      face->TouchDownEdge(this, nullptr, tolerance, flag, &laid, -1, nullptr);
      Occurrences newData = Unheld(GetIsoDimContents(), data);
      Occurrences newVertices = Unheld(GetLowerDimContents(), vertices);
      for (int k = 0; k < laid.GetCount(); ++k) groupOutputs.push_back(laid[k]);
      groupLeft = true;
      lastData = newData;

      bool accepted = newData.size() == 1 && newVertices.empty();
      if (!accepted) {
        KyrSubdArrayOccurenceP part;
        for (KyrSubdOccurence* datum : newData) part.Add(datum);
        if (KyrSubdHomogenizationTable* table =
                CreatePartHomogenizationTable(KyrSubdBooleanTrue, &part)) {
          accepted = table->IsEdgeCovered() == KyrSubdBooleanTrue;
          delete table;
        }
      }
      if (!accepted) continue;
      double distance = -1.0;
      for (KyrSubdOccurence* output : groupOutputs) {
        if (!output || output->IsIE() != KyrSubdBooleanTrue) continue;
        KyrSubdArrayProjectionDataP* sources = output->GetProjectionSources();
        KyrSubdProjectionData* first = sources && sources->GetCount() > 0 ? (*sources)[0] : nullptr;
        KyrSubdOccurence* source = first ? first->GetConfusedEdge() : nullptr;
        if (KyrSubdConfusedEdge* datum = source ? source->CastToConfusedEdge() : nullptr)
          distance = std::max(distance, datum->GetDistance());
      }
      outputs.push_back(groupOutputs);
      data.push_back(newData);
      vertices.push_back(newVertices);
      groups.push_back(groupFaces);
      distances.push_back(distance);
      groupOutputs.clear();
      groupFaces.clear();
      groupLeft = false;
      if (KyrWithinResolution::IsWithin(distance, resolution)) break;
    }
    answer = outputs.empty() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    // A group that never covered the edge is the only solution when there is none.
    if (outputs.empty() && groupLeft) {
      outputs.push_back(groupOutputs);
      data.push_back(lastData);
      groups.push_back(groupFaces);
    }
    if (!outputs.empty()) {
      size_t chosen = 0;
      if (distances.size() > 1) {
        double best = factory->GetModelSize();
        bool found = false;
        for (size_t k = 0; k < distances.size(); ++k) {
          if (distances[k] < best) {
            chosen = k;
            best = distances[k];
            found = true;
            if (KyrWithinResolution::IsWithin(best, resolution)) break;
          }
        }
        // No distance below the bound: the first solution.
        if (!found) chosen = 0;
      }
      for (KyrSubdOccurence* output : outputs[chosen]) results->Add(output);
      const Occurrences& kept = data[chosen];
      KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
      for (int k = 0; contents && k < contents->GetCount();) {
        KyrSubdOccurence* content = (*contents)[k];
        if (!content) KyrSubdBlockThrowInternalError();
        KyrSubdConfusedEdge* datum = content->CastToConfusedEdge();
        if (std::find(kept.begin(), kept.end(), content) != kept.end() || !datum) {
          ++k;
          continue;
        }
        const int before = contents->GetCount();
        _CleanConfusedEdge(datum);
        contents = GetIsoDimContents();
        if (contents && contents->GetCount() >= before) ++k;  // not removed: do not loop
      }
      const Occurrences& chosenFaces = groups[chosen];
      for (KyrSubdOccurence* face : unmarked)
        if (std::find(chosenFaces.begin(), chosenFaces.end(), face) == chosenFaces.end())
          static_cast<KyrSubdBoundingFace*>(face)->SetHasCuttings(KyrSubdBooleanFalse);
    }
  } catch (KyrError&) {
    ReleaseRecords(records);
    throw;
  }
  ReleaseRecords(records);
  return answer;
}

void KyrSubdBoundingEdge::PropagateTouchDownTopology(KyrVqShell* shell,
                                                     KyrSubdBoundingVertex* vertex,
                                                     KyrSubdArrayBoundingFaceP* faces,
                                                     KyrSubdArrayFaceP* cuttingFaces) {
  if (!shell || !vertex || !cuttingFaces || vertex->GetEdge() != this)
    KyrSubdBlockThrowInternalError();
  Occurrences list;
  if (KyrSubdArrayOccurenceP* lower = GetLowerDimContents())
    for (int i = 0; i < lower->GetCount(); ++i) list.push_back((*lower)[i]);
  if (KyrSubdArrayOccurenceP* iso = vertex->GetIsoDimContents())
    for (int i = 0; i < iso->GetCount(); ++i) list.push_back((*iso)[i]);
  for (KyrSubdOccurence* element : list) {
    if (!element) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* iv = element->CastToIntersectionVertex();
    KyrVqVertex* point = iv ? iv->GetConfusionPoint() : nullptr;
    if (!point) KyrSubdBlockThrowInternalError();
    point->ExtractCuttingFaces(shell, cuttingFaces);
  }
  if (faces && cuttingFaces->GetCount() > 0) {
    for (int i = cuttingFaces->GetCount() - 1; i >= 0; --i) {
      KyrSubdFace* face = (*cuttingFaces)[i];
      KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
      if (!bounding || faces->Find(bounding) < 0) cuttingFaces->RemoveByIndex(i);
    }
  }
}

void KyrSubdBoundingEdge::CleanProjectionData(KyrSubdBoolean destroyResults) {
  while (GetIsoDimContentsCount() > 0) {
    KyrSubdOccurence* first = (*GetIsoDimContents())[0];
    if (!first) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* datum = first->CastToConfusedEdge();
    KyrSubdOccurence* result = datum ? datum->GetProjectionResult() : nullptr;
    if (result) result->UnlinkProjectionData(datum);
    first->Destroy(nullptr);
    KyrSubdOccurence* collected = first;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    if (destroyResults == KyrSubdBooleanTrue && KyrSubdOccurence::IsLive(result)) {
      result->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(result);
    }
    // A datum that stays among the contents would be met again for ever.
    if (GetIsoDimContentsCount() > 0 && (*GetIsoDimContents())[0] == first)
      KyrSubdBlockThrowInternalError();
  }
  while (GetLowerDimContentsCount() > 0) {
    KyrSubdOccurence* vertex = (*GetLowerDimContents())[0];
    if (!vertex) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
    if (iv && iv->HasConfusionLimit() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    vertex->IsolateAndDelete();
    if (GetLowerDimContentsCount() > 0 && (*GetLowerDimContents())[0] == vertex)
      KyrSubdBlockThrowInternalError();
  }
  if (KyrSubdBoundingVertex* start = GetStart()) start->CleanProjectionData();
  if (KyrSubdBoundingVertex* end = GetEnd()) end->CleanProjectionData();
}

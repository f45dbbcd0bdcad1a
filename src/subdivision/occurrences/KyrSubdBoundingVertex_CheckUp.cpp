// The self-check of a bounding vertex: the engine vertex's own check, then the links that make it
// one extremity of one edge at one junction of its edge domain.

#include <utility>
#include <vector>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqReport.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

namespace {

// The category of the check-up's faults of structure, kept as the record's error value.
constexpr int kStructureFault = 10;

}  // namespace

// Every fault is recorded and the check goes on; a vertex found faulty then writes its line so
// that the records can be told apart from those of the other vertices of the same model vertex.
void KyrSubdBoundingVertex::CheckUp(KyrVq_CHECKUP& report) {
  const size_t before = report.GetListOfKyrVqReport().size();
  KyrSubdVertex::CheckUp(report);
  KyrVqVertex* model = GetVqVertex();
  auto record = [&](const char* name) {
    std::vector<KyrOrxObject*> objects;
    if (model) objects.push_back(model);
    report.AddReport(new KyrVqReport(name, std::move(objects), {}, kStructureFault));
  };
  if (!edge_) {
    record("SubdVertex.WithoutEdge");
  } else if (!IsLive(edge_)) {
    record("SubdVertex.DeadEdge");
  } else if (oriVsEdge_ == KyrSubdBooleanTrue || oriVsEdge_ == KyrSubdBooleanFalse) {
    KyrSubdBoundingVertex* extremity =
        oriVsEdge_ == KyrSubdBooleanTrue ? edge_->GetStart() : edge_->GetEnd();
    if (extremity != this) record("SubdVertex.NotExtremityOfEdge");
  } else {
    record("SubdVertex.InvalidOrientation");
  }
  if (adjacentVertex_) {
    if (!IsLive(adjacentVertex_)) {
      record("SubdVertex.DeadAdjacent");
    } else {
      if (adjacentVertex_->GetAdjacentVertex() != this) record("SubdVertex.AdjacentNotMutual");
      KyrVqVertex* other = adjacentVertex_->GetVqVertex();
      if (model && other && other != model) record("SubdVertex.AdjacentOfAnotherClass");
    }
  }
  if (twinData_) {
    KyrSubdBoundingVertex* twin = twinData_->GetTwin();
    KyrSubdIntersectionVertex* inter = twinData_->GetInter();
    if ((twin && !IsLive(twin)) || (inter && !IsLive(inter))) record("SubdVertex.DeadTwin");
  }
  if (report.GetListOfKyrVqReport().size() > before) CheckUpVertex();
}

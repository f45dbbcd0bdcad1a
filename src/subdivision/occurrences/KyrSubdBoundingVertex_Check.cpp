// The self-check of a bounding vertex and the accessors of its twin data.

#include "KyrSubdBoundingVertex.h"

#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqVertex.h"

namespace {
// Raised by the twin accessors that cannot answer without twin data. SetPosiVs2DDisco,
// EvaluateTwinClassForCleaner and GetAdjacentVertexOrTwin accept its absence instead.
constexpr unsigned kMissingTwinData = 0x2000c;
}  // namespace

// Runs _SubdCheck with parameters local to this call, then acts on the diagnoses they gathered.
// The dump comes before the throw, so the findings are printed even when the check ends in an
// internal error.
void KyrSubdBoundingVertex::SubdCheck() {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdCheckParameters parameters(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  _SubdCheck(&parameters);
  KyrCheckDiagnosisList* diagnoses = parameters.GetDiagnosisList();
  if (!diagnoses) KyrSubdBlockThrowInternalError();
  if (diagnoses->MustDump()) {
    static const char kRule[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    // The class may be null here, since _SubdCheck reports that case rather than raising it; the
    // heading then shows tag 0.
    KyrVqCell* cell = GetClass();
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << kRule << "\n";
    out << "   Check of BoundingVertex " << (cell ? static_cast<unsigned>(cell->GetTag()) : 0u)
        << ":" << "\n";
    diagnoses->Dump(out, 1);
    out << kRule << "\n";
  }
  if (diagnoses->MustThrow()) KyrSubdBlockThrowInternalError();
}

// Each finding is one invalid-topological-data diagnosis; the check ends as soon as the
// parameters say it must.
void KyrSubdBoundingVertex::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  // The cast gives null both for a missing class and for a class that is not a KyrVqVertex, so
  // both end up as "Vertex without class".
  auto* cell = dynamic_cast<KyrVqVertex*>(GetClass());
  KyrIOrxObject* object = cell ? cell->GetInterface() : nullptr;
  // True means the check must stop. False lets the following tests run, so one pass can gather
  // several findings.
  auto report = [&](int message, KyrSubdBoolean third, const char* text) {
    return parameters->CreateInvalidTopologicalDataCheckDiagnosis(
               object, static_cast<KyrCheckDiagnosis::MessageId>(message), KyrSubdBooleanTrue,
               KyrSubdBooleanTrue, third, text) == KyrSubdBooleanTrue;
  };
  // Returns whatever report answers, because the tests below dereference the cell.
  if (!cell) {
    report(10, KyrSubdBooleanTrue, "Vertex without class");
    return;
  }
  // The condition stands before report in the && so that a diagnosis is created only when the test
  // has failed.
  if (GetIsoDimContentsCount() > 0 &&
      report(9, KyrSubdBooleanFalse, "Cutting info remaining on vertex"))
    return;
  if (cell->GetSubdVertices().Find(this) < 0 &&
      report(10, KyrSubdBooleanFalse, "Vertex not in class"))
    return;
  KyrPointOnEdgeCurve* point = GetPOEC();
  KyrGeometry* geometry = cell->GetGeometry();
  // The order of this chain matters: the cast to KyrMacroPoint is valid only once the geometry is
  // known to exist and to be of that type. After a finding that does not stop the check, control
  // goes on to the edge tests.
  if (!point || !geometry) {
    if (report(10, KyrSubdBooleanTrue, "The vertex has no associated geometry")) return;
  } else if (!geometry->IsATypeOf(KyrGeometricTypes::kMacroPoint)) {
    if (report(10, KyrSubdBooleanTrue,
               "The geometry associated to the vertex is not a macro-point"))
      return;
  } else if (static_cast<KyrMacroPoint*>(geometry)->Locate(point) == 0) {
    if (report(10, KyrSubdBooleanFalse,
               "The geometry of the vertex is not in the geometry of its class"))
      return;
  }
  // True requires the vertex to be the start of its edge and False its end; any other orientation
  // value is itself a finding.
  if (!edge_) {
    if (report(10, KyrSubdBooleanTrue, "The vertex has no backward link to the edge")) return;
  } else if (oriVsEdge_ == KyrSubdBooleanTrue) {
    if (edge_->GetStart() != this &&
        report(10, KyrSubdBooleanFalse, "Inconsistent vertex position (start) vs. its edge"))
      return;
  } else if (oriVsEdge_ == KyrSubdBooleanFalse) {
    if (edge_->GetEnd() != this &&
        report(10, KyrSubdBooleanFalse, "Inconsistent vertex position (end) vs. its edge"))
      return;
  } else if (report(10, KyrSubdBooleanFalse, "Inconsistent vertex position vs. its edge")) {
    return;
  }
  // The answer of report is ignored because no test follows.
  if (twinData_) report(11, KyrSubdBooleanFalse, "Twin data remaining");
}

KyrSubdBoundingVertex* KyrSubdBoundingVertex::GetTwinVertex() {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  return twinData_->GetTwin();
}

void KyrSubdBoundingVertex::SetTwinVertex(KyrSubdBoundingVertex* vertex) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  twinData_->SetTwin(vertex);
}

KyrSubdBoundingVertex* KyrSubdBoundingVertex::GetTwinLeft() {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  return twinData_->GetLeft();
}

void KyrSubdBoundingVertex::SetTwinLeft(KyrSubdBoundingVertex* vertex) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  twinData_->SetLeft(vertex);
}

KyrSubdBoundingVertex* KyrSubdBoundingVertex::GetTwinRight() {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  return twinData_->GetRight();
}

void KyrSubdBoundingVertex::SetTwinRight(KyrSubdBoundingVertex* vertex) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  twinData_->SetRight(vertex);
}

// Without twin data the code is dropped silently, unlike in the setters above. The cast wraps
// negative codes: -1 is passed on as 4294967295.
void KyrSubdBoundingVertex::SetPosiVs2DDisco(int code) {
  if (twinData_) twinData_->SetPositionCode(static_cast<uint32_t>(code));
}

void KyrSubdBoundingVertex::LinkTwin(KyrSubdBoundingVertex* vertex) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  twinData_->LinkTwin(vertex);
}

// A null result can simply mean that a twin is already set, in which case no split is attempted.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::SplitTwinInter(KyrSubdEdge* edge) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  return twinData_->GetTwin() ? nullptr : twinData_->SplitTwinInter(edge);
}

// Without twin data the answer is fixed at 1 with sign -1, so sign is written on that path too.
int KyrSubdBoundingVertex::EvaluateTwinClassForCleaner(KyrVqEdge* context, int& sign) {
  if (!twinData_) {
    sign = -1;
    return 1;
  }
  return twinData_->EvaluateTwinClassForCleaner(context, sign);
}

// Twin data, when present, decides the answer; otherwise it is the link kept by SetAdjacentVertex,
// which may be null.
KyrSubdBoundingVertex* KyrSubdBoundingVertex::GetAdjacentVertexOrTwin() {
  return twinData_ ? twinData_->GetTwinOrAdjacent() : adjacentVertex_;
}

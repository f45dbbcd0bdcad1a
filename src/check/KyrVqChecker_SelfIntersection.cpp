// The self-intersection services that the checker base offers to derived checkers: the shells
// and the wires of the body to check are handed to an intersection checker run as a
// sub-checker, and what it finds becomes diagnoses of the calling checker.

#include <string>

#include "KyrAutoIntersectionPCrv.h"
#include "KyrBody.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosisImpl.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceFaceIntersectionCheckDiagnosis.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCheckParameters.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqChecker.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "KyrWireIntersectionChecker.h"

namespace {

constexpr unsigned kWireType = 0x8113005u;
constexpr auto kFaceFace = static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(4);
constexpr auto kEdgeEdge = static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(3);
constexpr auto kShellSelfIntersecting = static_cast<KyrCheckDiagnosis::MessageId>(31);
constexpr auto kWireSelfIntersecting = static_cast<KyrCheckDiagnosis::MessageId>(33);

// The specific message of a finding on `object`: the catalogue's text of the key, which this
// platform has no catalogue for, so its default text: empty for shells, "Wire self-intersection
// found: " with the object's class name and tag for wires.
std::string SpecificMessage(const KyrOrxObject* object, bool wire) {
  if (!wire || !object) return std::string();
  return "Wire self-intersection found: " + std::string(object->IsA()) + "_" +
         std::to_string(static_cast<unsigned>(object->GetPersistentTag()));
}

const KyrOrxObject* ImplementationOf(const KyrIOrxObject* object) {
  return object ? object->GetBoundImplementation() : nullptr;
}

// Runs `work` so that a platform error becomes one trace line naming `service` and the answer
// 0; a member not built yet and any other failure go on to the caller.
template <class Work>
bool Guarded(const char* service, Work work) {
  try {
    work();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrOrxOutput::GetOut() << "Orx_CHECK_BODY:KO: KyrVqBodyChecker::" << service << "\n";
    error.Flush();
    return false;
  }
  return true;
}

// Adds `diagnosis` to `parameters`; outside diagnosis mode the parameters do not take it, and it
// is deleted here.
void Give(KyrSubdCheckParameters* parameters, KyrCheckDiagnosis* diagnosis,
          KyrCheckDiagnosis::KyrCheckDiagnosisTypeId type, KyrCheckDiagnosis::MessageId message,
          const std::string& text) {
  if (parameters->GetDiagnosisMode() != KyrSubdBooleanTrue) {
    delete diagnosis;
    return;
  }
  parameters->AddCheckDiagnosis(diagnosis, type, message, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                                KyrSubdBooleanFalse, text.c_str(), nullptr);
}

// Runs the intersection sub-checker `sub` as `service` once `prepare` has set its modes, and
// hands `treat` each of its diagnoses of type `type` that is a `Diagnosis` naming both cells
// (read by `cells`) and both domains; `treat` answers whether the diagnosis became a finding.
// The answer is 0 when a finding was made or the run met a platform error, 1 otherwise; `sub`
// is released in any case.
template <class Diagnosis, class Cell, class Sub, class Prepare, class Treat>
unsigned char RunIntersectionChecker(Sub* sub, const char* service, int type,
                                     void (Diagnosis::*cells)(Cell*&, Cell*&) const,
                                     Prepare prepare, Treat treat) {
  unsigned char answer = 1;
  try {
    prepare();
    if (!Guarded(service, [&] { sub->Run(); })) {
      sub->Release();
      return 0;
    }
    for (int i = 0; i < sub->GetNbDiagnoses(); ++i) {
      const KyrCheckDiagnosis* found = sub->GetDiagnosis(i);
      if (!found || !found->IsATypeOf(type)) continue;
      auto* diagnosis = dynamic_cast<const Diagnosis*>(found);
      if (!diagnosis) continue;
      Cell* first = nullptr;
      Cell* second = nullptr;
      KyrDomain* firstDomain = nullptr;
      KyrDomain* secondDomain = nullptr;
      (diagnosis->*cells)(first, second);
      diagnosis->GetIntersectedDomains(firstDomain, secondDomain);
      if (!first || !second || !firstDomain || !secondDomain) continue;
      if (treat(*diagnosis, first, second, firstDomain, secondDomain)) answer = 0;
    }
  } catch (...) {
    sub->Release();
    throw;
  }
  sub->Release();
  return answer;
}

}  // namespace

unsigned char KyrVqChecker::CheckSelfIntersectionShell() {
  KyrVqBody* body = GetVqBodyToCheck();
  KyrBody* bodyItf = GetBodyToCheck();
  KyrTopOperator* op = GetTopOperator();
  if (!body || !GetCheckDiagnosisList() || !bodyItf || body->GetNbShells() == 0 || !op ||
      !op->GetFactory() || !op->GetSoftwareConfiguration())
    return 0;
  KyrTopData data;
  op->GetTopData(data);
  KyrShellIntersectionChecker* sub =
      KyrCreateShellIntersectionChecker(op->GetFactory(), &data, bodyItf);
  if (!sub) return 0;
  return RunIntersectionChecker(
      sub, "CheckSelfIntersectionShell", 4,
      &KyrFaceFaceIntersectionCheckDiagnosis::GetIntersectedFaces,
      [&] {
        sub->SetFullCheckMode(1);
        sub->SetDiagnosisMode(1);
        sub->SetToleranceRestrictedMode(1);
        sub->SetTopologicalResultMode(0);
        sub->SetOnlyDisjoinFaces(0);
        KyrListPtrKyrCell faces;
        GetEffectiveCheckCells(faces, 2);
      },
      [&](const KyrFaceFaceIntersectionCheckDiagnosis& faceFace, KyrFace* first, KyrFace* second,
          KyrDomain* firstDomain, KyrDomain*) {
        const KyrCheckDiagnosisLocation location = faceFace.GetCheckDiagnosisLocation();
        KyrListPtrKyrCell common;
        if (KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(first))
          vq->GetCommonBorderCells(second, 4, common, -1);
        if (location == PointSolutionIntersection) return false;
        if (common.Size() > 0 && location != InteriorInteriorIntersection) return false;
        KyrFaceFaceIntersectionCheckDiagnosis* clone = faceFace.Clone();
        const std::string message = SpecificMessage(ImplementationOf(firstDomain), false);
        Give(GetCheckParameters(), clone, kFaceFace, kShellSelfIntersecting, message);
        return true;
      });
}

unsigned char KyrVqChecker::CheckSelfIntersectionWire() {
  KyrVqBody* body = GetVqBodyToCheck();
  KyrBody* bodyItf = GetBodyToCheck();
  KyrTopOperator* op = GetTopOperator();
  if (!body || !bodyItf || !GetCheckDiagnosisList() || !op || !op->GetFactory() ||
      !op->GetSoftwareConfiguration())
    return 0;
  unsigned char answer = 1;
  // A failed run of a self-intersection operator keeps the walk going but no wire checker runs.
  bool failed = false;

  // The p-curves of the edges of every wire.
  int wires = 0;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    KyrVqDomain* domain = body->GetDomainImpl(d);
    if (!domain || !domain->IsATypeOf(kWireType)) continue;
    auto* wire = static_cast<KyrVqWire*>(domain);
    if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
    KyrSubdBoundingEdge* edge = wire->GetFirstEdgeNoExpand();
    if (!edge) continue;
    ++wires;
    const int count = wire->GetNbEdges();
    for (int k = 0; k < count && edge; ++k, edge = edge->GetNextInEdgeDomainBis()) {
      auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
      KyrEdgeCurve* curve = model ? model->GetCurve() : nullptr;
      auto* modelItf = model ? dynamic_cast<KyrEdge*>(model->GetInterface()) : nullptr;
      for (int c = 1; curve && c <= curve->GetNumberOfCurves(); ++c) {
        auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(c));
        if (!pcurve) continue;
        KyrCrvLimits limits;
        pcurve->GetLimits(limits);
        KyrAutoIntersectionPCrv* self = KyrCreateAutoIntersectionPCrv(
            op->GetFactory(), op->GetSoftwareConfiguration(), pcurve, limits);
        int found = 0;
        try {
          if (Guarded("CheckSelfIntersectionWire", [&] {
                self->Run();
                found = self->GetNumberOfSelfIntersection();
              })) {
            if (found > 0) {
              auto* wireItf = dynamic_cast<KyrDomain*>(wire->GetInterface());
              const std::string message = SpecificMessage(pcurve, true);
              auto* diagnosis = new KyrEdgeEdgeIntersectionCheckDiagnosisImpl(
                  InteriorInteriorIntersection, modelItf, modelItf, wireItf, wireItf, nullptr);
              diagnosis->SetMustDump(1);
              Give(GetCheckParameters(), diagnosis, kEdgeEdge, kWireSelfIntersecting, message);
              answer = 0;
            }
          } else {
            answer = 0;
            failed = true;
          }
        } catch (...) {
          self->Remove();
          throw;
        }
        self->Remove();
      }
    }
  }
  if (wires == 0) return 0;
  if (failed) return answer;

  // The crossings inside each wire, through a wire intersection checker.
  KyrTopData data;
  op->GetTopData(data);
  KyrWireIntersectionChecker* sub =
      KyrCreateWireIntersectionChecker(op->GetFactory(), &data, bodyItf);
  if (!sub) return 0;
  if (RunIntersectionChecker(
          sub, "CheckSelfIntersectionWire", 3,
          &KyrEdgeEdgeIntersectionCheckDiagnosis::GetIntersectedEdges,
          [&] {
            sub->SetFullCheckMode(1);
            sub->SetDiagnosisMode(1);
            sub->SetCheckOnlySelfIntersection();
            sub->SetToleranceRestrictedMode(1);
            sub->SetTopologicalResultMode(0);
          },
          [&](const KyrEdgeEdgeIntersectionCheckDiagnosis&, KyrEdge* first, KyrEdge* second,
              KyrDomain* firstDomain, KyrDomain* secondDomain) {
            if (firstDomain != secondDomain) return false;
            const std::string message = SpecificMessage(ImplementationOf(firstDomain), true);
            auto* diagnosis = new KyrEdgeEdgeIntersectionCheckDiagnosisImpl(
                InteriorInteriorIntersection, first, second, firstDomain, firstDomain, nullptr);
            diagnosis->SetMustDump(1);
            Give(GetCheckParameters(), diagnosis, kEdgeEdge, kWireSelfIntersecting, message);
            return true;
          }) == 0)
    return 0;
  return answer;
}

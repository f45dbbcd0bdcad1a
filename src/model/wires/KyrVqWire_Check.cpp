// The engine's self-check of a wire: its own data (established adjacencies, the edge domain's
// checks, its extremities printed), then a self-intersection check, with a printed report of
// what was found.

#include <string>

#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
#include "KyrVqWire.h"

namespace {

// The tag of the model vertex of `limit`, which must be live and have one.
unsigned TagOfVertex(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrVqCell* vertex = limit->GetClass();
  if (!vertex) KyrSubdBlockThrowInternalError();
  return static_cast<unsigned>(vertex->GetTag());
}

// The engine factory for the length of the check; the former one comes back on every exit.
class FactoryScope {
 public:
  explicit FactoryScope(KyrGeoFactory* factory)
      : previous_(::HasFactory() == KyrSubdBooleanTrue ? ::GetFactory() : nullptr) {
    ::SetFactory(factory);
  }
  ~FactoryScope() { ::SetFactory(previous_); }
  FactoryScope(const FactoryScope&) = delete;
  FactoryScope& operator=(const FactoryScope&) = delete;

 private:
  KyrGeoFactory* previous_;
};

}  // namespace

// A wire whose adjacent vertices are not established yet is reported as such and checked no
// further; otherwise the edge domain's checks run and the wire's extremities are printed.
void KyrVqWire::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  if (GetDone() == 0 &&
      parameters->CreateInvalidTopologicalDataCheckDiagnosis(
          GetInterface(), static_cast<KyrCheckDiagnosis::MessageId>(22), KyrSubdBooleanTrue,
          KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr) == KyrSubdBooleanTrue)
    return;
  KyrVqEdgeDomain::_SubdCheck(parameters);

  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* ignored = nullptr;
  first->RetrieveLimitsVsEdgeDomain(start, ignored);
  const unsigned startTag = TagOfVertex(start);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (IsClosed()) {
    out << "   -> Wire ferme sur le vertex[" << startTag << "]" << "\n";
    return;
  }
  KyrSubdBoundingEdge* last = GetPreviousEdgeInDomain(first);
  if (!KyrSubdOccurence::IsLive(last)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* end = nullptr;
  last->RetrieveLimitsVsEdgeDomain(ignored, end);
  out << "   -> Wire ouvert : StartVertex[" << startTag << "], EndVertex[" << TagOfVertex(end)
      << "]" << "\n";
}

// Checks the wire's data collecting diagnoses, then looks for a self-intersection, and prints
// both under a heading with the wire's tag. The session and the check parameters are released
// before an error passes on.
void KyrVqWire::SubdCheck() {
  const unsigned tag = static_cast<unsigned>(GetTag());
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << ">>> SubdCheck du Wire[" << tag << "]" << "\n";
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    // The geometric checks of the edges read the session's configuration: a check run outside
    // any operation works with the default one.
    if (!parameters) KyrSubdBlockThrowInternalError();
    if (!parameters->_SoftwareConfiguration) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
    }
    KyrOrxContainer* container = GetContainer();
    KyrGeoFactory* factory = container ? container->GetFactory() : nullptr;
    if (!factory) KyrSubdBlockThrowInternalError();
    FactoryScope scope(factory);
    KyrSubdCheckParameters check(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    _SubdCheck(&check);
    check.SetFullCheckMode(KyrSubdBooleanFalse);
    check.SetDiagnosisMode(KyrSubdBooleanFalse);
    check.SetSelfIntersectionOption(KyrSubdBooleanTrue);
    const KyrSubdBoolean crossing = CheckSelfIntersection(&check, nullptr);

    const std::string equals(95, '=');
    const std::string dashes(95, '-');
    out << equals << "\n";
    out << " KyrVqWire::SubdCheck Wire[" << tag << "]" << "\n";
    out << dashes << "\n";
    if (KyrCheckDiagnosisList* diagnoses = check.GetDiagnosisList())
      diagnoses->Dump(out, 1);
    else
      out << " * No diagnosis generated." << "\n";
    if (crossing == KyrSubdBooleanTrue) out << "\n" << " * Auto Intersection Detected " << "\n";
    out << equals << "\n";
  });
  out << "\n";
}

/*
 * Checks one given wire, or the wires met while iterating over a body, and turns the findings into
 * one logical result. Run calls CheckOneWire, which combines the engine's check, the
 * self-intersection test and a decomposition test at the wire's vertices. The check parameters and
 * the diagnosis list are shared between wires, so the order of the wires influences later answers.
 * Dump prints the selection and the count left by Run, then hands over to the base.
 */
#include "KyrVqWireChecker.h"

#include <string>

#include "KyrBody.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdInternalError.h"
#include "KyrVertex.h"
#include "KyrVertexDecompositionCheckDiagnosis.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

KYR_DEFINE_POOL(KyrVqWireChecker, kyrorxPoolTEMP, 16)

namespace {

const std::string kDoubleLine(95, '=');
const std::string kSingleLine(95, '-');

// Whether the wires through `vertex` decompose soundly there: the vertex answers, and reports a
// bad decomposition in the parameters' diagnosis mode.
KyrSubdBoolean CheckDecompositionAt(KyrVqVertex* vertex, KyrVertex*, KyrVqWire*,
                                    KyrSubdCheckParameters* parameters) {
  // Only an explicit FALSE counts as bad; an unset answer is taken as sound. TRUE means sound
  // here, the opposite sense of the TRUE that CheckOneWire returns.
  return vertex->CheckWireDecomposition(parameters) == KyrSubdBooleanFalse ? KyrSubdBooleanFalse
                                                                            : KyrSubdBooleanTrue;
}

}  // namespace

KyrVqWireChecker::KyrVqWireChecker(KyrGeoFactory* factory, KyrBody* body)
    : KyrVqChecker(factory, body) {
  SetDiagnosisMode(KyrSubdBooleanTrue);
  GetCheckParameters()->SetToleranceRestrictedMode(KyrSubdBooleanTrue);
}

KyrVqWireChecker::~KyrVqWireChecker() { wireToCheck_ = nullptr; }

void KyrVqWireChecker::SetWireToCheck(KyrVqWire* wire) {
  // A null wire brings back the check of the whole body; Run then restarts the count from 0.
  wireToCheck_ = wire;
  nbWires_ = 1;
}

KyrSubdBoolean KyrVqWireChecker::CheckOneWire(KyrVqWire* wire) {
  KyrSubdCheckParameters* parameters = GetCheckParameters();
  KyrCheckDiagnosisList* list = GetCheckDiagnosisList();
  if (!wire || !list) KyrSubdBlockThrowInternalError(0x2000d);
  parameters->SetCurrentCheckedTopo(static_cast<KyrTopology*>(wire->GetInterface()));
  wire->_SubdCheck(parameters);
  const KyrSubdBoolean crosses = wire->CheckSelfIntersection(parameters, nullptr);
  bool badDecomposition = false;
  const int nbEdges = wire->GetNbCells();
  // The upper bound is included because a chain of edges has one more vertex rank than edges: 3
  // edges give ranks 0, 1, 2 and 3. The loop goes on after a bad vertex, so later vertices are
  // examined too.
  for (int rank = 0; rank <= nbEdges; ++rank) {
    KyrVertex* vertexItf = wire->GetVertex(rank);
    KyrVqVertex* vertex = vertexItf ? KyrOrxTopologyImpl::GetImplementVqVertex(vertexItf) : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    if (CheckDecompositionAt(vertex, vertexItf, wire, parameters) == KyrSubdBooleanFalse)
      badDecomposition = true;
  }
  if (list->GetDiagnosisList()->Size() > 0 || crosses == KyrSubdBooleanTrue || badDecomposition)
    return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

int KyrVqWireChecker::Run() {
  KyrVqBody* body = GetVqBodyToCheck();
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean fullCheck = GetFullCheckMode();
  KyrVqChecker::Run();
  if (!wireToCheck_) {
    nbWires_ = 0;
    KyrVqBodyIterator wires(body);
    KyrSubdBoolean result = KyrSubdBooleanFalse;
    bool anyWire = false;
    while (KyrVqWire* wire = wires.NextWire()) {
      anyWire = true;
      ++nbWires_;
      const KyrSubdBoolean answer = CheckOneWire(wire);
      if (answer == KyrSubdBooleanTrue) {
        result = KyrSubdBooleanTrue;
        // The count then covers only the wires reached: in a body of 5 wires whose second is
        // invalid, nbWires_ stays at 2, and Dump prints that number.
        if (fullCheck == KyrSubdBooleanFalse) {
          SetLogicalResult(KyrSubdBooleanTrue);
          return 1;
        }
      } else if (answer != KyrSubdBooleanFalse) {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
    // No wire: nothing was checked, and the logical result stays unset.
    if (!anyWire) return 1;
    SetLogicalResult(result);
    return 1;
  }
  // Only a given wire needs this test, as the iterator above is built on the body itself.
  if (wireToCheck_->IsInside(GetBodyToCheck(), nullptr, 0) != 1)
    KyrSubdBlockThrowInternalError(0x2000d);
  SetLogicalResult(CheckOneWire(wireToCheck_));
  return 1;
}

void KyrVqWireChecker::Dump(KyrOrxOutput& out) {
  if (IsRunDone() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
  out << kDoubleLine << "\n"
      << " KyrVqWireChecker"
      << "\n"
      << kSingleLine << "\n";
  if (wireToCheck_) {
    out << " * Wire to check: " << static_cast<unsigned>(wireToCheck_->GetPersistentTag()) << "\n";
  } else if (KyrVqBody* body = GetVqBodyToCheck()) {
    out << " * Wires to check: " << nbWires_ << (nbWires_ < 2 ? " wire" : " wires") << " in body "
        << static_cast<unsigned>(body->GetPersistentTag()) << "\n";
  }
  out << kSingleLine << "\n";
  KyrVqChecker::Dump(out);
  out << kDoubleLine << "\n";
}

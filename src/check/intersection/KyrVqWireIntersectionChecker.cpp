#include "KyrVqWireIntersectionChecker.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCheckerDumpLines.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

const KyrString KyrVqWireIntersectionChecker::_OperatorId("Checker_WireIntersectionId");

KyrVqWireIntersectionChecker::KyrVqWireIntersectionChecker(KyrGeoFactory* factory, KyrBody* body)
    : KyrVqIntersectionChecker(factory, body) {}

KyrVqWireIntersectionChecker::~KyrVqWireIntersectionChecker() = default;

const char* KyrVqWireIntersectionChecker::GetOperatorId() const {
  return _OperatorId.CastToCharPtr();
}

void KyrVqWireIntersectionChecker::SetWiresToCheck(KyrVqWire* first, KyrVqWire* second) {
  if (wires_.GetCount() > 0) tooManyWires_ = 1;
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  wires_.Add(first);
  if (second) wires_.Add(second);
}

int KyrVqWireIntersectionChecker::Run() {
  KyrVqBody* body = GetVqBodyToCheck();
  if (tooManyWires_ == 1 || !body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  const bool full = GetFullCheckMode() != KyrSubdBooleanFalse;
  KyrVqChecker::Run();
  KyrSubdCheckParameters* parameters = GetCheckParameters();

  SettleDomainsToCheck(wires_, [body](KyrSubdArrayVqWireP& all) { body->GetWireDomains(all); });
  const int n = wires_.GetCount();

  if (checkSelfIntersection_ == KyrSubdBooleanTrue) {
    for (int i = 0; i < n; ++i) status_[i] = KyrSubdBooleanUnset;
    for (int i = 0; i < n; ++i) {
      if (!wires_[i]) KyrSubdBlockThrowInternalError(0x2000d);
      status_[i] = wires_[i]->CheckSelfIntersection(parameters, surface_);
      if (status_[i] == KyrSubdBooleanTrue) {
        result = KyrSubdBooleanTrue;
        if (!full) break;
      }
    }
  }
  if (checkDomainsIntersection_ == KyrSubdBooleanTrue) {
    for (int i = 0; i < n; ++i) {
      if (!wires_[i]) KyrSubdBlockThrowInternalError(0x2000d);
      for (int j = i + 1; j < n; ++j) {
        if (!wires_[j]) KyrSubdBlockThrowInternalError(0x2000d);
        if (wires_[i]->CheckIntersection(parameters, wires_[j], surface_) == KyrSubdBooleanTrue) {
          result = KyrSubdBooleanTrue;
          intersected_.Add(wires_[i]);
          intersected_.Add(wires_[j]);
          if (!full) break;
        }
      }
    }
  }
  // The decomposition of the wires at each of their vertices, each vertex once.
  KyrSubdArrayVqVertexP vertices;
  for (int i = 0; i < n; ++i) {
    KyrVqWire* wire = wires_[i];
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    for (int rank = 0; rank <= wire->GetNbCells(); ++rank) {
      KyrVertex* vertex = wire->GetVertex(rank);
      KyrVqVertex* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
      if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
      bool known = false;
      for (int k = 0; k < vertices.GetCount() && !known; ++k) known = vertices[k] == vq;
      if (!known) vertices.Add(vq);
    }
  }
  for (int k = 0; k < vertices.GetCount(); ++k) {
    if (!vertices[k]) KyrSubdBlockThrowInternalError(0x2000d);
    ++verticesChecked_;
    if (vertices[k]->CheckWireDecomposition(GetCheckParameters()) == KyrSubdBooleanFalse) {
      result = KyrSubdBooleanTrue;
      if (!full) break;
    }
  }
  SetLogicalResult(result);
  return 1;
}

// ---- Records ----------------------------------------------------------------------------

void KyrVqWireIntersectionChecker::WriteInput(KyrOrxStream& stream) {
  KyrVqIntersectionChecker::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.WriteShort(static_cast<short>(tooManyWires_), "TooManyWires");
  stream.CloseWriteStreamHeader();
}

void KyrVqWireIntersectionChecker::WriteOutput(KyrOrxStream&) {}

unsigned char KyrVqWireIntersectionChecker::ReadReferenceOutput(KyrOrxStream&) { return 1; }

void KyrVqWireIntersectionChecker::RequireDefinitionOfInputAndOutputObjects() {
  KyrTopOperator* op = GetTopOperator();
  if (!op) return;
  op->AddInputBody(GetBodyToCheck(), KyrTopCheckJournalType_CopyMode);
  KyrVqIntersectionChecker::RequireDefinitionOfInputAndOutputObjects();
  for (int i = 0; i < wires_.GetCount(); ++i) {
    if (!wires_[i]) KyrSubdBlockThrowInternalError(0x2000d);
    op->AddInputObject(static_cast<KyrIOrxObject*>(wires_[i]->GetInterface()),
                       KyrTopCheckJournalType_NoCopyMode);
  }
  if (surface_) op->AddInputObject(surface_->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
  op->KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// ---- Dump -------------------------------------------------------------------------------

void KyrVqWireIntersectionChecker::Dump(KyrOrxOutput& out) {
  RuleLine(out, '=');
  out << " KyrVqWireIntersectionChecker"
      << "\n";
  RuleLine(out, '-');
  out << " * Wires to check";
  if (IsRunDone() != KyrSubdBooleanTrue) {
    RuleLine(out, '=');
    return;
  }
  if (intersected_.GetCount() % 2 != 0) KyrSubdBlockThrowInternalError(0x2000d);
  auto surfaceEnding = [&] {
    if (surface_) {
      out << " (on surface " << static_cast<unsigned>(surface_->GetPersistentTag()) << "):";
    } else {
      out << ":";
    }
    out << "\n";
  };
  surfaceEnding();
  for (int i = 0; i < wires_.GetCount(); ++i) {
    KyrVqWire* wire = wires_[i];
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    const int uses = wire->GetNbCellUses();
    DomainLine(out, wire->GetPersistentTag(), uses, "edge", "edges", uses < 2,
               i < status_.GetCount() ? status_[i] : KyrSubdBooleanUnset);
    out << (wire->IsClosed() ? " . closed" : " . not closed ") << "\n";
    out << "\n";
  }
  if (checkDomainsIntersection_ == KyrSubdBooleanTrue) {
    out << " * Intersected Wires";
    surfaceEnding();
    KyrVqCheckerIntersectedPairLines(out, intersected_);
  }
  RuleLine(out, '-');
  KyrVqIntersectionChecker::Dump(out);
  RuleLine(out, '=');
}

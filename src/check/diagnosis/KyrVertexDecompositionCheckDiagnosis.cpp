/*
 * Ties a vertex to the wire in which its decomposition was found invalid. The vertex goes to the
 * base class as the associated object, while the wire stays in this class as an implementation
 * pointer. Dump needs both and joins their persistent tags into one line after the record's text.
 */
#include "KyrVertexDecompositionCheckDiagnosis.h"

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

KyrVertexDecompositionCheckDiagnosis::KyrVertexDecompositionCheckDiagnosis()
    : KyrCheckDiagnosisImpl(nullptr, 0, 0, KyrCheckDiagnosis::kNoMessage, nullptr) {}

KyrVertexDecompositionCheckDiagnosis::KyrVertexDecompositionCheckDiagnosis(KyrVertex* vertex,
                                                                           KyrWire* wire)
    : KyrCheckDiagnosisImpl(vertex, 0, 0, KyrCheckDiagnosis::kNoMessage, nullptr),
      wire_(KyrOrxTopologyImpl::GetImplementVqWire(wire)) {
  // Only the wire is tested here. A null vertex is accepted at construction and makes Dump throw
  // later.
  if (!wire) KYR_THROW(KyrSubdInternalError(0x2000d));
}

KyrVertexDecompositionCheckDiagnosis::~KyrVertexDecompositionCheckDiagnosis() = default;

KyrWire* KyrVertexDecompositionCheckDiagnosis::GetWire() const {
  return wire_ ? dynamic_cast<KyrWire*>(wire_->GetInterface()) : nullptr;
}

void KyrVertexDecompositionCheckDiagnosis::Dump(KyrOrxOutput& out) const {
  record_.Dump(out);
  const KyrOrxObject* vertex = record_.GetAssociatedObjectPtr();
  // The record's text is already out when this throws. A diagnosis from the default constructor
  // ends here, since it has no wire.
  if (!vertex || !wire_) KYR_THROW(KyrSubdInternalError(0x2000d));
  out << "Invalid vertex decomposition on Vertex " << vertex->GetPersistentTag() << " in wire "
      << wire_->GetPersistentTag() << KyrOrxEndl;
}

const char* KyrVertexDecompositionCheckDiagnosis::ClassName() const {
  return "KyrVertexDecompositionCheckDiagnosis";
}

unsigned KyrVertexDecompositionCheckDiagnosis::GetType() const { return 5; }

unsigned char KyrVertexDecompositionCheckDiagnosis::IsATypeOf(unsigned type) const {
  return type == 1 || type == 5;
}

unsigned char KyrVertexDecompositionCheckDiagnosis::IsInvalid() const { return 0; }

#pragma once

#include "KyrCheckDiagnosisImpl.h"

class KyrVertex;
class KyrVqWire;
class KyrWire;

/// A diagnosis of a vertex that joins wires in a way the check refuses (type 5, class name
/// "KyrVertexDecompositionCheckDiagnosis", not invalid): the vertex is the associated object and
/// the wire is kept beside it (neither written nor read). Its record is the plain one.
class KyrVertexDecompositionCheckDiagnosis : public KyrCheckDiagnosisImpl {
 public:
  /// An empty diagnosis for the record reader (no vertex, no wire, message -1).
  KyrVertexDecompositionCheckDiagnosis();
  /// A diagnosis on `vertex` in `wire`: both flags FALSE, message -1, no specific message. A
  /// null wire raises the engine's internal error.
  KyrVertexDecompositionCheckDiagnosis(KyrVertex* vertex, KyrWire* wire);
  ~KyrVertexDecompositionCheckDiagnosis() override;

  /// The wire, null when none.
  KyrWire* GetWire() const;

  /// The record dump, then "Invalid vertex decomposition on Vertex <tag> in wire <tag>"; a
  /// missing vertex or wire raises the engine's internal error.
  void Dump(KyrOrxOutput& out) const override;
  const char* ClassName() const override;
  unsigned GetType() const override;
  unsigned char IsATypeOf(unsigned type) const override;
  unsigned char IsInvalid() const override;

 private:
  KyrVqWire* wire_ = nullptr;
};

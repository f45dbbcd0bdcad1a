#pragma once

class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;

/// The propagation of faces. The class holds here its meta-class, registered when the
/// library is loaded, and its replay dumps, which wait for the operator itself; they will
/// write the operator's lines through KyrPropagationFaceDump.
class KyrTopPropagationFace {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();

  /// The operator dump, then the propagation settings. Not built yet (KYR_NOT_YET_BUILT).
  void Dump(KyrOrxOutput& out);
  /// The operator's output dump, then the diagnoses of the run. Not built yet.
  void DumpOutput(KyrOrxOutput& out);
  /// From `level` 2: the diagnoses recorded in `stream`. Not built yet.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int level);
};

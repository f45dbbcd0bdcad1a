#pragma once

#include "KyrTopOperator.h"

class KyrExtOrxReplay;
class KyrGMLiveExtrusionPrimitive;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopCheckJournal;
class KyrTopExtrusionConvergerImp;

/// The extrusion converger: gathers the extrusion primitives of a part body from one source
/// (the caller's primitives, a run of the extrusion recognition, the extrusion features of the
/// body's live body, or the same read as plain cells) and shows them as a body of faces. Its
/// output validation pairs the caller's primitives (the reference) with those the run gathered
/// and builds one coloured body per category of the pairing.
///
/// Every member forwards to the implementation. The enumerated options have no default (0,
/// outside every valid range): the caller sets them before the run; a value out of range sets
/// the invalid-option flag, and the run then throws "TopOpIntInvalidInput".
class KyrTopExtrusionConverger : public KyrTopOperator {
 public:
  /// Source of a set: 1 the input primitives, 2 extrusion recognition, 3 the live body, 4 the
  /// B-rep with its declarative representation.
  using CreationType = int;
  /// 1 to 4; validated, dumped and streamed.
  using ApplicationName = int;
  /// 1 to 3; validated, dumped and streamed.
  using PrimShapeType = int;
  /// 1 to 7; validated, dumped and streamed.
  using FeatureType = int;

  KyrTopExtrusionConverger(KyrGeoFactory* factory, KyrTopData* data, KyrExtTopOperator* extension);
  ~KyrTopExtrusionConverger() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// "TopExtrusionConverger".
  const char* GetOperatorId() const override;
  static const char* GetDefaultOperatorId();
  /// A new replay extension; both outputs set to 1.
  KyrExtOrxReplay* IsRecordable(short& first, short& second);
  bool IsRecordable() const override { return true; }
  /// The pairing of the output validation; both arguments are ignored. False unless the
  /// reference type is 1.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;

  void SetShell(KyrShell* shell);
  void SetAppli(ApplicationName application);
  void SetRefType(CreationType type);
  void SetRunType(CreationType type);
  void SetPrimShape(PrimShapeType shape);
  void AddRefFeature(FeatureType type);
  /// The converger owns `primitive` from now on.
  void AddExtrusion(KyrGMLiveExtrusionPrimitive* primitive);
  KyrTopExtrusionConvergerImp* GetImp() const;
};

/// Makes the implementation, then the operator around it; null after a null report when either
/// is not made. Throws "TopOpIntNotImplemented" for a body of another topology.
KyrTopExtrusionConverger* KyrCreateTopExtrusionConverger(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body);
/// The replay loader: the common record, then the converger's (version 1); null after a null
/// report when the record cannot be read.
KyrTopExtrusionConverger* KyrLoadTopExtrusionConverger(KyrOrxStream& stream);

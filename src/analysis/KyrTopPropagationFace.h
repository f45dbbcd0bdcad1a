#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrMathBox;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopData;

/// The propagation of faces. The class holds here its meta-class, registered when the
/// library is loaded, and its replay dumps, which write the settings and the diagnoses of its
/// implementation (KyrTopPropagationFaceOrx).
class KyrTopPropagationFace : public KyrTopOperator {
 public:
  // The propagation settings and results, in the order of the operator's interface; the
  // implementation class gives them.
  virtual void SetChoicesOfPropagation(KyrRawCollint* choices) = 0;
  virtual void SetComplementaryMode(unsigned char mode) = 0;
  virtual void SetPropagateOnSharpEdgesUsingConvexity(short convexity) = 0;
  virtual void SetStoppingFaces(KyrListPtrKyrFace& faces) = 0;
  virtual void SetStoppingEdges(KyrListPtrKyrEdge& edges) = 0;
  virtual void SetAllowedFaces(KyrListPtrKyrFace& faces) = 0;
  virtual void SetPropagationBox(const KyrMathBox& box) = 0;
  virtual void SetPredefinedShell(KyrShell* shell) = 0;
  virtual void GetPropagatedFaces(KyrListPtrKyrFace& faces) = 0;
  virtual void GetDiagnoses(KyrRawCollint& codes, KyrListPtrKyrBody& bodies) = 0;
  virtual void SetCellManifoldCreationRule(unsigned char flag, short mode) = 0;
  virtual void SetStoppedByImprintEdge(unsigned char flag) = 0;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override { return StaticMetaClass(); }

  /// The operator dump, then the propagation settings: the input body, the initial faces with
  /// their modes, the complementary mode, the sharp-edge convexity, the stopping and allowed
  /// cells, the imprint and cell-manifold flags and the predefined shell.
  void Dump(KyrOrxOutput& out) override;
  /// The operator's output dump, then the diagnoses of the run (computed once when needed).
  void DumpOutput(KyrOrxOutput& out) override;
  /// Nothing below `level` 2; from it, the reference diagnoses recorded in `stream` (read from
  /// its output record when they were not read yet), under their own title.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int level);

 protected:
  KyrTopPropagationFace(const char* identifier, const KyrTopData& data)
      : KyrTopOperator(identifier, data) {}
  /// An operator on `factory` with `data`, freeze mode 1 and the extension `extension`.
  KyrTopPropagationFace(KyrGeoFactory* factory, const KyrTopData* data,
                        KyrExtTopOperator* extension, const char* identifier)
      : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, identifier) {}
};

/// Makes the face-propagation operator (KyrTopPropagationFaceOrx) of `body` from `startFaces`
/// on `factory` with `data`. A null body or list is reported to the null report and gives null;
/// the operator raises KyrTopOpInError "TopOpIntInvalidInput" for a body of another factory, a
/// null or repeated start face.
KyrTopPropagationFace* KyrCreatePropagationFace(KyrGeoFactory* factory, KyrTopData* data,
                                                KyrBody* body, KyrListPtrKyrFace* startFaces);

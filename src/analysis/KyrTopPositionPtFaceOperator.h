#pragma once

#include <vector>

#include "KyrSurParam.h"
#include "KyrTopOperator.h"

class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPositionPtFaceOperatorCx3;
class KyrTopCheckJournal;
class KyrTopData;

/// The topological operator of the positioning of surface points against a face (codes as
/// KyrPositionPtFaceOperator). All data and work live in its extension,
/// KyrPositionPtFaceOperatorCx3; running the operator positions the points.
class KyrTopPositionPtFaceOperator : public KyrTopOperator {
 public:
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  virtual void SetPoints(int count, const KyrSurParam* points) = 0;
  virtual void SetTolerance(double tolerance) = 0;
  virtual short GetPosition() = 0;
  virtual const short* GetPositions() = 0;

 protected:
  KyrTopPositionPtFaceOperator(KyrGeoFactory* factory, const KyrTopData* data,
                               KyrPositionPtFaceOperatorCx3* extension);
};

/// The concrete operator: every member forwards to the extension (a missing extension is a
/// null report and the default answer).
class KyrTopPositionPtFaceOperatorImpl : public KyrTopPositionPtFaceOperator {
 public:
  KyrTopPositionPtFaceOperatorImpl(KyrGeoFactory* factory, const KyrTopData* data,
                                   KyrPositionPtFaceOperatorCx3* extension);
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  void SetPoints(int count, const KyrSurParam* points) override;
  void SetTolerance(double tolerance) override;
  short GetPosition() override;
  const short* GetPositions() override;
  void RefreshBoundary();
  void FindEdgeAtPoint(const KyrSurParam& point, KyrFace* face, KyrEdge*& edge);
  /// No result body: the answers are the codes.
  bool GivesBodyAsResult() override { return false; }

  /// The extension (null report and null when missing).
  KyrPositionPtFaceOperatorCx3* GetCx3() const;

  // KyrTopPositionPtFaceOperator_Record.cpp
  /// "PositionPtFace".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;
  bool IsRecordable() const override { return true; }
  /// The face as an input used as it is (kind 32); then the common definition.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common input record, then a header block: "iVersion" 1, "NbPoints", "UserTolerance",
  /// the points (u and v as doubles) and, with a tolerance of the caller's, "Tolerance".
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output record, then a header block with "NbPoints" and the codes.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common reading, then the recorded codes, kept as the reference codes.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The codes against the reference codes from index 0: "Different result in param " and the
  /// index at the first difference (false), "validate diagnostic" when all agree (true).
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// Success (0): the answer is no body.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The common dump, then the tolerance when the caller set one, the face's persistent tag and
  /// the points.
  void Dump(KyrOrxOutput& out) override;
  /// The number of points, then "_RefResults=NULL" before an output record was read, or one
  /// "Result Location " line per reference code.
  void DumpOutput(KyrOrxOutput& out) override;
  /// Reads the operator's own output block at the position of `stream` (as ReadTopOutput does
  /// after the common section) into the reference codes and dumps them.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int version);
  /// The codes an output record gave (empty before one was read).
  const std::vector<short>& GetReferencePositions() const { return referencePositions_; }

 private:
  /// Reads the own output block of an output record into the reference codes.
  void ReadReferencePositions(KyrOrxStream& stream);
  std::vector<short> referencePositions_;
  bool referenceRead_ = false;
};

/// The operator positioning the `count` points `points` against `face` on `factory` with the
/// topological data `data`. An error raised while it is made deletes it and goes on.
KyrTopPositionPtFaceOperator* KyrCreateTopPositionPtFaceOperator(KyrGeoFactory* factory,
                                                                 KyrTopData* data, int count,
                                                                 const KyrSurParam* points,
                                                                 KyrFace* face);

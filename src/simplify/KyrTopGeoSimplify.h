#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopCheckJournal;
class KyrTopData;

/// The geometric simplification of a body, without change of its topology: faces whose
/// surfaces are identical (the same surface up to its parametrisation) are made to share one
/// surface. The pairs of faces with identical surfaces are gathered into groups and the
/// geometric simplifier (KyrSimplifyGeoOperator, whole-body mode) chooses one surface per group;
/// the result is the simplifier's image of the body, or the body itself when no pair was found.
/// Made by KyrCreateTopGeoSimplify; recorded for replay and loaded by KyrLoadTopGeoSimplify,
/// whose validation compares the number of pairs of identical surfaces before and after the run
/// with the recorded numbers.
///
/// Failures: a missing body, surface, journal or list entry is a null report; the run then
/// answers 1 without result, the counting goes on with what it has. Errors of the geometric
/// simplifier pass to the caller.
class KyrTopGeoSimplify : public KyrTopOperator {
 public:
  ~KyrTopGeoSimplify() override;
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The faces to consider (every face of the body when none is given): a copy of `cells`. An
  /// empty list, a null entry or an entry that is not a face is a null report (the list is not
  /// taken).
  virtual void SetCellsToSimplify(const KyrListPtrKyrCell& cells) = 0;
  /// Only faces on planes, cylinders, tori, spheres, cones, fillet surfaces and surfaces of
  /// revolution are considered.
  virtual void SetSimplifyOnlyCanonicSurfaces() = 0;

 protected:
  KyrTopGeoSimplify(KyrGeoFactory* factory, const KyrTopData& data, KyrExtTopOperator* extension);
};

/// The geometric simplification made by KyrCreateTopGeoSimplify.
class KyrTopGeoSimplifyImpl : public KyrTopGeoSimplify {
 public:
  /// The operator identifier.
  static constexpr const char* kOperatorId = "TopGeoSimplify";

  /// A simplification of `body` on `factory` with `data`.
  KyrTopGeoSimplifyImpl(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body);
  ~KyrTopGeoSimplifyImpl() override;

  const char* GetOperatorId() const override { return kOperatorId; }
  void SetCellsToSimplify(const KyrListPtrKyrCell& cells) override;
  void SetSimplifyOnlyCanonicSurfaces() override { onlyCanonicSurfaces = 1; }

  /// The run (see the class comment): sets the result; answers 0, or 1 when the body or a
  /// face's surface is missing (a null report).
  int RunOperator();
  /// Declares the body as input of kind 33 and every cell to simplify as input object of kind
  /// 32, then the base declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// The body to simplify.
  KyrBody* GetBody() const { return body; }
  /// The faces to consider (empty: every face of the body).
  const KyrListPtrKyrCell& GetCellsToSimplify() const { return cells; }
  /// Whether only canonical surfaces are considered.
  unsigned char GetSimplifyOnlyCanonicSurfaces() const { return onlyCanonicSurfaces; }

  // Counting (KyrTopGeoSimplify.cpp).
  /// The pairs of faces with identical surfaces in the input (the cells to simplify, else every
  /// face of the body; counted by the run before it changes the body in place) and in the result
  /// (each cell replaced by its only last image in the journal, else every face of the result, the
  /// body without result). Computed once per run and kept; a missing journal is a null report and
  /// the images are not looked for.
  int GetPairsBefore();
  int GetPairsAfter();
  /// The numbers read back from a recorded output (0 before).
  int GetExpectedBefore() const { return expectedBefore; }
  int GetExpectedAfter() const { return expectedAfter; }

  // Record (KyrTopGeoSimplify_Record.cpp).
  bool IsRecordable() const override { return true; }
  /// The base's input record, then a header with the short "iVersion" 2 and the boolean
  /// "_SimplifyOnlyCanonicSurfaces".
  void WriteInput(KyrOrxStream& stream) override;
  /// The output record for replays: WriteOutput.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The base's output record, then a header with the short "iVersion" 1 and the longs
  /// "NbSurfacesBefore" and "NbSurfacesAfter" (the two counts).
  void WriteOutput(KyrOrxStream& stream);
  /// The base's reading of a recorded output, then ReadRecordedOutput.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// Reads the operator's own output record (the header after the base's section): with
  /// "iVersion" 1, the two recorded counts into the expected numbers and true; false for any
  /// other version, nothing more read.
  bool ReadRecordedOutput(KyrOrxStream& stream);
  /// The base's validation of `reference`, then ValidateCounts with its answer.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// Reads the operator's own output record from `stream` and answers ValidateCounts with
  /// `baseAnswer` (`mode` is not used).
  bool ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int mode, bool baseAnswer = true);
  /// Writes the banner of the validation, computes the counts and compares them with the
  /// expected numbers: `baseAnswer` when both agree, false otherwise (each difference written).
  bool ValidateCounts(KyrOrxOutput& out, bool baseAnswer);
  /// The base's dump, then the body and the cells to simplify.
  void Dump(KyrOrxOutput& out) override;
  /// The base's output dump, then the counts.
  void DumpOutput(KyrOrxOutput& out) override;
  /// The base's dump of `reference`, then the expected numbers.
  void DumpTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// Writes the counts part of the output dump.
  void DumpCounts(KyrOrxOutput& out);
  /// Writes the expected numbers part of the recorded-output dump.
  void DumpExpected(KyrOrxOutput& out);

 private:
  void ComputeCounts();
  // The faces the run considers: the cells, else every face of `of`.
  void FacesOf(KyrBody* of, KyrListPtrKyrCell& faces) const;
  // Whether the surfaces of faces `a` and `b` are identical.
  bool IdenticalPair(KyrCell* a, KyrCell* b);
  int CountPairs(const KyrListPtrKyrCell& faces);

  KyrBody* body;
  KyrListPtrKyrCell cells;
  unsigned char onlyCanonicSurfaces = 0;
  unsigned char countsDone = 0;
  // The input's pairs were counted by the run, before the body changed.
  unsigned char beforeCounted = 0;
  int pairsBefore = 0;
  int pairsAfter = 0;
  int expectedBefore = 0;
  int expectedAfter = 0;
  KyrBody* result = nullptr;
};

/// A geometric simplification of `body` on `factory` with `data`; a missing body is a null
/// report (the operator is made all the same and its run answers 1). The caller owns the
/// operator (Release).
KyrTopGeoSimplify* KyrCreateTopGeoSimplify(KyrGeoFactory* factory, const KyrTopData& data,
                                           KyrBody* body);
/// The replay loader, registered as "TopGeoSimplify": the operator of the record, null (after a
/// null report) for a record version of 0 or above 2, or without factory.
KyrOrxOperator* KyrLoadTopGeoSimplify(KyrOrxStream& stream);

#pragma once

#include <memory>
#include <vector>

#include "KyrBodyFreezeMode.h"
#include "KyrGeoToTopOperatorExt.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrString.h"

class KyrBody;
class KyrExtOrxReplay;
class KyrFace;
class KyrGeoFactory;
class KyrLoop;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrTopData;
class KyrTopOperator;

/// The extension of the face-building operator: it turns one surface and the p-curves that bound
/// it into a body of one shell holding one face, its outer loop and any inner loops, with their
/// edges, vertices and geometry, and journals every cell it creates. Every construction warns
/// that it is retired in favour of the skin operator.
///
/// Inputs: p-curves (the surface is their support) or a surface (the p-curves are the lines of
/// its boundary). Under "Orx_Versionning_FaceOperator_SeparateInputsAndCalc" below its level the
/// missing input is derived by the constructor and the inner loops are built as they are added;
/// otherwise everything is derived and built by the run.
///
/// Errors: KyrTopOpInError "TopOpInNull" (no p-curve, a null p-curve, nothing to bound the face,
/// an inner loop without factory or p-curve); KyrTopOpIntError 16 "TopOpIntBadGeometry" after
/// "Error in KyrFaceOperatorExt : PCurves are not on the same surface " (p-curves on two
/// surfaces); KyrTopOpIntError 15 "TopOpIntBadTopology" (a gap in a chain of p-curves, after
/// "<<< ERROR : KyrFaceOperatorExt::FillLoop >>>  J'ai trouve un trou ", or between the ends of
/// a single closed p-curve).
class KyrFaceOperatorExt : public KyrGeoToTopOperatorExt {
 public:
  /// Old forms: on `factory`, `result` (may be null) as result body, freeze `mode`, `journal`.
  KyrFaceOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves, KyrBody* result,
                     KyrBodyFreezeMode mode, KyrOrxJournalList* journal);
  KyrFaceOperatorExt(KyrGeoFactory* factory, KyrSurface* surface, KyrBody* result,
                     KyrBodyFreezeMode mode, KyrOrxJournalList* journal);
  /// The outer loop from the `count` p-curves (a count of 0 or a null p-curve throws
  /// "TopOpInNull").
  KyrFaceOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count,
                     KyrPCurve** pcurves);
  /// The face bounded by the surface's current limits; makes an empty result body.
  KyrFaceOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrSurface* surface);
  ~KyrFaceOperatorExt() override;
  KYR_DECLARE_POOL();

  /// Declares an inner loop of the `count` p-curves (a null one throws "TopOpInNull").
  void AddInternalLoop(int count, KyrPCurve** pcurves);
  /// The built face; with the freeze mode On the result body is completed and frozen first.
  KyrFace* GetFace() const;
  /// Declares the surface and every p-curve as inputs (kind 33) of `op`'s journal checks.
  void RDOIAOO(KyrTopOperator* op);
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// Derives the missing input, builds the face and its inner loops into the result; answers 0.
  int RunOperator() override;
  /// The base diagnostic, then 2 when the face is not in the result body, lies on another surface
  /// or has not one outer loop and one inner loop per list of p-curves; verdicts on the status
  /// output, findings on `out`.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The base dump, then the surface, the outer p-curves and the inner lists.
  void Dump(KyrOrxOutput& out) override;
  /// The base input record, then a block of the operator's own inputs.
  void WriteInput(KyrOrxStream& stream) override;
  /// Sets both outputs to 1; a new stream factory as the replay object, null (not recordable)
  /// under the old behaviour.
  KyrExtOrxReplay* IsRecordableExt(short& first, short& second);

  /// The operator identifier, "FaceOperator".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override { return _OperatorId.CastToCharPtr(); }
  /// The default operator identifier: the same static string _OperatorId.
  static const KyrString* GetDefaultOperatorId() { return &_OperatorId; }

 private:
  /// Whether the old behaviour applies (a configuration below the separation level).
  bool IsOldLevel() const;
  /// The software configuration given to the loop orientation test (none at older levels).
  KyrSoftwareConfiguration* OrientationConfiguration() const;
  void Deprecated() const;
  void MakeWorkingBody(KyrGeoFactory* factory);
  void TakePCurves(int count, KyrPCurve** pcurves);
  void TakeSurface(KyrSurface* surface);
  /// The outer p-curves, or throws "TopOpIntBadGeometry" for one on another surface.
  void CheckSameSurface() const;
  void Init(KyrSurface* surface);
  void MakeFace();
  void FillLoop(KyrLoop* loop, int count, KyrPCurve* const* pcurves);
  void FillLoopAuto(KyrLoop* loop, int count, KyrPCurve* const* pcurves);
  void FillClosedLoop(KyrLoop* loop, KyrPCurve* pcurve);
  /// Inverts `loop` when its computed orientation disagrees with its location.
  void OrientLoop(KyrLoop* loop);
  KyrLoop* BuildInternalLoop(int count, KyrPCurve* const* pcurves);
  int GetSurfaceBoundaries(KyrSurface* surface, std::vector<KyrPCurve*>& pcurves);

  KyrLoop* outerLoop_ = nullptr;
  KyrFace* face_ = nullptr;
  KyrSurface* surface_ = nullptr;
  std::vector<KyrPCurve*> outerPCurves_;
  KyrListPtrKyrDomain internalLoops_;
  std::vector<std::unique_ptr<KyrListPtrKyrPCurve>> internalPCurves_;
  int faceMade_ = 0;
  int infinitePlane_ = 0;
  int orderedBoundary_ = 0;
  unsigned char inputsCompleted_ = 0;
};

#pragma once

#include <vector>

#include "KyrBodyFreezeMode.h"
#include "KyrCrvLimits.h"
#include "KyrGeoToTopOperatorExt.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrSurLimits.h"

class KyrBody;
class KyrEdge;
class KyrEdgeCurve;
class KyrFace;
class KyrGeoFactory;
class KyrLoop;
class KyrMacroPoint;
class KyrMathBox;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrPCurve;
class KyrPlane;
class KyrShell;
class KyrSurface;
class KyrTopData;
class KyrTopOperator;
class KyrVertex;

/// The extension of the skin operator: it builds a skin, a body holding one shell of faces on
/// one surface, from that surface and its limits, from p-curves on the surface (with optional
/// curve limits and orientations), or from a plane cut by a box, plus any number of inner
/// loops. On an open surface the skin is one face; on a surface closed in u or v over the limits
/// it is made of two or four faces joined by seams. Every cell made is journaled.
///
/// Use: construction; optional SetLimits, SetInternalLoop and settings; RunOperator; GetShell
/// and the result body; destruction (the draft is deleted unless it became the result).
///
/// The ends of a p-curve without curve limits: a p-line runs from its start (u, v) point to its
/// end point (parameters 0 and 1); any other p-curve over its limits.
///
/// Errors: KyrTopOpIntError 16 "TopOpIntBadGeometry" for a p-curve on another surface or an
/// orientation other than +1 or -1; 15 "TopOpIntBadTopology" for a gap between the ends of the
/// chain (check on), an orientation the chain cannot tell, a closed p-curve whose ends are apart;
/// KyrTopOpInError "TopOpInNull" for the missing limits or orientations of AddInternalLoop.
class KyrSkinOperatorExt : public KyrGeoToTopOperatorExt {
 public:
  // KyrSkinOperatorExt.cpp: construction.
  /// Old forms, on a result body with a freeze mode and a journal.
  KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves, short* orientations,
                     KyrBody* body, KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves, KyrBody* body,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves, KyrCrvLimits* limits,
                     short* orientations, KyrBody* body, KyrBodyFreezeMode freezeMode,
                     KyrOrxJournalList* journal);
  KyrSkinOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves, KyrCrvLimits* limits,
                     KyrBody* body, KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  KyrSkinOperatorExt(KyrGeoFactory* factory, KyrPlane* plane, const KyrMathBox* box, KyrBody* body,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  KyrSkinOperatorExt(KyrGeoFactory* factory, KyrSurface* surface, KyrBody* body,
                     KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal);
  /// Forms on topological data (a null factory raises "TopOpInNull").
  KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count, KyrPCurve** pcurves,
                     KyrCrvLimits* limits);
  /// Constructor type 2.
  KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count, KyrPCurve** pcurves,
                     KyrCrvLimits* limits, short* orientations);
  KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrPlane* plane,
                     const KyrMathBox* box);
  /// Constructor type 1.
  KyrSkinOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, KyrSurface* surface);
  /// Frees the arrays and deletes the draft (DraftDeletion).
  ~KyrSkinOperatorExt() override;
  KYR_DECLARE_POOL();

  // KyrSkinOperatorExt.cpp: settings.
  void SetLimits(const KyrSurLimits& limits);
  void GetLimits(KyrSurLimits& limits) const { limits = limits_; }
  void ForceSkinClosureInU() { forcedClosedU_ = 1; }
  void ForceSkinClosureInV() { forcedClosedV_ = 1; }
  int GetCheck() const { return check_; }
  void SetCheck(int check) { check_ = check; }
  int GetUseLims() const { return useLimits_; }
  /// 0 also clears keep-curve-directions.
  void SetUseLims(int use);
  short GetConstructorType() const { return constructorType_; }
  void SetConstructorType(short type) { constructorType_ = type; }
  /// Makes `body` the result when there is none yet.
  void SetResultInTargetBody(KyrBody* body);
  /// Declares the surface, the outer p-curves when they are inputs and every inner-loop p-curve
  /// as input objects of kind 32.
  void RDOIAOO(KyrTopOperator* op);
  /// The declaration of the inputs for the operator that owns the extension.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The skin's shell; a modifiable shell of a result body is completed first when the freeze
  /// mode is on.
  KyrShell* GetShell();
  /// The single face (null for a multi-face skin or before the run).
  KyrFace* GetFace() const { return face_; }

  /// Converts the three lists into the arrays the constructors take (new arrays, freed by
  /// DeleteArraysForSkinOperator); lists of different sizes, a null p-curve or null limits are
  /// null reports (count 0, no array).
  static void CreateArraysForSkinOperator(const KyrListPtrKyrPCurve& pcurves,
                                          const std::vector<KyrCrvLimits*>& limits,
                                          const std::vector<short>& orientations, int& count,
                                          KyrPCurve**& pcurveArray, KyrCrvLimits*& limitsArray,
                                          short*& orientationArray);
  static void DeleteArraysForSkinOperator(KyrPCurve**& pcurveArray, KyrCrvLimits*& limitsArray,
                                          short*& orientationArray);

  // KyrSkinOperatorExt_Loops.cpp: inner loops.
  /// Builds one inner loop now (see the forms' checks).
  void AddInternalLoop(int count, KyrPCurve** pcurves);
  void AddInternalLoop(int count, KyrPCurve** pcurves, KyrCrvLimits* limits);
  void AddInternalLoop(int count, KyrPCurve** pcurves, KyrCrvLimits* limits, short* orientations);
  /// Stores one inner loop, built at the run after the faces.
  void SetInternalLoop(int count, KyrPCurve** pcurves, KyrCrvLimits* limits, short* orientations);

  // KyrSkinOperatorExt_Run.cpp.
  /// Builds the skin: 0 on success, 99 when there is nothing to build (no surface, no outer
  /// p-curve on an open surface, a null p-curve; after a null report). An error of the run
  /// deletes the draft and is passed on.
  int RunOperator() override;
  /// The input record: the common record, then (version 2) the journal-geometry flag, the
  /// tolerance, the constructor type, the surface by tag when there is one, its limits, the
  /// outer loop, the forced closures and the inner loops.
  void WriteInput(KyrOrxStream& stream) override;

 private:
  struct InnerLoop {
    std::vector<KyrPCurve*> pcurves;
    bool hasLimits = false;
    std::vector<KyrCrvLimits> limits;
    bool hasOrientations = false;
    std::vector<short> orientations;
  };
  enum class InnerForm { kPlain, kLimits, kLimitsAndOrientations };

  // KyrSkinOperatorExt.cpp
  void Init0(KyrGeoFactory* factory);
  void TakePCurves(int count, KyrPCurve** pcurves, KyrCrvLimits* limits, short* orientations);
  void TakeSurface(KyrSurface* surface);
  void TakePlaneAndBox(KyrPlane* plane, const KyrMathBox* box);
  void ComputeFlags(const KyrSurLimits& maxLimits);
  void HoldSurface(KyrSurface* surface);
  void ReleaseSurface();
  void MakeExplicit();
  void RestoreSurfaceMode();
  void Deprecated(bool internalLoop) const;
  int Level(const char* name) const;
  int GetSurfaceBoundaries(KyrSurface* surface, std::vector<KyrPCurve*>& pcurves);
  void GetSurfaceClosureInUV(const KyrSurLimits& limits, int& closedU, int& closedV);
  void RecomputeBoundary();
  /// Drops the outer p-curves, journaling the deletion of those that are ours.
  void DropOuterPCurves();
  void DraftDeletion();

  // KyrSkinOperatorExt_Loops.cpp
  void Init(KyrSurface* surface);
  void MakeSingleFace();
  void MakeFaces();
  void FillLoop(KyrLoop* loop, int count, KyrPCurve* const* pcurves, const KyrCrvLimits* limits);
  void FillClosedLoop(KyrLoop* loop, KyrPCurve* pcurve, const KyrCrvLimits* limits);
  void GetCurvesOrientation(int count, KyrPCurve* const* pcurves, const KyrCrvLimits* limits);
  void TestLoopOrientation(KyrLoop* loop);
  void InvertInnerLoops();
  void BuildInternalLoops();
  void AddInnerLoop(InnerForm form, int count, KyrPCurve** pcurves, KyrCrvLimits* limits,
                    short* orientations);
  void FreeOrientations();

  // KyrSkinOperatorExt_MultiFaces.cpp: multi-face skins.
  /// The two faces (closed in one direction) or four faces (closed in both) of a skin whose
  /// limits cover the surface's period, joined along seam and middle edges that carry one p-line
  /// per face; a side collapsed to a point merges its vertices, and two collapsed sides in a row
  /// of the first face raise KyrTopOpIntError 16 "TopOpIntBadGeometry".
  void MakeMultiFaces();
  /// The edge along `pcurve` on `face` (and along `twin`, when given, for the neighbouring face)
  /// from `vertexA` to `vertexB`: a simple edge curve of the p-curves, whose points at the
  /// p-curve's ends join `macroA` and `macroB`; the edge goes into the face's first loop.
  void CreateNewEdgeAtFaceBorder(KyrFace* face, KyrMacroPoint* macroA, KyrMacroPoint* macroB,
                                 KyrVertex* vertexA, KyrVertex* vertexB, KyrPCurve* pcurve,
                                 KyrPCurve* twin, KyrEdge*& edge, KyrEdgeCurve*& curve);
  /// Marks `loop` done and inverts it when its orientation disagrees with its location.
  void VerifyLoopOrientation(KyrLoop* loop);
  void AddInternalLoopMultiFaces(int count, KyrPCurve** pcurves, KyrCrvLimits* limits);
  KyrTopologicalOperator* CreateCleaner();
  void MergeVertices(KyrVertex* first, KyrVertex* second);

  short constructorType_ = 0;
  KyrLoop* outerLoop_ = nullptr;
  KyrFace* face_ = nullptr;
  KyrSurLimits limits_;
  KyrSurface* surface_ = nullptr;
  std::vector<KyrPCurve*> outerPCurves_;
  bool hasCurveLimits_ = false;
  std::vector<KyrCrvLimits> curveLimits_;
  bool hasOrientations_ = false;
  std::vector<short> orientations_;
  int faceMade_ = 0;
  int closedU_ = 0;
  int closedV_ = 0;
  int forcedClosedU_ = 0;
  int forcedClosedV_ = 0;
  int infinitePlane_ = 0;
  int builtFromPCurves_ = 0;
  int keepCurveDirections_ = 0;
  int check_ = 1;
  int useLimits_ = 1;
  int pcurvesAreInputs_ = 0;
  int surfaceWasExplicit_ = 1;
  int idle_ = 1;
  int boundaryDeferred_ = 0;
  std::vector<InnerLoop> innerLoops_;
};

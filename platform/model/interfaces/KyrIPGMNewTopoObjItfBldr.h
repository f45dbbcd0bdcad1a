#pragma once

#include <cstdint>
#include <ostream>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxVersionCommonEdges.h"
#include "KyrTopology.h"

class KyrBodiesMapping;
class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrCellManifold;
class KyrCellManifoldsManager;
class KyrContextForFastRunExt;
class KyrCrvParam;
class KyrCurve;
class KyrDRepLabel;
class KyrDRepLabelRequest;
class KyrDRepNavigator;
class KyrDRepNavigatorBridgeImpl;
class KyrDeclarativeContext;
class KyrDeclarativeManifoldAgent;
class KyrDisconnectEngine;
class KyrDisconnectGateway;
class KyrDomain;
class KyrDoubleManifoldParamImpl;
class KyrEdge;
class KyrEdgeCurve;
class KyrExplicitCheck;
class KyrFace;
class KyrFaceAnalyzerImpl;
class KyrGMDRepLabelUtilities;
class KyrGeoFactory;
class KyrGeometry;
class KyrIOrxObject;
class KyrIOrxPositionPtFaceOperator;
class KyrIOrxPositionPtVolOperator;
class KyrIOrxTopEdgePropagation;
class KyrIOrxTopPropagationEdge;
class KyrIOrxTopRelimitByVolume;
class KyrIOrxUnknown;
class KyrIPGMBodyDatumiser;
class KyrIPGMChamferTool;
class KyrIPGMChecker;
class KyrIPGMDRepGroupThreadImpl;
class KyrIPGMDRepLabelServices;
class KyrIPGMEdgeToCanonic;
class KyrIPGMExplicitCheckOperator;
class KyrIPGMFaceBoundaryIntersectionChecker;
class KyrIPGMPositionPtVolOperator;
class KyrIPGMShellIntersectionChecker;
class KyrIPGMSimplifyOperator;
class KyrIPGMTopBodyHealerOperator;
class KyrIPGMTopBooleanOperator;
class KyrIPGMTopCheckJournal;
class KyrIPGMTopCreateBody;
class KyrIPGMTopEdgePropagation;
class KyrIPGMTopFaceHealerOperator;
class KyrIPGMTopGNCommonEdgeData;
class KyrIPGMTopGNCommonTopologyData;
class KyrIPGMTopGeometricalMapping;
class KyrIPGMTopModify;
class KyrIPGMTopPropagationEdge;
class KyrIPGMTopPropagationFace;
class KyrIPGMTopRelimitByVolume;
class KyrIPGMTopSplitBySkin;
class KyrIPGMTopToolsCreateDomains;
class KyrIPGMTopToolsDuplicateDomains;
class KyrIPGMTopWireHealerOperator;
class KyrIPGMTopWireMultiTrim;
class KyrIPGMTopologicalOperator;
class KyrIPGMWireIntersectionChecker;
class KyrIntManifoldParamImpl;
class KyrIntersectFilteringTools;
class KyrJournalCompletion;
class KyrJournalsMapping;
class KyrLiveBody;
class KyrLiveBodyOrx;
class KyrLoop;
class KyrMacroPoint;
class KyrManifold;
class KyrManifoldModification;
class KyrManifoldModificationOrx;
class KyrManifoldParamId;
class KyrManifoldParameter;
class KyrMathAxis;
class KyrMathBox;
class KyrMathLine;
class KyrMathPlane;
class KyrMathPoint;
class KyrMathStream;
class KyrMathTransformation;
class KyrMathVector;
class KyrMultiBodiesMapping;
class KyrMultiProcRunner;
class KyrNullManifoldParamImpl;
class KyrOrxCellTracker;
class KyrOrxChain;
class KyrOrxCheckupService;
class KyrOrxContainer;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournal;
class KyrOrxJournalList;
class KyrOrxNoxScaleManager;
class KyrOrxObject;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxStreamAttribute;
class KyrPCurve;
class KyrPGMCellSupportOfConstraintService;
class KyrPGMDRepBehavior;
class KyrPlane;
class KyrPointOnEdgeCurve;
class KyrRawCollKyrLONG32;
class KyrRawColldouble;
class KyrRawCollint;
class KyrRecognizerContext;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrString;
class KyrSubdContextForFastRunExt;
class KyrSurLimits;
class KyrSurParam;
class KyrSurface;
class KyrTopAnalysisToolsImpl;
class KyrTopData;
class KyrTopJournalTools;
class KyrTopMathEvalToolKit;
class KyrTopMathEvalToolKit2D;
class KyrTopOperator;
class KyrTopSharpness;
class KyrTopology;
class KyrTransfoManifoldParamImpl;
class KyrUnicodeString;
class KyrVectorManifoldParamImpl;
class KyrVertex;
class KyrVolume;
class KyrVqConnectedCells;
class KyrVqOrxOperatorRunTransaction;
class KyrVqTopology;
class KyrVqVertexIter;
class KyrWallFacesAnalyzerImpl;
enum KyrtfoUtilTrace_OperatorName : int;
enum KyrtfoUtilTrace_Level1Prefix : int;

/// The identifier of the builder's interface ("IID_KyrIPGMNewTopoObjItfBldr").
extern const KyrIID IID_KyrIPGMNewTopoObjItfBldr;

/// The builder through which other libraries reach the topological library's operators and
/// services without linking against it: ask the object model for the implementation of this
/// interface and call its operations. Each operation takes the arguments of the function it
/// calls, in the same order, and answers that function's result. Operator factories answer a new
/// interface object holding one reference (its Release destroys the operator); the objects of the
/// other factories belong to the caller as their own classes say.
///
/// Two enumerations nested in the library's tool classes travel as `int` (the gap-check mode of
/// ComputeMaxGapOnBody and the freeze mode of MergeBodies); the implementation converts them.
/// Operations whose called function appears twice with the same arguments carry a number after
/// the function's name (MergeBodies2, MergeBodies3).
class KyrIPGMNewTopoObjItfBldr : public KyrBaseUnknown {
 public:
  ~KyrIPGMNewTopoObjItfBldr() override = default;
  /// Calls KyrCheckTopology with these arguments and answers its result.
  virtual std::ostream& KyrCheckTopology(KyrIOrxObject* object, int& count, std::ostream& out) = 0;
  /// The operator made by KyrCreatePropagationEdge, wrapped in its KyrIOrxTopPropagationEdge
  /// interface object (count 1); null when none is made.
  virtual KyrIOrxTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory,
                                                              KyrTopData* data, KyrBody* body,
                                                              KyrListPtrKyrCell* startCells,
                                                              KyrBody::KyrPropagationTypePr3 type,
                                                              KyrListPtrKyrEdge* rollingEdges) = 0;
  /// The operator made by KyrCreatePropagationEdge, wrapped in its KyrIPGMTopPropagationEdge
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopPropagationEdge* KyrCreatePropagationEdge(KyrGeoFactory* factory,
                                                              KyrTopData* data) = 0;
  /// The operator made by KyrCreatePropagationEdge, wrapped in its KyrIPGMTopPropagationEdge
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopPropagationEdge* KyrCreatePropagationEdge2(KyrGeoFactory* factory,
                                                               KyrTopData* data, KyrBody* body,
                                                               KyrListPtrKyrCell* startCells,
                                                               KyrBody::KyrPropagationTypePr3 type,
                                                               KyrListPtrKyrEdge* rollingEdges) = 0;
  /// The operator made by KyrCreatePositionPtFaceOperator, wrapped in its
  /// KyrIOrxPositionPtFaceOperator interface object (count 1); null when none is made.
  virtual KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                                         const KyrSurParam& point,
                                                                         KyrFace* face) = 0;
  /// The operator made by KyrCreatePositionPtFaceOperator, wrapped in its
  /// KyrIOrxPositionPtFaceOperator interface object (count 1); null when none is made.
  virtual KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                                         int count,
                                                                         const KyrSurParam* points,
                                                                         KyrFace* face) = 0;
  /// The operator made by KyrCreatePositionPtFaceOperator, wrapped in its
  /// KyrIOrxPositionPtFaceOperator interface object (count 1); null when none is made.
  virtual KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrSurParam& point,
      KyrFace* face) = 0;
  /// The operator made by KyrCreatePositionPtFaceOperator, wrapped in its
  /// KyrIOrxPositionPtFaceOperator interface object (count 1); null when none is made.
  virtual KyrIOrxPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count,
      const KyrSurParam* points, KyrFace* face) = 0;
  /// The operator made by KyrCreatePositionPtVolOperator, wrapped in its
  /// KyrIOrxPositionPtVolOperator interface object (count 1); null when none is made.
  virtual KyrIOrxPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                                       const KyrMathPoint& point,
                                                                       KyrVolume* volume) = 0;
  /// The operator made by KyrCreatePositionPtVolOperator, wrapped in its
  /// KyrIPGMPositionPtVolOperator interface object (count 1); null when none is made.
  virtual KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator(
      KyrGeoFactory* factory, const KyrMathPoint& point, KyrFace** faces, int count,
      const short* orientations) = 0;
  /// The operator made by KyrCreatePositionPtVolOperator, wrapped in its
  /// KyrIPGMPositionPtVolOperator interface object (count 1); null when none is made.
  virtual KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator2(KyrGeoFactory* factory,
                                                                        const KyrMathPoint& point,
                                                                        KyrVolume* volume) = 0;
  /// The operator made by KyrCreatePositionPtVolOperator, wrapped in its
  /// KyrIPGMPositionPtVolOperator interface object (count 1); null when none is made.
  virtual KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator(
      KyrGeoFactory* factory, KyrTopData* data, const KyrMathPoint& point, KyrFace** faces,
      int count, const short* orientations) = 0;
  /// The operator made by KyrCreatePositionPtVolOperator, wrapped in its
  /// KyrIPGMPositionPtVolOperator interface object (count 1); null when none is made.
  virtual KyrIPGMPositionPtVolOperator* KyrCreatePositionPtVolOperator(KyrGeoFactory* factory,
                                                                       KyrTopData* data,
                                                                       const KyrMathPoint& point,
                                                                       KyrVolume* volume) = 0;
  /// Calls KyrTopOperator::LoadInOutput with these arguments and answers its result.
  virtual void LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                            KyrBodyFreezeMode& mode, KyrListPtrKyrIOrxObject& copied,
                            KyrListPtrKyrIOrxObject& notCopied, KyrBody*& outputBody,
                            KyrListPtrKyrIOrxObject* neutral, KyrOrxNoxScaleManager* scale,
                            KyrContextForFastRunExt* context) = 0;
  /// Calls KyrTopOperator::ReadTopOperator with these arguments and answers its result.
  virtual void ReadTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream, KyrTopData& data,
                               KyrBodyFreezeMode& mode, bool specifiedInOut,
                               KyrListPtrKyrIOrxObject* copied, KyrListPtrKyrIOrxObject* notCopied,
                               KyrBody** outputBody, KyrListPtrKyrIOrxObject* neutral,
                               KyrOrxNoxScaleManager* scale, KyrContextForFastRunExt* context,
                               KyrGeoFactory** factoryUsed) = 0;
  /// Calls KyrTopTools::CreateBodyMonoWireMonoEdge with these arguments and answers its result.
  virtual KyrBody* CreateBodyMonoWireMonoEdge(KyrEdge* edge, KyrGeoFactory* factory, KyrBody* body,
                                              unsigned char copy) = 0;
  /// Calls KyrTopTools::ComputeMaxGapOnBody with these arguments and answers its result.
  virtual bool ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                                   KyrListPtrKyrBody* bodies, int mode,
                                   const KyrListPtrKyrEdge& filter,
                                   KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopTools::ComputeMaxGapOnBody with these arguments and answers its result.
  virtual bool ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell, KyrListPtrKyrEdge& edges,
                                   KyrListPtrKyrBody* bodies, int mode,
                                   KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopTools::CheckSmoothSharpEdge with these arguments and answers its result.
  virtual bool CheckSmoothSharpEdge(KyrEdge* edge, KyrFace* face1, KyrFace* face2) = 0;
  /// Calls KyrTopTools::GetAllEdges with these arguments and answers its result.
  virtual void GetAllEdges(KyrFace* face, KyrListPtrKyrCell& edges) = 0;
  /// Calls KyrTopTools::GetShell with these arguments and answers its result.
  virtual KyrShell* GetShell(KyrBody* body, KyrCell* cell, short* orientation) = 0;
  /// Calls KyrTopTools::GetBorderedFaces with these arguments and answers its result.
  virtual long GetBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells,
                                KyrRawCollKyrLONG32& counts, short mode) = 0;
  /// Calls KyrTopTools::GetBoundedDomains with these arguments and answers its result.
  virtual int GetBoundedDomains(KyrCell* cell, KyrBody* body, KyrDomain** domains,
                                short* orientations, int size) = 0;
  /// Calls KyrTopTools::GetBnddEdgesOnFace with these arguments and answers its result.
  virtual void GetBnddEdgesOnFace(KyrCell* vertex, KyrFace* face, KyrListPtrKyrCell& edges) = 0;
  /// Calls KyrTopTools::EvalNormalOnShell with these arguments and answers its result.
  virtual void EvalNormalOnShell(KyrShell* shell, KyrMathPoint& point, KyrMathVector& normal,
                                 KyrFace* face) = 0;
  /// Calls KyrTopTools::EvalTransversalCurvature with these arguments and answers its result.
  virtual double EvalTransversalCurvature(KyrSoftwareConfiguration* configuration,
                                          const KyrCrvParam& param, KyrEdge* edge, KyrFace* face,
                                          bool& ok) = 0;
  /// Calls KyrTopTools::EvalTransversalCurvature with these arguments and answers its result.
  virtual double EvalTransversalCurvature(const KyrCrvParam& param, KyrEdge* edge, KyrFace* face,
                                          bool& ok) = 0;
  /// Calls KyrTopTools::EvalExtremities with these arguments and answers its result.
  virtual void EvalExtremities(KyrEdge* edge, KyrMathPoint& start, KyrMathPoint& end) = 0;
  /// Calls KyrTopTools::EvalMiddle with these arguments and answers its result.
  virtual void EvalMiddle(KyrEdge* edge, KyrMathPoint& point) = 0;
  /// Calls KyrTopTools::IsShellAVolume with these arguments and answers its result.
  virtual bool IsShellAVolume(KyrBody* body, KyrShell* shell) = 0;
  /// Calls KyrTopTools::Get2DExactBoundingBox with these arguments and answers its result.
  virtual void Get2DExactBoundingBox(KyrFace* face, KyrSurLimits& box) = 0;
  /// Asks the topology implementation for a bodies mapping; null without implementation. Throws the
  /// input error 0x20001 for a null body.
  virtual KyrBodiesMapping* CreateBodiesMapping(KyrTopData* data, const KyrBody* first,
                                                const KyrBody* second, int mode) = 0;
  /// Asks the topology implementation for a bodies mapping; null without implementation. Throws the
  /// input error 0x20001 for a null body.
  virtual KyrBodiesMapping* KyrCreateBodiesMapping(KyrTopData* data, const KyrBody* first,
                                                   const KyrBody* second, int mode) = 0;
  /// The operator made by KyrCreateFactoryDatumiser, wrapped in its KyrIPGMBodyDatumiser interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMBodyDatumiser* KyrCreateFactoryDatumiser(KyrGeoFactory* factory,
                                                          const KyrTopData& data) = 0;
  /// The operator made by KyrCreateBodyDatumiser, wrapped in its KyrIPGMBodyDatumiser interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory,
                                                       const KyrListPtrKyrBody& bodies,
                                                       const KyrTopData& data,
                                                       const KyrListPtrKyrIOrxObject* objects) = 0;
  /// The operator made by KyrCreateBodyDatumiser, wrapped in its KyrIPGMBodyDatumiser interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory, KyrBody* body,
                                                       const KyrTopData& data,
                                                       const KyrListPtrKyrIOrxObject* objects) = 0;
  /// Calls KyrVqOrxOperatorRunTransaction::Create with these arguments and answers its result.
  virtual KyrVqOrxOperatorRunTransaction* Create(KyrGeoFactory* factory) = 0;
  /// Calls KyrVqOrxOperatorRunTransaction::Create with these arguments and answers its result.
  virtual KyrVqOrxOperatorRunTransaction* Create(KyrGeoFactory* factory,
                                                 unsigned char (*interrupt)(int, int)) = 0;
  /// Calls KyrVqTools::GetExpectedCellsForReporting with these arguments and answers its result.
  virtual void GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells, short append,
                                            short mode) = 0;
  /// Calls KyrVqTools::GetExpectedCellsForReporting with these arguments and answers its result.
  virtual void GetExpectedCellsForReporting(KyrBody* body, KyrCellHashTable*& table, short append,
                                            short mode) = 0;
  /// Calls KyrVqTools::GetExpectedCellsForReporting with these arguments and answers its result.
  virtual void GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells,
                                            short append) = 0;
  /// Calls KyrVqTools::GetExpectedDomainsForReporting with these arguments and answers its result.
  virtual void GetExpectedDomainsForReporting(KyrBody* body, KyrListPtrKyrDomain& domains,
                                              short append) = 0;
  /// Calls KyrVqTools::GetComponentsUsedByTopology with these arguments and answers its result.
  virtual void GetComponentsUsedByTopology(KyrEdgeCurve* edgeCurve, int withWeak,
                                           KyrListPtrKyrCurve& components) = 0;
  /// Calls KyrVqTools::GetComponentsUsedByTopology with these arguments and answers its result.
  virtual void GetComponentsUsedByTopology(KyrMacroPoint* macroPoint, int withWeak,
                                           KyrListPtrKyrPoint& components) = 0;
  /// Calls KyrVqTools::IsUsedByTopology with these arguments and answers its result.
  virtual bool IsUsedByTopology(const KyrCurve* curve, int withWeak) = 0;
  /// Calls KyrVqTools::IsUsedByTopology with these arguments and answers its result.
  virtual bool IsUsedByTopology2(const KyrCurve* curve, int withWeak) = 0;
  /// Calls KyrVqTools::EstimateCenterParamOnShell with these arguments and answers its result.
  virtual void EstimateCenterParamOnShell(KyrShell* shell, KyrFace*& face,
                                          KyrSurParam& parameter) = 0;
  /// Calls KyrVqTools::EstimateCenterParamOnFace with these arguments and answers its result.
  virtual void EstimateCenterParamOnFace(KyrFace* face, KyrSurParam& parameter) = 0;
  /// Calls KyrVqTools::GetWireOrderAndReferenceEdge with these arguments and answers its result.
  virtual void GetWireOrderAndReferenceEdge(const KyrTopData& data, const KyrListPtrKyrWire& wires,
                                            KyrRawCollint& order,
                                            KyrListPtrKyrEdge& referenceEdges) = 0;
  /// Calls KyrVqTools::IsFaceAPlanarRevolCrown with these arguments and answers its result.
  virtual bool IsFaceAPlanarRevolCrown(const KyrTopData* data, KyrFace* face,
                                       KyrMathLine& axis) = 0;
  /// The operator made by KyrSimplifyOperator, wrapped in its KyrIPGMSimplifyOperator interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMSimplifyOperator* NewKyrSimplifyOperator(KyrGeoFactory* factory,
                                                          const KyrTopData* data) = 0;
  /// Calls KyrTopBodyTools::GetDomainBoundingCells with these arguments and answers its result.
  virtual void GetDomainBoundingCells(KyrBody* body, KyrListPtrKyrCell& cells, short dimension,
                                      KyrDomain* domain) = 0;
  /// Calls KyrTopBodyTools::MergeBodies with these arguments and answers its result.
  virtual void MergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                           KyrBody*& result, int freeze) = 0;
  /// Calls KyrTopBodyTools::IsDomainsBodyEmpty with these arguments and answers its result.
  virtual long IsDomainsBodyEmpty(KyrBody* body, unsigned char& empty) = 0;
  /// Calls KyrTopBodyTools::InvertWire with these arguments and answers its result.
  virtual void InvertWire(KyrGeoFactory* factory, KyrBody* wireBody, KyrBody*& body) = 0;
  /// Calls KyrTopBodyTools::GetInfinite with these arguments and answers its result.
  virtual bool GetInfinite(KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::Inactivate with these arguments and answers its result.
  virtual void Inactivate(KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::ForceActivate with these arguments and answers its result.
  virtual void ForceActivate(KyrBody* body) = 0;
  /// Calls KyrTopBooleanOperator::SetMultiThreadMode with these arguments and answers its result.
  virtual void SetMultiThreadMode(int count) = 0;
  /// Answers null: the slot is kept for callers built against it.
  virtual void* NullOperation1() = 0;
  /// Calls KyrTopBooleanOperator::RattrapJournal with these arguments and answers its result.
  virtual void RattrapJournal(KyrOrxJournalList* journal, KyrBody* result, KyrBody* reference,
                              unsigned char keepAbsorption) = 0;
  /// Calls KyrTopBooleanOperator::RattrapJournal with these arguments and answers its result.
  virtual void RattrapJournal(KyrTopData* data, KyrBody* result, KyrBody* reference,
                              unsigned char keepAbsorption) = 0;
  /// The operator made by KyrCreateTopBooleanOperator, wrapped in its KyrIPGMTopBooleanOperator
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopBooleanOperator* KyrCreateTopBooleanOperator(KyrGeoFactory* factory,
                                                                 const KyrTopData* data,
                                                                 KyrBody* creationBody) = 0;
  /// The operator made by KyrTopBooleanOperator, wrapped in its KyrIPGMTopBooleanOperator interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopBooleanOperator* NewKyrTopBooleanOperator(KyrGeoFactory* factory,
                                                              const KyrTopData* data,
                                                              KyrBody* creationBody) = 0;
  /// Calls KyrTopCellRetrieve::GetCellFromGeometry with these arguments and answers its result.
  virtual void GetCellFromGeometry(KyrGeoFactory* factory, KyrGeometry* geometry,
                                   KyrListPtrKyrBody& bodies, KyrListPtrKyrCell& cells) = 0;
  /// Calls KyrTopCheckJournal::CheckOn with these arguments and answers its result.
  virtual unsigned char CheckOn() = 0;
  /// Calls KyrTopCheckJournal::SetThrowOnError with these arguments and answers its result.
  virtual void SetThrowOnError(int on) = 0;
  /// Calls KyrTopCheckJournal::UnsetThrowOnError with these arguments and answers its result.
  virtual void UnsetThrowOnError() = 0;
  /// Calls KyrTopCheckJournal::GetDefaultOperatorId with these arguments and answers its result.
  virtual const KyrString* GetDefaultOperatorId() = 0;
  /// The operator made by KyrTopCheckJournal, wrapped in its KyrIPGMTopCheckJournal interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopCheckJournal* NewKyrTopCheckJournal(KyrTopOperator* op, KyrGeoFactory* factory,
                                                        const KyrTopData& data,
                                                        KyrBody* output) = 0;
  /// The operator made by KyrTopCheckJournal, wrapped in its KyrIPGMTopCheckJournal interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopCheckJournal* NewKyrTopCheckJournal(KyrOrxJournalList* journal,
                                                        KyrBody* result) = 0;
  /// Calls KyrTopCutting::ActivateCutting with these arguments and answers its result.
  virtual void ActivateCutting(KyrBody* body, KyrBody* on, int mode) = 0;
  /// Calls KyrTopCutting::ActivateCutting with these arguments and answers its result.
  virtual void ActivateCutting(KyrCell* cell, KyrBody* on, int mode) = 0;
  /// Calls KyrTopCutting::ActivateCutting with these arguments and answers its result.
  virtual void ActivateCutting(KyrDomain* domain, KyrBody* on, int mode) = 0;
  /// Calls KyrTopCutting::DesactivateCutting with these arguments and answers its result.
  virtual void DesactivateCutting(KyrBody* body) = 0;
  /// Calls KyrTopCutting::DesactivateCutting with these arguments and answers its result.
  virtual void DesactivateCutting(KyrCell* cell) = 0;
  /// Calls KyrTopCutting::DesactivateCutting with these arguments and answers its result.
  virtual void DesactivateCutting(KyrDomain* domain) = 0;
  /// Calls KyrTopCutting::DestroyCutting with these arguments and answers its result.
  virtual void DestroyCutting(KyrBody* body, KyrBody* on) = 0;
  /// Calls KyrTopCutting::DestroyCutting with these arguments and answers its result.
  virtual void DestroyCutting(KyrCell* cell, KyrBody* on) = 0;
  /// Calls KyrTopCutting::DestroyCutting with these arguments and answers its result.
  virtual void DestroyCutting(KyrDomain* domain, KyrBody* on) = 0;
  /// Calls KyrTopCutting::GetCuttingOrLyingOn with these arguments and answers its result.
  virtual void GetCuttingOrLyingOn(KyrCell* cell, KyrListPtrKyrCell& cells, KyrBody* body) = 0;
  /// Calls KyrTopCutting::GetCuttingOrLyingGeometryOn with these arguments and answers its result.
  virtual KyrGeometry* GetCuttingOrLyingGeometryOn(KyrCell* cell, KyrCell* support) = 0;
  /// Calls KyrTopCutting::IsCuttingOrLyingOn with these arguments and answers its result.
  virtual KyrTopLyingOnDiagnostic IsCuttingOrLyingOn(KyrBody* first, KyrBody* second) = 0;
  /// Calls KyrTopCutting::IsCuttingOrLyingOn with these arguments and answers its result.
  virtual KyrTopLyingOnDiagnostic IsCuttingOrLyingOn(KyrDomain* first, KyrDomain* second) = 0;
  /// Calls KyrTopCutting::IsCuttingOrLyingOn with these arguments and answers its result.
  virtual unsigned char IsCuttingOrLyingOn(KyrCell* cell, KyrCell* support) = 0;
  /// A new KyrTopJournalTools made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrTopJournalTools* NewKyrTopJournalTools(KyrOrxJournalList* journal, KyrBody* outputBody,
                                                    KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrCreateTopMathEvalToolKit with these arguments and answers its result.
  virtual KyrTopMathEvalToolKit* KyrCreateTopMathEvalToolKit(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrCreateTopMathEvalToolKit2D with these arguments and answers its result.
  virtual KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(
      KyrGeoFactory* factory, const KyrMathPlane& plane,
      KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrCreateTopMathEvalToolKit2D with these arguments and answers its result.
  virtual KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(
      KyrPlane* plane, KyrSoftwareConfiguration* configuration) = 0;
  /// The operator made by KyrCreateModify, wrapped in its KyrIPGMTopModify interface object (count
  /// 1); null when none is made.
  virtual KyrIPGMTopModify* KyrCreateModify(KyrBody* inside, const KyrTopData& data,
                                            unsigned int vertexMapType) = 0;
  /// The operator made by KyrCreateTopCreateDomains, wrapped in its KyrIPGMTopToolsCreateDomains
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrBody* body,
                                                                  const KyrListPtrKyrCell& cells,
                                                                  const KyrRawCollint& orientations,
                                                                  KyrListPtrKyrDomain* domains,
                                                                  const KyrTopData& data) = 0;
  /// The operator made by KyrCreateTopCreateDomains, wrapped in its KyrIPGMTopToolsCreateDomains
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopToolsCreateDomains* KyrCreateTopCreateDomains(
      KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
      KyrListPtrKyrDomain* domains, unsigned char addDomain, KyrCell* cell,
      KyrSoftwareConfiguration* configuration, unsigned char dedicated) = 0;
  /// The operator made by KyrCreateTopCreateDomainsDEDICATED, wrapped in its
  /// KyrIPGMTopToolsCreateDomains interface object (count 1); null when none is made.
  virtual KyrIPGMTopToolsCreateDomains* KyrCreateTopCreateDomainsDEDICATED(
      KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
      KyrListPtrKyrDomain* domains, const KyrTopData& data, unsigned char addDomain,
      KyrCell* referenceCell) = 0;
  /// The operator made by KyrCreateTopToolsDuplicateDomains, wrapped in its
  /// KyrIPGMTopToolsDuplicateDomains interface object (count 1); null when none is made.
  virtual KyrIPGMTopToolsDuplicateDomains* KyrCreateTopToolsDuplicateDomains(
      KyrBody* body, short lowDimension, short highDimension, KyrListPtrKyrDomain& domains,
      const KyrTopData& data, KyrTopology* target, unsigned char invert) = 0;
  /// 1 when a topology-debug object is registered (looked for once), else 0.
  virtual short IsAvailable() = 0;
  /// Hands its arguments to the topology-debug object's DumpLyingOn hook; nothing without
  /// debugging.
  virtual void DumpLyingOn(KyrGeoFactory* factory, KyrOrxOutput& out, int& count1, int& count2,
                           int& count3) = 0;
  /// Hands its arguments to the topology-debug object's DumpHiddenSubdOccurences hook; nothing
  /// without debugging.
  virtual void DumpHiddenSubdOccurences(KyrTopology* topology, KyrOrxOutput& out, int& count) = 0;
  /// Hands its arguments to the topology-debug object's GetCellWithLyingOns hook; nothing without
  /// debugging.
  virtual void GetCellWithLyingOns(KyrGeoFactory* factory, KyrListPtrKyrCell& cells) = 0;
  /// Hands its arguments to the topology-debug object's isLocallyManifold hook; nothing without
  /// debugging.
  virtual void isLocallyManifold(KyrBody* body, int value, unsigned char first,
                                 unsigned char second, KyrListPtrKyrCell cells,
                                 KyrListPtrKyrCell others) = 0;
  /// Hands its arguments to the topology-debug object's CheckActivation hook; nothing without
  /// debugging.
  virtual void CheckActivation(KyrVqTopology* topology) = 0;
  /// Hands its arguments to the topology-debug object's CheckUpwardLinks hook; nothing without
  /// debugging.
  virtual void CheckUpwardLinks(KyrVqTopology* topology, KyrOrxCheckupService* checkup) = 0;
  /// Hands its mode, widened to 16 bits, to the topology-debug object's
  /// SetCoverageMode_KyrVq_UPWARD hook and answers the hook's answer; 0 without debugging.
  virtual unsigned char SetCoverageMode_KyrVq_UPWARD(unsigned char mode) = 0;
  /// Hands its arguments to the topology-debug object's DebugVertexIter hook; nothing without
  /// debugging.
  virtual void DebugVertexIter(KyrVqVertexIter* iterator) = 0;
  /// Hands its arguments to the topology-debug object's DebugIsSharingTopology hook; nothing
  /// without debugging.
  virtual void DebugIsSharingTopology(KyrTopology* topology, KyrTopology* other, int answer,
                                      KyrListPtrKyrTopology& shared) = 0;
  /// Hands its arguments to the topology-debug object's DebugHasInfiniteGeometry hook; nothing
  /// without debugging.
  virtual void DebugHasInfiniteGeometry(KyrBody* body, int answer) = 0;
  /// Hands its arguments to the topology-debug object's DebugFacePropagate hook; nothing without
  /// debugging.
  virtual void DebugFacePropagate(KyrBody* body, KyrListPtrKyrCell& faces,
                                  KyrListPtrKyrCell& reached) = 0;
  /// Hands its arguments to the topology-debug object's DebugBodyCellNeighbours hook; nothing
  /// without debugging.
  virtual void DebugBodyCellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells,
                                       KyrRawCollint& values, short mode,
                                       KyrListPtrKyrCell& neighbours,
                                       KyrRawCollint& neighbourValues) = 0;
  /// Hands its arguments to the topology-debug object's DebugBorderedFaces hook; nothing without
  /// debugging.
  virtual void DebugBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& faces,
                                  KyrRawCollint& counts, short mode, long status) = 0;
  /// Hands its arguments to the topology-debug object's DebugCellNeighbours hook; nothing without
  /// debugging.
  virtual void DebugCellNeighbours(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& neighbours,
                                   long status) = 0;
  /// Hands its arguments to the topology-debug object's DebugSelectEdgesFromFaces hook; nothing
  /// without debugging.
  virtual void DebugSelectEdgesFromFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                         KyrListPtrKyrCell& edges) = 0;
  /// Hands its arguments to the topology-debug object's DebugInternalVertices hook; nothing without
  /// debugging.
  virtual void DebugInternalVertices(KyrBody* body, KyrListPtrKyrCell& cells,
                                     KyrListPtrKyrCell& others, KyrListPtrKyrCell& vertices) = 0;
  /// Hands its arguments to the topology-debug object's DebugCommonEdgesBefore hook; nothing
  /// without debugging.
  virtual void DebugCommonEdgesBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                      KyrListPtrKyrCell& others) = 0;
  /// Hands its arguments to the topology-debug object's DebugCommonEdges hook; nothing without
  /// debugging.
  virtual void DebugCommonEdges(KyrBody* body, KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others,
                                KyrListPtrKyrCell& edges, KyrRawCollint& values,
                                KyrRawCollint& otherValues) = 0;
  /// Hands its arguments to the topology-debug object's DebugGroupCells hook; nothing without
  /// debugging.
  virtual void DebugGroupCells(KyrListPtrKyrCell& cells, KyrBody* body,
                               KyrListPtrOf<KyrVqConnectedCells>& groups) = 0;
  /// Hands its arguments to the topology-debug object's DebugGroupManyCells hook; nothing without
  /// debugging.
  virtual void DebugGroupManyCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                   KyrListPtrOf<KyrVqConnectedCells>& groups) = 0;
  /// Hands its arguments to the topology-debug object's DebugCommonCells hook; nothing without
  /// debugging.
  virtual void DebugCommonCells(KyrListPtrOf<KyrVqConnectedCells>& groups,
                                KyrListPtrOf<KyrVqConnectedCells>& others) = 0;
  /// Hands its arguments to the topology-debug object's DebugSelectBoundary hook; nothing without
  /// debugging.
  virtual void DebugSelectBoundary(KyrVqConnectedCells* cells,
                                   KyrListPtrOf<KyrVqConnectedCells>& groups) = 0;
  /// Hands its arguments to the topology-debug object's DebugCreateDomainsBefore hook; nothing
  /// without debugging.
  virtual void DebugCreateDomainsBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                        KyrRawCollint& orientations) = 0;
  /// Hands its arguments to the topology-debug object's DebugCreateDomains hook; nothing without
  /// debugging.
  virtual void DebugCreateDomains(KyrBody* body, KyrListPtrKyrCell& cells,
                                  KyrRawCollint& orientations, KyrListPtrKyrTopology& domains) = 0;
  /// Calls KyrTopoDebug::GetCompletedLevel with these arguments and answers its result.
  virtual short GetCompletedLevel(KyrBody* body) = 0;
  /// Calls TopologicalBasic::IsOnBorder with these arguments and answers its result.
  virtual bool IsOnBorder(KyrCell* cell, KyrCell* other, short* side) = 0;
  /// Calls TopologicalBasic::CreateBorder with these arguments and answers its result.
  virtual void CreateBorder(KyrBody* body, KyrEdge* edge, KyrPointOnEdgeCurve* startPoint,
                            KyrPointOnEdgeCurve* endPoint, KyrVertex*& start, KyrVertex*& end) = 0;
  /// Calls TopologicalBasic::GetBoundedCellsOnSide with these arguments and answers its result.
  virtual void GetBoundedCellsOnSide(KyrCell* cell, short side, KyrBody* body,
                                     KyrListPtrKyrCell& cells) = 0;
  /// Calls TopologicalBasic::CreateVertexOnEdge with these arguments and answers its result.
  virtual KyrVertex* CreateVertexOnEdge(KyrBody* body, KyrEdge* edge, const KyrCrvParam& param) = 0;
  /// Calls TopologicalBasic::SplitEdgeAtPoint with these arguments and answers its result.
  virtual void SplitEdgeAtPoint(KyrBody* body, KyrEdge* edge, const KyrCrvParam& param,
                                KyrEdge*& first, KyrVertex*& vertex, KyrEdge*& second) = 0;
  /// Calls TopologicalBasic::GetDomain with these arguments and answers its result.
  virtual KyrDomain* GetDomain(KyrBody* body, KyrCell* cell, short* orientation) = 0;
  /// Calls TopologicalBasic::GetCommonBorderCells with these arguments and answers its result.
  virtual void GetCommonBorderCells(KyrCell* cell1, KyrCell* cell2, int depth,
                                    KyrListPtrKyrCell& cells) = 0;
  /// Calls TopologicalBasic::GetDomainOfBorderCell with these arguments and answers its result.
  virtual KyrDomain* GetDomainOfBorderCell(KyrBody* body, KyrCell* cell, KyrCell* bounded) = 0;
  /// Calls TopologicalBasic::GetDomainOfBorderCell with these arguments and answers its result.
  virtual KyrDomain* GetDomainOfBorderCell(KyrCell* cell, KyrCell* bounded) = 0;
  /// Calls TopologicalBasic::GetSideEdgeVsShell with these arguments and answers its result.
  virtual short GetSideEdgeVsShell(KyrBody* body, KyrDomain* domain, KyrEdge* edge) = 0;
  /// Calls TopologicalBasic::CheckNormalContinuity with these arguments and answers its result.
  virtual short CheckNormalContinuity(KyrSoftwareConfiguration* configuration, KyrFace* face1,
                                      KyrFace* face2, KyrVertex* vertex, int& sense) = 0;
  /// Calls TopologicalBasic::CheckTangencyContinuity with these arguments and answers its result.
  virtual short CheckTangencyContinuity(KyrEdge* edge1, KyrEdge* edge2, KyrVertex* vertex,
                                        double& angle, short& orientation) = 0;
  /// Calls TopologicalBasic::CheckTangencyContinuity with these arguments and answers its result.
  virtual short CheckTangencyContinuity(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                        KyrEdge* edge, KyrBody* body, KyrVertex* vertex) = 0;
  /// Calls TopologicalBasic::GetAdjacentFace with these arguments and answers its result.
  virtual KyrFace* GetAdjacentFace(KyrEdge* edge, KyrFace* face, KyrBody* body, int unused) = 0;
  /// Calls TopologicalBasic::GetBnddCells with these arguments and answers its result.
  virtual void GetBnddCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells) = 0;
  /// Calls TopologicalBasic::GetAllBnddCell with these arguments and answers its result.
  virtual void GetAllBnddCell(KyrVertex* vertex, KyrBody* body, KyrListPtrKyrCell& edges,
                              KyrRawCollint& sides, KyrListPtrKyrCell& faces) = 0;
  /// Calls TopologicalBasic::GetGoodOrientation with these arguments and answers its result.
  virtual short GetGoodOrientation(KyrCell* cell1, KyrCell* cell2, KyrCell* border) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual bool GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                             KyrEdge* edge, KyrFace* face, KyrCrvParam& param,
                             KyrPCurve*& pcurve) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual bool GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face, KyrCrvParam& param,
                             KyrPCurve*& pcurve) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual KyrPCurve* GetGeometryOn(KyrEdge* edge, KyrFace* face, short& orientation) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual KyrPCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                   KyrFace* face, short* orientation) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual KyrPointOnEdgeCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                             KyrVertex* vertex, KyrEdge* edge) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual KyrPointOnEdgeCurve* GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                             KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                             KyrPCurve*& pcurve) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual KyrPointOnEdgeCurve* GetGeometryOn(KyrVertex* vertex, KyrEdge* edge) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual KyrPointOnEdgeCurve* GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                             KyrPCurve*& pcurve) = 0;
  /// Calls TopologicalBasic::GetGeometryOn with these arguments and answers its result.
  virtual void GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrCrvParam& param) = 0;
  /// Calls KyrBodyRemoveName with these arguments and answers its result.
  virtual void KyrBodyRemoveName(KyrBody* body) = 0;
  /// Calls KyrBodyGetName with these arguments and answers its result.
  virtual void KyrBodyGetName(KyrBody* body, KyrUnicodeString& name) = 0;
  /// Calls KyrBodyPutName with these arguments and answers its result.
  virtual void KyrBodyPutName(KyrBody* body, const KyrUnicodeString& name) = 0;
  /// The operator made by KyrCreateBodyHealerOperator, wrapped in its KyrIPGMTopBodyHealerOperator
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopBodyHealerOperator* KyrCreateBodyHealerOperator(KyrGeoFactory* factory,
                                                                    KyrTopData* data,
                                                                    KyrBody* body) = 0;
  /// The operator made by KyrCreateFaceBoundaryIntersectionChecker, wrapped in its
  /// KyrIPGMFaceBoundaryIntersectionChecker interface object (count 1); null when none is made.
  virtual KyrIPGMFaceBoundaryIntersectionChecker* KyrCreateFaceBoundaryIntersectionChecker(
      KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) = 0;
  /// The operator made by KyrCreateFaceHealerOperator, wrapped in its KyrIPGMTopFaceHealerOperator
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopFaceHealerOperator* KyrCreateFaceHealerOperator(KyrGeoFactory* factory,
                                                                    KyrTopData* data,
                                                                    KyrBody* body) = 0;
  /// The operator made by KyrCreatePropagationFace, wrapped in its KyrIPGMTopPropagationFace
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopPropagationFace* KyrCreatePropagationFace(KyrGeoFactory* factory,
                                                              KyrTopData* data, KyrBody* body,
                                                              KyrListPtrKyrFace* startFaces) = 0;
  /// The operator made by KyrCreateRelimitByVolume, wrapped in its KyrIOrxTopRelimitByVolume
  /// interface object (count 1); null when none is made.
  virtual KyrIOrxTopRelimitByVolume* KyrCreateRelimitByVolume(KyrGeoFactory* factory,
                                                              const KyrTopData* data,
                                                              KyrBody* bodyToRelimit,
                                                              KyrBody* solid) = 0;
  /// The operator made by KyrCreateRelimitByVolume, wrapped in its KyrIPGMTopRelimitByVolume
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopRelimitByVolume* KyrCreateRelimitByVolume2(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               KyrBody* bodyToRelimit,
                                                               KyrBody* solid) = 0;
  /// The operator made by KyrCreateShellIntersectionChecker, wrapped in its
  /// KyrIPGMShellIntersectionChecker interface object (count 1); null when none is made.
  virtual KyrIPGMShellIntersectionChecker* KyrCreateShellIntersectionChecker(KyrGeoFactory* factory,
                                                                             KyrTopData* data,
                                                                             KyrBody* body) = 0;
  /// The operator made by KyrCreateSplitBySkin, wrapped in its KyrIPGMTopSplitBySkin interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body, KyrBody* skin) = 0;
  /// The operator made by KyrCreateSplitBySkin, wrapped in its KyrIPGMTopSplitBySkin interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body, KyrPlane* plane) = 0;
  /// The operator made by KyrCreateSplitBySkin, wrapped in its KyrIPGMTopSplitBySkin interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body, KyrSurface* surface,
                                                      const KyrSurLimits* limits) = 0;
  /// The operator made by KyrCreateWireIntersectionChecker, wrapped in its
  /// KyrIPGMWireIntersectionChecker interface object (count 1); null when none is made.
  virtual KyrIPGMWireIntersectionChecker* KyrCreateWireIntersectionChecker(KyrGeoFactory* factory,
                                                                           KyrTopData* data,
                                                                           KyrBody* body) = 0;
  /// Calls KyrTopInsertClosureVertex with these arguments and answers its result.
  virtual int KyrTopInsertClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                                        KyrBody*& result, const KyrTopData& data) = 0;
  /// Calls KyrTopInsertLiveClosureVertex with these arguments and answers its result.
  virtual int KyrTopInsertLiveClosureVertex(KyrGeoFactory* factory, KyrBody* body, KyrBody* second,
                                            KyrBody*& result, const KyrTopData& data) = 0;
  /// Calls KyrTopMergeBodies with these arguments and answers its result.
  virtual void KyrTopMergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                                 KyrBody*& result, unsigned char freeze,
                                 const KyrTopData& data) = 0;
  /// Asks the topology implementation for a journals mapping; null without implementation.
  virtual KyrJournalsMapping* CreateJournalsMapping(const KyrBody* first, const char* journalName,
                                                    const KyrBody* second,
                                                    const KyrOrxJournal* journal, int mode) = 0;
  /// Asks the topology implementation for a journals mapping; null without implementation.
  virtual KyrJournalsMapping* CreateJournalsMapping(const KyrBody* first,
                                                    const KyrOrxJournal* firstJournal,
                                                    const KyrBody* second,
                                                    const KyrOrxJournal* secondJournal,
                                                    KyrOrxOutput& out) = 0;
  /// Asks the topology implementation for a journals mapping; null without implementation.
  virtual KyrJournalsMapping* CreateJournalsMappingMulti(
      const KyrListPtrKyrBody* firsts, const char* journalName, const KyrListPtrKyrBody* seconds,
      const KyrListPtrKyrOrxJournal* journals, const KyrMultiBodiesMapping* mapping, int mode) = 0;
  /// Asks the topology implementation for a journals mapping; null without implementation.
  virtual KyrJournalsMapping* CreateJournalsMappingMulti(const KyrListPtrKyrBody* firsts,
                                                         const KyrListValKyrString* journalNames,
                                                         const KyrListPtrKyrBody* seconds,
                                                         const KyrListPtrKyrOrxJournal* journals,
                                                         const KyrMultiBodiesMapping* mapping,
                                                         int mode) = 0;
  /// The operator made by KyrCreateTopEdgePropagation, wrapped in its KyrIOrxTopEdgePropagation
  /// interface object (count 1); null when none is made.
  virtual KyrIOrxTopEdgePropagation* KyrCreateTopEdgePropagation(KyrGeoFactory* factory,
                                                                 KyrTopData* data, KyrBody* body,
                                                                 KyrEdge* startEdge) = 0;
  /// The operator made by KyrCreateTopEdgePropagation, wrapped in its KyrIPGMTopEdgePropagation
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopEdgePropagation* KyrCreateTopEdgePropagation2(KyrGeoFactory* factory,
                                                                  KyrTopData* data, KyrBody* body,
                                                                  KyrEdge* startEdge) = 0;
  /// Calls KyrTopTools::FindDegenerateEdges with these arguments and answers its result.
  virtual bool FindDegenerateEdges(KyrGeoFactory* factory, KyrTopData* data, KyrTopology* topology,
                                   double tolerance, KyrListPtrKyrEdge& edges,
                                   KyrListPtrKyrBody* bodies) = 0;
  /// Calls KyrTopTools::FindBorderedFaces with these arguments and answers its result.
  virtual void FindBorderedFaces(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                 const KyrListPtrKyrCell& edges, KyrListPtrKyrCell& faces,
                                 KyrListPtrKyrBody* bodies) = 0;
  /// The operator made by KyrCreateWireHealerOperator, wrapped in its KyrIPGMTopWireHealerOperator
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopWireHealerOperator* KyrCreateWireHealerOperator(KyrGeoFactory* factory,
                                                                    KyrTopData* data,
                                                                    KyrBody* body) = 0;
  /// The operator made by KyrCreateWireMultiTrim, wrapped in its KyrIPGMTopWireMultiTrim interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopWireMultiTrim* KyrCreateWireMultiTrim(KyrGeoFactory* factory, KyrTopData* data,
                                                          KyrBody* input,
                                                          KyrListPtrKyrBody* wireBodies) = 0;
  /// Calls KyrTopGN_InternalVerticesOfCommonBoundary with these arguments and answers its result.
  virtual long KyrTopGN_InternalVerticesOfCommonBoundary(KyrBody* body, KyrListPtrKyrCell& first,
                                                         KyrListPtrKyrCell& second,
                                                         KyrListPtrKyrCell& vertices) = 0;
  /// Calls KyrTopGN_CommonEdges with these arguments and answers its result.
  virtual long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                                    const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                                    KyrRawCollKyrLONG32& orientations, KyrRawCollKyrLONG32& sizes,
                                    KyrOrxVersionCommonEdges version, unsigned char option,
                                    KyrListPtrKyrConnectedCellsIterator* borders) = 0;
  /// Calls KyrTopGN_CommonEdges with these arguments and answers its result.
  virtual long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                                    const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                                    KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
                                    KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version,
                                    unsigned char option,
                                    KyrListPtrKyrConnectedCellsIterator* borders) = 0;
  /// Calls KyrTopGN_CommonEdges with these arguments and answers its result.
  virtual long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                    KyrListPtrListPOfKyrCell& lists,
                                    KyrListPtrKyrIPGMTopGNCommonEdgeData& data) = 0;
  /// Calls KyrTopGN_CommonEdges with these arguments and answers its result.
  virtual long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                    KyrListPtrListPOfKyrTopology& lists,
                                    KyrListPtrKyrIPGMTopGNCommonEdgeData& data) = 0;
  /// Calls KyrTopGN_CommonEdges with these arguments and answers its result.
  virtual long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                                    const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges) = 0;
  /// Calls KyrTopGN_CellNeighbours with these arguments and answers its result.
  virtual long KyrTopGN_CellNeighbours(KyrBody* body, const KyrListPtrKyrCell* cells,
                                       const KyrRawCollKyrLONG32* orientations,
                                       KyrListPtrKyrCell& neighbours, KyrRawCollKyrLONG32& runs,
                                       short mode, KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopGN_GroupCells with these arguments and answers its result.
  virtual long KyrTopGN_GroupCells(KyrBody* body, const KyrListPtrKyrCell* cells,
                                   KyrRawCollKyrLONG32& sizes, KyrListPtrKyrCell& grouped,
                                   unsigned char nonManifold,
                                   KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopGN_GetExpectedCellsForReporting with these arguments and answers its result.
  virtual long KyrTopGN_GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells,
                                                     KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopGN_SelectEdgesFromFaces with these arguments and answers its result.
  virtual long KyrTopGN_SelectEdgesFromFaces(KyrBody* body, const KyrListPtrKyrFace* faces,
                                             KyrListPtrKyrCell& edges, unsigned char option,
                                             KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopGN_VertexBoundedCells with these arguments and answers its result.
  virtual long KyrTopGN_VertexBoundedCells(KyrBody* body, KyrCell* cell,
                                           KyrListPtrKyrOrxBoundedCellGroup& groups,
                                           KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopGN_IsCandidateForReporting with these arguments and answers its result.
  virtual long KyrTopGN_IsCandidateForReporting(KyrBody* body, KyrCell* cell, unsigned char& answer,
                                                KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopologyObjectCheck with these arguments and answers its result.
  virtual int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrOrxContainer* container) = 0;
  /// Calls KyrTopologyObjectCheck with these arguments and answers its result.
  virtual int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name,
                                     KyrOrxContainer* container) = 0;
  /// Calls KyrTopologyObjectCheck with these arguments and answers its result.
  virtual int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrListPtrKyrCell& cells,
                                     KyrOrxContainer* container) = 0;
  /// Calls KyrTopologyObjectCheck with these arguments and answers its result.
  virtual int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name,
                                     KyrListPtrKyrCell& cells, KyrOrxContainer* container) = 0;
  /// Calls TopologicalBasic::GetBnddFaces with these arguments and answers its result.
  virtual void GetBnddFaces(KyrEdge* edge, KyrBody* body, KyrListPtrKyrFace& faces) = 0;
  /// Calls TopologicalBasic::GetBnddFaces with these arguments and answers its result.
  virtual void GetBnddFaces(const KyrListPtrKyrEdge& edges, KyrBody* body,
                            KyrListPtrKyrFace& faces) = 0;
  /// Calls TopologicalBasic::Done with these arguments and answers its result.
  virtual void Done(KyrLoop* loop) = 0;
  /// A new KyrDisconnectGateway made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrDisconnectGateway* NewKyrDisconnectGateway(
      KyrDisconnectEngine* engine, KyrSoftwareConfiguration* configuration) = 0;
  /// Calls TopologicalBasic::GetGlobalSharpness with these arguments and answers its result.
  virtual void GetGlobalSharpness(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                  KyrFace* face1, KyrFace* face2, KyrTopSharpness& sharpness,
                                  short* relative, KyrShell* shell) = 0;
  /// The operator made by KyrCreateBodyChecker, wrapped in its KyrIPGMChecker interface object
  /// (count 1); null when none is made.
  virtual KyrIPGMChecker* KyrCreateBodyChecker(KyrGeoFactory* factory, KyrTopData* data,
                                               KyrBody* body, KyrListPtrKyrCell* cells) = 0;
  /// The live-body attribute of `object` (null for a null object or on a platform error, which is
  /// flushed).
  virtual KyrOrxStreamAttribute* GetLiveBodyAttribute(const KyrOrxObject* object) = 0;
  /// Calls KyrLiveBodyOrx::GetUserColor with these arguments and answers its result.
  virtual void GetUserColor(unsigned code, int application, int& red, int& green, int& blue) = 0;
  /// Calls KyrCreateCellManifoldsManager with these arguments and answers its result.
  virtual KyrCellManifoldsManager* KyrCreateCellManifoldsManager(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
      const KyrListPtrKyrBody& copyInputs, KyrBody* output, KyrOrxJournalList* journal) = 0;
  /// Calls KyrCreateCellManifoldsManager with these arguments and answers its result.
  virtual KyrCellManifoldsManager* KyrCreateCellManifoldsManager(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* output) = 0;
  /// Calls KyrCreateFilletRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateFilletRecognizer() = 0;
  /// Calls KyrCreateSubdivisionRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateSubdivisionRecognizer() = 0;
  /// Calls KyrVqTools::GetGeometryDimension with these arguments and answers its result.
  virtual short GetGeometryDimension(const KyrOrxObject* geometry) = 0;
  /// Calls KyrCreateCanonicRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateCanonicRecognizer() = 0;
  /// Calls KyrCreateCanonicAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateCanonicAdvancedRecognizer() = 0;
  /// Calls KyrTopoDebug::GetLastBodyContextForDebugOnly with these arguments and answers its
  /// result.
  virtual KyrBody* GetLastBodyContextForDebugOnly(KyrTopology* topology) = 0;
  /// Calls KyrTopTools::LockOrUnlockUnderLyingGeometry with these arguments and answers its result.
  virtual void LockOrUnlockUnderLyingGeometry(int lock,
                                              const KyrListPtrKyrOrxObject& geometries) = 0;
  /// Calls SuppressNonCommonDelete with these arguments and answers its result.
  virtual void SuppressNonCommonDelete(const KyrListPtrKyrBody& first,
                                       const KyrListPtrKyrBody& second,
                                       const KyrListPtrKyrOrxJournal& journals) = 0;
  /// Calls ConcatenateWithoutNonCommonDelete with these arguments and answers its result.
  virtual void ConcatenateWithoutNonCommonDelete(const KyrListPtrKyrOrxJournal& journals,
                                                 KyrOrxJournalList* target) = 0;
  /// Calls TFOTraceLevel1or2 with these arguments and answers its result.
  virtual void TFOTraceLevel1or2(KyrtfoUtilTrace_OperatorName kind,
                                 KyrtfoUtilTrace_Level1Prefix point, unsigned char newLine) = 0;
  /// Calls TFOTraceLevelN with these arguments and answers its result.
  virtual void TFOTraceLevelN(int level, KyrtfoUtilTrace_OperatorName kind, const char* text,
                              const int32_t* result, unsigned char newLine) = 0;
  /// Calls KyrVqTools::GetExpectedCellsForReportingTF with these arguments and answers its result.
  virtual void GetExpectedCellsForReportingTF(KyrBody* body,
                                              KyrListPtrKyrCellManifold& cellManifolds,
                                              short append) = 0;
  /// A new KyrDisconnectGateway made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrDisconnectGateway* NewKyrDisconnectGateway2(
      KyrDisconnectEngine* engine, KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopTools::Get2DBoundingBox with these arguments and answers its result.
  virtual bool Get2DBoundingBox(KyrLoop* loop, KyrSurLimits& box, KyrMathBox* box3D,
                                unsigned char keep) = 0;
  /// A new KyrFaceAnalyzerImpl made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                                      KyrCellManifold* manifold) = 0;
  /// A new KyrFaceAnalyzerImpl made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                                      KyrCellManifold* manifold,
                                                      KyrLiveBody* liveBody,
                                                      unsigned char flag) = 0;
  /// A new KyrFaceAnalyzerImpl made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                                      KyrFace* face, unsigned char flag,
                                                      KyrBody* body) = 0;
  /// A new KyrFaceAnalyzerImpl made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrFaceAnalyzerImpl* NewKyrFaceAnalyzerImpl(KyrSoftwareConfiguration* configuration,
                                                      KyrFace* face, KyrBody* body,
                                                      unsigned char useGeometry,
                                                      unsigned char useRecognition) = 0;
  /// A new KyrWallFacesAnalyzerImpl made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrWallFacesAnalyzerImpl* NewKyrWallFacesAnalyzerImpl(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
      KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
      unsigned char normalProjectionCheck, KyrBody* body) = 0;
  /// A new KyrTopAnalysisToolsImpl made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrTopAnalysisToolsImpl* NewKyrTopAnalysisToolsImpl(
      KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrBody* body) = 0;
  /// The operator made by KyrCreateTopGeometricalMapping, wrapped in its
  /// KyrIPGMTopGeometricalMapping interface object (count 1); null when none is made.
  virtual KyrIPGMTopGeometricalMapping* KyrCreateTopGeometricalMapping(
      const KyrTopData& data, const KyrListPtrKyrIOrxUnknown& objects, unsigned int strategy,
      unsigned int option, unsigned int filter) = 0;
  /// The operator made by KyrCreateTopGeometricalMapping, wrapped in its
  /// KyrIPGMTopGeometricalMapping interface object (count 1); null when none is made.
  virtual KyrIPGMTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data,
                                                                       KyrBody* body,
                                                                       unsigned int strategy,
                                                                       unsigned int option,
                                                                       unsigned int filter) = 0;
  /// Calls KyrTopOperator::CleanNewerUnused with these arguments and answers its result.
  virtual int CleanNewerUnused(KyrIOrxUnknown* object) = 0;
  /// Calls KyrTopOperator::CleanAnyNewerUnused with these arguments and answers its result.
  virtual int CleanAnyNewerUnused(KyrIOrxUnknown* object) = 0;
  /// Calls KyrCreateJournalCompletionForRun with these arguments and answers its result.
  virtual KyrJournalCompletion* KyrCreateJournalCompletionForRun(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrOrxCellTrackerImp::KyrCreateCellTracker with these arguments and answers its result.
  virtual KyrOrxCellTracker* KyrCreateCellTracker(KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopHiddenSeamCellQuery::IsHiddenSeamCell with these arguments and answers its result.
  virtual bool IsHiddenSeamCell(KyrBody* body, KyrCell* cell) = 0;
  /// Calls KyrTopHiddenSeamCellQuery::ExpandSelection with these arguments and answers its result.
  virtual bool ExpandSelection(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& expanded,
                               KyrListPtrKyrCell& bordered) = 0;
  /// Calls KyrTopHiddenSeamCellQuery::IsActive with these arguments and answers its result.
  virtual bool IsActive(KyrGeoFactory* factory) = 0;
  /// Calls KyrTopHiddenSeamCellQuery::SetActive with these arguments and answers its result.
  virtual void SetActive(KyrGeoFactory* factory) = 0;
  /// Calls KyrTopTools::IsSharingTopology with these arguments and answers its result.
  virtual int IsSharingTopology(KyrTopology* topology, KyrTopology* other,
                                KyrListPtrKyrTopology* shared) = 0;
  /// The operator made by KyrCreateTopologicalOperator, wrapped in its KyrIPGMTopologicalOperator
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMTopologicalOperator* KyrCreateTopologicalOperator(
      KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody,
      KyrSubdContextForFastRunExt* context) = 0;
  /// Calls KyrCreateDrivenChamferRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(
      KyrIPGMChamferTool* tool, KyrListPtrKyrFace& first, KyrListPtrKyrFace& second,
      KyrListPtrKyrCell& cells) = 0;
  /// Calls KyrCreateChamferManifoldCreator with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateChamferManifoldCreator(
      KyrIPGMChamferTool* tool) = 0;
  /// The operator made by KyrCreateTopCreateBody, wrapped in its KyrIPGMTopCreateBody interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                                       const KyrListPtrKyrBody& inputs,
                                                       KyrGeoFactory* factory,
                                                       const KyrTopData& data,
                                                       const KyrListPtrKyrDomain& domains) = 0;
  /// The operator made by KyrCreateTopCreateBody, wrapped in its KyrIPGMTopCreateBody interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                                       const KyrListPtrKyrBody& inputs,
                                                       KyrGeoFactory* factory,
                                                       const KyrTopData& data,
                                                       const KyrListPtrKyrDomain& domains,
                                                       const KyrRawCollint& locations) = 0;
  /// The operator made by KyrCreateTopCreateBody, wrapped in its KyrIPGMTopCreateBody interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role, KyrBody* input,
                                                       KyrGeoFactory* factory,
                                                       const KyrTopData& data,
                                                       const KyrListPtrKyrDomain& domains,
                                                       const KyrRawCollint& locations) = 0;
  /// The operator made by KyrCreateTopCreateBody, wrapped in its KyrIPGMTopCreateBody interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory,
                                                       const KyrTopData& data,
                                                       const KyrListPtrKyrDomain& domains) = 0;
  /// The operator made by KyrCreateTopCreateBody, wrapped in its KyrIPGMTopCreateBody interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory,
                                                       const KyrTopData& data,
                                                       const KyrListPtrKyrDomain& domains,
                                                       const KyrRawCollint& locations) = 0;
  /// Calls KyrTopJournalTools::GetAllGeometries with these arguments and answers its result.
  virtual void GetAllGeometries(KyrOrxJournalList* journal, int mode, KyrOrxHashTable* tables[6],
                                KyrOrxHashTableWithAssoc* numbers, unsigned char faces,
                                unsigned char edges, unsigned char vertices,
                                unsigned char copyUntassed) = 0;
  /// Calls KyrOrxChain::SetCurrentKyrOrxChain with these arguments and answers its result.
  virtual void SetCurrentKyrOrxChain(KyrOrxChain* chain) = 0;
  /// Calls KyrOrxChain::GetCurrentKyrOrxChain with these arguments and answers its result.
  virtual KyrOrxChain* GetCurrentKyrOrxChain() = 0;
  /// Calls KyrCreateChamferRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateChamferRecognizer() = 0;
  /// Calls KyrCreateChamferAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer() = 0;
  /// Calls KyrCreateChamferAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer(
      KyrRecognizerContext& context) = 0;
  /// Calls KyrVqTools::GetDimBody with these arguments and answers its result.
  virtual int GetDimBody(KyrBody* body) = 0;
  /// Calls KyrVqTools::IsAVolumiqBody with these arguments and answers its result.
  virtual bool IsAVolumiqBody(KyrBody* body) = 0;
  /// A new KyrExplicitCheck made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrExplicitCheck* NewKyrExplicitCheck() = 0;
  /// A new KyrExplicitCheck made with these arguments (null when it cannot be allocated); the
  /// caller owns it.
  virtual KyrExplicitCheck* NewKyrExplicitCheck(KyrGeoFactory* factory,
                                                KyrSoftwareConfiguration* configuration) = 0;
  /// Calls SuppressDeleteInJournal with these arguments and answers its result.
  virtual void SuppressDeleteInJournal(KyrOrxJournalList* source, KyrOrxJournalList* target) = 0;
  /// Calls KyrVqTools::AddBorderedCellsInHashTable with these arguments and answers its result.
  virtual void AddBorderedCellsInHashTable(KyrOrxHashTable* table) = 0;
  /// Calls KyrCreateOrxChain with these arguments and answers its result.
  virtual KyrOrxChain* KyrCreateOrxChain(KyrGeoFactory* factory) = 0;
  /// A new KyrContextForFastRunExt made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrContextForFastRunExt* NewKyrContextForFastRunExt() = 0;
  /// Calls TopologicalBasic::GetSmoothSkins with these arguments and answers its result.
  virtual void GetSmoothSkins(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                              KyrListPtrKyrFace& faces, KyrBody* body,
                              KyrListPtrListPOfKyrFace& skins) = 0;
  /// Calls GetMaxLowDim with these arguments and answers its result.
  virtual int GetMaxLowDim(KyrBody* body) = 0;
  /// Calls KyrTopologicalOperator::GetAllCellSupports with these arguments and answers its result.
  virtual void GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports, int mode) = 0;
  /// Attaches a new specification change of `parameter` to its declaration and group: 0, or
  /// 0x80004005 when the last attachment failed or there is neither.
  virtual long AddLiveSpecChange(KyrManifoldParameter* parameter) = 0;
  /// Re-targets the existing specification changes of `parameter` (adds one where none exists): 0
  /// only when one was re-targeted, else 0x80004005.
  virtual long UpdateLiveSpecChange(KyrManifoldParameter* parameter) = 0;
  /// Removes from its declaration and group the specification changes that target `parameter`: 0,
  /// or 0x80004005 when there is neither.
  virtual long RemoveLiveSpecChanges(KyrManifoldParameter* parameter) = 0;
  /// Calls KyrTopTools::MinimalPartitionForOrientableSolutions with these arguments and answers its
  /// result.
  virtual void MinimalPartitionForOrientableSolutions(const KyrListPtrKyrCell& cells,
                                                      KyrRawCollint& orientations, KyrBody* body,
                                                      KyrListPtrKyrConnectedCellsIterator& groups,
                                                      int& status) = 0;
  /// A new KyrDRepNavigatorBridgeImpl made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrDRepNavigatorBridgeImpl* NewKyrDRepNavigatorBridgeImpl(const KyrTopData& data,
                                                                    KyrLiveBody* liveBody) = 0;
  /// Calls KyrTopBodyTools::IsWithInverseCacheLinks with these arguments and answers its result.
  virtual bool IsWithInverseCacheLinks(KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::CreateFullSmartBody with these arguments and answers its result.
  virtual long CreateFullSmartBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                   KyrBody*& result, unsigned char keepBox) = 0;
  /// Calls KyrTopBodyTools::CreateFullSmartBody with these arguments and answers its result.
  virtual long CreateFullSmartBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                   KyrBody*& result) = 0;
  /// Calls KyrTopBodyTools::GetDomainBoundingCells with these arguments and answers its result.
  virtual void GetDomainBoundingCells2(KyrBody* body, KyrListPtrKyrCell& cells, short dimension,
                                       KyrDomain* domain) = 0;
  /// Calls KyrTopBodyTools::MergeBodies with these arguments and answers its result.
  virtual void MergeBodies2(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                            KyrBody*& result, int freeze) = 0;
  /// Calls KyrTopBodyTools::MergeBodies with these arguments and answers its result.
  virtual void MergeBodies3(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                            KyrBody*& result, int freeze) = 0;
  /// Calls KyrTopBodyTools::InvertWire with these arguments and answers its result.
  virtual void InvertWire2(KyrGeoFactory* factory, KyrBody* wireBody, KyrBody*& body) = 0;
  /// Calls KyrTopBodyTools::GetInfinite with these arguments and answers its result.
  virtual bool GetInfinite2(KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::ChainingSmart with these arguments and answers its result.
  virtual void ChainingSmart(const KyrListPtrKyrBody& origins, KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::ChainingSmart with these arguments and answers its result.
  virtual void ChainingSmart(KyrBody* origin, KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::Inactivate with these arguments and answers its result.
  virtual void Inactivate2(KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::ForceActivate with these arguments and answers its result.
  virtual void ForceActivate2(KyrBody* body) = 0;
  /// Calls KyrTopTools::ComputeAngleOnEdge with these arguments and answers its result.
  virtual void ComputeAngleOnEdge(double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve,
                                  short edgeOrientation, const KyrCrvParam& param,
                                  KyrPCurve* const pcurves[2], const short sides[2],
                                  const short faceOrientations[2], KyrSurface* const surfaces[2],
                                  double& angle) = 0;
  /// Calls KyrTopTools::ComputeAverageAngleOnEdge with these arguments and answers its result.
  virtual void ComputeAverageAngleOnEdge(double tolerance, unsigned char order,
                                         KyrEdgeCurve* edgeCurve, short edgeOrientation,
                                         const KyrCrvParam& start, const KyrCrvParam& end,
                                         KyrPCurve* const pcurves[2], const short sides[2],
                                         const short faceOrientations[2],
                                         KyrSurface* const surfaces[2], double& angle,
                                         short points) = 0;
  /// Calls KyrTopTools::CalcLength with these arguments and answers its result.
  virtual void CalcLength(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                          unsigned char exact, double& length) = 0;
  /// Calls KyrTopBodyTools::IsRunningTessOperator with these arguments and answers its result.
  virtual void IsRunningTessOperator(KyrBody* body) = 0;
  /// Answers null: the slot is kept for callers built against it.
  virtual void* NullOperation2() = 0;
  /// Calls KyrTopTools::ComputeAdvancedAnglesOnEdge with these arguments and answers its result.
  virtual void ComputeAdvancedAnglesOnEdge(double tolerance, unsigned char order,
                                           KyrEdgeCurve* edgeCurve, short edgeOrientation,
                                           const KyrCrvParam& start, const KyrCrvParam& end,
                                           KyrPCurve* const pcurves[2], const short sides[2],
                                           const short faceOrientations[2],
                                           KyrSurface* const surfaces[2], KyrRawColldouble& angles,
                                           KyrRawColldouble& params, short points) = 0;
  /// Calls KyrCreatePadPocketManifoldCreator with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreatePadPocketManifoldCreator() = 0;
  /// Calls KyrCreateHoleManifoldCreator with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateHoleManifoldCreator() = 0;
  /// Calls KyrCreateSlotManifoldCreator with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateSlotManifoldCreator() = 0;
  /// Calls KyrCreateNotchManifoldCreator with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateNotchManifoldCreator() = 0;
  /// Calls KyrTopTools::ComputeGlobalSharpness with these arguments and answers its result.
  virtual void ComputeGlobalSharpness(const KyrCrvParam& start, const KyrCrvParam& end,
                                      short edgeOrientation, KyrEdgeCurve* edgeCurve,
                                      KyrPCurve* const pcurves[2], unsigned char order,
                                      const short sides[2], const short faceOrientations[2],
                                      KyrSurface* const surfaces[2], KyrTopSharpness& sharpness,
                                      double* angle, double tolerance) = 0;
  /// Calls KyrTopTools::ComputeLocalSharpness with these arguments and answers its result.
  virtual void ComputeLocalSharpness(const KyrCrvParam& param, short edgeOrientation,
                                     KyrEdgeCurve* edgeCurve, KyrPCurve* const pcurves[2],
                                     unsigned char order, const short sides[2],
                                     const short faceOrientations[2], KyrSurface* const surfaces[2],
                                     KyrTopSharpness& sharpness, double& angle,
                                     double tolerance) = 0;
  /// Calls KyrTopTools::GetBnddFacesOnShell with these arguments and answers its result.
  virtual int GetBnddFacesOnShell(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace** faces,
                                  int size) = 0;
  /// Calls KyrTopTools::AverageAngleComputation with these arguments and answers its result.
  virtual double AverageAngleComputation(KyrEdge* edge, KyrFace* face1, KyrFace* face2,
                                         unsigned char order) = 0;
  /// Calls KyrCreateDRepNavigatorInterface with these arguments and answers its result.
  virtual KyrDRepNavigator* KyrCreateDRepNavigatorInterface(KyrSoftwareConfiguration* configuration,
                                                            KyrBody* body) = 0;
  /// Calls KyrCreateIntersectFilteringTools with these arguments and answers its result.
  virtual KyrIntersectFilteringTools* KyrCreateIntersectFilteringTools(KyrBody* first,
                                                                       KyrBody* second) = 0;
  /// Calls KyrCreateDRepBehavior with these arguments and answers its result.
  virtual KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context,
                                                    int application) = 0;
  /// Calls KyrCreateDRepBehavior with these arguments and answers its result.
  virtual KyrPGMDRepBehavior* KyrCreateDRepBehavior(KyrDeclarativeContext* context, int application,
                                                    int originModeler) = 0;
  /// Calls KyrCreateDeclarativeContextForPaste with these arguments and answers its result.
  virtual KyrDeclarativeContext* KyrCreateDeclarativeContextForPaste(
      KyrLiveBodyOrx* liveBody, KyrSoftwareConfiguration* configuration) = 0;
  /// Calls IsAllowedForPaste with these arguments and answers its result.
  virtual bool IsAllowedForPaste(KyrGeoFactory* targetFactory, KyrBody* body,
                                 KyrDeclarativeContext* context,
                                 KyrSoftwareConfiguration* configuration) = 0;
  /// Calls AttachContextForCopy with these arguments and answers its result.
  virtual long AttachContextForCopy(KyrBody* body, KyrDeclarativeContext* context,
                                    KyrSoftwareConfiguration* configuration) = 0;
  /// Calls CompareContextBeforePaste with these arguments and answers its result.
  virtual int CompareContextBeforePaste(KyrBody* body, KyrDeclarativeContext* context,
                                        KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrTopoDebug::IsTemporaryInactive with these arguments and answers its result.
  virtual unsigned char IsTemporaryInactive() = 0;
  /// Stores the temporary inactivation of the topology-debug hooks; answers it.
  virtual unsigned char SetTemporaryInactive(unsigned char value) = 0;
  /// Calls KyrTopJournalTools::ComputeJournalOfDomains with these arguments and answers its result.
  virtual int ComputeJournalOfDomains(KyrListPtrKyrBody& inputs, KyrBody* output,
                                      KyrOrxJournalList* cells, KyrOrxJournalList*& domains) = 0;
  /// Calls KyrTopTools::CreateEdgeFromCurve with these arguments and answers its result.
  virtual KyrEdge* CreateEdgeFromCurve(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* body) = 0;
  /// The operator made by KyrCreateExplicitCheckOperator, wrapped in its
  /// KyrIPGMExplicitCheckOperator interface object (count 1); null when none is made.
  virtual KyrIPGMExplicitCheckOperator* KyrCreateExplicitCheckOperator(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) = 0;
  /// The operator made by KyrCreateEdgeToCanonic, wrapped in its KyrIPGMEdgeToCanonic interface
  /// object (count 1); null when none is made.
  virtual KyrIPGMEdgeToCanonic* KyrCreateEdgeToCanonic(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrEdge* edge, int skill) = 0;
  /// Calls KyrCreateFilletAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer() = 0;
  /// Calls KyrCreateFilletAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(
      KyrRecognizerContext& context) = 0;
  /// Calls KyrCreateFilletAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(double maximumRadius) = 0;
  /// Calls KyrCreateDraftRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateDraftRecognizer() = 0;
  /// Calls KyrCreateDraftAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer() = 0;
  /// Calls KyrCreateDraftAdvancedRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer(
      KyrRecognizerContext& context) = 0;
  /// Calls KyrCreateLogoRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateLogoRecognizer() = 0;
  /// Calls KyrCreateNoxScaleManager with these arguments and answers its result.
  virtual KyrOrxNoxScaleManager* KyrCreateNoxScaleManager() = 0;
  /// The declarative reference carried by `geometry`, null when none.
  virtual KyrOrxObject* KyrPGMGetDeclarativeReference(const KyrOrxObject* geometry) = 0;
  /// Calls KyrTopTools::IsAOrxExactTopology with these arguments and answers its result.
  virtual bool IsAOrxExactTopology(KyrTopology* topology) = 0;
  /// Calls KyrTopTools::IsAOrxPolyhedralTopology with these arguments and answers its result.
  virtual bool IsAOrxPolyhedralTopology(KyrTopology* topology) = 0;
  /// Calls KyrTopTools::GetCurvatureStep with these arguments and answers its result.
  virtual double GetCurvatureStep(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                  KyrEdge* edge, double unused) = 0;
  /// Calls KyrIPGMCreateDRepGroupThreadImpl with these arguments and answers its result.
  virtual KyrIPGMDRepGroupThreadImpl* KyrIPGMCreateDRepGroupThreadImpl(
      const KyrListPtrKyrCellManifold& cellManifolds, const KyrListPtrKyrCellManifold& contextual,
      const KyrMathAxis& axis, double depth, double diameter, double nominalDiameter, double pitch,
      int threadSense, double supportDiameter, const KyrString& description, int threadType,
      int displayInDrafting, const KyrString& keyOfThread) = 0;
  /// Calls KyrAPTStart with these arguments and answers its result.
  virtual void KyrAPTStart(const char* name) = 0;
  /// Calls KyrAPTEnd with these arguments and answers its result.
  virtual void KyrAPTEnd(unsigned char ok) = 0;
  /// Calls KyrAPTEnv with these arguments and answers its result.
  virtual void KyrAPTEnv(const char* text) = 0;
  /// Calls KyrAPTMsg with these arguments and answers its result.
  virtual void KyrAPTMsg(const char* text) = 0;
  /// Calls KyrAPTSetActivation with these arguments and answers its result.
  virtual void KyrAPTSetActivation(unsigned char on) = 0;
  /// Calls KyrAPTGetActivation with these arguments and answers its result.
  virtual unsigned char KyrAPTGetActivation() = 0;
  /// Calls KyrAPTSetConsole with these arguments and answers its result.
  virtual void KyrAPTSetConsole(unsigned char on) = 0;
  /// Calls KyrAPTGetConsole with these arguments and answers its result.
  virtual unsigned char KyrAPTGetConsole() = 0;
  /// Calls KyrAPTSetDepth with these arguments and answers its result.
  virtual void KyrAPTSetDepth(int depth) = 0;
  /// Calls KyrAPTGetDepth with these arguments and answers its result.
  virtual int KyrAPTGetDepth() = 0;
  /// Calls KyrAPTGetLevel with these arguments and answers its result.
  virtual int KyrAPTGetLevel() = 0;
  /// Calls TopologicalBasic::IsRectangularShape with these arguments and answers its result.
  virtual bool IsRectangularShape(KyrSoftwareConfiguration* configuration, KyrFace* face,
                                  KyrSurLimits& limits) = 0;
  /// Calls KyrTessformServices::AreVisuallyIdenticalFaces with these arguments and answers its
  /// result.
  virtual bool AreVisuallyIdenticalFaces(KyrFace* first, KyrFace* second, KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration) = 0;
  /// A new KyrDoubleManifoldParamImpl made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrDoubleManifoldParamImpl* NewKyrDoubleManifoldParamImpl(int key, int description,
                                                                    double value) = 0;
  /// A new KyrIntManifoldParamImpl made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrIntManifoldParamImpl* NewKyrIntManifoldParamImpl(int key, int description,
                                                              int value) = 0;
  /// A new KyrVectorManifoldParamImpl made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrVectorManifoldParamImpl* NewKyrVectorManifoldParamImpl(int key, int description,
                                                                    const KyrMathVector& value) = 0;
  /// A new KyrTransfoManifoldParamImpl made with these arguments (null when it cannot be
  /// allocated); the caller owns it.
  virtual KyrTransfoManifoldParamImpl* NewKyrTransfoManifoldParamImpl(
      int key, int description, const KyrMathTransformation& value) = 0;
  /// A new KyrNullManifoldParamImpl made with these arguments (null when it cannot be allocated);
  /// the caller owns it.
  virtual KyrNullManifoldParamImpl* NewKyrNullManifoldParamImpl(int key, int description) = 0;
  /// Reads a parameter identifier with its value from `stream`.
  virtual KyrManifoldParamId* KyrLoadManifoldParamId(KyrMathStream& stream) = 0;
  /// Reads a parameter identifier without value from `stream` into `result`; a status.
  virtual long KyrLoadManifoldParamIdWithoutValue(KyrMathStream& stream,
                                                  KyrManifoldParamId*& result) = 0;
  /// Calls KyrTopTools::GetBorderEdges with these arguments and answers its result.
  virtual void GetBorderEdges(const KyrListPtrKyrCell& faces, KyrListPtrKyrCell& edges,
                              KyrListPtrKyrCell& borderFaces) = 0;
  /// Calls KyrTopTools::CreateBodyWithTheSameTypeOf with these arguments and answers its result.
  virtual KyrBody* CreateBodyWithTheSameTypeOf(KyrTopology* topology, KyrGeoFactory* factory,
                                               int mode) = 0;
  /// Calls TopologicalBasic::CreateVertex with these arguments and answers its result.
  virtual KyrVertex* CreateVertex(KyrBody* body, KyrPointOnEdgeCurve* point) = 0;
  /// Calls TopologicalBasic::CreateEdge with these arguments and answers its result.
  virtual KyrEdge* CreateEdge(KyrBody* body, KyrEdgeCurve* curve, short orientation,
                              KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) = 0;
  /// Calls KyrTopTools::GetFaces with these arguments and answers its result.
  virtual void GetFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces) = 0;
  /// Calls KyrTopTools::GetCells with these arguments and answers its result.
  virtual void GetCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells) = 0;
  /// Calls KyrTopBodyTools::GetInfinitePlanarBodySurface with these arguments and answers its
  /// result.
  virtual KyrPlane* GetInfinitePlanarBodySurface(KyrBody* body, short* orientation) = 0;
  /// Calls KyrTopTools::GetInfinite with these arguments and answers its result.
  virtual bool GetInfinite(KyrTopology* domain) = 0;
  /// Calls KyrVqTools::TransferTopData with these arguments and answers its result.
  virtual void TransferTopData(KyrOrxOperator* op, const KyrTopData* data) = 0;
  /// Calls KyrVqTools::TransferFreezeMode with these arguments and answers its result.
  virtual void TransferFreezeMode(KyrOrxOperator* op, KyrBodyFreezeMode mode) = 0;
  /// Calls KyrTopBodyTools::IsAnInfiniteLinearBody with these arguments and answers its result.
  virtual bool IsAnInfiniteLinearBody(KyrBody* body, KyrMathLine* line) = 0;
  /// Calls KyrTopBodyTools::IsBodyPolyLinearCompliant with these arguments and answers its result.
  virtual bool IsBodyPolyLinearCompliant(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                         unsigned char* infiniteLine) = 0;
  /// Calls KyrCreateButtonManifoldGlobalRecognizer with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateButtonManifoldGlobalRecognizer() = 0;
  /// Calls NewTopoProtectedUtilities::VerifyShellsAreCompletelySplitting with these arguments and
  /// answers its result.
  virtual unsigned char VerifyShellsAreCompletelySplitting(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           KyrBody* shellBody,
                                                           KyrBody* volumeBody) = 0;
  /// Calls KyrLiveBodyValidityServices::PassedForValidation with these arguments and answers its
  /// result.
  virtual bool PassedForValidation(const KyrListPtrKyrBody& bodies) = 0;
  /// Calls KyrTopBodyTools::IsAStraightBody with these arguments and answers its result.
  virtual bool IsAStraightBody(KyrSoftwareConfiguration* configuration, KyrBody* body) = 0;
  /// Calls KyrTopBodyTools::GetNbPolySubElementsFromBody with these arguments and answers its
  /// result.
  virtual int GetNbPolySubElementsFromBody(KyrBody* body, int& dimension) = 0;
  /// Calls KyrVqTools::GetExpectedCellsForReporting_Helper with these arguments and answers its
  /// result.
  virtual void GetExpectedCellsForReporting_Helper(KyrBody* body, KyrListPtrKyrCell& cells,
                                                   short append, short mode,
                                                   KyrSoftwareConfiguration* configuration) = 0;
  /// The operator made by KyrCreateGMDRepLabelServices, wrapped in its KyrIPGMDRepLabelServices
  /// interface object (count 1); null when none is made.
  virtual KyrIPGMDRepLabelServices* KyrCreateGMDRepLabelServices(KyrGeoFactory* factory,
                                                                 KyrTopData* data,
                                                                 const KyrListPtrKyrBody& inputs,
                                                                 const KyrListPtrKyrBody& outputs,
                                                                 KyrOrxJournalList* journal) = 0;
  /// Calls KyrCreateDRepAdvancedStampLocalRecognition with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampLocalRecognition() = 0;
  /// Calls KyrCreateDRepAdvancedStampGlobalRecognition with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampGlobalRecognition() = 0;
  /// Calls KyrCreateDRepAdvancedStampCreator with these arguments and answers its result.
  virtual KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampCreator() = 0;
  /// Calls KyrTopImprintCellServices::GetStandardAndImprintJournal with these arguments and answers
  /// its result.
  virtual long GetStandardAndImprintJournal(KyrSoftwareConfiguration* configuration,
                                            KyrOrxJournalList* standard,
                                            KyrOrxJournalList*& merged) = 0;
  /// Calls KyrCreateCellSupportOfConstraintService with these arguments and answers its result.
  virtual KyrPGMCellSupportOfConstraintService* KyrCreateCellSupportOfConstraintService(
      KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrtfoJournalUtil::CompleteMinimalValidJournal with these arguments and answers its
  /// result.
  virtual void CompleteMinimalValidJournal(const KyrListPtrKyrBody& inputs,
                                           const KyrListPtrKyrBody& staying, KyrBody* result,
                                           KyrOrxJournalList& journal) = 0;
  /// Calls KyrTopTools::IsCellSmooth with these arguments and answers its result.
  virtual bool IsCellSmooth(KyrTopData* data, KyrCell* cell, KyrCell* cell1, KyrCell* cell2) = 0;
  /// Calls KyrCreateGMDRepLabelUtilities with these arguments and answers its result.
  virtual KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(
      KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrCreateGMDRepLabelUtilities with these arguments and answers its result.
  virtual KyrGMDRepLabelUtilities* KyrCreateGMDRepLabelUtilities(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
      const KyrListPtrKyrBody& inputs, const KyrListPtrKyrBody& outputs,
      KyrOrxJournalList* journal) = 0;
  /// A new manifold modification of `bodies` (the other optional object null); the caller owns it.
  virtual KyrManifoldModificationOrx* NewManifoldModification(
      const KyrListPtrKyrBody& bodies, const KyrDRepLabel* label, KyrManifold* manifold,
      KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) = 0;
  /// A new manifold modification of `bodies` (the other optional object null); the caller owns it.
  virtual KyrManifoldModificationOrx* NewManifoldModification(
      const KyrListPtrKyrBody& bodies, KyrBody* body, KyrManifold* manifold,
      KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) = 0;
  /// Reads a manifold modification from `stream`; null on failure.
  virtual KyrManifoldModificationOrx* LoadManifoldModification(
      KyrMathStream& stream, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrLoadManifoldModificationListOrx with these arguments and answers its result.
  virtual long KyrLoadManifoldModificationListOrx(
      KyrMathStream& stream, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
      KyrListPtrOf<KyrManifoldModification>& modifications) = 0;
  /// Calls KyrLoadDRepLabelOrx with these arguments and answers its result.
  virtual long KyrLoadDRepLabelOrx(KyrMathStream& stream, KyrDRepLabel*& label) = 0;
  /// A new label request on `body` (the other optional object null), seen as its public interface.
  virtual KyrDRepLabelRequest* NewLabelRequest(KyrBody* body, KyrManifold* manifold,
                                               KyrSoftwareConfiguration* configuration) = 0;
  /// A new label request on `body` (the other optional object null), seen as its public interface.
  virtual KyrDRepLabelRequest* NewLabelRequest(KyrBody* body, const KyrDRepLabel* label,
                                               KyrSoftwareConfiguration* configuration) = 0;
  /// Reads a label request from `stream`; null on failure.
  virtual KyrDRepLabelRequest* KyrLoadDRepLabelRequest(KyrMathStream& stream,
                                                       KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration) = 0;
  /// Calls KyrCreateMultiProcRunner with these arguments and answers its result.
  virtual KyrMultiProcRunner* KyrCreateMultiProcRunner(KyrGeoFactory* factory,
                                                       const KyrTopData* data,
                                                       unsigned char owner) = 0;
  /// A new generic-naming data record made of these arguments, presented by its interface object
  /// (which owns it); the caller owns its one reference. Null when nothing can be made.
  virtual KyrIPGMTopGNCommonTopologyData* NewCommonTopologyData(
      KyrTopology* common, const KyrListPtrKyrTopology& bording, const KyrRawCollint& indices) = 0;
  /// A new generic-naming data record made of these arguments, presented by its interface object
  /// (which owns it); the caller owns its one reference. Null when nothing can be made.
  virtual KyrIPGMTopGNCommonEdgeData* NewCommonEdgeData(KyrTopology* edge,
                                                        const KyrListPtrKyrTopology& bording,
                                                        const KyrRawCollint& indices,
                                                        short orientation, KyrDomain* domain) = 0;
};

// Forwarders to the recognizers, journal, trace, body and declarative services.
#include "KyrAPTracker.h"
#include "KyrDRepBehavior.h"
#include "KyrDRepGroup.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepLabelRequestOrx.h"
#include "KyrDRepNavigator.h"
#include "KyrDeclarativeReference.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrDraftRecognizer.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMCellSupportOfConstraintService.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrLiveBodyChecker.h"
#include "KyrManifoldModificationOrx.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMultiProcRunner.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxChain.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrSlotManifoldCreator.h"
#include "KyrTessformServices.h"
#include "KyrTopBodyTools.h"
#include "KyrTopCompatibleJournalTools.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopJournalTools.h"
#include "KyrTopOperator.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqJournalCompletionForRun.h"
#include "KyrVqTools.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoUtilTrace.h"
#include "NewTopoProtectedUtilities.h"
#include "TopologicalBasic.h"

// Gives callers a single object through which to reach recognizer factories, journal and trace
// helpers, body tools and declarative services that live in many separate classes and free
// functions. A call passes straight through: the arguments go on in the same order, and a returned
// value comes back as it is. NullOperation2 is the exception, as it calls nothing. The methods
// hold no state of their own and do not test pointers or results, so the preconditions and failure
// reports are those of the function behind each one. Settings such as the current chain or the
// trace depth live behind these calls, not in this object.
KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFilletRecognizer() {
  // The leading colons pick the free function. Without them the name would resolve to this very
  // method, which would call itself without end. The same holds for the other forwarders here that
  // share a name with a free function.
  return ::KyrCreateFilletRecognizer();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSubdivisionRecognizer() {
  return ::KyrCreateSubdivisionRecognizer();
}

short KyrIPGMNewTopoObjItfBldrImpl::GetGeometryDimension(const KyrOrxObject* geometry) {
  return KyrVqTools::GetGeometryDimension(geometry);
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateCanonicRecognizer() {
  return ::KyrCreateCanonicRecognizer();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateCanonicAdvancedRecognizer() {
  return ::KyrCreateCanonicAdvancedRecognizer();
}

// Unlike the debug hooks, this does not ask whether debugging is active. It calls KyrTopoDebug
// directly and does not go through the _Debug pointer here.
KyrBody* KyrIPGMNewTopoObjItfBldrImpl::GetLastBodyContextForDebugOnly(KyrTopology* topology) {
  return KyrTopoDebug::GetLastBodyContextForDebugOnly(topology);
}

// One entry serves for locking and unlocking, with the first argument choosing between them.
// Nothing here undoes a lock later, so a caller that locks has to make the second call itself, on
// early exits too.
void KyrIPGMNewTopoObjItfBldrImpl::LockOrUnlockUnderLyingGeometry(
    int lock, const KyrListPtrKyrOrxObject& geometries) {
  KyrTopTools::LockOrUnlockUnderLyingGeometry(lock, geometries);
}

// There is no return value and no separate target, so the journals reached through the list are
// the place to look for the effect. The const on the list does not by itself protect the objects
// its pointers lead to.
void KyrIPGMNewTopoObjItfBldrImpl::SuppressNonCommonDelete(
    const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second,
    const KyrListPtrKyrOrxJournal& journals) {
  ::SuppressNonCommonDelete(first, second, journals);
}

// Differs from SuppressNonCommonDelete in having a target journal and in taking no body lists. The
// target is a plain pointer that goes on untested.
void KyrIPGMNewTopoObjItfBldrImpl::ConcatenateWithoutNonCommonDelete(
    const KyrListPtrKyrOrxJournal& journals, KyrOrxJournalList* target) {
  ::ConcatenateWithoutNonCommonDelete(journals, target);
}

void KyrIPGMNewTopoObjItfBldrImpl::TFOTraceLevel1or2(KyrtfoUtilTrace_OperatorName kind,
                                                     KyrtfoUtilTrace_Level1Prefix point,
                                                     unsigned char newLine) {
  ::TFOTraceLevel1or2(kind, point, newLine);
}

// The level is an argument here, whereas TFOTraceLevel1or2 takes a prefix value instead of a level
// and a text. The result is passed by pointer and is not read here.
void KyrIPGMNewTopoObjItfBldrImpl::TFOTraceLevelN(int level, KyrtfoUtilTrace_OperatorName kind,
                                                  const char* text, const int32_t* result,
                                                  unsigned char newLine) {
  ::TFOTraceLevelN(level, kind, text, result, newLine);
}

// The list is not cleared here before the call. What happens to entries already in it is decided
// behind this call, where the append argument goes.
void KyrIPGMNewTopoObjItfBldrImpl::GetExpectedCellsForReportingTF(
    KyrBody* body, KyrListPtrKyrCellManifold& cellManifolds, short append) {
  KyrVqTools::GetExpectedCellsForReportingTF(body, cellManifolds, append);
}

// The 2D box is a reference and must exist, while the 3D box is a pointer that is passed on
// without a test. Neither is initialised here, so look at the returned bool before relying on
// their contents.
bool KyrIPGMNewTopoObjItfBldrImpl::Get2DBoundingBox(KyrLoop* loop, KyrSurLimits& box,
                                                    KyrMathBox* box3D, unsigned char keep) {
  return KyrTopTools::Get2DBoundingBox(loop, box, box3D, keep);
}

int KyrIPGMNewTopoObjItfBldrImpl::CleanNewerUnused(KyrIOrxUnknown* object) {
  return KyrTopOperator::CleanNewerUnused(object);
}

int KyrIPGMNewTopoObjItfBldrImpl::CleanAnyNewerUnused(KyrIOrxUnknown* object) {
  return KyrTopOperator::CleanAnyNewerUnused(object);
}

// Returns the object made by the free function as it is. This object keeps no pointer to it and
// will not release it.
KyrJournalCompletion* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateJournalCompletionForRun(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  return ::KyrCreateJournalCompletionForRun(factory, configuration);
}

// The maker belongs to KyrOrxCellTrackerImp but the result is typed KyrOrxCellTracker, so callers
// can use the tracker without including the header of the former.
KyrOrxCellTracker* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateCellTracker(
    KyrSoftwareConfiguration* configuration) {
  return KyrOrxCellTrackerImp::KyrCreateCellTracker(configuration);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsHiddenSeamCell(KyrBody* body, KyrCell* cell) {
  return KyrTopHiddenSeamCellQuery::IsHiddenSeamCell(body, cell);
}

// Two lists of the same type come last, first the expanded cells and then the bordered ones.
// Exchanging them compiles, and neither is emptied here.
bool KyrIPGMNewTopoObjItfBldrImpl::ExpandSelection(KyrBody* body, KyrCell* cell,
                                                   KyrListPtrKyrCell& expanded,
                                                   KyrListPtrKyrCell& bordered) {
  return KyrTopHiddenSeamCellQuery::ExpandSelection(body, cell, expanded, bordered);
}

// Answers for the hidden seam cell query and has nothing to do with KyrTopoDebug::IsActive, which
// guards the debug hooks.
bool KyrIPGMNewTopoObjItfBldrImpl::IsActive(KyrGeoFactory* factory) {
  return KyrTopHiddenSeamCellQuery::IsActive(factory);
}

// Takes a factory but no on or off value, and this class has no matching call to switch the query
// off again.
void KyrIPGMNewTopoObjItfBldrImpl::SetActive(KyrGeoFactory* factory) {
  KyrTopHiddenSeamCellQuery::SetActive(factory);
}

// The list is a pointer passed on as given. This forwarder does not report to
// DebugIsSharingTopology; a caller that wants its answer traced makes that call itself.
int KyrIPGMNewTopoObjItfBldrImpl::IsSharingTopology(KyrTopology* topology, KyrTopology* other,
                                                    KyrListPtrKyrTopology* shared) {
  return KyrTopTools::IsSharingTopology(topology, other, shared);
}

// The two face lists have the same type, so their order is the only thing that tells the first
// side from the second.
KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDrivenChamferRecognizer(
    KyrIPGMChamferTool* tool, KyrListPtrKyrFace& first, KyrListPtrKyrFace& second,
    KyrListPtrKyrCell& cells) {
  return ::KyrCreateDrivenChamferRecognizer(tool, first, second, cells);
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateChamferManifoldCreator(
    KyrIPGMChamferTool* tool) {
  return ::KyrCreateChamferManifoldCreator(tool);
}

// The size in the tables parameter is not enforced, because an array parameter is really a
// pointer: the caller must supply six entries. The four flags at the end all have one type, so 1,
// 0, 1, 0 asks for faces and vertices without edges or the copy option, and a slip in the order
// goes unnoticed.
void KyrIPGMNewTopoObjItfBldrImpl::GetAllGeometries(KyrOrxJournalList* journal, int mode,
                                                    KyrOrxHashTable* tables[6],
                                                    KyrOrxHashTableWithAssoc* numbers,
                                                    unsigned char faces, unsigned char edges,
                                                    unsigned char vertices,
                                                    unsigned char copyUntassed) {
  KyrTopJournalTools::GetAllGeometries(journal, mode, tables, numbers, faces, edges, vertices,
                                       copyUntassed);
}

// The current chain is held by KyrOrxChain and not by this object, so setting it through one
// instance is seen through another. The caller's chain pointer is handed over without a copy, so
// the chain has to outlive its time as the current one.
void KyrIPGMNewTopoObjItfBldrImpl::SetCurrentKyrOrxChain(KyrOrxChain* chain) {
  KyrOrxChain::SetCurrentKyrOrxChain(chain);
}

KyrOrxChain* KyrIPGMNewTopoObjItfBldrImpl::GetCurrentKyrOrxChain() {
  return KyrOrxChain::GetCurrentKyrOrxChain();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateChamferRecognizer() {
  return ::KyrCreateChamferRecognizer();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateChamferAdvancedRecognizer() {
  return ::KyrCreateChamferAdvancedRecognizer();
}

// The context is a non-const reference: it must exist, a temporary will not bind to it, and the
// recognizer factory is free to change it. The overload without arguments is a separate call and
// supplies no context from here.
KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateChamferAdvancedRecognizer(
    KyrRecognizerContext& context) {
  return ::KyrCreateChamferAdvancedRecognizer(context);
}

// Comes from KyrVqTools, while GetMaxLowDim comes from TopologicalBasic. They are two separate
// computations on a body, so one is not a drop-in for the other.
int KyrIPGMNewTopoObjItfBldrImpl::GetDimBody(KyrBody* body) { return KyrVqTools::GetDimBody(body); }

bool KyrIPGMNewTopoObjItfBldrImpl::IsAVolumiqBody(KyrBody* body) {
  return KyrVqTools::IsAVolumiqBody(body);
}

// Source and target are both journal pointers, so giving them in the wrong order compiles and
// would work on the wrong journal.
void KyrIPGMNewTopoObjItfBldrImpl::SuppressDeleteInJournal(KyrOrxJournalList* source,
                                                           KyrOrxJournalList* target) {
  ::SuppressDeleteInJournal(source, target);
}

// The table is the sole argument and nothing is returned, so it serves as input and output at
// once. Keep a copy first if the original contents are still needed.
void KyrIPGMNewTopoObjItfBldrImpl::AddBorderedCellsInHashTable(KyrOrxHashTable* table) {
  KyrVqTools::AddBorderedCellsInHashTable(table);
}

// This forwarder does not itself make the new chain the current one; SetCurrentKyrOrxChain is the
// entry for that.
KyrOrxChain* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateOrxChain(KyrGeoFactory* factory) {
  return ::KyrCreateOrxChain(factory);
}

// The result is a list of face lists. No inner list is released here, so their lifetime is a
// matter between the caller and TopologicalBasic.
void KyrIPGMNewTopoObjItfBldrImpl::GetSmoothSkins(KyrSoftwareConfiguration* configuration,
                                                  KyrGeoFactory* factory, KyrListPtrKyrFace& faces,
                                                  KyrBody* body, KyrListPtrListPOfKyrFace& skins) {
  TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, skins);
}

int KyrIPGMNewTopoObjItfBldrImpl::GetMaxLowDim(KyrBody* body) {
  return TopologicalBasic::GetMaxLowDim(body);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports,
                                                      int mode) {
  KyrTopologicalOperator::GetAllCellSupports(cell, supports, mode);
}

// With no return value, the status reference is the way a failure can be reported. Read it before
// using the groups or the orientations, which the callee may also change.
void KyrIPGMNewTopoObjItfBldrImpl::MinimalPartitionForOrientableSolutions(
    const KyrListPtrKyrCell& cells, KyrRawCollint& orientations, KyrBody* body,
    KyrListPtrKyrConnectedCellsIterator& groups, int& status) {
  KyrTopTools::MinimalPartitionForOrientableSolutions(cells, orientations, body, groups, status);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsWithInverseCacheLinks(KyrBody* body) {
  return KyrTopBodyTools::IsWithInverseCacheLinks(body);
}

// The result is a reference to a pointer, so the callee can set the caller's own variable. It is
// not cleared here, which is why the returned long should be checked before the body is used.
long KyrIPGMNewTopoObjItfBldrImpl::CreateFullSmartBody(KyrSoftwareConfiguration* configuration,
                                                       KyrBody* body, KyrBody*& result,
                                                       unsigned char keepBox) {
  return KyrTopBodyTools::CreateFullSmartBody(configuration, body, result, keepBox);
}

// Leaves the box argument out of the call instead of filling in a value, so the behaviour for that
// case is chosen inside KyrTopBodyTools.
long KyrIPGMNewTopoObjItfBldrImpl::CreateFullSmartBody(KyrSoftwareConfiguration* configuration,
                                                       KyrBody* body, KyrBody*& result) {
  return KyrTopBodyTools::CreateFullSmartBody(configuration, body, result);
}

// The 2 is part of the name on this side only; the function called is plain
// GetDomainBoundingCells. The same goes for the InvertWire2, GetInfinite2, Inactivate2 and
// ForceActivate2 forwarders.
void KyrIPGMNewTopoObjItfBldrImpl::GetDomainBoundingCells2(KyrBody* body, KyrListPtrKyrCell& cells,
                                                           short dimension, KyrDomain* domain) {
  KyrTopBodyTools::GetDomainBoundingCells(body, cells, dimension, domain);
}

void KyrIPGMNewTopoObjItfBldrImpl::MergeBodies2(KyrGeoFactory* factory,
                                                const KyrListPtrKyrBody& bodies, KyrBody*& result,
                                                int freeze) {
  // The mode arrives as a plain int and is cast without a range check. The caller must pass the
  // number of a real FreezeMode enumerator, since the compiler will accept another one just as
  // readily.
  KyrTopBodyTools::MergeBodies(factory, bodies, result,
                               static_cast<KyrTopBodyTools::FreezeMode>(freeze));
}

// Makes the same call as MergeBodies2, cast included, so a change to one will usually be wanted in
// the other.
void KyrIPGMNewTopoObjItfBldrImpl::MergeBodies3(KyrGeoFactory* factory,
                                                const KyrListPtrKyrBody& bodies, KyrBody*& result,
                                                int freeze) {
  KyrTopBodyTools::MergeBodies(factory, bodies, result,
                               static_cast<KyrTopBodyTools::FreezeMode>(freeze));
}

void KyrIPGMNewTopoObjItfBldrImpl::InvertWire2(KyrGeoFactory* factory, KyrBody* wireBody,
                                               KyrBody*& body) {
  KyrTopBodyTools::InvertWire(factory, wireBody, body);
}

bool KyrIPGMNewTopoObjItfBldrImpl::GetInfinite2(KyrBody* body) {
  return KyrTopBodyTools::GetInfinite(body);
}

// Takes several origin bodies, while the overload below takes one. The argument type picks the
// overload, and each goes to its own counterpart in KyrTopBodyTools.
void KyrIPGMNewTopoObjItfBldrImpl::ChainingSmart(const KyrListPtrKyrBody& origins, KyrBody* body) {
  KyrTopBodyTools::ChainingSmart(origins, body);
}

void KyrIPGMNewTopoObjItfBldrImpl::ChainingSmart(KyrBody* origin, KyrBody* body) {
  KyrTopBodyTools::ChainingSmart(origin, body);
}

void KyrIPGMNewTopoObjItfBldrImpl::Inactivate2(KyrBody* body) { KyrTopBodyTools::Inactivate(body); }

void KyrIPGMNewTopoObjItfBldrImpl::ForceActivate2(KyrBody* body) {
  KyrTopBodyTools::ForceActivate(body);
}

// The array parameters are plain pointers in spite of the written size, so each must lead to two
// entries. The angle comes back through the last argument, and there is no return value to signal
// a failure.
void KyrIPGMNewTopoObjItfBldrImpl::ComputeAngleOnEdge(
    double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve, short edgeOrientation,
    const KyrCrvParam& param, KyrPCurve* const pcurves[2], const short sides[2],
    const short faceOrientations[2], KyrSurface* const surfaces[2], double& angle) {
  KyrTopTools::ComputeAngleOnEdge(tolerance, order, edgeCurve, edgeOrientation, param, pcurves,
                                  sides, faceOrientations, surfaces, angle);
}

// Works over a range of the edge instead of a single parameter, with a number of points given
// last. Start and end have the same type, so reversing them compiles and changes what is asked
// for.
void KyrIPGMNewTopoObjItfBldrImpl::ComputeAverageAngleOnEdge(
    double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve, short edgeOrientation,
    const KyrCrvParam& start, const KyrCrvParam& end, KyrPCurve* const pcurves[2],
    const short sides[2], const short faceOrientations[2], KyrSurface* const surfaces[2],
    double& angle, short points) {
  KyrTopTools::ComputeAverageAngleOnEdge(tolerance, order, edgeCurve, edgeOrientation, start, end,
                                         pcurves, sides, faceOrientations, surfaces, angle, points);
}

// The length comes back through the reference alone. Give it a known value first if a call that
// sets nothing must be noticed.
void KyrIPGMNewTopoObjItfBldrImpl::CalcLength(KyrSoftwareConfiguration* configuration,
                                              KyrEdge* edge, unsigned char exact, double& length) {
  KyrTopTools::CalcLength(configuration, edge, exact, length);
}

void KyrIPGMNewTopoObjItfBldrImpl::IsRunningTessOperator(KyrBody* body) {
  KyrTopBodyTools::IsRunningTessOperator(body);
}

// Returns null on each call, so a caller must not follow the pointer.
void* KyrIPGMNewTopoObjItfBldrImpl::NullOperation2() { return nullptr; }

// Takes the same edge, range and face data as ComputeAverageAngleOnEdge but fills two collections
// in place of a single angle. Both collections are of one type, angles first and parameters
// second, and neither is emptied here.
void KyrIPGMNewTopoObjItfBldrImpl::ComputeAdvancedAnglesOnEdge(
    double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve, short edgeOrientation,
    const KyrCrvParam& start, const KyrCrvParam& end, KyrPCurve* const pcurves[2],
    const short sides[2], const short faceOrientations[2], KyrSurface* const surfaces[2],
    KyrRawColldouble& angles, KyrRawColldouble& params, short points) {
  KyrTopTools::ComputeAdvancedAnglesOnEdge(tolerance, order, edgeCurve, edgeOrientation, start, end,
                                           pcurves, sides, faceOrientations, surfaces, angles,
                                           params, points);
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePadPocketManifoldCreator() {
  return ::KyrCreatePadPocketManifoldCreator();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateHoleManifoldCreator() {
  return ::KyrCreateHoleManifoldCreator();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSlotManifoldCreator() {
  return ::KyrCreateSlotManifoldCreator();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateNotchManifoldCreator() {
  return ::KyrCreateNotchManifoldCreator();
}

// The order differs from the angle methods above: the range comes first and the tolerance last.
// The angle is a pointer here, passed on untested, while ComputeLocalSharpness takes a reference
// and so needs a variable in every case.
void KyrIPGMNewTopoObjItfBldrImpl::ComputeGlobalSharpness(
    const KyrCrvParam& start, const KyrCrvParam& end, short edgeOrientation,
    KyrEdgeCurve* edgeCurve, KyrPCurve* const pcurves[2], unsigned char order, const short sides[2],
    const short faceOrientations[2], KyrSurface* const surfaces[2], KyrTopSharpness& sharpness,
    double* angle, double tolerance) {
  KyrTopTools::ComputeGlobalSharpness(start, end, edgeOrientation, edgeCurve, pcurves, order, sides,
                                      faceOrientations, surfaces, sharpness, angle, tolerance);
}

void KyrIPGMNewTopoObjItfBldrImpl::ComputeLocalSharpness(
    const KyrCrvParam& param, short edgeOrientation, KyrEdgeCurve* edgeCurve,
    KyrPCurve* const pcurves[2], unsigned char order, const short sides[2],
    const short faceOrientations[2], KyrSurface* const surfaces[2], KyrTopSharpness& sharpness,
    double& angle, double tolerance) {
  KyrTopTools::ComputeLocalSharpness(param, edgeOrientation, edgeCurve, pcurves, order, sides,
                                     faceOrientations, surfaces, sharpness, angle, tolerance);
}

// The face array is a bare pointer supplied by the caller, so the size is all the callee has to go
// by. It must not exceed the real room: an array of two pointers goes with a size of 2 or less.
int KyrIPGMNewTopoObjItfBldrImpl::GetBnddFacesOnShell(KyrEdge* edge, KyrShell* shell, KyrBody* body,
                                                      KyrFace** faces, int size) {
  return KyrTopTools::GetBnddFacesOnShell(edge, shell, body, faces, size);
}

// Returns the angle directly, so a failure has no separate channel in this signature. The two
// faces share a type and are told apart by position alone.
double KyrIPGMNewTopoObjItfBldrImpl::AverageAngleComputation(KyrEdge* edge, KyrFace* face1,
                                                             KyrFace* face2, unsigned char order) {
  return KyrTopTools::AverageAngleComputation(edge, face1, face2, order);
}

KyrDRepNavigator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDRepNavigatorInterface(
    KyrSoftwareConfiguration* configuration, KyrBody* body) {
  return ::KyrCreateDRepNavigatorInterface(configuration, body);
}

KyrIntersectFilteringTools* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateIntersectFilteringTools(
    KyrBody* first, KyrBody* second) {
  return ::KyrCreateIntersectFilteringTools(first, second);
}

KyrPGMDRepBehavior* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDRepBehavior(
    KyrDeclarativeContext* context, int application) {
  return ::KyrCreateDRepBehavior(context, application);
}

// Application and origin modeler are both plain ints, so exchanging them compiles. The shorter
// overload does not fill in an origin modeler here but calls a free function that takes none.
KyrPGMDRepBehavior* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDRepBehavior(
    KyrDeclarativeContext* context, int application, int originModeler) {
  return ::KyrCreateDRepBehavior(context, application, originModeler);
}

// The context returned here has the type that IsAllowedForPaste, AttachContextForCopy,
// CompareContextBeforePaste and KyrCreateDRepBehavior accept. None of these forwarders calls
// another, so the order of the steps and the lifetime of the context are in the caller's hands.
KyrDeclarativeContext* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDeclarativeContextForPaste(
    KyrLiveBodyOrx* liveBody, KyrSoftwareConfiguration* configuration) {
  return ::KyrCreateDeclarativeContextForPaste(liveBody, configuration);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsAllowedForPaste(KyrGeoFactory* targetFactory, KyrBody* body,
                                                     KyrDeclarativeContext* context,
                                                     KyrSoftwareConfiguration* configuration) {
  return ::IsAllowedForPaste(targetFactory, body, context, configuration);
}

long KyrIPGMNewTopoObjItfBldrImpl::AttachContextForCopy(KyrBody* body,
                                                        KyrDeclarativeContext* context,
                                                        KyrSoftwareConfiguration* configuration) {
  return ::AttachContextForCopy(body, context, configuration);
}

// The answer is an int where IsAllowedForPaste gives a bool and AttachContextForCopy a long, so
// the three results should not be tested in the same way without knowing what their values mean.
int KyrIPGMNewTopoObjItfBldrImpl::CompareContextBeforePaste(
    KyrBody* body, KyrDeclarativeContext* context, KyrSoftwareConfiguration* configuration) {
  return ::CompareContextBeforePaste(body, context, configuration);
}

unsigned char KyrIPGMNewTopoObjItfBldrImpl::IsTemporaryInactive() {
  return KyrTopoDebug::IsTemporaryInactive();
}

// Reaches the switch that the Debug-named hooks consult before calling the debug object. The
// switch belongs to KyrTopoDebug and not to this instance, so a caller that turns the hooks off
// for a while must turn them back on, on early exits as well.
unsigned char KyrIPGMNewTopoObjItfBldrImpl::SetTemporaryInactive(unsigned char value) {
  return KyrTopoDebug::SetTemporaryInactive(value);
}

// The domain journal is a reference to a pointer and may be replaced by the callee, whereas the
// cell journal pointer is passed by value and still points to the same journal afterwards.
int KyrIPGMNewTopoObjItfBldrImpl::ComputeJournalOfDomains(KyrListPtrKyrBody& inputs,
                                                          KyrBody* output, KyrOrxJournalList* cells,
                                                          KyrOrxJournalList*& domains) {
  return KyrTopJournalTools::ComputeJournalOfDomains(inputs, output, cells, domains);
}

// Starts from a general curve and needs a factory. CreateEdge, by contrast, takes an edge curve
// with its two end points and no factory.
KyrEdge* KyrIPGMNewTopoObjItfBldrImpl::CreateEdgeFromCurve(KyrGeoFactory* factory, KyrCurve* curve,
                                                           KyrBody* body) {
  return KyrTopTools::CreateEdgeFromCurve(factory, curve, body);
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFilletAdvancedRecognizer() {
  return ::KyrCreateFilletAdvancedRecognizer();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFilletAdvancedRecognizer(
    KyrRecognizerContext& context) {
  return ::KyrCreateFilletAdvancedRecognizer(context);
}

// A whole number passed here converts to double, so 5 selects this overload and arrives as 5.0. A
// context object selects the other one.
KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFilletAdvancedRecognizer(
    double maximumRadius) {
  return ::KyrCreateFilletAdvancedRecognizer(maximumRadius);
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDraftRecognizer() {
  return ::KyrCreateDraftRecognizer();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDraftAdvancedRecognizer() {
  return ::KyrCreateDraftAdvancedRecognizer();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDraftAdvancedRecognizer(
    KyrRecognizerContext& context) {
  return ::KyrCreateDraftAdvancedRecognizer(context);
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateLogoRecognizer() {
  return ::KyrCreateLogoRecognizer();
}

KyrOrxNoxScaleManager* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateNoxScaleManager() {
  return ::KyrCreateNoxScaleManager();
}

// Takes a const object but returns a non-const pointer, so the result can be modified even when
// the caller's geometry cannot.
KyrOrxObject* KyrIPGMNewTopoObjItfBldrImpl::KyrPGMGetDeclarativeReference(
    const KyrOrxObject* geometry) {
  return ::KyrPGMGetDeclarativeReference(geometry);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsAOrxExactTopology(KyrTopology* topology) {
  return KyrTopTools::IsAOrxExactTopology(topology);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsAOrxPolyhedralTopology(KyrTopology* topology) {
  return KyrTopTools::IsAOrxPolyhedralTopology(topology);
}

// The last argument is passed on in spite of its name, because the KyrTopTools function is called
// with four arguments. Removing it here alone would change which call is made or break the build.
double KyrIPGMNewTopoObjItfBldrImpl::GetCurvatureStep(KyrSoftwareConfiguration* configuration,
                                                      KyrBody* body, KyrEdge* edge, double unused) {
  return KyrTopTools::GetCurvatureStep(configuration, body, edge, unused);
}

KyrIPGMDRepGroupThreadImpl* KyrIPGMNewTopoObjItfBldrImpl::KyrIPGMCreateDRepGroupThreadImpl(
    const KyrListPtrKyrCellManifold& cellManifolds, const KyrListPtrKyrCellManifold& contextual,
    const KyrMathAxis& axis, double depth, double diameter, double nominalDiameter, double pitch,
    int threadSense, double supportDiameter, const KyrString& description, int threadType,
    int displayInDrafting, const KyrString& keyOfThread) {
  return ::KyrIPGMCreateDRepGroupThreadImpl(
      cellManifolds, contextual, axis, depth, diameter, nominalDiameter, pitch, threadSense,
      supportDiameter, description, threadType, displayInDrafting, keyOfThread);
}

// Start and End are separate calls and nothing here pairs them. A return or an exception between
// the two leaves a start with no end, so the caller has to cover each way out.
void KyrIPGMNewTopoObjItfBldrImpl::KyrAPTStart(const char* name) { ::KyrAPTStart(name); }

void KyrIPGMNewTopoObjItfBldrImpl::KyrAPTEnd(unsigned char ok) { ::KyrAPTEnd(ok); }

void KyrIPGMNewTopoObjItfBldrImpl::KyrAPTEnv(const char* text) { ::KyrAPTEnv(text); }

void KyrIPGMNewTopoObjItfBldrImpl::KyrAPTMsg(const char* text) { ::KyrAPTMsg(text); }

void KyrIPGMNewTopoObjItfBldrImpl::KyrAPTSetActivation(unsigned char on) {
  ::KyrAPTSetActivation(on);
}

unsigned char KyrIPGMNewTopoObjItfBldrImpl::KyrAPTGetActivation() {
  return ::KyrAPTGetActivation();
}

void KyrIPGMNewTopoObjItfBldrImpl::KyrAPTSetConsole(unsigned char on) { ::KyrAPTSetConsole(on); }

unsigned char KyrIPGMNewTopoObjItfBldrImpl::KyrAPTGetConsole() { return ::KyrAPTGetConsole(); }

// The depth can be set and read back through this class, but the level has only a reading call,
// KyrAPTGetLevel. The value goes on without a range check.
void KyrIPGMNewTopoObjItfBldrImpl::KyrAPTSetDepth(int depth) { ::KyrAPTSetDepth(depth); }

int KyrIPGMNewTopoObjItfBldrImpl::KyrAPTGetDepth() { return ::KyrAPTGetDepth(); }

int KyrIPGMNewTopoObjItfBldrImpl::KyrAPTGetLevel() { return ::KyrAPTGetLevel(); }

bool KyrIPGMNewTopoObjItfBldrImpl::IsRectangularShape(KyrSoftwareConfiguration* configuration,
                                                      KyrFace* face, KyrSurLimits& limits) {
  return TopologicalBasic::IsRectangularShape(configuration, face, limits);
}

bool KyrIPGMNewTopoObjItfBldrImpl::AreVisuallyIdenticalFaces(
    KyrFace* first, KyrFace* second, KyrGeoFactory* factory,
    KyrSoftwareConfiguration* configuration) {
  return KyrTessformServices::AreVisuallyIdenticalFaces(first, second, factory, configuration);
}

// Works on the caller's own stream through a reference, so the position it leaves is where the
// next load begins. Keep the loads in the sequence in which the data was stored.
KyrManifoldParamId* KyrIPGMNewTopoObjItfBldrImpl::KyrLoadManifoldParamId(KyrMathStream& stream) {
  return ::KyrLoadManifoldParamId(stream);
}

// Reports through a long and hands the object back by reference, unlike KyrLoadManifoldParamId,
// which returns the object itself. The result pointer is not set to null here before the call.
long KyrIPGMNewTopoObjItfBldrImpl::KyrLoadManifoldParamIdWithoutValue(KyrMathStream& stream,
                                                                      KyrManifoldParamId*& result) {
  return ::KyrLoadManifoldParamIdWithoutValue(stream, result);
}

// All three lists hold cells, even the two that carry faces. A caller with a face list can convert
// it with GetCells first, then read the edges from the second list and the border faces from the
// third.
void KyrIPGMNewTopoObjItfBldrImpl::GetBorderEdges(const KyrListPtrKyrCell& faces,
                                                  KyrListPtrKyrCell& edges,
                                                  KyrListPtrKyrCell& borderFaces) {
  KyrTopTools::GetBorderEdges(faces, edges, borderFaces);
}

KyrBody* KyrIPGMNewTopoObjItfBldrImpl::CreateBodyWithTheSameTypeOf(KyrTopology* topology,
                                                                   KyrGeoFactory* factory,
                                                                   int mode) {
  return KyrTopTools::CreateBodyWithTheSameTypeOf(topology, factory, mode);
}

KyrVertex* KyrIPGMNewTopoObjItfBldrImpl::CreateVertex(KyrBody* body, KyrPointOnEdgeCurve* point) {
  return TopologicalBasic::CreateVertex(body, point);
}

// Start and end have the same type, so their order matters together with the orientation:
// reversing the points and leaving the orientation alone describes a different request.
KyrEdge* KyrIPGMNewTopoObjItfBldrImpl::CreateEdge(KyrBody* body, KyrEdgeCurve* curve,
                                                  short orientation, KyrPointOnEdgeCurve* start,
                                                  KyrPointOnEdgeCurve* end) {
  return TopologicalBasic::CreateEdge(body, curve, orientation, start, end);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetFaces(const KyrListPtrKyrCell& cells,
                                            KyrListPtrKyrFace& faces) {
  KyrTopTools::GetFaces(cells, faces);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetCells(const KyrListPtrKyrFace& faces,
                                            KyrListPtrKyrCell& cells) {
  KyrTopTools::GetCells(faces, cells);
}

// The orientation goes out through a pointer that is passed on untested, while the plane is the
// return value.
KyrPlane* KyrIPGMNewTopoObjItfBldrImpl::GetInfinitePlanarBodySurface(KyrBody* body,
                                                                     short* orientation) {
  return KyrTopBodyTools::GetInfinitePlanarBodySurface(body, orientation);
}

// Asks KyrTopTools about a topology, whereas GetInfinite2 asks KyrTopBodyTools about a body. They
// are separate functions, so choose by the kind of object at hand.
bool KyrIPGMNewTopoObjItfBldrImpl::GetInfinite(KyrTopology* domain) {
  return KyrTopTools::GetInfinite(domain);
}

void KyrIPGMNewTopoObjItfBldrImpl::TransferTopData(KyrOrxOperator* op, const KyrTopData* data) {
  KyrVqTools::TransferTopData(op, data);
}

// Takes the typed KyrBodyFreezeMode. The merge methods take an int and cast it to another type,
// KyrTopBodyTools::FreezeMode, so a value should not be carried from one to the other by its
// number.
void KyrIPGMNewTopoObjItfBldrImpl::TransferFreezeMode(KyrOrxOperator* op, KyrBodyFreezeMode mode) {
  KyrVqTools::TransferFreezeMode(op, mode);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsAnInfiniteLinearBody(KyrBody* body, KyrMathLine* line) {
  return KyrTopBodyTools::IsAnInfiniteLinearBody(body, line);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsBodyPolyLinearCompliant(
    KyrSoftwareConfiguration* configuration, KyrBody* body, unsigned char* infiniteLine) {
  return KyrTopBodyTools::IsBodyPolyLinearCompliant(configuration, body, infiniteLine);
}

KyrDeclarativeManifoldAgent*
KyrIPGMNewTopoObjItfBldrImpl::KyrCreateButtonManifoldGlobalRecognizer() {
  return ::KyrCreateButtonManifoldGlobalRecognizer();
}

// Shell and volume are both body pointers and are told apart by position alone. The answer is an
// unsigned char, so test it as zero or non-zero and do not compare it with a status code.
unsigned char KyrIPGMNewTopoObjItfBldrImpl::VerifyShellsAreCompletelySplitting(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* shellBody,
    KyrBody* volumeBody) {
  return NewTopoProtectedUtilities::VerifyShellsAreCompletelySplitting(factory, configuration,
                                                                       shellBody, volumeBody);
}

// No include of this file bears the name KyrLiveBodyValidityServices. An include that looks unused
// may be the one that declares it, so do not drop one on its name alone.
bool KyrIPGMNewTopoObjItfBldrImpl::PassedForValidation(const KyrListPtrKyrBody& bodies) {
  return KyrLiveBodyValidityServices::PassedForValidation(bodies);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsAStraightBody(KyrSoftwareConfiguration* configuration,
                                                   KyrBody* body) {
  return KyrTopBodyTools::IsAStraightBody(configuration, body);
}

// Gives back two values at once, a count as the return value and a dimension through the
// reference.
int KyrIPGMNewTopoObjItfBldrImpl::GetNbPolySubElementsFromBody(KyrBody* body, int& dimension) {
  return KyrTopBodyTools::GetNbPolySubElementsFromBody(body, dimension);
}

// Append and mode are neighbours of the same type, so 1, 0 and 0, 1 both compile but ask for
// different things.
void KyrIPGMNewTopoObjItfBldrImpl::GetExpectedCellsForReporting_Helper(
    KyrBody* body, KyrListPtrKyrCell& cells, short append, short mode,
    KyrSoftwareConfiguration* configuration) {
  KyrVqTools::GetExpectedCellsForReporting_Helper(body, cells, append, mode, configuration);
}

KyrDeclarativeManifoldAgent*
KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDRepAdvancedStampLocalRecognition() {
  return ::KyrCreateDRepAdvancedStampLocalRecognition();
}

KyrDeclarativeManifoldAgent*
KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDRepAdvancedStampGlobalRecognition() {
  return ::KyrCreateDRepAdvancedStampGlobalRecognition();
}

KyrDeclarativeManifoldAgent* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateDRepAdvancedStampCreator() {
  return ::KyrCreateDRepAdvancedStampCreator();
}

// The merged journal is a reference to a pointer that the callee can set, while the standard one
// is passed by value. Check the returned long before following the merged pointer.
long KyrIPGMNewTopoObjItfBldrImpl::GetStandardAndImprintJournal(
    KyrSoftwareConfiguration* configuration, KyrOrxJournalList* standard,
    KyrOrxJournalList*& merged) {
  return KyrTopImprintCellServices::GetStandardAndImprintJournal(configuration, standard, merged);
}

KyrPGMCellSupportOfConstraintService*
KyrIPGMNewTopoObjItfBldrImpl::KyrCreateCellSupportOfConstraintService(
    KyrSoftwareConfiguration* configuration) {
  return ::KyrCreateCellSupportOfConstraintService(configuration);
}

// The journal is a reference and must exist beforehand, as this call completes one and does not
// hand back a new one. Inputs and staying bodies share a type, so mind their order.
void KyrIPGMNewTopoObjItfBldrImpl::CompleteMinimalValidJournal(const KyrListPtrKyrBody& inputs,
                                                               const KyrListPtrKyrBody& staying,
                                                               KyrBody* result,
                                                               KyrOrxJournalList& journal) {
  KyrtfoJournalUtil::CompleteMinimalValidJournal(inputs, staying, result, journal);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsCellSmooth(KyrTopData* data, KyrCell* cell, KyrCell* cell1,
                                                KyrCell* cell2) {
  return KyrTopTools::IsCellSmooth(data, cell, cell1, cell2);
}

KyrGMDRepLabelUtilities* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateGMDRepLabelUtilities(
    KyrSoftwareConfiguration* configuration) {
  return ::KyrCreateGMDRepLabelUtilities(configuration);
}

// Supplies the bodies and the journal at creation. The shorter overload passes a configuration
// alone, so nothing about a particular operation reaches its object from here.
KyrGMDRepLabelUtilities* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateGMDRepLabelUtilities(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrBody& inputs, const KyrListPtrKyrBody& outputs, KyrOrxJournalList* journal) {
  return ::KyrCreateGMDRepLabelUtilities(factory, configuration, inputs, outputs, journal);
}

// Handles a single modification and returns it, while KyrLoadManifoldModificationListOrx fills a
// list and reports through a long. Both read the caller's stream in place, so a single load is not
// a substitute for a list load on the same data.
KyrManifoldModificationOrx* KyrIPGMNewTopoObjItfBldrImpl::LoadManifoldModification(
    KyrMathStream& stream, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  return KyrManifoldModificationOrx::Load(stream, factory, configuration);
}

long KyrIPGMNewTopoObjItfBldrImpl::KyrLoadManifoldModificationListOrx(
    KyrMathStream& stream, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    KyrListPtrOf<KyrManifoldModification>& modifications) {
  return ::KyrLoadManifoldModificationListOrx(stream, factory, configuration, modifications);
}

// The label pointer is not cleared here. Start it at null, so that a load which sets nothing can
// be told from one that produced a label.
long KyrIPGMNewTopoObjItfBldrImpl::KyrLoadDRepLabelOrx(KyrMathStream& stream,
                                                       KyrDRepLabel*& label) {
  return ::KyrLoadDRepLabelOrx(stream, label);
}

KyrDRepLabelRequest* KyrIPGMNewTopoObjItfBldrImpl::KyrLoadDRepLabelRequest(
    KyrMathStream& stream, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  return ::KyrLoadDRepLabelRequest(stream, factory, configuration);
}

// The data is const and reaches the runner factory as the caller's own pointer, without a copy
// made here. The owner flag goes along unread, so what it implies for the lifetime of the
// arguments is settled by the factory.
KyrMultiProcRunner* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateMultiProcRunner(KyrGeoFactory* factory,
                                                                           const KyrTopData* data,
                                                                           unsigned char owner) {
  return ::KyrCreateMultiProcRunner(factory, data, owner);
}

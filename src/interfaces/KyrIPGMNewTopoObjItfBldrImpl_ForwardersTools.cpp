// Forwarders to the topology tools, cuttings, debug queries and generic-naming services.
#include "KyrCellManifoldsManager.h"
#include "KyrCheckTopology.h"
#include "KyrExtTopCommonEdges_Query.h"
#include "KyrExtTopVertexBoundedCells_Query.h"
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxTopoVqMODEL_ClosureVertex.h"
#include "KyrTopBodyTools.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCellRetrieve.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCutting.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopGN_Services.h"
#include "KyrTopMathEvalToolKit.h"
#include "KyrTopMathEvalToolKit2DImpl.h"
#include "KyrTopMergeBodies.h"
#include "KyrTopOperator.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVqOrxOperatorRunTransaction.h"
#include "KyrVqTools.h"
#include "TopologicalBasic.h"

// Gives callers one object through which to reach the topology tools, which live in static classes
// and free functions. Except for NullOperation1, which only returns null, each method makes one
// call and passes its arguments in the order the target expects. No member data is read or written
// and no argument is tested, so preconditions, failures and exceptions are those of the target.
// Results come back as return values or through reference and pointer parameters. Where a free
// function shares its name with the method, the leading :: selects the free function. No call
// order is enforced between methods.
std::ostream& KyrIPGMNewTopoObjItfBldrImpl::KyrCheckTopology(KyrIOrxObject* object, int& count,
                                                             std::ostream& out) {
  return ::KyrCheckTopology(object, count, out);
}

// The factory and outputBody pointers are passed by reference, so the operator can replace the
// caller's own pointers, not just change the objects behind them. Callers must therefore supply
// real pointer variables and read them again afterwards. The mode is also a non-const reference
// and may differ after the call.
void KyrIPGMNewTopoObjItfBldrImpl::LoadInOutput(
    KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data, KyrBodyFreezeMode& mode,
    KyrListPtrKyrIOrxObject& copied, KyrListPtrKyrIOrxObject& notCopied, KyrBody*& outputBody,
    KyrListPtrKyrIOrxObject* neutral, KyrOrxNoxScaleManager* scale,
    KyrContextForFastRunExt* context) {
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, outputBody, neutral,
                               scale, context);
}

// Unlike LoadInOutput, the factory pointer arrives here by value, so a different factory can't
// come back through it; factoryUsed is the parameter able to carry one out. The two object lists
// and the output body are pointers here instead of references, and they are forwarded without a
// null test, even when specifiedInOut is false.
void KyrIPGMNewTopoObjItfBldrImpl::ReadTopOperator(
    KyrGeoFactory* factory, KyrOrxStream& stream, KyrTopData& data, KyrBodyFreezeMode& mode,
    bool specifiedInOut, KyrListPtrKyrIOrxObject* copied, KyrListPtrKyrIOrxObject* notCopied,
    KyrBody** outputBody, KyrListPtrKyrIOrxObject* neutral, KyrOrxNoxScaleManager* scale,
    KyrContextForFastRunExt* context, KyrGeoFactory** factoryUsed) {
  KyrTopOperator::ReadTopOperator(factory, stream, data, mode, specifiedInOut, copied, notCopied,
                                  outputBody, neutral, scale, context, factoryUsed);
}

// The copy flag is forwarded as the raw unsigned char, without being reduced to 0 or 1. The
// returned body pointer is handed straight to the caller, and this object keeps no reference to
// it.
KyrBody* KyrIPGMNewTopoObjItfBldrImpl::CreateBodyMonoWireMonoEdge(KyrEdge* edge,
                                                                  KyrGeoFactory* factory,
                                                                  KyrBody* body,
                                                                  unsigned char copy) {
  return KyrTopTools::CreateBodyMonoWireMonoEdge(edge, factory, body, copy);
}

// The interface takes the gap mode as a plain int, while KyrTopTools wants its own GapCheckMode,
// hence the cast. The cast keeps the number: a mode of 1 becomes the enumerator whose value is 1.
// No range test is made, so callers must pass a number that GapCheckMode defines, and renumbering
// that enumeration would silently change what existing callers ask for.
bool KyrIPGMNewTopoObjItfBldrImpl::ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell,
                                                       KyrListPtrKyrEdge& edges,
                                                       KyrListPtrKyrBody* bodies, int mode,
                                                       const KyrListPtrKyrEdge& filter,
                                                       KyrSoftwareConfiguration* configuration) {
  return KyrTopTools::ComputeMaxGapOnBody(body, shell, edges, bodies,
                                          static_cast<KyrTopTools::GapCheckMode>(mode), filter,
                                          configuration);
}

// Without the filter list the call has six arguments instead of seven, and that selects the
// matching KyrTopTools overload. No empty filter is built here as a substitute. The mode cast has
// to stay in step with the one in the filtered form, so that the same int means the same check in
// both.
bool KyrIPGMNewTopoObjItfBldrImpl::ComputeMaxGapOnBody(KyrBody* body, KyrShell* shell,
                                                       KyrListPtrKyrEdge& edges,
                                                       KyrListPtrKyrBody* bodies, int mode,
                                                       KyrSoftwareConfiguration* configuration) {
  return KyrTopTools::ComputeMaxGapOnBody(
      body, shell, edges, bodies, static_cast<KyrTopTools::GapCheckMode>(mode), configuration);
}

// The bool is the whole answer here. A caller that needs a KyrTopSharpness value, or wants to name
// a shell, has to use GetGlobalSharpness, which goes to TopologicalBasic instead.
bool KyrIPGMNewTopoObjItfBldrImpl::CheckSmoothSharpEdge(KyrEdge* edge, KyrFace* face1,
                                                        KyrFace* face2) {
  return KyrTopTools::CheckSmoothSharpEdge(edge, face1, face2);
}

// The edges are delivered in a list of KyrCell pointers, not KyrEdge pointers, so callers have to
// convert the entries before using edge-specific methods. The list is not emptied here before it
// is passed on.
void KyrIPGMNewTopoObjItfBldrImpl::GetAllEdges(KyrFace* face, KyrListPtrKyrCell& edges) {
  KyrTopTools::GetAllEdges(face, edges);
}

// The orientation is an optional-looking raw pointer, but it is forwarded without a null test. The
// returned shell is not tested either, so a caller should check it before use.
KyrShell* KyrIPGMNewTopoObjItfBldrImpl::GetShell(KyrBody* body, KyrCell* cell, short* orientation) {
  return KyrTopTools::GetShell(body, cell, orientation);
}

long KyrIPGMNewTopoObjItfBldrImpl::GetBorderedFaces(KyrBody* body, KyrCell* cell,
                                                    KyrListPtrKyrCell& cells,
                                                    KyrRawCollKyrLONG32& counts, short mode) {
  return KyrTopTools::GetBorderedFaces(body, cell, cells, counts, mode);
}

// One size is passed for two output buffers, domains and orientations. Both should therefore have
// room for that many entries: with a size of 4, supply four domain pointers and four shorts. The
// int result is returned as received and is not compared with size here.
int KyrIPGMNewTopoObjItfBldrImpl::GetBoundedDomains(KyrCell* cell, KyrBody* body,
                                                    KyrDomain** domains, short* orientations,
                                                    int size) {
  return KyrTopTools::GetBoundedDomains(cell, body, domains, orientations, size);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetBnddEdgesOnFace(KyrCell* vertex, KyrFace* face,
                                                      KyrListPtrKyrCell& edges) {
  KyrTopTools::GetBnddEdgesOnFace(vertex, face, edges);
}

void KyrIPGMNewTopoObjItfBldrImpl::EvalNormalOnShell(KyrShell* shell, KyrMathPoint& point,
                                                     KyrMathVector& normal, KyrFace* face) {
  KyrTopTools::EvalNormalOnShell(shell, point, normal, face);
}

// The curvature is the return value, while ok is filled in separately by reference. No fallback
// number is substituted when ok reports a failure, so callers should look at ok before they use
// the double.
double KyrIPGMNewTopoObjItfBldrImpl::EvalTransversalCurvature(
    KyrSoftwareConfiguration* configuration, const KyrCrvParam& param, KyrEdge* edge, KyrFace* face,
    bool& ok) {
  return KyrTopTools::EvalTransversalCurvature(configuration, param, edge, face, ok);
}

// No configuration is looked up or invented for this shorter form; it goes to the KyrTopTools
// overload that takes none. Code that must follow a particular configuration should call the other
// form.
double KyrIPGMNewTopoObjItfBldrImpl::EvalTransversalCurvature(const KyrCrvParam& param,
                                                              KyrEdge* edge, KyrFace* face,
                                                              bool& ok) {
  return KyrTopTools::EvalTransversalCurvature(param, edge, face, ok);
}

// Both results have the same type, so swapping start and end at the call site still compiles and
// simply exchanges the two points. The order used here is start first, then end.
void KyrIPGMNewTopoObjItfBldrImpl::EvalExtremities(KyrEdge* edge, KyrMathPoint& start,
                                                   KyrMathPoint& end) {
  KyrTopTools::EvalExtremities(edge, start, end);
}

void KyrIPGMNewTopoObjItfBldrImpl::EvalMiddle(KyrEdge* edge, KyrMathPoint& point) {
  KyrTopTools::EvalMiddle(edge, point);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsShellAVolume(KyrBody* body, KyrShell* shell) {
  return KyrTopTools::IsShellAVolume(body, shell);
}

void KyrIPGMNewTopoObjItfBldrImpl::Get2DExactBoundingBox(KyrFace* face, KyrSurLimits& box) {
  KyrTopTools::Get2DExactBoundingBox(face, box);
}

// The transaction pointer is returned directly and isn't stored, so this object can't release it
// later. Whoever calls Create has to see to the end of its life.
KyrVqOrxOperatorRunTransaction* KyrIPGMNewTopoObjItfBldrImpl::Create(KyrGeoFactory* factory) {
  return KyrVqOrxOperatorRunTransaction::Create(factory);
}

// The interrupt callback is a plain function pointer taking two ints and returning an unsigned
// char. A lambda with captures can't be converted to it, so any state the callback needs must be
// reachable in another way, such as through a static variable.
KyrVqOrxOperatorRunTransaction* KyrIPGMNewTopoObjItfBldrImpl::Create(
    KyrGeoFactory* factory, unsigned char (*interrupt)(int, int)) {
  return KyrVqOrxOperatorRunTransaction::Create(factory, interrupt);
}

// This overload fills a list, and the one below works on a hash table; the type of the second
// argument decides between them. Both append and mode are shorts, so exchanging them compiles
// without complaint and asks for something different.
void KyrIPGMNewTopoObjItfBldrImpl::GetExpectedCellsForReporting(KyrBody* body,
                                                                KyrListPtrKyrCell& cells,
                                                                short append, short mode) {
  KyrVqTools::GetExpectedCellsForReporting(body, cells, append, mode);
}

// The table is a reference to a pointer, so KyrVqTools can set or replace the caller's pointer.
// Initialize that pointer before the call, and don't go on using an earlier copy of it afterwards.
void KyrIPGMNewTopoObjItfBldrImpl::GetExpectedCellsForReporting(KyrBody* body,
                                                                KyrCellHashTable*& table,
                                                                short append, short mode) {
  KyrVqTools::GetExpectedCellsForReporting(body, table, append, mode);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetExpectedCellsForReporting(KyrBody* body,
                                                                KyrListPtrKyrCell& cells,
                                                                short append) {
  // The form without a mode is the default mode 0.
  KyrVqTools::GetExpectedCellsForReporting(body, cells, append);
}

// Domains are collected in a list of their own type, and there is no mode argument as there is for
// cells. The append flag goes through as given, with no clearing of the list at this level.
void KyrIPGMNewTopoObjItfBldrImpl::GetExpectedDomainsForReporting(KyrBody* body,
                                                                  KyrListPtrKyrDomain& domains,
                                                                  short append) {
  KyrVqTools::GetExpectedDomainsForReporting(body, domains, append);
}

// The static type of the first argument selects the overload and also the kind of result: an edge
// curve yields curves, and a macro point, in the next overload, yields points. The withWeak value
// stays an int all the way, so a 2 arrives as 2 and is not normalized to 1.
void KyrIPGMNewTopoObjItfBldrImpl::GetComponentsUsedByTopology(KyrEdgeCurve* edgeCurve,
                                                               int withWeak,
                                                               KyrListPtrKyrCurve& components) {
  KyrVqTools::GetComponentsUsedByTopology(edgeCurve, withWeak, components);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetComponentsUsedByTopology(KyrMacroPoint* macroPoint,
                                                               int withWeak,
                                                               KyrListPtrKyrPoint& components) {
  KyrVqTools::GetComponentsUsedByTopology(macroPoint, withWeak, components);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsUsedByTopology(const KyrCurve* curve, int withWeak) {
  return KyrVqTools::IsUsedByTopology(curve, withWeak);
}

// Makes exactly the same call as IsUsedByTopology, so both entries answer alike for the same curve
// and withWeak value. Any change to one has to be made in the other as well, or callers of the two
// names would start to see different results.
bool KyrIPGMNewTopoObjItfBldrImpl::IsUsedByTopology2(const KyrCurve* curve, int withWeak) {
  return KyrVqTools::IsUsedByTopology(curve, withWeak);
}

// Two outputs belong together here: a surface parameter doesn't say by itself which face of the
// shell it refers to, so the face pointer is returned by reference next to it. Keep the pair
// together; using the parameter with some other face of the shell would give an unrelated
// position.
void KyrIPGMNewTopoObjItfBldrImpl::EstimateCenterParamOnShell(KyrShell* shell, KyrFace*& face,
                                                              KyrSurParam& parameter) {
  KyrVqTools::EstimateCenterParamOnShell(shell, face, parameter);
}

// The face is an input only, passed by value, in contrast to the shell form, where the call may
// set it.
void KyrIPGMNewTopoObjItfBldrImpl::EstimateCenterParamOnFace(KyrFace* face,
                                                             KyrSurParam& parameter) {
  KyrVqTools::EstimateCenterParamOnFace(face, parameter);
}

// The wire list is const and so isn't rearranged by this call. The order comes back as a separate
// collection of ints, and callers have to apply it to the wires themselves.
void KyrIPGMNewTopoObjItfBldrImpl::GetWireOrderAndReferenceEdge(const KyrTopData& data,
                                                                const KyrListPtrKyrWire& wires,
                                                                KyrRawCollint& order,
                                                                KyrListPtrKyrEdge& referenceEdges) {
  KyrVqTools::GetWireOrderAndReferenceEdge(data, wires, order, referenceEdges);
}

// The axis is an output reference next to the bool answer. Nothing is written to it at this level
// when the answer is false, so it should be read only after a true result.
bool KyrIPGMNewTopoObjItfBldrImpl::IsFaceAPlanarRevolCrown(const KyrTopData* data, KyrFace* face,
                                                           KyrMathLine& axis) {
  return KyrVqTools::IsFaceAPlanarRevolCrown(data, face, axis);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetDomainBoundingCells(KyrBody* body, KyrListPtrKyrCell& cells,
                                                          short dimension, KyrDomain* domain) {
  KyrTopBodyTools::GetDomainBoundingCells(body, cells, dimension, domain);
}

// The freeze int is cast to the FreezeMode of KyrTopBodyTools with its value unchanged and without
// a range test, so callers must use numbers that this enumeration defines. The KyrTopMergeBodies
// method below is a separate route: it calls a free function, passes its freeze flag uncast and
// also needs a KyrTopData.
void KyrIPGMNewTopoObjItfBldrImpl::MergeBodies(KyrGeoFactory* factory,
                                               const KyrListPtrKyrBody& bodies, KyrBody*& result,
                                               int freeze) {
  KyrTopBodyTools::MergeBodies(factory, bodies, result,
                               static_cast<KyrTopBodyTools::FreezeMode>(freeze));
}

// Two values come back, and they aren't interchangeable. The answer about the body goes into
// empty, while the long is the target's own return value, so code that branches on emptiness
// should read empty.
long KyrIPGMNewTopoObjItfBldrImpl::IsDomainsBodyEmpty(KyrBody* body, unsigned char& empty) {
  return KyrTopBodyTools::IsDomainsBodyEmpty(body, empty);
}

// The input wireBody is passed by value and the result pointer by reference, so the caller's
// wireBody variable still points at the same body afterwards. Both are body pointers, and
// exchanging them at the call site would compile.
void KyrIPGMNewTopoObjItfBldrImpl::InvertWire(KyrGeoFactory* factory, KyrBody* wireBody,
                                              KyrBody*& body) {
  KyrTopBodyTools::InvertWire(factory, wireBody, body);
}

bool KyrIPGMNewTopoObjItfBldrImpl::GetInfinite(KyrBody* body) {
  return KyrTopBodyTools::GetInfinite(body);
}

// Nothing is remembered here about which bodies were made inactive. A caller that wants a body
// active again has to keep track of it and call ForceActivate itself.
void KyrIPGMNewTopoObjItfBldrImpl::Inactivate(KyrBody* body) { KyrTopBodyTools::Inactivate(body); }

void KyrIPGMNewTopoObjItfBldrImpl::ForceActivate(KyrBody* body) {
  KyrTopBodyTools::ForceActivate(body);
}

// The count goes to a class-level function, not to a member of this object. Two builder objects
// therefore don't hold separate settings, and a call through one isn't undone when that object is
// destroyed.
void KyrIPGMNewTopoObjItfBldrImpl::SetMultiThreadMode(int count) {
  KyrTopBooleanOperator::SetMultiThreadMode(count);
}

// Does no work and has no side effects; the result is null on each call. Callers must not
// dereference it or treat the null as a sign that some operation failed.
void* KyrIPGMNewTopoObjItfBldrImpl::NullOperation1() { return nullptr; }

// Takes the journal directly, while the next overload takes a KyrTopData in the same position. A
// literal nullptr as the first argument fits both pointer types and is ambiguous, so it has to be
// cast to the type intended. The result and reference bodies share a type, which means that their
// order is not protected by the compiler.
void KyrIPGMNewTopoObjItfBldrImpl::RattrapJournal(KyrOrxJournalList* journal, KyrBody* result,
                                                  KyrBody* reference,
                                                  unsigned char keepAbsorption) {
  KyrTopBooleanOperator::RattrapJournal(journal, result, reference, keepAbsorption);
}

void KyrIPGMNewTopoObjItfBldrImpl::RattrapJournal(KyrTopData* data, KyrBody* result,
                                                  KyrBody* reference,
                                                  unsigned char keepAbsorption) {
  KyrTopBooleanOperator::RattrapJournal(data, result, reference, keepAbsorption);
}

// Both lists are non-const references, bodies as well as cells, so the target is free to change
// either one. Pass a copy of the body list if the original contents are needed afterwards.
void KyrIPGMNewTopoObjItfBldrImpl::GetCellFromGeometry(KyrGeoFactory* factory,
                                                       KyrGeometry* geometry,
                                                       KyrListPtrKyrBody& bodies,
                                                       KyrListPtrKyrCell& cells) {
  KyrTopCellRetrieve::GetCellFromGeometry(factory, geometry, bodies, cells);
}

unsigned char KyrIPGMNewTopoObjItfBldrImpl::CheckOn() { return KyrTopCheckJournal::CheckOn(); }

// The setting is made on KyrTopCheckJournal and not in this object, so it outlives the builder
// that made it. If an exception leaves the code between this call and UnsetThrowOnError, the
// second call is skipped; a guard object or a catch block is needed to restore the setting on that
// path.
void KyrIPGMNewTopoObjItfBldrImpl::SetThrowOnError(int on) {
  KyrTopCheckJournal::SetThrowOnError(on);
}

void KyrIPGMNewTopoObjItfBldrImpl::UnsetThrowOnError() { KyrTopCheckJournal::UnsetThrowOnError(); }

// A pointer to a const string is passed through without a copy. Callers can read it but not change
// it, and should make their own copy if they need to edit the text.
const KyrString* KyrIPGMNewTopoObjItfBldrImpl::GetDefaultOperatorId() {
  return KyrTopCheckJournal::GetDefaultOperatorId();
}

// Bodies, cells and domains each have an overload, chosen by the pointer type of the first
// argument, so a bare nullptr there is ambiguous. The mode stays a plain int down to
// KyrTopCutting, with no cast to an enumeration as in ComputeMaxGapOnBody.
void KyrIPGMNewTopoObjItfBldrImpl::ActivateCutting(KyrBody* body, KyrBody* on, int mode) {
  KyrTopCutting::ActivateCutting(body, on, mode);
}

void KyrIPGMNewTopoObjItfBldrImpl::ActivateCutting(KyrCell* cell, KyrBody* on, int mode) {
  KyrTopCutting::ActivateCutting(cell, on, mode);
}

void KyrIPGMNewTopoObjItfBldrImpl::ActivateCutting(KyrDomain* domain, KyrBody* on, int mode) {
  KyrTopCutting::ActivateCutting(domain, on, mode);
}

// Takes no second body, unlike ActivateCutting and DestroyCutting. A caller therefore can't limit
// the deactivation to one particular partner body through this method.
void KyrIPGMNewTopoObjItfBldrImpl::DesactivateCutting(KyrBody* body) {
  KyrTopCutting::DesactivateCutting(body);
}

void KyrIPGMNewTopoObjItfBldrImpl::DesactivateCutting(KyrCell* cell) {
  KyrTopCutting::DesactivateCutting(cell);
}

void KyrIPGMNewTopoObjItfBldrImpl::DesactivateCutting(KyrDomain* domain) {
  KyrTopCutting::DesactivateCutting(domain);
}

// The second argument names the partner body, as it does for activation. It is the same type as
// the first in this overload, so swapped arguments compile; the cell and domain overloads below
// would reject such a swap.
void KyrIPGMNewTopoObjItfBldrImpl::DestroyCutting(KyrBody* body, KyrBody* on) {
  KyrTopCutting::DestroyCutting(body, on);
}

void KyrIPGMNewTopoObjItfBldrImpl::DestroyCutting(KyrCell* cell, KyrBody* on) {
  KyrTopCutting::DestroyCutting(cell, on);
}

void KyrIPGMNewTopoObjItfBldrImpl::DestroyCutting(KyrDomain* domain, KyrBody* on) {
  KyrTopCutting::DestroyCutting(domain, on);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetCuttingOrLyingOn(KyrCell* cell, KyrListPtrKyrCell& cells,
                                                       KyrBody* body) {
  KyrTopCutting::GetCuttingOrLyingOn(cell, cells, body);
}

KyrGeometry* KyrIPGMNewTopoObjItfBldrImpl::GetCuttingOrLyingGeometryOn(KyrCell* cell,
                                                                       KyrCell* support) {
  return KyrTopCutting::GetCuttingOrLyingGeometryOn(cell, support);
}

// Bodies and domains are answered with a KyrTopLyingOnDiagnostic, but the cell overload below
// returns an unsigned char. Changing the argument type thus changes the result type too, and a
// test written for one result shouldn't be reused for the other without checking what its values
// mean.
KyrTopLyingOnDiagnostic KyrIPGMNewTopoObjItfBldrImpl::IsCuttingOrLyingOn(KyrBody* first,
                                                                         KyrBody* second) {
  return KyrTopCutting::IsCuttingOrLyingOn(first, second);
}

KyrTopLyingOnDiagnostic KyrIPGMNewTopoObjItfBldrImpl::IsCuttingOrLyingOn(KyrDomain* first,
                                                                         KyrDomain* second) {
  return KyrTopCutting::IsCuttingOrLyingOn(first, second);
}

unsigned char KyrIPGMNewTopoObjItfBldrImpl::IsCuttingOrLyingOn(KyrCell* cell, KyrCell* support) {
  return KyrTopCutting::IsCuttingOrLyingOn(cell, support);
}

KyrTopMathEvalToolKit* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopMathEvalToolKit(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  // Without the leading :: the name would be found in this class first. The same two arguments fit
  // this very method, so it would call itself until the stack ran out.
  return ::KyrCreateTopMathEvalToolKit(factory, configuration);
}

// This form takes a factory and a mathematical plane by const reference, so the plane can't be
// null. The next overload takes a KyrPlane pointer and no factory. Name lookup stops at the class
// when it finds a match there, which is why both need :: to reach the free functions.
KyrTopMathEvalToolKit2D* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopMathEvalToolKit2D(
    KyrGeoFactory* factory, const KyrMathPlane& plane, KyrSoftwareConfiguration* configuration) {
  return ::KyrCreateTopMathEvalToolKit2D(factory, plane, configuration);
}

KyrTopMathEvalToolKit2D* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopMathEvalToolKit2D(
    KyrPlane* plane, KyrSoftwareConfiguration* configuration) {
  return ::KyrCreateTopMathEvalToolKit2D(plane, configuration);
}

// Turns the debug state into a short: an active state gives 1 and an inactive one gives 0. This is
// the one method here that converts a target's result, and callers may rely on getting exactly
// those two values.
short KyrIPGMNewTopoObjItfBldrImpl::IsAvailable() { return KyrTopoDebug::IsActive() ? 1 : 0; }

short KyrIPGMNewTopoObjItfBldrImpl::GetCompletedLevel(KyrBody* body) {
  return KyrTopoDebug::GetCompletedLevel(body);
}

bool KyrIPGMNewTopoObjItfBldrImpl::IsOnBorder(KyrCell* cell, KyrCell* other, short* side) {
  return TopologicalBasic::IsOnBorder(cell, other, side);
}

// The start and end vertices are returned through references to pointers. The two points share one
// type and so do the two vertices, so a swap in either pair would compile; keep start before end
// in both.
void KyrIPGMNewTopoObjItfBldrImpl::CreateBorder(KyrBody* body, KyrEdge* edge,
                                                KyrPointOnEdgeCurve* startPoint,
                                                KyrPointOnEdgeCurve* endPoint, KyrVertex*& start,
                                                KyrVertex*& end) {
  TopologicalBasic::CreateBorder(body, edge, startPoint, endPoint, start, end);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetBoundedCellsOnSide(KyrCell* cell, short side, KyrBody* body,
                                                         KyrListPtrKyrCell& cells) {
  TopologicalBasic::GetBoundedCellsOnSide(cell, side, body, cells);
}

// Hands back only the vertex. When the two resulting edges are needed as well, SplitEdgeAtPoint
// returns all three objects through its reference parameters.
KyrVertex* KyrIPGMNewTopoObjItfBldrImpl::CreateVertexOnEdge(KyrBody* body, KyrEdge* edge,
                                                            const KyrCrvParam& param) {
  return TopologicalBasic::CreateVertexOnEdge(body, edge, param);
}

// The outputs are ordered first edge, vertex, second edge. The vertex in the middle has its own
// type, but the two edges don't, so exchanging first and second goes unnoticed by the compiler and
// reverses the caller's view of the split.
void KyrIPGMNewTopoObjItfBldrImpl::SplitEdgeAtPoint(KyrBody* body, KyrEdge* edge,
                                                    const KyrCrvParam& param, KyrEdge*& first,
                                                    KyrVertex*& vertex, KyrEdge*& second) {
  TopologicalBasic::SplitEdgeAtPoint(body, edge, param, first, vertex, second);
}

KyrDomain* KyrIPGMNewTopoObjItfBldrImpl::GetDomain(KyrBody* body, KyrCell* cell,
                                                   short* orientation) {
  return TopologicalBasic::GetDomain(body, cell, orientation);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetCommonBorderCells(KyrCell* cell1, KyrCell* cell2, int depth,
                                                        KyrListPtrKyrCell& cells) {
  TopologicalBasic::GetCommonBorderCells(cell1, cell2, depth, cells);
}

// Both cells have the same type, with the border cell first and the cell it bounds second. A
// reversed pair compiles but asks a different question. The two-argument overload below keeps this
// order and leaves out the body.
KyrDomain* KyrIPGMNewTopoObjItfBldrImpl::GetDomainOfBorderCell(KyrBody* body, KyrCell* cell,
                                                               KyrCell* bounded) {
  return TopologicalBasic::GetDomainOfBorderCell(body, cell, bounded);
}

KyrDomain* KyrIPGMNewTopoObjItfBldrImpl::GetDomainOfBorderCell(KyrCell* cell, KyrCell* bounded) {
  return TopologicalBasic::GetDomainOfBorderCell(cell, bounded);
}

short KyrIPGMNewTopoObjItfBldrImpl::GetSideEdgeVsShell(KyrBody* body, KyrDomain* domain,
                                                       KyrEdge* edge) {
  return TopologicalBasic::GetSideEdgeVsShell(body, domain, edge);
}

// The verdict is returned as a short, and sense is a separate output. Neither is interpreted here,
// so a nonzero short shouldn't be assumed to carry the information in sense.
short KyrIPGMNewTopoObjItfBldrImpl::CheckNormalContinuity(KyrSoftwareConfiguration* configuration,
                                                          KyrFace* face1, KyrFace* face2,
                                                          KyrVertex* vertex, int& sense) {
  return TopologicalBasic::CheckNormalContinuity(configuration, face1, face2, vertex, sense);
}

// This edge-to-edge form also delivers an angle and an orientation by reference. The face-and-edge
// form below returns just its short, so a caller that needs the size of the deviation can't get it
// there.
short KyrIPGMNewTopoObjItfBldrImpl::CheckTangencyContinuity(KyrEdge* edge1, KyrEdge* edge2,
                                                            KyrVertex* vertex, double& angle,
                                                            short& orientation) {
  return TopologicalBasic::CheckTangencyContinuity(edge1, edge2, vertex, angle, orientation);
}

short KyrIPGMNewTopoObjItfBldrImpl::CheckTangencyContinuity(KyrSoftwareConfiguration* configuration,
                                                            KyrFace* face, KyrEdge* edge,
                                                            KyrBody* body, KyrVertex* vertex) {
  return TopologicalBasic::CheckTangencyContinuity(configuration, face, edge, body, vertex);
}

// In spite of its name, the last argument is forwarded to TopologicalBasic. Dropping it or
// replacing it with a constant here would change the call that callers are making.
KyrFace* KyrIPGMNewTopoObjItfBldrImpl::GetAdjacentFace(KyrEdge* edge, KyrFace* face, KyrBody* body,
                                                       int unused) {
  return TopologicalBasic::GetAdjacentFace(edge, face, body, unused);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetBnddCells(KyrCell* cell, KyrBody* body,
                                                KyrListPtrKyrCell& cells) {
  TopologicalBasic::GetBnddCells(cell, body, cells);
}

// Edges and faces are both collected in lists of KyrCell pointers, with the sides between them in
// an int collection. Passing the same list for both would mix the two kinds, so use separate
// lists.
void KyrIPGMNewTopoObjItfBldrImpl::GetAllBnddCell(KyrVertex* vertex, KyrBody* body,
                                                  KyrListPtrKyrCell& edges, KyrRawCollint& sides,
                                                  KyrListPtrKyrCell& faces) {
  TopologicalBasic::GetAllBnddCell(vertex, body, edges, sides, faces);
}

short KyrIPGMNewTopoObjItfBldrImpl::GetGoodOrientation(KyrCell* cell1, KyrCell* cell2,
                                                       KyrCell* border) {
  return TopologicalBasic::GetGoodOrientation(cell1, cell2, border);
}

// First of a family of overloads told apart by their arguments, with different return types. With
// a vertex, an edge, a face and a curve parameter, the result is a bool and the geometry arrives
// in param and pcurve. Leaving out param selects a form that returns a KyrPointOnEdgeCurve
// instead.
bool KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                                 KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                                 KyrCrvParam& param, KyrPCurve*& pcurve) {
  return TopologicalBasic::GetGeometryOn(configuration, vertex, edge, face, param, pcurve);
}

bool KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
                                                 KyrCrvParam& param, KyrPCurve*& pcurve) {
  return TopologicalBasic::GetGeometryOn(vertex, edge, face, param, pcurve);
}

// The orientation is a reference in this form, so a variable is required. The form with a
// configuration takes a short pointer in that place, and callers moving from one to the other have
// to add the address operator.
KyrPCurve* KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(KyrEdge* edge, KyrFace* face,
                                                       short& orientation) {
  return TopologicalBasic::GetGeometryOn(edge, face, orientation);
}

KyrPCurve* KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(KyrSoftwareConfiguration* configuration,
                                                       KyrEdge* edge, KyrFace* face,
                                                       short* orientation) {
  return TopologicalBasic::GetGeometryOn(configuration, edge, face, orientation);
}

KyrPointOnEdgeCurve* KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(
    KyrSoftwareConfiguration* configuration, KyrVertex* vertex, KyrEdge* edge) {
  return TopologicalBasic::GetGeometryOn(configuration, vertex, edge);
}

// Two pieces of geometry come back together: the point on the edge curve as the return value and
// the curve on the face through pcurve. Because pcurve is a reference to a pointer, the caller's
// variable itself may be replaced.
KyrPointOnEdgeCurve* KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(
    KyrSoftwareConfiguration* configuration, KyrVertex* vertex, KyrEdge* edge, KyrFace* face,
    KyrPCurve*& pcurve) {
  return TopologicalBasic::GetGeometryOn(configuration, vertex, edge, face, pcurve);
}

KyrPointOnEdgeCurve* KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge) {
  return TopologicalBasic::GetGeometryOn(vertex, edge);
}

KyrPointOnEdgeCurve* KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge,
                                                                 KyrFace* face,
                                                                 KyrPCurve*& pcurve) {
  return TopologicalBasic::GetGeometryOn(vertex, edge, face, pcurve);
}

// Has no return value, so there is no success flag to test as in the bool forms. A caller that
// needs the point object and not just its parameter should use the two-argument form.
void KyrIPGMNewTopoObjItfBldrImpl::GetGeometryOn(KyrVertex* vertex, KyrEdge* edge,
                                                 KyrCrvParam& param) {
  TopologicalBasic::GetGeometryOn(vertex, edge, param);
}

// The :: is essential: this method accepts the same single body, so an unqualified call would come
// straight back here and recurse without end.
void KyrIPGMNewTopoObjItfBldrImpl::KyrBodyRemoveName(KyrBody* body) { ::KyrBodyRemoveName(body); }

void KyrIPGMNewTopoObjItfBldrImpl::KyrBodyGetName(KyrBody* body, KyrUnicodeString& name) {
  ::KyrBodyGetName(body, name);
}

void KyrIPGMNewTopoObjItfBldrImpl::KyrBodyPutName(KyrBody* body, const KyrUnicodeString& name) {
  ::KyrBodyPutName(body, name);
}

// The int is the target's return value, and the body produced is delivered separately through
// result. KyrTopInsertLiveClosureVertex has an identical parameter list, so the compiler can't
// tell whether the intended one of the two was called.
int KyrIPGMNewTopoObjItfBldrImpl::KyrTopInsertClosureVertex(KyrGeoFactory* factory, KyrBody* body,
                                                            KyrBody* second, KyrBody*& result,
                                                            const KyrTopData& data) {
  return ::KyrTopInsertClosureVertex(factory, body, second, result, data);
}

int KyrIPGMNewTopoObjItfBldrImpl::KyrTopInsertLiveClosureVertex(KyrGeoFactory* factory,
                                                                KyrBody* body, KyrBody* second,
                                                                KyrBody*& result,
                                                                const KyrTopData& data) {
  return ::KyrTopInsertLiveClosureVertex(factory, body, second, result, data);
}

void KyrIPGMNewTopoObjItfBldrImpl::KyrTopMergeBodies(KyrGeoFactory* factory,
                                                     const KyrListPtrKyrBody& bodies,
                                                     KyrBody*& result, unsigned char freeze,
                                                     const KyrTopData& data) {
  ::KyrTopMergeBodies(factory, bodies, result, freeze, data);
}

// The tolerance is forwarded exactly as given, without scaling to the model or replacing zero or
// negative values. Callers have to choose it in the units that KyrTopTools works with.
bool KyrIPGMNewTopoObjItfBldrImpl::FindDegenerateEdges(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrTopology* topology, double tolerance,
                                                       KyrListPtrKyrEdge& edges,
                                                       KyrListPtrKyrBody* bodies) {
  return KyrTopTools::FindDegenerateEdges(factory, data, topology, tolerance, edges, bodies);
}

// Input and output are both cell lists; const marks edges as the input, and faces is the list that
// can be written. Don't pass one list for both, since writing the output would then alter the
// input during the search.
void KyrIPGMNewTopoObjItfBldrImpl::FindBorderedFaces(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrBody* body, const KyrListPtrKyrCell& edges,
                                                     KyrListPtrKyrCell& faces,
                                                     KyrListPtrKyrBody* bodies) {
  KyrTopTools::FindBorderedFaces(factory, data, body, edges, faces, bodies);
}

// Both input groups are non-const references, unlike the const lists taken by
// KyrTopGN_CommonEdges. The free function is thus allowed to alter them, and a caller that needs
// them intact should pass copies.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_InternalVerticesOfCommonBoundary(
    KyrBody* body, KyrListPtrKyrCell& first, KyrListPtrKyrCell& second,
    KyrListPtrKyrCell& vertices) {
  return ::KyrTopGN_InternalVerticesOfCommonBoundary(body, first, second, vertices);
}

// The orientations and sizes collections have the same type, so exchanging them compiles and
// leaves each result in the wrong variable. The version is chosen by the caller and goes through
// untouched.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_CommonEdges(
    KyrBody* body, const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
    KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations, KyrRawCollKyrLONG32& sizes,
    KyrOrxVersionCommonEdges version, unsigned char option,
    KyrListPtrKyrConnectedCellsIterator* borders) {
  return ::KyrTopGN_CommonEdges(body, first, second, edges, orientations, sizes, version, option,
                                borders);
}

// The domains list sits between orientations and sizes. That extra argument is what distinguishes
// this overload, and its position must be kept when a call is changed from the form without
// domains.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_CommonEdges(
    KyrBody* body, const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
    KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
    KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version, unsigned char option,
    KyrListPtrKyrConnectedCellsIterator* borders) {
  return ::KyrTopGN_CommonEdges(body, first, second, edges, orientations, domains, sizes, version,
                                option, borders);
}

// Takes a list of cell lists, where the simpler forms take two separate groups, and returns
// everything in one list of data records. The next overload does the same for lists of topology
// objects.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_CommonEdges(
    KyrBody* body, KyrSoftwareConfiguration* configuration, KyrListPtrListPOfKyrCell& lists,
    KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  return ::KyrTopGN_CommonEdges(body, configuration, lists, data);
}

long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_CommonEdges(
    KyrBody* body, KyrSoftwareConfiguration* configuration, KyrListPtrListPOfKyrTopology& lists,
    KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  return ::KyrTopGN_CommonEdges(body, configuration, lists, data);
}

// The short form returns edges alone. It supplies no version or option of its own, so those
// choices are left to the free function it reaches.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_CommonEdges(KyrBody* body,
                                                        const KyrListPtrKyrCell* first,
                                                        const KyrListPtrKyrCell* second,
                                                        KyrListPtrKyrCell& edges) {
  return ::KyrTopGN_CommonEdges(body, first, second, edges);
}

// Orientations is a const pointer for input and runs is a reference for output, although both are
// collections of the same type. Only a missing address operator would reveal a mix-up at the call
// site.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_CellNeighbours(
    KyrBody* body, const KyrListPtrKyrCell* cells, const KyrRawCollKyrLONG32* orientations,
    KyrListPtrKyrCell& neighbours, KyrRawCollKyrLONG32& runs, short mode,
    KyrSoftwareConfiguration* configuration) {
  return ::KyrTopGN_CellNeighbours(body, cells, orientations, neighbours, runs, mode,
                                   configuration);
}

long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_GroupCells(KyrBody* body,
                                                       const KyrListPtrKyrCell* cells,
                                                       KyrRawCollKyrLONG32& sizes,
                                                       KyrListPtrKyrCell& grouped,
                                                       unsigned char nonManifold,
                                                       KyrSoftwareConfiguration* configuration) {
  return ::KyrTopGN_GroupCells(body, cells, sizes, grouped, nonManifold, configuration);
}

// Doesn't go through KyrVqTools as GetExpectedCellsForReporting does. It has a configuration
// argument but neither an append flag nor a mode, and it returns a long, so one can't simply be
// replaced by the other.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_GetExpectedCellsForReporting(
    KyrBody* body, KyrListPtrKyrCell& cells, KyrSoftwareConfiguration* configuration) {
  return ::KyrTopGN_GetExpectedCellsForReporting(body, cells, configuration);
}

// Faces go in as a list of KyrFace pointers, while the edges come out as KyrCell pointers. The
// list types differ, so the output can't be passed directly to a method that wants an edge list.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_SelectEdgesFromFaces(
    KyrBody* body, const KyrListPtrKyrFace* faces, KyrListPtrKyrCell& edges, unsigned char option,
    KyrSoftwareConfiguration* configuration) {
  return ::KyrTopGN_SelectEdgesFromFaces(body, faces, edges, option, configuration);
}

// The groups are delivered as pointers in the list. This method neither keeps nor frees them, so
// their release has to be settled by the code that called it.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_VertexBoundedCells(
    KyrBody* body, KyrCell* cell, KyrListPtrKyrOrxBoundedCellGroup& groups,
    KyrSoftwareConfiguration* configuration) {
  return ::KyrTopGN_VertexBoundedCells(body, cell, groups, configuration);
}

// The yes or no is written to answer, and the long is returned beside it. Initialize answer before
// the call, because nothing sets it at this level if the target leaves it alone.
long KyrIPGMNewTopoObjItfBldrImpl::KyrTopGN_IsCandidateForReporting(
    KyrBody* body, KyrCell* cell, unsigned char& answer, KyrSoftwareConfiguration* configuration) {
  return ::KyrTopGN_IsCandidateForReporting(body, cell, answer, configuration);
}

// A name and a cell list can be added separately or together, which gives four overloads. Each
// goes to the free function with the same arguments, and none fills in a default name or a
// temporary list.
int KyrIPGMNewTopoObjItfBldrImpl::KyrTopologyObjectCheck(KyrIOrxObject* object,
                                                         KyrOrxContainer* container) {
  return ::KyrTopologyObjectCheck(object, container);
}

int KyrIPGMNewTopoObjItfBldrImpl::KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name,
                                                         KyrOrxContainer* container) {
  return ::KyrTopologyObjectCheck(object, name, container);
}

int KyrIPGMNewTopoObjItfBldrImpl::KyrTopologyObjectCheck(KyrIOrxObject* object,
                                                         KyrListPtrKyrCell& cells,
                                                         KyrOrxContainer* container) {
  return ::KyrTopologyObjectCheck(object, cells, container);
}

int KyrIPGMNewTopoObjItfBldrImpl::KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name,
                                                         KyrListPtrKyrCell& cells,
                                                         KyrOrxContainer* container) {
  return ::KyrTopologyObjectCheck(object, name, cells, container);
}

// Returns real KyrFace pointers, in contrast to GetBnddCells, which gives cells. The next overload
// accepts a whole edge list; whether a face shared by several edges is listed once is decided by
// TopologicalBasic, as no duplicates are removed here.
void KyrIPGMNewTopoObjItfBldrImpl::GetBnddFaces(KyrEdge* edge, KyrBody* body,
                                                KyrListPtrKyrFace& faces) {
  TopologicalBasic::GetBnddFaces(edge, body, faces);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetBnddFaces(const KyrListPtrKyrEdge& edges, KyrBody* body,
                                                KyrListPtrKyrFace& faces) {
  TopologicalBasic::GetBnddFaces(edges, body, faces);
}

void KyrIPGMNewTopoObjItfBldrImpl::Done(KyrLoop* loop) { TopologicalBasic::Done(loop); }

// The sharpness is a required reference, and relative is a raw pointer forwarded without a null
// test. The two faces have the same type, so their order depends on the caller alone.
void KyrIPGMNewTopoObjItfBldrImpl::GetGlobalSharpness(KyrSoftwareConfiguration* configuration,
                                                      KyrEdge* edge, KyrFace* face1, KyrFace* face2,
                                                      KyrTopSharpness& sharpness, short* relative,
                                                      KyrShell* shell) {
  TopologicalBasic::GetGlobalSharpness(configuration, edge, face1, face2, sharpness, relative,
                                       shell);
}

// The three colour parts are separate int references and are not clamped to a range here. The
// application argument is an int as well, so a shifted argument list could still compile; keep the
// order application, red, green, blue.
void KyrIPGMNewTopoObjItfBldrImpl::GetUserColor(unsigned code, int application, int& red,
                                                int& green, int& blue) {
  KyrLiveBodyOrx::GetUserColor(code, application, red, green, blue);
}

// This form is given the input bodies and a journal, while the three-argument one below has
// neither. The journal is passed as a pointer and not created here if it is null. In both cases
// the manager is returned without being stored, so its release is up to the caller.
KyrCellManifoldsManager* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateCellManifoldsManager(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrBody& copyInputs, KyrBody* output, KyrOrxJournalList* journal) {
  return ::KyrCreateCellManifoldsManager(factory, configuration, copyInputs, output, journal);
}

KyrCellManifoldsManager* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateCellManifoldsManager(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* output) {
  return ::KyrCreateCellManifoldsManager(factory, configuration, output);
}

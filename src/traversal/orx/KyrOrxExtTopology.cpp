/*
 * Supplies the fallback bodies that run when a derived extension leaves a topological operation
 * without an override. Such a call passes its own name to NoDefaultImplemention and then returns a
 * fixed answer; IsInside is the exception and answers at once. None of the bodies reads an
 * argument or stores anything, so a setter has no influence on the matching getter and the calls
 * may come in any order. Construction, copying and assignment are handed on to the geometry base,
 * which holds whatever data there is.
 */
#include "KyrOrxExtTopology.h"

#include "KyrBaseUnknown.h"

// This has to be declared because the copy constructor suppresses the implicit default
// constructor; without it, a derived extension that names no base constructor would not compile.
KyrOrxExtTopology::KyrOrxExtTopology() = default;

// The base is named in the initialiser list on purpose: if it were left out, its default
// constructor would run and the copy would lack the base state of `other`. A field added to this
// class later has to be copied here and in operator= as well.
KyrOrxExtTopology::KyrOrxExtTopology(const KyrOrxExtTopology& other) : KyrOrxExtGeometry(other) {}

// With the copy operations and the destructor declared, the class gets no implicit move
// operations, so moving an extension falls back to copying it.
KyrOrxExtTopology::~KyrOrxExtTopology() = default;

KyrOrxExtTopology& KyrOrxExtTopology::operator=(const KyrOrxExtTopology& other) {
  // Self-assignment needs no test at this level, since nothing is released or overwritten here;
  // how the base state is treated in that case is decided by KyrOrxExtGeometry::operator=.
  KyrOrxExtGeometry::operator=(other);
  return *this;
}

// The answer is null and not an empty table, so a caller has to test the pointer before walking
// the table. Both GetAllCells overloads report the same text, so the report alone does not show
// which of them was called.
KyrCellHashTable* KyrOrxExtTopology::GetAllCells(short) {
  NoDefaultImplemention("GetAllCells");
  return nullptr;
}

// The list is neither emptied nor filled: one that held 3 cells before the call still holds those
// 3 afterwards. A caller that reuses a list has to empty it first if it wants to read a size of 0
// here.
void KyrOrxExtTopology::GetAllCells(KyrListPtrKyrCell&, short) {
  NoDefaultImplemention("GetAllCells");
}

// None of the four pointers is dereferenced, so null may be passed to this default. Counters that
// the caller set to 0 still read 0 afterwards; counters it never initialised remain indeterminate.
void KyrOrxExtTopology::GetCellNumbers(int*, int*, int*, int*) {
  NoDefaultImplemention("GetCellNumbers");
}

// The answer is 1 for every body and container, null included, where the other yes/no queries here
// answer 0. An extension whose object can lie outside a container has to override this one, and no
// message points out a forgotten override.
unsigned char KyrOrxExtTopology::IsInside(KyrBody*, KyrTopology*, unsigned char) {
  // The one operation with a default answer of its own: no report.
  return 1;
}

// The answer stays 0 even after Touch has been called, because neither default stores a mark.
// Touch, IsTouched and CleanTouch therefore have to be overridden together if their answers are to
// agree.
unsigned char KyrOrxExtTopology::IsTouched() {
  NoDefaultImplemention("IsTouched");
  return 0;
}

void KyrOrxExtTopology::Touch(KyrBody*) { NoDefaultImplemention("Touch"); }

void KyrOrxExtTopology::GetAllDomains(short, short, KyrListPtrKyrDomain&) {
  NoDefaultImplemention("GetAllDomains");
}

// A loop bounded by this count makes no pass, so it does not go on to ask GetDomain for an index.
int KyrOrxExtTopology::GetNbDomains() {
  NoDefaultImplemention("GetNbDomains");
  return 0;
}

// The location pointer is left unwritten along with the null answer, so the location may be read
// only after the returned domain has been tested.
KyrDomain* KyrOrxExtTopology::GetDomain(int, short*) {
  NoDefaultImplemention("GetDomain");
  return nullptr;
}

void KyrOrxExtTopology::AddDomainWithLocation(KyrDomain*, short) {
  NoDefaultImplemention("AddDomainWithLocation");
}

void KyrOrxExtTopology::RemoveDomain(KyrDomain*, unsigned char) {
  NoDefaultImplemention("RemoveDomain");
}

// The 0 is returned without a look at the size or the arrays. With a size of 8 and arrays of 8
// entries, no entry is written, so a caller must read only as many entries as the answer says,
// here none. The next two methods behave in the same way.
int KyrOrxExtTopology::GetBoundedTopObjects(KyrBody*, KyrTopObject**, short*, int, KyrDomain**,
                                            KyrGeometry**) {
  NoDefaultImplemention("GetBoundedTopObjects");
  return 0;
}

int KyrOrxExtTopology::GetBoundaryTopObjects(KyrTopObject**, short*, int, KyrDomain**,
                                             KyrGeometry**) {
  NoDefaultImplemention("GetBoundaryTopObjects");
  return 0;
}

int KyrOrxExtTopology::IsBoundaryOfTopObject(KyrTopObject*, short*, int, KyrDomain**,
                                             KyrGeometry**) {
  NoDefaultImplemention("IsBoundaryOfTopObject");
  return 0;
}

unsigned char KyrOrxExtTopology::HasInfiniteGeometry() {
  NoDefaultImplemention("HasInfiniteGeometry");
  return 0;
}

// The creation methods from here to CreateVertexInFace allocate nothing, so after a null answer
// there is nothing to delete or to take out of a factory. Null has to be tested for before the
// result is handed on, for instance to AddDomain.
KyrCell* KyrOrxExtTopology::CreateCell(short) {
  NoDefaultImplemention("CreateCell");
  return nullptr;
}

KyrVolume* KyrOrxExtTopology::CreateVolume() {
  NoDefaultImplemention("CreateVolume");
  return nullptr;
}

KyrFace* KyrOrxExtTopology::CreateFace() {
  NoDefaultImplemention("CreateFace");
  return nullptr;
}

KyrEdge* KyrOrxExtTopology::CreateEdge() {
  NoDefaultImplemention("CreateEdge");
  return nullptr;
}

KyrVertex* KyrOrxExtTopology::CreateVertex() {
  NoDefaultImplemention("CreateVertex");
  return nullptr;
}

KyrDomain* KyrOrxExtTopology::CreateDomain(short, short, short) {
  NoDefaultImplemention("CreateDomain");
  return nullptr;
}

KyrLump* KyrOrxExtTopology::CreateLump() {
  NoDefaultImplemention("CreateLump");
  return nullptr;
}

KyrShell* KyrOrxExtTopology::CreateShell(short) {
  NoDefaultImplemention("CreateShell");
  return nullptr;
}

KyrWire* KyrOrxExtTopology::CreateWire() {
  NoDefaultImplemention("CreateWire");
  return nullptr;
}

KyrVertexInVolume* KyrOrxExtTopology::CreateVertexInVolume() {
  NoDefaultImplemention("CreateVertexInVolume");
  return nullptr;
}

KyrLoop* KyrOrxExtTopology::CreateLoop(short) {
  NoDefaultImplemention("CreateLoop");
  return nullptr;
}

KyrVertexInFace* KyrOrxExtTopology::CreateVertexInFace() {
  NoDefaultImplemention("CreateVertexInFace");
  return nullptr;
}

void KyrOrxExtTopology::AddDomain(KyrDomain*, short) { NoDefaultImplemention("AddDomain"); }

// The four duplicator methods look neither at the input body nor at the data or journal, so a null
// journal makes no difference to this default. No duplicator exists afterwards, and the caller
// must not go on to run one.
KyrIOrxSmartBodyDuplicator* KyrOrxExtTopology::CreateISmartDuplicator(KyrBody*, KyrTopData&) {
  NoDefaultImplemention("CreateISmartDuplicator");
  return nullptr;
}

KyrIOrxSmartBodyDuplicator* KyrOrxExtTopology::CreateISmartDuplicator(KyrBody*,
                                                                      KyrOrxJournalList*) {
  NoDefaultImplemention("CreateISmartDuplicator");
  return nullptr;
}

KyrSmartBodyDuplicator* KyrOrxExtTopology::CreateSmartDuplicator(KyrBody*, KyrTopData&) {
  NoDefaultImplemention("CreateSmartDuplicator");
  return nullptr;
}

KyrSmartBodyDuplicator* KyrOrxExtTopology::CreateSmartDuplicator(KyrBody*, KyrOrxJournalList*) {
  NoDefaultImplemention("CreateSmartDuplicator");
  return nullptr;
}

// The first two arguments are references that stay unassigned, so a caller that declares them
// without a value reads an indeterminate one afterwards. The two pointers are not dereferenced and
// may be null.
void KyrOrxExtTopology::GetCellsHighestDimension(int&, unsigned char&, unsigned char*,
                                                 KyrListPtrKyrCell*) {
  NoDefaultImplemention("GetCellsHighestDimension");
}

// The empty result is a local list returned by value, so each caller gets a list of its own that
// it may change, and there is no pointer to test. The other methods that answer a list follow the
// same pattern.
KyrListPtrKyrCell KyrOrxExtTopology::KyrEdgePropagate(KyrListPtrKyrCell*,
                                                      KyrBody::KyrPropagationTypePr3,
                                                      KyrListPtrKyrEdge*) {
  KyrListPtrKyrCell result;
  NoDefaultImplemention("KyrEdgePropagate");
  return result;
}

KyrListPtrKyrFace KyrOrxExtTopology::KyrFacePropagate(KyrListPtrKyrFace*) {
  KyrListPtrKyrFace result;
  NoDefaultImplemention("KyrFacePropagate");
  return result;
}

// The result is empty, but the collection of sizes keeps its old entries. If it holds 2 and 3 on
// entry, it still does on exit while the result has 0 cells, so a walk driven by the sizes would
// reach for 5 cells that are not there. Bound such a walk by the result, or empty the collection
// first.
KyrListPtrKyrCell KyrOrxExtTopology::GroupCells(KyrListPtrKyrCell*, KyrRawCollKyrLONG32&) {
  KyrListPtrKyrCell result;
  NoDefaultImplemention("GroupCells");
  return result;
}

void KyrOrxExtTopology::GroupCells(KyrListPtrKyrCell*, KyrListPtrKyrConnectedCellsIterator&) {
  NoDefaultImplemention("GroupCells");
}

// Both collections keep their earlier contents beside the empty result, so they may be used
// together with the result only if they were empty on entry.
KyrListPtrKyrCell KyrOrxExtTopology::CommonEdges(KyrListPtrKyrCell*, KyrListPtrKyrCell*,
                                                 KyrRawCollKyrLONG32&, KyrRawCollKyrLONG32&) {
  KyrListPtrKyrCell result;
  NoDefaultImplemention("CommonEdges");
  return result;
}

// The failure code, not the list, tells that no neighbours were computed. A list with 2 cells on
// entry still has 2 on exit, and a caller that ignores the code could take them for neighbours.
long KyrOrxExtTopology::CellNeighbours(KyrBody*, KyrListPtrKyrCell&) {
  NoDefaultImplemention("CellNeighbours");
  return KYR_E_FAIL;
}

// Unlike the overload above, this one has no code to answer with. An object without neighbours and
// an extension without the operation both give an empty list, and only the report separates the
// two.
KyrListPtrKyrCell KyrOrxExtTopology::CellNeighbours(KyrListPtrKyrCell*, KyrRawCollKyrLONG32*,
                                                    KyrRawCollKyrLONG32&, short) {
  KyrListPtrKyrCell result;
  NoDefaultImplemention("CellNeighbours");
  return result;
}

KyrListPtrKyrCell KyrOrxExtTopology::SelectEdgesFromFaces(KyrListPtrKyrFace*) {
  KyrListPtrKyrCell result;
  NoDefaultImplemention("SelectEdgesFromFaces");
  return result;
}

KyrListPtrKyrFace KyrOrxExtTopology::FacePropagateReflectLine(KyrBody::KyrReflectPropagationType,
                                                              KyrMathVector*, double,
                                                              KyrListPtrKyrFace*) {
  KyrListPtrKyrFace result;
  NoDefaultImplemention("FacePropagateReflectLine");
  return result;
}

// The 0 is fixed and no wire is examined, so it must not be read as the outcome of a check.
unsigned char KyrOrxExtTopology::CheckWiresIntersection(KyrSurface*) {
  NoDefaultImplemention("CheckWiresIntersection");
  return 0;
}

void KyrOrxExtTopology::Freeze() { NoDefaultImplemention("Freeze"); }

// The result has to be tested before it is used in a chained call such as GetFactory()->..., since
// an extension without an override has no factory to offer.
KyrGeoFactory* KyrOrxExtTopology::GetFactory() {
  NoDefaultImplemention("GetFactory");
  return nullptr;
}

// The overloads for a body and for a domain answer KyrTopLyingOnNone, while the one for a topology
// answers 0 and leaves both of its lists as they were. All three report under the same name.
KyrTopLyingOnDiagnostic KyrOrxExtTopology::IsLyingOn(KyrBody*) {
  NoDefaultImplemention("IsLyingOn");
  return KyrTopLyingOnNone;
}

unsigned char KyrOrxExtTopology::IsLyingOn(KyrTopology*, KyrListPtrKyrCell*,
                                           KyrListPtrKyrGeometry*) {
  NoDefaultImplemention("IsLyingOn");
  return 0;
}

KyrTopLyingOnDiagnostic KyrOrxExtTopology::IsLyingOn(KyrDomain*) {
  NoDefaultImplemention("IsLyingOn");
  return KyrTopLyingOnNone;
}

void KyrOrxExtTopology::CleanTouch() { NoDefaultImplemention("CleanTouch"); }

int KyrOrxExtTopology::GetNbInternalDomains() {
  NoDefaultImplemention("GetNbInternalDomains");
  return 0;
}

// A point-like cell also has dimension 0, so the value alone does not show that the operation is
// unsupported.
short KyrOrxExtTopology::GetDimension() {
  NoDefaultImplemention("GetDimension");
  return 0;
}

void KyrOrxExtTopology::AddBoundingCell(KyrCell*, short, KyrDomain*, KyrGeometry*) {
  NoDefaultImplemention("AddBoundingCell");
}

void KyrOrxExtTopology::RemoveBoundingCell(KyrCell*, unsigned char) {
  NoDefaultImplemention("RemoveBoundingCell");
}

// After this call GetGeometry still answers null and GetGeometryOrientation still answers 0,
// because nothing is stored. An extension that overrides the setter has to override those getters
// with it.
void KyrOrxExtTopology::SetGeometry(KyrGeometry*, short) { NoDefaultImplemention("SetGeometry"); }

void KyrOrxExtTopology::SetGeometryOrientation(short) {
  NoDefaultImplemention("SetGeometryOrientation");
}

KyrGeometry* KyrOrxExtTopology::GetGeometry(short*) {
  NoDefaultImplemention("GetGeometry");
  return nullptr;
}

short KyrOrxExtTopology::GetGeometryOrientation() {
  NoDefaultImplemention("GetGeometryOrientation");
  return 0;
}

void KyrOrxExtTopology::SetGeometryOnCell(KyrCell*, short, KyrGeometry*) {
  NoDefaultImplemention("SetGeometryOnCell");
}

KyrGeometry* KyrOrxExtTopology::GetGeometryOnCell(KyrCell*, short, short*) {
  NoDefaultImplemention("GetGeometryOnCell");
  return nullptr;
}

KyrBoundaryIterator* KyrOrxExtTopology::CreateBoundaryIterator() {
  NoDefaultImplemention("CreateBoundaryIterator");
  return nullptr;
}

KyrBoundedCellsIterator* KyrOrxExtTopology::CreateBoundedCellsIterator(KyrBody*) {
  NoDefaultImplemention("CreateBoundedCellsIterator");
  return nullptr;
}

// The count is unsigned, so a caller that subtracts 1 from this 0 gets 4294967295 with a 32-bit
// int, not -1. Compare with 0 before doing arithmetic on it.
unsigned int KyrOrxExtTopology::GetNbBoundedCells(KyrBody*, unsigned char) {
  NoDefaultImplemention("GetNbBoundedCells");
  return 0;
}

void KyrOrxExtTopology::SetInfinite(unsigned char) { NoDefaultImplemention("SetInfinite"); }

unsigned char KyrOrxExtTopology::GetInfinite() {
  NoDefaultImplemention("GetInfinite");
  return 0;
}

unsigned char KyrOrxExtTopology::IsOnBorder(KyrCell*, short*) {
  NoDefaultImplemention("IsOnBorder");
  return 0;
}

// The neutral value is 2 here and in GetSideOnFace, so a caller that tests for 0 does not catch
// the unsupported case, and one that treats the answer as a truth value takes it as true.
short KyrOrxExtTopology::GetMatterSide(KyrCell*) {
  NoDefaultImplemention("GetMatterSide");
  return 2;
}

KyrCell* KyrOrxExtTopology::GetNeighborCell(KyrCell*, KyrBody*, short*) {
  NoDefaultImplemention("GetNeighborCell");
  return nullptr;
}

// The failure code has to be tested before either collection is read, as both still hold what the
// caller passed in.
long KyrOrxExtTopology::GetNeighborCells(KyrCell*, KyrBody*, KyrListPtrKyrCell&,
                                         KyrRawCollKyrLONG32*) {
  NoDefaultImplemention("GetNeighborCells");
  return KYR_E_FAIL;
}

void KyrOrxExtTopology::GetCommonBorderCells(KyrCell*, short, KyrListPtrKyrCell&, short) {
  NoDefaultImplemention("GetCommonBorderCells");
}

void KyrOrxExtTopology::EstimateCenter(KyrMathPoint&) { NoDefaultImplemention("EstimateCenter"); }

// No link is recorded, so for a cell just given to this method GetLyingGeometryOn still answers
// null and GetLyingOn adds nothing to its list.
void KyrOrxExtTopology::SetLyingOn(KyrCell*, KyrGeometry*) { NoDefaultImplemention("SetLyingOn"); }

void KyrOrxExtTopology::UnsetLyingOn(KyrCell*) { NoDefaultImplemention("UnsetLyingOn"); }

void KyrOrxExtTopology::GetLyingOn(KyrListPtrKyrCell&, KyrBody*) {
  NoDefaultImplemention("GetLyingOn");
}

KyrGeometry* KyrOrxExtTopology::GetLyingGeometryOn(KyrCell*) {
  NoDefaultImplemention("GetLyingGeometryOn");
  return nullptr;
}

unsigned char KyrOrxExtTopology::IsCandidateForReporting(KyrBody*) {
  NoDefaultImplemention("IsCandidateForReporting");
  return 0;
}

void KyrOrxExtTopology::GetLyingGeometriesOn(KyrCell*, KyrListPtrKyrGeometry&) {
  NoDefaultImplemention("GetLyingGeometriesOn");
}

void KyrOrxExtTopology::GetFederatorsLyingOn(KyrBody*, KyrListPtrKyrTopology&) {
  NoDefaultImplemention("GetFederatorsLyingOn");
}

void KyrOrxExtTopology::SetSurface(KyrSurface*, short) { NoDefaultImplemention("SetSurface"); }

KyrSurface* KyrOrxExtTopology::GetSurface(short*) {
  NoDefaultImplemention("GetSurface");
  return nullptr;
}

KyrMathBox* KyrOrxExtTopology::Get3DBoundingBox() {
  NoDefaultImplemention("Get3DBoundingBox");
  return nullptr;
}

const KyrSurLimits* KyrOrxExtTopology::Get2DBoundingBox() {
  NoDefaultImplemention("Get2DBoundingBox");
  return nullptr;
}

const KyrSurLimits* KyrOrxExtTopology::Get2DBoundingBox(KyrFace*) {
  NoDefaultImplemention("Get2DBoundingBox");
  return nullptr;
}

void KyrOrxExtTopology::EstimateCenterParam(KyrSurParam&) {
  NoDefaultImplemention("EstimateCenterParam");
}

// A 0 comes with the normal unassigned: a vector set to (0, 0, 1) before the call is still (0, 0,
// 1) after it. The answer therefore has to be tested before the vector is used; EvalTangent works
// alike.
unsigned char KyrOrxExtTopology::EvalNormal(KyrSurParam&, KyrMathVector&, unsigned char) {
  NoDefaultImplemention("EvalNormal");
  return 0;
}

// The 0.0 disappears in a sum: 12.5 plus this answer is still 12.5, so a total does not reveal
// that one area was not computed. The same holds for CalcLength.
double KyrOrxExtTopology::CalcArea() {
  NoDefaultImplemention("CalcArea");
  return 0.0;
}

KyrFace* KyrOrxExtTopology::SmartDuplication(KyrBody*, KyrShell*, KyrShell*, KyrOrxJournalList*) {
  NoDefaultImplemention("SmartDuplication");
  return nullptr;
}

KyrShell* KyrOrxExtTopology::SmartDuplication(KyrBody*, KyrListPtrKyrCell&, KyrOrxJournalList*,
                                              KyrBody*) {
  NoDefaultImplemention("SmartDuplication");
  return nullptr;
}

KyrFace* KyrOrxExtTopology::SmartDuplicationReplace(KyrBody*, KyrShell*, KyrOrxJournalList*) {
  NoDefaultImplemention("SmartDuplicationReplace");
  return nullptr;
}

void KyrOrxExtTopology::SetCurve(KyrEdgeCurve*, short) { NoDefaultImplemention("SetCurve"); }

KyrEdgeCurve* KyrOrxExtTopology::GetCurve(short*) {
  NoDefaultImplemention("GetCurve");
  return nullptr;
}

// The orientation and both parameters stay unwritten when the curve is null, so test the curve
// before reading them.
KyrPCurve* KyrOrxExtTopology::GetGeometryOnFace(KyrFace*, short, short*, KyrCrvParam*,
                                                KyrCrvParam*) {
  NoDefaultImplemention("GetGeometryOnFace");
  return nullptr;
}

void KyrOrxExtTopology::SetGeometryOnFace(KyrFace*, short, KyrPCurve*, KyrPointOnEdgeCurve*,
                                          KyrPointOnEdgeCurve*) {
  NoDefaultImplemention("SetGeometryOnFace");
}

void KyrOrxExtTopology::SetGeometryOnSupport(KyrPCurve*, short, KyrPointOnEdgeCurve*,
                                             KyrPointOnEdgeCurve*) {
  NoDefaultImplemention("SetGeometryOnSupport");
}

short KyrOrxExtTopology::GetSideOnFace(KyrFace*) {
  NoDefaultImplemention("GetSideOnFace");
  return 2;
}

void KyrOrxExtTopology::SetSideOnFace(KyrFace*, short) { NoDefaultImplemention("SetSideOnFace"); }

// The next edge is not set to null. A walk that seeds it with the current edge would stay on that
// edge for ever; seed it with null and stop on null. The same goes for GetPreviousInLoop.
void KyrOrxExtTopology::GetNextInLoop(short, KyrFace*, KyrEdge**, short*) {
  NoDefaultImplemention("GetNextInLoop");
}

void KyrOrxExtTopology::GetPreviousInLoop(short, KyrFace*, KyrEdge**, short*) {
  NoDefaultImplemention("GetPreviousInLoop");
}

// Both vertices keep the values the caller gave them, so they should be null before the call and
// tested after it.
void KyrOrxExtTopology::GetVertices(KyrVertex**, KyrVertex**) {
  NoDefaultImplemention("GetVertices");
}

void KyrOrxExtTopology::GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve**, KyrPointOnEdgeCurve**) {
  NoDefaultImplemention("GetVerticesPointsOnEdgeCurve");
}

void KyrOrxExtTopology::GetVerticesParamsOnEdgeCurve(KyrCrvParam*, KyrCrvParam*) {
  NoDefaultImplemention("GetVerticesParamsOnEdgeCurve");
}

unsigned char KyrOrxExtTopology::EvalTangent(KyrCrvParam*, KyrMathVector&, unsigned char) {
  NoDefaultImplemention("EvalTangent");
  return 0;
}

void KyrOrxExtTopology::EvalSharpness(KyrEdge*, KyrEdge*, short&, double*, int*, unsigned char*,
                                      double) {
  NoDefaultImplemention("EvalSharpness");
}

// The 0.0 is not a measured value, and the sharpness argument is not filled in beside it, so
// neither may be read as an evaluation.
double KyrOrxExtTopology::EvalSharpness(KyrCrvParam*, KyrFace*, KyrFace*, KyrTopSharpness&, short*,
                                        KyrShell*) {
  NoDefaultImplemention("EvalSharpness");
  return 0.0;
}

void KyrOrxExtTopology::EvalGlobalSharpness(KyrFace*, KyrFace*, KyrTopSharpness&, short*, KyrShell*,
                                            unsigned char*) {
  NoDefaultImplemention("EvalGlobalSharpness");
}

void KyrOrxExtTopology::SetSharpness(KyrEdge*, KyrEdge*, short, double) {
  NoDefaultImplemention("SetSharpness");
}

void KyrOrxExtTopology::SetSharpness(KyrFace*, KyrFace*, short, short, KyrShell*) {
  NoDefaultImplemention("SetSharpness");
}

double KyrOrxExtTopology::GetLocalSharpness(KyrTopData&, KyrCrvParam*, KyrFace*, KyrFace*,
                                            KyrTopSharpness&, short*, KyrShell*, double) {
  NoDefaultImplemention("GetLocalSharpness");
  return 0.0;
}

void KyrOrxExtTopology::GetGlobalSharpness(KyrTopData&, KyrFace*, KyrFace*, KyrTopSharpness&,
                                           short*, KyrShell*, unsigned char, unsigned char,
                                           unsigned char*, double) {
  NoDefaultImplemention("GetGlobalSharpness");
}

// Among the sharpness setters this is the one with an answer. The SetSharpness overloads return
// nothing, so for them the report is the only sign that no value was stored.
unsigned char KyrOrxExtTopology::SetGlobalSharpness(KyrTopData&, KyrFace*, KyrFace*, short, short,
                                                    KyrShell*, double, unsigned char,
                                                    unsigned char) {
  NoDefaultImplemention("SetGlobalSharpness");
  return 0;
}

double KyrOrxExtTopology::CalcLength() {
  NoDefaultImplemention("CalcLength");
  return 0.0;
}

void KyrOrxExtTopology::SetJunctionStatus(KyrTopData&, KyrTopJunctionEdgeStatus) {
  NoDefaultImplemention("SetJunctionStatus");
}

// The enumeration has no enumerators, so zero has to be written as a cast: a plain 0 would not
// compile, as C++ does not convert an int to an enumeration implicitly. The answer is the same
// whatever was given to SetJunctionStatus.
KyrTopJunctionEdgeStatus KyrOrxExtTopology::GetJunctionStatus() {
  NoDefaultImplemention("GetJunctionStatus");
  return KyrTopJunctionEdgeStatus(0);
}

long KyrOrxExtTopology::GetBorderedFaces(KyrBody*, KyrListPtrKyrCell&, KyrRawCollKyrLONG32&) {
  NoDefaultImplemention("GetBorderedFaces");
  return KYR_E_FAIL;
}

void KyrOrxExtTopology::SetPoint(KyrPoint*) { NoDefaultImplemention("SetPoint"); }

KyrPoint* KyrOrxExtTopology::GetPoint() {
  NoDefaultImplemention("GetPoint");
  return nullptr;
}

// The curve is a reference to a pointer and is not reset, so a pointer left over from an earlier
// call would look like a fresh result. Pass it in as null.
void KyrOrxExtTopology::GetGeometryOnEdgeAndFace(KyrEdge*, KyrFace*, KyrPCurve*&, KyrCrvParam&) {
  NoDefaultImplemention("GetGeometryOnEdgeAndFace");
}

KyrPointOnEdgeCurve* KyrOrxExtTopology::GetGeometryOnEdge(KyrEdge*, short) {
  NoDefaultImplemention("GetGeometryOnEdge");
  return nullptr;
}

void KyrOrxExtTopology::GetParamOnEdgeCurve(KyrEdge*, KyrEdgeCurve*&, KyrCrvParam&, short) {
  NoDefaultImplemention("GetParamOnEdgeCurve");
}

void KyrOrxExtTopology::SetGeometryOnEdge(KyrEdge*, short, KyrPointOnEdgeCurve*) {
  NoDefaultImplemention("SetGeometryOnEdge");
}

KyrVertexIterator* KyrOrxExtTopology::CreateRadialIterator(KyrBody*, KyrTopData*) {
  NoDefaultImplemention("CreateRadialIterator");
  return nullptr;
}

void KyrOrxExtTopology::UnlinkUselessGeometry(KyrPoint*, unsigned char) {
  NoDefaultImplemention("UnlinkUselessGeometry");
}

short KyrOrxExtTopology::GetLowDimension() {
  NoDefaultImplemention("GetLowDimension");
  return 0;
}

short KyrOrxExtTopology::GetHighDimension() {
  NoDefaultImplemention("GetHighDimension");
  return 0;
}

// The answer is 10 for every container, null included, and SetLocation does not change it. An
// extension that keeps a location has to override both.
short KyrOrxExtTopology::GetLocation(KyrTopology*) {
  NoDefaultImplemention("GetLocation");
  return 10;
}

void KyrOrxExtTopology::SetLocation(short) { NoDefaultImplemention("SetLocation"); }

KyrCell* KyrOrxExtTopology::GetOwningCell(KyrBody*) {
  NoDefaultImplemention("GetOwningCell");
  return nullptr;
}

// After three calls GetNbCellUses still answers 0, GetCell null and Owns 0, because the cell is
// not kept. These methods have to be overridden as a group to give a consistent domain.
void KyrOrxExtTopology::AddCell(KyrCell*, short) { NoDefaultImplemention("AddCell"); }

void KyrOrxExtTopology::RemoveCell(KyrCell*, unsigned char) { NoDefaultImplemention("RemoveCell"); }

int KyrOrxExtTopology::GetNbCellUses() {
  NoDefaultImplemention("GetNbCellUses");
  return 0;
}

KyrCell* KyrOrxExtTopology::GetCell(int, short*) {
  NoDefaultImplemention("GetCell");
  return nullptr;
}

int KyrOrxExtTopology::GetCellRank(KyrCell*, short*) {
  NoDefaultImplemention("GetCellRank");
  return 0;
}

int KyrOrxExtTopology::Owns(KyrCell*, short*) {
  NoDefaultImplemention("Owns");
  return 0;
}

void KyrOrxExtTopology::Invert() { NoDefaultImplemention("Invert"); }

unsigned char KyrOrxExtTopology::IsClosed() {
  NoDefaultImplemention("IsClosed");
  return 0;
}

KyrShell* KyrOrxExtTopology::EmptySmartDuplication(KyrBody*) {
  NoDefaultImplemention("EmptySmartDuplication");
  return nullptr;
}

void KyrOrxExtTopology::InsertEdge(KyrEdge*, unsigned int, short) {
  NoDefaultImplemention("InsertEdge");
}

int KyrOrxExtTopology::GetVertexRank(KyrVertex*) {
  NoDefaultImplemention("GetVertexRank");
  return 0;
}

KyrVertex* KyrOrxExtTopology::GetVertex(int) {
  NoDefaultImplemention("GetVertex");
  return nullptr;
}

// All four pointers are left alone, so the tangents are as unset as the vertices and must not be
// used unless the vertices were found.
void KyrOrxExtTopology::GetExtremities(KyrVertex**, KyrVertex**, KyrMathVector*, KyrMathVector*) {
  NoDefaultImplemention("GetExtremities");
}

void KyrOrxExtTopology::ChangeClosureVertex(KyrVertex*) {
  NoDefaultImplemention("ChangeClosureVertex");
}

unsigned char KyrOrxExtTopology::CheckWireSelfIntersection(KyrSurface*, KyrBody*) {
  NoDefaultImplemention("CheckWireSelfIntersection");
  return 0;
}

// Returning from this default means only that the report was made; no pending work is completed.
void KyrOrxExtTopology::Done() { NoDefaultImplemention("Done"); }

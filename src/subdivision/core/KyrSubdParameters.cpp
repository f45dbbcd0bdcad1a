/*
 * Builds, copies, clears and frees the settings record of a subdivision session, and answers a few
 * questions from it. The difficulty is ownership: most pointers are merely noted, but the
 * configuration is reference counted, the edge array may be owned or borrowed, and the shell
 * arrays may be owned or lent. Constructors and assignment go through CopyFrom, while the
 * destructor, Reset and assignment go through Clear. CopyFrom frees nothing, so it must start from
 * a fresh or cleared record. The flags `_EdgesBorrowed` and `interTopoShellsLent_` decide what
 * Clear may delete.
 */
#include "KyrSubdParameters.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdInternalError.h"
#include "KyrTopOperator.h"

// One handle serves all records; operator new and operator delete both pass it, so memory returns
// to the pool it came from.
KyrOrxNewMetaBloc* KyrSubdParameters::poolHandle_ = nullptr;

// Being noexcept, this may return null, and the new expression then skips the constructor and
// yields null. Code that creates a record with `new` has to test the pointer.
void* KyrSubdParameters::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 3, "KyrSubdParameters", kyrorxPoolTEMP, nullptr);
}

void KyrSubdParameters::operator delete(void* p) { kyrorxdel(poolHandle_, "KyrSubdParameters", p); }

namespace {
// A one-element shell array holding `shell`. Throws KyrOrxNoMoreMemory when the pool has none.
KyrSubdArrayVqShellP* MakeSingleShellArray(KyrVqShell* shell) {
  KyrSubdArrayVqShellP* shells = new KyrSubdArrayVqShellP;
  if (!shells) KYR_THROW(KyrOrxNoMoreMemory());
  shells->Add(shell);
  return shells;
}

// An array of the record's own holding the elements of `source` (null for null).
KyrSubdArrayVqShellP* CopyShellArray(const KyrSubdArrayVqShellP* source) {
  if (!source) return nullptr;
  KyrSubdArrayVqShellP* shells = new KyrSubdArrayVqShellP;
  if (!shells) KYR_THROW(KyrOrxNoMoreMemory());
  // The elements are shell pointers, so the new array is separate but the shells themselves are
  // shared with the source.
  shells->Concat(*source);
  return shells;
}

// The single shell of a side: null for an unset side; a side must hold exactly one shell.
KyrVqShell* SingleShellOf(const KyrSubdArrayVqShellP* shells) {
  if (!shells) return nullptr;
  // Lent arrays are stored whatever their size, so the count has to be checked here: a lent array
  // of two shells, or an empty one, raises the error instead of yielding an arbitrary shell.
  if (shells->GetCount() != 1) KyrSubdBlockThrowInternalError();
  return (*shells)[0];
}
}  // namespace

// The initial values come from the member initialisers in the header. Clear writes initial values
// again by hand, so a default changed in one place has to be changed in the other.
KyrSubdParameters::KyrSubdParameters() = default;

KyrSubdParameters::KyrSubdParameters(const KyrSubdParameters* source) {
  // A null source leaves the header's initial values in place. CopyFrom may run directly because a
  // record under construction owns nothing yet.
  if (source) CopyFrom(*source);
}

KyrSubdParameters::KyrSubdParameters(const KyrSubdParameters& source) { CopyFrom(source); }

KyrSubdParameters& KyrSubdParameters::operator=(const KyrSubdParameters& source) {
  // Without this test Clear would free the arrays and wipe the fields that CopyFrom is about to
  // read.
  if (&source == this) return *this;
  // CopyFrom overwrites the owned pointers without freeing them, so the old data has to go first.
  // Should the copying of the shell arrays then throw, the target is left cleared, not with its
  // former settings.
  Clear();
  CopyFrom(source);
  return *this;
}

// Clear looks at the ownership flags, so a borrowed edge array and lent shell arrays outlive the
// record.
KyrSubdParameters::~KyrSubdParameters() { Clear(); }

// Every field is taken as it stands, except what the record owns or counts: the configuration
// gets a reference of its own, the edge array is borrowed, and the single-shell arrays are
// duplicated so that the two records never free the same array.
void KyrSubdParameters::CopyFrom(const KyrSubdParameters& source) {
  // The shell arrays are duplicated before any field is written, since this step can run out of
  // memory. A failure here leaves the fields of this record as they were.
  KyrSubdArrayVqShellP* first = CopyShellArray(source.firstSingleShells_);
  KyrSubdArrayVqShellP* second = nullptr;
  try {
    second = CopyShellArray(source.secondSingleShells_);
  } catch (...) {
    // The first array is not yet stored in the record, so nothing else would free it if the second
    // copy fails.
    delete first;
    throw;
  }
  _ContainerBody = source._ContainerBody;
  _ReportFunction = source._ReportFunction;
  _SewingGaps = source._SewingGaps;
  _SewingTrimmingKind = source._SewingTrimmingKind;
  _ReportOfEdges = source._ReportOfEdges;
  _TouchDownRecords = source._TouchDownRecords;
  _ReportVertexArrays = source._ReportVertexArrays;
  _Journal = source._Journal;
  _Environment = source._Environment;
  _JournalMode = source._JournalMode;
  _VertexReportingMode = source._VertexReportingMode;
  _EdgeReportingMode = source._EdgeReportingMode;
  _FaceReportingMode = source._FaceReportingMode;
  _MergeReportingMode = source._MergeReportingMode;
  _OperationType = source._OperationType;
  _MinimalGap = source._MinimalGap;
  _TouchDownThreshold = source._TouchDownThreshold;
  _ProjectionFlag = source._ProjectionFlag;
  _CurrentShell = source._CurrentShell;
  _GapShell = source._GapShell;
  _SupportShell = source._SupportShell;
  _LayDownShell = source._LayDownShell;
  _ProjectionDeadEndMode = source._ProjectionDeadEndMode;
  _GarbageCollector = source._GarbageCollector;
  _CurrentOccurences = source._CurrentOccurences;
  _OutputOccurences = source._OutputOccurences;
  _ReportMissingMode = source._ReportMissingMode;
  _CreatedConfusedFaces = source._CreatedConfusedFaces;
  _ConfusionOccurences = source._ConfusionOccurences;
  _TrackedOccurences = source._TrackedOccurences;
  _IntersectionVertices = source._IntersectionVertices;
  _IntersectionFound = source._IntersectionFound;
  _CompatibleCallback = source._CompatibleCallback;
  _SelectionCallback = source._SelectionCallback;
  _Edges = source._Edges;
  // The flag follows the pointer: TRUE when there is an array to share, FALSE when there is none.
  // It is TRUE even if the source owns its array, which keeps Clear from deleting it here; the
  // array must therefore outlive its use through this copy.
  _EdgesBorrowed = source._Edges ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  _MultiConfusedPropagation = source._MultiConfusedPropagation;
  _ReIntersectionMode = source._ReIntersectionMode;
  _StabilizeConfusions = source._StabilizeConfusions;
  _EdgeCurveSignature = source._EdgeCurveSignature;
  _TangencyCuttingEdgeTest = source._TangencyCuttingEdgeTest;
  _FilteringTools = source._FilteringTools;
  _AttributeKeyForFaceVsVolPosition = source._AttributeKeyForFaceVsVolPosition;
  _AllCellsExpected = source._AllCellsExpected;
  _VolumeReportingMode = source._VolumeReportingMode;
  _NoSimplification = source._NoSimplification;
  _VoBContactCheck = source._VoBContactCheck;
  _ContextForFastRun = source._ContextForFastRun;
  _VolumeSubstitutionMap = source._VolumeSubstitutionMap;
  _CallingOperator = source._CallingOperator;
  _RegularizationWarning = source._RegularizationWarning;
  _ReportMode = source._ReportMode;
  _ClassReportMode = source._ClassReportMode;
  _UnequalCuttingCounts = source._UnequalCuttingCounts;
  _NonManifoldReportDelayed = source._NonManifoldReportDelayed;
  _CouplingCriterion = source._CouplingCriterion;
  _SortingMode = source._SortingMode;
  _VertexMerging = source._VertexMerging;
  _InterTopoRestriction = source._InterTopoRestriction;
  _SameSupportMode = source._SameSupportMode;
  _TestOccurences = source._TestOccurences;
  _FacesWithImpasses = source._FacesWithImpasses;
  _OccurencesToKeep = source._OccurencesToKeep;
  _TouchedFaces = source._TouchedFaces;
  _DroppedIntersectionEdges = source._DroppedIntersectionEdges;
  _FaceEqualityManager = source._FaceEqualityManager;
  _VolumeDuplicationMemory = source._VolumeDuplicationMemory;
  _CheckMode = source._CheckMode;
  _PendingVerticesInFace = source._PendingVerticesInFace;
  _ConfusionHomogenizationDistance = source._ConfusionHomogenizationDistance;
  _RedondancySwitch = source._RedondancySwitch;
  _OrientationComparisonSwitch = source._OrientationComparisonSwitch;
  _ReportFlag = source._ReportFlag;
  _CurrentHomogenizationArray = source._CurrentHomogenizationArray;
  _CurrentMissingList = source._CurrentMissingList;
  _TangentialWarning = source._TangentialWarning;
  _DisconnectionMode = source._DisconnectionMode;
  _BestPointMode = source._BestPointMode;
  _WireOnShell = source._WireOnShell;
  _WireCallSwitch1 = source._WireCallSwitch1;
  _WireCallSwitch2 = source._WireCallSwitch2;
  _StabilizeWireWire = source._StabilizeWireWire;
  _FollowingRunSwitch = source._FollowingRunSwitch;
  _FindWireCallback = source._FindWireCallback;
  _ProjectionShell = source._ProjectionShell;
  _ProjectionModeCode = source._ProjectionModeCode;
  _ProjectionSide = source._ProjectionSide;
  _SideCode = source._SideCode;
  _WarningCollection = source._WarningCollection;
  _HealingSwitch = source._HealingSwitch;
  _ShellHealing = source._ShellHealing;
  _WireHealing = source._WireHealing;
  _HealingTreatment = source._HealingTreatment;
  // `interTopoShellsLent_` is deliberately not taken over. These duplicates belong to this record
  // even when the source's arrays were lent, and the flag is already false in a fresh or cleared
  // record, so ResetInterTopoShells will delete them.
  firstSingleShells_ = first;
  secondSingleShells_ = second;
  // Going through the setter, not a plain assignment, is what takes the reference that Clear later
  // releases.
  SetConfiguration(source._SoftwareConfiguration);
}

void KyrSubdParameters::Clear() {
  // This has to come before the pointer and its flag are reset further down, because both are
  // needed to decide whether the array may be deleted.
  if (_Edges && _EdgesBorrowed == KyrSubdBooleanFalse) delete _Edges;
  ResetInterTopoShells();
  // Passing null releases the held reference and forgets the pointer, so a later Clear does not
  // release it again.
  SetConfiguration(nullptr);
  _ContainerBody = nullptr;
  _Journal = nullptr;
  _Environment = nullptr;
  // The initial values are not uniformly zero: journalling starts at 1, many yes/no codes at -1,
  // unset lengths at -1.0 and several switches at TRUE. Zeroing the record as a block would change
  // its behaviour.
  _JournalMode = 1;
  _VertexReportingMode = -1;
  _EdgeReportingMode = -1;
  _FaceReportingMode = -1;
  _MergeReportingMode = -1;
  _OperationType = KyrSubdOperationUnset;
  _MinimalGap = -1.0;
  _TouchDownThreshold = -1.0;
  _ProjectionFlag = -1;
  _CurrentShell = nullptr;
  _GapShell = nullptr;
  _SupportShell = nullptr;
  _LayDownShell = nullptr;
  _ProjectionDeadEndMode = -1;
  _GarbageCollector = nullptr;
  _CurrentOccurences = nullptr;
  _OutputOccurences = nullptr;
  _ReportMissingMode = 0;
  _CreatedConfusedFaces = nullptr;
  _ConfusionOccurences = nullptr;
  _TrackedOccurences = nullptr;
  _IntersectionVertices = nullptr;
  _IntersectionFound = KyrSubdBooleanFalse;
  _CompatibleCallback = nullptr;
  _SelectionCallback = nullptr;
  // Dropping the pointer after the deletion makes a repeated Clear harmless, as when Reset is
  // followed by the destructor.
  _Edges = nullptr;
  _EdgesBorrowed = KyrSubdBooleanFalse;
  _MultiConfusedPropagation = KyrSubdBooleanFalse;
  _ReIntersectionMode = KyrSubdBooleanFalse;
  _StabilizeConfusions = KyrSubdBooleanFalse;
  _EdgeCurveSignature = KyrSubdBooleanFalse;
  _TangencyCuttingEdgeTest = KyrSubdBooleanTrue;
  _FilteringTools = nullptr;
  _AttributeKeyForFaceVsVolPosition = 0;
  _AllCellsExpected = -1;
  _VolumeReportingMode = -1;
  _NoSimplification = -1;
  _VoBContactCheck = nullptr;
  _ContextForFastRun = nullptr;
  _VolumeSubstitutionMap = nullptr;
  // From here on RetrieveInputBodies answers null for this record, since it finds the input bodies
  // through this operator.
  _CallingOperator = nullptr;
  _RegularizationWarning = 0;
  _ReportMode = 0;
  _ClassReportMode = KyrSubdBooleanFalse;
  _UnequalCuttingCounts = KyrSubdBooleanTrue;
  _NonManifoldReportDelayed = KyrSubdBooleanFalse;
  _CouplingCriterion = nullptr;
  _SortingMode = 1;
  _VertexMerging = 0;
  _InterTopoRestriction = nullptr;
  _SameSupportMode = 0;
  _TestOccurences = nullptr;
  _FacesWithImpasses = nullptr;
  _OccurencesToKeep = nullptr;
  _TouchedFaces = nullptr;
  _DroppedIntersectionEdges = nullptr;
  _FaceEqualityManager = nullptr;
  _VolumeDuplicationMemory = nullptr;
  _CheckMode = 0;
  _PendingVerticesInFace = nullptr;
  _ConfusionHomogenizationDistance = -1.0;
  _RedondancySwitch = KyrSubdBooleanTrue;
  _OrientationComparisonSwitch = KyrSubdBooleanTrue;
  _SewingGaps = nullptr;
  _SewingTrimmingKind = 0;
  _ReportOfEdges = KyrSubdBooleanFalse;
  _TouchDownRecords = nullptr;
  _ReportVertexArrays = nullptr;
  _ReportFlag = 0;
  _CurrentHomogenizationArray = nullptr;
  _CurrentMissingList = nullptr;
  _TangentialWarning = KyrSubdBooleanFalse;
  _DisconnectionMode = KyrSubdBooleanTrue;
  _BestPointMode = 0;
  _WireOnShell = KyrSubdBooleanFalse;
  _WireCallSwitch1 = KyrSubdBooleanFalse;
  _WireCallSwitch2 = KyrSubdBooleanFalse;
  _StabilizeWireWire = KyrSubdBooleanFalse;
  _FollowingRunSwitch = KyrSubdBooleanTrue;
  _FindWireCallback = nullptr;
  _ReportFunction = nullptr;
  _ProjectionShell = nullptr;
  _ProjectionModeCode = 0;
  _ProjectionSide = 0;
  _SideCode = 0;
  _WarningCollection = 0;
  _HealingSwitch = 0;
  _ShellHealing = 0;
  _WireHealing = 0;
  _HealingTreatment = -1;
}

// The record stays usable afterwards; the destructor may still run on it because Clear leaves
// nothing owned behind.
void KyrSubdParameters::Reset() { Clear(); }

void KyrSubdParameters::SetConfiguration(KyrSoftwareConfiguration* configuration) {
  // Besides saving work, this protects the object: releasing the held configuration first could
  // destroy it before the new reference is taken.
  if (configuration == _SoftwareConfiguration) return;
  if (_SoftwareConfiguration) _SoftwareConfiguration->Release();
  _SoftwareConfiguration = configuration;
  if (configuration) configuration->AddRef();
}

void KyrSubdParameters::SetSingleInterTopoShells(KyrVqShell* firstShell, KyrVqShell* secondShell) {
  // Either side being set is an error, which covers a lent pair too, since lending sets the flag
  // only with at least one array present.
  if (firstSingleShells_ || secondSingleShells_) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqShellP* first = firstShell ? MakeSingleShellArray(firstShell) : nullptr;
  KyrSubdArrayVqShellP* second = nullptr;
  if (secondShell) {
    try {
      // Both arrays are finished before either is stored. If the second cannot be made, the first
      // is freed and the record keeps both sides unset, never half a restriction.
      second = MakeSingleShellArray(secondShell);
    } catch (...) {
      delete first;
      throw;
    }
  }
  firstSingleShells_ = first;
  secondSingleShells_ = second;
}

void KyrSubdParameters::SetSingleInterTopoShell(KyrVqShell* shell) {
  // A lent pair and an owned array never share the record: the reset could not tell them apart.
  if (firstSingleShells_ || interTopoShellsLent_) KyrSubdBlockThrowInternalError();
  // A null shell passes the check above and changes nothing. The second side is not examined, so
  // an owned array already there stays.
  if (shell) firstSingleShells_ = MakeSingleShellArray(shell);
}

void KyrSubdParameters::LendInterTopoShells(KyrSubdArrayVqShellP* firstShells,
                                            KyrSubdArrayVqShellP* secondShells) {
  if (firstSingleShells_ || secondSingleShells_) KyrSubdBlockThrowInternalError();
  firstSingleShells_ = firstShells;
  secondSingleShells_ = secondShells;
  // Lending two null arrays leaves the flag false, so the record counts as unset and can still
  // take owned arrays.
  interTopoShellsLent_ = firstShells || secondShells;
}

void KyrSubdParameters::ResetInterTopoShells() {
  // Lent arrays still belong to the caller and are only forgotten. Owned ones are deleted, and a
  // side that is null needs no test because deleting null does nothing.
  if (!interTopoShellsLent_) {
    delete firstSingleShells_;
    delete secondSingleShells_;
  }
  firstSingleShells_ = nullptr;
  secondSingleShells_ = nullptr;
  // The flag has to fall with the pointers; left true, it would make the next owned arrays pass
  // for lent ones and never be freed.
  interTopoShellsLent_ = false;
}

void KyrSubdParameters::GetSingleInterTopoShells(KyrVqShell*& firstShell,
                                                 KyrVqShell*& secondShell) const {
  // Both sides are read into locals before the outputs are written, so an error on the second side
  // leaves the caller's two variables untouched.
  KyrVqShell* first = SingleShellOf(firstSingleShells_);
  KyrVqShell* second = SingleShellOf(secondSingleShells_);
  firstShell = first;
  secondShell = second;
}

// The copy-mode inputs of the calling operator, then its no-copy-mode inputs: the last body
// whose cells include `cell` wins.
KyrBody* KyrSubdParameters::RetrieveInputBodies(KyrSubdParameters* parameters, KyrCell* cell) {
  if (!parameters || !cell || !parameters->_CallingOperator) return nullptr;
  KyrListPtrKyrBody copyBodies, noCopyBodies;
  parameters->_CallingOperator->ReadInputBodies(copyBodies, noCopyBodies);
  KyrBody* holder = nullptr;
  // The order of the two lists matters, because a later match replaces an earlier one: a cell
  // found in a body of each list gives the no-copy body.
  for (const KyrListPtrKyrBody* bodies : {&copyBodies, &noCopyBodies}) {
    // These lists are indexed from 1 to Size(), unlike the engine arrays, which start at 0.
    for (int i = 1; i <= bodies->Size(); ++i) {
      KyrBody* body = (*bodies)[i];
      if (!body) continue;
      // The table of cells is made for this call and owned here; the unique_ptr frees it at the
      // end of each turn.
      std::unique_ptr<KyrCellHashTable> cells(body->GetAllCells(-1));
      // The search goes on after a match, which is how the last holder wins.
      if (cells && cells->Locate(cell)) holder = body;
    }
  }
  return holder;
}

int KyrSubdParameters::GetOperandFlag(int operand) const {
  // 0 stands apart from both flag values and means that there is nothing to tell: no tools, or an
  // operand number such as 3.
  if (!_FilteringTools || (operand != 1 && operand != 2)) return 0;
  return _FilteringTools->GetContactSetOn(operand) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdParameters::AddEdgeWithInvalidCurve(KyrSubdEdge* edge) {
  if (!_Edges) {
    _Edges = new KyrSubdArrayEdgeP();
    // An array made here belongs to this record, and the flag says so to Clear, which will delete
    // it.
    _EdgesBorrowed = KyrSubdBooleanFalse;
  }
  // Find is negative for an edge not yet listed, so recording the same edge twice keeps one entry.
  // When the array is borrowed, the entry goes into the shared array and is seen by the record it
  // came from.
  if (_Edges->Find(edge) < 0) _Edges->Add(edge);
}

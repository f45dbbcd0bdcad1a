// The operator identifiers constructed when the library is loaded.

#include "KyrVqOperatorIds.h"

#include <cstring>

#include "KyrBodyDatumiser.h"
#include "KyrCellManifoldGroupExtTopOperator.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExtTopManifolder.h"
#include "KyrExtTopMaxIsoMoveCalculator.h"
#include "KyrFaceOperatorExt.h"
#include "KyrGMTessformManifoldTrackerImpl.h"
#include "KyrGMTessformSelectFaceBasicImpl.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrOrxFatal.h"
#include "KyrSimplifyOperator.h"
#include "KyrString.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopExtrusionConvergerImp.h"
#include "KyrTopExtrusionRetrieverImp.h"
#include "KyrTopGeometricalMapping.h"
#include "KyrTopModify.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopPropagationEdgeOrx.h"
#include "KyrTopRelimitByVolumeImpl.h"
#include "KyrTopSewSkinImpl.h"
#include "KyrTopologicalOperator.h"
#include "KyrUnicodeString.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {
using Row = KyrVqOperatorIds::Row;

// Identifiers kept as file-level strings: operators and services, generic-naming services and
// replay loaders (a loader may repeat an operator's identifier), and the anomaly tracker's
// first parameter value.
const KyrString sOperator0("TopGeoSimplify");
// Each identifier is written twice, once here and once as the text of its row in kRows. The two
// literals are not tied together by the compiler, so a change to one has to be made in the other
// as well.
const KyrString sOperator1("KyrCheckerCore");
const KyrString sOperator2("FaceBoundaryIntersectionChecker");
const KyrString sOperator3("KyrIntersectionChecker");
const KyrString sOperator4("Checker_ShellIntersectionId");
const KyrString sOperator5("Checker_WireIntersectionId");
const KyrString sOperator6("AutoIntersectionChecker");
const KyrString sOperator7("TopVoBOperator");
// The numbers in these names follow the order of the rows that read them: sOperator8 and
// sOperator9 serve two neighbouring rows. Keeping that order makes it easy to see that no string
// was left without a row.
const KyrString sOperator8("SmartifyBodyFromInput");
const KyrString sOperator9("SmartifyBodyUsingJournals");
const KyrString sOperator10("TopExtrudeRecog");
const KyrString sOperator11("TopLocalExtrudeRecog");
const KyrString sOperator12("GMDRepLabelServices");
// There is no sOperator13. The row at that place, GMTessformManifoldTracker, reads a static of
// KyrGMTessformManifoldTrackerImpl, so it needs no string of its own here.
const KyrString sOperator14("UXDRepOpe");
const KyrString sOperator15("KyrPersistentCellsBasedCellManifoldsManagerOperator");
const KyrString sOperator16("KyrEdgeToCanonic");
const KyrString sOperator17("TopCreateBody");
const KyrString sOperator18("TopExpandVolumeToSkins");
const KyrString sOperator19("KyrInflectionPointsCurve");
const KyrString sOperator20("KyrTopEdgeConvexitySplitterOrx");
const KyrString sOperator21("TopFaceHealerOperator");
const KyrString sOperator22("TopWireHealerOperator");
const KyrString sOperator23("KyrVqTopToolsDuplicateDomains");
const KyrString sOperator24("KyrVqTopToolsFillShellWithFaces");
const KyrString sOperator25("KyrVqTopToolsRemoveCellFromBody");
// The eight generic-naming strings have rows that all carry the same owner label, so FindByOwner
// can reach only the first of them. The others have to be found by index through At.
const KyrString sGenericService0("GenService_CellNeighbours");
const KyrString sGenericService1("GenService_CommonEdges");
const KyrString sGenericService2("GenService_ExpCellsForRep");
const KyrString sGenericService3("GenService_GrpCells");
const KyrString sGenericService4("GenService_IsCandForRep");
const KyrString sGenericService5("GenService_SelectEdgesFromFaces");
const KyrString sGenericService6("GenService_VertexBoundedCells");
// The same text is also held by a static of KyrTopOperatorUtilities. They are two objects with two
// rows, and CountText("TopDomainJournal") gives 2.
const KyrString sGenericService7("TopDomainJournal");
// The replay loader strings are separate objects even where an operator has the same identifier,
// so changing an operator's identifier does not carry over to its loader; both have to be edited
// together if they are meant to match.
const KyrString sReplayLoader0("KyrTopBooleanTrimOrx");
const KyrString sReplayLoader1("KyrTopClash");
const KyrString sReplayLoader2("KyrTopSplitBySkin");
const KyrString sReplayLoader3("KyrCompareTopology");
const KyrString sReplayLoader4("PositionPtFace");
const KyrString sReplayLoader5("PositionPtVolOperator");
const KyrString sReplayLoader6("RecomposeShells");
const KyrString sReplayLoader7("TopBodyHealerOperator");
const KyrString sReplayLoader8("TopCompatible");
const KyrString sReplayLoader9("TopCreateDomains");
const KyrString sReplayLoader10("TopEdgePropagation");
const KyrString sReplayLoader11("TopLayDownWiresOnShell");
const KyrString sReplayLoader12("TopLumpFromShells");
const KyrString sReplayLoader13("TopPropagationFace");
const KyrString sReplayLoader14("TopSplitShellByWires");
const KyrString sReplayLoader15("TopTouchDownSkin");
// One of the repeated identifiers: KyrTopOperatorUtilities has a static with the same text, listed
// in a row of its own near the end of the table.
const KyrString sReplayLoader16("TopWireMultiTrim");
// Repeats the identifier that KyrTopSewSkinImpl holds in its own static, so
// CountText("TopSewSkin") gives 2: the operator's row and this loader's.
const KyrString sReplayLoader17("TopSewSkin");
// The only string defined here as Unicode. Its row sets the fourth field to true, as do the two
// KyrGMTopErrorInfo rows before it.
const KyrUnicodeString sAnomalyFirstParameter("0");

// Each row pairs the expected text and an owner label with a captureless function that fetches the
// text actually held by the string object. The function runs only when called, so building the
// table reads none of the strings, whichever source file constructs them. The owner is a label for
// searching and plays no part in reaching the string. The third field is text because a row may
// belong to several subsystems, as in "44, 33". Indexes run 0-18 for class statics, 19-44 for
// operators and services, 45-52 for generic naming, 53-70 for loaders, 71-86 for
// KyrTopOperatorUtilities and 87-89 for Unicode strings.
const Row kRows[] = {
    {"SimplifyOperator", "KyrSimplifyOperator::_OperatorId", "23", false,
     [] { return KyrSimplifyOperator::_OperatorId.CastToCharPtr(); }},
    {"KyrTopologicalOperator", "KyrTopologicalOperator::_OperatorId", "19", false,
     [] { return KyrTopologicalOperator::_OperatorId.CastToCharPtr(); }},
    {"TopExtrusionConverger", "KyrTopExtrusionConvergerImp::_OperatorId", "44, 33", false,
     [] { return KyrTopExtrusionConvergerImp::_OperatorId.CastToCharPtr(); }},
    {"TopExtrusionRetriever", "KyrTopExtrusionRetrieverImp::_OperatorId", "44, 33", false,
     [] { return KyrTopExtrusionRetrieverImp::_OperatorId.CastToCharPtr(); }},
    {"CellManifoldGroupOperator", "KyrCellManifoldGroupExtTopOperator::_OperatorId", "37, 33",
     false, [] { return KyrCellManifoldGroupExtTopOperator::_OperatorId.CastToCharPtr(); }},
    {"CellManifoldsManagerOperator", "KyrCellManifoldsManagerImpl::_OperatorId", "5", false,
     [] { return KyrCellManifoldsManagerImpl::_OperatorId.CastToCharPtr(); }},
    {"GMTessformSelectFaceBasic", "KyrGMTessformSelectFaceBasicImpl::_OperatorName", "46", false,
     [] { return KyrGMTessformSelectFaceBasicImpl::_OperatorName.CastToCharPtr(); }},
    {"KyrTopRelimitByVolume", "KyrTopRelimitByVolumeImpl::_OperatorId", "5, 33", false,
     [] { return KyrTopRelimitByVolumeImpl::_OperatorId.CastToCharPtr(); }},
    {"KyrTopManifolder", "KyrExtTopManifolder::_OperatorId", "1, 33", false,
     [] { return KyrExtTopManifolder::_OperatorId.CastToCharPtr(); }},
    {"TopSewSkin", "KyrTopSewSkinImpl::_OperatorId", "33", false,
     [] { return KyrTopSewSkinImpl::_OperatorId.CastToCharPtr(); }},
    {"TopSmartBodyDuplicator", "KyrVqSmartBodyDuplicator::_OperatorId", "16, 33", false,
     [] { return KyrVqSmartBodyDuplicator::_OperatorId.CastToCharPtr(); }},
    {"TopModify", "KyrTopModify::_OperatorId", "24", false,
     [] { return KyrTopModify::_OperatorId.CastToCharPtr(); }},
    {"BodyDatumiser", "KyrBodyDatumiser::_OperatorId", "24", false,
     [] { return KyrBodyDatumiser::kOperatorId; }},
    {"KyrExplicitCheckOperator", "KyrExplicitCheckOperator::_OperatorId", "30", false,
     [] { return KyrExplicitCheckOperator::_OperatorId.CastToCharPtr(); }},
    {"TopMaxIsoMoveCalculator", "KyrExtTopMaxIsoMoveCalculator::_OperatorId", "26", false,
     [] { return KyrExtTopMaxIsoMoveCalculator::_OperatorId.CastToCharPtr(); }},
    {"FaceOperator", "KyrFaceOperatorExt::_OperatorId", "33", false,
     [] { return KyrFaceOperatorExt::_OperatorId.CastToCharPtr(); }},
    {"TopCheckJournal", "KyrTopCheckJournal::_OperatorId", "5", false,
     [] { return KyrTopCheckJournal::_OperatorId.CastToCharPtr(); }},
    {"TopGeometricalMapping", "KyrTopGeometricalMapping::_OperatorId", "24", false,
     [] { return KyrTopGeometricalMapping::_OperatorId.CastToCharPtr(); }},
    {"KyrTopPropagationEdge", "KyrTopPropagationEdgeOrx::_OperatorId", "26", false,
     [] { return KyrTopPropagationEdgeOrx::_OperatorId.CastToCharPtr(); }},
    {"TopGeoSimplify", "operator or service file", "23, 33", false,
     [] { return sOperator0.CastToCharPtr(); }},
    {"KyrCheckerCore", "operator or service file", "28", false,
     [] { return sOperator1.CastToCharPtr(); }},
    {"FaceBoundaryIntersectionChecker", "operator or service file", "28, 33", false,
     [] { return sOperator2.CastToCharPtr(); }},
    {"KyrIntersectionChecker", "operator or service file", "28", false,
     [] { return sOperator3.CastToCharPtr(); }},
    {"Checker_ShellIntersectionId", "operator or service file", "28", false,
     [] { return sOperator4.CastToCharPtr(); }},
    {"Checker_WireIntersectionId", "operator or service file", "28", false,
     [] { return sOperator5.CastToCharPtr(); }},
    {"AutoIntersectionChecker", "operator or service file", "28", false,
     [] { return sOperator6.CastToCharPtr(); }},
    {"TopVoBOperator", "operator or service file", "28", false,
     [] { return sOperator7.CastToCharPtr(); }},
    {"SmartifyBodyFromInput", "operator or service file", "32", false,
     [] { return sOperator8.CastToCharPtr(); }},
    {"SmartifyBodyUsingJournals", "operator or service file", "32", false,
     [] { return sOperator9.CastToCharPtr(); }},
    {"TopExtrudeRecog", "operator or service file", "44, 33", false,
     [] { return sOperator10.CastToCharPtr(); }},
    {"TopLocalExtrudeRecog", "operator or service file", "44", false,
     [] { return sOperator11.CastToCharPtr(); }},
    {"GMDRepLabelServices", "operator or service file", "39", false,
     [] { return sOperator12.CastToCharPtr(); }},
    {"GMTessformManifoldTracker", "KyrGMTessformManifoldTrackerImpl::_OperatorName", "46", false,
     [] { return KyrGMTessformManifoldTrackerImpl::_OperatorName.CastToCharPtr(); }},
    {"UXDRepOpe", "operator or service file", "46", false,
     [] { return sOperator14.CastToCharPtr(); }},
    {"KyrPersistentCellsBasedCellManifoldsManagerOperator", "operator or service file", "36", false,
     [] { return sOperator15.CastToCharPtr(); }},
    {"KyrEdgeToCanonic", "operator or service file", "24", false,
     [] { return sOperator16.CastToCharPtr(); }},
    {"TopCreateBody", "operator or service file", "24", false,
     [] { return sOperator17.CastToCharPtr(); }},
    {"TopExpandVolumeToSkins", "operator or service file", "24", false,
     [] { return sOperator18.CastToCharPtr(); }},
    {"KyrInflectionPointsCurve", "operator or service file", "4", false,
     [] { return sOperator19.CastToCharPtr(); }},
    {"KyrTopEdgeConvexitySplitterOrx", "operator or service file", "26", false,
     [] { return sOperator20.CastToCharPtr(); }},
    {"TopFaceHealerOperator", "operator or service file", "26", false,
     [] { return sOperator21.CastToCharPtr(); }},
    {"TopWireHealerOperator", "operator or service file", "26", false,
     [] { return sOperator22.CastToCharPtr(); }},
    {"KyrVqTopToolsDuplicateDomains", "operator or service file", "4", false,
     [] { return sOperator23.CastToCharPtr(); }},
    {"KyrVqTopToolsFillShellWithFaces", "operator or service file", "4", false,
     [] { return sOperator24.CastToCharPtr(); }},
    {"KyrVqTopToolsRemoveCellFromBody", "operator or service file", "4", false,
     [] { return sOperator25.CastToCharPtr(); }},
    {"GenService_CellNeighbours", "generic-naming service file", "6", false,
     [] { return sGenericService0.CastToCharPtr(); }},
    {"GenService_CommonEdges", "generic-naming service file", "6", false,
     [] { return sGenericService1.CastToCharPtr(); }},
    {"GenService_ExpCellsForRep", "generic-naming service file", "6", false,
     [] { return sGenericService2.CastToCharPtr(); }},
    {"GenService_GrpCells", "generic-naming service file", "6", false,
     [] { return sGenericService3.CastToCharPtr(); }},
    {"GenService_IsCandForRep", "generic-naming service file", "6", false,
     [] { return sGenericService4.CastToCharPtr(); }},
    {"GenService_SelectEdgesFromFaces", "generic-naming service file", "6", false,
     [] { return sGenericService5.CastToCharPtr(); }},
    {"GenService_VertexBoundedCells", "generic-naming service file", "6", false,
     [] { return sGenericService6.CastToCharPtr(); }},
    {"TopDomainJournal", "generic-naming service file", "6", false,
     [] { return sGenericService7.CastToCharPtr(); }},
    {"KyrTopBooleanTrimOrx", "replay loader", "33", false,
     [] { return sReplayLoader0.CastToCharPtr(); }},
    {"KyrTopClash", "replay loader", "33", false, [] { return sReplayLoader1.CastToCharPtr(); }},
    {"KyrTopSplitBySkin", "replay loader", "33", false,
     [] { return sReplayLoader2.CastToCharPtr(); }},
    {"KyrCompareTopology", "replay loader", "33", false,
     [] { return sReplayLoader3.CastToCharPtr(); }},
    {"PositionPtFace", "replay loader", "33", false, [] { return sReplayLoader4.CastToCharPtr(); }},
    {"PositionPtVolOperator", "replay loader", "33", false,
     [] { return sReplayLoader5.CastToCharPtr(); }},
    {"RecomposeShells", "replay loader", "33", false,
     [] { return sReplayLoader6.CastToCharPtr(); }},
    {"TopBodyHealerOperator", "replay loader", "33", false,
     [] { return sReplayLoader7.CastToCharPtr(); }},
    {"TopCompatible", "replay loader", "33", false, [] { return sReplayLoader8.CastToCharPtr(); }},
    {"TopCreateDomains", "replay loader", "33", false,
     [] { return sReplayLoader9.CastToCharPtr(); }},
    {"TopEdgePropagation", "replay loader", "33", false,
     [] { return sReplayLoader10.CastToCharPtr(); }},
    {"TopLayDownWiresOnShell", "replay loader", "33", false,
     [] { return sReplayLoader11.CastToCharPtr(); }},
    {"TopLumpFromShells", "replay loader", "33", false,
     [] { return sReplayLoader12.CastToCharPtr(); }},
    {"TopPropagationFace", "replay loader", "33", false,
     [] { return sReplayLoader13.CastToCharPtr(); }},
    {"TopSplitShellByWires", "replay loader", "33", false,
     [] { return sReplayLoader14.CastToCharPtr(); }},
    {"TopTouchDownSkin", "replay loader", "33", false,
     [] { return sReplayLoader15.CastToCharPtr(); }},
    {"TopWireMultiTrim", "replay loader", "33", false,
     [] { return sReplayLoader16.CastToCharPtr(); }},
    {"TopSewSkin", "replay loader", "33", false, [] { return sReplayLoader17.CastToCharPtr(); }},
    {"BodyDatumiser", "KyrTopOperatorUtilities::SpecificOperator_BodyDatumiser", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_BodyDatumiser.CastToCharPtr(); }},
    {"KyrCltTopoFillet", "KyrTopOperatorUtilities::SpecificOperator_KyrCltTopoFillet", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_KyrCltTopoFillet.CastToCharPtr(); }},
    {"KyrPolygone2Surface", "KyrTopOperatorUtilities::SpecificOperator_KyrPolygone2Surface", "5",
     false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_KyrPolygone2Surface.CastToCharPtr(); }},
    {"TopDomainJournal", "KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator",
     "5", false,
     [] {
       // The static's name is longer than the identifier in this row. The text field follows the
       // identifier and the owner field follows the member's name, so FindByOwner needs the full
       // qualified member name while CountText needs "TopDomainJournal".
       return KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator.CastToCharPtr();
     }},
    {"KyrTopFrFShellUnfold", "KyrTopOperatorUtilities::SpecificOperator_KyrTopFrFShellUnfold", "5",
     false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_KyrTopFrFShellUnfold.CastToCharPtr(); }},
    {"DynShellBodyOrx", "KyrTopOperatorUtilities::SpecificOperator_DynShellBodyOrx", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_DynShellBodyOrx.CastToCharPtr(); }},
    {"DynTransformation", "KyrTopOperatorUtilities::SpecificOperator_DynTransformation", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_DynTransformation.CastToCharPtr(); }},
    {"PvtCLAGlobalSurfaceOffset",
     "KyrTopOperatorUtilities::SpecificOperator_PvtCLAGlobalSurfaceOffset", "5", false,
     [] {
       // This row and the next differ only by "Global" in both text and owner. The searches
       // compare whole strings, so neither can be returned or counted in place of the other.
       return KyrTopOperatorUtilities::SpecificOperator_PvtCLAGlobalSurfaceOffset.CastToCharPtr();
     }},
    {"PvtCLASurfaceOffset", "KyrTopOperatorUtilities::SpecificOperator_PvtCLASurfaceOffset", "5",
     false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_PvtCLASurfaceOffset.CastToCharPtr(); }},
    {"NullOperatorId", "KyrTopOperatorUtilities::SpecificOperator_NullOperatorId", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_NullOperatorId.CastToCharPtr(); }},
    {"PolyTessBody", "KyrTopOperatorUtilities::SpecificOperator_PolyTessBody", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_PolyTessBody.CastToCharPtr(); }},
    {"Top3DCorner", "KyrTopOperatorUtilities::SpecificOperator_Top3DCorner", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_Top3DCorner.CastToCharPtr(); }},
    {"TopCornerBiTgtRad", "KyrTopOperatorUtilities::SpecificOperator_TopCornerBiTgtRad", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_TopCornerBiTgtRad.CastToCharPtr(); }},
    {"TopForeign", "KyrTopOperatorUtilities::SpecificOperator_TopForeign", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_TopForeign.CastToCharPtr(); }},
    {"TopHelixOperator", "KyrTopOperatorUtilities::SpecificOperator_TopHelixOperator", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_TopHelixOperator.CastToCharPtr(); }},
    {"TopWireMultiTrim", "KyrTopOperatorUtilities::SpecificOperator_TopWireMultiTrim", "5", false,
     [] { return KyrTopOperatorUtilities::SpecificOperator_TopWireMultiTrim.CastToCharPtr(); }},
    {"KyrOrxDiagnosis", "KyrGMTopErrorInfo::_OrxDiagnosisName", "5", true,
     [] { return KyrGMTopErrorInfo::_OrxDiagnosisName.CastToCharPtr(); }},
    {"KyrTopOpInError", "KyrGMTopErrorInfo::_TopOpInErrorName", "5", true,
     [] { return KyrGMTopErrorInfo::_TopOpInErrorName.CastToCharPtr(); }},
    {"0", "anomaly tracker", "30", true, [] { return sAnomalyFirstParameter.CastToCharPtr(); }},
};
// Taken from the array itself, so Count and the bound in At follow the table without further
// edits.
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
// Stops the build when a row is added or dropped without the total being changed. The three
// Unicode rows are the ones with the fourth field true; 87 and 3 make 90. This counts rows, not
// different texts: four texts appear twice (TopSewSkin, BodyDatumiser, TopDomainJournal and
// TopWireMultiTrim), which leaves 86 distinct ones.
static_assert(kRowCount == 90, "87 byte strings and 3 Unicode strings");
}  // namespace

// Gives the upper bound for a loop over At. Such a loop is the way to visit every row, since a
// search by owner stops at the first match.
int KyrVqOperatorIds::Count() { return kRowCount; }

// Accepts 0 to 89. The reference is to a constant row of the table, so callers have nothing to
// release, but an index should not be stored for later use: inserting a row shifts all those after
// it.
const KyrVqOperatorIds::Row& KyrVqOperatorIds::At(int index) {
  // Both ends are tested because the index is signed; a negative value would otherwise pass an
  // upper-bound check alone. An index equal to Count() is already outside.
  if (index < 0 || index >= kRowCount)
    KyrOrxFatalError("AssertionFailed:index >= 0 && index < Count()");
  return kRows[index];
}

// Returns the first row in table order whose owner label is exactly equal. That settles the matter
// for a qualified member name, which appears once. The labels shared by a group give only the
// first of the group: "operator or service file" leads to the TopGeoSimplify row and "replay
// loader" to KyrTopBooleanTrimOrx.
const KyrVqOperatorIds::Row* KyrVqOperatorIds::FindByOwner(const char* owner) {
  // strcmp must not receive null, so a null owner is answered like an unknown one.
  if (!owner) return nullptr;
  for (const Row& row : kRows)
    if (std::strcmp(row.owner, owner) == 0) return &row;
  // Null tells the caller that no row has this label, so the result has to be tested before it is
  // used.
  return nullptr;
}

// Counts the rows whose expected text equals the argument, comparing the table's literals and not
// the strings held by the owners. "BodyDatumiser" gives 2, once for KyrBodyDatumiser and once for
// KyrTopOperatorUtilities, while "KyrTopClash" gives 1. Unicode rows are counted too, so "0" gives
// 1.
int KyrVqOperatorIds::CountText(const char* text) {
  int count = 0;
  if (text)
    for (const Row& row : kRows)
      if (std::strcmp(row.text, text) == 0) ++count;
  // Zero covers a null text as well as one that no row has. A result above 1 is normal for the
  // identifiers shared by several owners and is not a sign of a broken table.
  return count;
}

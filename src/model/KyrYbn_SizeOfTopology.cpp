/*
 * Reports how many bytes an object of each listed topology class takes in this build. The compiler
 * fills a constant table with pairs of name and size, and one method walks it from top to bottom,
 * handing each pair to `ReportClassSize`. No object of the listed classes is created, and the
 * table never changes at run time, so repeated calls report the same figures in the same order.
 * The long list of includes is needed because `sizeof` accepts only a complete type; a forward
 * declaration would not compile.
 */
#include "KyrYbn_SizeOfTopology.h"

#include <cstddef>

#include "KyrBoneChamferOrx.h"
#include "KyrBoneFilletOrx.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCellManifoldOrx.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDistanceHVertexOrx.h"
#include "KyrHEdgeOrx.h"
#include "KyrIntersectionHVertexOrx.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrJointChamferOrx.h"
#include "KyrJointFilletOrx.h"
#include "KyrRatioHVertexOrx.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqCell.h"
#include "KyrVqDomCellBrdrIter.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeBnddIter.h"
#include "KyrVqEdgeBrdrIter.h"
#include "KyrVqFace.h"
#include "KyrVqFaceBnddIter.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"
#include "KyrVqLoopBrdrIter.h"
#include "KyrVqLump.h"
#include "KyrVqLumpBrdrIter.h"
#include "KyrVqScanAdjacentLink.h"
#include "KyrVqScanCellIsOnBorder.h"
#include "KyrVqScanGetAllCells.h"
#include "KyrVqScanGetNeighborCell.h"
#include "KyrVqScanNonManifold.h"
#include "KyrVqScanNoUpwardLinksDepthInactivate.h"
#include "KyrVqScanSensitiveBoundedCells.h"
#include "KyrVqScanStatistics.h"
#include "KyrVqScanner.h"
#include "KyrVqShell.h"
#include "KyrVqShellBrdrIter.h"
#include "KyrVqTopObject.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexBnddIter.h"
#include "KyrVqVertexBrdrIter.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInFaceBrdrIter.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVertexInVolumeBrdrIter.h"
#include "KyrVqVolume.h"
#include "KyrVqVolumeBnddIter.h"
#include "KyrVqWire.h"
#include "KyrVqWireBrdrIter.h"

namespace {
// One line of the report. The name is written by hand beside the size, and the compiler does not
// compare the two, so a renamed class needs its string changed as well. For example,
// `{"KyrVqWire", sizeof(KyrVqWire)}` would still compile if the string named another class, and
// the report would then show the wire's size under that name.
struct SizeRow {
  // Points to a string literal, which lives as long as the program, so the row owns nothing and
  // needs no release.
  const char* name;
  // Size of the object itself in bytes, with its base classes, hidden pointers and padding, but
  // without memory it merely points to, such as the contents of an array held elsewhere. It
  // follows the compiler, the target and the build options, so figures from two builds may differ.
  // `sizeof` gives at least 1 even for an empty class, so a 0 cannot be mistaken for a measured
  // size.
  std::size_t size;
};

// The classes in the order of the report; 0 for a class not written yet here.
const SizeRow kSizes[] = {
    {"KyrVqTopology", sizeof(KyrVqTopology)},
    {"KyrVqTopObject", sizeof(KyrVqTopObject)},
    {"KyrVqDomain", sizeof(KyrVqDomain)},
    {"KyrVqCell", sizeof(KyrVqCell)},
    {"KyrVqBody", sizeof(KyrVqBody)},
    {"KyrVqVolume", sizeof(KyrVqVolume)},
    {"KyrSubdVolume", sizeof(KyrSubdVolume)},
    {"KyrVqFace", sizeof(KyrVqFace)},
    {"KyrSubdFaceSurface", sizeof(KyrSubdFaceSurface)},
    {"KyrVqEdge", sizeof(KyrVqEdge)},
    {"KyrVqVertex", sizeof(KyrVqVertex)},
    {"KyrVqLump", sizeof(KyrVqLump)},
    {"KyrVqShell", sizeof(KyrVqShell)},
    {"KyrVqLoop", sizeof(KyrVqLoop)},
    {"KyrVqWire", sizeof(KyrVqWire)},
    {"KyrVqVertexInFace", sizeof(KyrVqVertexInFace)},
    {"KyrVqVertexInVolume", sizeof(KyrVqVertexInVolume)},
    {"KyrCellManifoldOrx", sizeof(KyrCellManifoldOrx)},
    {"KyrDatumManifoldOrx", sizeof(KyrDatumManifoldOrx)},
    {"KyrBoneFilletOrx", sizeof(KyrBoneFilletOrx)},
    {"KyrBoneChamferOrx", sizeof(KyrBoneChamferOrx)},
    {"KyrJointFilletOrx", sizeof(KyrJointFilletOrx)},
    {"KyrJointChamferOrx", sizeof(KyrJointChamferOrx)},
    {"KyrSubdivisionManifold", 0},        // platform interface, not made here
    {"KyrPlaneManifold", 0},              // platform interface, not made here
    {"KyrCylinderManifold", 0},           // platform interface, not made here
    {"KyrSphereManifold", 0},             // platform interface, not made here
    {"KyrConeManifold", 0},               // platform interface, not made here
    {"KyrTorusManifold", 0},              // platform interface, not made here
    {"KyrContextualManifoldGroup", 0},    // platform interface, not made here
    {"KyrHierarchicalManifoldGroup", 0},  // platform interface, not made here
    {"KyrHEdgeOrx", sizeof(KyrHEdgeOrx)},
    {"KyrIntersectionHVertexOrx", sizeof(KyrIntersectionHVertexOrx)},
    {"KyrRatioHVertexOrx", sizeof(KyrRatioHVertexOrx)},
    {"KyrDistanceHVertexOrx", sizeof(KyrDistanceHVertexOrx)},
    {"KyrCellManifoldGroup", 0},  // platform interface, not made here
    {"KyrDraftManifoldOrx", sizeof(KyrDraftManifoldOrx)},
    {"KyrButtonManifoldOrx", sizeof(KyrButtonManifoldOrx)},
    {"KyrSubdOccurence", sizeof(KyrSubdOccurence)},
    {"KyrSubdVertex", sizeof(KyrSubdVertex)},
    {"KyrSubdBoundingVertex", sizeof(KyrSubdBoundingVertex)},
    {"KyrSubdUpperDimContainer", sizeof(KyrSubdUpperDimContainer)},
    {"KyrSubdEdge", sizeof(KyrSubdEdge)},
    {"KyrSubdFace", sizeof(KyrSubdFace)},
    {"KyrSubdBoundingEdge", sizeof(KyrSubdBoundingEdge)},
    {"KyrSubdBoundingFace", sizeof(KyrSubdBoundingFace)},
    {"KyrSubdEdgeCurve", sizeof(KyrSubdEdgeCurve)},
    {"KyrSubdBar", 0},
    {"KyrSubdBoundingBoxS", 0},
    {"KyrSubdBoundingBoxUV", sizeof(KyrSubdBoundingBoxUV)},
    {"KyrSubdBoundingBoxXYZ", sizeof(KyrSubdBoundingBoxXYZ)},
    {"KyrSubdIntersectionVertex", sizeof(KyrSubdIntersectionVertex)},
    {"KyrSubdIntersectionEdge", 0},
    {"KyrSubdIntersectionSkin", 0},
    {"KyrSubdMultiVolume", sizeof(KyrSubdMultiVolume)},
    {"KyrSubdConfusionLimitVertex", sizeof(KyrSubdConfusionLimitVertex)},
    {"KyrSubdConfusionLimitEdge", sizeof(KyrSubdConfusionLimitEdge)},
    {"KyrSubdConfusedLoop", sizeof(KyrSubdConfusedLoop)},
    {"KyrSubdConfusedFace", sizeof(KyrSubdConfusedFace)},
    {"KyrSubdConfusedEdge", sizeof(KyrSubdConfusedEdge)},
    {"KyrSubdComponentShell", 0},
    {"KyrSubdCompositeShell", 0},
    {"KyrSubdCompositeVolume", 0},
    {"KyrSubdVirtualEdge", 0},
    {"KyrSubdTwinEdgeData", 0},
    {"KyrSubdTwinVertexData", 0},
    {"KyrSubdAdjacentLink", 0},
    {"KyrSubdVertexInFace", sizeof(KyrSubdVertexInFace)},
    {"KyrVqDomCellBrdrIter", sizeof(KyrVqDomCellBrdrIter)},
    {"KyrVqDomainBrdrIter", sizeof(KyrVqDomainBrdrIter)},
    {"KyrVqEdgeBnddIter", sizeof(KyrVqEdgeBnddIter)},
    {"KyrVqFaceBnddIter", sizeof(KyrVqFaceBnddIter)},
    {"KyrVqLoopBrdrIter", sizeof(KyrVqLoopBrdrIter)},
    {"KyrVqEdgeDomainBrdrIter", 0},
    {"KyrVqLumpBrdrIter", sizeof(KyrVqLumpBrdrIter)},
    {"KyrVqShellBrdrIter", sizeof(KyrVqShellBrdrIter)},
    {"KyrVqVertexInFaceBrdrIter", sizeof(KyrVqVertexInFaceBrdrIter)},
    {"KyrVqVertexInVolumeBrdrIter", sizeof(KyrVqVertexInVolumeBrdrIter)},
    {"KyrVqVertexBnddIter", sizeof(KyrVqVertexBnddIter)},
    {"KyrVqVertexIter", 0},
    {"KyrVqVolumeBnddIter", sizeof(KyrVqVolumeBnddIter)},
    {"KyrVqWireBrdrIter", sizeof(KyrVqWireBrdrIter)},
    {"KyrVqEdgeBrdrIter", sizeof(KyrVqEdgeBrdrIter)},
    {"KyrVqVertexBrdrIter", sizeof(KyrVqVertexBrdrIter)},
    {"KyrVqLinkType", sizeof(KyrVqLinkType)},
    {"KyrVqScanner", sizeof(KyrVqScanner)},
    {"KyrVqScanCellIsOnBorder", sizeof(KyrVqScanCellIsOnBorder)},
    {"KyrVqScanSensitiveBoundedCells", sizeof(KyrVqScanSensitiveBoundedCells)},
    {"KyrVqScanGetNeighborCell", sizeof(KyrVqScanGetNeighborCell)},
    {"KyrVqScanAdjacentLink", sizeof(KyrVqScanAdjacentLink)},
    {"KyrVqScanNoUpwardLinksDepthInactivate", sizeof(KyrVqScanNoUpwardLinksDepthInactivate)},
    {"KyrVqScanKeepUpwardLinks", 0},
    {"KyrVqScanGetBnddFacesOnShell", 0},
    {"KyrVqScanEdgeNeighbours", 0},
    {"KyrVqScanNonManifold", sizeof(KyrVqScanNonManifold)},
    {"KyrVqScanGetAllCells", sizeof(KyrVqScanGetAllCells)},
    {"KyrVqScanStatistics", sizeof(KyrVqScanStatistics)},
    {"KyrVqConnectedCells", sizeof(KyrVqConnectedCells)},
};
// Divides the bytes of the whole array by the bytes of one row, which gives the number of rows
// whatever the padding: with 8-byte pointers and sizes a row takes 16 bytes, and 1568 / 16 = 98.
// Adding or dropping a row stops the build until the number here is changed too, so the length of
// the report cannot change unnoticed. Only the count is checked; the order of the rows and the
// match of name and size are left to whoever edits the table.
static_assert(sizeof(kSizes) / sizeof(kSizes[0]) == 98, "the classes of the size report");
}  // namespace

// Rows with size 0 are reported like the others, so the report keeps its 98 entries and each class
// keeps its position, from `KyrVqTopology` first to `KyrVqConnectedCells` last. A reader of the
// report must take 0 as "no size given".
void KyrYbn_SizeOfTopology::GetSizes() {
  // The cast makes the narrowing from `std::size_t` to `int` explicit; it loses nothing as long as
  // a class stays below the largest `int`, about two thousand million bytes where `int` has 32
  // bits.
  for (const SizeRow& row : kSizes) ReportClassSize(row.name, static_cast<int>(row.size));
}

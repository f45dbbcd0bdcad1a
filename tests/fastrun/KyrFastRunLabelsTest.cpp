// The labels and names the fast-run traces print: model cells and topologies by kind and tag,
// other modeler objects, lists of geometries, and the engine's operations and positions.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrSubdOperation.h"
#include "KyrSubdTypes.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopologyLabelString.h"

namespace {

// Pins the exact text of the fast-run trace labels by comparing each one, converted here to a
// std::string, with a literal or with a prefix joined to a live tag. One test walks a table of
// integer codes through the operation and position names. The other builds a closed cube and
// labels its face, shell and surface, then a list. Null input is covered for the cell, object and
// list labels.
std::string Text(const KyrUnicodeString& text) { return text.CastToCharPtr(); }

TEST(KyrFastRunLabelsTest, OperationAndPositionNames) {
  struct Row {
    int code;
    const char* operation;
    const char* position;
  };
  const Row rows[] = {
      {-1, "KyrSubdOperationUnset", "KyrSubdPositionOut"},
      {0, "KyrSubdOperationIntersection", "???"},
      {1, "KyrSubdOperationUnion", "KyrSubdPositionIn"},
      {2, "KyrSubdOperationDifference", "KyrSubdPositionUnknown"},
      {3, "KyrSubdOperationDelta", "KyrSubdPositionBoundary"},
      {9, "KyrSubdOperationCheckAutoIntersection", "KyrSubdPositionRemove"},
      {10, "KyrSubdOperationIntersectWireShell", "KyrSubdPositionKeepBoundary"},
      {14, "KyrSubdOperationRelimitByVolume", "???"},
      {15, "???", "???"},
      {-2, "???", "???"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Text(KyrSubdOperationName(static_cast<KyrSubdOperation>(row.code))), row.operation)
        << row.code;
    EXPECT_EQ(Text(KyrSubdPositionName(static_cast<KyrSubdPosition>(row.code))), row.position)
        << row.code;
  }
}

TEST(KyrFastRunLabelsTest, LabelsOfCellsTopologiesAndGeometries) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* face = cube.faces[0];
  const std::string tag = std::to_string(face->GetTag());
  KyrOrxOutput out;
  KyrVqCellLabelDump(face, out);
  KyrVqCellLabelDump(nullptr, out);
  // Both dumps append to the same output with no separator, so a face with tag 12 would give
  // "F_12NULL".
  EXPECT_EQ(out.GetText(), "F_" + tag + "NULL");
  EXPECT_EQ(Text(KyrGeometryLabelString(face)), "F_" + tag);
  EXPECT_EQ(Text(KyrObjectLabelString(cube.shells[0])),
            "Sh_" + std::to_string(cube.shells[0]->GetTag()));
  KyrGeometry* surface = face->GetGeometry();
  ASSERT_NE(surface, nullptr);
  const std::string surfaceLabel = "UnsupportedGeom_" + std::to_string(surface->GetTag());
  EXPECT_EQ(Text(KyrGeometryLabelString(surface)), surfaceLabel);
  EXPECT_EQ(Text(KyrObjectLabelString(surface)), surfaceLabel);
  EXPECT_EQ(Text(KyrObjectLabelString(nullptr)), "NULL");
  KyrListPtrKyrGeometry list;
  EXPECT_EQ(Text(KyrGeometryListLabelString(list)), "[ ]");
  list.Append(surface);
  list.Append(nullptr);
  list.Append(surface);
  // The null entry is skipped rather than printed as "NULL", and the repeated surface is printed
  // twice.
  EXPECT_EQ(Text(KyrGeometryListLabelString(list)),
            "[ " + surfaceLabel + " " + surfaceLabel + " ]");
}

}  // namespace

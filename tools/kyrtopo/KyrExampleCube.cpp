// The "cube" example of kyrtopo: a closed unit cube made through a body's creation members, as an
// operator would make it (lump, volume, outer shell, six faces on planes with loops of p-lines,
// twelve edges on lines, eight vertices on macro points; the library's box builder), then a few
// of the body's answers.

#include "KyrExampleCube.h"

#include <cstdio>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrSubdArrayVqShellP.h"

KyrVqBody* BuildCube(KyrGeoFactory& factory) {
  return BuildBox(factory, KyrMathPoint(0, 0, 0), 1);
}

KyrVqBody* BuildBox(KyrGeoFactory& factory, const KyrMathPoint& o, double side) {
  KyrBody* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;

  KyrBoxesBuilder build(factory, body);
  build.Block(o, KyrMathVector(side, 0, 0), KyrMathVector(0, side, 0), KyrMathVector(0, 0, side));
  return body;
}

// Prints the body's cells by dimension, its shells and, for each face, its tag, area and number
// of neighbours.
void PrintBody(KyrVqBody* body) {
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  std::printf("body #%d: %d domain(s)\n", body->GetTag(), body->GetNbDomains());
  const char* kDimensions[] = {"vertices", "edges", "faces", "volumes"};
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, d);
    std::printf("  %-8s %d\n", kDimensions[d], cells.Size());
  }
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    std::printf("shell #%d: %d face(s), closed: %s\n", shell->GetTag(), shell->GetNbCellUses(),
                shell->IsClosed() ? "yes" : "no");
  }
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    KyrListPtrKyrCell neighbours;
    face->CellNeighbours(bodyItf, neighbours);
    std::printf("face #%d: area %g, %d neighbour(s)\n", face->GetTag(), face->CalcArea(),
                neighbours.Size());
  }
}

int RunCube() {
  KyrGeoFactory factory;
  KyrVqBody* body = BuildCube(factory);
  if (!body) {
    std::fprintf(stderr, "kyrtopo: the body could not be made\n");
    return 1;
  }
  PrintBody(body);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  KyrVqFace* bottom = KyrOrxTopologyImpl::GetImplementVqFace(faces[1]);
  KyrListPtrKyrCell common;
  bottom->GetCommonBorderCells(faces[3], 1, common, 1);
  std::printf("common edges of faces #%d and #%d: %d\n", bottom->GetTag(),
              KyrOrxTopologyImpl::GetImplementVqFace(faces[3])->GetTag(), common.Size());
  bottom->GetCommonBorderCells(faces[2], 1, common, 1);
  std::printf("common edges of faces #%d and #%d: %d\n", bottom->GetTag(),
              KyrOrxTopologyImpl::GetImplementVqFace(faces[2])->GetTag(), common.Size());
  return 0;
}

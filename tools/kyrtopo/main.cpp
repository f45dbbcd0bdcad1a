// kyrtopo: the library's command-line tool. It runs a built-in example and prints what it found.
//
//   kyrtopo            runs the default example
//   kyrtopo --list     lists the examples
//   kyrtopo NAME       runs the example NAME
//   kyrtopo save FILE [LEVEL]   writes the cube to FILE at stream level LEVEL (default: the
//                               level this build saves at) and prints what it wrote
//   kyrtopo load FILE           reads FILE and prints every body it holds
//   kyrtopo faces [N ...]       makes a body of the cube's faces N (1 to 6, all by default)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExampleConstruction.h"
#include "KyrExampleCube.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrIOrxObject.h"
#include "KyrMetaClass.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"

namespace {

using Creation = KyrBaseUnknown* (*)(KyrOrxContainer*);

struct KindName {
  unsigned code;
  const char* name;
};

// The kinds a topology can be of, most general last.
constexpr KindName kKinds[] = {
    {KyrOrxTopologyImpl::kCellCode, "cell"},
    {KyrOrxTopologyImpl::kEdgeDomainCode, "edge-domain"},
    {KyrOrxTopologyImpl::kDomainCode, "domain"},
    {KyrOrxTopologyImpl::kTopObjectCode, "top-object"},
    {KyrOrxTopologyImpl::kTopologyCode, "topology"},
};

KyrVqTopology* Make(KyrGeoFactory& factory, Creation creation) {
  auto* itf = dynamic_cast<KyrTopology*>(creation(&factory));
  return itf ? KyrOrxTopologyImpl::GetImplementVqTopology(itf) : nullptr;
}

void PrintTopology(const KyrVqTopology* t) {
  std::printf("  #%-3d %-20s code 0x%07X  dimension %d  high dimension %d  kinds:", t->GetTag(),
              t->IsA(), t->GetVolatileType(), t->GetDimension(), t->GetHighDimension());
  for (const KindName& k : kKinds)
    if (t->IsATypeOf(k.code)) std::printf(" %s", k.name);
  std::printf("\n");
}

// Makes a body and one object of every other class of the model in a factory, puts them in the
// body's upward context and walks the body's upward circle.
int RunUpwardCircle() {
  KyrGeoFactory factory;
  KyrVqTopology* bodyTopology = Make(factory, &KyrVqBody::CreationOrx);
  KyrVqBody* body = bodyTopology ? bodyTopology->CastToBody() : nullptr;
  if (!body) {
    std::fprintf(stderr, "kyrtopo: no body could be made\n");
    return 1;
  }
  const Creation members[] = {&KyrVqVertex::CreationOrx,       &KyrVqEdge::CreationOrx,
                              &KyrVqFace::CreationOrx,         &KyrVqVolume::CreationOrx,
                              &KyrVqLoop::CreationOrx,         &KyrVqWire::CreationOrx,
                              &KyrVqShell::CreationOrx,        &KyrVqLump::CreationOrx,
                              &KyrVqVertexInFace::CreationOrx, &KyrVqVertexInVolume::CreationOrx};
  for (Creation creation : members) {
    KyrVqTopology* member = Make(factory, creation);
    if (!member) {
      std::fprintf(stderr, "kyrtopo: a topology could not be made\n");
      return 1;
    }
    member->SetUpwardLinksComputedForBody(body);
  }

  std::printf("factory: %d objects\n", factory.Size());
  std::printf("body #%d: %d topologies in its upward circle\n", body->GetTag(),
              body->GetNbCircleMembers());
  PrintTopology(body);
  for (KyrVqTopology* t = body->GetNextUpward(); t && t != body; t = t->GetNextUpward())
    PrintTopology(t);
  std::printf("meta classes:");
  for (const KyrMetaClass* m : KyrMetaClassCreationOrder()) std::printf(" %s", m->ClassName());
  std::printf("\n");
  return 0;
}

// Makes a vertex on a macro point at `position`.
KyrVqVertex* MakeVertex(KyrGeoFactory& factory, const KyrMathPoint& position) {
  KyrVqTopology* t = Make(factory, &KyrVqVertex::CreationOrx);
  KyrVqVertex* vertex = t ? t->CastToVertex() : nullptr;
  KyrMacroPoint* point = factory.CreateMacroPoint();
  if (!vertex || !point || !point->AddPoint(factory.CreateCartesianPoint(position))) return nullptr;
  vertex->SetPoint(point, 1);
  return vertex;
}

// Makes an edge on a straight edge curve between two vertices on macro points, then walks down
// from the edge and prints the cells it finds with their positions.
int RunEdge() {
  KyrGeoFactory factory;
  const KyrMathPoint a(0, 0, 0), b(10, 0, 0);
  KyrVqVertex* start = MakeVertex(factory, a);
  KyrVqVertex* end = MakeVertex(factory, b);
  KyrLine* line = factory.CreateLine(a, b);
  KyrEdgeCurve* curve = line ? factory.CreateEdgeCurve(line) : nullptr;
  KyrVqTopology* t = Make(factory, &KyrVqEdge::CreationOrx);
  KyrVqEdge* edge = t ? t->CastToEdge() : nullptr;
  if (!start || !end || !curve || !edge) {
    std::fprintf(stderr, "kyrtopo: the edge could not be made\n");
    return 1;
  }
  edge->SetCurve(curve, 1);
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(end, 1);
  edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), curve),
                                     factory.CreatePointOnEdgeCurve(line, KyrCrvParam(1.0), curve));

  std::printf("factory: %d objects\n", factory.Size());
  PrintTopology(edge);
  KyrListPtrKyrCell cells;
  edge->GetAllCells(cells, -1);
  std::printf("cells below the edge: %d\n", cells.Size());
  for (KyrCell* cell : cells) {
    KyrVqTopology* below = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
    if (!below) continue;
    PrintTopology(below);
    if (KyrVqVertex* vertex = below->CastToVertex(); vertex && vertex->GetPoint()) {
      KyrMathPoint p = vertex->GetPoint()->GetMathPoint();
      std::printf("       at (%g, %g, %g)\n", p.GetX(), p.GetY(), p.GetZ());
    }
  }
  return 0;
}

// Writes the cube to `path` at stream `level`.
int SaveCube(const char* path, int level) {
  KyrGeoFactory factory;
  KyrVqBody* body = BuildCube(factory);
  if (!body) {
    std::fprintf(stderr, "kyrtopo: the body could not be made\n");
    return 1;
  }
  KyrOrxStream out;
  out.BeginWrite(level, 0);
  out.WriteObjects({body});
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrOrxStream::SaveFile(path, bytes);
  std::printf("kyrtopo: wrote the cube (%d objects) to %s: %zu bytes at level %d\n",
              factory.Size(), path, bytes.size(), level);
  return 0;
}

// Reads `path` into a new factory and prints the bodies among the objects written at its top.
int LoadFile(const char* path) {
  const std::vector<uint8_t> bytes = KyrOrxStream::LoadFile(path);
  KyrGeoFactory factory;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(factory);
  std::printf("kyrtopo: read %s: level %d, %d objects, %zu at the top\n", path, in.GetLevel(),
              factory.Size(), roots.size());
  int bodies = 0;
  for (KyrOrxObject* root : roots) {
    KyrVqTopology* topology = root ? root->CastToKyrVqTopology() : nullptr;
    KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
    if (!body) continue;
    ++bodies;
    PrintBody(body);
  }
  if (bodies == 0) std::printf("no body\n");
  return 0;
}

// The stream level given on the command line: a whole number from 1 to the level of this build.
bool ParseLevel(const char* text, int& level) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > KyrOrxStreamVersionOfKyrPartSaved())
    return false;
  level = static_cast<int>(value);
  return true;
}

// The faces command: kyrtopo faces [N ...], N the numbers of the cube's faces to make a body of.
int RunFacesCommand(int argc, char** argv) {
  std::vector<int> faces;
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long value = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || value < 1 || value > 6) {
      std::fprintf(stderr, "kyrtopo: \"%s\" is not a face of the cube (1 to 6)\n", argv[i]);
      return 1;
    }
    faces.push_back(static_cast<int>(value));
  }
  try {
    return RunFaces(faces);
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s\n", error.GetText().c_str());
    return 2;
  }
}

// The file commands: save and load.
int RunFileCommand(int argc, char** argv) {
  const bool save = std::strcmp(argv[1], "save") == 0;
  if (argc < 3 || argc > (save ? 4 : 3)) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo save FILE [LEVEL] | kyrtopo load FILE\n");
    return 1;
  }
  int level = KyrOrxStreamVersionOfKyrPartSaved();
  if (save && argc == 4 && !ParseLevel(argv[3], level)) {
    std::fprintf(stderr, "kyrtopo: \"%s\" is not a stream level (1 to %d)\n", argv[3],
                 KyrOrxStreamVersionOfKyrPartSaved());
    return 1;
  }
  try {
    return save ? SaveCube(argv[2], level) : LoadFile(argv[2]);
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s\n", error.GetText().c_str());
    return 2;
  }
}

struct Example {
  const char* name;
  const char* what;
  int (*run)();
};

constexpr Example kExamples[] = {
    {"cube", "a closed unit cube: its cells, its shell, areas, neighbours and common edges",
     &RunCube},
    {"upward-circle", "a body with one topology of each class in its upward circle",
     &RunUpwardCircle},
    {"edge", "an edge on a line between two vertices, walked down to its vertices", &RunEdge},
    {"merge", "two cubes merged into one body, then a cube merged with itself", &RunMerge},
};

}  // namespace

int main(int argc, char** argv) {
  const char* name = argc > 1 ? argv[1] : kExamples[0].name;
  if (std::strcmp(name, "--list") == 0 || std::strcmp(name, "--help") == 0) {
    for (const Example& e : kExamples) std::printf("%-16s %s\n", e.name, e.what);
    return 0;
  }
  if (std::strcmp(name, "save") == 0 || std::strcmp(name, "load") == 0)
    return RunFileCommand(argc, argv);
  if (std::strcmp(name, "faces") == 0) return RunFacesCommand(argc, argv);
  for (const Example& e : kExamples) {
    if (std::strcmp(name, e.name) != 0) continue;
    std::printf("kyrtopo: example \"%s\": %s\n", e.name, e.what);
    try {
      return e.run();
    } catch (const KyrError& error) {
      std::fprintf(stderr, "kyrtopo: %s\n", error.GetText().c_str());
      return 2;
    }
  }
  std::fprintf(stderr, "kyrtopo: no example named \"%s\" (see kyrtopo --list)\n", name);
  return 1;
}

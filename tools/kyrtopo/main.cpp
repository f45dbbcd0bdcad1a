// kyrtopo: the library's command-line tool. It runs a built-in example and prints what it found.
// Every command names on the error output the members not built yet that it met, if any.
//
//   kyrtopo            runs the default example
//   kyrtopo --list     lists the examples
//   kyrtopo NAME       runs the example NAME
//   kyrtopo save FILE [LEVEL]   writes the cube to FILE at stream level LEVEL (default: the
//                               level this build saves at) and prints what it wrote
//   kyrtopo load FILE           reads FILE and prints every body it holds; a read that met
//                               null reports or dropped links says how many and exits with 3
//   kyrtopo faces [--record FILE] [N ...]
//                               makes a body of the cube's faces N (1 to 6, all by default);
//                               with --record, the run of the create-domains tool is recorded
//   kyrtopo duplicate [--record FILE]
//                               copies the cube with the smart body duplicator; with
//                               --record, its run is recorded
//   kyrtopo create-body [--record FILE]
//                               makes a body of the cube's lump with the create-body
//                               operator; with --record, its run is recorded
//   kyrtopo domain-journal [--record FILE]
//                               computes the journal of domains of two cubes merged into a
//                               third; with --record, the run of the domain journal operator
//                               is recorded
//   kyrtopo group-cells [--record FILE]
//                               groups three faces of the cube with the group-cells service;
//                               with --record, the question is recorded
//   kyrtopo vertex-bounded-cells [--record FILE]
//                               the groups of cells around a corner of the cube with the
//                               vertex-bounded-cells service; with --record, the question is
//                               recorded
//   kyrtopo common-edges [--record FILE]
//                               the edges common to three faces of the cube, one list each,
//                               with the common-edges service; with --record, the question is
//                               recorded
//   kyrtopo replay FILE [MODE]  plays back the operator recorded in FILE with the steps of MODE
//                               (a number, by default the run, the checks, the dumps and the
//                               validation); the exit status is the number of anomalies (at
//                               most 255), null reports and dropped links of the read among them
//   kyrtopo compare A B         compares the first bodies of two saved files and prints the
//                               verdict (exit status 0 when they are the same); a read that met
//                               null reports or dropped links says how many and exits with 3
//   kyrtopo list-operators      lists the operators whose records can be replayed, with
//                               whether a loader is registered for each, then the operators
//                               that have a loader but no place in the stream factory's list
//   kyrtopo make box X0 Y0 Z0 X1 Y1 Z1 -o FILE
//   kyrtopo make cylinder CX CY CZ R H -o FILE
//   kyrtopo make cone CX CY CZ R0 R1 H -o FILE
//   kyrtopo make sphere CX CY CZ R -o FILE
//   kyrtopo make torus CX CY CZ R r -o FILE
//                               writes a box, a closed cylinder, cone or truncated cone, a
//                               ball or a ring (axes along z) to FILE
//   kyrtopo boolean union|inter|diff A B -o FILE
//                               the boolean of the first bodies of A and B, written to FILE
//   kyrtopo check FILE          runs the library's checkers on the bodies of FILE
//   kyrtopo info FILE           the cells, lumps, shells, volume, area and box of each body
//   kyrtopo draw FILE -o OUT.svg
//                               draws the bodies of FILE into an SVG picture
//   (the exit statuses of these: KyrFileCommands.h and kyrtopo --help)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopologyOutcome.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExampleBoolean.h"
#include "KyrExampleConstruction.h"
#include "KyrExampleCube.h"
#include "KyrExampleCurved.h"
#include "KyrFileCommands.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqDebugReplay.h"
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

// The exit status of a read that met null reports or dropped links.
constexpr int kIncompleteRead = 3;

// What a read lost without failing: the null reports made and the links its readers dropped.
struct ReadLosses {
  long nullReports = 0;
  int droppedLinks = 0;
  int Total() const { return static_cast<int>(nullReports) + droppedLinks; }
};

// Tells on the error output what a read of `path` lost; answers whether it lost anything.
bool TellLosses(const char* path, const ReadLosses& losses) {
  if (losses.Total() == 0) return false;
  std::fprintf(stderr, "kyrtopo: %s: the read met %ld null report(s) and %d dropped link(s)\n",
               path, losses.nullReports, losses.droppedLinks);
  return true;
}

// Reads `path` into a new factory and prints the bodies among the objects written at its top.
// A read that met null reports or dropped links is not a good read: it is told, and the exit
// status is kIncompleteRead.
int LoadFile(const char* path) {
  const std::vector<uint8_t> bytes = KyrOrxStream::LoadFile(path);
  KyrGeoFactory factory;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const long nullsBefore = KyrOrxnullHooks::Count();
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(factory);
  ReadLosses losses;
  losses.nullReports = KyrOrxnullHooks::Count() - nullsBefore;
  losses.droppedLinks = in.GetImpl()->GetDroppedLinkCount();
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
  return TellLosses(path, losses) ? kIncompleteRead : 0;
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

// The faces command: kyrtopo faces [--record FILE] [N ...], N the numbers of the cube's faces
// to make a body of.
int RunFacesCommand(int argc, char** argv) {
  std::vector<int> faces;
  const char* record = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--record") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kyrtopo: --record needs a file\n");
        return 1;
      }
      record = argv[++i];
      continue;
    }
    char* end = nullptr;
    const long value = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || value < 1 || value > 6) {
      std::fprintf(stderr, "kyrtopo: \"%s\" is not a face of the cube (1 to 6)\n", argv[i]);
      return 1;
    }
    faces.push_back(static_cast<int>(value));
  }
  try {
    return RunFaces(faces, record);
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

// The steps of a replay when the command line names none: the input check, the run, the dump
// of the result, the output check, the dump of the reference and the validation.
constexpr unsigned kDefaultReplayMode =
    KyrVqDebugReplay::kModeCheckInput | KyrVqDebugReplay::kModeRun |
    KyrVqDebugReplay::kModeDumpResult | KyrVqDebugReplay::kModeCheckOutput |
    KyrVqDebugReplay::kModeDumpReference | KyrVqDebugReplay::kModeValidate;

// The largest exit status a process can report: more anomalies are reported as this many.
constexpr int kMaxExitStatus = 255;

// Reads the record of `path` into `replay`. A file that cannot be read or a damaged record
// (a stream error) leaves the replay without operator, with a message naming the fault; the
// driver then counts the missing operator. A record whose operator was made but whose rest
// could not be read keeps the operator and answers 1, the anomaly of the unread part. A read
// that met null reports or dropped links answers their number, each an anomaly.
int ReadRecord(const char* path, KyrExtOrxReplay& replay) {
  try {
    const std::vector<uint8_t> bytes = KyrOrxStream::LoadFile(path);
    KyrOrxStream in;
    in.BeginRead(bytes);
    const long nullsBefore = KyrOrxnullHooks::Count();
    const long status = replay.ReadOperator(in);
    ReadLosses losses;
    losses.nullReports = KyrOrxnullHooks::Count() - nullsBefore;
    losses.droppedLinks = in.GetImpl()->GetDroppedLinkCount();
    TellLosses(path, losses);
    if (!KyrExtOrxReplay::Failed(status)) return losses.Total();
    std::fprintf(stderr, "kyrtopo: %s: the record of %s cannot be loaded\n", path,
                 replay.GetOperatorString() ? replay.GetOperatorString() : "an operator");
  } catch (const KyrInputError& error) {
    std::fprintf(stderr, "kyrtopo: %s: damaged record: %s\n", path, error.GetText().c_str());
    replay.Close();
    return 0;
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s: the record cannot be read: %s\n", path,
                 error.GetText().c_str());
  }
  return replay.GetOperator() ? 1 : 0;
}

// One of the recordable commands: kyrtopo NAME [--record FILE], run by `run`.
int RunRecordableCommand(int argc, char** argv, int (*run)(const char*)) {
  const char* record = nullptr;
  if (argc == 4 && std::strcmp(argv[2], "--record") == 0) {
    record = argv[3];
  } else if (argc != 2) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo %s [--record FILE]\n", argv[1]);
    return 1;
  }
  try {
    return run(record);
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s\n", error.GetText().c_str());
    return 2;
  }
}

// The replay command: kyrtopo replay FILE [MODE]. Answers the number of anomalies, at most 255.
int RunReplayCommand(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo replay FILE [MODE]\n");
    return 1;
  }
  unsigned mode = kDefaultReplayMode;
  if (argc == 4) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(argv[3], &end, 0);
    if (end == argv[3] || *end != '\0' || value > 0xFFFFFFFFul) {
      std::fprintf(stderr, "kyrtopo: \"%s\" is not a replay mode\n", argv[3]);
      return 1;
    }
    mode = static_cast<unsigned>(value);
  }
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* factory = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  if (!replay || !factory) {
    std::fprintf(stderr, "kyrtopo: no stream factory of operators is registered\n");
    if (replay) replay->Release();
    return 1;
  }
  long result = 0;
  int anomalies = ReadRecord(argv[2], *replay);
  try {
    anomalies += KyrVqDebugReplay::ReplayFull(KyrOrxOutput::GetOut(), factory, result, mode);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kyrtopo: the replay stopped: %s\n", error.what());
    ++anomalies;
  }
  KyrOrxOutput::GetOut().Flush();
  std::printf("kyrtopo: replay of %s: %d anomal%s\n", argv[2], anomalies,
              anomalies == 1 ? "y" : "ies");
  factory->Release();
  replay->Close();
  replay->Release();
  return anomalies < 0 ? 1 : (anomalies > kMaxExitStatus ? kMaxExitStatus : anomalies);
}

// The first body written at the top of the file `path`, read into `factory`; null when none.
// `losses` receives what the read lost without failing.
KyrBody* FirstBodyOf(const char* path, KyrGeoFactory& factory, ReadLosses& losses) {
  const std::vector<uint8_t> bytes = KyrOrxStream::LoadFile(path);
  KyrOrxStream in;
  in.BeginRead(bytes);
  const long nullsBefore = KyrOrxnullHooks::Count();
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(factory);
  losses.nullReports = KyrOrxnullHooks::Count() - nullsBefore;
  losses.droppedLinks = in.GetImpl()->GetDroppedLinkCount();
  for (KyrOrxObject* root : roots) {
    KyrVqTopology* topology = root ? root->CastToKyrVqTopology() : nullptr;
    KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
    if (body) return static_cast<KyrBody*>(body->GetInterface());
  }
  return nullptr;
}

// The compare command: kyrtopo compare A B. Exit status 0 when the bodies are the same, 1 when
// they are not or cannot be compared, 2 for a file that cannot be read, kIncompleteRead for a
// file whose read met null reports or dropped links (a body with parts lost is not compared).
int RunCompareCommand(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo compare A B\n");
    return 1;
  }
  KyrGeoFactory factory;
  KyrBody* first = nullptr;
  KyrBody* second = nullptr;
  ReadLosses firstLosses;
  ReadLosses secondLosses;
  try {
    first = FirstBodyOf(argv[2], factory, firstLosses);
    second = FirstBodyOf(argv[3], factory, secondLosses);
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s\n", error.GetText().c_str());
    return 2;
  }
  const bool firstLost = TellLosses(argv[2], firstLosses);
  if (TellLosses(argv[3], secondLosses) || firstLost) return kIncompleteRead;
  if (!first || !second) {
    std::fprintf(stderr, "kyrtopo: %s holds no body\n", first ? argv[3] : argv[2]);
    return 1;
  }
  auto* configuration = new KyrSoftwareConfiguration();
  KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory, configuration);
  configuration->Release();
  if (!context) {
    std::fprintf(stderr, "kyrtopo: no comparison context\n");
    return 1;
  }
  KyrCompareTopologyOutcome outcome = Outcome_Error;
  try {
    outcome = context->Compare(first, second);
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s\n", error.GetText().c_str());
  }
  context->Release();
  std::printf("kyrtopo: %s and %s: %s\n", argv[2], argv[3], KyrCompareTopologyOutcomeText(outcome));
  return outcome == Outcome_Same ? 0 : 1;
}

// The list-operators command: the identifiers the stream factory answers, each with the
// library of its loader and whether that loader is registered, then the operators that have a
// registered loader but are not in the stream factory's list.
int RunListOperators() {
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  if (!replay) return 1;
  KyrListValKyrString identifiers;
  if (KyrExtOrxReplay::Failed(replay->GetAvailableOperators(identifiers))) {
    std::fprintf(stderr, "kyrtopo: no stream factory of operators is registered\n");
    replay->Release();
    return 1;
  }
  for (int i = 1; i <= identifiers.Size(); ++i) {
    const char* identifier = identifiers[i].CastToCharPtr();
    char* library = nullptr;
    const long status = replay->GetSharedlibOfOperator(identifier, &library);
    const bool known = !KyrExtOrxReplay::Failed(status) && library;
    const bool loader = known && KyrOrxReplayLoaders::Find(library, identifier) != nullptr;
    std::printf("%-32s %-30s %s\n", identifier, known ? library : "-",
                loader ? "loader" : "no loader");
    delete[] library;
  }
  // Loaders registered for operators that the stream factory does not list.
  for (const auto& [library, identifier] : KyrOrxReplayLoaders::Registered()) {
    bool listed = false;
    for (int i = 1; i <= identifiers.Size() && !listed; ++i)
      listed = identifier == identifiers[i].CastToCharPtr();
    if (!listed) std::printf("%-32s %-30s %s\n", identifier.c_str(), library.c_str(), "loader");
  }
  replay->Release();
  return 0;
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
    {"boolean", "the union, intersection and both differences of two overlapping boxes",
     &RunBoolean},
    {"box-cylinder", "the four booleans of a box with a cylinder through its top and bottom",
     &RunBoxCylinder},
    {"box-sphere", "the four booleans of a box with a ball its top halves", &RunBoxSphere},
    {"box-cone", "the four booleans of a box with a cone whose apex goes through its top",
     &RunBoxCone},
};

// The commands that run one example, recorded on demand (kyrtopo NAME [--record FILE]).
struct RecordableCommand {
  const char* name;
  int (*run)(const char*);
};
constexpr RecordableCommand kRecordableCommands[] = {
    {"duplicate", &RunDuplicate},
    {"create-body", &RunCreateBody},
    {"smartify", &RunSmartify},
    {"domain-journal", &RunDomainJournal},
    {"group-cells", &RunGroupCells},
    {"vertex-bounded-cells", &RunVertexBoundedCells},
    {"common-edges", &RunCommonEdges},
    {"cell-neighbours", &RunCellNeighbours},
    {"select-edges", &RunSelectEdges},
    {"expected-cells", &RunExpectedCells},
    {"is-candidate", &RunIsCandidate},
};

void PrintExamples() {
  for (const Example& e : kExamples) std::printf("%-16s %s\n", e.name, e.what);
}

// The commands, then the examples: what `kyrtopo --help` prints.
void PrintUsage() {
  std::printf(
      "usage: kyrtopo [NAME]            run a built-in example (default: %s)\n"
      "       kyrtopo save FILE [LEVEL]  write the cube through the model stream\n"
      "       kyrtopo load FILE          read a file written by save and print its cells\n"
      "       kyrtopo compare A B        compare the first bodies of two saved files\n"
      "       kyrtopo faces [--record FILE] FACE...\n"
      "                                  make faces of the cube into a body (faces 1 to 6)\n"
      "       kyrtopo COMMAND [--record FILE]\n"
      "                                  run one operator, its run recorded on demand\n"
      "       kyrtopo replay FILE [MODE] replay a recorded run and compare its outputs\n"
      "       kyrtopo list-operators     list the operators whose records can be replayed\n"
      "       kyrtopo make box X0 Y0 Z0 X1 Y1 Z1 -o FILE\n"
      "                                  write the box [X0,X1] x [Y0,Y1] x [Z0,Z1] to FILE\n"
      "       kyrtopo make cylinder CX CY CZ R H -o FILE\n"
      "                                  write the closed cylinder of radius R on the disc of\n"
      "                                  centre (CX,CY,CZ), axis along z, H high, to FILE\n"
      "       kyrtopo make cone CX CY CZ R0 R1 H -o FILE\n"
      "                                  write the cone on the disc of radius R0 and centre\n"
      "                                  (CX,CY,CZ), axis along z, H high, its top of radius R1\n"
      "                                  (0: the apex; else a truncated cone), to FILE\n"
      "       kyrtopo make sphere CX CY CZ R -o FILE\n"
      "                                  write the ball of centre (CX,CY,CZ) and radius R to FILE\n"
      "       kyrtopo make torus CX CY CZ R r -o FILE\n"
      "                                  write the ring of centre (CX,CY,CZ), axis along z, radii\n"
      "                                  R (to the tube's centre) and r (the tube's), to FILE\n"
      "       kyrtopo boolean union|inter|diff A B -o FILE\n"
      "                                  the boolean of the first bodies of A and B: its\n"
      "                                  journal, its checks, the result written to FILE\n"
      "       kyrtopo check FILE         run the library's checkers on each body of FILE\n"
      "       kyrtopo info FILE          cells, lumps, shells, volume, area and box of each body\n"
      "       kyrtopo draw FILE -o OUT.svg\n"
      "                                  draw the bodies of FILE (isometric view, SVG)\n"
      "       kyrtopo --list             list the examples\n"
      "\nexit status of make, boolean on files, check, info and draw: 0 done (the checks pass),\n"
      "1 wrong command line, 2 a file that cannot be read or written, is damaged or foreign or\n"
      "holds no body, 3 the read met null reports or dropped links, 4 the library refused the\n"
      "operation (a body it cannot make, a boolean that fails, a cell it cannot draw), 5 the\n"
      "checks found faults\n"
      "\ncommands:",
      kExamples[0].name);
  for (const RecordableCommand& command : kRecordableCommands) std::printf(" %s", command.name);
  std::printf("\n\nexamples:\n");
  PrintExamples();
}

// Runs the command of the command line and answers the tool's exit status.
int RunCommand(int argc, char** argv) {
  const char* name = argc > 1 ? argv[1] : kExamples[0].name;
  if (std::strcmp(name, "--list") == 0) {
    PrintExamples();
    return 0;
  }
  if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0) {
    PrintUsage();
    return 0;
  }
  if (std::strcmp(name, "save") == 0 || std::strcmp(name, "load") == 0)
    return RunFileCommand(argc, argv);
  if (std::strcmp(name, "faces") == 0) return RunFacesCommand(argc, argv);
  for (const RecordableCommand& command : kRecordableCommands)
    if (std::strcmp(name, command.name) == 0) return RunRecordableCommand(argc, argv, command.run);
  if (std::strcmp(name, "replay") == 0) return RunReplayCommand(argc, argv);
  if (std::strcmp(name, "compare") == 0) return RunCompareCommand(argc, argv);
  if (std::strcmp(name, "list-operators") == 0) return RunListOperators();
  if (std::strcmp(name, "make") == 0) return RunMakeCommand(argc, argv);
  if (std::strcmp(name, "boolean") == 0 && argc > 2) return RunBooleanFilesCommand(argc, argv);
  if (std::strcmp(name, "check") == 0) return RunCheckCommand(argc, argv);
  if (std::strcmp(name, "info") == 0) return RunInfoCommand(argc, argv);
  if (std::strcmp(name, "draw") == 0) return RunDrawCommand(argc, argv);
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
  std::fprintf(stderr, "kyrtopo: no command or example named \"%s\" (see kyrtopo --help)\n", name);
  return 1;
}

}  // namespace

// Runs the command; when it met members that are not built yet (even ones whose errors the
// library caught on the way), names them on the error output, so that a result that looks
// complete never hides a missing part. The exit status is the command's.
int main(int argc, char** argv) {
  const int status = RunCommand(argc, argv);
  if (KyrNotYetBuiltHooks::Count() > 0)
    std::fprintf(stderr, "kyrtopo: met members not built yet: %s\n",
                 KyrNotYetBuiltHooks::MembersMet());
  return status;
}

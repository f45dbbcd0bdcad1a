// kyrtopo's commands on the user's own files. Every file is read through the model stream into a
// factory of the command's own: a file that the stream refuses (foreign, damaged, cut short)
// gives the stream's error and the status kFileCommandUnreadable, never a crash.

#include "KyrFileCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMakeSphere.h"
#include "KyrMakeTorus.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPGMExplicitReport.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSvgSink.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrToolCheckUp.h"
#include "KyrTopology.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// The bodies written at the top of a file, read into a factory.
struct ReadBodies {
  // Interfaces of the root bodies in the order the stream gives its roots. The list is empty
  // whenever status is not kFileCommandDone.
  std::vector<KyrBody*> bodies;
  // Read leaves kFileCommandDone here only when bodies holds at least one body, so a caller that
  // has tested the status may take bodies.front() without another test.
  int status = kFileCommandDone;
};

// Reads `path` into `factory` and answers the bodies at its top. A file the stream refuses, or
// one that holds no body, is told and answered with kFileCommandUnreadable; a read that met
// null reports or dropped links is told and answered with kFileCommandIncomplete and no body
// (what was read misses parts, which measures and operators would trip on).
ReadBodies Read(const char* path, KyrGeoFactory& factory) {
  ReadBodies read;
  try {
    const std::vector<uint8_t> bytes = KyrOrxStream::LoadFile(path);
    KyrOrxStream in;
    in.BeginRead(bytes);
    // The counter of null reports is not tied to one stream, so only its growth across ReadObjects
    // belongs to this file. When "boolean" reads its second operand, the count starts again from
    // the value the first read left.
    const long nullsBefore = KyrOrxnullHooks::Count();
    const std::vector<KyrOrxObject*> roots = in.ReadObjects(factory);
    const long nulls = KyrOrxnullHooks::Count() - nullsBefore;
    const int dropped = in.GetImpl()->GetDroppedLinkCount();
    // Null roots and roots that are not bodies are passed over silently; a file made of nothing
    // else is told below as holding no body.
    for (KyrOrxObject* root : roots) {
      KyrVqTopology* topology = root ? root->CastToKyrVqTopology() : nullptr;
      KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
      if (body) read.bodies.push_back(static_cast<KyrBody*>(body->GetInterface()));
    }
    // This refuses the whole file even when some bodies were found: one dropped link is enough to
    // empty the list.
    if (nulls > 0 || dropped > 0) {
      std::fprintf(stderr,
                   "kyrtopo: %s: the read met %ld null report(s) and %d dropped link(s): its "
                   "model is not complete and is left alone\n",
                   path, nulls, dropped);
      read.bodies.clear();
      read.status = kFileCommandIncomplete;
      return read;
    }
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s: %s\n", path, error.GetText().c_str());
    read.bodies.clear();
    read.status = kFileCommandUnreadable;
    return read;
  } catch (const std::exception& error) {
    // This catches what is thrown outside the library's own error type, for instance a standard
    // container that cannot get the memory for a size read from a damaged file.
    std::fprintf(stderr, "kyrtopo: %s: cannot be read: %s\n", path, error.what());
    read.bodies.clear();
    read.status = kFileCommandUnreadable;
    return read;
  }
  // A file without any root, such as the one Write makes for a null body, reads without error and
  // ends here, so the empty result of a boolean cannot serve as input to another command.
  if (read.bodies.empty()) {
    std::fprintf(stderr, "kyrtopo: %s holds no body\n", path);
    read.status = kFileCommandUnreadable;
  }
  return read;
}

// Writes `body` (null: no object) to `path` at the level this build saves at.
int Write(const char* path, KyrBody* body, const char* what) {
  try {
    KyrOrxStream out;
    out.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
    std::vector<KyrOrxObject*> roots;
    // The stream takes implementation objects, not interfaces. With a null body the roots stay
    // empty and a model without objects is written.
    if (body) roots.push_back(KyrOrxTopologyImpl::GetImplementVqBody(body));
    out.WriteObjects(roots);
    const std::vector<uint8_t> bytes = out.EndWrite();
    // The bytes are complete in memory before the file is touched, so an error raised while the
    // model is being encoded leaves a former file at this path as it was.
    KyrOrxStream::SaveFile(path, bytes);
    std::printf("kyrtopo: wrote %s to %s: %zu bytes\n", what, path, bytes.size());
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s: %s\n", path, error.GetText().c_str());
    return kFileCommandUnreadable;
  }
  return kFileCommandDone;
}

// A number of the command line: all of `text`, finite.
bool ParseNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  // The first test refuses text with no number in it, the empty text included; the second refuses
  // a tail, as in "5mm"; the third refuses "inf", "nan" and overflow such as "1e999", which strtod
  // turns into infinity. A refused text may still have changed value, so it counts only when the
  // answer is true.
  return end != text && *end == '\0' && std::isfinite(value);
}

// Splits "ARG ... -o FILE" off the command line from `first` on: the arguments before -o, and
// the file. False when -o FILE is missing or not last.
bool SplitOutput(int argc, char** argv, int first, std::vector<const char*>& args,
                 const char*& output) {
  output = nullptr;
  for (int i = first; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0) {
      // Exactly one argument must follow -o. For "kyrtopo draw a -o b.svg" argc is 5 and -o stands
      // at i = 3, so 3 + 2 = 5 passes. A bare -o at the end gives argc + 1, and anything after
      // FILE gives less than argc; both are refused.
      if (i + 2 != argc) return false;
      output = argv[i + 1];
      return true;
    }
    // Any text other than "-o" is kept as an argument, so negative coordinates such as -5 need no
    // special care here. Their number and form are the caller's to test.
    args.push_back(argv[i]);
  }
  return false;
}

// The tag of a topology given by its interface (0 when it is none).
int TagOf(KyrIOrxObject* object) {
  // The cast of a null pointer gives null, so a null object answers 0 as well.
  auto* topology = dynamic_cast<KyrTopology*>(object);
  KyrVqTopology* impl = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  return impl ? impl->GetTag() : 0;
}

// The tags of a list as one text, each with a blank before it, as in " #4 #7"; the callers'
// formats therefore put no blank before their %s. These lists count from 1 to Size(), unlike the
// shell arrays, which count from 0 to GetCount() - 1.
template <class List>
std::string TagsOf(const List& list) {
  std::string tags;
  for (int i = 1; i <= list.Size(); ++i) tags += " #" + std::to_string(TagOf(list[i]));
  return tags;
}

KyrVqBody* Impl(KyrBody* body) { return KyrOrxTopologyImpl::GetImplementVqBody(body); }

// The model's check-up around `bodies` by both its entries (its fault lines go to the error
// output) and the closure of the shells of the first: the number of faults, each told on the
// standard output.
int CheckUp(KyrGeoFactory& factory, const std::vector<KyrBody*>& bodies, const char* text) {
  // The list of bodies must not be empty, since its front is read below. The order matters too:
  // the first body is the one whose shells must be closed, the others only take part in the
  // check-up.
  KyrListPtrKyrIOrxObject objects;
  for (KyrBody* body : bodies) objects.Append(body);
  int faults = KyrToolCheckUpFaults(&factory, objects, text);
  if (faults > 0) std::printf("  check-up: %d fault(s)\n", faults);
  KyrSubdArrayVqShellP shells;
  Impl(bodies.front())->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (shells[i]->IsClosed()) continue;
    std::printf("  shell #%d is not closed\n", shells[i]->GetTag());
    // Each open shell weighs one fault on top of those of the check-up: a body with 2 check-up
    // faults and 1 open shell answers 3.
    ++faults;
  }
  return faults;
}

// Gives the check-up of a single body the same signature as CheckBody and CheckExplicitly, which
// lets RunCheckCommand run the three through one loop of function pointers.
int CheckUpAlone(KyrGeoFactory& factory, KyrBody* body) {
  return CheckUp(factory, {body}, "kyrtopo check");
}

// The body checker on `body`: the number of its findings, each told.
int CheckBody(KyrGeoFactory& factory, KyrBody* body) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  // The configuration is released only after data has been made from it, and the local pointer is
  // not used from here on.
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  checker->Run();
  int findings = 0;
  // The verdict decides, not the lists: they are asked for and printed only when the logical
  // result is 0.
  if (!checker->GetLogicalResult()) {
    KyrListPtrKyrCell cells, pairs, disconnections;
    KyrListPtrKyrDomain domains;
    checker->GetInvalidCells(cells);
    checker->GetInvalidIntersections(pairs);
    checker->GetDisconnectionsIssues(disconnections);
    checker->GetInterioritiesIssues(domains);
    std::printf("  body checker: invalid body\n");
    if (cells.Size()) std::printf("    invalid cells:%s\n", TagsOf(cells).c_str());
    if (pairs.Size()) std::printf("    intersecting cells:%s\n", TagsOf(pairs).c_str());
    if (disconnections.Size())
      std::printf("    disconnected cells:%s\n", TagsOf(disconnections).c_str());
    if (domains.Size()) std::printf("    domains wrongly nested:%s\n", TagsOf(domains).c_str());
    // The 1 stands for the verdict itself, so an invalid body never answers 0 even if the four
    // lists are empty. Two intersecting cells and nothing else give 1 + 2 = 3.
    findings = 1 + cells.Size() + pairs.Size() + disconnections.Size() + domains.Size();
  }
  checker->Release();
  return findings;
}

// The explicit checks (every anomaly) on `body`: the number of its reports, each told.
int CheckExplicitly(KyrGeoFactory& factory, KyrBody* body) {
  KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(&factory, nullptr);
  op->AddObject(body);
  op->Run();
  int errors = 0, warnings = 0;
  // The answer of the method comes from these two counts; the list of reports fetched next only
  // feeds the printed lines.
  op->GetNbAnomalies(errors, warnings);
  KyrListPtrKyrPGMExplicitReport reports;
  op->GetListIfAnomalies(reports);
  if (errors + warnings > 0)
    std::printf("  explicit checks: %d error(s), %d warning(s)\n", errors, warnings);
  for (int i = 1; i <= reports.Size(); ++i) {
    KyrUnicodeString name;
    reports[i]->GetAnomalyMessage(name);
    KyrListPtrKyrIOrxObject objects;
    reports[i]->GetListOfObjectInAnomalies(objects);
    // A severity of 2 or more is told as an error, anything lower as a warning.
    std::printf("    %s %s on%s\n", reports[i]->GetSeverity() >= 2 ? "error" : "warning",
                name.CastToCharPtr(), TagsOf(objects).c_str());
  }
  op->Release();
  return errors + warnings;
}

// One line of counts of `body`.
void PrintCounts(const KyrSolidMeasures& m) {
  // The line is left open on purpose: "info" goes on with the open shells and "boolean" with the
  // outcome of the checks, and they end it.
  std::printf("vertices %d edges %d faces %d volumes %d lumps %d shells %d", m.vertices, m.edges,
              m.faces, m.volumes, m.lumps, m.shells);
}

// The summary of a journal: its items by type (inactive ones left out).
void CountItems(const KyrOrxJournalList& journal, int counts[7]) {
  // Next without an argument gives the first item and Next(e) the one after e. The counts are
  // added to, never cleared, because nested lists add into the same array; the outermost caller
  // must pass it zeroed.
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e)) {
    // An inactive list is skipped here before it is opened, so its items are left out with it,
    // whatever their own state.
    if (!e->IsActive()) continue;
    // A nested list is not counted as an item itself; only what it holds is.
    if (KyrOrxJournalList* list = e->CastToReportList()) {
      CountItems(*list, counts);
    } else if (e->GetType() >= KyrOrxJournal::Creation && e->GetType() <= KyrOrxJournal::Keep) {
      // The index is the distance of the type from Creation, so Creation lands in slot 0. The
      // range test above keeps other types from writing outside the array.
      ++counts[e->GetType() - KyrOrxJournal::Creation];
    }
  }
}

// Prints one line whether the operation succeeded or raised an error; an empty journal gives
// zeros.
void PrintJournalSummary(const KyrOrxJournalList& journal) {
  int counts[7] = {};
  CountItems(journal, counts);
  std::printf(
      "journal: %d creation(s), %d modification(s), %d subdivision(s), %d absorption(s), "
      "%d deletion(s), %d keep(s)\n",
      counts[KyrOrxJournal::Creation - KyrOrxJournal::Creation],
      counts[KyrOrxJournal::Modification - KyrOrxJournal::Creation],
      counts[KyrOrxJournal::Subdivision - KyrOrxJournal::Creation],
      counts[KyrOrxJournal::Absorption - KyrOrxJournal::Creation],
      counts[KyrOrxJournal::Deletion - KyrOrxJournal::Creation],
      counts[KyrOrxJournal::Keep - KyrOrxJournal::Creation]);
}

// The points of `curve` from parameter t0 to t1: its ends when it runs straight between them
// (its middle within the resolution of the chord), else 33 points evenly spread in parameter.
std::vector<KyrMathPoint> Sample(const KyrCurve& curve, double t0, double t1, double resolution) {
  const KyrMathPoint a = curve.EvalPoint(KyrCrvParam(t0)), b = curve.EvalPoint(KyrCrvParam(t1));
  const KyrMathPoint m = curve.EvalPoint(KyrCrvParam((t0 + t1) / 2));
  const KyrMathPoint chord((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2,
                           (a.GetZ() + b.GetZ()) / 2);
  // The point at the middle parameter is compared with the midpoint of the chord. From (0,0,0) to
  // (10,0,0) with the middle at (5,0,0) the distance is 0 and two points are enough. Ends that
  // coincide always get the full sampling, as a chord without length tells nothing of the shape.
  if (a.DistanceTo(b) > resolution && m.DistanceTo(chord) <= resolution) return {a, b};
  // 32 segments need 33 points, hence the loop up to and including kSegments. When t1 is less than
  // t0 the step is negative and the points run backwards, still from t0 to t1.
  constexpr int kSegments = 32;
  std::vector<KyrMathPoint> points;
  for (int i = 0; i <= kSegments; ++i)
    points.push_back(curve.EvalPoint(KyrCrvParam(t0 + (t1 - t0) * i / kSegments)));
  return points;
}

// Gives `sink` the edges of `body` (each along its edge curve between its vertices) and its
// faces (each loop along its uses' p-curves, in the loop's direction), filled in their debug
// colours. Answers the number of edges and faces it could not draw.
int Draw(KyrBody* body, double resolution, KyrSvgSink& sink) {
  int missed = 0;
  KyrVqBody* impl = Impl(body);
  KyrListPtrKyrCell edges;
  impl->GetAllCells(edges, 1);
  for (KyrCell* cell : edges) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    // Both pointers start null, so an edge without a curve and an edge lacking either end point
    // fail the same test below and are counted once as missed.
    if (curve) edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    if (!start || !end) {
      ++missed;
      continue;
    }
    sink.AddEdge(
        Sample(*curve, start->GetParam().GetParam(), end->GetParam().GetParam(), resolution),
        edge->GetTag());
  }
  KyrListPtrKyrCell faces;
  impl->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    std::vector<std::vector<KyrMathPoint>> loops;
    // The domains may be null; the loop then does not run, no outline is made and the face counts
    // as missed.
    const KyrVqLocatedDomains* domains = face->GetDomains();
    bool drawn = true;
    for (int i = 0; drawn && domains && i < domains->Size(); ++i) {
      KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
      // Domains that are no loop and loops that are not closed are left out without spoiling the
      // face. Only when no outline at all remains is the face missed.
      if (!loop || !loop->IsClosed()) continue;
      std::vector<KyrMathPoint> outline;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      KyrSubdBoundingEdge* current = first;
      // Walks the ring of edge uses from the first one until it comes round again. The test stands
      // at the end because current equals first at the start; a loop of a single use is thus
      // walked once.
      do {
        // Each pointer is asked for only if the one before it exists, so a null anywhere in the
        // chain ends in the single test below.
        KyrPCurve* pcurve = current ? current->ReturnPCurve() : nullptr;
        KyrPointOnEdgeCurve* from = pcurve ? current->GetStart()->GetPOEC() : nullptr;
        KyrPointOnEdgeCurve* to = pcurve ? current->GetEnd()->GetPOEC() : nullptr;
        KyrCrvParam t0, t1;
        // The same vertex point has its own parameter on each curve it lies on, so the parameters
        // are asked for on this use's p-curve and not taken from the edge curve.
        if (!from || !to || !from->GetParam(pcurve, t0) || !to->GetParam(pcurve, t1)) {
          // One use that cannot be followed gives up the whole face: the break leaves the ring,
          // the flag stops the loop over the domains, and the outlines gathered so far are
          // dropped. A face with a hole is therefore never drawn without the hole.
          drawn = false;
          break;
        }
        std::vector<KyrMathPoint> points =
            Sample(*pcurve, t0.GetParam(), t1.GetParam(), resolution);
        // The points were sampled from the start to the end of the edge use. Where the loop runs
        // against the edge they are turned round, so that each piece begins where the former one
        // ended; without this the outline would jump back and forth.
        if (current->GetOriVsEdgeDomain() == KyrSubdBooleanFalse)
          std::reverse(points.begin(), points.end());
        // The last point is left out because the next use begins with it, and for the last use it
        // is the first point of the outline. Four straight edges of 2 points each thus give 4
        // corners, and one closed edge of 33 points gives 32.
        outline.insert(outline.end(), points.begin(), points.end() - 1);
        current = loop->GetNextEdgeInDomain(current);
      } while (current && current != first);
      loops.push_back(outline);
    }
    if (!drawn || loops.empty()) {
      ++missed;
      continue;
    }
    // The defaults are set before GetColor is called, so they stand for any component it leaves
    // unset.
    int red = KyrSvgSink::kDefaultRed, green = KyrSvgSink::kDefaultGreen,
        blue = KyrSvgSink::kDefaultBlue;
    face->GetColor(red, green, blue);
    sink.AddFace(loops, red, green, blue, face->GetTag());
  }
  return missed;
}

}  // namespace

// Draws the bodies of the file into one sink and saves it only after all were gone through. A
// KyrError while drawing ends the command before any output is written.
int RunDrawCommand(int argc, char** argv) {
  std::vector<const char*> args;
  const char* output = nullptr;
  if (!SplitOutput(argc, argv, 2, args, output) || args.size() != 1) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo draw FILE -o OUT.svg\n");
    return kFileCommandUsage;
  }
  KyrGeoFactory factory;
  ReadBodies read = Read(args[0], factory);
  if (read.status != kFileCommandDone) return read.status;
  KyrSvgSink sink;
  int missed = 0;
  try {
    // The resolution of the factory that holds the model decides which curves pass as straight, so
    // the test follows the model's own scale.
    for (KyrBody* body : read.bodies) missed += Draw(body, factory.GetResolution(), sink);
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s: the bodies cannot be drawn: %s\n", args[0],
                 error.GetText().c_str());
    return kFileCommandUnreadable;
  }
  if (missed > 0) std::fprintf(stderr, "kyrtopo: %d cell(s) could not be drawn\n", missed);
  // Saving has a try of its own so that its message names the output file instead of the input.
  try {
    sink.Save(output);
  } catch (const KyrError& error) {
    std::fprintf(stderr, "kyrtopo: %s: %s\n", output, error.GetText().c_str());
    return kFileCommandUnreadable;
  }
  std::printf("kyrtopo: drew %d edge(s) and %d face(s) of %s into %s\n", sink.GetEdgeCount(),
              sink.GetFaceCount(), args[0], output);
  // Missed cells do not hold back the drawing: the file has been saved with the rest, and only the
  // status tells that it lacks something.
  return missed > 0 ? kFileCommandFailed : kFileCommandDone;
}

// The shape named in argv[2] picks a row of a table, and the row drives the rest: how many numbers
// must come, how they make the body and which usage line is shown. A new shape needs only a new
// row, as long as it takes no more numbers than the array c holds.
int RunMakeCommand(int argc, char** argv) {
  // The makers: their names, the numbers they take and how they make a body of them.
  struct Maker {
    const char* name;
    const char* usage;
    // The exact count of numbers before -o; it must not exceed 6, the size of the array they are
    // parsed into.
    size_t numbers;
    // A plain function pointer: the lambdas below capture nothing and so convert to it, which lets
    // the table be constexpr.
    KyrBody* (*make)(KyrGeoFactory&, const double*);
  };
  static constexpr Maker kMakers[] = {
      {"box", "box X0 Y0 Z0 X1 Y1 Z1", 6,
       [](KyrGeoFactory& factory, const double* c) {
         return KyrMakeBox(factory, KyrMathPoint(c[0], c[1], c[2]), KyrMathPoint(c[3], c[4], c[5]));
       }},
      {"cylinder", "cylinder CX CY CZ R H", 5,
       [](KyrGeoFactory& factory, const double* c) {
         // The point is the centre of the lower disc and the body rises along z: a point at z = -5
         // with a height of 20 reaches z = 15.
         return KyrMakeCylinder(factory, KyrMathPoint(c[0], c[1], c[2]), c[3], c[4]);
       }},
      {"cone", "cone CX CY CZ R0 R1 H", 6,
       [](KyrGeoFactory& factory, const double* c) {
         // The first radius belongs to the disc about the given point, the second to the other end
         // at the given height; a second radius of 0 makes an apex.
         return KyrMakeCone(factory, KyrMathPoint(c[0], c[1], c[2]), c[3], c[4], c[5]);
       }},
      {"sphere", "sphere CX CY CZ R", 4,
       [](KyrGeoFactory& factory, const double* c) {
         return KyrMakeSphere(factory, KyrMathPoint(c[0], c[1], c[2]), c[3]);
       }},
      {"torus", "torus CX CY CZ R r", 5,
       [](KyrGeoFactory& factory, const double* c) {
         return KyrMakeTorus(factory, KyrMathPoint(c[0], c[1], c[2]), c[3], c[4]);
       }},
  };
  const Maker* maker = nullptr;
  for (const Maker& m : kMakers)
    if (argc > 2 && std::strcmp(argv[2], m.name) == 0) maker = &m;
  std::vector<const char*> args;
  const char* output = nullptr;
  double c[6] = {};
  // The count is compared before anything is parsed, which keeps the loop below within c. "make
  // sphere 0 0 0 5 -o f" leaves 4 arguments, as its row asks; a fifth number would end in the
  // usage.
  bool numbers = maker && SplitOutput(argc, argv, 3, args, output) && args.size() == maker->numbers;
  for (size_t i = 0; numbers && i < args.size(); ++i) numbers = ParseNumber(args[i], c[i]);
  if (!numbers) {
    // An unknown or absent shape lists the usage of every maker, a known one only its own.
    for (const Maker& m : kMakers)
      if (!maker || maker == &m)
        std::fprintf(stderr, "kyrtopo: usage: kyrtopo make %s -o FILE\n", m.usage);
    return kFileCommandUsage;
  }
  KyrGeoFactory factory;
  KyrBody* body = maker->make(factory, c);
  // Parsing only proves the numbers finite. Whether they make a body is left to the maker, which
  // answers null when they do not.
  if (!body) {
    std::fprintf(stderr,
                 "kyrtopo: no %s of these numbers: its lengths must be longer than %g, and they "
                 "and its coordinates shorter than %g\n",
                 maker->name, factory.GetResolution(), factory.GetTolerance().GetInfiniteLength());
    return kFileCommandFailed;
  }
  // The temporary string lives until the end of this full expression, so its characters stay valid
  // throughout the call of Write.
  return Write(output, body, (std::string("the ") + maker->name).c_str());
}

int RunBooleanFilesCommand(int argc, char** argv) {
  struct Operation {
    const char* name;
    // A pointer to a member of the base operator class; it is applied below to the boolean
    // operator made by the factory function.
    KyrBody* (KyrTopologicalOperator::*run)(KyrBody*, KyrBody*, KyrListPtrDynBoolSharedFaceData*);
  };
  static constexpr Operation kOperations[] = {{"union", &KyrTopologicalOperator::Union},
                                              {"inter", &KyrTopologicalOperator::Inter},
                                              {"diff", &KyrTopologicalOperator::Diff}};
  std::vector<const char*> args;
  const char* output = nullptr;
  const Operation* operation = nullptr;
  for (const Operation& o : kOperations)
    if (argc > 2 && std::strcmp(argv[2], o.name) == 0) operation = &o;
  if (!operation || !SplitOutput(argc, argv, 3, args, output) || args.size() != 2) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo boolean union|inter|diff A B -o FILE\n");
    return kFileCommandUsage;
  }
  KyrGeoFactory factory;
  KyrBody* operands[2] = {};
  // Both files are read into the one factory the operator is made with. Only the first body of
  // each file takes part; further ones are ignored.
  for (int i = 0; i < 2; ++i) {
    ReadBodies read = Read(args[i], factory);
    if (read.status != kFileCommandDone) return read.status;
    operands[i] = read.bodies.front();
  }
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  // Declared after the factory, the journal and the data, the operator is destroyed before them on
  // every way out, so what it was made with is still there while it is taken down.
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory, &data, nullptr));
  KyrBody* result = nullptr;
  try {
    result = ((*op).*(operation->run))(operands[0], operands[1], nullptr);
  } catch (const KyrError& error) {
    std::printf("%s fails: %s\n", operation->name, error.GetText().c_str());
    // The journal is printed on failure too, as it shows how far the operation had got. No output
    // file is written in this case.
    PrintJournalSummary(journal);
    return kFileCommandFailed;
  }
  PrintJournalSummary(journal);
  // A null result without an error is an outcome, not a failure: a model without objects is
  // written, no check is run, and the status is that of the writing alone.
  if (!result) {
    std::printf("%s: the result is empty\n", operation->name);
    const int written = Write(output, nullptr, "an empty model");
    return written;
  }
  int faults = 0;
  try {
    std::printf("%s ", operation->name);
    PrintCounts(KyrMeasureSolid(result));
    // The result must come first, since CheckUp looks at the closure of the first body's shells
    // only. The operands go along so that the check-up also covers them after the operation.
    faults = CheckUp(factory, {result, operands[0], operands[1]}, "kyrtopo boolean");
    std::printf(" checks %s\n", faults == 0 ? "pass" : "fail");
  } catch (const KyrError& error) {
    // The line begun with the operation's name is still open when an error arrives from measuring
    // or checking, hence the leading line break.
    std::printf("\n%s: the result cannot be checked: %s\n", operation->name,
                error.GetText().c_str());
    // A check that could not be finished counts as a fault, so the command cannot answer
    // kFileCommandDone without a completed check.
    faults = 1;
  }
  // The result is written even when its checks failed, so that it can be looked at with "check" or
  // "draw". A failed writing takes precedence over failed checks in the status.
  const int written = Write(output, result, "the result");
  if (written != kFileCommandDone) return written;
  return faults ? kFileCommandChecksFail : kFileCommandDone;
}

// Runs every checker on every body before it answers, so one run shows all the findings of the
// file.
int RunCheckCommand(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo check FILE\n");
    return kFileCommandUsage;
  }
  KyrGeoFactory factory;
  ReadBodies read = Read(argv[2], factory);
  if (read.status != kFileCommandDone) return read.status;
  int failing = 0;
  for (KyrBody* body : read.bodies) {
    std::printf("body #%d:\n", Impl(body)->GetTag());
    int findings = 0;
    // The three functions must keep the same signature, otherwise the type of this list cannot be
    // deduced.
    for (auto check : {&CheckUpAlone, &CheckBody, &CheckExplicitly}) {
      // The try stands inside the loop so that a checker that raises an error does not keep the
      // next ones from running; the error counts as one finding.
      try {
        findings += check(factory, body);
      } catch (const KyrError& error) {
        std::printf("  a checker stopped: %s\n", error.GetText().c_str());
        ++findings;
      }
    }
    std::printf("  checks %s\n", findings == 0 ? "pass" : "fail");
    // Counts bodies, not findings; the status only depends on whether any body failed.
    if (findings) ++failing;
  }
  return failing ? kFileCommandChecksFail : kFileCommandDone;
}

// Prints the measures body by body as they are computed. An error on one body ends the command,
// with the lines of the bodies before it already printed.
int RunInfoCommand(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "kyrtopo: usage: kyrtopo info FILE\n");
    return kFileCommandUsage;
  }
  KyrGeoFactory factory;
  ReadBodies read = Read(argv[2], factory);
  if (read.status != kFileCommandDone) return read.status;
  for (KyrBody* body : read.bodies) {
    KyrSolidMeasures m;
    try {
      m = KyrMeasureSolid(body);
    } catch (const KyrError& error) {
      std::fprintf(stderr, "kyrtopo: %s: body #%d cannot be measured: %s\n", argv[2],
                   Impl(body)->GetTag(), error.GetText().c_str());
      return kFileCommandUnreadable;
    }
    std::printf("body #%d: ", Impl(body)->GetTag());
    PrintCounts(m);
    std::printf(" open shells %d\n", m.openShells);
    // NaN marks a volume that was not measured. It needs isnan, as NaN compares unequal even to
    // itself. The area and the box are printed in either case.
    if (std::isnan(m.volume))
      std::printf("  volume not measured (a face on a surface other than a plane)\n");
    else
      std::printf("  volume %.12g\n", m.volume);
    std::printf("  area %.12g\n", m.area);
    // The lower corner comes first, then the upper one, in the order in which "make box" takes its
    // numbers.
    std::printf("  box %.12g %.12g %.12g  %.12g %.12g %.12g\n", m.low.GetX(), m.low.GetY(),
                m.low.GetZ(), m.high.GetX(), m.high.GetY(), m.high.GetZ());
  }
  return kFileCommandDone;
}

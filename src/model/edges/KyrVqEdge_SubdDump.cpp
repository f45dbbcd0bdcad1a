// Diagnostics of a model edge during a boolean: the dump of its subdivision edges with their
// links (checking back links, report rings and the stored gap), the coherence of their
// extremities with the edge's vertices, and the body an error can point to.

#include <cstdio>
#include <string>

#include "KyrCheckDiagnosis.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeOrigin.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

std::string Address(const void* object) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", object);
  return text;
}

// A null object gives an empty string, so a face or wire without a class prints as "Face[]" and
// not as tag 0.
std::string Tag(const KyrOrxObject* object) {
  return object ? std::to_string(static_cast<unsigned long>(object->GetTag())) : std::string();
}

// The kind of a subdivision edge in the line of its partner: "-CE", "-IE", "-EC", "-?".
const char* ShortKind(KyrSubdEdge* edge) {
  if (edge->IsCE() == KyrSubdBooleanTrue) return "-CE";
  if (edge->IsIE() == KyrSubdBooleanTrue) return "-IE";
  if (edge->IsEC() == KyrSubdBooleanTrue) return "-EC";
  return "-?";
}

// Writes the link `target` as its address, `label` and ")" or "**KO**)" when `backOk` is false.
void Link(std::string& line, const void* target, const char* label, bool backOk, bool& ko) {
  // A null target writes nothing and leaves `ko` as it was. Callers rely on this: their `backOk`
  // is false for a null link, and an absent link is not an error.
  if (!target) return;
  line += Address(target) + label;
  if (backOk) {
    line += ")";
  } else {
    line += "**KO**)";
    // `ko` is only ever raised, never cleared, so one broken link marks the whole dump whatever
    // follows.
    ko = true;
  }
}

// "@ Face[tag]" or "@ Wire[tag]" for the face or wire that holds `edge`.
void Holder(std::string& line, KyrSubdBoundingEdge* edge) {
  // The face is tried first and the wire only when there is none. An edge with neither adds
  // nothing to the line and is not counted as an error.
  if (KyrSubdBoundingFace* face = edge->RetrieveFace())
    line += "@ Face[" + Tag(face->GetClass()) + "]";
  else if (KyrVqWire* wire = edge->ReturnWire())
    line += "@ Wire[" + Tag(wire) + "]";
}

}  // namespace

// Writes one line per subdivision edge, then the results of the ring and gap checks, then a
// summary. Returns 1 when at least one check failed and 0 otherwise. A failed check does not stop
// the dump, but a null entry in `subdEdges_` throws. `withCurve` only adds the dump of the curve
// and has no effect on the result.
int KyrVqEdge::SubdDump(int withCurve) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  bool ko = false;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    std::string line = Address(edge);
    const bool isCE = edge->IsCE() == KyrSubdBooleanTrue;
    const bool isIE = edge->IsIE() == KyrSubdBooleanTrue;
    const bool isEC = edge->IsEC() == KyrSubdBooleanTrue;
    if (isCE) line += "- CE(";
    else if (isIE) line += "- IE(";
    else if (isEC) line += "- EC(";
    else {
      // An edge of none of the three kinds is still dumped, with its orientation, confusion and
      // curve, but it makes the result KO.
      line += "-  ?(";
      ko = true;
    }
    line += ")";
    const KyrSubdBoolean orientation = edge->GetOriVsClass();
    if (orientation == KyrSubdBooleanTrue) {
      line += "[+]";
    } else if (orientation == KyrSubdBooleanFalse) {
      line += "[-]";
    } else {
      line += "[?]";
      ko = true;
    }
    // Confusion must be mutual: if A names B as its confused edge, B must name A. A link in one
    // direction only is printed with "**KO**".
    if (KyrSubdEdge* confused = edge->GetConfusedEdge()) {
      line += Address(confused) + "<=>Confused(" + ShortKind(confused);
      if (confused->GetConfusedEdge() == edge) {
        line += ")";
      } else {
        line += "**KO**)";
        ko = true;
      }
    }
    if (isCE) {
      auto* ce = static_cast<KyrSubdConfusedEdge*>(edge);
      // The report link has no back link to compare with here. Report rings are checked once for
      // the whole model edge, by CheckReportCycle after the loop.
      if (KyrSubdConfusedEdge* report = ce->GetReport())
        line += Address(report) + " <Report(" + ShortKind(report) + ")>";
      if (KyrSubdIntersectionEdge* flattened = ce->GetFlattenedIE()) {
        line += Address(flattened) + " <FlattenedIE(";
        // The pair is stored on both sides: the confused edge knows its flattened intersection
        // edge and that one must know it in return. The intersection branch below makes the same
        // test from the other end.
        if (flattened->GetFlattenedCE() == ce) {
          line += ")>";
        } else {
          line += "**KO**)";
          ko = true;
        }
      }
      if (KyrSubdOccurence* container = ce->GetContainer()) {
        // Only a container that is an edge curve is shown. Another kind of container is left out
        // without counting as an error.
        if (container->IsEC() == KyrSubdBooleanTrue) {
          line += "=>Edge[" + Tag(container->GetClass()) + "]";
          Holder(line, static_cast<KyrSubdBoundingEdge*>(container));
        }
      }
    } else if (isIE) {
      auto* ie = static_cast<KyrSubdIntersectionEdge*>(edge);
      if (ie->GetHomogenize() == KyrSubdBooleanTrue) line += " <h> ";
      KyrSubdIntersectionEdge* inter = ie->GetInter();
      // `inter &&` keeps the back link from being read through a null pointer; Link then ignores
      // the null target.
      Link(line, inter, "<->Inter(", inter && inter->GetInter() == ie, ko);
      KyrSubdEdge* left = ie->GetLeft();
      // The left and right edges refer back through GetInter, not through a left or right link of
      // their own, so both sides are tested against `ie` in the same way.
      Link(line, left, "=Left(", left && left->GetInter() == ie, ko);
      KyrSubdEdge* right = ie->GetRight();
      Link(line, right, "=Right(", right && right->GetInter() == ie, ko);
      if (ie->HasConfusionLimit() == KyrSubdBooleanTrue) {
        // The position in this table is the corner index given to GetConfusionLimit: 0 is LL, 1 is
        // LR, 2 is RL and 3 is RR. The order must stay in step with that index. A corner without
        // limit is skipped.
        static const char* const kCorners[4] = {" LL(", " LR(", " RL(", " RR("};
        line += "{";
        for (int corner = 0; corner < 4; ++corner) {
          KyrSubdConfusionLimitEdge* limit = ie->GetConfusionLimit(corner);
          if (!limit) continue;
          line += std::string(kCorners[corner]) + Address(limit) + ")";
        }
        line += "}";
      }
      if (KyrSubdConfusedEdge* flattened = ie->GetFlattenedCE()) {
        line += Address(flattened) + " <FlattenedCE(";
        if (flattened->GetFlattenedIE() == ie) {
          line += ")>";
        } else {
          line += "**KO**)";
          ko = true;
        }
      }
    } else if (isEC) {
      auto* ec = static_cast<KyrSubdEdgeCurve*>(edge);
      Holder(line, ec);
      KyrSubdEdgeCurve* twin = ec->GetTwin(KyrSubdBooleanFalse);
      // Twins must name each other, so the twin of the twin has to be this same edge.
      Link(line, twin, "=Twin(", twin && twin->GetTwin(KyrSubdBooleanFalse) == ec, ko);
      // Only twin data record an intersection edge: a plain edge curve has none to show.
      if (KyrSubdIntersectionEdge* inter = ec->GetTwinData() ? ec->GetInter() : nullptr) {
        line += Address(inter) + "<->Inter(";
        // This is the reverse of the left and right test made for an intersection edge: the one
        // recorded here must hold this edge on one of its sides. The mark "<-l" or "<-r" tells
        // which.
        if (inter->GetLeft() == ec)
          line += "<-l)";
        else if (inter->GetRight() == ec)
          line += "<-r)";
        else {
          line += "**KO**)";
          ko = true;
        }
      }
    } else {
      line += Address(edge) + "- ?" "?(";
    }
    if (KyrCurve* curve = edge->GetSupportCurve()) {
      const bool pcurve = dynamic_cast<KyrPCurve*>(curve) != nullptr;
      line += std::string(pcurve ? " On PCurve(" : " On Curve(") + Address(curve) + "[" +
              Tag(curve) + "])";
    }
    // An edge without curve or extremities has no length to show; the dump goes on.
    if (edge->GetSupportCurve() && edge->GetStart() && edge->GetEnd()) {
      char length[40];
      // Six decimals, padded to 12 characters: a length of 2.5 gives four spaces and then
      // "2.500000".
      std::snprintf(length, sizeof length, "%12.6lf", edge->ComputeLength());
      line += std::string(" - L = ") + length;
    }
    if (edge->GetMultiConfused() == KyrSubdBooleanTrue) line += " <MultiConfused>";
    // The line is written only once complete, so an error thrown while it is being built leaves no
    // partial line in the output.
    out << line << "\n";
  }
  try {
    // A broken ring is signalled by an exception. It is turned into a KO mark below so that the
    // gap check and the summary still run.
    CheckReportCycle(KyrSubdBooleanFalse);
  } catch (KyrError& error) {
    // A member still owed is not a broken ring: it goes on to the caller.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    out << "ReportCycle KO\n";
    error.Flush();
    ko = true;
  }
  if (KyrEdgeCurve* curve = GetCurve()) {
    const double stored = curve->GetGap();
    const double computed = ComputeGap(0);
    // The test is one-sided: a stored gap larger than the computed one is accepted, as it still
    // covers it. With a resolution of 0.001 the margin is 0.00001, so for a stored gap of 0.002 a
    // computed 0.002005 passes and 0.00202 is reported.
    if (computed - stored > 0.01 * GetFactoryResolution()) {
      out << "Wrong Gap Stored - StoredGap=" << stored << " ComputedGap=" << computed << "\n";
      ko = true;
    } else {
      out << "StoredGap=" << stored << " ComputedGap=" << computed << "\n";
    }
    if (withCurve != 0) {
      static const char kRule[] = "++++++++++++++++++++++++++++++++++++++++++++++++++++++++";
      out << kRule << "\n";
      curve->Dump(out);
      out << kRule << "\n";
    }
  } else {
    // A model edge without curve has no gap to compare, and this alone makes the result KO.
    out << "No Curve Under VqEdge\n";
    ko = true;
  }
  out << "VqEdge[" << static_cast<unsigned long>(GetTag()) << "]" << " => "
      << subdEdges_.GetCount() << " Edges" << (ko ? " ***** KO ***** " : " OK ") << "\n";
  return ko ? 1 : 0;
}

// Runs the check with its own parameters, then acts on the diagnoses it gathered. The dump comes
// before the throw, so the findings are written even when the call ends in an internal error.
void KyrVqEdge::CheckCoherence() {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCheckParameters parameters(factory, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  _CheckCoherence(&parameters);
  KyrCheckDiagnosisList* diagnoses = parameters.GetDiagnosisList();
  if (!diagnoses) KyrSubdBlockThrowInternalError(0x2000d);
  if (diagnoses->MustDump()) {
    static const char kRule[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << kRule << "\n";
    out << "   Check coherence of Edge " << static_cast<unsigned long>(GetTag()) << ":\n";
    diagnoses->Dump(out, 1);
    out << kRule << "\n";
  }
  if (diagnoses->MustThrow()) KyrSubdBlockThrowInternalError(0x2000d);
}

// Compares the ends of each subdivision edge with the two vertices of the model edge. Mismatches
// are recorded through `parameters` and not thrown; when recording one returns true, the check
// stops there. Null entries, dead ends and unknown orientations are internal errors and throw at
// once.
void KyrVqEdge::_CheckCoherence(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  const auto kCorrupted = static_cast<KyrCheckDiagnosis::MessageId>(10);
  if (!startVertex_ || !endVertex_) {
    if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(
            GetInterface(), kCorrupted, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
            KyrSubdBooleanTrue, "Edge without start or end") == KyrSubdBooleanTrue)
      return;
  }
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
      KyrSubdBlockThrowInternalError(0x2000d);
    const int own = GetGeometryOrientation();
    const KyrSubdBoolean against = edge->GetOriVsClass();
    // Both factors must be 1 or -1 before they are multiplied, since the choice below treats every
    // product other than 1 as reversed.
    if ((own != 1 && own != -1) || (against != 1 && against != -1))
      KyrSubdBlockThrowInternalError(0x2000d);
    // The two orientations combine by their product. With own = -1 and against = 1 the product is
    // -1, so the edge must start on `endVertex_` and end on `startVertex_`. With both at -1 the
    // reversals cancel and it must start on `startVertex_`.
    const int product = own * against;
    KyrVqVertex* expectedStart = product == 1 ? startVertex_ : endVertex_;
    KyrVqVertex* expectedEnd = product == 1 ? endVertex_ : startVertex_;
    const struct {
      KyrSubdBoundingVertex* vertex;
      KyrVqVertex* expected;
      const char* format;
    } ends[2] = {{start, expectedStart, "Edge[%lu] corrupted on Start[%lu]"},
                 {end, expectedEnd, "Edge[%lu] corrupted on End[%lu]"}};
    for (const auto& e : ends) {
      auto* vertex = static_cast<KyrVqVertex*>(e.vertex->GetClass());
      // An end whose bounding vertex has no class yet has nothing to compare and is passed over.
      // Only an end attached to another model vertex is recorded.
      if (!vertex || vertex == e.expected) continue;
      // Large enough for either format: 27 fixed characters, two numbers of at most 20 digits each
      // for a 64-bit value, and the final zero make 68.
      char text[96];
      std::snprintf(text, sizeof text, e.format, static_cast<unsigned long>(GetTag()),
                    static_cast<unsigned long>(vertex->GetTag()));
      if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(
              GetInterface(), kCorrupted, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
              KyrSubdBooleanFalse, text) == KyrSubdBooleanTrue)
        return;
    }
  }
}

// The input edge that this edge comes from (through the journal when it is not frozen), and a
// new body holding it that an error can point to.
KyrBody* KyrVqEdge::BuildBodyForErrorFromOrigin(KyrOrxJournalList* journal, KyrGeoFactory* factory,
                                                KyrSoftwareConfiguration* configuration,
                                                KyrBody** inputBody) {
  // Cleared first, so that the early returns below leave the caller with null and not with an old
  // value.
  if (inputBody) *inputBody = nullptr;
  KyrCell* cell = dynamic_cast<KyrCell*>(GetInterface());
  if (!IsFrozen() && journal) cell = KyrVqEdgeOriginInJournal(cell, *journal);
  KyrListPtrKyrCell cells;
  if (cell) {
    cells.Append(cell);
    // The input body is looked up from the parameters of the current session, hence only inside
    // one and only when the caller asked for it.
    if (!KyrSubdSession::IsOutsideAnySubdSession() && inputBody)
      *inputBody = KyrSubdParameters::RetrieveInputBodies(KyrSubdSession::GetParameters(), cell);
  }
  if (cells.Size() == 0 || !factory) return nullptr;
  KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!body) return nullptr;
  KyrRawCollint orientations;
  KyrListPtrKyrDomain domains;
  const KyrTopData data(configuration, nullptr);
  if (KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(body, cells, orientations, &domains, data)) {
    // The tool has to be released on both paths: here before the error goes on to the caller, and
    // below after a normal run.
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    // The result is taken before the tool is released. When there is no tool or it gives no
    // result, the body created above is returned instead.
    KyrBody* result = tool->GetResult();
    tool->Release();
    if (result) body = result;
  }
  return body;
}

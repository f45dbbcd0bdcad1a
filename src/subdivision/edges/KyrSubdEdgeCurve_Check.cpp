// The edge curve's self-check against its class model edge, its end-of-subdivision cleaner and
// its display by position against the 3D disconnector.

#include <cstdio>

#include "KyrCheckCurve.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeRunsRound.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using MessageId = KyrCheckDiagnosis::MessageId;
constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;

MessageId Message(int id) { return static_cast<MessageId>(id); }

// Answers the class vertex and never null: a null argument, a missing class or a class that is not
// a vertex raises the internal error.
KyrVqVertex* VertexOf(KyrSubdBoundingVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->RetrieveClass() : nullptr;
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

}  // namespace

// The rows go from the class link to the geometry because later ones dereference what earlier ones
// found. A fault is recorded in `parameters`, and in most rows a TRUE answer from the recording
// call ends the check at once. Otherwise the check goes on with the fault still present, so later
// rows have to test again for what an earlier row already reported.
void KyrSubdEdgeCurve::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  const double r = GetFactoryResolution();
  KyrVqCell* cell = RetrieveClass();
  KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
  KyrIOrxObject* object = edge ? edge->GetInterface() : nullptr;
  // Both helpers record a diagnosis and answer whether to stop. Placed after && in a condition,
  // they run only when the fault is there, and the return follows only when the answer is TRUE.
  auto structure = [&](const char* text) {
    return parameters->CreateInvalidDataStructureCheckDiagnosis(object, Message(10), kT, kT, kT,
                                                                text) == kT;
  };
  auto topology = [&](int message, KyrSubdBoolean third, const char* text) {
    return parameters->CreateInvalidTopologicalDataCheckDiagnosis(object, Message(message), kT, kT,
                                                                  third, text) == kT;
  };
  char text[160];

  // Without a class there is no interface object to attach the diagnosis to, so null is passed and
  // nothing further can be checked.
  if (!cell) {
    parameters->CreateInvalidDataStructureCheckDiagnosis(nullptr, Message(10), kT, kT, kT,
                                                         "Edge without class");
    return;
  }
  if (!edge) {
    structure("Mismatch type");
    return;
  }
  const int tag = edge->GetTag();
  if ((GetIsoDimContentsCount() > 0 || GetLowerDimContentsCount() > 0) &&
      topology(9, kF, nullptr))
    return;
  KyrCurve* support = GetSupportCurve();
  if (!support && topology(7, kT, "No associated curve")) return;
  if (GetConfusedEdge() && topology(11, kF, "Confused Edge")) return;
  const KyrSubdBoolean ori = GetOriVsClass();
  if (ori != 1 && ori != -1 && topology(1, kF, nullptr)) return;
  if (edge->GetReportDone() == 1 && topology(11, kF, "ReportDone flag set")) return;
  if (edge->GetSubdEdges().Find(this) < 0 && topology(12, kF, nullptr)) return;
  KyrEdgeCurve* curve = edge->GetCurve();
  // The return does not depend on the diagnosis answer, because the gap and the rows after it
  // dereference the curve.
  if (!curve) {
    topology(7, kT, "Edge has no curve");
    return;
  }
  const double gap = curve->GetGap();
  // Two bands are measured against the resolution r. With r = 0.001, a gap of 0.0005 is accepted,
  // 0.05 is reported and may stop the check, and 0.2 exceeds 100 r = 0.1 and gets the ATTENTION
  // text, after which the check goes on whatever the answer.
  if (gap > r && gap <= 100.0 * r) {
    std::snprintf(text, sizeof text, "Gap of Edge[%d] = %.20lf", tag, gap);
    if (parameters->CreateUnaccurateTopologyCheckDiagnosis(object, Message(15), gap, kF, kF, kF,
                                                           text) == kT)
      return;
  } else if (gap > 100.0 * r) {
    std::snprintf(text, sizeof text, "ATTENTION Gap of Edge[%d] = %.20lf", tag, gap);
    parameters->CreateUnaccurateTopologyCheckDiagnosis(object, Message(15), gap, kF, kT, kF, text);
  }
  const double length = ComputeLength();
  // An edge shorter than the resolution is reported; a length exactly equal to r passes.
  if (length < r) {
    std::snprintf(text, sizeof text, "Length of Edge[%d] = %.20lf", tag, length);
    if (parameters->CreateUnaccurateTopologyCheckDiagnosis(object, Message(19), length, kT, kT, kF,
                                                           text) == kT)
      return;
  }
  // `support` may still be null here when its own diagnosis did not stop the check; that fault is
  // not reported a second time.
  if (support && !curve->HasCurve(support) &&
      topology(13, kF, "A curve is not in the EdgeCurve"))
    return;

  KyrSubdBoundingVertex* start = GetStart();
  if (!start) {
    if (structure("Edge has no start")) return;
  } else {
    start->_SubdCheck(parameters);
    // The vertex check returns nothing, so whether it asked to stop is read from the shared
    // parameters.
    if (parameters->MustReturn() == kT) return;
  }
  KyrSubdBoundingVertex* end = GetEnd();
  if (!end) {
    if (structure("Edge has no end")) return;
  } else {
    end->_SubdCheck(parameters);
    if (parameters->MustReturn() == kT) return;
  }
  // Reached with a missing end only when its diagnosis let the check go on, so that the other end
  // was still examined.
  if (!start || !end) return;  // the vertex rows below need both ends

  KyrVqVertex* startClass = VertexOf(start);
  KyrVqVertex* endClass = VertexOf(end);
  // A closed edge that runs round its curve back to its one vertex (a circle on one vertex) is
  // sound: only an edge whose two ends meet without running round stands for nothing.
  if (startClass == endClass && !KyrSubdEdgeRunsRoundItsSupport(this, startClass)) {
    std::snprintf(text, sizeof text, "Start and End in the same Vertex[%d]", startClass->GetTag());
    if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(object, Message(10), kF, kT, kF,
                                                               text) == kT)
      return;
  }
  const short geometry = edge->GetGeometryOrientation();
  if (geometry != 1 && geometry != -1 &&
      topology(1, kF, "Geometric orientation is not up to date"))
    return;
  // Combines the edge's sense against its class with the class's sense against its geometry. The
  // value 2 cannot come from a product of 1 and -1, so it marks that one of them was invalid and
  // had been let through above.
  const int o = (ori == 1 || ori == -1) && (geometry == 1 || geometry == -1) ? ori * geometry : 2;
  KyrVqVertex* modelStart = nullptr;
  KyrVqVertex* modelEnd = nullptr;
  edge->GetVerticesImpl(&modelStart, &modelEnd);
  if (o == 2) {
    if (topology(1, kF, nullptr)) return;
  } else {
    // With ori = -1 and geometry = 1, o is -1: the start of this edge must then have the model's
    // end vertex as its class, and its end the model's start vertex.
    const bool consistent = o == 1 ? startClass == modelStart && endClass == modelEnd
                                   : startClass == modelEnd && endClass == modelStart;
    if (!consistent && topology(10, kF, "Inconsistence Start Class or End Class")) return;
  }
  KyrPointOnEdgeCurve* startPoint = start->GetPOEC();
  KyrPointOnEdgeCurve* endPoint = end->GetPOEC();
  // True only when both points exist and lie on the very edge curve of the class. It also decides
  // below whether they may serve as limits for the curve checker.
  const bool onCurve = startPoint && endPoint && startPoint->GetEdgeCurve() == curve &&
                       endPoint->GetEdgeCurve() == curve;
  if (!onCurve && topology(10, kF, "Edge POEC's are different of EdgeCurve POEC's")) return;

  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration = session ? session->_SoftwareConfiguration : nullptr;
  // Unlike the curve computation, this check creates no configuration of its own: without one from
  // the session it raises the internal error.
  if (!configuration) KyrSubdBlockThrowInternalError();
  KyrCheckCurve* checker = KyrCreateCheckCurve(::GetFactory(), configuration, curve);
  if (!checker) KyrSubdBlockThrowInternalError();
  bool faulty = false;
  try {
    // Points that belong to another edge curve are not passed; the checker then receives null for
    // both limits.
    checker->SetEdgeCurveLimits(onCurve ? startPoint : nullptr, onCurve ? endPoint : nullptr);
    checker->SetAdvancedMode(true);
    checker->Run();
    // The errors taken from the checker are deleted here after being flushed. One is enough to
    // mark the curve faulty, and the loop still goes through the rest.
    for (KyrError* found : checker->TakeErrors()) {
      faulty = true;
      found->Flush();
      delete found;
    }
  } catch (KyrError& error) {
    // A not-yet-built error says nothing about the curve, so it is passed on once the checker is
    // removed. Any other KyrError thrown by the run counts as a fault of the geometry.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      checker->Remove();
      throw;
    }
    error.Flush();
    faulty = true;
  } catch (...) {
    checker->Remove();
    throw;
  }
  checker->Remove();
  // One diagnosis stands for however many errors were found, and it is attached to the curve's
  // interface, not the edge's.
  if (faulty)
    parameters->CreateUnaccurateGeometryCheckDiagnosis(curve->GetInterface(), Message(24), kF, kT,
                                                       kF, nullptr);
  if (GetTwinData()) topology(11, kF, "Twin data remaining");
}

// Runs the check on this edge alone with parameters made for the occasion, dumps the diagnoses
// when the list asks for it, and raises the internal error when the list demands it.
void KyrSubdEdgeCurve::SubdCheck() {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  auto* check = new KyrSubdCheckParameters(factory, kT, kF, nullptr);
  KyrCheckDiagnosisList* diagnoses = nullptr;
  try {
    _SubdCheck(check);
    diagnoses = check->GetDiagnosisList();
    if (!diagnoses) KyrSubdBlockThrowInternalError();
  } catch (...) {
    delete check;
    throw;
  }
  if (diagnoses->MustDump()) {
    static const char kRule[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    KyrVqCell* cell = RetrieveClass();
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << kRule << "\n";
    out << "   Check of SubdEdgeCurve " << (cell ? static_cast<unsigned>(cell->GetTag()) : 0u)
        << ":" << "\n";
    diagnoses->Dump(out, 1);
    out << kRule << "\n";
  }
  // The verdict is copied before `check` is deleted, because the list was obtained from it;
  // throwing only afterwards lets the parameters be freed first.
  const bool mustThrow = diagnoses->MustThrow() != 0;
  delete check;
  if (mustThrow) KyrSubdBlockThrowInternalError();
}

// Looks for marks left on the edge by a subdivision. With `mode` FALSE each leftover is printed,
// with TRUE it is reset, and with another value it only affects the answer. The answer is FALSE as
// soon as something was found, even if this call has just reset it, so a clean result takes
// another call.
KyrSubdBoolean KyrSubdEdgeCurve::SubdCleaner(int mode, KyrSubdArrayOccurenceP* collected) {
  KyrSubdBoolean answer = kT;
  KyrVqCell* cell = RetrieveClass();
  KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
  const unsigned tag = cell ? static_cast<unsigned>(cell->GetTag()) : 0u;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (edge && edge->IsTouched()) {
    answer = kF;
    if (mode == kF)
      out << " **** SubdCleaner : Edge [" << tag << "] remains Touched Status" << "\n";
    else if (mode == kT)
      edge->SetTouched(false);
  }
  if (edge && edge->GetReportDone() == 1) {
    answer = kF;
    if (mode == kF)
      out << " **** SubdCleaner : Edge [" << tag << "] remains Report Done Status" << "\n";
    else if (mode == kT)
      edge->SetReportDone(7);
  }
  if (KyrSubdTwinEdgeData* twin = GetTwinData()) {
    answer = kF;
    if (mode == kF) {
      out << " **** SubdCleaner : Edge [" << tag << "] remains Twin Data" << "\n";
    } else if (mode == kT) {
      // `mode` is TRUE on this branch, so the comparison asks whether the twin data's own cleaner
      // answered TRUE.
      if (twin->SubdCleaner(collected) == mode) delete twin;
      SetTwinData(nullptr);
    }
  }
  // Called whatever was found above, so that the rest of the cleaning is not skipped by an earlier
  // leftover; it can lower the answer but never raise it.
  if (_SubdCleaner(static_cast<KyrSubdBoolean>(mode), collected) == kF) answer = kF;
  return answer;
}

void KyrSubdEdgeCurve::VisuScarEdge(KyrSubdPosition position) {
  int red = 7, green = 7, blue = 7;  // positions without a colour of their own: grey
  // In gives green, Out yellow, Unknown and Unset cyan, Error red.
  switch (position) {
    case KyrSubdPositionIn: red = 0, green = 15, blue = 0; break;
    case KyrSubdPositionOut: red = 15, green = 15, blue = 0; break;
    case KyrSubdPositionUnknown:
    case KyrSubdPositionUnset: red = 0, green = 15, blue = 15; break;
    case KyrSubdPositionError: red = 15, green = 0, blue = 0; break;
    default: break;
  }
  // Only the point at 0.5 carries the colour of the position; the edge geometry is added with 0,
  // 0, 0 whatever the position.
  GetVisuGarbage(3)->Append(VisuPointOnEdge(0.5, red, green, blue));
  GetVisuGarbage(3)->Append(VisuEdgeGeometry(0, 0, 0));
}

void KyrSubdEdgeCurve::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdBoundingEdge::SubdDumpDebug(inLine);
  // Only an explicit FALSE goes on to the twin data; the in-line form ends with what the base
  // class prints.
  if (inLine != kF) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrSubdTwinEdgeData* twin = GetTwinData();
  out << "  _TwinData             :  ";
  if (!twin) {
    out << "(NULL)" << "\n";
    return;
  }
  out << "\n";
  auto line = [&out](const char* label, KyrSubdOccurence* occurrence) {
    out << label;
    // The occurrences are dumped in line. One that is itself an edge of this class then returns
    // before its own twin section, so two edges naming each other there do not dump each other
    // without end.
    if (occurrence)
      occurrence->SubdDumpDebug(kT);
    else
      out << "(NULL)";
    out << "\n";
  };
  line("    _Inter              :  ", twin->GetInter());
  line("    _Twin               :  ", twin->GetTwin());
  line("    _Left               :  ", twin->GetLeft());
  line("    _Right              :  ", twin->GetRight());
  // Intersection skins have no dump of their own yet: the address stands for it.
  out << "    _Shared             :  ";
  if (twin->GetShared())
    out << static_cast<const void*>(twin->GetShared());
  else
    out << "(NULL)";
  out << "\n";
  out << "    _IsToSimplify       =  ";
  KyrSubdDumpBoolean(twin->IsToSimplify());
  out << "\n";
  out << "    _NonManifold        =  ";
  KyrSubdDumpBoolean(twin->GetNonManifold());
  out << "\n";
  out << "    3DConnector         =  (";
  // The opening bracket is already printed, so each branch has to close it.
  if (KyrSubd3DConnector* connector = twin->Get3DConnector())
    out << static_cast<const void*>(connector) << ")";
  else
    out << "NULL)";
  out << "\n";
  out << "    _PosiVs3DDisco      =  ";
  KyrSubdDumpPosition(twin->GetPositionVs3DDisconnector());
  out << "\n";
}

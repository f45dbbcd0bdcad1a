// The face's own checks: loops, surface, boundary intersections, decomposition, points inside
// from an edge, interiority of domains, and the debug check that prints its findings.

#include <cstdio>
#include <string>
#include <vector>

#include "KyrCheckDiagnosisList.h"
#include "KyrCheckSurface.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraph.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertexInFace.h"
#include "KyrWithinResolution.h"

namespace {

using MessageId = KyrCheckDiagnosis::MessageId;

// KyrSubdBoolean also has an Unset value, so results are compared with kT explicitly instead of
// being used as plain conditions.
constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;
constexpr int kOperationCompatible = 11;

// The cast checks nothing, so a number that the diagnosis does not know would go through
// unnoticed.
MessageId Message(int id) { return static_cast<MessageId>(id); }

// The sign of a loop's location: 1 Outer; -1 Inner, or Full when Full loops are accepted;
// 0 for any other location.
int SignOfLocation(short location, bool fullAccepted) {
  if (location == KyrLocationOuter) return 1;
  if (location == KyrLocationInner) return -1;
  if (location == KyrLocationFull && fullAccepted) return -1;
  return 0;
}

// Null stays null, so a finding can be filed for a face that has no model face behind it.
KyrIOrxObject* InterfaceOf(const KyrOrxObject* object) {
  return object ? object->GetInterface() : nullptr;
}

// Errors of the platform that a check turns into a finding; an owed member is never one.
bool IsFinding(const KyrError& error) { return !KyrTopObjInternalError::IsNotYetBuilt(error); }

// A face without a model face yields 0, which then appears as its tag in the printed report.
unsigned TagOf(const KyrSubdFace* face) {
  KyrVqFace* model = face->GetVqFace();
  return model ? static_cast<unsigned>(model->GetTag()) : 0u;
}

}  // namespace

// Works from the domains to the surface: the external loop, then each loop alone and against the
// others, then the OriVsClass state, then the surface. Findings go to parameters. Up to the
// surface stage, a diagnosis call that returns kT ends the whole check at once, and any other
// answer lets it go on to collect more.
void KyrSubdFace::_SubdCheck(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration = session ? session->_SoftwareConfiguration : nullptr;
  // Without session parameters the configuration stays null and Full loops are refused, because
  // SignOfLocation then gives them 0.
  const bool fullAccepted =
      session && static_cast<int>(session->_OperationType) == kOperationCompatible;
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrIOrxObject* faceItf = InterfaceOf(GetVqFace());

  KyrVqDomain* external = _FaceDomains.FirstLoopFound();
  if (!external) {
    // Everything below needs an external loop, so when the diagnosis does not ask to stop, the
    // only way out is the internal error.
    if (parameters->CreateInvalidDataStructureCheckDiagnosis(faceItf, Message(6), kT, kT, kT,
                                                             "Face has no external loop") == kT)
      return;
    KyrSubdBlockThrowInternalError();
  }
  short externalLocation = 0;
  if (_FaceDomains.Locate(external, externalLocation) < 0) KyrSubdBlockThrowInternalError();
  // The diagnosis is filed only when the location is not Outer, and the return happens only when
  // that call answers kT. Otherwise the loop checks still run.
  if (externalLocation != KyrLocationOuter &&
      parameters->CreateInvalidTopologicalDataCheckDiagnosis(
          InterfaceOf(external), Message(2), kT, kT, kF, "External loop is not outer") == kT)
    return;

  const int count = _FaceDomains.Size();
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    _FaceDomains.Access(i, domain, location);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    const bool full = location == KyrLocationFull;
    // The product of location sign and computed orientation must equal this value. A non-reversed
    // Inner loop has sign -1 and expects 1, so its orientation must be -1. If the same loop is
    // reversed in the face, -1 is expected and its orientation must be 1.
    const int expected = loop->IsReversedInFace() ? -1 : 1;
    const int sign = SignOfLocation(location, fullAccepted);
    if (sign == 0 && parameters->CreateInvalidTopologicalDataCheckDiagnosis(
                         InterfaceOf(loop), Message(0), kT, kT, kF, nullptr) == kT)
      return;

    loop->_SubdCheck(parameters);
    // The loop's own check returns nothing here, so a request to stop has to be read back from
    // parameters.
    if (parameters->MustReturn() == kT) return;

    // A loop located Full bounds nothing on either side: it has no orientation to check.
    if (!full) {
      const int o = loop->MathematicalCalculateOrientation(configuration);
      // An orientation other than 1 or -1 means no direction could be established, so it is
      // reported as flattened and not compared with the location.
      if (o != 1 && o != -1) {
        if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(
                InterfaceOf(loop), Message(1), kT, kT, kF, "Flattened Loop Detected") == kT)
          return;
      } else if (sign != 0 && sign * o != expected) {
        if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(InterfaceOf(loop), Message(3),
                                                                   kT, kT, kF, nullptr) == kT)
          return;
      }
    }

    // Each ordered pair is tested, since the position of one loop relative to another says nothing
    // about the reverse. With three loops that makes six tests, two for each value of i.
    for (int j = 0; j < count; ++j) {
      if (j == i) continue;
      KyrVqDomain* otherDomain = nullptr;
      short otherLocation = 0;
      _FaceDomains.Access(j, otherDomain, otherLocation);
      KyrVqLoop* other = otherDomain ? otherDomain->CastToLoop() : nullptr;
      if (!other) continue;
      const int otherSign = SignOfLocation(otherLocation, fullAccepted);
      if (otherSign == 0) {
        if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(
                InterfaceOf(other), Message(0), kT, kT, kF, nullptr) == kT)
          return;
        continue;
      }
      KyrSubdPosition expectedPosition;
      // A hole, or an accepted Full loop, must have every other loop outside it, the outer loop
      // included. The outer loop must have each of these inside it. Two loops that are both Outer
      // contradict each other and are reported directly.
      if (sign == -1) {
        expectedPosition = KyrSubdPositionOut;
      } else if (sign == 1 && otherSign == -1) {
        expectedPosition = KyrSubdPositionIn;
      } else if (sign == 1 && otherSign == 1) {
        if (parameters->CreateInvalidTopologicalDataCheckDiagnosis(
                InterfaceOf(other), Message(2), kT, kT, kF, "Internal loop has outer location") ==
            kT)
          return;
        expectedPosition = KyrSubdPositionUnset;
      } else {
        continue;  // L's own location was refused above
      }
      if (loop->MathematicalCalculatePosition(other) != expectedPosition &&
          parameters->CreateInvalidTopologicalDataCheckDiagnosis(InterfaceOf(other), Message(2),
                                                                 kT, kT, kF, nullptr) == kT)
        return;
    }
  }

  // OriVsClass may hold a value only on a confused or flattened face. On any other face it must be
  // back to Unset.
  if (!GetConfusedFace() && !GetFlattenedFace() && GetOriVsClass() != KyrSubdBooleanUnset &&
      parameters->CreateInvalidTopologicalDataCheckDiagnosis(faceItf, Message(11), kT, kT, kF,
                                                             "OriVsClass not reset") == kT)
    return;

  KyrSurface* surface = RetrieveSurface();
  if (!surface) {
    // The answer is not tested, because without a surface nothing remains to be checked.
    parameters->CreateInvalidDataStructureCheckDiagnosis(faceItf, Message(7), kT, kT, kT,
                                                         "Face has no surface");
    return;
  }
  KyrCheckSurface* checker = nullptr;
  // A failure to create the checker is not filed as a diagnosis. An owed member is passed on as it
  // is, and any other KyrError is flushed and ends in the internal error below, since the checker
  // is still null.
  try {
    checker = KyrCreateCheckSurface(factory, configuration, surface);
  } catch (KyrError& error) {
    if (!IsFinding(error)) throw;
    error.Flush();
  }
  if (!checker) KyrSubdBlockThrowInternalError();
  checker->SetAdvancedMode(true);
  try {
    checker->Run();
    if (checker->GetNumberOfErrors() > 0) {
      // The errors taken from the checker belong to this loop, which flushes and deletes each one.
      // However many there were, the surface gets a single diagnosis.
      for (KyrError* found : checker->TakeErrors()) {
        found->Flush();
        delete found;
      }
      parameters->CreateUnaccurateGeometryCheckDiagnosis(InterfaceOf(surface), Message(8), kF, kT,
                                                         kF, nullptr);
    }
  } catch (KyrError& error) {
    // The checker has to be removed before any exception leaves, because the Remove call at the
    // end is reached only on the normal path and after a finding.
    if (!IsFinding(error)) {
      checker->Remove();
      throw;
    }
    parameters->CreateUnaccurateGeometryCheckDiagnosis(InterfaceOf(surface), Message(8), kT, kT,
                                                       kF, nullptr);
    error.Flush();
  } catch (...) {
    checker->Remove();
    throw;
  }
  checker->Remove();
}

// Runs the three checks inside a session with one shared parameters object, then prints a banner
// only if at least one of them found something. Nothing is returned to the caller.
void KyrSubdFace::SubdCheck() {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrGeoFactory* factory = ::GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
    KyrSubdCheckParameters check(factory, kT, kF, nullptr);
    _SubdCheck(&check);
    // The mode is changed only after _SubdCheck has run with the one given at construction. The
    // next two checks also give their verdict as a return value, which the report uses directly.
    check.SetDiagnosisMode(kF);
    const KyrSubdBoolean crossing = CheckBoundaryIntersection(&check, kT, kT);
    const KyrSubdBoolean badDecomposition = CheckDecomposition(&check);
    // The list is read after all three checks, so the topology and geometry flags cover whatever
    // any of them filed in it.
    KyrCheckDiagnosisList* diagnoses = check.GetDiagnosisList();
    if (!diagnoses) KyrSubdBlockThrowInternalError();
    const bool invalidTopology = diagnoses->MustThrow() != 0;
    const bool invalidGeometry = diagnoses->HasInvalidGeometry() != 0;
    if (crossing == kT || badDecomposition == kT || invalidTopology || invalidGeometry) {
      static const char kRule[] = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << kRule << "\n";
      out << "   Check of Face " << TagOf(this) << ":" << "\n";
      if (crossing == kT) out << "\n" << "         ***** AUTO-INTERSECTING  *****" << "\n";
      // CheckDecomposition also returns kT when the decomposition could not be computed, so this
      // line covers that case too.
      if (badDecomposition == kT)
        out << "\n" << "         ***** BAD DECOMPOSITION  *****" << "\n";
      if (invalidTopology) out << "\n" << "         ***** INVALID TOPOLOGY   *****" << "\n";
      if (invalidGeometry) out << "\n" << "         ***** INVALID GEOMETRY   *****" << "\n";
      out << kRule << "\n";
    }
  });
}

// Tests each loop against itself, then the loops against each other, and returns kT if any
// crossing is found. Full check mode goes through every loop and pair, while otherwise the first
// crossing ends the search.
KyrSubdBoolean KyrSubdFace::CheckBoundaryIntersection(KyrSubdCheckParameters* parameters,
                                                      KyrSubdBoolean self,
                                                      KyrSubdBoolean mutual) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  // This must come before the argument test: a caller asking only for mutual checks in this mode
  // is left with nothing to do and gets the internal error, as does a face without domains.
  if (parameters->GetRegulOnlySmallEdgeMode() == kT) mutual = kF;
  if (_FaceDomains.Size() <= 0 || (self != kT && mutual != kT)) KyrSubdBlockThrowInternalError();
  const bool full = parameters->GetFullCheckMode() == kT;
  KyrSurface* surface = RetrieveSurface();
  // The surface stays locked while the loops use it, and is unlocked both on return and before an
  // exception is passed on. A null surface is handed to the loops unchanged.
  if (surface) surface->Lock();
  KyrSubdBoolean found = kF;
  try {
    const int count = _FaceDomains.Size();
    if (self == kT) {
      for (int i = 0; i < count; ++i) {
        KyrVqLoop* loop = _FaceDomains[i] ? _FaceDomains[i]->CastToLoop() : nullptr;
        if (!loop) continue;
        if (loop->CheckSelfIntersection(parameters, surface) == kT) {
          found = kT;
          if (!full) break;
        }
      }
    }
    // Once a self-intersection is found the answer is settled, so the pairs are examined only if
    // full mode wants everything.
    if (mutual == kT && (full || found != kT)) {
      bool stop = false;
      for (int i = 0; i < count && !stop; ++i) {
        KyrVqLoop* first = _FaceDomains[i] ? _FaceDomains[i]->CastToLoop() : nullptr;
        if (!first) continue;
        // Starting at i + 1 visits each pair once: three loops give (0,1), (0,2) and (1,2).
        // Finding the same loop at two indexes is treated as an internal error.
        for (int j = i + 1; j < count && !stop; ++j) {
          KyrVqLoop* second = _FaceDomains[j] ? _FaceDomains[j]->CastToLoop() : nullptr;
          if (!second) continue;
          if (second == first) KyrSubdBlockThrowInternalError();
          if (first->CheckIntersection(parameters, second, surface) == kT) {
            found = kT;
            // The flag ends both loops, which a break here could not do.
            stop = !full;
          }
        }
      }
    }
  } catch (...) {
    if (surface) surface->Unlock();
    throw;
  }
  if (surface) surface->Unlock();
  return found;
}

// Rebuilds the face as a healer graph and counts its connected bar sets. Returns kT both when
// there are too many and when the graph could not be computed. The message text tells the two
// cases apart.
KyrSubdBoolean KyrSubdFace::CheckDecomposition(KyrSubdCheckParameters* parameters) {
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrVqFace* model = GetVqFace();
  bool bad = false;
  bool impossible = false;
  KyrSubdGraph* graph = new KyrSubdGraph();
  try {
    // The graph pointer is passed by address so that a failing fill can clear it. A result other
    // than 1 leaves bad false, and the face passes.
    if (FillHealerGraph(&graph) == 1) {
      graph->BuildConnectedBarSets();
      // External and internal sets are added together: one external set alone passes, while one
      // external and one internal make 2 and are reported.
      bad = graph->_ExternalBarSets.GetCount() + graph->_InternalBarSets.GetCount() >= 2;
    }
    graph->Clean();
    delete graph;
  } catch (KyrError& error) {
    // A failed fill has already cleaned and deleted the graph, and cleared the pointer.
    if (graph) {
      graph->Clean();
      delete graph;
    }
    // The graph is released before this test, so passing the error on does not leak it.
    if (!IsFinding(error)) throw;
    error.Flush();
    impossible = true;
  } catch (...) {
    if (graph) {
      graph->Clean();
      delete graph;
    }
    throw;
  }
  if (!bad && !impossible) return kF;
  char text[128];
  if (impossible) {
    // A confused face may have no model face and so no tag to print, hence the separate wording.
    if (model)
      std::snprintf(text, sizeof text, "Check Decomposition of Face[%d] is impossible",
                    model->GetTag());
    else
      std::snprintf(text, sizeof text, "Check Decomposition of Confused Face is impossible");
  } else if (model) {
    std::snprintf(text, sizeof text, "Face[%d] is not connex or contains wrongly oriented loop",
                  model->GetTag());
  } else {
    std::snprintf(text, sizeof text, "Confused Face is not connex or contains wrongly oriented loop");
  }
  parameters->CreateInvalidTopologicalDataCheckDiagnosis(InterfaceOf(model), Message(20), kF, kT,
                                                         kF, text);
  return kT;
}

// Tries to reach a point inside the face from the edge and files a finding only if no attempt
// succeeds.
void KyrSubdFace::CheckPointInsideFromEdge(KyrSubdBoundingEdge* edge,
                                           KyrSubdCheckParameters* parameters) {
  if (!parameters || !IsLive(edge)) KyrSubdBlockThrowInternalError();
  int state = KyrSubdBooleanUnset;
  // The attempts use 0.25, 0.5 and 0.75, and the first success ends the check without a finding. A
  // -1 outweighs any 0: answers 0, -1, 0 give state -1 and message 17, while 0, 0, 0 give state 0
  // and message 18.
  for (int k = 1; k <= 3; ++k) {
    KyrSurParam point;
    const int found = ComputePointInside(edge, 0.25 * k, point);
    if (found == 1) return;
    if (found == -1)
      state = -1;
    else if (found == 0 && state != -1)
      state = 0;
  }
  if (state != -1 && state != 0) return;
  // The model edge is required only now, to name it in the finding. An edge without one still
  // passes if a point was found.
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  char text[128];
  if (state == -1)
    std::snprintf(text, sizeof text,
                  "Impossible to find a point inside the face from the Edge[%d]", model->GetTag());
  else
    std::snprintf(text, sizeof text, "Edge[%d] wrongly oriented in face", model->GetTag());
  parameters->CreateUnaccurateTopologyCheckDiagnosis(InterfaceOf(model),
                                                     Message(state == -1 ? 17 : 18), 3.0, kF, kT,
                                                     kF, text);
}

// Returns 1 if the domains are nested correctly and -1 otherwise. A null cells selects every
// domain. When pairs is given, each failing pair is appended as two consecutive entries. With
// checkAll at 0 the stages after the first failure are skipped.
int KyrSubdFace::AutocheckDomainsInteriority(KyrSubdFace* face, KyrOrxHashTableWithAssoc* cells,
                                             KyrListPtr* pairs, int checkAll, KyrMathBox* box) {
  if (!face) KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains inner;
  KyrVqLocatedDomains full;
  KyrVqDomain* outer = face->SortLocatedDomains(inner, full);
  KyrVqLoop* external = outer ? outer->CastToLoop() : nullptr;
  if (!external) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  auto selected = [&](KyrVqDomain* domain) {
    return !cells || cells->Locate(InterfaceOf(domain)) == 1;
  };
  // Without a box, or without a 3D box for the loop, the answer is false, so the loop is tested
  // and not skipped.
  auto misses = [&](KyrVqLoop* loop) {
    if (!box) return false;
    KyrSubdBoundingBox* own = loop->CalculateBoxOnSupport();
    KyrSubdBoundingBoxXYZ* own3D = own ? own->GetBoxXYZ() : nullptr;
    return own3D &&
           !own3D->GetBox().Intersects(*box, KyrWithinResolution::Reach(GetFactoryResolution()));
  };
  auto fail = [&](KyrVqDomain* first, KyrVqDomain* second) {
    if (pairs) {
      pairs->Append(first);
      pairs->Append(second);
    }
  };
  const bool all = checkAll != 0;
  const bool externalSelected = selected(external);
  int result = 1;
  // A badly oriented external loop sets the result but adds no pair and does not return. The inner
  // loops are still examined, and the later stages then run only if checkAll is set.
  if (externalSelected)
    result = external->CheckOrientation(configuration) == kT ? 1 : -1;

  for (int i = 0; i < inner.Size(); ++i) {
    KyrVqLoop* loop = inner[i] ? inner[i]->CastToLoop() : nullptr;
    if (!loop) continue;
    const bool mine = selected(loop);
    // An unselected loop matters only through its relation to a selected external loop, and may
    // then be skipped when it lies away from the box. A selected loop is never skipped by the box.
    if (!mine && !externalSelected) continue;
    if (!mine && misses(loop)) continue;
    if (loop->CheckOrientation(configuration) != kT ||
        external->MathematicalCalculatePosition(loop) != KyrSubdPositionIn) {
      result = -1;
      fail(external, loop);
      if (!all) return result;
    }
  }

  if (all || result == 1) {
    for (int i = 0; i < full.Size(); ++i) {
      KyrVqLoop* loop = full[i] ? full[i]->CastToLoop() : nullptr;
      if (!loop || (!selected(loop) && !externalSelected)) continue;
      if (external->MathematicalCalculatePosition(loop) != KyrSubdPositionIn) {
        result = -1;
        fail(external, loop);
        if (!all) return result;
      }
    }
  }

  if (all || result == 1) {
    const double resolution = ::GetFactory() ? ::GetFactory()->GetResolution()
                                             : GetFactoryResolution();
    for (int i = 0; i < full.Size(); ++i) {
      KyrVqDomain* domain = full[i];
      // The full list mixes loops and isolated vertices. The previous stage took the loops, and
      // the cast picks out the vertices here.
      auto* vertexInFace = dynamic_cast<KyrVqVertexInFace*>(domain);
      if (!vertexInFace || (!selected(domain) && !externalSelected)) continue;
      KyrPointOnSurface* point = vertexInFace->GetPointOnSurface();
      if (!point) KyrSubdBlockThrowInternalError();
      KyrSubdArrayBoundingEdgeP edges;
      KyrSubdArrayCrvParam params;
      // The edge and parameter arrays only receive output of the call. The position alone decides,
      // so a point on the boundary does not count as inside either.
      if (external->MathematicalCalculatePosition(point->GetSurParam(), kT, resolution, &edges,
                                                  &params, nullptr, nullptr, nullptr) !=
          KyrSubdPositionIn) {
        result = -1;
        fail(external, domain);
        if (!all) return result;
      }
    }
  }

  if (all || result == 1) {
    std::vector<KyrVqLoop*> holes;
    std::vector<KyrSubdBoundingBoxUV*> boxes;
    for (int i = 0; i < inner.Size(); ++i) {
      KyrVqLoop* loop = inner[i] ? inner[i]->CastToLoop() : nullptr;
      if (!loop) continue;
      // The UV boxes are collected for all holes, selected or not, and a missing one is an
      // internal error even if its hole would never be compared.
      KyrSubdBoundingBox* own = loop->CalculateBoxOnSupport();
      KyrSubdBoundingBoxUV* uv = own ? own->GetBoxUV() : nullptr;
      if (!uv) KyrSubdBlockThrowInternalError();
      holes.push_back(loop);
      boxes.push_back(uv);
    }
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    auto report = [&](KyrVqLoop* first, KyrVqLoop* second) {
      result = -1;
      fail(first, second);
      out << "\n" << "Autocheck : Erreur d interiorite des domaines detectee entre les loops : "
          << "\n" << "   " << static_cast<unsigned>(first->GetTag()) << " et "
          << static_cast<unsigned>(second->GetTag()) << "\n" << "\n";
    };
    for (std::size_t i = 0; i < holes.size(); ++i) {
      KyrVqLoop* hole = holes[i];
      // Both orders are tried because the position test works one way: if hole A contains hole B,
      // only the test of B against A answers In. Pairs with neither hole selected are left out.
      for (std::size_t j = 0; j < holes.size(); ++j) {
        if (j == i || (!selected(hole) && !selected(holes[j]))) continue;
        // If the UV boxes do not meet, one hole cannot contain the other, so the costlier position
        // test is skipped.
        if (boxes[i]->IsIntersecting(boxes[j]) != kT) continue;
        if (hole->MathematicalCalculatePosition(holes[j]) == KyrSubdPositionIn) {
          report(hole, holes[j]);
          if (!all) return result;
        }
      }
      // A Full loop must lie in the face and therefore not inside a hole. The earlier stage only
      // showed that it is inside the external loop.
      for (int k = 0; k < full.Size(); ++k) {
        KyrVqLoop* loop = full[k] ? full[k]->CastToLoop() : nullptr;
        if (!loop || (!selected(hole) && !selected(loop))) continue;
        if (hole->MathematicalCalculatePosition(loop) == KyrSubdPositionIn) {
          report(hole, loop);
          if (!all) return result;
        }
      }
    }
  }
  return result;
}

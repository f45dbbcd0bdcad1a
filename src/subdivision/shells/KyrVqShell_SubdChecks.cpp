// Checks of a shell before or during a boolean: faces of the shell cutting each other, faces
// cutting the faces of another shell, and the touch-down of chains of free edges of sewn skins.

#include <string>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"
#include "KyrWithinResolution.h"

namespace {

// The level of `name` in the session's configuration; the newest level without one.
int SessionLevel(const char* name) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

// The live engine face of the face at `position` of the shell's faces.
KyrSubdFace* LiveEngineFace(const KyrVqOrientedFaces& faces, int position) {
  KyrVqFace* face = faces[position];
  KyrSubdFace* engineFace = face ? face->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
  return engineFace;
}

int TagOf(const KyrVqFace* face) { return face ? face->GetTag() : 0; }

// Under the debug switch, the faces of `shell` around `face` go into a new shell of the
// session's container body, completed in a body of the engine's factory that is saved in a
// model dump named after the switch and then leaves the factory. A failure of the save itself
// is let go: the error of the check is the one that goes on.
void SaveFacesAroundFace(KyrSubdFace* face, KyrVqShell* shell) {
  constexpr const char* kSwitch = "ExtractShellOnHealing";
  KyrVq_NOrx* dumper = KyrVq_NOrx::GetDebug(kSwitch);
  if (!dumper) return;
  KyrOrxObject* made = nullptr;
  try {
    KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrVqBody* container = parameters ? parameters->_ContainerBody : nullptr;
    KyrGeoFactory* factory = ::GetFactory();
    if (!bounding || !shell || !container || !factory) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayFaceP around(4);
    bounding->ExtractFacesFromShell(shell, KyrSubdBooleanTrue, &around);
    KyrVqShell* copy = container->CreateShellInContainer(3);
    if (!copy) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < around.GetCount(); ++i) {
      KyrSubdBoundingFace* piece = around[i] ? around[i]->CastToBoundingFace() : nullptr;
      if (!piece || !piece->GetVqFace()) KyrSubdBlockThrowInternalError();
      copy->AddCellImpl(piece->GetVqFace(), piece->GetOriVsShell(shell));
    }
    KyrBody* body = factory->CreateBody(0, kSwitch);
    KyrVqBody* shown = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!shown) KyrSubdBlockThrowInternalError(0x2000d);
    made = shown;
    shown->AddDomainImpl(copy, 3);
    const KyrTopData data(parameters->_SoftwareConfiguration, nullptr);
    shown->Completed(0, kSwitch, &data);
    KyrListPtrKyrIOrxObject saved;
    saved.Append(body);
    dumper->SaveObjects(saved, kSwitch);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  if (made && made->GetContainer() && !made->IsBeingRemoved()) made->GetContainer()->Remove(made);
}

// The orientation of `edge` along its chain, from the vertex it shares with `neighbour`; the
// neighbour's orientation is written to `neighbourOrientation`.
int ChainOrientation(KyrSubdEdge* edge, KyrSubdEdge* neighbour, int& neighbourOrientation,
                     bool neighbourIsNext) {
  KyrVqCell* start = edge->GetStartClass();
  KyrVqCell* end = edge->GetEndClass();
  KyrVqCell* otherStart = neighbour->GetStartClass();
  KyrVqCell* otherEnd = neighbour->GetEndClass();
  // With the next edge, the shared vertex is this edge's end when it runs along the chain; with
  // the previous edge, it is this edge's start.
  int orientation = 0;
  if (start && start == otherStart) {
    orientation = -1;
    neighbourOrientation = 1;
  } else if (start && start == otherEnd) {
    orientation = -1;
    neighbourOrientation = -1;
  } else if (end && end == otherStart) {
    orientation = 1;
    neighbourOrientation = 1;
  } else if (end && end == otherEnd) {
    orientation = 1;
    neighbourOrientation = -1;
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  if (!neighbourIsNext) {
    orientation = -orientation;
    neighbourOrientation = -neighbourOrientation;
  }
  return orientation;
}

void WriteNonManifoldBanner(int tag) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const std::string stars(85, '*');
  const std::string framed = "***" + std::string(79, ' ') + "***";
  out << stars << KyrOrxEndl << stars << KyrOrxEndl << framed << KyrOrxEndl;
  out << "***      Non manifold edge detected (is seen as 'free'),   tag = " << tag << KyrOrxEndl;
  out << "***      No TouchDownCuttings computed on that edge" << KyrOrxEndl;
  out << framed << KyrOrxEndl << stars << KyrOrxEndl << stars << KyrOrxEndl << KyrOrxEndl;
}

int Side(KyrSubdBoolean own, int orientation) {
  if (own == 2 || orientation == 2) return 2;
  return own * orientation;
}

}  // namespace

// The faces are checked pair by pair, each box computed once. With a first face array (and no
// regularisation) its faces form a chain in shell order, and the faces outside it are tested
// only against it; its own pairs are tested in repair mode only.
KyrSubdBoolean KyrVqShell::CheckSelfIntersection(KyrSubdCheckParameters* parameters,
                                                 KyrSubdArrayFaceP* first,
                                                 KyrSubdArrayFaceP* second, KyrSubdBoolean mode,
                                                 KyrSubdArrayOccurenceP* occurrences) {
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = SessionLevel("Orx_Versionning_Intersect_StabilizeOrientation2");
  const double resolution = GetFactoryResolution();
  const bool repair = parameters->GetRepairMode() == KyrSubdBooleanTrue;
  const bool fullCheck = parameters->GetFullCheckMode() == KyrSubdBooleanTrue;
  const KyrSubdBoolean regularisation = parameters->GetRegularizatorMode();

  std::vector<KyrSubdFace*> faces;
  if (regularisation == KyrSubdBooleanTrue) {
    if (!first) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < first->GetCount(); ++i) faces.push_back((*first)[i]);
  } else if (regularisation == KyrSubdBooleanFalse) {
    for (int i = 0; i < GetNbFaces(); ++i) faces.push_back(LiveEngineFace(faces_, i));
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  const int n = static_cast<int>(faces.size());

  const bool chained = regularisation == KyrSubdBooleanFalse && first;
  std::vector<int> next(n, -1);
  std::vector<char> excluded(n, 0);
  int head = -1;
  if (chained) {
    std::unordered_map<const KyrSubdFace*, int> listed;
    listed.reserve(static_cast<size_t>(first->GetCount() * 3 / 2 + 1));
    for (int k = 0; k < first->GetCount(); ++k) listed.emplace((*first)[k], k);
    int last = -1;
    for (int i = 0; i < n; ++i) {
      if (!listed.count(faces[i])) continue;
      if (last < 0)
        head = i;
      else
        next[last] = i;
      last = i;
    }
    if (last >= 0) next[last] = head;
  }
  if (second) {
    std::unordered_map<const KyrSubdFace*, int> listed;
    listed.reserve(static_cast<size_t>(second->GetCount() * 3 / 2 + 1));
    for (int k = 0; k < second->GetCount(); ++k) listed.emplace((*second)[k], k);
    for (int i = 0; i < n; ++i) excluded[i] = listed.count(faces[i]) ? 1 : 0;
  }

  std::vector<KyrMathBox> boxes(n);
  for (int i = 0; i < n; ++i) {
    if (!faces[i]) KyrSubdBlockThrowInternalError(0x2000d);
    faces[i]->GetMathBox(boxes[i]);
  }

  KyrSubdBoolean result = KyrSubdBooleanFalse;
  int done = 0;
  int i = 0;
  int j = 0;
  // One pair: TRUE when the faces cut each other.
  auto testPair = [&](int a, int b) -> KyrSubdBoolean {
    if (second && (excluded[a] || excluded[b])) return KyrSubdBooleanFalse;
    if (faces[a] == faces[b]) KyrSubdBlockThrowInternalError(0x2000d);
    if (!boxes[a].Intersects(boxes[b], KyrWithinResolution::Reach(resolution)))
      return KyrSubdBooleanFalse;
    if (level >= KyrOrxVersionLevel_IntersectionChecker_IsValidIntersection) {
      KyrSubdArrayOccurenceP remaining;
      const KyrSubdBoolean valid = faces[a]->CheckGeometricIntersectionNoBox(
          parameters, faces[b], &remaining, nullptr, nullptr, nullptr, mode, nullptr, 1);
      if (valid == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
      if (valid == KyrSubdBooleanFalse) return KyrSubdBooleanTrue;
      if (valid == 2) return static_cast<KyrSubdBoolean>(2);
      return static_cast<KyrSubdBoolean>(0);
    }
    return KyrSubdFace::CheckFacePairIntersection(parameters, faces[a], faces[b], mode,
                                                  occurrences);
  };
  try {
    bool stop = false;
    for (i = 0; i < n && !stop; ++i) {
      const bool inChain = next[i] >= 0;
      if (chained && inChain && !repair) continue;
      bool walkChain = false;
      if (!chained) {
        j = i + 1;
      } else if (!inChain) {
        j = head;
        walkChain = true;
      } else {
        j = next[i] == head ? -1 : next[i];
        walkChain = true;
      }
      while (j >= 0 && j < n) {
        const bool both = inChain && next[j] >= 0;
        const bool one = inChain != (next[j] >= 0);
        if (!chained || one || (both && repair)) {
          if (testPair(i, j) == KyrSubdBooleanTrue) {
            result = KyrSubdBooleanTrue;
            faces[i]->SetAutoIntersection(1);
            faces[j]->SetAutoIntersection(1);
            if (!fullCheck) {
              stop = true;
              break;
            }
          }
        }
        if (walkChain) {
          j = next[j];
          if (j == head) break;
        } else {
          ++j;
        }
      }
      ++done;
    }
  } catch (KyrError&) {
    if (repair && i < n && j >= 0 && j < n) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "*** AutoIntersection en mode Healing de la face[" << TagOf(faces[i]->GetVqFace())
          << "] issue de [" << TagOf(faces[i]->RetrieveInputFace()) << "] avec la face["
          << TagOf(faces[j]->GetVqFace()) << "] issue de [" << TagOf(faces[j]->RetrieveInputFace())
          << "] a echoue ***" << KyrOrxEndl;
      out << "*** " << done << " faces ont ete intersectees avec succes sur " << n << " faces ***"
          << KyrOrxEndl;
      if (KyrVq_NOrx::GetDebug("ExtractShellOnHealing")) SaveFacesAroundFace(faces[i], this);
    }
    throw;
  }
  return result;
}

KyrSubdBoolean KyrVqShell::CheckIntersection(KyrSubdCheckParameters* parameters, KyrVqShell* other,
                                             KyrSubdArrayFaceP* faces, KyrSubdBoolean mode) {
  if (!parameters || !other) KyrSubdBlockThrowInternalError(0x2000d);
  const bool fullCheck = parameters->GetFullCheckMode() == KyrSubdBooleanTrue;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdFace* f = LiveEngineFace(faces_, i);
    const bool fListed = faces && faces->Find(f) >= 0;
    for (int k = 0; k < other->GetNbFaces(); ++k) {
      KyrSubdFace* g = LiveEngineFace(other->faces_, k);
      if (f == g) continue;
      if (faces && fListed == (faces->Find(g) >= 0)) continue;
      if (f->CheckIntersectionWithFace(parameters, g, mode, nullptr, nullptr) ==
          KyrSubdBooleanTrue) {
        result = KyrSubdBooleanTrue;
        if (!fullCheck) return result;
      }
    }
  }
  return result;
}

// Each chain is walked forwards: its edges of orientation 1 get their touch-down record; the
// reversed edges get theirs in a backward walk from the last of them. An edge whose touch-down
// cuttings do not run from one extremity to the other (part of it, or all of it, left off the
// other operand) makes the answer TRUE, as a chain with a reversed edge does: the callers read
// TRUE as a lay-down left incomplete.
KyrSubdBoolean KyrVqShell::CheckTouchDown(KyrSubdArrayArrayEdgePP& chains,
                                          KyrSubdArrayTouchDownDataP& occurrences,
                                          KyrSubdArrayVqShellP* shells) {
  const double tolerance = KyrSubdGetLayDownTolerance();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_SewSkin_via_Disco3D") : 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdOperation operation = parameters->_OperationType;

  int longest = 0;
  for (int c = 0; c < chains.GetCount(); ++c) {
    if (!chains[c]) KyrSubdBlockThrowInternalError();
    if (chains[c]->GetCount() > longest) longest = chains[c]->GetCount();
  }
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  std::vector<int> orientations;
  orientations.reserve(static_cast<size_t>(longest));

  auto bounding = [](KyrSubdEdge* edge) {
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* be = edge->CastToBoundingEdge();
    if (!be || !be->GetVqEdge()) KyrSubdBlockThrowInternalError(0x2000d);
    return be;
  };
  // Whether the touch-down cuttings of `edge` cover it from one extremity to the other.
  auto compute = [&](KyrSubdBoundingEdge* edge, int orientation, int side) {
    double distance = 0.0;
    KyrSubdBoolean propagated = KyrSubdBooleanFalse;
    return edge->ComputeTouchDownCuttings(
               orientation == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse,
               static_cast<KyrSubdBoolean>(side), KyrSubdBooleanFalse, tolerance, nullptr,
               distance, propagated) != KyrSubdBooleanFalse;
  };

  for (int c = 0; c < chains.GetCount(); ++c) {
    KyrSubdArrayEdgeP& chain = *chains[c];
    const int count = chain.GetCount();
    orientations.assign(static_cast<size_t>(count), 0);
    int reversed = -1;
    for (int e = 0; e < count; ++e) {
      KyrSubdBoundingEdge* edge = bounding(chain[e]);
      int orientation = 1;
      if (count > 1) {
        const bool hasNext = e + 1 < count;
        KyrSubdEdge* neighbour = hasNext ? chain[e + 1] : chain[e - 1];
        if (!neighbour) KyrSubdBlockThrowInternalError();
        int neighbourOrientation = 0;
        orientation = ChainOrientation(edge, neighbour, neighbourOrientation, hasNext);
        const int stored = orientations[static_cast<size_t>(e)];
        if (stored != 0 && stored != orientation) KyrSubdBlockThrowInternalError(0x2000d);
        const size_t other = static_cast<size_t>(hasNext ? e + 1 : e - 1);
        if (orientations[other] != 0 && orientations[other] != neighbourOrientation)
          KyrSubdBlockThrowInternalError(0x2000d);
        orientations[other] = neighbourOrientation;
      }
      orientations[static_cast<size_t>(e)] = orientation;
      const int side = Side(edge->IsLeft(), orientation);
      bool nonManifold = false;
      if (level >= KyrOrxVersionLevel_SewSkin_via_Disco3D && operation == KyrSubdOperationSewing &&
          shells) {
        KyrSubdArrayVqShellP around;
        edge->GetVqEdge()->RetrieveShells(&around);
        int found = 0;
        for (int s = 0; s < around.GetCount(); ++s)
          if (shells->Find(around[s]) >= 0) ++found;
        if (found > 1) {
          nonManifold = true;
          WriteNonManifoldBanner(edge->GetVqEdge()->GetTag());
        }
      }
      if (!nonManifold && !compute(edge, orientation, side)) result = KyrSubdBooleanTrue;
      if (orientation == 1)
        occurrences.Add(new KyrSubdTouchDownData(edge, -1.0));
      else
        reversed = e;
    }
    if (reversed >= 0) {
      result = KyrSubdBooleanTrue;
      for (int e = reversed; e >= 0; --e) {
        KyrSubdBoundingEdge* edge = bounding(chain[e]);
        const int orientation = orientations[static_cast<size_t>(e)];
        if (orientation == -1) occurrences.Add(new KyrSubdTouchDownData(edge, -1.0));
      }
    }
  }
  return result;
}

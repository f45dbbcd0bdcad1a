// The first run of the relimitation by a volume: the split of the body to relimit by dimension,
// the relimitation of its wires and the positions of its vertex domains, and the release of
// everything the first run keeps.

#include <cmath>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdCutOnFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSubdWireLimits.h"
#include "KyrSubdWireRelimit.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopRelimitByVolumeOrx_Shared.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrTopRelimitByVolumeOrxShared::PublicOf;
using KyrTopRelimitByVolumeOrxShared::ReleaseCollector;
using KyrTopRelimitByVolumeOrxShared::Threshold;

int VolumeThreshold() {
  static const int level = Threshold("RelimitByVolume_Support_Volumes",
                                     KyrOrxVersionLevel_RelimitByVolume_Support_Volumes);
  return level;
}

int ShellsThreshold() {
  static const int level = Threshold("RelimitByVolume_Facto_ShellsVolumes",
                                     KyrOrxVersionLevel_RelimitByVolume_Facto_ShellsVolumes);
  return level;
}

// The engine volumes of the solid's volumes, in lump order.
std::vector<KyrSubdVolume*> SolidVolumes(KyrVqBody* solid) {
  std::vector<KyrSubdVolume*> volumes;
  KyrVqBodyIterator it(solid);
  while (KyrVqVolume* volume = it.NextVolume()) {
    KyrSubdVolume* engine = volume->GetSubdVolume();
    if (!engine) KyrSubdBlockThrowInternalError();
    volumes.push_back(engine);
  }
  if (volumes.empty()) KyrSubdBlockThrowInternalError();
  return volumes;
}

// Whether the limit `v` is a cut: it carries an intersection vertex, where the wire meets the
// solid's boundary.
bool IsCut(KyrSubdBoundingVertex* v) { return v && v->GetTwinInter() != nullptr; }

// The point of the limit `v`; a limit without point is the engine's internal error.
KyrMathPoint PointOf(KyrSubdBoundingVertex* v) {
  KyrPointOnEdgeCurve* point = v ? v->GetPOEC() : nullptr;
  if (!point) KyrSubdBlockThrowInternalError();
  return point->GetMathPoint();
}

}  // namespace

void KyrTopRelimitByVolumeOrx::PrepareFirstRun() {
  if (_FirstRunJournal) KyrSubdBlockThrowInternalError();
  _FirstRunJournal = new KyrOrxJournalList(Configuration());
  if (!_BodyToRelimit) KyrSubdBlockThrowInternalError();
  int nl = 0, ns = 0, nw = 0, nv = 0;
  _BodyToRelimit->CountDomainsPerType(nl, ns, nw, nv);
  if (nv > 0 && nl == 0 && ns == 0 && nw == 0) {
    _PartVertices = _BodyToRelimit;
  } else if (nv == 0 && nw > 0 && nl == 0 && ns == 0) {
    _PartWires = _BodyToRelimit;
  } else if (nv == 0 && nw == 0) {
    _Part3D = _BodyToRelimit;
  } else {
    KyrVqBodyIterator it(_BodyToRelimit);
    it.SplitBodyPerDimension(&_Part3D, &_Part3D, &_PartWires, &_PartVertices);
  }
  KyrSoftwareConfiguration* configuration = Configuration();
  const int l1 = configuration ? configuration->GetOrxLevel("RelimitByVolume_Support_Volumes") : 0;
  if (_Part3D) {
    if (nl < 1) {
      if (l1 < ShellsThreshold()) {
        _PartShells = _Part3D;
        _Part3D = nullptr;
      }
    } else if (l1 < VolumeThreshold()) {
      KyrSubdBlockThrowInternalError();
    }
    if (_Part3D) RelimitPart3D();
  }
  if (_PartShells) RelimitShellsPart();
  if (_PartWires) RelimitWirePart();
  if (_PartVertices) PositionVertexDomains();
}

void KyrTopRelimitByVolumeOrx::RelimitWirePart() {
  KyrSoftwareConfiguration* configuration = Configuration();
  KyrTopData data(configuration, _FirstRunJournal);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* work = factory->CreateBody(1, "");
  _WireWorkBody = work ? KyrOrxTopologyImpl::GetImplementVqBody(work) : nullptr;
  if (!_WireWorkBody || !_PartWires || !_SolidBody) KyrSubdBlockThrowInternalError();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  KyrBody* activated = PublicOf(_PartWires);
  try {
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    parameters->_ContainerBody = _WireWorkBody;
    parameters->_Journal = _FirstRunJournal;
    parameters->_JournalMode = 1;
    parameters->_AllCellsExpected = 1;
    parameters->SetConfiguration(configuration);
    // The simple report of a cut shell couples the intersection vertices that a wire made on a
    // bounding edge (a wire in the plane of a face that crosses one of its edges): the coupling
    // asks the session for a criterion.
    if (!parameters->_CouplingCriterion)
      parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;

    auto* booleanOp = new KyrTopBooleanOperator(factory, &data, work);
    KyrError* inner = nullptr;
    try {
      KyrDomain* d1 = nullptr;
      booleanOp->ActivateBodies(activated, PublicOf(_SolidBody), d1, nullptr, nullptr, nullptr);
      KyrVqBody* wires = activated ? KyrOrxTopologyImpl::GetImplementVqBody(activated) : nullptr;
      if (!wires) KyrSubdBlockThrowInternalError();
      _SolidBody->EnsureInverseCache(_ShellsWorkBody, kClassName, 0);
      wires->EnsureInverseCache(_ShellsWorkBody, kClassName, 0);

      KyrSubdRelimitWiresByShells(&data, PublicOf(_SolidBody), PublicOf(_PartWires));
      KyrTopData duplication(configuration, _FirstRunJournal);
      KyrSubdDuplicateWiresForRelimit(factory, &duplication, _PartWires, _WireWorkBody);
      {
        KyrVqBodyIterator it(_WireWorkBody);
        while (KyrVqWire* wire = it.NextWire()) wire->Disconnect();
      }
      PositionWirePieces();
      KyrSubdBooleanCleaner(_SolidBody, nullptr, 0, GetTopOperator(), nullptr, 1);
      if (_WireWorkBody->GetUpwardLinksBody() != _WireWorkBody)
        _WireWorkBody->EnsureInverseCache(_WireWorkBody, kClassName, 0);
      KyrVqBodyIterator it(_WireWorkBody);
      while (KyrVqWire* wire = it.NextWire()) {
        wire->CleanDisconnectInfo();
        wire->SetTouched(false);
      }
    } catch (KyrError& error) {
      delete booleanOp;
      error.SetSource(__FILE__, __LINE__);
      (void)inner;
      throw;
    }
    delete booleanOp;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    if (activated && activated != PublicOf(_PartWires)) {
      KyrVqBody* made = KyrOrxTopologyImpl::GetImplementVqBody(activated);
      RemoveFromFactory(made);
    }
    KyrSubdBooleanCleaner(_SolidBody, _PartWires, 1, GetTopOperator(), &data, 1);
    ReleaseCollector(parameters, collector);
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  ReleaseCollector(parameters, collector);
  session->SubdCleaner(nullptr);
  delete session;
}

void KyrTopRelimitByVolumeOrx::PositionWirePieces() {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;
  const std::vector<KyrSubdVolume*> volumes = SolidVolumes(_SolidBody);
  KyrSoftwareConfiguration* configuration = Configuration();
  const bool mixedLevel =
      configuration && configuration->GetOrxLevel("Orx_Versionning_Relimit_MixedSolution") >=
                           KyrOrxVersionLevel_Relimit_MixedSolution;

  KyrVqBodyIterator it(_WireWorkBody);
  while (KyrVqWire* wire = it.NextWire()) {
    KyrSubdBoundingEdge* first = wire->GetFirstEdge();
    if (!first) continue;
    // The edges of the wire in order, once each.
    std::vector<KyrSubdBoundingEdge*> edges;
    for (KyrSubdBoundingEdge* e = first; e;) {
      edges.push_back(e);
      e = e->GetNextInEdgeDomainBis();
      if (e == first) break;
    }
    const int n = static_cast<int>(edges.size());
    const bool closed = wire->IsClosed() != 0;
    auto limits = [&](int i, KyrSubdBoundingVertex*& s, KyrSubdBoundingVertex*& t) {
      edges[i]->RetrieveLimitsVsEdgeDomain(s, t);
    };
    int start = 0;
    if (closed) {
      for (int i = 0; i < n; ++i) {
        KyrSubdBoundingVertex *s = nullptr, *t = nullptr;
        limits(i, s, t);
        if (IsCut(s)) {
          start = i;
          break;
        }
      }
    }
    int handled = 0;
    int i = start;
    while (handled < n) {
      KyrSubdBoundingVertex* p0 = nullptr;
      KyrSubdBoundingVertex* unused = nullptr;
      limits(i, p0, unused);
      bool hasTest = false;
      KyrMathPoint test;
      bool mixed = false;
      KyrSubdBoundingEdge* e = nullptr;
      KyrSubdBoundingVertex *s = nullptr, *t = nullptr;
      for (;;) {
        e = edges[i];
        limits(i, s, t);
        ++handled;
        if (!hasTest) {
          if (!IsCut(s)) {
            test = PointOf(s);
            hasTest = true;
          } else if (!IsCut(t)) {
            test = PointOf(t);
            hasTest = true;
          }
        }
        const bool goesOn = closed ? handled < n : i + 1 < n;
        if (!IsCut(t) && goesOn) {
          i = (i + 1) % n;
          continue;
        }
        break;
      }
      KyrSubdPosition position = KyrSubdPositionUnset;
      // An edge that the intersection found running on a face of the solid carries the
      // confused edge of that stretch: the piece lies on the solid.
      if (e->GetConfusedEdge()) {
        position = KyrSubdPositionBoundary;
      } else {
        if (!hasTest) {
          KyrSubdEdge* edge = p0 ? p0->GetEdge() : nullptr;
          if (!edge) KyrSubdBlockThrowInternalError();
          edge->EvaluateGeometricalMiddle(0.5, test);
          hasTest = true;
        }
        // A piece that starts on a face of the solid, with its test point there too, lies on
        // that face when its end vertex does; otherwise it may end on the boundary.
        if (mixedLevel && IsCut(s)) {
          KyrSubdFace* face = KyrSubdFaceOfCut(s);
          if (face &&
              std::sqrt(test.SquareDistanceTo(PointOf(s))) < 1.4142135623730951 * resolution) {
            if (KyrSubdVertexLiesIn(t, face))
              position = KyrSubdPositionBoundary;
            else
              mixed = true;
          }
        }
        for (std::size_t v = 0; position != KyrSubdPositionBoundary && v < volumes.size(); ++v) {
          KyrSubdVolume* volume = volumes[v];
          const KyrSubdPosition found = volume->CalculatePosition(test);
          if (found == KyrSubdPositionIn) {
            position = KyrSubdPositionIn;
            break;
          }
          if (found == KyrSubdPositionBoundary) {
            if (!mixed) KyrSubdBlockThrowInternalError();
            position = KyrSubdPositionBoundary;
            break;
          }
          if (found != KyrSubdPositionOut) KyrSubdBlockThrowInternalError();
          position = KyrSubdPositionOut;
        }
      }
      _WireDomains.Add(new KyrSubdWireLimits(p0, t, position));
      i = (i + 1) % n;
    }
  }
}

void KyrTopRelimitByVolumeOrx::PositionVertexDomains() {
  if (!_PartVertices) KyrSubdBlockThrowInternalError();
  const std::vector<KyrSubdVolume*> volumes = SolidVolumes(_SolidBody);
  for (int d = 1; d <= _PartVertices->GetNbDomains(); ++d) {
    auto* domain = dynamic_cast<KyrVqVertexInVolume*>(_PartVertices->GetDomainImpl(d));
    if (!domain) KyrSubdBlockThrowInternalError();
    KyrVqVertex* vertex = domain->GetVertex();
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (!point) KyrSubdBlockThrowInternalError();
    const KyrMathPoint at = point->GetMathPoint();
    KyrSubdPosition position = KyrSubdPositionUnknown;
    for (KyrSubdVolume* volume : volumes) {
      position = volume->CalculatePosition(at);
      if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) break;
    }
    if (position != KyrSubdPositionOut && position != KyrSubdPositionIn &&
        position != KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
    _VertexPositions[d - 1] = position;
  }
}

void KyrTopRelimitByVolumeOrx::CleanRunData() {
  if (!GetFactory()) KyrSubdBlockThrowInternalError();
  delete _FirstRunJournal;
  _FirstRunJournal = nullptr;
  for (KyrVqBody** part : {&_Part3D, &_PartShells, &_PartWires, &_PartVertices}) {
    RemoveFromFactory(*part, _BodyToRelimit);
    *part = nullptr;
  }
  for (KyrSubdArrayIntersectionSkinP** skins :
       {&_SolidSkinsIn, &_SolidSkinsOut, &_SolidSkinsOther, &_SolidSkinsFree}) {
    delete *skins;
    *skins = nullptr;
  }
  if (_SolidMultiVolume || _RelimitedMultiVolume || _ShellsMultiVolume || _InnerVolumes ||
      _OuterVolumes)
    ReleaseEngineContainers();
  for (KyrVqBody** work : {&_WorkBody, &_ShellsWorkBody, &_WireWorkBody}) {
    RemoveFromFactory(*work);
    *work = nullptr;
  }
  for (int i = 0; i < _WireDomains.GetCount(); ++i) delete _WireDomains[i];
  _WireDomains.RemoveAllFrom(0);
}

namespace {

// Releases the composite shells on the shells of `volume`: the composite volume over them
// first (it only refers to them), then each composite shell with its components, a skin left
// without sharing going to the garbage list.
void ReleaseComposites(KyrSubdVolume* volume) {
  KyrVqLocatedDomains* domains = volume->GetDomains();
  const int count = domains ? domains->Size() : 0;
  for (int i = 0; i < count; ++i) {
    KyrVqShell* shell = (*domains)[i] ? (*domains)[i]->CastToShell() : nullptr;
    KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
    if (!composite) continue;
    if (KyrSubdCompositeVolume* over = composite->GetVolume()) {
      over->Isolate();
      delete over;
    }
    composite->ReleaseComponents();
    delete composite;
    shell->SetComposite(nullptr);
  }
}

}  // namespace

void KyrTopRelimitByVolumeOrx::ReleaseEngineContainers() {
  KyrSoftwareConfiguration* configuration = Configuration();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  try {
    if (!parameters->_SoftwareConfiguration)
      parameters->SetConfiguration(configuration);
    else if (parameters->_SoftwareConfiguration != configuration)
      KyrSubdBlockThrowInternalError();
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    for (KyrSubdMultiVolume** multiVolume :
         {&_SolidMultiVolume, &_RelimitedMultiVolume, &_ShellsMultiVolume})
      ReleaseMultiVolume(*multiVolume);
    // The result volumes of the 3D disconnection: the composite shells the disconnection built
    // on their shells are the run's and go now, each with its components and the skins no
    // other composite shares (the shells would otherwise forget them unfreed). A volume still
    // held by its model volume holds that volume's shells (a result the caller took may hold
    // them too), and goes with its model volume when the work body is removed; only a volume
    // left without one is collected here.
    for (KyrSubdArrayVolumeP** volumes : {&_InnerVolumes, &_OuterVolumes}) {
      if (!*volumes) continue;
      for (int i = 0; i < (*volumes)->GetCount(); ++i) {
        KyrSubdVolume* volume = (**volumes)[i];
        if (!volume) KyrSubdBlockThrowInternalError();
        if (KyrSubdOccurence::IsLive(volume)) ReleaseComposites(volume);
        if (volume->GetVqVolume()) continue;
        KyrSubdOccurence* occurrence = volume;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      delete *volumes;
      *volumes = nullptr;
    }
  } catch (KyrError& error) {
    ReleaseCollector(parameters, collector);
    session->SubdCleaner(&error);
    delete session;
    throw;
  }
  ReleaseCollector(parameters, collector);
  session->SubdCleaner(nullptr);
  delete session;
}

void KyrTopRelimitByVolumeOrx::ReleaseMultiVolume(KyrSubdMultiVolume*& multiVolume) {
  KyrSubdMultiVolume* mv = multiVolume;
  multiVolume = nullptr;
  if (!KyrSubdOccurence::IsLive(mv)) return;
  // The scars (kept by the runs for the later selections) and the composites go first: a skin
  // is isolated with its volume only once its scar is empty.
  KyrSubdArrayIntersectionSkinP skins(4);
  mv->RetrieveAllSkins(&skins, nullptr, nullptr);
  for (int i = 0; i < skins.GetCount(); ++i)
    if (KyrSubdOccurence::IsLive(skins[i])) skins[i]->ReleaseScars(0, nullptr, nullptr);
  mv->DestroyComposites(KyrSubdBooleanFalse);
  KyrSubdArrayVqShellP shells(4);
  mv->GetAllShells(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (!shells[i]) KyrSubdBlockThrowInternalError();
    shells[i]->Flatten(Configuration());
  }
  mv->DestroyVolumes();
  KyrSubdOccurence* occurrence = mv;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

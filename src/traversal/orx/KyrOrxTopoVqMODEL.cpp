// The model's part of the topology entry object: body creation, the model services asked by the
// platform, and the entry points that forward to the registered topology implementation.

#include "KyrOrxTopoVqMODEL.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveSharpness.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDebug.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryCreation.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopoDebug.h"
#include "KyrTopology.h"
#include "KyrUnicodeString.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqBodyDatumiser.h"
#include "KyrVqCell.h"
#include "KyrVqCellRemove.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInDomain.h"
#include "KyrVqWire.h"
#include "KyrYbnMeasure.h"

namespace {

// The registered implementation when it is one of this model's entry objects, looked up first
// when it was not yet.
KyrOrxTopoVqMODEL* Implementation() {
  if (!KyrOrxTopo::_alreadyInitialised) KyrOrxTopo::FindOrxImplement();
  return dynamic_cast<KyrOrxTopoVqMODEL*>(KyrOrxTopo::_KyrVq);
}

// The process-wide buffer of the joined measure names of a body's trace name.
char sMeasureNames[KyrOrxTopoVqMODEL::kMeasureNamesSize];

// Joins the names of the nested measures into the buffer; answers false when there are none.
bool JoinNestedMeasureNames() {
  if (!KyrYbnMeasure::IsMonitored()) return false;
  if (KyrYbnMeasure::GetOptions() & KyrYbnMeasure::kSuspendOption) return false;
  const std::vector<std::string>& nested = KyrYbnMeasure::GetNestedMeasures();
  if (nested.empty()) return false;
  sMeasureNames[0] = '\0';
  std::size_t used = 0;
  for (const std::string& name : nested) {
    const std::size_t separator = used > 0 ? 1 : 0;
    if (used + separator + name.size() + 1 > sizeof sMeasureNames) continue;
    if (separator) sMeasureNames[used++] = '.';
    std::memcpy(sMeasureNames + used, name.c_str(), name.size());
    used += name.size();
    sMeasureNames[used] = '\0';
  }
  return true;
}

}  // namespace

KyrOrxTopoVqMODEL::KyrOrxTopoVqMODEL() = default;
KyrOrxTopoVqMODEL::KyrOrxTopoVqMODEL(const KyrOrxTopoVqMODEL& source) = default;
KyrOrxTopoVqMODEL& KyrOrxTopoVqMODEL::operator=(const KyrOrxTopoVqMODEL& source) = default;
KyrOrxTopoVqMODEL::~KyrOrxTopoVqMODEL() = default;

// Body creation ----------------------------------------------------------------------------------

KyrUnicodeString* KyrOrxTopoVqMODEL::TraceNameOfBody(const char* name, const char* callerText,
                                                     int count) {
  std::string text;
  if (name && *name)
    text = name;
  else if (JoinNestedMeasureNames())
    text = sMeasureNames;
  else
    text = callerText ? callerText : "Body";
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".#%d", count);
  text += suffix;
  return new KyrUnicodeString(text.c_str());
}

// The body is made by the steps of the model's creation sequence that apply to a body: it has
// no body to set it up in, its constructor makes it its own upward context.
KyrBody* KyrOrxTopoVqMODEL::_CreateBody(KyrGeoFactoryOrx* factory, int mode, const char* name,
                                        const char* callerText, int callerNumber) {
  return CreateBodyInFactory(factory, mode, name, callerText, callerNumber);
}

namespace {
// The platform factory makes its bodies through this library.
const bool kBodyMakerRegistered = [] {
  KyrOrxFunctionRegistry::Register(
      KyrGeoFactory::kBodyMakerLibrary, KyrGeoFactory::kBodyMakerFunction,
      reinterpret_cast<void*>(&KyrOrxTopoVqMODEL::CreateBodyInFactory));
  return true;
}();
}  // namespace

KyrBody* KyrOrxTopoVqMODEL::CreateBodyInFactory(KyrGeoFactoryOrx* factory, int mode,
                                                const char* name, const char* callerText,
                                                int callerNumber) {
  if (!factory) {
    KyrOrxnull();
    return nullptr;
  }
  if (!factory->GetImplContainer()) KyrGeoFactoryProtected::InitRootContainer(factory);
  KyrOrxContainer* container = factory->GetImplContainer();
  auto* body = new KyrVqBody(container);
  if (!body) {
    KyrOrxnull();
    return nullptr;
  }
  container->SetContainerImpl(body);
  KyrIOrxObject* itf = body->HasStateBits(KyrOrxObject::kItfThroughVirtual)
                           ? body->GetContainerInterface()
                           : body->GetTieInterface();
  auto* typed = dynamic_cast<KyrBody*>(itf);
  if (!typed) {
    KyrOrxnull();
    container->Remove(body);
    return nullptr;
  }
  container->Add(body, 1);
  if (factory->GetCreationMode() != 0)
    body->SetMode(8);
  else if (KyrOrxDebug::EventsOnImplicit())
    container->Callback(itf, 0);

  if (mode != 1 && body->IsActive()) body->Inactivate(1);
  if (!KyrVqBody::_KyrVqActivateTraces) return typed;
  body->SetName(TraceNameOfBody(name, callerText, KyrVqBody::_NumberOfCreatedBodies));
  KyrVqActivateTraces::FullSteps_CreateBody(mode, body, callerText, callerNumber);
  return typed;
}

// Model services ----------------------------------------------------------------------------------

// The debug check of the activation state of all topology (nothing without topological debug).
void KyrOrxTopoVqMODEL::_CheckActivation() { KyrTopoDebug::CallCheckActivation(nullptr); }
void KyrOrxTopoVqMODEL::_Remove(KyrGeoFactoryOrx* factory, KyrBody* body, const KyrTopData* data) {
  _CommonRemove(factory, body, KyrIOrxContainer::kRemoveDependancies,
                data ? data->GetJournal() : nullptr,
                data ? data->GetSoftwareConfiguration() : nullptr);
}

namespace {
// The cells of `body` that go with it and that nothing else in it bounds: all its faces, then
// per domain the edges of the body that bound fewer than two cells of it, the vertex of a vertex
// domain and the ends of a wire that do. Each cell is listed once.
void CollectRemovedCells(KyrVqBody* body, KyrListPtrKyrIOrxObject& removed) {
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) removed.Append(faces[i]);
  KyrListPtrKyrCell edges;
  bool edgesTaken = false;
  const auto takeVertex = [&](KyrVqVertex* vertex) {
    if (vertex && vertex->GetNbBoundedCells(bodyItf, 0) < 2) removed.Append(vertex->GetInterface());
  };
  const KyrVqLocatedDomains* domains = body->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain) continue;
    const short dimension = domain->GetDimension();
    if (dimension == 0) {
      if (auto* holder = dynamic_cast<KyrVqVertexInDomain*>(domain))
        takeVertex(holder->GetVertex());
    } else if (dimension == 1 || dimension == 2) {
      // The edges of the whole body once: every wire or shell would list the same ones again.
      if (!edgesTaken) {
        body->GetAllCells(edges, 1);
        for (int k = 1; k <= edges.Size(); ++k) {
          KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(edges[k]);
          if (edge && edge->GetNbBoundedCells(bodyItf, 0) < 2) removed.Append(edges[k]);
        }
        edgesTaken = true;
      }
      if (KyrVqWire* wire = domain->CastToWire()) {
        takeVertex(wire->GetStartVertex());
        takeVertex(wire->GetEndVertex());
      }
    }
  }
  removed.RemoveDuplicates();
}

// What goes with a body removed with its dependencies: every topology below it that no other
// live body of its container holds. Taken before the body leaves, since a topology under removal
// answers nothing below it.
struct HeldAlone {
  // The body itself, held from before its removal until the others are gone.
  KyrVqBody* body = nullptr;
  // Volumes first, then faces, edges and vertices, each dimension in the body's cell order.
  std::vector<KyrVqTopology*> cells;
  // Lumps first, then shells, wires and loops, then vertex domains, each dimension in the order
  // of the body's walk down.
  std::vector<KyrVqTopology*> domains;
};

// The topologies below `topology` (itself included), as implementation objects.
void AddTopologiesBelow(KyrVqTopology* topology, std::unordered_set<const KyrOrxObject*>& into) {
  std::unique_ptr<KyrOrxObjectHashTable> below(topology->GetAllTopologies());
  for (int i = 0; below && i < below->Size(); ++i) into.insert(below->Get(i));
}

HeldAlone TopologiesHeldAlone(KyrVqBody* body, KyrOrxContainer* container) {
  // What the other live bodies hold stays: a face shared with one of them keeps its loops, edges
  // and vertices.
  std::unordered_set<const KyrOrxObject*> kept;
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o)) {
    KyrVqTopology* other = o == body || o->IsBeingRemoved() ? nullptr : o->CastToKyrVqTopology();
    if (other && other->IsBody()) AddTopologiesBelow(other, kept);
  }
  const auto goes = [&](const KyrVqTopology* topology) {
    return topology && topology != body && !kept.count(topology) &&
           topology->GetContainer() == container && !topology->IsBeingRemoved();
  };
  HeldAlone alone;
  alone.body = body;
  for (short dimension = 3; dimension >= 0; --dimension) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrVqTopology* cell = KyrOrxTopologyImpl::GetImplementVqTopology(cells[i]);
      if (goes(cell)) alone.cells.push_back(cell);
    }
  }
  std::unique_ptr<KyrOrxObjectHashTable> below(body->GetAllTopologies());
  for (short dimension = 3; dimension >= 0; --dimension) {
    for (int i = 0; below && i < below->Size(); ++i) {
      KyrVqTopology* domain = below->Get(i) ? below->Get(i)->CastToKyrVqTopology() : nullptr;
      if (domain && !domain->IsBody() && domain->IsDomain() &&
          domain->GetDimension() == dimension && goes(domain))
        alone.domains.push_back(domain);
    }
  }
  return alone;
}

// Removes the body of `alone` from `container`, then each cell and domain it lists on its own so
// that the container's observers are told of each (the cells in their order, then the domains).
// All of them are held meanwhile: an object whose last holders went before it stays whole until
// its turn. Once all are out, each lets go of what it holds: the body first (its domains still
// name it as their owner), then the domains (a shell that went no longer names a face that
// stays) and the cells (a going edge no longer names a vertex that stays). The holds go last,
// and with them the objects. Without a body in `alone`, only `topology` is removed.
void RemoveWithHeldAlone(KyrOrxContainer* container, KyrVqTopology* topology,
                         const HeldAlone& alone) {
  if (!alone.body) {
    container->Remove(topology);
    return;
  }
  std::vector<KyrVqTopology*> going{alone.body};
  going.insert(going.end(), alone.cells.begin(), alone.cells.end());
  going.insert(going.end(), alone.domains.begin(), alone.domains.end());
  for (KyrVqTopology* held : going) held->AddRef();
  struct Held {
    const std::vector<KyrVqTopology*>& going;
    ~Held() {
      for (KyrVqTopology* held : going) held->Release();
    }
  } held{going};
  std::unordered_set<const KyrVqTopology*> removed;
  for (KyrVqTopology* object : going) {
    if (object->GetContainer() != container || object->IsBeingRemoved()) continue;
    container->Remove(object);
    removed.insert(object);
  }
  if (removed.count(alone.body)) alone.body->Clear();
  // Top down: a cell that let go of its upward links would refuse to leave a domain after.
  for (auto* list : {&alone.domains, &alone.cells})
    for (KyrVqTopology* object : *list)
      if (removed.count(object)) object->Clear();
}
}  // namespace

void KyrOrxTopoVqMODEL::_CommonRemove(KyrGeoFactoryOrx* factory, KyrTopology* topology,
                                      KyrIOrxContainer::KyrRemovingDependancies dependencies,
                                      KyrOrxJournalList* journal,
                                      KyrSoftwareConfiguration* configuration) {
  KyrVqTopology* impl = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  if (!impl) return;
  KyrOrxContainer* container = impl->GetContainer();
  if (impl->HasStateBits(KyrOrxObject::kItfThroughVirtual) || impl->IsBeingRemoved() ||
      !container) {
    KyrOrxnull();
    return;
  }
  if (KyrOrxIsUnderNox::GetFwName() && factory && container->GetFactory() != factory) KyrOrxnull();
  const bool former =
      KyrOrxObject::SetReleaseReference(dependencies != KyrIOrxContainer::kKeepDependancies);
  std::unique_ptr<KyrVqCellRemove> event;
  try {
    KyrSubdSession::RunKeyed([&] {
      if (journal && configuration) {
        if (KyrVqBody* body = impl->IsBody() ? impl->CastToBody() : nullptr) {
          KyrListPtrKyrIOrxObject removed;
          CollectRemovedCells(body, removed);
          journal->ReportDeletion(removed);
        }
      } else if (journal) {
        // The journal is told of each cell as its container removes it.
        event.reset(new KyrVqCellRemove(container, journal));
      }
      // A body removed with its dependencies takes along the cells and domains it alone held.
      HeldAlone alone;
      if (impl->IsBody() && dependencies != KyrIOrxContainer::kKeepDependancies)
        alone = TopologiesHeldAlone(impl->CastToBody(), container);
      RemoveWithHeldAlone(container, impl, alone);
      event.reset();
    });
  } catch (...) {
    event.reset();
    KyrOrxObject::SetReleaseReference(former);
    throw;
  }
  KyrOrxObject::SetReleaseReference(former);
}
void KyrOrxTopoVqMODEL::_SetCleanerReplaceModeDefinition(KyrOrxObject* object, short mode) {
  KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
  if (KyrVqEdgeDomain* domain = topology ? topology->CastToEdgeDomain() : nullptr)
    domain->SetCleanerReplaceModeDefinition(mode);
}
void KyrOrxTopoVqMODEL::_RemoveRootContents(KyrOrxContainer* root, unsigned char) {
  if (!root) {
    KyrOrxnull();
    return;
  }
  // Every object of the root container goes, in the key protocol of the engine session.
  KyrSubdSession::RunKeyed([root] { root->Close(); });
}
void KyrOrxTopoVqMODEL::_BetweenStreamAndMemory(KyrOrxContainer* container, KyrOrxObject* object,
                                                KyrOrxStream& stream, int eventType) {
  const KyrOrxStreamImpl* state = stream.GetImpl();
  if (!state) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (state->IsUselessGeometryUnlinkSkipped()) return;
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // From the given object round the ring until it comes back to the container's first object
  // (here: its end); that first object is read again after each vertex, whose unlinking may
  // remove objects of the container.
  KyrOrxObject* end = container->First();
  for (KyrOrxObject* o = object; o;) {
    if (o->IsBeingRemoved()) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrVqTopology* topology = o->CastToKyrVqTopology();
    if (KyrVqVertex* vertex = topology ? topology->CastToVertex() : nullptr) {
      vertex->UnlinkUselessGeometry(nullptr, 1, eventType);
      end = container->First();
    }
    KyrOrxObject* next = container->Next(o);
    o = next == end ? nullptr : next;
  }
}
// Active: the topology's upward links are computed for that body.
int KyrOrxTopoVqMODEL::_IsActive(KyrTopology* topology, KyrBody* body) {
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return vq && vqBody && vq->GetUpwardLinksBody() == vqBody ? 1 : 0;
}
short KyrOrxTopoVqMODEL::_IsOutsideAnySubdSession() {
  return KyrSubdSession::IsOutsideAnySubdSession();
}
namespace {
// The head of the records of an edge or a vertex, null for any other cell; `isEdge` tells which.
KyrOrxSharpnessData* SharpnessHeadOf(KyrCell* cell, bool& known, bool& isEdge) {
  known = false;
  isEdge = false;
  if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(cell)) {
    known = isEdge = true;
    return edge->HasSharpnessData();
  }
  if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetControlledVqVertex(cell)) {
    known = true;
    return vertex->HasSharpnessData();
  }
  return nullptr;
}

void DumpBounded(KyrOrxOutput& out, const KyrOrxObject* object) {
  if (object) {
    out << object->IsA() << " " << object->GetTag();
  } else {
    out << "* * * ERROR pOrxObject1 is NULL * * *";
  }
}
}  // namespace

// The edge-curve count is the number of pairs the edge's curve stores a sharpness for.
void* KyrOrxTopoVqMODEL::_GetStaticSharpnessData(KyrCell* cell, int& count, int& edgeCurveCount,
                                                 KyrOrxOutput*) {
  count = 0;
  edgeCurveCount = 0;
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  bool known = false;
  bool isEdge = false;
  KyrOrxSharpnessData* head = SharpnessHeadOf(cell, known, isEdge);
  if (isEdge) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(cell);
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    if (!curve || !curve->GetReferenceCurve()) {
      KyrOrxnull(__FILE__, __LINE__);
      return head;
    }
    edgeCurveCount = KyrEdgeCurveCountSharpness(curve);
  }
  for (const KyrOrxSharpnessData* s = head; s; s = s->nextOfMain) {
    const bool first = s->bounded1 && !s->bounded1->IsBeingRemoved();
    const bool second = !s->bounded2 || !s->bounded2->IsBeingRemoved();
    if (first && second) ++count;
  }
  return head;
}

void KyrOrxTopoVqMODEL::_DumpStaticSharpnessDataTopo(KyrCell* cell, const char* prefix,
                                                     KyrOrxOutput& out) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bool known = false;
  bool isEdge = false;
  KyrOrxSharpnessData* head = SharpnessHeadOf(cell, known, isEdge);
  if (!known) {
    if (prefix) out << prefix;
    out << "* * * ERROR : the Geometry is NEITHER a KyrVertex NOR a KyrEdge * * *";
    return;
  }
  int number = 1;
  for (const KyrOrxSharpnessData* s = head; s; s = s->nextOfMain, ++number) {
    if (prefix) out << prefix;
    out << number << ") ";
    DumpBounded(out, s->bounded1);
    out << " / ";
    if (s->bounded2) {
      DumpBounded(out, s->bounded2);
    } else {
      DumpBounded(out, s->bounded1);
      out << "(pOrxObject2 NULL)";
    }
    out << " : "
        << "Continuity ";
    switch (s->continuity) {
      case 0:
        out << "UNKNOWN";
        break;
      case 1:
        out << "SHARP";
        break;
      case 2:
        out << "SMOOTH";
        break;
      default:
        out << s->continuity << "* * * ERROR * * *";
        break;
    }
    if (isEdge) {
      const short convexity = static_cast<const KyrOrxSharpnessDataEdge*>(s)->convexity;
      out << ", Convexity ";
      switch (convexity) {
        case -1:
          out << "CONCAVE";
          break;
        case 0:
          out << "UNKNOWN";
          break;
        case 1:
          out << "CONVEX";
          break;
        default:
          out << convexity << "* * * ERROR * * *";
          break;
      }
    }
    out << KyrOrxEndl;
  }
}
void KyrOrxTopoVqMODEL::_KyrVqTopology_UpDown_Traces(int, int) {}
void KyrOrxTopoVqMODEL::_DumpUpDownStats(KyrOrxContainer*, KyrOrxOutput&) {}
unsigned char KyrOrxTopoVqMODEL::_FullLoading(KyrGeoFactoryOrx* factory) {
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return container->SucessullDualLoading() ? 1 : 0;
}
KyrOrxQueryManager* KyrOrxTopoVqMODEL::_CreateOrxQueryNegativeOffsets(
    KyrSoftwareConfiguration* configuration, KyrListPtrKyrIOrxUnknown& objects) {
  return CreateQuery(static_cast<KyrOrxQueryManager::TypeOfQuery>(3), configuration, objects);
}
KyrOrxQueryManager* KyrOrxTopoVqMODEL::_CreateOrxQueryUsefulLimits(
    KyrSoftwareConfiguration* configuration, KyrListPtrKyrIOrxUnknown& objects) {
  return KyrCreateOrxQueryUsefulLimits(configuration, objects);
}
void KyrOrxTopoVqMODEL::_UnlinkUselessGeometry(KyrTopology* topology, int eventType,
                                               KyrPoint* point, unsigned char mode) {
  if (!topology) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetControlledVqVertex(topology))
    vertex->UnlinkUselessGeometry(point, mode, eventType);
}
int KyrOrxTopoVqMODEL::_CompactSubd(KyrOrxObject* object) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrVqTopology* topology = object->CastToKyrVqTopology();
  KyrVqEdgeDomain* domain = topology ? topology->CastToEdgeDomain() : nullptr;
  if (!domain) return 0;
  domain->CompactDefinition();
  return 1;
}

int KyrOrxTopoVqMODEL::_CompactSubd(KyrGeoFactory* factory) {
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrOrxTopoVqMODEL* impl = Implementation();
  if (!impl) impl = this;
  // Edge domains that are the context of a lying-on link keep their definition.
  KyrOrxObjectHashTable kept(32);
  int count = 0;
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o)) {
    KyrVqTopology* topology = o->CastToKyrVqTopology();
    if (!topology || !(topology->CastToVertex() || topology->CastToEdge())) continue;
    KyrListPtrKyrOrxDbgPoseSur links;
    impl->_GetLyingOnLinks(static_cast<KyrCell*>(o->GetInterface()), links);
    bool broken = false;
    for (KyrOrxDbgPoseSur* record : links) {
      if (broken) continue;
      KyrOrxObject* context = record->Context() ? record->Context()->GetImpl(0) : nullptr;
      if (!context) {
        KyrOrxnull(__FILE__, __LINE__);
        broken = true;
        continue;
      }
      KyrVqTopology* vq = context->CastToKyrVqTopology();
      if (!vq || !vq->CastToEdgeDomain() || !kept.Insert(context)) continue;
      ++count;
      KyrOrxOutput::GetOut() << "   " << std::to_string(count) << ") " << context->IsA() << " "
                             << std::to_string(context->GetTag())
                             << " will NOT be compacted because it is the context of a LyingOn "
                                "link.\n";
    }
    for (KyrOrxDbgPoseSur* record : links) delete record;
    if (broken) return 0;
  }
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
    if (!kept.Locate(o)) impl->_CompactSubd(o);
  return 0;
}
void KyrOrxTopoVqMODEL::_DumpSubdStats(KyrOrxOutput&, int) {}
// A topology of another library answers through its own body interface; anything else is a
// null report and leaves the counts.
void KyrOrxTopoVqMODEL::_GetCellNumbers(KyrTopology* topology, int& nbVertices, int& nbEdges,
                                        int& nbFaces, int& nbVolumes) {
  if (KyrVqTopology* vq =
          topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr) {
    vq->GetCellNumbers(&nbVertices, &nbEdges, &nbFaces, &nbVolumes);
    return;
  }
  if (auto* body = dynamic_cast<KyrBody*>(topology)) {
    body->GetCellNumbers(&nbVertices, &nbEdges, &nbFaces, &nbVolumes);
    return;
  }
  KyrOrxnull();
}
// The body of the factory with the most cells of `type` (any cell: the most cells in all), ties
// going to the body with more of the other kinds and then to the later body (the greater tag).
KyrBody* KyrOrxTopoVqMODEL::_GetLatestBodyWithMostCells(KyrGeoFactoryOrx* factory,
                                                        unsigned int type, int& nbVertices,
                                                        int& nbEdges, int& nbFaces,
                                                        int& nbVolumes) {
  nbVertices = nbEdges = nbFaces = nbVolumes = 0;
  constexpr unsigned int kAnyCell = 0x8010004;
  constexpr unsigned int kKinds[4] = {0x8010005, 0x8011005, 0x8012005, 0x8013005};
  int kind = -1;
  for (int k = 0; k < 4; ++k)
    if (type == kKinds[k]) kind = k;
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  if ((type != kAnyCell && kind < 0) || !container) {
    KyrOrxnull();
    return nullptr;
  }
  KyrBody* best = nullptr;
  int bestTag = 0;
  int bestCounts[4] = {0, 0, 0, 0};
  int bestTotal = 0;
  for (KyrOrxObject* object = container->First(); object; object = container->Next(object)) {
    if (!object->IsATypeOf(0x8000004)) continue;
    auto* body = dynamic_cast<KyrBody*>(object->GetInterface());
    if (!body) continue;
    int counts[4] = {0, 0, 0, 0};
    body->GetCellNumbers(&counts[0], &counts[1], &counts[2], &counts[3]);
    const int total = counts[0] + counts[1] + counts[2] + counts[3];
    int verdict = 0;  // 1 wins, -1 loses, 0 the tag decides
    if (kind < 0) {
      verdict = total > bestTotal ? 1 : (total < bestTotal ? -1 : 0);
    } else if (counts[kind] != bestCounts[kind]) {
      verdict = counts[kind] > bestCounts[kind] ? 1 : -1;
    } else {
      bool greater = false;
      bool smaller = false;
      for (int k = 0; k < 4; ++k) {
        greater = greater || counts[k] > bestCounts[k];
        smaller = smaller || counts[k] < bestCounts[k];
      }
      if (greater != smaller) verdict = greater ? 1 : -1;
    }
    const int tag = object->GetPersistentTag();
    if (verdict == 0) verdict = best && tag > bestTag ? 1 : -1;
    if (verdict < 0) continue;
    best = body;
    bestTag = tag;
    for (int k = 0; k < 4; ++k) bestCounts[k] = counts[k];
    bestTotal = total;
  }
  nbVertices = bestCounts[0];
  nbEdges = bestCounts[1];
  nbFaces = bestCounts[2];
  nbVolumes = bestCounts[3];
  return best;
}
// A body of this library not active for itself computes its upward links for itself.
void KyrOrxTopoVqMODEL::_Activate(KyrBody* body) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (vqBody && vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "_Activate", 0);
}
// An edge or a vertex of this library lies on the topology when one of its lying-on links leads
// to it; anything else is an impossible null and does not lie on anything.
int KyrOrxTopoVqMODEL::_IsLyingOn(KyrIOrxObject* object, KyrIOrxObject* topology) {
  auto* support = dynamic_cast<KyrTopology*>(topology);
  if (!object || !support) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(object))
    return edge->IsLyingOn(support, nullptr, nullptr) ? 1 : 0;
  if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetControlledVqVertex(object))
    return vertex->IsLyingOn(support, nullptr, nullptr) ? 1 : 0;
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

// Entry points
// --------------------------------------------------------------------------------------

KyrBodiesMapping* KyrOrxTopoVqMODEL::KyrCreateBodiesMapping(KyrTopData* data, const KyrBody* first,
                                                            const KyrBody* second, int mode) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_KyrCreateBodiesMapping(data, first, second, mode) : nullptr;
}

KyrBodiesMapping* KyrOrxTopoVqMODEL::CreateBodiesMapping(const KyrBody* first,
                                                         const KyrBody* second, int mode) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateBodiesMapping(first, second, mode) : nullptr;
}

KyrJournalsMapping* KyrOrxTopoVqMODEL::CreateJournalsMapping(const KyrBody* first,
                                                             const char* journalName,
                                                             const KyrBody* second,
                                                             const KyrOrxJournal* journal,
                                                             int mode) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateJournalsMapping(first, journalName, second, journal, mode) : nullptr;
}

KyrJournalsMapping* KyrOrxTopoVqMODEL::CreateJournalsMapping(const KyrBody* first,
                                                             const KyrOrxJournal* firstJournal,
                                                             const KyrBody* second,
                                                             const KyrOrxJournal* secondJournal,
                                                             KyrOrxOutput& out) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateJournalsMapping(first, firstJournal, second, secondJournal, out)
              : nullptr;
}

KyrJournalsMapping* KyrOrxTopoVqMODEL::CreateJournalsMappingMulti(
    const KyrListPtrKyrBody* firsts, const char* journalName, const KyrListPtrKyrBody* seconds,
    const KyrListPtrKyrOrxJournal* journals, const KyrMultiBodiesMapping* mapping, int mode) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateJournalsMappingMulti(firsts, journalName, seconds, journals, mapping,
                                                  mode)
              : nullptr;
}

KyrJournalsMapping* KyrOrxTopoVqMODEL::CreateJournalsMappingMulti(
    const KyrListPtrKyrBody* firsts, const KyrListValKyrString* journalNames,
    const KyrListPtrKyrBody* seconds, const KyrListPtrKyrOrxJournal* journals,
    const KyrMultiBodiesMapping* mapping, int mode) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateJournalsMappingMulti(firsts, journalNames, seconds, journals, mapping,
                                                  mode)
              : nullptr;
}

KyrJournalMatcher* KyrOrxTopoVqMODEL::CreateJournalMatcher(const char* text, int mode) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateJournalMatcher(text, mode) : nullptr;
}

KyrTopGeometricalMapping* KyrOrxTopoVqMODEL::CreateMapping(const KyrTopData& data,
                                                           KyrGeoFactory* factory,
                                                           unsigned int first, unsigned int second,
                                                           unsigned int third) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateMapping(data, factory, first, second, third) : nullptr;
}

KyrTopGeometricalMapping* KyrOrxTopoVqMODEL::CreateMapping(const KyrTopData& data, KyrBody* body,
                                                           unsigned int first, unsigned int second,
                                                           unsigned int third) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateMapping(data, body, first, second, third) : nullptr;
}

KyrTopGeometricalMapping* KyrOrxTopoVqMODEL::CreateMapping(const KyrTopData& data,
                                                           const KyrListPtrKyrIOrxUnknown& objects,
                                                           unsigned int first, unsigned int second,
                                                           unsigned int third) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateMapping(data, objects, first, second, third) : nullptr;
}

KyrOrxQueryManager* KyrOrxTopoVqMODEL::CreateQuery(KyrOrxQueryManager::TypeOfQuery type,
                                                   KyrSoftwareConfiguration* configuration,
                                                   const KyrListPtrKyrIOrxUnknown& objects) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateQuery(type, configuration, objects) : nullptr;
}

KyrEdgeCurveTransientExtrapolManager* KyrOrxTopoVqMODEL::CreateEdgeCurveTransientExtrapolManager(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateEdgeCurveTransientExtrapolManager(factory, configuration, body)
              : nullptr;
}

KyrBodyDatumiser* KyrOrxTopoVqMODEL::CreateDatumiser(KyrGeoFactory* factory,
                                                     const KyrListPtrKyrBody& bodies,
                                                     const KyrTopData& data,
                                                     const KyrListPtrKyrIOrxObject* objects) {
  if (KyrOrxTopoVqMODEL* impl = Implementation())
    return impl->_CreateDatumiser(factory, bodies, data, objects);
  return factory ? new KyrVqBodyDatumiser(factory, bodies, data, objects) : nullptr;
}

KyrBodyDatumiser* KyrOrxTopoVqMODEL::CreateDatumiser(KyrGeoFactory* factory, KyrBody* body,
                                                     const KyrTopData& data,
                                                     const KyrListPtrKyrIOrxObject* objects) {
  if (KyrOrxTopoVqMODEL* impl = Implementation())
    return impl->_CreateDatumiser(factory, body, data, objects);
  if (!factory) return nullptr;
  KyrListPtrKyrBody bodies;
  if (body) bodies.Append(body);
  return new KyrVqBodyDatumiser(factory, bodies, data, objects);
}

KyrBodyDatumiser* KyrOrxTopoVqMODEL::CreateFactoryDatumiser(KyrGeoFactory* factory,
                                                            const KyrTopData& data) {
  if (KyrOrxTopoVqMODEL* impl = Implementation())
    return impl->_CreateFactoryDatumiser(factory, data);
  return factory ? new KyrVqBodyDatumiser(factory, KyrListPtrKyrBody(), data, nullptr) : nullptr;
}

KyrOrxObjectConvert* KyrOrxTopoVqMODEL::CreateOrxObjectConvert(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateOrxObjectConvert(factory, configuration) : nullptr;
}

int KyrOrxTopoVqMODEL::InsertClosureVertex(KyrGeoFactory* factory, KyrBody* first, KyrBody* second,
                                           KyrBody*& result, const KyrTopData& data) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_InsertClosureVertex(factory, first, second, result, data) : -1;
}

void KyrOrxTopoVqMODEL::SplitEdge(KyrGeoFactory* factory, KyrBody* body, KyrEdge* edge,
                                  const KyrSetOfCrvParams& params, KyrBody*& result,
                                  const KyrTopData& data, unsigned char first, KyrVertex** vertices,
                                  KyrEdge** edges, unsigned char second) {
  if (KyrOrxTopoVqMODEL* impl = Implementation())
    impl->_SplitEdge(factory, body, edge, params, result, data, first, vertices, edges, second);
}

KyrCanonicalGeometry* KyrOrxTopoVqMODEL::CreateCanonicalGeometry(KyrTopData* data,
                                                                 const KyrListPtrKyrCell& cells,
                                                                 unsigned int mode) {
  KyrOrxTopoVqMODEL* impl = Implementation();
  return impl ? impl->_CreateCanonicalGeometry(data, cells, mode) : nullptr;
}

// Exported free functions ------------------------------------------------------------------------

KyrJournalMatcher* CreateJournalMatcher(const char* text, int mode) {
  return KyrOrxTopoVqMODEL::CreateJournalMatcher(text, mode);
}

KyrEdgeCurveTransientExtrapolManager* KyrCreateEdgeCurveTransientExtrapolManager(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body) {
  return KyrOrxTopoVqMODEL::CreateEdgeCurveTransientExtrapolManager(factory, configuration, body);
}

KyrBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrIOrxObject* objects) {
  return KyrOrxTopoVqMODEL::CreateDatumiser(factory, bodies, data, objects);
}

KyrBodyDatumiser* KyrCreateBodyDatumiser(KyrGeoFactory* factory, KyrBody* body,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrIOrxObject* objects) {
  return KyrOrxTopoVqMODEL::CreateDatumiser(factory, body, data, objects);
}

KyrBodyDatumiser* KyrCreateFactoryDatumiser(KyrGeoFactory* factory, const KyrTopData& data) {
  return KyrOrxTopoVqMODEL::CreateFactoryDatumiser(factory, data);
}

KyrOrxObjectConvert* KyrCreateOrxObjectConvert(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration) {
  return KyrOrxTopoVqMODEL::CreateOrxObjectConvert(factory, configuration);
}

void KyrTopSplitEdge(KyrGeoFactory* factory, KyrBody* body, KyrEdge* edge,
                     const KyrSetOfCrvParams& params, KyrBody*& result, const KyrTopData& data,
                     unsigned char first, KyrVertex** vertices, KyrEdge** edges,
                     unsigned char second) {
  KyrOrxTopoVqMODEL::SplitEdge(factory, body, edge, params, result, data, first, vertices, edges,
                               second);
}

KyrCanonicalGeometry* KyrCreateCanonicalGeometry(KyrTopData* data, const KyrListPtrKyrCell& cells,
                                                 unsigned int mode) {
  return KyrOrxTopoVqMODEL::CreateCanonicalGeometry(data, cells, mode);
}

/*
 * Turns the cuttings found during a boolean into wire bodies that can be dumped for inspection.
 * Building goes twice over the same entries: the first pass gathers the distinct model cells and
 * hands them to a clone manager, the second makes one small body per entry, whose domains end up
 * in a single named trace body appended to the caller's list. Streaming later saves that list,
 * takes its objects out of their containers and empties it. The two SubdTraces...WireTrace(s)
 * entry points only filter null arguments, so that a run without a dumper costs nothing, while the
 * functions behind them raise the internal error on the same nulls.
 */
#include "SubdTracesInNOrx.h"

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrUnicodeString.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVq_NOrx.h"

namespace {

// The public interface of the model cell of an engine occurrence; null when it has none.
KyrCell* ModelCellOf(KyrSubdOccurence* occurrence) {
  // Both steps tolerate null: no occurrence or no cell gives null, which the callers take as
  // "nothing to copy" and not as an error.
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// The model cells of the edges that the confusion-limit edges of the loops of `face` stand for,
// in the loops' ring order; each bounding edge must be a live confusion-limit edge.
std::vector<KyrCell*> LimitEdgesOf(KyrSubdConfusedFace* face) {
  std::vector<KyrCell*> cells;
  // A face without domains gives an empty vector, and domains that are not edge loops are passed
  // over. An edge that two limits stand for appears twice in the result; removing duplicates is
  // left to the caller.
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    auto* loop = dynamic_cast<KyrVqEdgeDomain*>((*domains)[d]);
    if (!loop) continue;
    // A loop stored in compact form is expanded before its first edge is asked for, because the
    // walk below needs real bounding edges linked to each other.
    if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    // The loop has no condition on reaching the end beyond null: a closed ring is left by the
    // comparison with `first` after the step, an open chain by the null next edge.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!KyrSubdOccurence::IsLive(edge) || edge->IsCLE() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(0x2000d);
      // Unlike a dead bounding edge, which raises, a dead edge behind the limit or one without a
      // model cell is just left out.
      KyrSubdEdge* limited = edge->RetrieveIE();
      if (KyrSubdOccurence::IsLive(limited))
        if (KyrCell* cell = ModelCellOf(limited)) cells.push_back(cell);
      edge = edge->GetNextInEdgeDomainBis();
      if (edge == first) break;
    }
  }
  return cells;
}

// The kind of a traced entry: an intersection edge or vertex (one model cell), a confused face
// (the edges its limits stand for); anything else is the internal error.
bool IsCellEntry(KyrSubdOccurence* occurrence) {
  // False is not yet an error: both passes then try CastToConfusedFace and raise only when that
  // fails too.
  return occurrence->CastToIntersectionEdge() || occurrence->CastToIntersectionVertex();
}

}  // namespace

void SubdTracesBuildWireTrace(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects,
                              KyrSubdArrayOccurenceP* occurrences, const char* name, int start,
                              int clone) {
  // `dumper` serves only as the switch here and is not passed on. A missing factory is not
  // filtered, so it still raises in SubdTracesBuildWire.
  if (!dumper || !occurrences || !objects) return;
  SubdTracesBuildWire(objects, occurrences, name, start, clone);
}

void SubdTracesStreamWireTraces(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects) {
  if (!dumper || !objects) return;
  SubdTracesStreamWires(dumper, objects);
}

void SubdTracesBuildWire(KyrListPtrKyrIOrxObject* objects, KyrSubdArrayOccurenceP* occurrences,
                         const char* name, int start, int clone) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " >> on construit la trace d intersection complete ou partielle sous forme de wire"
      << "\n";
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? ::GetFactory() : nullptr;
  // The code below dereferences these pointers without another test, so it relies on this call not
  // returning.
  if (!factory || !occurrences || !objects) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrBody* trace = factory->CreateBody(1, "", __FILE__, __LINE__);
  if (!trace) KyrSubdBlockThrowInternalError(0x2000d);
  KyrTopData data(configuration, nullptr);
  // A negative start means the whole array. With a start at or past the count both passes do
  // nothing, and the trace body is still named and appended, with no domain moved into it.
  const int first = start < 0 ? 0 : start;

  // First pass: the model cells to copy, each once.
  std::vector<KyrCell*> cells;
  // The linear search keeps the order of first meeting. Entries giving e1, e2, e1 leave e1, e2
  // here, so the manager receives each cell once, while the second pass still asks for e1 twice
  // and gets the same image.
  auto addOnce = [&cells](KyrCell* cell) {
    if (cell && std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  };
  // This pass and the second one must accept and skip the same entries: a cell used there but not
  // added here would have no image to read. Dead entries are skipped in both, null ones raise.
  for (int i = first; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    if (IsCellEntry(occurrence))
      addOnce(ModelCellOf(occurrence));
    else if (KyrSubdConfusedFace* face = occurrence->CastToConfusedFace())
      for (KyrCell* cell : LimitEdgesOf(face)) addOnce(cell);
    else
      KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrCloneManager manager(factory, KyrCloneManager::kCloneType, configuration);
  for (KyrCell* cell : cells) manager.Add(static_cast<KyrIOrxObject*>(cell));
  manager.Run();
  // With `clone` equal to 1 the cell is replaced by its image, which can be read only after Run;
  // with any other value the model cell itself goes into the small body.
  auto traced = [&](KyrCell* cell) -> KyrTopology* {
    if (clone != 1) return cell;
    return dynamic_cast<KyrTopology*>(manager.ReadImage(static_cast<KyrIOrxObject*>(cell)));
  };

  // Second pass: one small body per entry.
  std::vector<KyrBody*> bodies;
  for (int i = first; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrListPtrKyrTopology topologies;
    if (IsCellEntry(occurrence)) {
      if (KyrCell* cell = ModelCellOf(occurrence)) topologies.Append(traced(cell));
    } else if (KyrSubdConfusedFace* face = occurrence->CastToConfusedFace()) {
      for (KyrCell* cell : LimitEdgesOf(face)) topologies.Append(traced(cell));
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    bodies.push_back(
        KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, topologies));
  }

  // The small bodies' domains move into the trace body; the small bodies go.
  for (KyrBody* body : bodies) {
    for (int d = 1; d <= body->GetNbDomains(); ++d) {
      short location = 3;
      if (KyrDomain* domain = body->GetDomain(d, &location)) trace->AddDomain(domain, location);
    }
  }
  // Removal waits for its own loop, after the domains of all the small bodies have been handed to
  // the trace body.
  for (KyrBody* body : bodies) {
    KyrOrxObject* impl = body->GetBoundImplementation();
    if (impl && impl->GetContainer()) impl->GetContainer()->Remove(impl);
  }
  KyrPGMBodyPutName(trace, KyrUnicodeString(name ? name : ""));
  objects->Append(trace);
}

void SubdTracesStreamWires(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject* objects) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " >> on stream les traces d intersections completes ou partielles sous forme de wire"
      << "\n";
  if (!dumper || !objects) KyrSubdBlockThrowInternalError(0x2000d);
  // Saving comes first, since the loop below takes the same objects out of their containers.
  dumper->SaveObjects(*objects, "", 1);
  for (int i = 1; i <= objects->Size(); ++i) {
    // This list counts from 1, unlike the occurrence arrays above. A null entry, or an object
    // without container or already being removed, is passed over, so nothing is removed twice.
    KyrOrxObject* impl = (*objects)[i] ? (*objects)[i]->GetBoundImplementation() : nullptr;
    if (impl && impl->GetContainer() && !impl->IsBeingRemoved()) impl->GetContainer()->Remove(impl);
  }
  // The list is emptied: its entries name objects that have left the factory.
  objects->RemoveAll();
}

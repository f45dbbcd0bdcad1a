// The merging of full wires into the loops they link: a face carrying a full wire (a chain of
// edges inside the face, as a domain of its own) that touches two of its loops at one vertex each
// is rebuilt with one loop running along the first loop, across the wire, along the second loop
// and back across the wire, so that the wire becomes a double edge of an ordinary loop.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr short kOuter = 1;
constexpr short kFull = 2;

KyrDomain* ItfOf(KyrVqDomain* domain) {
  return domain ? dynamic_cast<KyrDomain*>(domain->GetInterface()) : nullptr;
}

KyrVqDomain* VqOf(KyrDomain* domain) {
  return domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
}

KyrVqLoop* LoopOf(KyrDomain* domain) {
  KyrVqDomain* vq = VqOf(domain);
  return vq ? vq->CastToLoop() : nullptr;
}

// The model face that holds the loop `domain`, null when a link is missing.
KyrVqFace* FaceOfLoop(KyrVqDomain* domain) {
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  KyrSubdBoundingFace* face = loop ? loop->RetrieveFace() : nullptr;
  return face ? dynamic_cast<KyrVqFace*>(face->GetClass()) : nullptr;
}

// The face that holds the domain `domain`, or `fallback` when no face holds it.
KyrVqFace* HolderOr(KyrVqDomain* domain, KyrVqFace* fallback) {
  KyrVqFace* holder = FaceOfLoop(domain);
  return holder ? holder : fallback;
}

// Appends the wire edge `edge` to `loop` with `orientation` and gives it on `target` the
// p-curve that it has on `source` on the side of that orientation.
void AppendWireEdge(KyrVqEdge* edge, short orientation, KyrVqLoop* loop, KyrVqFace* source,
                    KyrVqFace* target) {
  loop->AddCellImpl(edge, orientation);
  const short side = orientation == 1 ? 1 : -1;
  auto* sourceItf = dynamic_cast<KyrFace*>(source->GetInterface());
  auto* targetItf = dynamic_cast<KyrFace*>(target->GetInterface());
  if (KyrPCurve* curve = edge->GetGeometryOnFace(sourceItf, side))
    edge->SetGeometryOnFace(targetItf, side, curve);
}

// The orientation of the wire edge `edge` from `from` to `to`: 1 along it, -1 against it.
short WireOrientation(KyrVqEdge* edge, KyrVqVertex* from, KyrVqVertex* to) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (start == from && end == to) return 1;
  if (start == to && end == from) return -1;
  KyrSubdBlockThrowInternalError();
}

}  // namespace

void KyrSubdBooleanOperators::GetFullWiresLinkingLoops(KyrVqLocatedDomains* domains,
                                                       KyrListPtrKyrDomain& firstLoops,
                                                       KyrListPtrKyrDomain& wires,
                                                       KyrListPtrKyrDomain& secondLoops,
                                                       KyrListPtrKyrCell& firstVertices,
                                                       KyrListPtrKyrCell& secondVertices) {
  if (!domains) return;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* wire = (*domains)[i];
    short location = 0;
    if (!wire || domains->Locate(wire, location) < 0 || location != kFull) continue;
    KyrListPtrKyrCell wireVertices;
    wire->GetAllCells(wireVertices, 0);
    int count = 0;
    KyrVqDomain* linked[2] = {nullptr, nullptr};
    KyrCell* at[2] = {nullptr, nullptr};
    for (int j = 0; j < domains->Size() && count < 3; ++j) {
      KyrVqDomain* other = (*domains)[j];
      short otherLocation = 0;
      if (!other || other == wire || domains->Locate(other, otherLocation) < 0 ||
          otherLocation == kFull)
        continue;
      KyrListPtrKyrCell vertices;
      other->GetAllCells(vertices, 0);
      bool met = false;
      for (int k = 1; k <= wireVertices.Size() && count < 3; ++k) {
        if (vertices.Locate(wireVertices[k]) == 0) continue;
        if (met) {
          // The wire touches this loop twice: it links nothing.
          count = 3;
          break;
        }
        met = true;
        if (count < 2) {
          linked[count] = other;
          at[count] = wireVertices[k];
        }
        ++count;
      }
    }
    if (count != 2) continue;
    firstLoops.Append(ItfOf(linked[0]));
    wires.Append(ItfOf(wire));
    secondLoops.Append(ItfOf(linked[1]));
    firstVertices.Append(at[0]);
    secondVertices.Append(at[1]);
  }
}

// Each face is rebuilt record after record; a later record that names a loop absorbed by an
// earlier one names the loop that absorbed it. The shell takes the last face made at the end.
void KyrSubdBooleanOperators::MergeFullCellsIntoLinkedDomains(
    KyrBody* body, KyrShell* shell, KyrSoftwareConfiguration* configuration,
    KyrOrxJournalList* journal) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqShell || !vqBody) KyrSubdBlockThrowInternalError();

  std::vector<KyrVqFace*> faces;
  KyrListPtrKyrDomain loops;
  vqShell->GetAllDomains(1, 2, loops);
  for (int i = 1; i <= loops.Size(); ++i) {
    KyrVqDomain* loop = VqOf(loops[i]);
    if (!loop) KyrSubdBlockThrowInternalError();
    if (loop->GetLocation() != kFull) continue;
    KyrVqFace* face = FaceOfLoop(loop);
    if (!face) KyrSubdBlockThrowInternalError();
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }

  if (!body->GetFactory()) KyrSubdBlockThrowInternalError();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_Extrude_FullCellsTreatmentCorrected")
          : kKyrOrxCurrentVersionLevel;
  const bool corrected = level >= KyrOrxVersionLevel_Extrude_FullCellsTreatmentCorrected;

  for (std::size_t f = 0; f < faces.size(); ++f) {
    KyrVqFace* face = faces[f];
    KyrSubdFaceSurface* subd = face->GetSubdFace();
    if (!subd) KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* located = subd->GetDomains();
    KyrListPtrKyrDomain firstLoops, wires, secondLoops;
    KyrListPtrKyrCell firstVertices, secondVertices;
    GetFullWiresLinkingLoops(located, firstLoops, wires, secondLoops, firstVertices,
                             secondVertices);
    KyrDomain* outer = nullptr;
    KyrListPtrKyrDomain remaining;
    for (int i = 0; located && i < located->Size(); ++i) {
      KyrVqDomain* domain = (*located)[i];
      short location = 0;
      if (!domain || located->Locate(domain, location) < 0) continue;
      if (location == kOuter)
        outer = ItfOf(domain);
      else
        remaining.Append(ItfOf(domain));
    }
    if (wires.Size() == 0) continue;

    KyrVqFace* current = face;
    for (int t = 1; t <= wires.Size(); ++t) {
      KyrDomain* loop1 = firstLoops[t];
      KyrDomain* wire = wires[t];
      KyrDomain* loop2 = secondLoops[t];
      KyrVqVertex* a =
          firstVertices[t] ? KyrOrxTopologyImpl::GetImplementVqVertex(firstVertices[t]) : nullptr;
      KyrVqVertex* b =
          secondVertices[t] ? KyrOrxTopologyImpl::GetImplementVqVertex(secondVertices[t]) : nullptr;
      KyrVqLoop* vqLoop1 = LoopOf(loop1);
      KyrVqLoop* vqLoop2 = LoopOf(loop2);
      KyrVqDomain* vqWire = VqOf(wire);
      if (!vqLoop1 || !vqLoop2 || !vqWire || !a || !b) KyrSubdBlockThrowInternalError();

      remaining.RemoveValue(loop1);
      remaining.RemoveValue(wire);
      remaining.RemoveValue(loop2);
      if (outer == loop1 || outer == loop2) outer = nullptr;

      const short location1 = vqLoop1->GetLocation();
      const short location2 = vqLoop2->GetLocation();
      const short location = location1 != kOuter && location2 == kOuter ? kOuter : location1;
      KyrVqLoop* merged = vqBody->CreateLoopInContainer(location);
      KyrVqFace* made = vqBody->CreateFaceInContainer();
      if (!merged || !made) KyrSubdBlockThrowInternalError();
      short orientation = 1;
      KyrSurface* surface = face->GetSurface(&orientation);
      made->SetSurface(surface, orientation);
      if (outer) made->AddDomain(outer, 10);
      KyrDomain* mergedItf = ItfOf(merged);
      made->AddDomain(mergedItf, 10);

      KyrVqLoop* firstLoop = vqLoop1;
      KyrVqLoop* secondLoop = vqLoop2;
      KyrVqVertex* firstVertex = a;
      KyrVqVertex* secondVertex = b;
      if (location1 != location2 && location1 != kOuter) {
        std::swap(firstLoop, secondLoop);
        std::swap(firstVertex, secondVertex);
      }
      KyrVqEdgeDomain* wireEdges = dynamic_cast<KyrVqEdgeDomain*>(vqWire);
      KyrSubdBoundingEdge* wireUse = wireEdges ? wireEdges->GetFirstEdge() : nullptr;
      KyrVqEdge* wireEdge = wireUse ? wireUse->GetVqEdge() : nullptr;
      if (!wireEdge) KyrSubdBlockThrowInternalError();

      // The second loop is read on the face that holds it now: F in the first pass; in a later
      // pass, from the corrected level on, the current face, onto which the earlier pass moved
      // every remaining domain.
      KyrVqFace* secondFace = HolderOr(secondLoop, face);
      AddCellsFromFaceLoop(current, made, firstLoop, merged, firstVertex);
      AppendWireEdge(wireEdge, WireOrientation(wireEdge, firstVertex, secondVertex), merged, face,
                     made);
      AddCellsFromFaceLoop(secondFace, made, secondLoop, merged, secondVertex);
      AppendWireEdge(wireEdge, WireOrientation(wireEdge, secondVertex, firstVertex), merged, face,
                     made);

      for (int later = t + 1; later <= wires.Size(); ++later) {
        for (KyrListPtrKyrDomain* list : {&firstLoops, &wires, &secondLoops}) {
          KyrDomain*& named = (*list)[later];
          if (named == loop1 || named == wire || named == loop2) named = mergedItf;
        }
      }

      if (corrected) {
        for (int i = 1; i <= remaining.Size(); ++i) made->AddDomain(remaining[i], 10);
      } else if (static_cast<int>(f) + 1 <= remaining.Size()) {
        made->AddDomain(remaining[static_cast<int>(f) + 1], 10);
      }
      current = made;
    }

    auto* oldItf = dynamic_cast<KyrCell*>(face->GetInterface());
    auto* newItf = dynamic_cast<KyrCell*>(current->GetInterface());
    vqShell->ReplaceCell(oldItf, newItf, 1);
    // The journal names the old face before the factory lets it go.
    if (journal) {
      KyrListPtrKyrIOrxObject before;
      KyrListPtrKyrIOrxObject after;
      before.Append(oldItf);
      after.Append(newItf);
      journal->ReportUnspecModify(before, after);
    }
    if (KyrOrxContainer* container = face->GetContainer()) container->Remove(face);
  }
}

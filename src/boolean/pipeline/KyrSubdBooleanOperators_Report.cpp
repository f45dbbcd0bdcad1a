#include "KyrCell.h"
#include "KyrOrxJournalList.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Whether `configuration`'s general level reaches the level from which every cutting is
// reported (and the extremities journalled).
bool ReportAlways(const KyrSoftwareConfiguration* configuration) {
  static KyrReadOnce<int> thresholdOnce;
  const int threshold = thresholdOnce.Get(
      [] { return KyrSubdBooleanThresholdLevel("InterTopo_ReportByCuttingsAlways"); });
  return configuration && configuration->GetOrxLevel("") >= threshold;
}

bool SearchInClass(const KyrSoftwareConfiguration* configuration) {
  static KyrReadOnce<int> thresholdOnce;
  const int threshold = thresholdOnce.Get(
      [] { return KyrSubdBooleanThresholdLevel("Journal_SearchInClassIfIVHasNoInter"); });
  return configuration && configuration->GetOrxLevel("") >= threshold;
}

// The public cell of the class of `occurrence`, raising the internal error when it has none.
KyrCell* ClassOf(const KyrSubdOccurence* occurrence) {
  KyrCell* cell = occurrence ? occurrence->GetClassItf() : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
  return cell;
}

void AppendOnce(KyrListPtrKyrIOrxObject& list, KyrIOrxObject* object) {
  if (object && list.Locate(object) == 0) list.Append(object);
}

// The class cell of the container of `occurrence`, null when it has no container or the
// container no class.
KyrCell* ContainerClassOf(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* container = occurrence ? occurrence->RetrieveContainer() : nullptr;
  return container ? container->GetClassItf() : nullptr;
}

// Whether both ends of `edge` have a model vertex.
bool EndsHaveModelVertices(KyrSubdEdge* edge) {
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
    if (!end || !end->GetClass()) return false;
  return true;
}

// A confused edge is created from the cells of its container and of the container of the next
// edge of its report ring; with report mode 1 the extremities of both are journalled too.
void ReportConfusedEdge(KyrSubdEdge* edge, KyrOrxJournalList* journal, bool modeOne) {
  KyrSubdConfusedEdge* confused = edge ? edge->CastToConfusedEdge() : nullptr;
  if (!confused) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdConfusedEdge* next = confused->GetReport();
  if (KyrCell* output = confused->GetClassItf()) {
    KyrListPtrKyrIOrxObject parents;
    AppendOnce(parents, ContainerClassOf(confused));
    if (next) AppendOnce(parents, ContainerClassOf(next));
    journal->ReportCreation(parents, output);
  }
  if (!modeOne) return;
  // A confused edge of a wire lying on a wire or on a skin may end at limit vertices that were
  // given no model vertex: they stand for no cell of the result, and there is nothing to journal.
  for (KyrSubdEdge* journalled :
       {static_cast<KyrSubdEdge*>(confused), static_cast<KyrSubdEdge*>(next)})
    if (journalled && EndsHaveModelVertices(journalled))
      journalled->BuildJournalExtremities(journal);
}

// Every loop of the confused face is walked around; each of its bounding edges must be a live
// confusion limit edge, and the intersection edge it stands for is reported by its cuttings.
void ReportConfusedFaceLimits(KyrSoftwareConfiguration* configuration, KyrSubdConfusedFace* face,
                              KyrOrxJournalList* journal, bool modeOne, bool asModification) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdConfusionLimitEdge* limitEdge =
          KyrSubdOccurence::IsLive(edge) && edge->IsCLE() == KyrSubdBooleanTrue ? edge->CastToCLE()
                                                                                : nullptr;
      if (!limitEdge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBooleanOperators::ReportEdgeByCuttings(configuration, limitEdge->GetLimit(), journal,
                                                    modeOne, asModification);
      edge = edge->GetNextInEdgeDomainBis();
      if (edge == first) break;
    }
  }
}

// Whether the intersection edge still stands for a cut: it lies inside a face (a container), along
// an edge (a confused edge) or has a live twin. The absorption of two coincident confusions
// collects the absorbed cut and sets its twin's confusion aside, so that twin is left in the list
// of cuttings with none of the three: it bounds nothing of the result and has nothing to report.
bool StandsForACut(KyrSubdEdge* edge) {
  return edge->RetrieveContainer() || edge->GetConfusedEdge() ||
         KyrSubdOccurence::IsLive(edge->GetInter());
}

}  // namespace

void KyrSubdBooleanOperators::ReportByCuttings(KyrSubdArrayOccurenceP* occurrences,
                                               KyrOrxJournalList* journal,
                                               unsigned char asModification) {
  if (!occurrences || !journal || occurrences->GetCount() == 0) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const bool modeOne = parameters->_ReportMode == 1;
  const bool always = ReportAlways(configuration);
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    if (occurrence->IsIE() == KyrSubdBooleanTrue) {
      KyrSubdEdge* edge = occurrence->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      if (!StandsForACut(edge)) continue;
      ReportEdgeByCuttings(configuration, edge, journal, modeOne, asModification != 0);
    } else if (occurrence->IsCF() == KyrSubdBooleanTrue) {
      KyrSubdConfusedFace* face = occurrence->CastToConfusedFace();
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      if (modeOne && always) {
        face->BuildJournal(journal);
        KyrSubdFace* paired = face->GetConfusedFace();
        KyrSubdConfusedFace* pairedFace = paired ? paired->CastToConfusedFace() : nullptr;
        if (pairedFace) pairedFace->BuildJournal(journal);
      } else {
        ReportConfusedFaceLimits(configuration, face, journal, modeOne, asModification != 0);
      }
    } else if (occurrence->IsIV() == KyrSubdBooleanTrue) {
      if (modeOne && always)
        ReportVertexByCuttings(occurrence->CastToIntersectionVertex(), journal, asModification);
    } else if (occurrence->IsCE() == KyrSubdBooleanTrue) {
      if (always) ReportConfusedEdge(occurrence->CastToEdge(), journal, modeOne);
    }
  }
}

void KyrSubdBooleanOperators::ReportEdgeByCuttings(KyrSoftwareConfiguration* configuration,
                                                   KyrSubdEdge* edge, KyrOrxJournalList* journal,
                                                   bool extremities, bool asModification) {
  if (!configuration || !edge || !journal || !KyrSubdOccurence::IsLive(edge))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrCell* output = ClassOf(edge);
  // The edge and its intersection partner, when that one is live, are reported as one cutting.
  KyrSubdEdge* partner = edge->GetInter();
  if (!KyrSubdOccurence::IsLive(partner)) partner = nullptr;
  const bool always = ReportAlways(configuration);
  KyrListPtrKyrIOrxObject parents;
  bool single = true;
  for (KyrSubdEdge* considered : {edge, partner}) {
    if (!considered) continue;
    KyrSubdOccurence* container = considered->GetContainer();
    KyrSubdEdge* confused = considered->GetConfusedEdge();
    if (container &&
        (!KyrSubdOccurence::IsLive(container) || container->IsFS() != KyrSubdBooleanTrue))
      KyrSubdBlockThrowInternalError(0x2000d);
    if (confused && (!KyrSubdOccurence::IsLive(confused) || confused->IsCE() != KyrSubdBooleanTrue))
      KyrSubdBlockThrowInternalError(0x2000d);
    if (container && !confused) {
      single = false;
      AppendOnce(parents, ClassOf(container));
    } else if (confused && !container) {
      KyrSubdOccurence* curve = confused->RetrieveContainer();
      if (!KyrSubdOccurence::IsLive(curve) || curve->IsEC() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(0x2000d);
      KyrCell* curveCell = ClassOf(curve);
      KyrSubdArrayFaceP faces;
      if (!(extremities && always)) RetrieveBorderFaces(curve->CastToEdge(), faces);
      if (faces.GetCount() >= 2) {
        single = false;
        for (int k = 0; k < faces.GetCount(); ++k) AppendOnce(parents, ClassOf(faces[k]));
      } else {
        AppendOnce(parents, curveCell);
      }
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  if (asModification && single) {
    KyrListPtrKyrIOrxObject outputs;
    outputs.Append(output);
    journal->Report(parents.Size() >= 2 ? 25 : 23, parents, outputs);
  } else {
    journal->ReportCreation(parents, output);
  }
  if (always && extremities) {
    edge->BuildJournalExtremities(journal);
    if (partner) partner->BuildJournalExtremities(journal);
  }
}

void KyrSubdBooleanOperators::ReportVertexByCuttings(KyrSubdIntersectionVertex* vertex,
                                                     KyrOrxJournalList* journal, unsigned char) {
  if (!vertex || !KyrSubdOccurence::IsLive(vertex) || !journal)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrCell* output = ClassOf(vertex);
  KyrListPtrKyrIOrxObject parents;
  KyrSubdIntersectionVertex* partner = KyrSubdIntersectionVertexGetInter(vertex);
  if (!KyrSubdOccurence::IsLive(partner)) partner = nullptr;
  for (KyrSubdIntersectionVertex* considered : {vertex, partner}) {
    if (!considered) continue;
    if (KyrSubdOccurence* container = considered->RetrieveContainer())
      if (KyrCell* cell = container->GetClassItf()) AppendOnce(parents, cell);
  }
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!partner && SearchInClass(configuration)) {
    auto* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
    if (model) {
      KyrSubdArrayMemVertexP& others = model->GetSubdVertices();
      for (int k = 0; k < others.GetCount(); ++k) {
        KyrSubdVertex* other = others[k];
        if (!other) KyrSubdBlockThrowInternalError(0x2000d);
        if (other == vertex || other->IsIV() != KyrSubdBooleanTrue) continue;
        if (KyrSubdOccurence* container = other->RetrieveContainer())
          if (KyrCell* cell = container->GetClassItf()) AppendOnce(parents, cell);
      }
    }
  }
  journal->ReportCreation(parents, output);
}

// The edge's face and, across each shell of that face, the face of the edge's neighbour. A face
// bounds at least one shell; a side without shell is passed over.
void KyrSubdBooleanOperators::RetrieveBorderFaces(KyrSubdEdge* edge, KyrSubdArrayFaceP& faces) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  if (!KyrSubdOccurence::IsLive(face) || face->IsFS() != KyrSubdBooleanTrue) return;
  faces.Add(face);
  KyrVqShell* shells[2] = {face->GetLeftShell(), face->GetRightShell()};
  if (!shells[0] && !shells[1]) KyrSubdBlockThrowInternalError(0x2000d);
  for (KyrVqShell* shell : shells) {
    if (!shell) continue;
    KyrSubdEdge* neighbour = edge->GetAdjacentEdge(shell, 1);
    if (!KyrSubdOccurence::IsLive(neighbour)) continue;
    KyrSubdBoundingFace* other = neighbour->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
    faces.Add(other);
  }
}

#include "KyrCrvLimits.h"
#include "KyrDumpOrientation.h"
#include "KyrEdgeCurve.h"
#include "KyrIOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFatEdges.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"

namespace {
/// The public interface of `object`, null for a null object.
KyrIOrxObject* InterfaceOf(const KyrOrxObject* object) {
  return object ? object->GetInterface() : nullptr;
}

/// The tag of `object`, 0 for none.
int TagOf(const KyrOrxObject* object) { return object ? object->GetTag() : 0; }
}  // namespace

void KyrVqEdge::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType, KyrRawCollint* ranks,
                            KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  auto append = [&](KyrIOrxObject* link, const char* name) {
    if (!link) return;
    links.Append(link);
    if (names) names->Append(KyrString(name));
  };
  append(InterfaceOf(curve_), "Support");
  append(InterfaceOf(startVertex_), "Start");
  append(InterfaceOf(endVertex_), "End");
  append(InterfaceOf(startPoint_), "StartPOEC");
  append(InterfaceOf(endPoint_), "EndPOEC");
  if (ranks) {
    ranks->RemoveAll();
    for (int i = 0; i < links.Size(); ++i) ranks->Append(0);
  }
}

// The vertices carry the query on first; then the edge tells a dependency query what it uses
// (its curve, and each vertex its point) and a limits query which part of its curve it uses.
// A point has no links of its own: a limits query that reaches it goes no further there.
void KyrVqEdge::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return;
  }
  KyrIOrxObject* self = GetInterface();
  if (!self) {
    KyrOrxnull();
    return;
  }
  for (KyrVqVertex* vertex : {startVertex_, endVertex_}) {
    KyrIOrxObject* vertexItf = InterfaceOf(vertex);
    if (vertexItf && manager->AcceptPropagation(self, vertexItf))
      vertex->PropagateQuery(self, manager);
  }
  KyrIOrxObject* curveItf = InterfaceOf(curve_);
  KyrIOrxObject* startPointItf = InterfaceOf(startPoint_);
  KyrIOrxObject* endPointItf = InterfaceOf(endPoint_);
  if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulDependencies) {
    if (curveItf) manager->AddDependency(self, curveItf, 1, 1);
    if (KyrIOrxObject* startItf = InterfaceOf(startVertex_); startItf && startPointItf)
      manager->AddDependency(startItf, startPointItf, 0, 0);
    if (KyrIOrxObject* endItf = InterfaceOf(endVertex_); endItf && endPointItf)
      manager->AddDependency(endItf, endPointItf, 0, 0);
    // The links lying on the edge: a query that does not follow them is told of the edge and
    // goes no further; one that does depends on their curves too.
    if (HasHiddenOccurrenceFlag()) {
      KyrSubdArrayMemEdgeP lying;
      GetLyingOnIEandCE(lying, 0);
      if (lying.GetCount() > 0) {
        if (manager->GetLyingOnMode() != 1) {
          manager->NotifyLyingOn(self);
          return;
        }
        for (int i = 0; i < lying.GetCount(); ++i) {
          KyrSubdEdge* object = lying[i];
          if (!object) KyrSubdBlockThrowInternalError(0x2000d);
          if (KyrIOrxObject* support = InterfaceOf(object->GetSupportCurve()))
            manager->AddDependency(self, support, 1, 0);
        }
      }
    }
  } else if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulLimits) {
    if (startPointItf) manager->AcceptPropagation(self, startPointItf);
    if (endPointItf) manager->AcceptPropagation(self, endPointItf);
    if (startPointItf && endPointItf && curveItf) {
      KyrCrvLimits limits;
      GetArcLimits(limits);
      if (manager->AcceptLimits(curveItf, limits)) curve_->PropagateQuery(self, manager, limits);
    }
  }
}

// This platform's output has the brief mode only: the detail restriction is never set, so the
// detailed items are always written.
void KyrVqEdge::Dump(KyrOrxOutput& out) const {
  KyrVqCell::Dump(out);
  auto& self = const_cast<KyrVqEdge&>(*this);
  out << " Vertex    [ " << TagOf(startVertex_) << " , " << TagOf(endVertex_) << " ] \n";
  out << " Poec     [ " << TagOf(startPoint_) << " , " << TagOf(endPoint_) << " ] \n";
  out << " Curve              : " << TagOf(curve_) << "\n";
  short orientation = 1;
  GetCurve(&orientation);
  out << " Orientation/Curve  : ";
  KyrDumpOrientation(out, orientation) << "\n";

  KyrSubdArrayMemEdgeP lying;
  self.GetLyingOnIEandCE(lying, 0);
  if (lying.GetCount() > 0) self.DumpLyingOn(lying, out);
  out << " Arete de bouchage : ";
  switch (GetJunctionStatus()) {
    case 0:
      out << " non defini (avant RVN9MT).";
      break;
    case 1:
      out << " OUI (apres RVN9MT).";
      break;
    default:
      out << " NON (apres RVN9MT).";
      break;
  }
  out << "\n";
  // The sharpness contexts stored on the edge: the count of those whose first p-curve exists and
  // is not being removed and whose second, when named, is not being removed, then every record.
  out << " Information de vivicite : ";
  if (sharpness_) {
    int live = 0;
    for (const KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain) {
      if (s->bounded1 && !s->bounded1->IsBeingRemoved() &&
          (!s->bounded2 || !s->bounded2->IsBeingRemoved()))
        ++live;
    }
    out << "OUI " << live << " contexte(s) :\n";
    DumpAllSharpnessData(out, 1);
  } else {
    out << "NON.\n";
  }
  if (out.IsBrief()) return;
  out << " Donnees pour la visualisation : " << (visuData_ ? "OUI." : "NON.") << "\n";
  const int count = subdEdges_.GetCount();
  if (count > 0) {
    out << "\nNumber of KyrSubdEdges= " << count << "\n";
    for (int i = 0; i < count; ++i) {
      KyrSubdEdge* occurrence = self.subdEdges_[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      out << "[ " << i + 1 << " ] ";
      occurrence->Dump(out);
    }
  }
  out << "Edge Gap = " << self.ComputeGap(0) << "\n";
}

int KyrVqEdge::CheckFatVsBody(KyrBody* body, KyrVq_CHECKUP& report) {
  for (const KyrVqFatEdge& fat : KyrVqFatEdgesOf(body)) {
    if (fat.edge != this) continue;
    KyrVqReportFatEdge(fat, body, report);
    return 1;
  }
  return 0;
}

// The model's dump of an edge curve: what the model's cells write when they list their engine
// occurrences. Every link is named by its place in its class (KyrSubdIndexInClass).

#include "KyrCurve.h"
#include "KyrFace.h"
#include "KyrOrxOutput.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeModelDump.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqCell.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"

void KyrSubdEdgeCurve::Dump(KyrOrxOutput& out) {
  out << "EC:" << KyrOrxEndl;
  if (KyrVqEdge* model = GetVqEdge()) {
    out << " in class " << static_cast<unsigned>(model->GetTag()) << " with orientation ";
    KyrVqDumpSubdBoolean(out, static_cast<KyrSubdBoolean>(GetOriVsClass()));
    out << ", ";
  } else {
    out << " without class, ";
  }
  // A domain that is neither a loop nor a wire writes nothing, and the support follows on the
  // same line.
  if (KyrVqEdgeDomain* domain = RetrieveEdgeDomain()) {
    const bool loop = domain->IsLoop() == KyrSubdBooleanTrue;
    if (loop || domain->IsWire() == KyrSubdBooleanTrue) {
      out << (loop ? " in Loop " : " in Wire ") << static_cast<unsigned>(domain->GetTag())
          << " with orientation ";
      KyrVqDumpSubdBoolean(out, GetOriVsEdgeDomain());
      out << KyrOrxEndl;
    }
  } else {
    out << " not federated" << KyrOrxEndl;
  }
  out << " geometric support ";
  // A dump names a missing support rather than failing on it.
  KyrVqDumpOrxName(out, GetSupportCurve() ? RetrieveCurve() : nullptr);
  out << KyrOrxEndl;
  out << (GetMultiConfused() == KyrSubdBooleanTrue ? " MultiConfused" : " Not MultiConfused")
      << (IsModifiable() == KyrSubdBooleanTrue ? ", Modifiable" : ", Not Modifiable")
      << KyrOrxEndl;
  KyrSubdDumpEndsAndConfusedEdge(out, *this);
  if (KyrSubdAdjacentLink* head = GetAdjacentLinks()) {
    out << " adjacent links: EC ";
    KyrSubdIndexInClass(out, head->first);
    out << " and EC ";
    KyrSubdIndexInClass(out, head->second);
    out << ", shell " << (head->shell ? static_cast<unsigned>(head->shell->GetTag()) : 0u);
  } else {
    out << " no adjacent links";
  }
  out << KyrOrxEndl;
  if (KyrSubdTwinEdgeData* twin = GetTwinData()) {
    out << " twin data: IE inter ";
    KyrSubdIndexInClass(out, twin->GetInter());
    out << ", EC left ";
    KyrSubdIndexInClass(out, twin->GetLeft());
    out << ", EC right ";
    KyrSubdIndexInClass(out, twin->GetRight());
    out << ", EC twin ";
    KyrSubdIndexInClass(out, twin->GetTwin());
    out << ", position " << static_cast<int>(twin->GetPositionVs3DDisconnector());
  } else {
    out << " no twin data";
  }
  out << KyrOrxEndl;
  if (out.IsBrief()) return;
  KyrSubdBoundingFace* face = RetrieveFace();
  KyrVqCell* faceClass = face ? face->GetClass() : nullptr;
  KyrVqEdge* model = GetVqEdge();
  if (!faceClass || !model) return;
  auto* faceItf = dynamic_cast<KyrFace*>(faceClass->GetInterface());
  out << "Bounded Face :" << static_cast<unsigned>(faceClass->GetTag())
      << " Side :" << model->GetSideOnFace(faceItf) << KyrOrxEndl;
}

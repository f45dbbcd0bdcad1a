#include "KyrSubdEdgeModelDump.h"

#include "KyrCurve.h"
#include "KyrOrxOutput.h"
#include "KyrSubdEdge.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"

void KyrSubdDumpEdgeClassAndSupport(KyrOrxOutput& out, KyrSubdEdge& edge) {
  if (KyrVqEdge* model = edge.GetVqEdge()) {
    out << " in class " << static_cast<unsigned>(model->GetTag()) << " with orientation ";
    KyrVqDumpSubdBoolean(out, static_cast<KyrSubdBoolean>(edge.GetOriVsClass()));
    out << ", ";
  } else {
    out << " without class, ";
  }
  out << " geometric support ";
  // A dump names a missing support rather than failing on it.
  KyrVqDumpOrxName(out, edge.GetSupportCurve() ? edge.RetrieveCurve() : nullptr);
  out << KyrOrxEndl;
  out << (edge.GetMultiConfused() == KyrSubdBooleanTrue ? " MultiConfused" : " Not MultiConfused")
      << (edge.IsModifiable() == KyrSubdBooleanTrue ? ", Modifiable" : ", Not Modifiable")
      << KyrOrxEndl;
}

// The dump of an intersection edge that the model's cells write when they list their engine
// occurrences: one line per group of fields, naming the occurrences it links to by their place
// in their class.

#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeModelDump.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrVqCell.h"
#include "KyrVqDumpSubd.h"

namespace {

// Text for a flag with more than two values: whatever is not KyrSubdBooleanTrue, an unset flag
// included, reads as not lying on.
const char* LyingOnText(KyrSubdBoolean lyingOn) {
  return lyingOn == KyrSubdBooleanTrue ? " Lying-On" : " Not Lying-On";
}

}  // namespace

void KyrSubdIntersectionEdge::Dump(KyrOrxOutput& out) {
  out << "IE:" << KyrOrxEndl;
  KyrSubdDumpEdgeClassAndSupport(out, *this);
  KyrSubdDumpEndsAndConfusedEdge(out, *this);
  out << " IE inter: ";
  KyrSubdIndexInClass(out, _Inter);
  out << " EC left: ";
  KyrSubdIndexInClass(out, _Left);
  out << " EC right: ";
  KyrSubdIndexInClass(out, _Right);
  out << KyrOrxEndl;
  // The label order is the corner numbering: 0 is LL, 1 LR, 2 RL and 3 RR. Reordering the labels
  // alone would print a limit under the wrong corner.
  static const char* const kCorners[4] = {" ConfusionLimit: LL= ", " LR= ", " RL= ", " RR= "};
  for (int corner = 0; corner < 4; ++corner) {
    out << kCorners[corner];
    KyrSubdIndexInClass(out, GetConfusionLimit(corner));
  }
  out << KyrOrxEndl;
  out << " flattened CE ";
  KyrSubdIndexInClass(out, _FlattenedCE);
  out << (_IsDegeneratedCF == KyrSubdBooleanTrue ? ", is degenerated CF" : ", is not degenerated CF")
      << KyrOrxEndl;
  out << " cutting ";
  KyrSubdTypeAndIndexInClass(out, _Container);
  out << " of dimension " << _ContainerDimension << LyingOnText(IsLyingOn()) << KyrOrxEndl;
  out << " crossing=" << _IntersectionCrossing << " sign=" << _IntersectionSign << " topostatus=";
  KyrVqDumpSubdStatus(out, _TopoStatus);
  out << KyrOrxEndl;
  out << " initial order=";
  KyrVqDumpSubdOrder(out, _InitialOrder);
  // The positions are listed in the order of kSigns below, so BeforVsAfter, at index 1, is written
  // after " BA=". The two arrays must change together.
  const int32_t signs[4] = {BeforVsBefor, BeforVsAfter, AfterVsBefor, AfterVsAfter};
  static const char* const kSigns[4] = {" BB=", " BA=", " AB=", " AA="};
  for (int i = 0; i < 4; ++i) {
    out << kSigns[i];
    KyrVqDumpSubdSign(out, signs[i]);
  }
  out << KyrOrxEndl;
  // Without projection sources the dump ends here, its last line already closed. With them, the
  // records follow one another on a single line that is ended after the loop.
  if (!_ProjectionSources) return;
  for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
    const KyrSubdProjectionData* record = (*_ProjectionSources)[i];
    // A null record raises 0x2000d, by which time the lines above have already gone to the output.
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* source = record->GetConfusedEdge();
    out << "ProjData; Source=";
    KyrSubdIndexInClass(out, source);
    // The source may be null: its index is still asked for, but its container is read only when
    // there is a source.
    if (source) {
      out << "; Source Container=";
      KyrSubdIndexInClass(out, source->GetContainer());
    }
  }
  out << KyrOrxEndl;
}

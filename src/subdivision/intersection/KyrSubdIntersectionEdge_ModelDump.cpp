// The dump of an intersection edge that the model's cells write when they list their engine
// occurrences: one line per group of fields, naming the occurrences it links to by their place
// in their class.

#include "KyrCurve.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrVqCell.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"

namespace {

// The place of `o` in its class's list of occurrences: "none", "without class", "( tag )" in
// brief mode, else "(#position/tag)" with the position counted from 1 (0 when not listed).
void WriteIndexInClass(KyrOrxOutput& out, KyrSubdOccurence* o) {
  if (!o) {
    out << "none";
    return;
  }
  KyrVqCell* cell = o->GetClass();
  if (!cell) {
    out << "without class";
    return;
  }
  const unsigned tag = static_cast<unsigned>(cell->GetTag());
  if (out.IsBrief()) {
    out << "( " << tag << " )";
    return;
  }
  KyrSubdArrayOccurenceP listed;
  cell->GetOccurences(listed);
  out << "(#" << listed.Find(o) + 1 << "/" << tag << ")";
}

// The kind of `o` and its place in its class. A kind none of the tests knows (a face of an
// operand, whose intersection edges every dump meets) is written by its description.
void WriteTypeAndIndexInClass(KyrOrxOutput& out, KyrSubdOccurence* o) {
  if (!o) {
    out << "none";
    return;
  }
  if (o->IsCLV() == KyrSubdBooleanTrue) {
    out << "CLV (IV Limit ";
    WriteIndexInClass(out, static_cast<KyrSubdConfusionLimitVertex*>(o)->GetLimit());
    out << ")";
  } else if (o->IsBV() == KyrSubdBooleanTrue) {
    out << "BV ";
    WriteIndexInClass(out, o);
  } else if (o->IsIV() == KyrSubdBooleanTrue) {
    out << "IV ";
    WriteIndexInClass(out, o);
  } else if (o->IsEC() == KyrSubdBooleanTrue) {
    out << "EC ";
    WriteIndexInClass(out, o);
  } else if (o->IsIE() == KyrSubdBooleanTrue) {
    out << "IE ";
    WriteIndexInClass(out, o);
  } else if (o->IsCE() == KyrSubdBooleanTrue) {
    out << "CE ";
    WriteIndexInClass(out, o);
  } else if (o->IsCLE() == KyrSubdBooleanTrue) {
    out << "CLE (IE Limit ";
    WriteIndexInClass(out, static_cast<KyrSubdConfusionLimitEdge*>(o)->GetLimit());
    out << ")";
  } else if (o->IsFS() == KyrSubdBooleanTrue) {
    KyrVqCell* cell = o->GetClass();
    out << "FS " << (cell ? static_cast<unsigned>(cell->GetTag()) : 0u);
  } else if (o->IsCF() == KyrSubdBooleanTrue) {
    out << "CF";
  } else {
    KyrVqDumpSubdOccurence(out, o);
  }
}

const char* LyingOnText(KyrSubdBoolean lyingOn) {
  return lyingOn == KyrSubdBooleanTrue ? " Lying-On" : " Not Lying-On";
}

}  // namespace

void KyrSubdIntersectionEdge::Dump(KyrOrxOutput& out) {
  out << "IE:" << KyrOrxEndl;
  if (KyrVqEdge* model = GetVqEdge()) {
    out << " in class " << static_cast<unsigned>(model->GetTag()) << " with orientation ";
    KyrVqDumpSubdBoolean(out, static_cast<KyrSubdBoolean>(GetOriVsClass()));
    out << ", ";
  } else {
    out << " without class, ";
  }
  out << " geometric support ";
  // A dump names a missing support rather than failing on it.
  KyrVqDumpOrxName(out, GetSupportCurve() ? RetrieveCurve() : nullptr);
  out << KyrOrxEndl;
  out << (GetMultiConfused() == KyrSubdBooleanTrue ? " MultiConfused" : " Not MultiConfused")
      << (IsModifiable() == KyrSubdBooleanTrue ? ", Modifiable" : ", Not Modifiable")
      << KyrOrxEndl;
  out << " start vertex ";
  WriteIndexInClass(out, GetStart());
  out << ", end vertex ";
  WriteIndexInClass(out, GetEnd());
  out << KyrOrxEndl;
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    out << " confused edge ";
    WriteIndexInClass(out, confused);
  } else {
    out << " no associated confused edge";
  }
  out << KyrOrxEndl;
  out << " IE inter: ";
  WriteIndexInClass(out, _Inter);
  out << " EC left: ";
  WriteIndexInClass(out, _Left);
  out << " EC right: ";
  WriteIndexInClass(out, _Right);
  out << KyrOrxEndl;
  static const char* const kCorners[4] = {" ConfusionLimit: LL= ", " LR= ", " RL= ", " RR= "};
  for (int corner = 0; corner < 4; ++corner) {
    out << kCorners[corner];
    WriteIndexInClass(out, GetConfusionLimit(corner));
  }
  out << KyrOrxEndl;
  out << " flattened CE ";
  WriteIndexInClass(out, _FlattenedCE);
  out << (_IsDegeneratedCF == KyrSubdBooleanTrue ? ", is degenerated CF" : ", is not degenerated CF")
      << KyrOrxEndl;
  out << " cutting ";
  WriteTypeAndIndexInClass(out, _Container);
  out << " of dimension " << _ContainerDimension << LyingOnText(IsLyingOn()) << KyrOrxEndl;
  out << " crossing=" << _IntersectionCrossing << " sign=" << _IntersectionSign << " topostatus=";
  KyrVqDumpSubdStatus(out, _TopoStatus);
  out << KyrOrxEndl;
  out << " initial order=";
  KyrVqDumpSubdOrder(out, _InitialOrder);
  const int32_t signs[4] = {BeforVsBefor, BeforVsAfter, AfterVsBefor, AfterVsAfter};
  static const char* const kSigns[4] = {" BB=", " BA=", " AB=", " AA="};
  for (int i = 0; i < 4; ++i) {
    out << kSigns[i];
    KyrVqDumpSubdSign(out, signs[i]);
  }
  out << KyrOrxEndl;
  if (!_ProjectionSources) return;
  for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
    const KyrSubdProjectionData* record = (*_ProjectionSources)[i];
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* source = record->GetConfusedEdge();
    out << "ProjData; Source=";
    WriteIndexInClass(out, source);
    if (source) {
      out << "; Source Container=";
      WriteIndexInClass(out, source->GetContainer());
    }
  }
  out << KyrOrxEndl;
}

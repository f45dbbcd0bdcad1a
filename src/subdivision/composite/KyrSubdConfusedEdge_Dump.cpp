// The texts a confused edge writes about itself: the model's dump of the edge (what its cells
// write when they list their engine occurrences), its one-line print between the intersection
// vertices of its limits, and the trace of a projected edge.

#include <string>

#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeModelDump.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqCell.h"

namespace {

// The tag of the class of `occurrence`, 0 without occurrence or class.
unsigned TagOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? static_cast<unsigned>(cell->GetTag()) : 0u;
}

// The intersection vertex the limit vertex `end` is bound to, null when there is none.
KyrSubdIntersectionVertex* BoundVertex(KyrSubdBoundingVertex* end) {
  KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
  return limit ? limit->GetLimit() : nullptr;
}

// The short print of an intersection vertex, "(NULL)" for none.
void PrintVertex(KyrOrxOutput& out, KyrSubdIntersectionVertex* vertex) {
  if (vertex)
    vertex->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
}

// The trace writes its numbers with 12 significant digits.
void WriteNumber(KyrOrxOutput& out, double value) { out.Printf("%.12g", value); }

// The tag and the point of one end of the projection edge.
void WriteExtremity(KyrOrxOutput& out, KyrSubdBoundingVertex* end, bool start) {
  out << (start ? "      Start Extremity has tag [" : "       End Extremity has tag [")
      << TagOf(end) << "]." << KyrOrxEndl;
  KyrPoint* point = end ? end->GetSupportPoint() : nullptr;
  if (!point) {
    out << (start ? "       Start extremity has no KyrPoint. "
                  : "       End extremity has no KyrPoint. ")
        << KyrOrxEndl;
    return;
  }
  const KyrMathPoint p = point->GetMathPoint();
  out << (start ? "       Coordinates of start vertex: (" : "        Coordinates of End vertex: (");
  WriteNumber(out, p.GetX());
  out << ", ";
  WriteNumber(out, p.GetY());
  out << ", ";
  WriteNumber(out, p.GetZ());
  out << ")." << KyrOrxEndl;
}

}  // namespace

void KyrSubdConfusedEdge::Dump(KyrOrxOutput& out) {
  out << "CE:" << KyrOrxEndl;
  KyrSubdDumpEdgeClassAndSupport(out, *this);
  out << " start vertex ";
  KyrSubdTypeAndIndexInClass(out, GetStart());
  out << ", end vertex ";
  KyrSubdTypeAndIndexInClass(out, GetEnd());
  out << KyrOrxEndl;
  if (KyrSubdEdge* partner = GetConfusedEdge()) {
    out << " confused edge ";
    KyrSubdTypeAndIndexInClass(out, partner);
  } else {
    out << " no associated confused edge";
  }
  out << KyrOrxEndl;
  out << " cutting ";
  KyrSubdTypeAndIndexInClass(out, _Container);
  out << (IsLyingOn() == KyrSubdBooleanTrue ? " Lying-On" : " Not Lying-On") << KyrOrxEndl;
}

// The print of each intersection vertex is its short dump; the end one starts a new line
// indented under the start one.
void KyrSubdConfusedEdge::SubdPrint() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "Conf[" << TagOf(this) << "] { ";
  PrintVertex(out, BoundVertex(GetStart()));
  out << " - " << KyrOrxEndl << std::string(66, ' ');
  PrintVertex(out, BoundVertex(GetEnd()));
  out << "}";
}

void KyrSubdConfusedEdge::DumpProjection() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrSubdIntersectionVertex* start = BoundVertex(GetStart());
  KyrSubdIntersectionVertex* end = BoundVertex(GetEnd());
  out << "   La CE [" << TagOf(this) << "] with distanceMax : ";
  WriteNumber(out, _Distance);
  out << KyrOrxEndl;
  out << "     has Start " << TagOf(start) << " of Container "
      << TagOf(start ? start->GetContainer() : nullptr) << " and End " << TagOf(end)
      << " of Container " << TagOf(end ? end->GetContainer() : nullptr) << KyrOrxEndl;
  out << "     Start Homologue has tag " << TagOf(start ? start->GetProjectionResult() : nullptr)
      << " and End Homologue has tag " << TagOf(end ? end->GetProjectionResult() : nullptr)
      << KyrOrxEndl;
  if (KyrSubdIntersectionEdge* edge = GetProjectionResultEdge()) {
    out << "    Et pour projection IE " << static_cast<const void*>(edge) << " with tag ["
        << TagOf(edge) << "]." << KyrOrxEndl;
    KyrSubdOccurence* container = edge->GetContainer();
    if (!container)
      out << "       The container of the IE is non-existant.";
    else if (container->IsFS() == KyrSubdBooleanTrue)
      out << "       The container of the IE is a KyrSubdFaceSurface with tag : "
          << TagOf(container);
    else
      out << "       The container of the IE is not a KyrSubdFaceSurface with Tag : "
          << TagOf(container);
    out << KyrOrxEndl;
    WriteExtremity(out, edge->GetStart(), true);
    WriteExtremity(out, edge->GetEnd(), false);
  } else if (KyrSubdIntersectionVertex* vertex = GetProjectionResultVertex()) {
    out << "      Et pour projectionIV " << TagOf(vertex) << KyrOrxEndl;
  }
}

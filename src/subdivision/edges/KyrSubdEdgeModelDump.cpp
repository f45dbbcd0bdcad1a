/*
 * Writes the text that the dumps of several kinds of engine edge have in common. The three
 * functions do not depend on one another and each ends its text with a new line, so a caller can
 * chain them in the order its dump needs.
 */
#include "KyrSubdEdgeModelDump.h"

#include "KyrCurve.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIndexInClass.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

void KyrSubdDumpEdgeClassAndSupport(KyrOrxOutput& out, KyrSubdEdge& edge) {
  if (KyrVqEdge* model = edge.GetVqEdge()) {
    out << " in class " << static_cast<unsigned>(model->GetTag()) << " with orientation ";
    KyrVqDumpSubdBoolean(out, static_cast<KyrSubdBoolean>(edge.GetOriVsClass()));
    out << ", ";
  } else {
    out << " without class, ";
  }
  // Both branches above end in a comma and a space and this text opens with a space, so the dump
  // shows two spaces here; whoever compares dumps as text depends on them.
  out << " geometric support ";
  // A dump names a missing support rather than failing on it.
  KyrVqDumpOrxName(out, edge.GetSupportCurve() ? edge.RetrieveCurve() : nullptr);
  out << KyrOrxEndl;
  // A state is written as set only when its getter answers exactly KyrSubdBooleanTrue; another
  // value gives the negated form.
  out << (edge.GetMultiConfused() == KyrSubdBooleanTrue ? " MultiConfused" : " Not MultiConfused")
      << (edge.IsModifiable() == KyrSubdBooleanTrue ? ", Modifiable" : ", Not Modifiable")
      << KyrOrxEndl;
}

void KyrSubdDumpLimitEdgeHeader(KyrOrxOutput& out, KyrSubdBoundingEdge& edge) {
  KyrVqDumpSubdOccurence(out, &edge);
  out << " OriVsClass=";
  KyrVqDumpSubdBoolean(out, static_cast<KyrSubdBoolean>(edge.GetOriVsClass()));
  out << " OriVsEdgeDomain=";
  KyrVqDumpSubdBoolean(out, edge.GetOriVsEdgeDomain());
  // Without a support the whole phrase is left out, whereas KyrSubdDumpEdgeClassAndSupport keeps
  // its label in that case.
  if (KyrCurve* curve = edge.GetSupportCurve()) {
    out << " with Support = ";
    KyrVqDumpOrxName(out, curve);
  }
  out << "." << KyrOrxEndl;
  out << "  with boundingVertex [ ";
  if (edge.GetStart())
    KyrVqDumpSubdOccurence(out, edge.GetStart());
  else
    out << " NULL";
  out << " ; ";
  if (edge.GetEnd())
    KyrVqDumpSubdOccurence(out, edge.GetEnd());
  else
    out << " NULL";
  out << " ]." << KyrOrxEndl;
  // The edge domain is written without a closing bracket: the line ends at its full stop.
  out << "  of EdgeDomain [ ";
  if (KyrVqEdgeDomain* domain = edge.RetrieveEdgeDomain())
    KyrVqDumpVqName(out, domain);
  else
    out << " NULL";
  out << "." << KyrOrxEndl;
}

void KyrSubdDumpEndsAndConfusedEdge(KyrOrxOutput& out, KyrSubdEdge& edge) {
  out << " start vertex ";
  KyrSubdIndexInClass(out, edge.GetStart());
  out << ", end vertex ";
  KyrSubdIndexInClass(out, edge.GetEnd());
  out << KyrOrxEndl;
  if (KyrSubdEdge* confused = edge.GetConfusedEdge()) {
    out << " confused edge ";
    KyrSubdIndexInClass(out, confused);
  } else {
    out << " no associated confused edge";
  }
  out << KyrOrxEndl;
}

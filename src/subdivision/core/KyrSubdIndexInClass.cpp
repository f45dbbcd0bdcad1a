/*
 * Writes short text names for occurrences into a dump stream. The kind writer picks a prefix and
 * hands the place to the index writer, falling back on the general description for other kinds.
 * The two remaining helpers wrap that same description with brackets or a support point.
 */
#include "KyrSubdIndexInClass.h"

#include "KyrOrxOutput.h"
#include "KyrPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDumpSubd.h"

void KyrSubdIndexInClass(KyrOrxOutput& out, KyrSubdOccurence* o) {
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
  // The list is fetched only past the brief test, since brief output needs the tag alone. Find
  // counts from 0: an occurrence found at index 2 in a class tagged 12 gives "(#3/12)".
  KyrSubdArrayOccurenceP listed;
  cell->GetOccurences(listed);
  out << "(#" << listed.Find(o) + 1 << "/" << tag << ")";
}

void KyrSubdTypeAndIndexInClass(KyrOrxOutput& out, KyrSubdOccurence* o) {
  if (!o) {
    out << "none";
    return;
  }
  if (o->IsCLV() == KyrSubdBooleanTrue) {
    // The place written is that of the limit, not of the occurrence itself; a null limit comes out
    // as "none".
    out << "CLV (IV Limit ";
    KyrSubdIndexInClass(out, static_cast<KyrSubdConfusionLimitVertex*>(o)->GetLimit());
    out << ")";
  } else if (o->IsBV() == KyrSubdBooleanTrue) {
    out << "BV ";
    KyrSubdIndexInClass(out, o);
  } else if (o->IsIV() == KyrSubdBooleanTrue) {
    out << "IV ";
    KyrSubdIndexInClass(out, o);
  } else if (o->IsEC() == KyrSubdBooleanTrue) {
    out << "EC ";
    KyrSubdIndexInClass(out, o);
  } else if (o->IsIE() == KyrSubdBooleanTrue) {
    out << "IE ";
    KyrSubdIndexInClass(out, o);
  } else if (o->IsCE() == KyrSubdBooleanTrue) {
    out << "CE ";
    KyrSubdIndexInClass(out, o);
  } else if (o->IsCLE() == KyrSubdBooleanTrue) {
    out << "CLE (IE Limit ";
    KyrSubdIndexInClass(out, static_cast<KyrSubdConfusionLimitEdge*>(o)->GetLimit());
    out << ")";
  } else if (o->IsFS() == KyrSubdBooleanTrue) {
    KyrVqCell* cell = o->GetClass();
    // Without a class the tag is written as 0, so this branch never prints "without class".
    out << "FS " << (cell ? static_cast<unsigned>(cell->GetTag()) : 0u);
  } else if (o->IsCF() == KyrSubdBooleanTrue) {
    out << "CF";
  } else {
    KyrVqDumpSubdOccurence(out, o);
  }
}

void KyrSubdDumpBracketed(KyrOrxOutput& out, const char* present, KyrSubdOccurence* occurrence,
                          const char* absent) {
  if (!occurrence) {
    out << absent;
    return;
  }
  // The closing bracket is added here, so the opening one has to come with the text in present.
  out << present;
  KyrVqDumpSubdOccurence(out, occurrence);
  out << " ]";
}

void KyrSubdDumpVertexAndSupport(KyrOrxOutput& out, KyrSubdVertex& vertex) {
  KyrVqDumpSubdOccurence(out, &vertex);
  if (KyrPoint* point = vertex.GetSupportPoint()) {
    out << " with Support = ";
    KyrVqDumpOrxName(out, point);
    out << KyrOrxEndl;
  } else {
    out << "." << KyrOrxEndl;
  }
}

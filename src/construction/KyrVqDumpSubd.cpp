// The texts with which the dumps of the model's cells show engine values.

#include "KyrVqDumpSubd.h"

#include "KyrOrxOutput.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqName.h"

namespace {
// One row of a value-to-text table. The value is stored explicitly because the engine's numbers
// can start at -1 or leave gaps, so a row's index can't stand for its value.
struct Text {
  int value;
  const char* text;
};

// Scans the rows in order and writes the text of the first match. N is deduced from the array, so
// a row can be added without updating a count. With the order table, 3 writes "AfterBefore", while
// 2 matches no row and writes the fallback "*SubdOrder*".
template <int N>
KyrOrxOutput& WriteFromTable(KyrOrxOutput& out, const Text (&table)[N], int value,
                             const char* fallback) {
  for (const Text& row : table)
    if (row.value == value) return out << row.text;
  return out << fallback;
}

// Shared by the crossing writer and the sign writer, so a changed text shows in both dumps; only
// their fallback texts differ.
constexpr Text kCrossingTexts[] = {{1, ".T."}, {2, ".F+."}, {3, ".F-."},
                                   {4, ".F."}, {5, ".?."},  {6, ".0."}};

// Returns the text instead of writing it, as the caller continues the same line. The pointers are
// to string literals and stay valid after the call. Type 699 has its own row and so reads
// differently from a type that is not in the table.
const char* OccurrenceCode(int orxSubdType) {
  static constexpr Text kCodes[] = {{666, "IV"}, {667, "CLV"}, {668, "BV"},  {676, "IE"},
                                    {677, "CE"}, {678, "CLE"}, {679, "EC"},  {680, "VE"},
                                    {686, "CF"}, {687, "FS"},  {696, "VOL"}, {699, "UnknkownSubd"}};
  for (const Text& row : kCodes)
    if (row.value == orxSubdType) return row.text;
  return "**ErrorSubd**";
}
}  // namespace

// The enumeration is cast to int because the table rows are keyed by plain integers.
KyrOrxOutput& KyrVqDumpSubdBoolean(KyrOrxOutput& out, KyrSubdBoolean value) {
  static constexpr Text kTexts[] = {
      {-1, "False"}, {0, "UnknownBoolean"}, {1, "True"}, {2, "UnsetBoolean"}};
  return WriteFromTable(out, kTexts, static_cast<int>(value), "*SubdBoolean*");
}

KyrOrxOutput& KyrVqDumpSubdLimit(KyrOrxOutput& out, int value) {
  static constexpr Text kTexts[] = {{0, "LeftLeft"},   {1, "LeftRight"},  {2, "RightLeft"},
                                    {3, "RightRight"}, {4, "UnsetLimit"}, {5, "NoneLimit"}};
  return WriteFromTable(out, kTexts, value, "*subdLimit*");
}

KyrOrxOutput& KyrVqDumpSubdLocationOnSupport(KyrOrxOutput& out, int value) {
  static constexpr Text kTexts[] = {
      {1, "-S"},       {2, "-E"},       {3, "UMin"},
      {4, "UMax"},     {5, "VMin"},     {6, "VMax"},
      {7, "Interior"}, {8, "Exterior"}, {9, "UnsetLocationOnSupport"}};
  return WriteFromTable(out, kTexts, value, "*SubdLocationOnSupport*");
}

KyrOrxOutput& KyrVqDumpSubdOrder(KyrOrxOutput& out, int value) {
  static constexpr Text kTexts[] = {
      {-1, "After"}, {1, "Before"}, {3, "AfterBefore"}, {5, "UnsetOrder"}};
  return WriteFromTable(out, kTexts, value, "*SubdOrder*");
}

KyrOrxOutput& KyrVqDumpSubdSign(KyrOrxOutput& out, int value) {
  static constexpr Text kTexts[] = {{0, "Positive"},      {1, "Negative"},
                                    {2, "SameDirection"}, {3, "OppositeDirection"},
                                    {4, "UnknownSign"},   {5, "UnsetSign"}};
  return WriteFromTable(out, kTexts, value, "*SubdSign*");
}

KyrOrxOutput& KyrVqDumpSubdStatus(KyrOrxOutput& out, int value) {
  static constexpr Text kTexts[] = {{-1, "NonRedressed"}, {1, "Redressed"}, {2, "Unset"}};
  return WriteFromTable(out, kTexts, value, "*subdStatus*");
}

KyrOrxOutput& KyrVqDumpIntersectionPCrvPCrvCrossing(KyrOrxOutput& out, int value) {
  return WriteFromTable(out, kCrossingTexts, value, "*IntersectionPCrvPCrvCrossing*");
}

KyrOrxOutput& KyrVqDumpIntersectionPCrvPCrvSign(KyrOrxOutput& out, int value) {
  return WriteFromTable(out, kCrossingTexts, value, "*IntersectionPCrvPCrvSign*");
}

// Returns the stream itself so that the call can be chained or used as a return value, like the
// table writers.
KyrOrxOutput& KyrVqDumpVqName(KyrOrxOutput& out, const KyrOrxObject* object) {
  KyrVqName(out, object, KyrVqNameShort);
  return out;
}

KyrOrxOutput& KyrVqDumpOrxName(KyrOrxOutput& out, const KyrOrxObject* object) {
  KyrVqName(out, object, KyrVqNameShort);
  return out;
}

// Builds the line from left to right and stops at the first link that is absent, keeping what is
// already written. For example, type 687 with a cell named KyrVqFace_12 and a dimension other than
// 0 or 1 gives "FS of KyrVqFace_12" and nothing more.
KyrOrxOutput& KyrVqDumpSubdOccurence(KyrOrxOutput& out, KyrSubdOccurence* occurrence) {
  if (!occurrence) return out << "NULL Occurence";
  out << OccurrenceCode(occurrence->GetOrxSubdType());
  KyrVqCell* cell = occurrence->GetClass();
  if (!cell) return out << " without Class";
  out << " of ";
  KyrVqDumpVqName(out, cell);
  const int dimension = occurrence->GetDimension();
  if (dimension == 1) {
    // An edge occurrence that is not a bounding edge fails this cast, and its line ends after the
    // cell name without any error text.
    KyrSubdBoundingEdge* edge = occurrence->CastToBoundingEdge();
    if (!edge) return out;
    KyrVqEdgeDomain* domain = edge->ReturnEdgeDomain();
    if (!domain) return out << " NULL Bounding EdgeDomain";
    out << " boundingDomain ";
    KyrVqDumpVqName(out, domain);
    return out << " on edge # " << domain->GetPosition(edge);
  }
  if (dimension == 0) {
    // Goes from the vertex to its edge and then to the bounding edge, passing null along at each
    // step, so one test below covers a failed cast, a vertex without edge and an edge of another
    // kind.
    KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex();
    KyrSubdEdge* support = vertex ? vertex->GetEdge() : nullptr;
    KyrSubdBoundingEdge* edge = support ? support->CastToBoundingEdge() : nullptr;
    if (!edge) return out;
    KyrVqEdgeDomain* domain = edge->ReturnEdgeDomain();
    if (!domain) return out << " NULL Bounding EdgeDomain";
    out << " boundingDomain ";
    KyrVqDumpVqName(out, domain);
    out << " {";
    // The start is tested first, so a vertex that is both start and end of the edge reads "as
    // Start". A vertex that is neither gets no role text. A start vertex on the edge at position 2
    // ends the line with " { as Start of edge # 2 }".
    if (edge->GetStart() == vertex)
      out << " as Start";
    else if (edge->GetEnd() == vertex)
      out << " as End";
    return out << " of edge # " << domain->GetPosition(edge) << " }";
  }
  return out;
}

#pragma once

class KyrOrxOutput;
class KyrSubdOccurence;
class KyrSubdVertex;

// How the dumps of the model's engine occurrences name the occurrences they link to: by their
// place in their class's list of occurrences, and by their kind with that place.

/// Writes the place of `occurrence` (may be null) in its class's list of occurrences: "none"
/// without occurrence, "without class" without class, "( tag )" in brief mode, else
/// "(#position/tag)" with the position counted from 1 (0 when the class does not list it).
void KyrSubdIndexInClass(KyrOrxOutput& out, KyrSubdOccurence* occurrence);

/// Writes the kind of `occurrence` (may be null: "none") and its place in its class, the first
/// kind test that answers TRUE deciding: "CLV (IV Limit " and the limit's place ")", "BV ",
/// "IV ", "EC ", "IE ", "CE " with the place, "CLE (IE Limit " and the limit's place ")",
/// "FS " and the class's tag, "CF". A kind none of the tests knows (a face of an operand, which
/// holds the intersection edges every dump meets) is written by its description
/// (KyrVqDumpSubdOccurence).
void KyrSubdTypeAndIndexInClass(KyrOrxOutput& out, KyrSubdOccurence* occurrence);

/// Writes `present`, the description of `occurrence` (KyrVqDumpSubdOccurence) and " ]" when
/// there is one; `absent` alone otherwise.
void KyrSubdDumpBracketed(KyrOrxOutput& out, const char* present, KyrSubdOccurence* occurrence,
                          const char* absent);

/// Writes the first line of a bounding vertex's or a vertex in face's dump: its description,
/// then " with Support = " with its support point's name and a new line, or "." and a new line
/// without a point.
void KyrSubdDumpVertexAndSupport(KyrOrxOutput& out, KyrSubdVertex& vertex);

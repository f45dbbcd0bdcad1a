// The description texts of the explicit-check reports: a one-line description and a detailed
// description per anomaly kind, fixed English texts.

#include "KyrExplicitReport.h"

namespace {

// Turns the anomaly number of a report into fixed English text, either a single line or a longer
// definition with its reporting condition. Two constant tables pair numbers with literals; the two
// report methods pass GetType() to the shared Find, which gives back the matching literal or null.
// Each method then wraps that literal, or its own fallback, in a new KyrUnicodeString. Nothing is
// cached, so the text follows the kind the report has when it is asked. SetType must therefore
// come first: until then the kind is 0, which has no row in either table.
struct Text {
  // The anomaly number that Find matches. The numbers have gaps and the two tables differ in their
  // rows, so a number is not an index: 8 stands at index 5 in the one-line table and at index 6 in
  // the detailed one, which also has a row for 7. Each number should occur once per table, because
  // only its first row can be found. The ascending order helps a reader; the search does not
  // depend on it.
  int kind;
  // Points to a string literal, which lives as long as the program, so it is neither copied nor
  // freed here. It must not be null, since Find returns null for a number without a row. The
  // compiler joins adjacent literals with nothing between them, so each piece of a long text has
  // to bring its own space at the join, as "greater than 100 " does before "times". The detailed
  // texts of 120, 121 and 122 hold no newline, so code that splits a text at the newline must
  // accept a single part.
  const char* text;
};

// The one-line descriptions; every other kind is "Anomaly unknown.".
const Text kShortDescriptions[] = {
    {2, "Vertex with gap."},
    {3, "Edge with gap."},
    {4, "Curve length degenerate."},
    {5, "Volume with inner shell not contained by outer shell."},
    {6, "Edge-edge intersection."},
    {8, "Face with inner loop not contained by outer loop."},
    {9, "Loop-loop intersection."},
    {11, "Face with twisted surface."},
    {12, "Face geometry with high curvature."},
    {22, "Edge curve with G0-discontinuity."},
    {23, "Edge curve with G1-discontinuity."},
    {25, "Edge domain with G0-discontinuity."},
    {28, "Edge curve with degenerate segment."},
    {35, "Shell with G0-discontinuity."},
    {38, "Face geometry with G0-discontinuity."},
    {39, "Face geometry with G1-discontinuity."},
    {45, "Faces overlap."},
    {48, "Face geometry with degenerate patch."},
    {49, "Edge curve with high curvature."},
    {67, "Edge domain with incorrectly oriented edge."},
    {68, "Vertex connection between adjacent edges invalid."},
    {69, "Edge domain without edges."},
    {70, "Vertex without macro point."},
    {71, "Vertex outside body bounding box."},
    {72, "Edge bounding box empty."},
    {73, "Body references incorrect domain type."},
    {74, "Body references domain with invalid location."},
    {75, "Edges overlap."},
    {76, "Edge with invalid edge curve."},
    {77, "Point-on-edge-curve outside edge curve max limits (complex)."},
    {78, "Point-on-edge-curve outside edge curve max  limits (high side)."},
    {79, "Point-on-edge-curve outside edge curve max  limits (low side)."},
    {80, "Adjacent faces with inconsistent orientation."},
    {81, "Shell with non-manifold edge."},
    {82, "Volume with free edge."},
    {83, "Shell without faces."},
    {84, "Face referenced more than once in same shell."},
    {85, "Loop with point-on-edge-curve outside face bounding box (U direction)."},
    {86, "Loop with point-on-edge-curve outside face bounding box (V direction)."},
    {87, "Loop with edges and vertices not referencing the same surface."},
    {88, "Loop with invalid matter side.."},
    {89, "Cells in domain disconnected."},
    {90, "Macro point without points."},
    {91, "Edge without point-on-edge-curve."},
    {92, "Edge without vertex."},
    {93, "Lump without volumes."},
    {94, "Face without loops."},
    {95, "First loop is not outer loop."},
    {96, "Non-first loop is not inner loop."},
    {97, "Loop with empty UV bounding box."},
    {98, "Loop with point-on-edge-curve outside face bounding box (U direction)."},
    {99, "Loop with point-on-edge-curve outside face bounding box (V direction).."},
    {101, "Loop with point-on-edge-curve outside max limits of underlying surface (U direction)."},
    {102, "Loop with point-on-edge-curve outside max limits of underlying surface (V direction)."},
    {103, "Domain with multiple owners inside body."},
    {104, "Point-on-edge-curve outside p-curve max limits (complex)."},
    {105, "Point-on-edge-curve outside p-curve max limits (high side)."},
    {106, "Point-on-edge-curve outside p-curve max limits (low side)."},
    {107, "Bounding edge p-curve not on face geometry."},
    {108, "Image point-on-edge-curve outside reference curve max limits (complex)."},
    {109, "Image point-on-edge-curve outside reference curve max limits (high side)."},
    {110, "Image point-on-edge-curve outside reference curve max limits (low side)."},
    {111, "Edge with start and end point-on-edge-curve reversed."},
    {112, "Edge with incorrect cached value for max gap."},
    {113, "Vertices overlap."},
    {114, "Vertex-in-face domain without vertex."},
    {115, "Vertex-in-face domain location invalid."},
    {116, "Vertex-in-volume domain without vertex."},
    {117, "Volume without shell."},
    {119, "Faces overlap."},
    {120, "Edge domain with inconsistent edge orientation."},
    {121, "Face closed."},
    {122, "Inconsistent Face Orientation on Surface."},
};

// The detailed descriptions: the definitions, an end of line, then the reporting condition;
// every other kind has an empty text.
const Text kDetailedDescriptions[] = {
    {2,
     "Let V be a vertex which bounds N edges, where each edge borders 2 faces. "
     "The macro-point of V references N potentially distinct points, P1, P2, ... , PN, "
     "where each point is evaluated on a distinct p-curve, PC1, PC2, ... , PCN, of an "
     "edge bounded by V.  Let Dij be the distance in 3D-space between a pair of "
     "points [Pi,Pj].\n"
     "This anomaly is reported when the maximum over all Dij is greater than 100 "
     "times the model resolution."
    },
    {3,
     "Let E be an edge which borders N faces, and let PC1, PC2, ... , PCN be the p-curves "
     "of E on these faces.  Let Dij be the maximum distance in 3D-space between the points "
     "evaluated at the same parameter on a pair of p-curves [PCi,PCj].\n"
     "This anomaly is reported when the maximum over all Dij is greater than 100 times the model resolution."
    },
    {4,
     "Let E be an edge which references edge curve, EC, and let L be the length in "
     "3D-space of EC between the points-on-edge-curve bounding E.\n"
     "This anomaly is reported when L is smaller than the model resolution."
    },
    {5,
     "Let V be a volume which references an outer shell, SO, and inner shells, SI1, "
     "SI2, ... , SIN.\n"
     "This anomaly is reported when at least one SIi is not contained in the matter bounded by SO."
    },
    {6,
     "Let ED be an edge domain (a wire or a loop) which references edges E1, E2, ... , EN.\n"
     "This anomaly is reported when a pair of edges [Ei,Ej] intersect elsewhere than at "
     "a vertex that they share in ED."
    },
    {7,
     "Let ED be an edge domain which references edges E1, E2, ... , EN in sequence.\n"
     "This anomaly is reported when two consecutive edges [Ei,Ei+1] do not share the vertex "
     "that ends Ei and starts Ei+1 in the direction of ED."
    },
    {8,
     "Let F be a face which references an outer loop, LO, and inner loops, LI1, LI2, "
     "... , LIN.\n"
     "This anomaly is reported when at least one LIi is not contained in the area bounded by LO."
    },
    {9,
     "Let F be a face which references loops L1, L2, ... , LN.\n"
     "This anomaly is reported when the edges of a pair of loops [Li,Lj] intersect."
    },
    {11,
     "Let F be a face which references a surface, S.  S is considered to be twisted at the "
     "2D parameter UV_tw if its normal vector degenerates or reverses at UV_tw.\n"
     "This anomaly is reported when there is at least one UV_tw within the limits of the UV "
     "bounding box of F."
    },
    {12,
     "Let F be a face which references a surface, S.  S is considered to have "
     "high curvature at the 2D parameter UV_hc if the radius of curvature "
     "is smaller than Tol.\n"
     "This anomaly is reported when there is at least one UV_hc within the "
     "limits of the UV bounding box of F."
    },
    {22,
     "Let E be an edge which references edge curve, EC, made of arcs A1, A2, ... , AN.  "
     "Let Dp be the distance in 3D-space between the end of Ai and the start of Ai+1.\n"
     "This anomaly is reported when at least one Dp is greater than 100 times the model resolution."
    },
    {23,
     "Let E be an edge which references edge curve, EC, made of arcs A1, A2, ... , AN.  "
     "Let Ang be the angle between the tangent at the end of Ai and the tangent at the start "
     "of Ai+1.\n"
     "This anomaly is reported when at least one Ang is greater than the angular tolerance."
    },
    {25,
     "Let ED be an edge domain which references edges E1, E2, ... , EN in sequence.  Let Dp "
     "be the distance in 3D-space between the end of Ei and the start of Ei+1.\n"
     "This anomaly is reported when at least one Dp is greater than 100 times the model resolution."
    },
    {28,
     "Let E be an edge which references edge curve, EC, made of arcs A1, A2, ... , AN, and "
     "let Li be the length in 3D-space of the part of Ai within E.\n"
     "This anomaly is reported when at least one Li is smaller than the model resolution."
    },
    {35,
     "Let S be a shell which references faces F1, F2, ... , FN.  Let Dp be the distance in "
     "3D-space between the points of two adjacent faces [Fi,Fj] along the edge that they share.\n"
     "This anomaly is reported when at least one Dp is greater than 100 times the model resolution."
    },
    {38,
     "Let F be a face which references a surface, S, made of patches.  Let Dp be the distance "
     "in 3D-space between the points of two adjacent patches along their common boundary.\n"
     "This anomaly is reported when at least one Dp is greater than 100 times the model resolution."
    },
    {39,
     "Let F be a face which references a surface, S, made of patches.  Let Ang be the angle "
     "between the normals of two adjacent patches along their common boundary.\n"
     "This anomaly is reported when at least one Ang is greater than the angular tolerance."
    },
    {48,
     "Let F be a face which references a surface, S, made of patches, and let Lp be the length "
     "in 3D-space of a patch of S within the UV bounding box of F.\n"
     "This anomaly is reported when at least one Lp is smaller than the model resolution."
    },
    {49,
     "Let E be an edge which references edge curve, EC.  EC is considered to have high "
     "curvature at the parameter W_hc if its radius of curvature is smaller than Tol.\n"
     "This anomaly is reported when there is at least one W_hc between the "
     "points-on-edge-curve bounding E."
    },
    {67,
     "Let ED be an edge domain which references edges E1, E2, ... , EN with their "
     "orientations in ED.\n"
     "This anomaly is reported when the orientation of an edge Ei does not make it start where "
     "the edge before it in ED ends."
    },
    {68,
     "Let ED be an edge domain which references edges E1, E2, ... , EN in sequence, and let "
     "Vi be the vertex ending Ei in the direction of ED.\n"
     "This anomaly is reported when Vi is not the vertex starting Ei+1 although both edges "
     "reference it."
    },
    {69,
     "Let ED be an edge domain.\n"
     "This anomaly is reported when ED references no edge."
    },
    {70,
     "Let V be a vertex.\n"
     "This anomaly is reported when V references no macro-point."
    },
    {71,
     "Let B be a body with bounding box, BB, and let V be a vertex of B with position P.\n"
     "This anomaly is reported when the distance in 3D-space between P and BB is greater than "
     "100 times the model resolution."
    },
    {72,
     "Let E be an edge which references edge curve, EC, and let BB be the bounding box of E.\n"
     "This anomaly is reported when BB is empty."
    },
    {73,
     "Let B be a body which references domains D1, D2, ... , DN.\n"
     "This anomaly is reported when a domain Di is of a type that a body may not reference."
    },
    {74,
     "Let B be a body which references domains D1, D2, ... , DN, each with its location in B.\n"
     "This anomaly is reported when the location of a domain Di is not valid for its type."
    },
    {75,
     "Let B be a body which references edges E1, E2, ... , EN.  Let Dij be the maximum distance "
     "in 3D-space between the curves of a pair of edges [Ei,Ej].\n"
     "This anomaly is reported when Dij is smaller than 100 times the model resolution along the whole of Ei or Ej."
    },
    {76,
     "Let E be an edge which references edge curve, EC.\n"
     "This anomaly is reported when EC does not define a valid curve for E."
    },
    {77,
     "Let E be an edge which references edge curve, EC, "
     "which itself has parametric max limits, ML.  Let POEC be a point-on-edge-curve "
     "associated with a vertex bounding E, and let Wpoec be the parameter value "
     "corresponding to POEC.\n"
     "This anomaly is reported when Wpoec lies outside ML on the complex side of ML."
    },
    {78,
     "Let E be an edge which references edge curve, EC, "
     "which itself has parametric max limits, ML.  Let POEC "
     "be a point-on-edge-curve associated with the vertex bounding "
     "E on the high side of ML, and let Wpoec be the parameter value "
     "corresponding to POEC.  Let Wmaxlimits be the parameter value "
     "of the high side of ML, and let Pmaxlimits be the position in "
     "3D-space evaluated on EC corresponding to Wmaxlimits.  Let Dp "
     "be the distance in 3D-space between Pmaxlimits and POEC, and "
     "let Dw be the distance in parameter space between Wmaxlimits and Wpoec.\n"
     "This anomaly is reported when Dw and Dp are greater than 100 times the model resolution."
    },
    {79,
     "Let E be an edge which references edge curve, EC, which itself has parametric max "
     "limits, ML.  Let POEC be the point-on-edge-curve associated with the vertex bounding E "
     "on the low side of ML, and let Dp and Dw be its distances in 3D-space and in parameter "
     "space to the low side of ML.\n"
     "This anomaly is reported when Dw and Dp are greater than 100 times the model resolution."
    },
    {80,
     "Let S be a shell which references faces F1, F2, ... , FN with their orientations, and "
     "let E be an edge shared by two faces [Fi,Fj] of S.\n"
     "This anomaly is reported when Fi and Fj use E in the same direction."
    },
    {81,
     "Let S be a shell and let E be an edge of the faces of S.\n"
     "This anomaly is reported when E borders more than two faces of S."
    },
    {82,
     "Let V be a volume whose shells reference faces, and let E be an edge of these faces.\n"
     "This anomaly is reported when E borders only one face of V."
    },
    {83,
     "Let S be a shell.\n"
     "This anomaly is reported when S references no face."
    },
    {84,
     "Let S be a shell which references faces F1, F2, ... , FN.\n"
     "This anomaly is reported when a face Fi is referenced more than once in S."
    },
    {85,
     "Let F be a face with bounding box, BB, in the parameter space of its surface, and let L "
     "be a loop of F whose points-on-edge-curve have parameters U.\n"
     "This anomaly is reported when a U lies outside BB by more than 100 times the model resolution."
    },
    {86,
     "Let F be a face with bounding box, BB, in the parameter space of its surface, and let L "
     "be a loop of F whose points-on-edge-curve have parameters V.\n"
     "This anomaly is reported when a V lies outside BB by more than 100 times the model resolution."
    },
    {87,
     "Let L be a loop of a face F which references edges E1, E2, ... , EN and vertices.\n"
     "This anomaly is reported when the p-curves of the edges or the points of the vertices do "
     "not all reference the surface of F."
    },
    {88,
     "Let L be a loop of a face F, and let MS be the side of L where the matter of F lies.\n"
     "This anomaly is reported when MS cannot be computed or contradicts the orientation of L."
    },
    {89,
     "Let D be a domain which references cells C1, C2, ... , CN.\n"
     "This anomaly is reported when the cells of D do not form one connected set."
    },
    {90,
     "Let MP be a macro-point.\n"
     "This anomaly is reported when MP references no point."
    },
    {91,
     "Let E be an edge which references edge curve, EC.\n"
     "This anomaly is reported when E has no point-on-edge-curve at one of its ends."
    },
    {92,
     "Let E be an edge.\n"
     "This anomaly is reported when E is not bounded by a vertex at each of its two ends."
    },
    {93,
     "Let LU be a lump.\n"
     "This anomaly is reported when LU references no volume."
    },
    {94,
     "Let F be a face.\n"
     "This anomaly is reported when F references no loop."
    },
    {95,
     "Let F be a face which references loops L1, L2, ... , LN.\n"
     "This anomaly is reported when L1 is not an outer loop."
    },
    {96,
     "Let F be a face which references loops L1, L2, ... , LN.\n"
     "This anomaly is reported when a loop Li other than L1 is not an inner loop."
    },
    {97,
     "Let L be a loop and let BB be its bounding box in the parameter space of its face's "
     "surface.\n"
     "This anomaly is reported when BB is empty."
    },
    {98,
     "Let L be a loop with bounding box, BB, in the parameter space of its face's surface, and "
     "let POEC be one of its points-on-edge-curve with parameter U.\n"
     "This anomaly is reported when U lies outside BB by more than 100 times the model resolution."
    },
    {99,
     "Let L be a loop with bounding box, BB, in the parameter space of its face's surface, and "
     "let POEC be one of its points-on-edge-curve with parameter V.\n"
     "This anomaly is reported when V lies outside BB by more than 100 times the model resolution."
    },
    {101,
     "Let L be a loop of a face F whose surface has max limits, ML, and let POEC be one of "
     "the points-on-edge-curve of L with parameter U.\n"
     "This anomaly is reported when U lies outside ML by more than 100 times the model resolution."
    },
    {102,
     "Let L be a loop of a face F whose surface has max limits, ML, and let POEC be one of "
     "the points-on-edge-curve of L with parameter V.\n"
     "This anomaly is reported when V lies outside ML by more than 100 times the model resolution."
    },
    {103,
     "Let B be a body and let D be a domain of B.\n"
     "This anomaly is reported when D is referenced by more than one owner inside B."
    },
    {104,
     "Let PC be a p-curve which has parametric max limits, ML, and let POEC be a "
     "point-on-edge-curve on PC with parameter Wpoec.\n"
     "This anomaly is reported when Wpoec lies outside ML on the complex side of ML."
    },
    {105,
     "Let PC be a p-curve which has parametric max limits, ML, and let POEC be the "
     "point-on-edge-curve on PC on the high side of ML.  Let Dp and Dw be its distances in "
     "3D-space and in parameter space to the high side of ML.\n"
     "This anomaly is reported when Dw and Dp are greater than 100 times the model resolution."
    },
    {106,
     "Let PC be a p-curve which has parametric max limits, ML, and let POEC be the "
     "point-on-edge-curve on PC on the low side of ML.  Let Dp and Dw be its distances in "
     "3D-space and in parameter space to the low side of ML.\n"
     "This anomaly is reported when Dw and Dp are greater than 100 times the model resolution."
    },
    {107,
     "Let F be a face which references a surface, S, and let E be an edge bounding F with "
     "p-curve, PC, on F.\n"
     "This anomaly is reported when PC does not lie on S."
    },
    {108,
     "Let EC be an edge curve with reference curve, RC, which has parametric max limits, ML, "
     "and let POEC be the image on RC of a point-on-edge-curve.\n"
     "This anomaly is reported when POEC lies outside ML on the complex side of ML."
    },
    {109,
     "Let EC be an edge curve with reference curve, RC, which has parametric max limits, ML, "
     "and let POEC be the image on RC of a point-on-edge-curve on the high side of ML.  Let Dp "
     "and Dw be its distances in 3D-space and in parameter space to the high side of ML.\n"
     "This anomaly is reported when Dw and Dp are greater than 100 times the model resolution."
    },
    {110,
     "Let EC be an edge curve with reference curve, RC, which has parametric max limits, ML, "
     "and let POEC be the image on RC of a point-on-edge-curve on the low side of ML.  Let Dp "
     "and Dw be its distances in 3D-space and in parameter space to the low side of ML.\n"
     "This anomaly is reported when Dw and Dp are greater than 100 times the model resolution."
    },
    {111,
     "Let E be an edge which references edge curve, EC, with a start and an end "
     "point-on-edge-curve, POEC1 and POEC2, of parameters W1 and W2.\n"
     "This anomaly is reported when W1 is greater than W2 in the direction of EC."
    },
    {112,
     "Let E be an edge which references edge curve, EC, and let G be the max gap that EC keeps "
     "in its cache, and Gc the max gap computed again.\n"
     "This anomaly is reported when G and Gc differ by more than the model resolution."
    },
    {113,
     "Let B be a body which references vertices V1, V2, ... , VN, and let Dij be the distance "
     "in 3D-space between a pair of vertices [Vi,Vj].\n"
     "This anomaly is reported when a Dij is smaller than 100 times the model resolution."
    },
    {114,
     "Let D be a vertex-in-face domain.\n"
     "This anomaly is reported when D references no vertex."
    },
    {115,
     "Let D be a vertex-in-face domain of a face F, with its vertex V.\n"
     "This anomaly is reported when V does not lie inside F."
    },
    {116,
     "Let D be a vertex-in-volume domain.\n"
     "This anomaly is reported when D references no vertex."
    },
    {117,
     "Let V be a volume.\n"
     "This anomaly is reported when V references no shell."
    },
    {120,
     "This check reports an edge domain whose edges are not all oriented consistently along "
     "the domain."
    },
    {121,
     "This check reports a face whose boundary closes on itself through a seam of its surface."
    },
    {122,
     "This check reports faces sharing one surface with inconsistent orientations against it."
    },
};

// Taking the table by reference to an array lets the compiler deduce the row count N, so a row can
// be added to either table without a count to update. A plain pointer parameter would lose that
// length and the range loop below would not compile. One template serves both tables although
// their sizes differ. The search is linear, which is enough for tables of fewer than a hundred
// rows that are read only when a description is asked for.
template <std::size_t N>
const char* Find(const Text (&table)[N], int kind) {
  // Scans from the top and stops at the first match: for kind 4 in the one-line table it passes
  // the rows of 2 and 3 and returns from the third. A second row with the same number further down
  // would never be reached. What is returned is the literal's address, not the address of the row,
  // so callers do not depend on the table's layout.
  for (const Text& t : table)
    if (t.kind == kind) return t.text;
  // Null stands for "no row" and leaves the choice of a fallback to the caller, which must test it
  // before using it as text. The kinds 0, 1, 10 and 9999 end here for both tables.
  return nullptr;
}

}  // namespace

// Each call allocates a new string and the report keeps no pointer to it, so disposing of it falls
// to the caller, and the string may outlive the report. The text does not identify the anomaly: 45
// and 119 both give "Faces overlap.", and 85 and 98 share one sentence about the U direction. Code
// that has to tell kinds apart should use GetType() instead.
KyrUnicodeString* KyrExplicitReport::GetAnomalyDescription() const {
  // Only the kind decides the text; the identifier, the message and the severity of the report
  // play no part. Kind 7 finds nothing here, although the detailed table has a row for it.
  const char* text = Find(kShortDescriptions, GetType());
  // The test comes before the constructor so that a null from Find is not handed on as text. Kind
  // 3 gives "Edge with gap.", while kind 9999 gives the fallback. Since the fallback is ordinary
  // text in an ordinary string, a caller cannot tell from the pointer whether the kind had a row.
  return new KyrUnicodeString(text ? text : "Anomaly unknown.");
}

// Takes the same route as the one-line method and leaves the new string to the caller in the same
// way, but the kinds covered are not the same: 45 and 119 have a one-line text and no detailed
// one. Nothing checks the two tables against each other, so a new kind has to be entered in both
// by hand. Limits named in the texts, such as 100 times the model resolution, are only words: no
// tolerance is read here, and changing the limit a check uses does not change its description.
KyrUnicodeString* KyrExplicitReport::GetAnomalyDetailedDescription() const {
  // A hit returns the whole entry as one string, however many pieces it is written in. For kind 72
  // that is the sentence defining E, EC and BB, a newline, and the sentence saying that BB is
  // empty.
  const char* text = Find(kDetailedDescriptions, GetType());
  // A kind without a row still goes through the allocation, so its result has to be disposed of
  // like any other. The fallback differs from that of the one-line method, so a caller showing
  // both texts should not look for "Anomaly unknown." here.
  return new KyrUnicodeString(text ? text : "");
}

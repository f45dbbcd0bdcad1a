#pragma once

#include "KyrSubdTypes.h"

class KyrOrxObject;
class KyrOrxOutput;
class KyrSubdOccurence;

// Writers of the texts with which the dumps of the model's cells show engine values. Each writes
// its text to `out`, with no line end, and answers `out`; a value outside its table writes the
// writer's fallback text.

/// -1 "False", 0 "UnknownBoolean", 1 "True", 2 "UnsetBoolean"; else "*SubdBoolean*".
KyrOrxOutput& KyrVqDumpSubdBoolean(KyrOrxOutput& out, KyrSubdBoolean value);
/// Confusion-limit kind: 0 "LeftLeft", 1 "LeftRight", 2 "RightLeft", 3 "RightRight",
/// 4 "UnsetLimit", 5 "NoneLimit"; else "*subdLimit*".
KyrOrxOutput& KyrVqDumpSubdLimit(KyrOrxOutput& out, int value);
/// Location on the relimited support: 1 "-S", 2 "-E", 3 "UMin", 4 "UMax", 5 "VMin", 6 "VMax",
/// 7 "Interior", 8 "Exterior", 9 "UnsetLocationOnSupport"; else "*SubdLocationOnSupport*".
KyrOrxOutput& KyrVqDumpSubdLocationOnSupport(KyrOrxOutput& out, int value);
/// Order: -1 "After", 1 "Before", 3 "AfterBefore", 5 "UnsetOrder"; else "*SubdOrder*".
KyrOrxOutput& KyrVqDumpSubdOrder(KyrOrxOutput& out, int value);
/// Sign: 0 "Positive", 1 "Negative", 2 "SameDirection", 3 "OppositeDirection",
/// 4 "UnknownSign", 5 "UnsetSign"; else "*SubdSign*".
KyrOrxOutput& KyrVqDumpSubdSign(KyrOrxOutput& out, int value);
/// Topological status: -1 "NonRedressed", 1 "Redressed", 2 "Unset"; else "*subdStatus*".
KyrOrxOutput& KyrVqDumpSubdStatus(KyrOrxOutput& out, int value);
/// Crossing of two p-curves: 1 ".T.", 2 ".F+.", 3 ".F-.", 4 ".F.", 5 ".?.", 6 ".0.";
/// else "*IntersectionPCrvPCrvCrossing*".
KyrOrxOutput& KyrVqDumpIntersectionPCrvPCrvCrossing(KyrOrxOutput& out, int value);
/// Sign of the crossing of two p-curves: the six texts of the crossing;
/// else "*IntersectionPCrvPCrvSign*".
KyrOrxOutput& KyrVqDumpIntersectionPCrvPCrvSign(KyrOrxOutput& out, int value);

/// The crossing writer under the name the dumps of the engine use.
inline KyrOrxOutput& KyrVqDumpSubdCrossing(KyrOrxOutput& out, int value) {
  return KyrVqDumpIntersectionPCrvPCrvCrossing(out, value);
}
/// The crossing-sign writer under the name the dumps of the engine use.
inline KyrOrxOutput& KyrVqDumpSubdPCrvSign(KyrOrxOutput& out, int value) {
  return KyrVqDumpIntersectionPCrvPCrvSign(out, value);
}

/// Writes the name of the model object `object` as KyrVqName writes it in naming mode 3
/// ("KyrVqFace_12"; "(null)" for null).
KyrOrxOutput& KyrVqDumpVqName(KyrOrxOutput& out, const KyrOrxObject* object);
/// Writes the name of the geometric object `object` in naming mode 3. The platform names
/// every modeler object, geometric or topological, through KyrVqName, so the text is the one
/// of KyrVqDumpVqName.
KyrOrxOutput& KyrVqDumpOrxName(KyrOrxOutput& out, const KyrOrxObject* object);

/// Writes one line of description of an engine occurrence, with no line end:
/// - "NULL Occurence" for null;
/// - otherwise the short code of its platform subdivision type (GetOrxSubdType): 666 "IV",
///   667 "CLV", 668 "BV", 676 "IE", 677 "CE", 678 "CLE", 679 "EC", 680 "VE", 686 "CF",
///   687 "FS", 696 "VOL", 699 "UnknkownSubd", any other "**ErrorSubd**";
/// - then " without Class" when it stands for no cell (and nothing more), else " of " and the
///   cell's name (KyrVqName, mode 3);
/// - a bounding edge (dimension 1) adds " boundingDomain ", its edge domain's name,
///   " on edge # " and its position (from 0) in the domain, or " NULL Bounding EdgeDomain"
///   without domain;
/// - a vertex (dimension 0) on a bounding edge adds " boundingDomain ", the edge's domain name,
///   " {", " as Start" or " as End" when it is the edge's start or end vertex, " of edge # ",
///   the edge's position and " }", or " NULL Bounding EdgeDomain" when that edge has no
///   domain; nothing more for a vertex without edge or on another kind of edge.
KyrOrxOutput& KyrVqDumpSubdOccurence(KyrOrxOutput& out, KyrSubdOccurence* occurrence);

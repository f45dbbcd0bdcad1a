#!/usr/bin/env python3
"""Writes the anomaly classes of the explicit checks from two lists kept beside this script:

  tools/gen/explicit-anomalies.txt            number, class name and name text of every class
  tools/gen/explicit-anomaly-parameters.txt   the parameters of each class, in declared order

and from the stream records written below (RECORDS), into

  src/check/KyrOrxExplicitCheckAnomalies.h          one class per anomaly, with its accessors
  src/check/KyrOrxExplicitCheckAnomalies_Tables.cpp the class descriptions, pools and factory

Usage: gen_explicit_anomalies.py [--check]. With --check nothing is written; the exit status is 1
when a committed file differs from what the lists give.
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
GEN = ROOT / "tools" / "gen"
HEADER = ROOT / "src" / "check" / "KyrOrxExplicitCheckAnomalies.h"
TABLES = ROOT / "src" / "check" / "KyrOrxExplicitCheckAnomalies_Tables.cpp"

DOMAIN_FILTER = {4, 6, 13, 14, 22, 23, 24, 28, 30, 49, 53, 58, 60}
CONTEXT = {2, 3, 4, 28, 33, 34}
FAMILY3 = {7} | set(range(67, 80)) | set(range(81, 88)) | set(range(89, 118))

# Stream records: per class, the items in stream order as (field, writer's label, reader's label,
# first version, last version). A plain string is a field whose two labels are its name, present
# at every version.
NEW = 99
FLAGS = [("CheckWireDomain", "_CheckWireDomain", "CheckWireDomain"),
         ("CheckLoopDomain", "_CheckLoopDomain", "CheckLoopDomain")]
BODY = ["CheckWireBody", "CheckSkinBody", "CheckSolidBody"]


def flags(first=1, last=NEW):
    return [(f, w, r, first, last) for f, w, r in FLAGS]


def plain(names, first=1, last=NEW):
    return [(n, n, n, first, last) for n in names]


RECORDS = {
    2: plain(["Tolerance"], 5),
    3: plain(["Tolerance"], 5),
    4: plain(BODY, 2, 5) + flags(6) + plain(["MinLength", "MaxLength"], 2),
    6: plain(["CheckWireDomain", "CheckLoopDomain"], 5),
    12: plain(["MinCurvatureRadius", "CheckOnlyFaceArea"], 3),
    13: plain(["MaxNbArcs"]) + flags(2),
    14: plain(["MaxDegree"]) + flags(6),
    15: plain(["Min_Gap_Knots", "Max_Gap_Knots"]) + flags(6),
    16: plain(["Max_NbPatches", "Max_NbPatches_Dir"]),
    17: plain(["MaxDegree", "CheckCanonicalSurfaces"]),
    18: plain(["Min_Gap_Knots", "Max_Gap_Knots"]),
    20: plain(["MaxNbIncidEdges"]),
    21: plain(BODY),
    22: plain(["MaxGap"]) + flags(6),
    23: plain(["MaxAngleDeg", "MinAngleDeg"]) + flags(6),
    24: plain(["MaxCurvatureRatio", "MinCurvatureRatio", "InfiniteCurvatureRatio"]) + flags(6),
    25: plain(["CheckWireDomain", "CheckLoopDomain", "MaxGap"]),
    26: plain(["CheckWireDomain", "CheckLoopDomain", "MaxAngleDeg", "MinAngleDeg"]),
    27: plain(["CheckWireDomain", "CheckLoopDomain", "MaxCurvatureRatio", "MinCurvatureRatio",
               "InfiniteCurvatureRatio"]),
    28: flags(6) + plain(BODY, 1, 5) + plain(["MinLength", "MaxLength"])
        + [("CheckOnlyRefCurve", "CheckOnlyRefCurve ", "CheckOnlyRefCurve ", 4, NEW)],
    30: plain(["Tolerance"]) + flags(6),
    33: plain(["MinArea", "MaxArea"]),
    34: plain(["MinVolume", "MaxVolume", "Check_MinLengthBB", "Check_MinAreaBB",
               "Check_MinVolumeBB", "MinDimBB", "Check_Check_PerVolume"]),
    35: plain(["MaxGap", "PointSampleSize"]),
    36: plain(["MaxAngleDeg", "MinAngleDeg", "PointSampleSize", "DiscG1Mode"]),
    37: plain(["MaxCurvatureRatio", "MinCurvatureRatio", "InfiniteCurvatureRatio",
               "PointSampleSize"]),
    38: plain(["MaxGap", "PointSampleSize"]),
    39: plain(["MaxAngleDeg", "MinAngleDeg", "PointSampleSize", "CheckIsoParamTgtDev"]),
    40: plain(["MaxCurvatureRatio", "MinCurvatureRatio", "InfiniteCurvatureRatio",
               "PointSampleSize"]),
    41: plain(["MaxArea", "MinArea", "TypeOfMeasure_AreaOrLength", "Check_NarrowPatch"]),
    42: plain(["Tolerance", "NbPointsPerSegment", "Check_PartialOverlaping"]),
    43: plain(["Tolerance", "Check_PartialOverlaping", "NbInnerPtsPerFace",
               "Check_InnerPtsOfFaces"]),
    44: plain(["Tolerance", "Check_PartialOverlaping", "NbInnerPtsPerFace",
               "Check_InnerPtsOfFaces"]),
    45: plain(["Tolerance", "NbPointsPerSegment", "Check_PartialOverlaping"]),
    46: plain(["MinAngleDeg", "NbPointsPerSegment", "NbAdjacentPoints", "Check_NeighborSegments",
               "Check_OnlyBoundaries", "Check_OnFaceLimits"]),
    47: plain(["NarrowTolerance", "MinAngleDeg", "NbPointsPerSegment",
               "Check_IfClosedBoundariesIsNarrow", "Check_G1Discontinuity",
               "Check_IfClosedBoundariesIsPartiallyNarrow"]),
    48: plain(["MinLength", "DenomLenghtRatioOfAdjacentPatches",
               "CheckLengthRatioOfAdjacentPatches"]),
    49: plain(["MinCurvatureRadius"]) + flags(6),
    50: plain(["CheckWireDomain", "CheckLoopDomain", "MinLength", "MaxLength"]),
    53: flags(3),
    54: plain(["MaxNumberOfCtrlPoints", "MaxNumberOfCtrlPointsInParamDir"]),
    55: plain(["CheckSkinBody", "CheckSolidBody"]),
    56: plain(["Tolerance"]),
    57: plain(["MinAngleDeg", "CheckWireDomain", "CheckLoopDomain"]),
    58: plain(["Tolerance"]) + flags(3),
    59: plain(["MinLength", "MaxLength", "CheckOnlyPatchBoundaryLength"]),
    60: plain(["NbArcsPerGroup", "MaxNbInflectionPts", "InfiniteCurvatureRadius"]) + flags(6),
    # Both fields carry the minimum normal length; the maximum curvature radius is in no record.
    61: [("MinLengthOfNormal", "_MaxCurvatureRadius", "_MaxCurvatureRadius", 1, NEW)]
        + plain(["MinLengthOfNormal"]),
    62: plain(["MinAngleCorner", "MaxAngleCorner", "MinAnglePseudoCorner", "MaxAnglePseudoCorner",
               "MinLengthPatchBoundary", "CheckOnlyFaceArea"]),
    63: plain(["MinLengthOfNormal", "MinLengthPatchBoundary"]),
    65: plain(["CheckOnArcOrIsoParamCrv", "MaxNbInflectionPts", "InfiniteCurvatureRadius"]),
    119: plain(["Tolerance"]),
}


def read_lists():
    classes = []
    for line in (GEN / "explicit-anomalies.txt").read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        number, name, text = line.split(" ", 2)
        classes.append((int(number), name, text))
    params = {}
    for line in (GEN / "explicit-anomaly-parameters.txt").read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        n, field, typ, default, label, refused, scale, pos, text, style = line.split("|")
        params.setdefault(int(n), []).append(dict(
            field=field, type=typ, default=default, label=int(label) if label else 0,
            refused=refused == "refused", scale=scale, pos=int(pos), text=text, style=style))
    return classes, params


def cstr(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def default_values(p):
    d = p["default"]
    if p["type"] == "double":
        return f"{float(d)!r}, 0, false"
    if p["type"] == "int32":
        return f"0.0, {int(d)}, false"
    return f"0.0, 0, {'true' if d == 'true' else 'false'}"


TYPE_LETTER = {"double": "'d'", "int32": "'i'", "bool": "'b'"}
SCALE_LETTER = {"": "0", "f": "'f'", "fpos": "'p'"}
STYLE_LETTER = {"": "0", "01": "'1'", "yn": "'y'", "measure": "'m'"}
CTYPE = {"double": "double", "int32": "int32_t", "bool": "bool"}
READER = {"double": "Double", "int32": "Integer", "bool": "Boolean"}


def family(number):
    if number == 0:
        return 1
    return 3 if number in FAMILY3 else 2


def header(classes, params):
    out = ["// Generated by tools/gen/gen_explicit_anomalies.py from the anomaly lists beside it;",
           "// edit the lists and run the script, not this file.",
           "", "#pragma once", "", "#include <cstdint>", "",
           '#include "KyrExplicitCheck_AnomalyBase.h"', '#include "KyrOrxPool.h"', ""]
    for number, name, text in classes:
        base = ("KyrExplicitCheck_DomainFilterAnomalyBase" if number in DOMAIN_FILTER
                else "KyrExplicitCheck_AnomalyBase")
        out.append(f"/// Anomaly {number}, {cstr(text)}.")
        out.append(f"class {name} final : public {base} {{")
        out.append(" public:")
        out.append(f"  {name}();")
        out.append(f"  KyrOrxExplicitCheckAnomaly GetType() const override {{ return {number}; }}")
        own = params.get(number, [])
        for index, p in enumerate(own):
            if number in DOMAIN_FILTER and index < 2:
                continue  # the two domain flags are read through the intermediate base
            scale = {"f": " times the length scale factor",
                     "fpos": " times the length scale factor when it is above zero"}[p["scale"]] \
                if p["scale"] else ""
            out.append(f"  /// `{p['field']}`{scale}.")
            out.append(f"  {CTYPE[p['type']]} Get{p['field']}() const {{ "
                       f"return Read{READER[p['type']]}({index}); }}")
        out.append("  KYR_DECLARE_POOL();")
        out.append("};")
        out.append("")
    return "\n".join(out)


def tables(classes, params):
    out = ["// Generated by tools/gen/gen_explicit_anomalies.py from the anomaly lists beside it;",
           "// edit the lists and run the script, not this file.",
           "", '#include "KyrOrxExplicitCheckAnomalies.h"', "",
           "#include <new>", "", "namespace {", ""]
    for number, name, text in classes:
        own = params.get(number, [])
        fields = [p["field"] for p in own]
        if own:
            out.append(f"const KyrExplicitCheckParameterInfo kParameters{number}[] = {{")
            for p in own:
                out.append(f"    {{{cstr(p['field'])}, {TYPE_LETTER[p['type']]}, "
                           f"{default_values(p)}, {p['label']}, "
                           f"{'true' if p['refused'] else 'false'}, {SCALE_LETTER[p['scale']]}, "
                           f"{p['pos']}, {cstr(p['text'])}, {STYLE_LETTER[p['style']]}}},")
            out.append("};")
        record = RECORDS.get(number, [])
        for field, *_ in record:
            if field not in fields:
                sys.exit(f"class {number}: record field {field} is not a parameter")
        if record:
            out.append(f"const KyrExplicitCheckRecordItem kRecord{number}[] = {{")
            for field, wlabel, rlabel, first, last in record:
                out.append(f"    {{{fields.index(field)}, {cstr(wlabel)}, {cstr(rlabel)}, "
                           f"{first}, {last}}},")
            out.append("};")
    out.append("")
    out.append("const KyrExplicitCheckAnomalyClassInfo kClasses[] = {")
    for number, name, text in classes:
        own = params.get(number, [])
        record = RECORDS.get(number, [])
        p = f"kParameters{number}, {len(own)}" if own else "nullptr, 0"
        r = f"kRecord{number}, {len(record)}" if record else "nullptr, 0"
        out.append(f"    {{{number}, {cstr(name)}, {cstr(text)}, {family(number)}, "
                   f"{'true' if number in CONTEXT else 'false'}, {p}, {r}}},")
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const KyrExplicitCheckAnomalyClassInfo* KyrExplicitCheckAnomalyClassInfo::Of("
               "KyrOrxExplicitCheckAnomaly number) {")
    out.append("  for (const KyrExplicitCheckAnomalyClassInfo& info : kClasses)")
    out.append("    if (info.number == number) return &info;")
    out.append("  return nullptr;")
    out.append("}")
    out.append("")
    out.append("int KyrExplicitCheckAnomalyClassInfo::Count() { "
               "return static_cast<int>(sizeof(kClasses) / sizeof(kClasses[0])); }")
    out.append("")
    out.append("const KyrExplicitCheckAnomalyClassInfo& KyrExplicitCheckAnomalyClassInfo::At(int index) "
               "{ return kClasses[index]; }")
    out.append("")
    for number, name, text in classes:
        base = ("KyrExplicitCheck_DomainFilterAnomalyBase" if number in DOMAIN_FILTER
                else "KyrExplicitCheck_AnomalyBase")
        out.append(f"{name}::{name}() : {base}(KyrExplicitCheckAnomalyClassInfo::Of({number})) {{}}")
        out.append(f"KYR_DEFINE_POOL({name}, kyrorxPoolTEMP, 32)")
        out.append("")
    out.append("KyrExplicitCheck_AnomalyBase* KyrExplicitCheck_CreateAnomaly("
               "KyrOrxExplicitCheckAnomaly number) {")
    out.append("  switch (static_cast<uint32_t>(number)) {")
    for number, name, text in classes:
        out.append(f"    case {number}:")
        out.append(f"      return new {name};")
    out.append("    default:")
    out.append("      return nullptr;")
    out.append("  }")
    out.append("}")
    out.append("")
    return "\n".join(out)


def main():
    classes, params = read_lists()
    files = {HEADER: header(classes, params), TABLES: tables(classes, params)}
    if "--check" in sys.argv[1:]:
        stale = [p for p, text in files.items() if not p.exists() or p.read_text() != text]
        for p in stale:
            print(f"{p.relative_to(ROOT)} differs from what the lists give")
        return 1 if stale else 0
    for p, text in files.items():
        p.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
